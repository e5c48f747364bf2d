package com.clueline.game;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.TimeUnit;

/**
 * Loads the native library into a real JVM and plays the start of the game
 * through its JNI entry points. Exits 0 when every check holds.
 */
public final class JvmHostTest {
    private static final float FRAME = 1.0f / 60;
    private static int failures = 0;

    private JvmHostTest() {}

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    private static void run(double seconds) {
        for (int i = 0; i < Math.round(seconds * 60); i++) GameActivity.nativeStep(FRAME);
    }

    private static void tap(float x, float y) {
        GameActivity.nativeTouch(0, 1, x, y);
        GameActivity.nativeStep(FRAME);
        GameActivity.nativeTouch(2, 1, x, y);
        GameActivity.nativeStep(FRAME);
    }

    private static long count(String text, String part) {
        return text.lines().filter(l -> l.contains(part)).count();
    }

    /** BadHostCalls in a JVM of its own: refused with a line each, no hang. */
    private static void checkBadCalls() throws Exception {
        Path java = Path.of(System.getProperty("java.home"), "bin", "java");
        Path err = Files.createTempFile("clueline-jvm-bad", ".txt");
        Process p = new ProcessBuilder(java.toString(),
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-Dclueline.assets=" + System.getProperty("clueline.assets"),
                "-cp", System.getProperty("java.class.path"), "com.clueline.game.BadHostCalls")
                .redirectError(err.toFile()).start();
        String out = new String(p.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        boolean ended = p.waitFor(60, TimeUnit.SECONDS);
        String log = Files.readString(err);
        Files.deleteIfExists(err);
        check(ended && p.exitValue() == 0 && out.contains("done"), "bad calls end the run normally");
        check(out.contains("after refused sizes: []"), "a refused size starts nothing: " + out);
        check(out.contains("after refused steps: [HelloWorld]"), "refused steps leave the title");
        check(count(log, "nativeInit: surface") == 5, "five sizes refused, a line each");
        check(count(log, "nativeStep: time step") == 5, "five steps refused, a line each");
        check(count(log, "nativeTouch: position") + count(log, "nativeTouch: phase") == 3,
                "three touches refused, a line each");
        String foreign = ": refused: called from a thread other than the game's";
        check(count(log, "nativeTouch" + foreign) == BadHostCalls.FOREIGN_TOUCHES,
                "each touch from another thread refused, a line each");
        check(count(log, "nativeStep" + foreign) == 1
                        && count(log, "nativeScreenName" + foreign) == 1,
                "a step and a query from another thread refused, a line each");
        check(out.contains("seen from another thread: []"), "another thread sees no screen");
        check(out.contains("after another thread: [HelloWorld]"),
                "the game goes on on its own thread");
        if (failures > 0) System.out.println(log);
    }

    public static void main(String[] args) throws Exception {
        checkBadCalls();
        Path store = Files.createTempDirectory("clueline-jvm").resolve("settings.txt");
        GameActivity.nativeSetPlatform(System.getProperty("clueline.assets"), store.toString());

        GameActivity.nativeInit(1024, 768);
        run(0.1);
        check(GameActivity.nativeScreenName().equals("HelloWorld"), "first start-up shows the title");
        int title = GameActivity.nativeScreenId();

        GameActivity.nativeInit(640, 480);
        run(0.1);
        check(GameActivity.nativeScreenId() == title, "second start-up rebuilds no screen");
        check(GameActivity.nativeWinWidth() == 1024f, "second start-up keeps the frame size");

        GameActivity.nativePause();
        GameActivity.nativeResume();

        run(2.5);  // the play button has slid in; its centre in view pixels
        tap(516f, 768f - 247f);
        run(1.5);
        check(GameActivity.nativeScreenName().equals("LevelScene"), "play leads to the level map");

        GameActivity.nativeBackKey();
        run(2 * FRAME);  // delivered in the first frame, switched at the start of the next
        check(GameActivity.nativeScreenName().equals("HelloWorld"), "back key leads to the title");

        GameActivity.nativeRequestAdvert();
        String expected = System.getProperty("clueline.adUnit");
        check(GameActivity.openedUrls.size() == 1 && GameActivity.openedUrls.get(0).equals(expected),
                "advert request reaches openURL with " + expected + ": " + GameActivity.openedUrls);

        GameActivity.nativeBackKey();
        GameActivity.nativeStep(FRAME);
        check(GameActivity.nativeHasEnded(), "back key on the title ends the application");

        Files.deleteIfExists(store);
        Files.deleteIfExists(store.getParent());
        System.exit(failures == 0 ? 0 : 1);
    }
}
