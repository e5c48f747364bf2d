// asset_generator MANIFEST OUTDIR: writes every file of the manifest into
// OUTDIR. Exits 1 when a manifest line is malformed or a file cannot be
// written, so that the build stops instead of shipping a partial pack.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "AssetPainter.h"
#include "Manifest.h"
#include "ParticlePlist.h"
#include "PngWriter.h"
#include "SoundSynth.h"

namespace {

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The file's bytes; empty when the entry is of no known kind.
std::vector<uint8_t> render(const ManifestEntry& e) {
    if (e.isPicture()) return PngWriter::encode(AssetPainter::paint(e));
    const uint32_t seed = AssetPainter::hash(e.name);
    // Music is WAV data under its own name: the mixer recognises it by content.
    if (startsWith(e.what, "music:")) return SoundSynth::loopingTune(seed);
    if (startsWith(e.what, "sound:")) return SoundSynth::effect(seed);
    if (startsWith(e.what, "particle description:")) {
        const std::string xml = ParticlePlist::sparkle(seed);
        return {xml.begin(), xml.end()};
    }
    return {};
}

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: asset_generator MANIFEST OUTDIR\n";
        return 2;
    }
    const Manifest manifest = Manifest::load(argv[1]);
    const std::filesystem::path outDir = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "asset_generator: cannot create " << outDir << ": " << ec.message() << "\n";
        return 1;
    }

    const auto& entries = manifest.entries();
    std::atomic<size_t> nextEntry{0};
    std::atomic<int> failures{manifest.errorCount()};
    std::mutex logMutex;
    auto worker = [&] {
        for (size_t i; (i = nextEntry++) < entries.size();) {
            const ManifestEntry& e = entries[i];
            const std::vector<uint8_t> bytes = render(e);
            if (bytes.empty() || !writeFile(outDir / e.name, bytes)) {
                std::lock_guard lock(logMutex);
                std::cerr << "asset_generator: cannot make \"" << e.name << "\" (" << e.what
                          << ")\n";
                ++failures;
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();

    std::cout << "asset_generator: " << entries.size() - std::min<size_t>(failures, entries.size())
              << " files in " << outDir.string() << "\n";
    return failures ? 1 : 0;
}
