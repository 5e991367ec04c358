#include "app/JavaSdkVm.h"

#ifdef TWOFOLD_WITH_JNI
#include "sdkjni/JavaVm.h"
#endif

namespace app {

bool startJavaSdkVm([[maybe_unused]] const std::filesystem::path& executable, std::string& error) {
#ifdef TWOFOLD_WITH_JNI
    std::error_code ec;
    const auto dir = std::filesystem::absolute(executable, ec).parent_path();
    return sdkjni::startJavaVm(dir / "java" / "twofold-java.jar", error);
#else
    error = "this build has no JNI bridge (no JDK was found when it was configured)";
    return false;
#endif
}

}  // namespace app
