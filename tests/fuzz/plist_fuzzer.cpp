// The particle description reader on any bytes: no crash, no hang, and what
// it accepts is finite.
#include <engine/ParticleSystem.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ParticleConfig c;
    if (!eng::ParticleSystem::parseDescription(
            std::string(reinterpret_cast<const char*>(data), size), c))
        return 0;
    if (c.maxParticles < 0 || !std::isfinite(c.life) || !std::isfinite(c.duration)) std::abort();
    return 0;
}
