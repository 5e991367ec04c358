/*
 * Turns a pending Java exception into one error line in the log and leaves the thread free for
 * further JNI calls.
 */
#include "sdkjni/JniException.h"

#include <string>

#include "engine/Log.h"
#include "sdkjni/JniText.h"

namespace sdkjni {

bool clearJavaException(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below, since JNI allows hardly any call while an exception is
    // pending; the local reference in `thrown` keeps the object for toString.
    env->ExceptionClear();
    std::string text = "an exception";
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        auto described = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
        if (env->ExceptionCheck()) env->ExceptionClear();  // describing it failed too: keep the plain text
        else if (described) text = fromJavaString(env, described);
        if (described) env->DeleteLocalRef(described);
        env->DeleteLocalRef(throwable);
    } else {
        // A failed FindClass leaves an exception of its own.
        env->ExceptionClear();
    }
    env->DeleteLocalRef(thrown);
    engine::Log::error("JNI: " + std::string(what) + " threw " + text + "; cleared, the game goes on");
    return true;
}

}  // namespace sdkjni
