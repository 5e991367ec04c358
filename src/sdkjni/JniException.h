#pragma once
#include <jni.h>

#include <string_view>

namespace sdkjni {

// Logs and clears a pending Java exception, naming what was called; true when there was one. Called
// after every JNI call that can throw, so no exception is ever left pending.
bool clearJavaException(JNIEnv* env, std::string_view what);

}  // namespace sdkjni
