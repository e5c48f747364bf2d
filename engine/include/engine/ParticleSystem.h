#pragma once
// Particle systems read from particle description files: XML property lists
// (a <dict> of <key>/<real|integer|string> pairs) describing one emitter.
// Keys (missing keys read 0): maxParticles, duration (seconds, -1 forever),
// emissionRate (particles per second; default maxParticles / lifespan),
// particleLifespan, particleLifespanVariance, angle, angleVariance (degrees),
// speed, speedVariance, gravityx, gravityy, sourcePositionVariancex/y,
// startParticleSize, startParticleSizeVariance, finishParticleSize,
// startColorRed/Green/Blue/Alpha, finishColorRed/Green/Blue/Alpha (0..1),
// textureFileName. A description is one effect: it gets at most 2000
// particles and 10 s of emission (also where it asks for -1) and of particle
// life, with one error line when it asked for more; setDuration may still
// ask for ever. Particles live in the system's own space, so the system
// moves and scales with its node. Random numbers come from a fixed seed per
// system: runs repeat exactly.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace eng {

struct ParticleConfig {
    int maxParticles = 0;
    float duration = 0, emissionRate = 0;
    bool rateFromLife = false;  // no emissionRate given: maxParticles / life
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity, posVar;
    float startSize = 0, startSizeVar = 0, endSize = 0;
    float startColor[4] = {0, 0, 0, 0}, endColor[4] = {0, 0, 0, 0};
    std::string texture;
};

class ParticleSystem : public Node {
public:
    // Never null: an unreadable file gives one error line and an emitter
    // that emits nothing.
    static ParticleSystem* create(const std::string& file);
    bool initWithFile(const std::string& file);
    std::string typeName() const override { return "ParticleSystem"; }
    std::string pictureName() const override { return file_; }

    void setDuration(float seconds);
    float getDuration() const { return config_.duration; }
    bool isActive() const { return active_; }
    int particleCount() const { return count_; }
    const ParticleConfig& config() const { return config_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

    // Reads a description; false when the file cannot be read or parsed.
    static bool parseDescription(const std::string& xml, ParticleConfig& out);
    // Descriptions are read once per file and kept until this (a fresh run).
    static void forgetDescriptions();

protected:
    ~ParticleSystem() override;

private:
    struct Particle {
        Vec2 pos, vel;
        float life = 0, age = 0, size0 = 0;
    };
    float random01();      // deterministic, in [0, 1)
    float randomSigned();  // deterministic, in [-1, 1)
    void capForAnEffect(const std::string& file);
    void emitFor(float dt);
    void emit();
    void ageParticles(float dt);

    std::string file_;
    ParticleConfig config_;
    Texture* texture_ = nullptr;       // retained; may be null
    std::vector<Particle> particles_;  // capacity maxParticles, allocated once
    int count_ = 0;
    float emitCounter_ = 0, elapsed_ = 0;
    bool active_ = false;
    uint32_t seed_ = 0x2545F491u;
};

}  // namespace eng
