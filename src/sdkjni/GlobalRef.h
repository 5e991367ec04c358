#pragma once
#include <jni.h>

namespace sdkjni {

// Owns one JNI global reference and deletes it when it goes. Every global reference the game makes
// is one of these, so `live()` counts them all (the leak checks read it).
class GlobalRef {
public:
    GlobalRef() = default;
    GlobalRef(JNIEnv* env, jobject local);
    ~GlobalRef() { reset(); }
    GlobalRef(GlobalRef&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
    GlobalRef& operator=(GlobalRef&& other) noexcept;
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;

    jobject get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    void reset();

    static int live();

private:
    jobject ref_ = nullptr;
};

}  // namespace sdkjni
