#pragma once
// The plain types that content rows are written in: the design space and its
// points, a screen's factory and one step of a timed chain. No engine header,
// so a content table pulls in nothing else.

namespace eng {
class Scene;
}

// The design space: 1024 x 768, origin at the bottom left, y upwards.
constexpr float DESIGN_WIDTH = 1024;
constexpr float DESIGN_HEIGHT = 768;

using SceneFactory = eng::Scene* (*)();

// A point in the design space (or, for hidden objects, in the scene
// picture's own space), in double: fractional places narrow exactly once.
struct DesignPoint {
    double x = 0;
    double y = 0;
};

// Design (512, 384): the window centre.
inline constexpr DesignPoint WINDOW_CENTRE{DESIGN_WIDTH / 2, DESIGN_HEIGHT / 2};

// One step of a timed chain: run step on the layer delay seconds after the
// chain is played, once, under the timer key name (a pending step asked again
// keeps its first delay). A repeating timer takes delay as its interval.
template <class L>
struct TimedStep {
    const char* name;
    float delay;  // seconds
    void (L::*step)();
};

// A numbered family of steps (OpacityAnimation1 to OpacityAnimation10): step n
// runs step(n) under the timer key name, a pattern whose one "%d" is n.
template <class L>
struct NumberedStep {
    const char* name;
    void (L::*step)(int);
};
