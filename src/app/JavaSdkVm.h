#pragma once
#include <filesystem>
#include <string>

namespace app {

// Why this build has no JNI bridge (so no --sdk java); null when it has one.
const char* jniLeftOut();

// Starts the Java VM for --sdk java, with the game's Java classes (java/twofold-java.jar beside the
// binary) on its class path. False with `error` set when this build has no JNI bridge or the VM
// cannot start.
bool startJavaSdkVm(const std::filesystem::path& executable, std::string& error);

}  // namespace app
