/*
 * Carries calls from Java listener objects to the C++ listeners they stand for. The native
 * callbacks convert their arguments while the JNIEnv and its references are valid, then pass them
 * with the handle to deliver(), which looks the listener up, records the call and gives the work
 * to callbacks_. One mutex guards both the listener table and the delivery counts, and it is not
 * held while a listener runs.
 */
#include "sdkjni/ListenerHandles.h"

#include <exception>

#include "engine/Log.h"
#include "sdk/BridgeMethods.h"
#include "sdkjni/JniException.h"
#include "sdkjni/JniText.h"

using VelkraSDK::JavaProxy;
using VelkraSDK::JavaValue;
namespace callback = VelkraSDK::callback;

namespace sdkjni {
namespace {

std::string interfaceName(const JavaProxy& listener) {
    const auto& name = listener.javaInterface();
    // Without a '$', rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept;
    // "A$OnClosed" gives "OnClosed".
    return name.substr(name.rfind('$') + 1);
}

// The name of the Java thread running the native method.
std::string javaThreadName(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    if (!threadClass) {
        env->ExceptionClear();
        return "?";
    }
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getName = env->GetMethodID(threadClass, "getName", "()Ljava/lang/String;");
    jobject thread = nullptr;
    jstring name = nullptr;
    if (!clearJavaException(env, "Thread.currentThread") && current && getName) {
        thread = env->CallStaticObjectMethod(threadClass, current);
        if (!clearJavaException(env, "Thread.currentThread") && thread) {
            name = static_cast<jstring>(env->CallObjectMethod(thread, getName));
            // The result of a call that threw must not be used, so it goes back to null and the
            // text becomes "?".
            if (clearJavaException(env, "Thread.getName")) name = nullptr;
        }
    }
    const std::string text = name ? fromJavaString(env, name) : "?";
    for (jobject local : {static_cast<jobject>(name), thread, static_cast<jobject>(threadClass)})
        if (local) env->DeleteLocalRef(local);
    return text;
}

// The native methods of NativeListener: each converts its arguments and hands them on.
ListenerHandles& handles() { return ListenerHandles::instance(); }

void JNICALL releaseHandle(JNIEnv*, jclass, jlong handle) { handles().release(handle); }

void JNICALL onAttribution(JNIEnv* env, jclass, jlong handle, jstring result, jboolean isOrganic, jstring network,
                           jstring adgroup) {
    // The listener gets the values in this order, and a null Java string reaches it as an empty
    // text.
    handles().deliver(env, handle, callback::onResult,
                      {fromJavaString(env, result), isOrganic == JNI_TRUE, fromJavaString(env, network),
                       fromJavaString(env, adgroup)});
}

void JNICALL onText(JNIEnv* env, jclass, jlong handle, jstring json) {
    handles().deliver(env, handle, callback::onResult, {fromJavaString(env, json)});
}

void JNICALL onVerdict(JNIEnv* env, jclass, jlong handle, jboolean accepted) {
    handles().deliver(env, handle, callback::onResult, {accepted == JNI_TRUE});
}

void JNICALL onRewardDone(JNIEnv* env, jclass, jlong handle) { handles().deliver(env, handle, callback::onReward, {}); }

void JNICALL onRewardValue(JNIEnv* env, jclass, jlong handle, jdouble value) {
    handles().deliver(env, handle, callback::onReward, {static_cast<double>(value)});
}

void JNICALL onClosed(JNIEnv* env, jclass, jlong handle) { handles().deliver(env, handle, callback::onClosed, {}); }

void JNICALL onCredited(JNIEnv* env, jclass, jlong handle, jint coins) {
    handles().deliver(env, handle, callback::onCredited, {static_cast<std::int32_t>(coins)});
}

// The cast to void* drops the function's type, so the compiler cannot check it against the
// signature text. "(JZ)V" means jlong, jboolean and no result, which is what onVerdict takes after
// its JNIEnv and jclass.
template <class F>
JNINativeMethod native(const char* name, const char* signature, F* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

ListenerHandles& ListenerHandles::instance() {
    static auto* table = new ListenerHandles;
    return *table;
}

std::int64_t ListenerHandles::add(std::shared_ptr<JavaProxy> listener) {
    std::lock_guard lock(mutex_);
    // Counts up from 1 under the lock, and a release does not turn it back: after handles 1 and 2,
    // releasing 1 still makes the next one 3.
    const std::int64_t handle = next_++;
    listeners_.emplace(handle, std::move(listener));
    return handle;
}

void ListenerHandles::release(std::int64_t handle) {
    // Declared outside the inner block so that it outlives the lock: a listener whose destructor
    // came back to this table would otherwise block on mutex_, which is not recursive.
    std::shared_ptr<JavaProxy> listener;
    {
        std::lock_guard lock(mutex_);
        auto it = listeners_.find(handle);
        if (it == listeners_.end()) return;
        listener = std::move(it->second);
        listeners_.erase(it);
    }
    // The listener itself goes here, outside the table's lock.
}

void ListenerHandles::releaseAll() {
    // Declared before the lock and so destroyed after it, which lets the listeners end with mutex_
    // free.
    std::map<std::int64_t, std::shared_ptr<JavaProxy>> gone;
    std::lock_guard lock(mutex_);
    gone.swap(listeners_);
}

std::size_t ListenerHandles::size() const {
    std::lock_guard lock(mutex_);
    return listeners_.size();
}

std::shared_ptr<JavaProxy> ListenerHandles::find(std::int64_t handle) const {
    std::lock_guard lock(mutex_);
    const auto it = listeners_.find(handle);
    // The returned copy shares ownership, so the listener stays alive for the caller even if
    // another thread releases the handle meanwhile.
    return it == listeners_.end() ? nullptr : it->second;
}

void ListenerHandles::count(const std::string& key, std::string thread) {
    std::lock_guard lock(mutex_);
    auto& delivery = deliveries_[key];
    ++delivery.count;
    delivery.thread = std::move(thread);
}

std::map<std::string, ListenerHandles::Delivery> ListenerHandles::deliveries() const {
    std::lock_guard lock(mutex_);
    return deliveries_;
}

void ListenerHandles::deliver(JNIEnv* env, std::int64_t handle, std::string_view method, std::vector<JavaValue> args) {
    const auto listener = find(handle);
    if (!listener || callbacks_.closed()) {
        logDropped(handle, method);
        count("dropped", javaThreadName(env));
        return;
    }
    // Counted on arrival because env is valid only on this thread, while the work may run on
    // another. A call dropped later, when its work runs, stays counted under its method.
    count(interfaceName(*listener) + "." + std::string(method), javaThreadName(env));
    // The work holds the handle instead of the listener, so waiting in the queue does not keep a
    // released one alive.
    callbacks_.run([this, handle, name = std::string(method), args = std::move(args)] {
        // Looked up again: the game may have let go while the call waited for the world lock.
        const auto listener = find(handle);
        if (!listener) return logDropped(handle, name);
        // Nothing may unwind into the Java VM.
        try {
            listener->invoke(name, args);
        } catch (const std::exception& e) {
            engine::Log::error("JNI: the game's " + name + " handler failed: " + e.what());
        } catch (...) {
            engine::Log::error("JNI: the game's " + name + " handler failed");
        }
    });
}

void ListenerHandles::logDropped(std::int64_t handle, std::string_view method) {
    engine::Log::warning("JNI: " + std::string(method) + " for listener " + std::to_string(handle) +
                         ", which the game has let go; dropped");
}

bool ListenerHandles::registerNatives(JNIEnv* env, jclass nativeListener) {
    const JNINativeMethod methods[] = {
        native("release", "(J)V", releaseHandle),
        native("onResult", "(JLjava/lang/String;ZLjava/lang/String;Ljava/lang/String;)V", onAttribution),
        native("onResult", "(JLjava/lang/String;)V", onText),
        native("onResult", "(JZ)V", onVerdict),
        native("onReward", "(J)V", onRewardDone),
        native("onReward", "(JD)V", onRewardValue),
        native("onClosed", "(J)V", onClosed),
        native("onCredited", "(JI)V", onCredited),
    };
    const jint result = env->RegisterNatives(nativeListener, methods, sizeof methods / sizeof methods[0]);
    // The exception check stands first so that it runs whatever the result: a class lacking one of
    // these methods leaves NoSuchMethodError pending.
    return !clearJavaException(env, "RegisterNatives") && result == JNI_OK;
}

}  // namespace sdkjni
