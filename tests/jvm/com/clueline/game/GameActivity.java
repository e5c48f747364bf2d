package com.clueline.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The host side of the native library, as the Android activity has it: the
 * natives it calls and the static open-a-URL service the game calls back.
 */
public final class GameActivity {
    static {
        System.loadLibrary("clueline");
    }

    /** Every URL the game asked the host to open, oldest first. */
    static final List<String> openedUrls = new ArrayList<>();

    private GameActivity() {}

    public static void openURL(String url) {
        openedUrls.add(url);
    }

    static native void nativeSetPlatform(String assetDir, String storeFile);

    static native void nativeInit(int width, int height);

    /** phase: 0 down, 1 move, 2 up, 3 cancel; view pixels from the top left. */
    static native void nativeTouch(int phase, int id, float x, float y);

    static native void nativeBackKey();

    static native void nativeStep(float dt);

    static native void nativePause();

    static native void nativeResume();

    static native String nativeScreenName();

    static native int nativeScreenId();

    static native float nativeWinWidth();

    static native boolean nativeHasEnded();

    static native void nativeRequestAdvert();
}
