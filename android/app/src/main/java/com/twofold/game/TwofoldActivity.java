package com.twofold.game;

import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which runs the native game (libtwofold.so's SDL_main) on its own
 * thread, with the activity's lifecycle passed on to the publisher's SDK as well. SDL itself turns
 * pause and resume into the events the game saves on, and blocks the game's loop while paused.
 */
public class TwofoldActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // The last one holds SDL_main; its JNI_OnLoad hands the VM to the game's JNI bridge.
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "twofold"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        SdkLifecycle.forward(this, "onCreate");
    }

    @Override
    protected void onResume() {
        super.onResume();
        SdkLifecycle.forward(this, "onResume");
    }

    @Override
    protected void onPause() {
        SdkLifecycle.forward(this, "onPause");
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        SdkLifecycle.forward(this, "onDestroy");
        super.onDestroy();
    }
}
