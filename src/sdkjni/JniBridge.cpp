/*
 * Carries static calls from native code into Java, finding classes and methods at run time and
 * caching what it finds. The constructor prepares the class loader and primitive types that later
 * lookups rely on, and sets ok_ only after them. callStatic then opens a local frame, lets
 * findMethod resolve the method from the types of the arguments, converts each argument with
 * toJava and makes the call in invoke. A step that fails drops the call and gives an empty value.
 * mutex_ guards the two caches, classes_ and methods_.
 */
#include "sdkjni/JniBridge.h"

#include "engine/Log.h"
#include "sdkjni/JavaVm.h"
#include "sdkjni/JniException.h"
#include "sdkjni/JniText.h"
#include "sdkjni/ListenerHandles.h"

using VelkraSDK::JavaLongArray;
using VelkraSDK::JavaProxy;
using VelkraSDK::JavaValue;

namespace sdkjni {
namespace {

// FindClass wants "java/lang/String" where the names kept here read "java.lang.String"; a '$'
// before a nested class stays.
std::string slashed(std::string name) {
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

// The descriptor letter of a value's Java type ('L' for texts and objects, '[' for long[]).
char letterOf(const JavaValue& value) {
    struct Letter {
        char operator()(std::monostate) const { return '?'; }
        char operator()(bool) const { return 'Z'; }
        char operator()(std::int32_t) const { return 'I'; }
        char operator()(std::int64_t) const { return 'J'; }
        char operator()(double) const { return 'D'; }
        // A mark of this bridge, not the JNI letter, where S means short: it tells texts from
        // listeners, so that parameterType and invoke can treat strings apart.
        char operator()(const std::string&) const { return 'S'; }
        char operator()(const JavaLongArray&) const { return '['; }
        char operator()(const std::shared_ptr<JavaProxy>&) const { return 'L'; }
    };
    return std::visit(Letter{}, value);
}

}  // namespace

// An early return leaves before ok_ is set from the registration, and callStatic drops calls while
// ok_ is false. This must run on a thread where FindClass can see kNativeListener.
JniBridge::JniBridge() {
    JNIEnv* env = threadEnv();
    if (!env) {
        engine::Log::error("JNI: no Java VM is running");
        return;
    }
    LocalFrame frame(env, 32);
    if (!frame.ok()) return;
    jclass nativeListener = env->FindClass(slashed(kNativeListener).c_str());
    if (clearJavaException(env, std::string("finding ") + kNativeListener) || !nativeListener) return;
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getLoader = classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    if (clearJavaException(env, "Class.getClassLoader") || !getLoader) return;
    // On a thread attached from native code, FindClass may search only the system's classes. The
    // loader that brought kNativeListener also knows the app's own classes, so classNamed asks it
    // instead, from whichever thread.
    jobject loader = env->CallObjectMethod(nativeListener, getLoader);
    if (clearJavaException(env, "Class.getClassLoader") || !loader) return;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    loadClass_ = loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
    if (clearJavaException(env, "ClassLoader.loadClass") || !loadClass_) return;
    loader_ = GlobalRef(env, loader);

    // The classes of the primitive parameter and result types, by descriptor letter.
    const std::pair<char, const char*> boxes[] = {
        {'V', "java/lang/Void"}, {'Z', "java/lang/Boolean"}, {'I', "java/lang/Integer"},
        {'J', "java/lang/Long"}, {'D', "java/lang/Double"}};
    for (const auto& [letter, box] : boxes) {
        jclass boxClass = env->FindClass(box);
        // Integer.TYPE is the class of int itself. getMethod needs that one, as Integer.class
        // would not match an int parameter. The one for 'V' serves only to recognise void results.
        jfieldID type = boxClass ? env->GetStaticFieldID(boxClass, "TYPE", "Ljava/lang/Class;") : nullptr;
        if (clearJavaException(env, std::string(box) + ".TYPE") || !type) return;
        jobject primitive = env->GetStaticObjectField(boxClass, type);
        if (clearJavaException(env, std::string(box) + ".TYPE") || !primitive) return;
        primitives_[letter] = GlobalRef(env, primitive);
    }
    ok_ = ListenerHandles::registerNatives(env, nativeListener);
    ListenerHandles::instance().open();
}

JniBridge::~JniBridge() = default;

// The result is owned by classes_ as a global reference, so it outlives the caller's local frame
// and the caller must not delete it. A failed lookup is not stored, and the next call tries again.
jclass JniBridge::classNamed(JNIEnv* env, const std::string& name) {
    std::lock_guard lock(mutex_);
    if (const auto it = classes_.find(name); it != classes_.end()) return static_cast<jclass>(it->second.get());
    jstring text = toJavaString(env, name);
    if (clearJavaException(env, "loading the class " + name) || !text) return nullptr;
    // loadClass takes the dotted name as it is, unlike FindClass.
    jobject found = env->CallObjectMethod(loader_.get(), loadClass_, text);
    if (clearJavaException(env, "loading the class " + name) || !found) return nullptr;
    return static_cast<jclass>(classes_.emplace(name, GlobalRef(env, found)).first->second.get());
}

jclass JniBridge::parameterType(JNIEnv* env, const JavaValue& value) {
    const char letter = letterOf(value);
    switch (letter) {
        case 'S': return classNamed(env, "java.lang.String");
        case '[': {
            // Array classes are the VM's own, not any loader's.
            std::lock_guard lock(mutex_);
            // The lookup by [] adds an empty entry at first use; if finding the class fails, the
            // entry stays empty and the next call tries again.
            auto& longArray = classes_["[J"];
            if (!longArray) {
                jclass found = env->FindClass("[J");
                if (clearJavaException(env, "finding long[]") || !found) return nullptr;
                longArray = GlobalRef(env, found);
            }
            return static_cast<jclass>(longArray.get());
        }
        case 'L': {
            const auto& listener = std::get<std::shared_ptr<JavaProxy>>(value);
            // Uses the interface the Java method declares, not the class of the object
            // wrapListener makes, because getMethod compares parameter types exactly. A null
            // listener has no type, which makes the whole lookup fail.
            return listener ? classNamed(env, listener->javaInterface()) : nullptr;
        }
        case '?': return nullptr;
        default: return static_cast<jclass>(primitives_.at(letter).get());
    }
}

const JniBridge::Method* JniBridge::findMethod(JNIEnv* env, std::string_view javaClass, std::string_view method,
                                                const std::vector<JavaValue>& args) {
    // The key holds the argument types, so overloads get entries of their own: three texts passed
    // to Event end in "Event(SSS)". A listener adds its interface name and a semicolon, since the
    // letter alone would not tell two interfaces apart.
    std::string key = std::string(javaClass) + "." + std::string(method) + "(";
    for (const auto& arg : args) key += letterOf(arg) == 'L' && std::get<std::shared_ptr<JavaProxy>>(arg)
                                            ? std::get<std::shared_ptr<JavaProxy>>(arg)->javaInterface() + ";"
                                            : std::string(1, letterOf(arg));
    key += ")";
    // Held to the end, while classNamed and parameterType take mutex_ again on this thread, so the
    // mutex must be one that its holder can lock once more.
    std::lock_guard lock(mutex_);
    if (const auto it = methods_.find(key); it != methods_.end()) return &it->second;

    jclass owner = classNamed(env, std::string(javaClass));
    jclass classClass = classNamed(env, "java.lang.Class");
    if (!owner || !classClass) return nullptr;
    jobjectArray types = env->NewObjectArray(static_cast<jsize>(args.size()), classClass, nullptr);
    if (clearJavaException(env, "building the parameters of " + key) || !types) return nullptr;
    for (std::size_t i = 0; i < args.size(); ++i) {
        jclass type = parameterType(env, args[i]);
        if (!type) {
            engine::Log::error("JNI: " + key + ": argument " + std::to_string(i + 1) + " has no Java type");
            return nullptr;
        }
        env->SetObjectArrayElement(types, static_cast<jsize>(i), type);
        if (clearJavaException(env, "building the parameters of " + key)) return nullptr;
    }
    jmethodID getMethod =
        env->GetMethodID(classClass, "getMethod", "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;");
    if (clearJavaException(env, "Class.getMethod") || !getMethod) return nullptr;
    jstring name = toJavaString(env, method);
    if (clearJavaException(env, "finding " + key) || !name) return nullptr;
    // Class.getMethod finds public methods only and throws when none has exactly these parameter
    // types; the check below turns that into a null result.
    jobject reflected = env->CallObjectMethod(owner, getMethod, name, types);
    if (clearJavaException(env, "finding " + key) || !reflected) return nullptr;

    jclass methodClass = env->GetObjectClass(reflected);
    jmethodID getModifiers = env->GetMethodID(methodClass, "getModifiers", "()I");
    jmethodID getReturnType = env->GetMethodID(methodClass, "getReturnType", "()Ljava/lang/Class;");
    if (clearJavaException(env, "reading " + key) || !getModifiers || !getReturnType) return nullptr;
    const jint modifiers = env->CallIntMethod(reflected, getModifiers);
    if (clearJavaException(env, "reading " + key)) return nullptr;
    jobject returnType = env->CallObjectMethod(reflected, getReturnType);
    if (clearJavaException(env, "reading " + key) || !returnType) return nullptr;
    constexpr jint kStatic = 0x0008;  // java.lang.reflect.Modifier.STATIC
    // The id is used with the CallStatic functions, which must not be given an instance method.
    if (!(modifiers & kStatic)) {
        engine::Log::error("JNI: " + key + " is not static");
        return nullptr;
    }
    // Starts as 'L', an object whose value invoke does not pass on, and is narrowed by comparing
    // the return type: boolean is the same object as Boolean.TYPE and gives 'Z'. The owner comes
    // from classes_, so the cached entry stays usable after this frame ends.
    Method found{owner, env->FromReflectedMethod(reflected), 'L'};
    for (const auto& [letter, type] : primitives_)
        if (env->IsSameObject(returnType, type.get())) found.returns = letter;
    if (env->IsSameObject(returnType, classNamed(env, "java.lang.String"))) found.returns = 'S';
    return &methods_.emplace(key, found).first->second;
}

// The Java class is picked by the part of the interface name from its last '$': for a.B$C it is
// kNativeListener followed by "$C". A name without '$' makes substr throw. The Java object gets
// only a number, under which ListenerHandles knows the listener.
jobject JniBridge::wrapListener(JNIEnv* env, const std::shared_ptr<JavaProxy>& listener) {
    const auto& name = listener->javaInterface();
    jclass type = classNamed(env, std::string(kNativeListener) + name.substr(name.rfind('$')));
    jmethodID constructor = type ? env->GetMethodID(type, "<init>", "(J)V") : nullptr;
    if (clearJavaException(env, "the listener class of " + name) || !constructor) return nullptr;
    auto& handles = ListenerHandles::instance();
    const std::int64_t handle = handles.add(listener);
    jobject object = env->NewObject(type, constructor, static_cast<jlong>(handle));
    if (clearJavaException(env, "making a " + name) || !object) {
        // With no Java object made, nothing in Java could give this handle back later.
        handles.release(handle);
        return nullptr;
    }
    return object;
}

// Fills the member of the jvalue union that fits the value's type, the same type by which
// findMethod chose the method. False means an empty value, a null listener or a failed allocation;
// a Java exception may then still be pending, and the caller has to clear it.
bool JniBridge::toJava(JNIEnv* env, const JavaValue& value, jvalue& out) {
    struct Convert {
        JniBridge& bridge;
        JNIEnv* env;
        jvalue& out;
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool b) const { return out.z = b ? JNI_TRUE : JNI_FALSE, true; }
        bool operator()(std::int32_t i) const { return out.i = i, true; }
        bool operator()(std::int64_t j) const { return out.j = j, true; }
        bool operator()(double d) const { return out.d = d, true; }
        bool operator()(const std::string& s) const {
            out.l = toJavaString(env, s);
            return out.l && !env->ExceptionCheck();
        }
        bool operator()(const JavaLongArray& a) const {
            jlongArray array = env->NewLongArray(static_cast<jsize>(a.size()));
            if (!array || env->ExceptionCheck()) return false;
            // Copied because jlong and std::int64_t may be different C++ types, and
            // SetLongArrayRegion needs a pointer to jlong.
            std::vector<jlong> values(a.begin(), a.end());
            if (!values.empty()) env->SetLongArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
            out.l = array;
            return !env->ExceptionCheck();
        }
        bool operator()(const std::shared_ptr<JavaProxy>& p) const {
            return (out.l = p ? bridge.wrapListener(env, p) : nullptr) != nullptr;
        }
    };
    return std::visit(Convert{*this, env, out}, value);
}

JavaValue JniBridge::invoke(JNIEnv* env, const Method& m, const jvalue* args, std::string_view name) {
    JavaValue result;
    switch (m.returns) {
        case 'V': env->CallStaticVoidMethodA(m.owner, m.id, args); break;
        case 'Z': result = env->CallStaticBooleanMethodA(m.owner, m.id, args) == JNI_TRUE; break;
        case 'I': result = static_cast<std::int32_t>(env->CallStaticIntMethodA(m.owner, m.id, args)); break;
        case 'J': result = static_cast<std::int64_t>(env->CallStaticLongMethodA(m.owner, m.id, args)); break;
        case 'D': result = static_cast<double>(env->CallStaticDoubleMethodA(m.owner, m.id, args)); break;
        default: {
            jobject object = env->CallStaticObjectMethodA(m.owner, m.id, args);
            // The exception check comes before the text is read, since few JNI functions may be
            // called while one is pending. A null string or another kind of object leaves the
            // result empty.
            if (m.returns == 'S' && object && !env->ExceptionCheck())
                result = fromJavaString(env, static_cast<jstring>(object));
        }
    }
    if (clearJavaException(env, name)) return {};
    return result;
}

JavaValue JniBridge::callStatic(std::string_view javaClass, std::string_view method, std::vector<JavaValue> args) {
    if (!ok_) {
        engine::Log::warning("JNI: the bridge is not ready; " + std::string(method) + " was dropped");
        return {};
    }
    JNIEnv* env = threadEnv();
    if (!env) return {};
    // Each argument makes a local reference or two, the lookup a handful more.
    LocalFrame frame(env, static_cast<jint>(32 + 2 * args.size()));
    if (!frame.ok()) return {};
    const Method* m = findMethod(env, javaClass, method, args);
    if (!m) {
        engine::Log::error("JNI: no static method " + std::string(method) + " with these arguments on " +
                           std::string(javaClass) + "; the call was dropped");
        return {};
    }
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!toJava(env, args[i], values[i])) {
            // An exception left pending would upset the next JNI call on this thread.
            clearJavaException(env, method);
            engine::Log::error("JNI: " + std::string(method) + ": argument " + std::to_string(i + 1) +
                               " cannot cross to Java; the call was dropped");
            return {};
        }
    }
    // mutex_ is free again by now, so Java code that calls back into the bridge or takes its time
    // does not hold up other threads' lookups.
    return invoke(env, *m, values.data(), method);
}

}  // namespace sdkjni
