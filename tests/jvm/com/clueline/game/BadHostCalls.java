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
    static final int FOREIGN_TOUCHES = 4000;

    private BadHostCalls() {}

    /**
     * A host that sends touches from its own thread while the game thread
     * steps: every call from that thread is refused with a line and the game
     * goes on undisturbed on its own thread.
     */
    private static void callFromAnotherThreadWhileStepping() throws Exception {
        String[] seen = new String[1];
        Thread other = new Thread(() -> {
            for (int i = 0; i < FOREIGN_TOUCHES; i++) {
                GameActivity.nativeTouch(i % 2 == 0 ? 0 : 2, 3, 512f, 384f);
            }
            GameActivity.nativeStep(FRAME);
            seen[0] = GameActivity.nativeScreenName();
        });
        other.start();
        while (other.isAlive()) GameActivity.nativeStep(FRAME);
        other.join();
        System.out.println("seen from another thread: [" + seen[0] + "]");
        GameActivity.nativeStep(FRAME);
        System.out.println("after another thread: [" + GameActivity.nativeScreenName() + "]");
    }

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
        callFromAnotherThreadWhileStepping();
        Files.deleteIfExists(store.getParent());
        System.out.println("done");
    }
}
