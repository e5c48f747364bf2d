/*
 * Plays a list of pictures on a sprite. An Animation holds the file names, their textures, the
 * delay and the loop count; Animate retains one and turns its progress into a frame index, then
 * hands that frame's file name to the sprite.
 */
#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace eng {

Animation* Animation::create(std::vector<std::string> files, float delay, int loops) {
    auto* a = new Animation();
    a->files_ = std::move(files);
    a->delay_ = std::max(0.0f, delay);
    a->loops_ = std::max(1, loops);
    TextureCache& cache = Director::instance().textureCache();
    for (const std::string& file : a->files_) {
        Texture* t = cache.addImage(file);
        // Held so that the frames outlive the moments when no sprite shows them.
        t->retain();
        a->frames_.push_back(t);
    }
    a->autorelease();
    return a;
}

Animation::~Animation() {
    for (Texture* t : frames_) t->release();
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logError("Animate: no animation");
        return nullptr;
    }
    auto* a = new Animate(animation);
    a->autorelease();
    return a;
}

// Four files at 0.1 s and two loops last 0.8 s.
Animate::Animate(Animation* a)
    : Action(float(a->files().size()) * a->delay() * float(a->loops())), animation_(a) {
    animation_->retain();
}

Animate::~Animate() {
    animation_->release();
}

void Animate::start(Node* target) {
    Action::start(target);
    // No frame has index -1, so update(0) below sets the first picture at once, also on a restart.
    shown_ = -1;
    if (!dynamic_cast<Sprite*>(target)) {
        logError("Animate: target is not a sprite");
        return;
    }
    update(0);
}

// Re-textures only when the frame changes, so a frame's picture is looked up
// once per showing.
void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& files = animation_->files();
    if (!sprite || files.empty()) return;
    const int count = int(files.size());
    const int total = count * animation_->loops();
    // A frame boundary reached within float rounding counts as reached.
    const double position = std::max(0.0, double(t) * total + 1e-4);
    // With 4 files and 2 loops, t = 0.6 gives position 4.8, step 4, frame 0 of the second pass. At
    // t = 1 the cap turns 8 into 7, so the last frame stays up instead of wrapping to the first.
    const int index = std::min(total - 1, int(std::floor(position))) % count;
    if (index == shown_) return;
    shown_ = index;
    sprite->setFrame(files[size_t(index)]);
}

}  // namespace eng
