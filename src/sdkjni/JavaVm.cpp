#include "sdkjni/JavaVm.h"

#include <atomic>

#include "engine/Log.h"

namespace sdkjni {
namespace {

// The process's one VM, from JNI_OnLoad on Android, from startJavaVm on the desktop.
std::atomic<JavaVM*> theVm{nullptr};

// Detaches, when the thread ends, a thread that `threadEnv` attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attached;

}  // namespace

void useJavaVm(JavaVM* vm) { theVm = vm; }

JavaVM* javaVm() { return theVm.load(); }

JNIEnv* threadEnv() {
    JavaVM* vm = theVm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("twofold-native"), nullptr};
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        engine::Log::error("JNI: a thread could not attach to the Java VM");
        return nullptr;
    }
    attached.vm = vm;
    return env;
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env), ok_(env->PushLocalFrame(capacity) == 0) {
    if (!ok_) env_->ExceptionClear();  // out of memory for the frame; the caller gives up
}

LocalFrame::~LocalFrame() {
    if (ok_) env_->PopLocalFrame(nullptr);
}

}  // namespace sdkjni
