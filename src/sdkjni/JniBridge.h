#pragma once
#include <jni.h>

#include <map>
#include <mutex>
#include <string>

#include "sdk/JavaBridge.h"
#include "sdkjni/GlobalRef.h"

namespace sdkjni {

// Calls static Java methods over JNI. A method is found by its name and the types of the arguments
// given (texts as String, bool, int, long, double, long[], a listener as its Java interface), once,
// through reflection; its result type comes from the method itself. Listeners cross as objects of
// com.twofold.sdkjni.NativeListener's nested class of the interface's name, which carry a handle of
// ListenerHandles. Any thread may call; it is attached to the VM on its first call. A Java exception
// is logged with the method's name and cleared, and the call gives nothing (as a void method would).
class JniBridge : public VelkraSDK::JavaBridge {
public:
    static constexpr const char* kNativeListener = "com.twofold.sdkjni.NativeListener";

    // Needs the running VM; binds NativeListener's native methods. `ok()` is false when it failed.
    JniBridge();
    ~JniBridge() override;
    bool ok() const { return ok_; }

    VelkraSDK::JavaValue callStatic(std::string_view javaClass, std::string_view method,
                                    std::vector<VelkraSDK::JavaValue> args) override;

private:
    struct Method {
        jclass owner = nullptr;  // held by classes_
        jmethodID id = nullptr;
        char returns = 'V';  // V Z I J D, S for String, L for any other object
    };

    // The class by its Java name (dots, nested classes with '$'), through the class loader of the
    // game's own classes, so that threads attached from native code find it too.
    jclass classNamed(JNIEnv* env, const std::string& name);
    const Method* findMethod(JNIEnv* env, std::string_view javaClass, std::string_view method,
                             const std::vector<VelkraSDK::JavaValue>& args);
    jclass parameterType(JNIEnv* env, const VelkraSDK::JavaValue& value);
    bool toJava(JNIEnv* env, const VelkraSDK::JavaValue& value, jvalue& out);
    jobject wrapListener(JNIEnv* env, const std::shared_ptr<VelkraSDK::JavaProxy>& listener);
    VelkraSDK::JavaValue invoke(JNIEnv* env, const Method& m, const jvalue* args, std::string_view name);

    bool ok_ = false;
    std::recursive_mutex mutex_;  // guards the caches; reflection may load classes that call back in
    GlobalRef loader_;
    jmethodID loadClass_ = nullptr;
    std::map<std::string, GlobalRef> classes_;
    std::map<char, GlobalRef> primitives_;  // Boolean.TYPE ... by descriptor letter
    std::map<std::string, Method> methods_;
};

}  // namespace sdkjni
