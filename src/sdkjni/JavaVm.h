#pragma once
#include <jni.h>

#include <filesystem>
#include <string>

namespace sdkjni {

// The process's Java VM. On the desktop `startJavaVm` (desktop/JavaVmStart.cpp) creates it (once; a
// VM lives as long as the process, as it does on Android, where the system hands it over in
// JNI_OnLoad through `useJavaVm`).
bool startJavaVm(const std::filesystem::path& classPath, std::string& error);
void useJavaVm(JavaVM* vm);
JavaVM* javaVm();

// The JNI environment of the calling thread, attaching the thread (as a daemon) on its first call.
// A thread this attached is detached when it ends. Null without a VM.
JNIEnv* threadEnv();

// Local references made between its construction and destruction are freed at its end: native
// threads that never return to Java (the game's main thread) would otherwise keep every one.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return ok_; }

private:
    JNIEnv* env_;
    bool ok_;
};

}  // namespace sdkjni
