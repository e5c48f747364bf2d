#pragma once
// The window's game clock. The game advances in steps of exact game time and
// the wall time that passes pays for them, so a game second is a wall second
// whatever the display's rate and however long a frame takes to draw. A
// frame makes up at most a quarter of a wall second (or one step when a step
// is longer): past that the game slows down rather than falling ever further
// behind. The caller reads the wall clock and passes it in.
class StepClock {
public:
    static constexpr double kMostCatchUp = 0.25;  // wall seconds one frame makes up

    // speed: game seconds per wall second, above zero.
    explicit StepClock(double speed = 1) : speed_(speed) {}

    // The wall time now, in seconds from any fixed origin. The first call
    // starts the clock; a clock that goes back counts as no time passing.
    void tick(double now);
    // Whether the time passed pays for a step of dt game seconds.
    bool isDue(double dt) const;
    // Takes a step of dt game seconds when it is due; false: not yet.
    bool takeStep(double dt);
    // Wall seconds from the last tick until a step of dt is due (0: it is).
    double wallUntilDue(double dt) const;

private:
    double speed_;
    bool started_ = false;
    double last_ = 0;  // wall seconds at the last tick
    double owed_ = 0;  // game seconds paid for and not yet stepped
};
