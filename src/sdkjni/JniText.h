#pragma once
#include <jni.h>

#include <string>
#include <string_view>

namespace sdkjni {

// Texts cross as UTF-16: JNI's "UTF" functions use Java's modified UTF-8, which differs from the
// game's UTF-8 for characters outside the basic plane and for NUL. Bytes that are not UTF-8 become
// U+FFFD.
jstring toJavaString(JNIEnv* env, std::string_view utf8);
std::string fromJavaString(JNIEnv* env, jstring text);

}  // namespace sdkjni
