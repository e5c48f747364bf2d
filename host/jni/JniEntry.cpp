// The library's entry points for a Java host. The host class
// com.clueline.game.GameActivity declares these natives and a static
// openURL(String), through which the game asks for an advertisement.
// Everything here runs on the host's one game thread: the thread of the
// first call. The engine is not thread-safe, so a call from any other thread
// is refused with one line instead of racing the game (serialising would
// hide the host's fault and still let touches from two threads interleave).
#include <engine/Engine.h>
#include <headless/HeadlessPlatform.h>
#include <jni.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "app/NativeStart.h"
#include "shell/Advert.h"

namespace {

JavaVM* javaVM = nullptr;
jclass hostClass = nullptr;  // global reference to the host class
eng::HeadlessPlatform platform;

JNIEnv* currentEnv() {
    JNIEnv* env = nullptr;
    if (!javaVM || javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        return nullptr;
    }
    return env;
}

std::string toString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

// The host's open-a-URL service: the host class's static openURL(String).
class JavaHostServices : public eng::HostServices {
public:
    void openURL(const std::string& url) override {
        JNIEnv* env = currentEnv();
        if (!env || !hostClass) {
            eng::logError("openURL: no Java host is attached");
            return;
        }
        jmethodID method = env->GetStaticMethodID(hostClass, "openURL", "(Ljava/lang/String;)V");
        if (!method) {
            env->ExceptionClear();
            eng::logError("openURL: the host class has no static openURL(String)");
            return;
        }
        jstring text = env->NewStringUTF(url.c_str());
        if (!text) {
            env->ExceptionClear();
            eng::logError("openURL: the URL could not be handed to Java");
            return;
        }
        env->CallStaticVoidMethod(hostClass, method, text);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            eng::logError("openURL: the host's openURL threw");
        }
        env->DeleteLocalRef(text);
    }
};

JavaHostServices hostServices;

std::atomic<std::thread::id> gameThread;

// true on the game thread; the first call names it.
bool onGameThread(const char* call) {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id first;
    if (gameThread.compare_exchange_strong(first, self) || first == self) return true;
    eng::logError("%s: refused: called from a thread other than the game's", call);
    return false;
}

// The runner's limit on a number: larger is no time step or position.
constexpr double kLargestNumber = 1e9;

bool isSaneNumber(double v) {
    return std::isfinite(v) && std::fabs(v) <= kLargestNumber;
}

eng::TouchPhase phaseOf(jint phase) {
    switch (phase) {
        case 0:
            return eng::TouchPhase::Began;
        case 1:
            return eng::TouchPhase::Moved;
        case 2:
            return eng::TouchPhase::Ended;
        default:
            return eng::TouchPhase::Cancelled;
    }
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    javaVM = vm;
    // The Java host keeps no trace: refusals and other log lines go to its stderr.
    eng::setLogToStderr(true);
    return JNI_VERSION_1_4;
}

// The machine the game runs on: assets from assetDir, settings in storeFile.
// Called once, before the first nativeInit.
JNIEXPORT void JNICALL Java_com_clueline_game_GameActivity_nativeSetPlatform(JNIEnv* env,
                                                                             jclass cls,
                                                                             jstring assetDir,
                                                                             jstring storeFile) {
    if (!onGameThread("nativeSetPlatform")) return;
    if (!hostClass) hostClass = static_cast<jclass>(env->NewGlobalRef(cls));
    eng::Platform& p = eng::Platform::current();
    platform.install(p, toString(env, assetDir));
    p.host = &hostServices;
    eng::Settings::instance().open(toString(env, storeFile));
}

// The native start-up: the surface exists with this size.
JNIEXPORT void JNICALL Java_com_clueline_game_GameActivity_nativeInit(JNIEnv*, jclass, jint width,
                                                                      jint height) {
    if (!onGameThread("nativeInit")) return;
    const int most = eng::Director::kMaxViewSide;
    if (width <= 0 || height <= 0 || width > most || height > most) {
        eng::logError("nativeInit: surface %dx%d refused: each side must be 1 to %d", int(width),
                      int(height), most);
        return;
    }
    NativeStart(width, height);
}

// phase: 0 down, 1 move, 2 up, 3 cancel; x, y view pixels from the top left.
JNIEXPORT void JNICALL Java_com_clueline_game_GameActivity_nativeTouch(JNIEnv*, jclass, jint phase,
                                                                       jint id, jfloat x,
                                                                       jfloat y) {
    if (!onGameThread("nativeTouch")) return;
    if (phase < 0 || phase > 3) {
        eng::logError("nativeTouch: phase %d refused: 0 down, 1 move, 2 up, 3 cancel", int(phase));
        return;
    }
    if (!isSaneNumber(x) || !isSaneNumber(y)) {
        eng::logError("nativeTouch: position %g, %g refused", double(x), double(y));
        return;
    }
    eng::Director::instance().queueTouch(phaseOf(phase), id, eng::Vec2(x, y));
}

JNIEXPORT void JNICALL Java_com_clueline_game_GameActivity_nativeBackKey(JNIEnv*, jclass) {
    if (!onGameThread("nativeBackKey")) return;
    eng::Director::instance().queueBackKey();
}

// One frame of dt seconds.
JNIEXPORT void JNICALL Java_com_clueline_game_GameActivity_nativeStep(JNIEnv*, jclass, jfloat dt) {
    if (!onGameThread("nativeStep")) return;
    if (!isSaneNumber(dt) || dt < 0) {
        eng::logError("nativeStep: time step %g refused: 0 to 1e9 seconds", double(dt));
        return;
    }
    eng::Director::instance().mainLoop(dt);
}

JNIEXPORT void JNICALL Java_com_clueline_game_GameActivity_nativePause(JNIEnv*, jclass) {
    if (!onGameThread("nativePause")) return;
    if (eng::Application* app = eng::Application::shared()) app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_clueline_game_GameActivity_nativeResume(JNIEnv*, jclass) {
    if (!onGameThread("nativeResume")) return;
    if (eng::Application* app = eng::Application::shared()) app->applicationWillEnterForeground();
}

// The running screen's name and the scene's id, so a host can tell a
// rebuilt screen from the same one; "" and 0 when none runs.
JNIEXPORT jstring JNICALL Java_com_clueline_game_GameActivity_nativeScreenName(JNIEnv* env,
                                                                               jclass) {
    if (!onGameThread("nativeScreenName")) return env->NewStringUTF("");
    eng::Scene* s = eng::Director::instance().getRunningScene();
    return env->NewStringUTF(s ? s->name().c_str() : "");
}

JNIEXPORT jint JNICALL Java_com_clueline_game_GameActivity_nativeScreenId(JNIEnv*, jclass) {
    if (!onGameThread("nativeScreenId")) return 0;
    eng::Scene* s = eng::Director::instance().getRunningScene();
    return s ? s->debugId() : 0;
}

JNIEXPORT jfloat JNICALL Java_com_clueline_game_GameActivity_nativeWinWidth(JNIEnv*, jclass) {
    if (!onGameThread("nativeWinWidth")) return 0;
    return eng::Director::instance().getWinSize().width;
}

JNIEXPORT jboolean JNICALL Java_com_clueline_game_GameActivity_nativeHasEnded(JNIEnv*, jclass) {
    if (!onGameThread("nativeHasEnded")) return JNI_FALSE;
    return eng::Director::instance().hasEnded() ? JNI_TRUE : JNI_FALSE;
}

// The advertisement request as the scenes make it.
JNIEXPORT void JNICALL Java_com_clueline_game_GameActivity_nativeRequestAdvert(JNIEnv*, jclass) {
    if (!onGameThread("nativeRequestAdvert")) return;
    RequestAdvert();
}

}  // extern "C"
