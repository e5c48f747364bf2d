/*
 * Reads particle descriptions from XML property lists, caches them by path, and runs an emitter
 * node that spawns, moves and draws particles from them. initWithFile copies the cached config,
 * caps it and then sizes the particle array. While the node is scheduled, update first emits and
 * then ages, and draw turns the live particles into quads. Live particles fill the first count_
 * slots of particles_, a rule that emit, ageParticles and draw share. onEnter starts the emission
 * clock, and update unschedules itself once emission is over and no particle is left.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "Quad.h"
#include "WholeFile.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace eng {

namespace {

// A description is a page of XML; one that embeds its picture stays far below.
constexpr uint64_t kMaxDescriptionBytes = 1u << 20;
// A damaged description must not make us reserve gigabytes up front.
constexpr int kMaxParticlesLimit = 100000;
// What a description may ask of one effect: more would make a scene crawl,
// forever would keep a one-shot sparkle going for the rest of the scene.
constexpr int kMaxParticles = 2000;
constexpr float kLongestEffect = 10;  // seconds, of emission and of a particle's life
// Allowed slack when comparing times, in seconds: frame times are floats.
constexpr float kTimeSlack = 1e-6f;
// finishParticleSize of -1: particles keep their start size.
constexpr float kSizeOfStart = -1;

using FloatField = float& (*)(ParticleConfig&);
// The field is reached through a function returning a reference into the config, so one loop in
// parseDescription can fill them all.
struct FloatKey {
    const char* key;
    FloatField field;
};

// The description's number keys; maxParticles and textureFileName are read apart.
constexpr FloatKey kFloatKeys[] = {
    {"duration", [](ParticleConfig& c) -> float& { return c.duration; }},
    {"emissionRate", [](ParticleConfig& c) -> float& { return c.emissionRate; }},
    {"particleLifespan", [](ParticleConfig& c) -> float& { return c.life; }},
    {"particleLifespanVariance", [](ParticleConfig& c) -> float& { return c.lifeVar; }},
    {"angle", [](ParticleConfig& c) -> float& { return c.angle; }},
    {"angleVariance", [](ParticleConfig& c) -> float& { return c.angleVar; }},
    {"speed", [](ParticleConfig& c) -> float& { return c.speed; }},
    {"speedVariance", [](ParticleConfig& c) -> float& { return c.speedVar; }},
    {"gravityx", [](ParticleConfig& c) -> float& { return c.gravity.x; }},
    {"gravityy", [](ParticleConfig& c) -> float& { return c.gravity.y; }},
    {"sourcePositionVariancex", [](ParticleConfig& c) -> float& { return c.posVar.x; }},
    {"sourcePositionVariancey", [](ParticleConfig& c) -> float& { return c.posVar.y; }},
    {"startParticleSize", [](ParticleConfig& c) -> float& { return c.startSize; }},
    {"startParticleSizeVariance", [](ParticleConfig& c) -> float& { return c.startSizeVar; }},
    {"finishParticleSize", [](ParticleConfig& c) -> float& { return c.endSize; }},
    {"startColorRed", [](ParticleConfig& c) -> float& { return c.startColor[0]; }},
    {"startColorGreen", [](ParticleConfig& c) -> float& { return c.startColor[1]; }},
    {"startColorBlue", [](ParticleConfig& c) -> float& { return c.startColor[2]; }},
    {"startColorAlpha", [](ParticleConfig& c) -> float& { return c.startColor[3]; }},
    {"finishColorRed", [](ParticleConfig& c) -> float& { return c.endColor[0]; }},
    {"finishColorGreen", [](ParticleConfig& c) -> float& { return c.endColor[1]; }},
    {"finishColorBlue", [](ParticleConfig& c) -> float& { return c.endColor[2]; }},
    {"finishColorAlpha", [](ParticleConfig& c) -> float& { return c.endColor[3]; }},
};
// A key added or removed must be matched here, so that none drops out of the table unnoticed.
static_assert(std::size(kFloatKeys) == 23);

// A tiny reader for the flat property lists particle descriptions use.
class PlistReader {
public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit PlistReader(std::string_view text) : s_(text) {}

    // Fills key -> value text (true/false read as "1"/"0"); false when malformed.
    bool readDict(std::map<std::string, std::string>& out) {
        // Whatever stands before the first dict tag, such as the XML prolog, is skipped unread.
        const size_t open = s_.find("<dict>");
        if (open == std::string_view::npos) return false;
        pos_ = open + 6;
        for (;;) {
            skipSpace();
            if (take("</dict>")) return true;
            std::string key, value;
            if (!readElement("key", key) || !readValue(value)) return false;
            // A key given twice keeps its last value.
            out[key] = value;
        }
    }

private:
    void skipSpace() {
        for (;;) {
            while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
            if (!s_.substr(pos_).starts_with("<!--")) return;
            // A comment that never ends swallows the rest of the text; the next token is then not
            // found and readDict returns false.
            const size_t end = s_.find("-->", pos_);
            pos_ = end == std::string_view::npos ? s_.size() : end + 3;
        }
    }

    // Moves on only when the token matches, so after a failed try the caller can test for another
    // token at the same place.
    bool take(std::string_view token) {
        if (!s_.substr(pos_).starts_with(token)) return false;
        pos_ += token.size();
        return true;
    }

    bool readElement(std::string_view tag, std::string& text) {
        skipSpace();
        const std::string open = "<" + std::string(tag) + ">";
        const std::string close = "</" + std::string(tag) + ">";
        if (!take(open)) return false;
        // The text runs to the first closing tag; anything between, even a comment, becomes part
        // of the value.
        const size_t end = s_.find(close, pos_);
        if (end == std::string_view::npos) return false;
        text = unescape(s_.substr(pos_, end - pos_));
        pos_ = end + close.size();
        return true;
    }

    bool readValue(std::string& value) {
        skipSpace();
        if (take("<true/>")) return value = "1", true;
        if (take("<false/>")) return value = "0", true;
        // Other kinds of value, such as an array or a nested dict, are not recognised and make the
        // whole description malformed.
        for (const char* tag : {"real", "integer", "string"}) {
            if (s_.substr(pos_).starts_with(std::string("<") + tag + ">")) {
                return readElement(tag, value);
            }
        }
        return false;
    }

    static std::string unescape(std::string_view in) {
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string out;
        // One pass over the input, and the output is never scanned again: an escaped ampersand
        // followed by "lt;" stays as that text instead of turning into a less-than sign. Unknown
        // entities are copied as they are.
        for (size_t i = 0; i < in.size();) {
            bool replaced = false;
            for (const auto& [entity, c] : kEntities) {
                if (in.substr(i).starts_with(entity)) {
                    out += c;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced) out += in[i++];
        }
        return out;
    }

    std::string_view s_;
    // Never passes s_.size(): substr throws for a start beyond the end.
    size_t pos_ = 0;
};

// The whole trimmed text must be one finite number: "1.5" and " +2 " pass, while "1.5px", "inf"
// and an empty text fail. from_chars ignores the locale, so the decimal sign is a point
// everywhere.
bool parseNumber(const std::string& text, float& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    // from_chars accepts a minus sign but not a plus.
    if (begin < end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

float lerp(float a, float b, float t) {
    return a * (1 - t) + b * t;
}

// Particles a second when the description gives none: the most it may have,
// each living its lifespan.
float defaultEmissionRate(const ParticleConfig& c) {
    // 200 particles living 4 s give 50 a second, which just keeps the emitter full. Without a
    // positive life the rate is 0, and emitFor then emits nothing.
    return c.life > 0 ? float(c.maxParticles) / c.life : 0;
}

uint8_t toByte(float unit) {
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The clamp comes first
    // because a float outside the byte's range must not be cast.
    return uint8_t(std::clamp(unit, 0.0f, 1.0f) * 255 + 0.5f);
}

// A description file as read once per run: the parsed emitter, or why not.
struct Description {
    enum class State { Unreadable, Damaged, Parsed } state;
    ParticleConfig config;
    std::string error;  // why it is unreadable
};

// By resolved path. Finds add emitters all through a scene; the file is read
// and parsed the first time only.
std::unordered_map<std::string, Description>& descriptions() {
    static std::unordered_map<std::string, Description> cache;
    return cache;
}

// Failures are cached too, so a missing or damaged file is not tried again until
// forgetDescriptions. The reference points into the cache: adding other entries leaves it valid,
// clearing the cache does not.
const Description& readDescription(const std::string& path) {
    auto& cache = descriptions();
    auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    Description d{Description::State::Unreadable, {}, {}};
    std::string text;
    if (ReadWholeFile(path, kMaxDescriptionBytes, "particle description", text, d.error)) {
        d.state = ParticleSystem::parseDescription(text, d.config) ? Description::State::Parsed
                                                                   : Description::State::Damaged;
    }
    return cache.emplace(path, std::move(d)).first->second;
}

}  // namespace

// Emitters already made are not affected, as each holds its own copy of the config. After this the
// next emitter reads its file anew.
void ParticleSystem::forgetDescriptions() {
    descriptions().clear();
}

// Works on a local config and copies it out at the end, so a failure leaves out untouched. Absent
// keys keep the defaults of ParticleConfig, and unknown keys are ignored. One number that does not
// parse fails the whole description.
bool ParticleSystem::parseDescription(const std::string& xml, ParticleConfig& out) {
    std::map<std::string, std::string> values;
    if (!PlistReader(xml).readDict(values)) return false;
    ParticleConfig c;
    for (const FloatKey& k : kFloatKeys) {
        auto it = values.find(k.key);
        if (it != values.end() && !parseNumber(it->second, k.field(c))) return false;
    }
    if (auto it = values.find("maxParticles"); it != values.end()) {
        float max = 0;
        if (!parseNumber(it->second, max)) return false;
        // Clamped while still a float, because casting a float beyond int's range is undefined. -5
        // becomes 0 and 250.7 becomes 250.
        c.maxParticles = int(std::clamp(max, 0.0f, float(kMaxParticlesLimit)));
    }
    // Remembered so that capForAnEffect can work the rate out again after it lowers the count or
    // the life.
    c.rateFromLife = values.find("emissionRate") == values.end();
    if (c.rateFromLife) c.emissionRate = defaultEmissionRate(c);
    if (auto it = values.find("textureFileName"); it != values.end()) c.texture = it->second;
    out = c;
    return true;
}

ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* p = new ParticleSystem();
    // The result is not checked: a caller gets a node even when the description cannot be read,
    // and without a texture that node draws nothing.
    p->initWithFile(file);
    p->autorelease();
    return p;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

bool ParticleSystem::initWithFile(const std::string& file) {
    file_ = file;
    // The node's position is the emitter point.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(0, 0));
    const std::string path = Platform::current().resolve(file);
    if (path.empty()) return false;  // resolve has said why
    const Description& d = readDescription(path);
    if (d.state == Description::State::Unreadable) {
        logError("cannot read particle description \"%s\": %s", file.c_str(), d.error.c_str());
        return false;
    }
    if (d.state == Description::State::Damaged) {
        logError("cannot parse particle description \"%s\"", file.c_str());
        return false;
    }
    config_ = d.config;
    // Must come before the resize, so that the array is sized from the capped count.
    capForAnEffect(file);
    particles_.resize(size_t(config_.maxParticles));
    if (!config_.texture.empty()) {
        texture_ = Director::instance().textureCache().addImage(config_.texture);
        // Our own reference, given back in the destructor.
        texture_->retain();
    }
    return true;
}

void ParticleSystem::capForAnEffect(const std::string& file) {
    ParticleConfig& c = config_;
    // A negative duration means endless emission, so it counts as too long. A life is judged by
    // its longest case: 8 s with a variance of 3 s can reach 11 s.
    const bool tooLong = c.duration < 0 || c.duration > kLongestEffect ||
                         c.life + std::fabs(c.lifeVar) > kLongestEffect;
    if (c.maxParticles <= kMaxParticles && !tooLong) return;
    logError("particle description \"%s\" asks too much: capped at %d particles and %g s",
             file.c_str(), kMaxParticles, double(kLongestEffect));
    c.maxParticles = std::min(c.maxParticles, kMaxParticles);
    if (c.duration < 0 || c.duration > kLongestEffect) c.duration = kLongestEffect;
    // The longest life with its variance stays within the cap.
    c.life = std::min(c.life, kLongestEffect);
    // With a life of 8 s, 10 - 8 = 2 s are left, so a variance of 3 becomes 2. copysign keeps the
    // sign of a negative variance.
    const float varianceLeft = kLongestEffect - std::max(c.life, 0.0f);
    c.lifeVar = std::copysign(std::min(std::fabs(c.lifeVar), varianceLeft), c.lifeVar);
    // 5000 particles living 4 s had a rate of 1250 a second; capped at 2000 they get 500. A rate
    // the description gave itself is left alone.
    if (c.rateFromLife) c.emissionRate = defaultEmissionRate(c);
}

// Not subject to the cap on descriptions: a negative value makes emission endless. It does not set
// active_ again, so a longer duration given after emission has ended has no effect until the next
// onEnter.
void ParticleSystem::setDuration(float seconds) {
    config_.duration = seconds;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    // Each entry starts emission from the beginning; count_ is not reset here.
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = config_.maxParticles > 0;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        // Runs before the clock is advanced, so the frame that reaches the duration still emits
        // for its whole dt.
        emitFor(dt);
        elapsed_ += dt;
        // A negative duration emits for ever.
        if (config_.duration >= 0 && elapsed_ >= config_.duration - kTimeSlack) active_ = false;
    }
    // New particles are aged by the full dt in the update that emitted them.
    ageParticles(dt);
    // Done and empty: nothing will change until it enters the stage again.
    if (!active_ && count_ == 0) unscheduleUpdate();
}

void ParticleSystem::emitFor(float dt) {
    // While the emitter is full no time is gathered; otherwise a long wait would end in a burst
    // once slots come free.
    if (config_.emissionRate <= 0 || count_ >= config_.maxParticles) return;
    const float every = 1.0f / config_.emissionRate;
    emitCounter_ += dt;
    // At 50 a second one particle is due every 0.02 s: from a counter of 0, a frame of 0.05 s
    // emits two and carries about 0.01 s over to the next frame.
    while (count_ < config_.maxParticles && emitCounter_ > every) {
        emit();
        emitCounter_ -= every;
    }
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    // Takes the first free slot. The caller must have checked count_ against maxParticles, the
    // size of the array.
    Particle& p = particles_[size_t(count_++)];
    p.pos = Vec2(c.posVar.x * randomSigned(), c.posVar.y * randomSigned());
    // Angles are in degrees: 0 points along +x and 90 along +y.
    const float radians = (c.angle + c.angleVar * randomSigned()) * std::numbers::pi_v<float> / 180;
    const float speed = c.speed + c.speedVar * randomSigned();
    p.vel = Vec2(std::cos(radians), std::sin(radians)) * speed;
    // A variance larger than the life can give 0 here; ageParticles drops such a particle in the
    // same update, before it is drawn.
    p.life = std::clamp(c.life + c.lifeVar * randomSigned(), 0.0f, kLongestEffect);
    p.age = 0;
    p.size0 = std::max(0.0f, c.startSize + c.startSizeVar * randomSigned());
}

// The dead are replaced by the last live particle: order does not matter.
void ParticleSystem::ageParticles(float dt) {
    for (int i = 0; i < count_;) {
        Particle& p = particles_[size_t(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // i stays where it is, because the particle moved into this slot has not been aged
            // yet. With 5 live and slot 1 dead, slot 4 moves to slot 1 and count_ becomes 4.
            p = particles_[size_t(--count_)];
            continue;
        }
        // Velocity changes first and the position uses the new value; swapping the two would alter
        // the paths.
        p.vel = p.vel + config_.gravity * dt;
        p.pos = p.pos + p.vel * dt;
        ++i;
    }
}

void ParticleSystem::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!texture_ || !texture_->valid()) return;
    const ParticleConfig& c = config_;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[size_t(i)];
        // The share of its life a particle has used, 0 to 1. A life of 0 counts as used up, which
        // avoids dividing by it.
        const float f = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        const float endSize = c.endSize == kSizeOfStart ? p.size0 : c.endSize;
        // From size 20 to 10 at half its life a particle is 15 wide, so half is 7.5. A negative
        // finish size other than -1 shrinks it to nothing, and the max holds it there.
        const float half = std::max(0.0f, lerp(p.size0, endSize, f)) / 2;
        // Alpha 1 fading to 0 is 0.5 at half life; with a node opacity of 128 that gives about
        // 0.25, byte 64.
        const float alpha = lerp(c.startColor[3], c.endColor[3], f) * float(opacity) / 255;
        const Color4 color{toByte(lerp(c.startColor[0], c.endColor[0], f)),
                           toByte(lerp(c.startColor[1], c.endColor[1], f)),
                           toByte(lerp(c.startColor[2], c.endColor[2], f)), toByte(alpha)};
        // Positions are in the node's space, so particles already emitted move along when the node
        // does.
        const Vec2 bl = world.apply(p.pos + Vec2(-half, -half));
        const Vec2 br = world.apply(p.pos + Vec2(half, -half));
        const Vec2 tr = world.apply(p.pos + Vec2(half, half));
        const Vec2 tl = world.apply(p.pos + Vec2(-half, half));
        const DrawVertex quad[4] = {{bl.x, bl.y, 0, 1, color},
                                    {br.x, br.y, 1, 1, color},
                                    {tr.x, tr.y, 1, 0, color},
                                    {tl.x, tl.y, 0, 0, color}};
        drawQuadInView(r, texture_, quad);
    }
}

// A xorshift generator: seed_ must not be 0, or it would give 0 for ever. Dropping the low 8 bits
// leaves 24, as many as a float holds exactly, so the result can be 0 but never reaches 1.
float ParticleSystem::random01() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return float(seed_ >> 8) / 16777216.0f;
}

float ParticleSystem::randomSigned() {
    return random01() * 2 - 1;
}

}  // namespace eng
