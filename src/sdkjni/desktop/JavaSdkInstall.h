#pragma once
#include <memory>

namespace engine {
class App;
class Console;
}  // namespace engine

namespace sdkjni {

class JavaHost;

// Makes the Java stand-in, on the process's running Java VM, the SDK bridge of the app: the JNI
// bridge, the settings of "velkra-host.json" and the gear list handed over, and the node
// "VelkraHost" that advances it and draws its overlays. Call before the panel manager is created.
// Null (logged) when the bridge cannot bind to the VM's classes.
std::shared_ptr<JavaHost> installJavaSdk(engine::App& app);

// `jni`: the JNI path's live global references, held listeners and deliveries by Java thread;
// `jni gc`, `jni release`, `jni throw METHOD` (docs/android.md).
void registerJniCommands(engine::Console& console, std::shared_ptr<JavaHost> host);

}  // namespace sdkjni
