/*
 * Makes, moves and deletes JNI global references and keeps a process-wide count of them; a move
 * hands the reference over without changing the count.
 */
#include "sdkjni/GlobalRef.h"

#include <atomic>

#include "sdkjni/JavaVm.h"

namespace sdkjni {
namespace {
std::atomic<int> liveRefs{0};
}  // namespace

GlobalRef::GlobalRef(JNIEnv* env, jobject local) : ref_(local ? env->NewGlobalRef(local) : nullptr) {
    if (ref_) ++liveRefs;
}

GlobalRef& GlobalRef::operator=(GlobalRef&& other) noexcept {
    // Without this check a self-move would delete the reference it is about to take over.
    if (this != &other) {
        reset();
        ref_ = other.ref_;
        other.ref_ = nullptr;
    }
    return *this;
}

void GlobalRef::reset() {
    if (!ref_) return;
    // A JNIEnv belongs to one thread, so the calling thread's own is fetched here.
    if (JNIEnv* env = threadEnv()) env->DeleteGlobalRef(ref_);
    ref_ = nullptr;
    --liveRefs;
}

int GlobalRef::live() { return liveRefs.load(); }

}  // namespace sdkjni
