package com.clueline.game;

import java.nio.file.Files;
import java.nio.file.Path;

/**
 * The calls of a careless host, in a JVM of its own so that the test can read
 * the library's log on its stderr: each is refused with one line, and the
 * game goes on as if it had not been made.
 */
public final class BadHostCalls {
    private static final float FRAME = 1.0f / 60;

    private BadHostCalls() {}

    public static void main(String[] args) throws Exception {
        Path store = Files.createTempDirectory("clueline-jvm-bad").resolve("settings.txt");
        GameActivity.nativeSetPlatform(System.getProperty("clueline.assets"), store.toString());
        int[][] sizes = {{0, 0}, {-1, -1}, {Integer.MIN_VALUE, Integer.MIN_VALUE}, {1024, 0},
            {30000, 30000}};
        for (int[] size : sizes) GameActivity.nativeInit(size[0], size[1]);
        GameActivity.nativeStep(FRAME);
        System.out.println("after refused sizes: [" + GameActivity.nativeScreenName() + "]");

        GameActivity.nativeInit(1024, 768);
        float[] steps = {Float.NaN, -1f, Float.POSITIVE_INFINITY, 1e30f, Float.NEGATIVE_INFINITY};
        for (float dt : steps) GameActivity.nativeStep(dt);
        GameActivity.nativeTouch(7, 1, 10f, 10f);
        GameActivity.nativeTouch(-1, 1, 10f, 10f);
        GameActivity.nativeTouch(0, 1, Float.NaN, 10f);
        GameActivity.nativeStep(FRAME);
        System.out.println("after refused steps: [" + GameActivity.nativeScreenName() + "]");
        Files.deleteIfExists(store.getParent());
        System.out.println("done");
    }
}
