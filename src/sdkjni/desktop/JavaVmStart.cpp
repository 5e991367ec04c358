#include <dlfcn.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "sdkjni/JavaVm.h"

// The desktop's own Java VM, embedded for --sdk java; on Android the system's VM arrives through
// JNI_OnLoad instead.

namespace sdkjni {
namespace {

std::string libjvmPath() {
    if (const char* path = std::getenv("TWOFOLD_LIBJVM"); path && *path) return path;
    return TWOFOLD_LIBJVM;
}

// Options for the VM from TWOFOLD_JVM_OPTIONS, split at spaces (-Xcheck:jni in the tests).
std::vector<std::string> extraOptions() {
    std::vector<std::string> options;
    if (const char* text = std::getenv("TWOFOLD_JVM_OPTIONS")) {
        std::istringstream words(text);
        for (std::string word; words >> word;) options.push_back(word);
    }
    return options;
}

}  // namespace

bool startJavaVm(const std::filesystem::path& classPath, std::string& error) {
    if (javaVm()) return true;
    const std::string path = libjvmPath();
    // Opened, not linked, so the game runs where no Java is installed until --sdk java asks for it.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = "cannot load the Java VM " + path + " (" + dlerror() + "); set TWOFOLD_LIBJVM to a libjvm.so";
        return false;
    }
    using CreateVm = jint (*)(JavaVM**, void**, void*);
    const auto create = reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create) {
        error = path + " has no JNI_CreateJavaVM";
        return false;
    }
    if (!std::filesystem::exists(classPath)) {
        error = "no Java classes at " + classPath.string();
        return false;
    }
    // -Xrs leaves the process's signals to the game; the VM's own messages go to standard error,
    // never into the console's answers on standard output.
    std::vector<std::string> texts{"-Djava.class.path=" + classPath.string(), "-Xrs", "-Xmx64m",
                                   "-XX:+UseSerialGC", "-XX:+DisplayVMOutputToStderr"};
    for (auto& option : extraOptions()) texts.push_back(std::move(option));
    std::vector<JavaVMOption> options(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (const jint result = create(&vm, reinterpret_cast<void**>(&env), &args); result != JNI_OK) {
        error = "the Java VM did not start (JNI error " + std::to_string(result) + ")";
        return false;
    }
    useJavaVm(vm);
    // Destroyed before the process ends, so that the VM's own threads are stopped while the
    // process still stands.
    std::atexit([] {
        if (JavaVM* running = javaVm()) {
            useJavaVm(nullptr);
            running->DestroyJavaVM();
        }
    });
    engine::Log::info("JNI: Java VM started from " + path);
    return true;
}

}  // namespace sdkjni
