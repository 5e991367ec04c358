#include <jni.h>

#include "sdkjni/JavaVm.h"

// Android loads libtwofold.so into the app's own VM (SDL's activity, System.loadLibrary) and hands
// the VM over here; the game then builds its JniBridge on SDL's main thread. Unused on the desktop,
// where startJavaVm makes the VM.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    sdkjni::useJavaVm(vm);
    return JNI_VERSION_1_6;
}
