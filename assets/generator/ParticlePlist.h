#pragma once
// Particle descriptions of the placeholder pack: short sparkles written as
// XML property lists with the keys that eng::ParticleSystem reads.
#include <cstdint>
#include <string>

class ParticlePlist {
public:
    // The picture every sparkle draws its particles with; the manifest lists it.
    static constexpr const char* kTexture = "particle_star.png";

    // A sparkle whose colour and spread follow from the seed.
    static std::string sparkle(uint32_t seed);
};
