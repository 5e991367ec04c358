/*
 * Starts the Java VM from a jar found next to the executable, or gives the reason why a build
 * without JNI cannot.
 */
#include "app/JavaSdkVm.h"

#ifdef TWOFOLD_WITH_JNI
#include "sdkjni/JavaVm.h"
#endif

namespace app {

const char* jniLeftOut() {
#ifdef TWOFOLD_WITH_JNI
    return nullptr;
#else
    return "this build left out the JNI bridge (" TWOFOLD_JNI_LEFT_OUT ")";
#endif
}

bool startJavaSdkVm([[maybe_unused]] const std::filesystem::path& executable, std::string& error) {
#ifdef TWOFOLD_WITH_JNI
    std::error_code ec;
    // A relative path is resolved against the current directory first.
    const auto dir = std::filesystem::absolute(executable, ec).parent_path();
    return sdkjni::startJavaVm(dir / "java" / "twofold-java.jar", error);
#else
    error = jniLeftOut();
    return false;
#endif
}

}  // namespace app
