// The generated placeholder pack against its manifest: every listed file is
// there and loads, pictures have the listed size and valid image data; and
// the pack as a player meets it: clues that lead to the right arrest, a map
// path that leads from level to level, controls inside the window.
#include <engine/ParticleSystem.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "levels/level1/Level1.h"
#include "levels/level3/Level3.h"
#include "levels/level4/Level4.h"
#include "levels/level6/Level6.h"
#include "shell/LevelScene.h"
#include "support/ScreenRun.h"

namespace {

const std::string kAssets = CLUELINE_DEFAULT_ASSETS;
const std::string kManifest = CLUELINE_MANIFEST;

struct ManifestRow {
    std::string name;
    int width = 0, height = 0;  // 0: not a picture
    std::string what;
};

// Splits the manifest into rows of four tab-separated fields: name, width, height and a
// description. Blank lines and lines starting with # are skipped. A line with another field count
// fails the test but reading goes on, so one bad line does not hide the rest. A manifest that
// cannot be opened gives an empty list.
std::vector<ManifestRow> readManifest() {
    std::ifstream in(kManifest);
    std::vector<ManifestRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        if (f.size() != 4) {
            ADD_FAILURE() << "manifest line with " << f.size() << " fields: " << line;
            continue;
        }
        // A dash as width marks a file that is no picture, and both sizes become 0. Otherwise both
        // fields must start with a number, since std::stoi throws on anything else.
        const bool picture = f[1] != "-";
        rows.push_back({f[0], picture ? std::stoi(f[1]) : 0, picture ? std::stoi(f[2]) : 0, f[3]});
    }
    return rows;
}

// A file that cannot be opened comes back as an empty vector, so the callers' signature and length
// checks are what report it.
std::vector<uint8_t> readFile(const std::string& name) {
    std::ifstream in(kAssets + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Starts at the last byte and shifts upwards: bytes 22 56 00 00 (hex) give 0x5622, which is 22050.
// The caller must make sure that at + bytes lies within the data.
uint32_t littleEndian(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | d[at + i];
    return v;
}

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, unfiltered
    std::string error;          // empty when the file decoded
};

// Decodes the pack's PNG form: RGBA 8-bit, one IDAT stream, filter type 0.
Picture decodePng(const std::vector<uint8_t>& d) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Picture pic;
    if (d.size() < 8 || !std::equal(kSignature, kSignature + 8, d.begin())) {
        pic.error = "no PNG signature";
        return pic;
    }
    std::vector<uint8_t> packed;
    bool ended = false;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so it takes 12 bytes
    // besides its data. A chunk that runs past the end stops the loop with ended still false, and
    // the file is reported as having no IEND.
    for (size_t at = 8; at + 12 <= d.size() && !ended;) {
        const uint32_t len = bigEndian32(&d[at]);
        if (at + 12 + len > d.size()) break;
        const std::string type(d.begin() + at + 4, d.begin() + at + 8);
        const uint8_t* data = &d[at + 8];
        // The CRC covers the type and the data but not the length, so it starts at at + 4 and runs
        // for len + 4 bytes.
        if (crc32(0, &d[at + 4], len + 4) != bigEndian32(data + len)) {
            pic.error = "bad CRC in " + type;
            return pic;
        }
        if (type == "IHDR") {
            pic.width = bigEndian32(data);
            pic.height = bigEndian32(data + 4);
            if (data[8] != 8 || data[9] != 6) pic.error = "not RGBA 8-bit";
        } else if (type == "IDAT") {
            // Image data may be split over several IDAT chunks that form one zlib stream, so the
            // pieces are joined before inflating.
            packed.insert(packed.end(), data, data + len);
        }
        ended = type == "IEND";
        at += 12 + len;
    }
    if (!ended) pic.error = "no IEND";
    if (!pic.error.empty()) return pic;
    // A row is stored as one filter byte and then four bytes a pixel: a 2 x 2 picture has 9 bytes
    // a row and must inflate to 18.
    const size_t row = size_t(pic.width) * 4 + 1;
    std::vector<uint8_t> raw(row * pic.height);
    uLongf rawSize = raw.size();
    // The buffer has exactly the expected size. Data that is too long makes uncompress fail, and
    // data that is too short leaves rawSize smaller than the buffer, so both directions are
    // caught.
    if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK ||
        rawSize != raw.size()) {
        pic.error = "image data does not inflate to width x height";
        return pic;
    }
    for (uint32_t y = 0; y < pic.height; ++y) {
        // With filter type 0 the stored bytes are the pixels themselves, so a row can be copied as
        // it is, without its first byte.
        if (raw[y * row] != 0) pic.error = "unexpected filter type";
        pic.rgba.insert(pic.rgba.end(), raw.begin() + y * row + 1, raw.begin() + (y + 1) * row);
    }
    return pic;
}

// The most frequent opaque colour of a picture, and how often it occurs.
std::pair<uint32_t, int> dominantColour(const Picture& pic) {
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i + 3 < pic.rgba.size(); i += 4) {
        if (pic.rgba[i + 3] == 255) ++counts[bigEndian32(&pic.rgba[i])];
    }
    std::pair<uint32_t, int> best{0, 0};
    for (const auto& [colour, n] : counts) {
        // A tie keeps the colour with the smaller value, because the map is walked in rising order
        // and an equal count does not replace the best. A picture without opaque pixels gives {0,
        // 0}.
        if (n > best.second) best = {colour, n};
    }
    return best;
}

// Compares all four bytes, alpha included. A colour from dominantColour therefore matches opaque
// pixels alone, and a half-transparent edge of the same hue does not count.
int countColour(const Picture& pic, uint32_t colour) {
    int n = 0;
    for (size_t i = 0; i + 3 < pic.rgba.size(); i += 4) n += bigEndian32(&pic.rgba[i]) == colour;
    return n;
}

// Reads the manifest once for the whole suite and shares it between the tests, which get it as
// const through rows().
class AssetPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rows_ = new std::vector<ManifestRow>(readManifest()); }
    static void TearDownTestSuite() {
        delete rows_;
        rows_ = nullptr;
    }
    static const std::vector<ManifestRow>& rows() { return *rows_; }

private:
    static std::vector<ManifestRow>* rows_;
};
std::vector<ManifestRow>* AssetPack::rows_ = nullptr;

}  // namespace

TEST_F(AssetPack, ManifestNamesEveryFileOnceWithAPlausibleSize) {
    // Also guards the tests that loop over the rows: with a missing or nearly empty manifest they
    // would pass without checking anything.
    ASSERT_GT(rows().size(), 700u) << kManifest;
    std::set<std::string> names;
    for (const auto& r : rows()) {
        EXPECT_TRUE(names.insert(r.name).second) << "listed twice: " << r.name;
        // The pack is one flat folder, and readFile puts the name straight after the folder's
        // path.
        EXPECT_EQ(r.name.find('/'), std::string::npos) << r.name;
        if (r.name.ends_with(".png")) {
            EXPECT_TRUE(r.width > 0 && r.width <= 1024 && r.height > 0 && r.height <= 768)
                << r.name;
        } else {
            EXPECT_EQ(r.width, 0) << r.name << ": only pictures have a size";
        }
    }
}

TEST_F(AssetPack, EveryPictureHasItsListedSizeAndValidData) {
    for (const auto& r : rows()) {
        if (r.width == 0) continue;
        const Picture pic = decodePng(readFile(r.name));
        // Stops at the first picture that does not decode, since its size would mean nothing.
        ASSERT_EQ(pic.error, "") << r.name;
        EXPECT_EQ(pic.width, uint32_t(r.width)) << r.name;
        EXPECT_EQ(pic.height, uint32_t(r.height)) << r.name;
    }
}

TEST_F(AssetPack, EverySoundIsShortPcmWavAndTheMusicIsLonger) {
    for (const auto& r : rows()) {
        // Files named .mp3 are held to the same WAV layout as the .wav files, so the name's ending
        // says nothing about the format here.
        if (!r.name.ends_with(".wav") && !r.name.ends_with(".mp3")) continue;
        const auto d = readFile(r.name);
        // The fields below are read at fixed places within the first 44 bytes, so a shorter file
        // has to end the test here.
        ASSERT_GE(d.size(), 44u) << r.name;
        EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF") << r.name;
        EXPECT_EQ(std::string(d.begin() + 8, d.begin() + 16), "WAVEfmt ") << r.name;
        EXPECT_EQ(littleEndian(d, 20, 2), 1u) << r.name << ": PCM";
        EXPECT_EQ(littleEndian(d, 22, 2), 1u) << r.name << ": mono";
        EXPECT_EQ(littleEndian(d, 24, 4), 22050u) << r.name;
        EXPECT_EQ(littleEndian(d, 34, 2), 16u) << r.name;
        const uint32_t dataBytes = littleEndian(d, 40, 4);
        // The sound data must fill the rest of the file: no chunk may follow it, and it may not be
        // cut.
        EXPECT_EQ(dataBytes + 44, d.size()) << r.name;
        // A mono 16-bit sample takes two bytes, so 17640 data bytes are 8820 samples, or 0.4 s.
        const double seconds = dataBytes / 2 / 22050.0;
        if (r.name == "BGM.mp3") {
            EXPECT_GE(seconds, 2.0) << r.name;
        } else {
            EXPECT_TRUE(seconds >= 0.1 && seconds <= 0.41) << r.name << ": " << seconds << " s";
        }
    }
}

TEST_F(AssetPack, EveryParticleDescriptionIsAShortSparkleWithAListedTexture) {
    // Picture names are gathered in a pass of their own, so a description may stand before its
    // texture in the manifest.
    std::set<std::string> pictures;
    for (const auto& r : rows()) {
        if (r.width > 0) pictures.insert(r.name);
    }
    int descriptions = 0;
    for (const auto& r : rows()) {
        if (!r.name.ends_with(".plist")) continue;
        ++descriptions;
        const auto d = readFile(r.name);
        eng::ParticleConfig config;
        ASSERT_TRUE(eng::ParticleSystem::parseDescription(std::string(d.begin(), d.end()), config))
            << r.name;
        EXPECT_TRUE(config.maxParticles >= 40 && config.maxParticles <= 60) << r.name;
        EXPECT_TRUE(config.duration >= 0.5f && config.duration <= 1.0f) << r.name;
        EXPECT_GT(config.life, 0.f) << r.name;
        EXPECT_GT(config.startColor[3], 0.f) << r.name << ": visible at birth";
        EXPECT_EQ(pictures.count(config.texture), 1u) << r.name << ": " << config.texture;
    }
    // Without a fixed count the test would pass if no description were listed at all.
    EXPECT_EQ(descriptions, 3);
}

// A player finds an object from its thumbnail by colour: the object's main
// colour covers a good part of its thumbnail too, and differs between objects.
TEST_F(AssetPack, HiddenObjectAndItsThumbnailShareTheirColour) {
    const std::pair<const char*, const char*> pairs[] = {
        {"L1_objects_7.png", "L1_thumb_7.png"},
        {"L2_object03.png", "L2_thumb03.png"},
        {"L4_objects10.png", "L4_thumb10.png"},
        {"L3_02_object_05.png", "L3_02_thumb_05.png"},
        {"L6_03_object_01.png", "L6_03_thumb_01.png"},
    };
    std::set<uint32_t> colours;
    for (const auto& [object, thumb] : pairs) {
        const Picture o = decodePng(readFile(object)), t = decodePng(readFile(thumb));
        ASSERT_EQ(o.error + t.error, "") << object;
        const uint32_t colour = dominantColour(o).first;
        // The colour must fill more than a quarter of the thumbnail's whole box, transparent
        // pixels included: for 64 x 64 that is more than 1024 pixels.
        EXPECT_GT(countColour(t, colour), int(t.width * t.height / 4)) << object << " / " << thumb;
        colours.insert(colour);
    }
    // The set drops repeats, so two objects with the same main colour leave fewer colours than
    // pairs.
    EXPECT_EQ(colours.size(), std::size(pairs));
}

// Locks, ticks, stars, stamps, frames, outlines, the map's path and jail bars
// lie over other pictures: shapes that let what is under them show through
// much of their box.
TEST_F(AssetPack, OverlaysAreShapesOnATransparentGround) {
    const char* overlays[] = {
        "Lock.png",
        "RightSign.png",
        "star.png",
        "level01_jail_Arrested.png",
        "wrong match found.png",
        "choose your partner_frame.png",
        "Level-line.png",
        "Level01_puzzel_outline.png",
        "strock.png",
        "level01_jail_jail.png",
        "last_jail_Guilty_Jail.png",
    };
    for (const char* name : overlays) {
        const Picture pic = decodePng(readFile(name));
        ASSERT_EQ(pic.error, "") << name;
        const size_t pixels = pic.rgba.size() / 4;
        size_t clear = 0, solid = 0;
        for (size_t i = 3; i < pic.rgba.size(); i += 4) {
            // Alpha from 128 to 199 counts as neither clear nor solid, so soft edges help neither
            // side. A 64 x 64 overlay needs at least 1024 clear and 40 solid pixels.
            clear += pic.rgba[i] < 128;
            solid += pic.rgba[i] >= 200;
        }
        EXPECT_GE(clear, pixels / 4) << name << ": too little ground shows through";
        EXPECT_GE(solid, pixels / 100) << name << ": no shape";
    }
}

// The game puts a popup's contents, or the partners, in the middle of these:
// their labels keep to the edges and the middle half is one plain colour.
TEST_F(AssetPack, LargePanelsAndFramesKeepTheirMiddlePlain) {
    const char* pictures[] = {"level1_invetory_label.png", "levelcomplete_score_frame.png",
                              "pause frame.png", "L4_inventory_frame.png",
                              "choose your partner_frame.png"};
    for (const char* name : pictures) {
        const Picture pic = decodePng(readFile(name));
        ASSERT_EQ(pic.error, "") << name;
        const uint32_t w = pic.width, h = pic.height;
        // The centre pixel sets the plain colour, and one differing pixel in the middle half
        // fails. For 400 x 300 that is x from 100 to 299 and y from 75 to 224. Alpha is compared
        // too, so the middle must be evenly opaque or evenly clear.
        const uint32_t middle = bigEndian32(&pic.rgba[((h / 2) * w + w / 2) * 4]);
        int other = 0;
        for (uint32_t y = h / 4; y < h * 3 / 4; ++y)
            for (uint32_t x = w / 4; x < w * 3 / 4; ++x)
                other += bigEndian32(&pic.rgba[(y * w + x) * 4]) != middle;
        EXPECT_EQ(other, 0) << name;
    }
}

namespace {

uint32_t pixelAt(const Picture& pic, int x, int y) {
    return bigEndian32(&pic.rgba[(size_t(y) * pic.width + x) * 4]);
}

int channelDistance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 8; shift < 32; shift += 8)
        most = std::max(most, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
    return most;
}

Picture loadPicture(const std::string& name) {
    Picture pic = decodePng(readFile(name));
    EXPECT_EQ(pic.error, "") << name;
    return pic;
}

// The arrest popup: the line-up at the window centre, the left and right
// Arrest buttons at these design points (y up).
constexpr double kLineUpX = 512, kLineUpY = 384;
constexpr int kLeft = 0, kRight = 1;
constexpr double kArrestX[2] = {328.309052, 666.832153};
constexpr double kArrestY = 297.099426;

// The colour a suspect wears in a line-up: the most frequent colour, other
// than the line-up's ground, of the strip above its Arrest button.
uint32_t suspectColour(const Picture& lineUp, int side) {
    const Picture button = loadPicture("level 01_suspect areest_Arrest.png");
    const uint32_t ground = dominantColour(lineUp).first;
    const int cx = int(kArrestX[side] - kLineUpX + lineUp.width / 2.0);
    const int buttonTop = int(kLineUpY + lineUp.height / 2.0 - kArrestY - button.height / 2.0);
    std::map<uint32_t, int> counts;
    for (int y = std::max(0, buttonTop - 160); y < buttonTop - 10; ++y)
        for (int x = cx - 40; x < cx + 40; ++x) {
            const uint32_t c = pixelAt(lineUp, x, y);
            if ((c & 255) == 255 && c != ground) ++counts[c];
        }
    std::pair<uint32_t, int> best{0, 0};
    for (const auto& [c, n] : counts)
        if (n > best.second) best = {c, n};
    return best.first;
}

struct ArrestCase {
    const char* lineUp;
    int rightSide;                   // the Arrest button that takes the right suspect
    std::vector<const char*> clues;  // what the level lets the player find
    const char* jailed;              // the suspect of the level's jail sequence
};

const ArrestCase kArrests[] = {
    {"level 01_suspect areest5.png",
     kLeft,
     {"level-01_01_clue_1.png", "level-01_02_clue 2.png", "level-01_03_clue 3.png",
      "level1_invetory_clue-1.png", "level1_invetory_clue-2.png", "level1_invetory_clue-3.png"},
     "level01_jail_suspect.png"},
    {"level2_areest_frame.png",
     kLeft,
     {"level-02_01_clue 1.png", "level-02_02_clue 2.png", "level-02_03_clue 3.png",
      "level2_invetory_clue-1.png", "level2_invetory_clue-2.png", "level2_invetory_clue-3.png"},
     "Level2_jail_suspect.png"},
    {"Level3_Suspect-02.png",
     kLeft,
     {"level-03_01_clue 1.png", "level-03_02_clue 2.png", "level-03_03_clue 3.png",
      "level03_inventory_clue 1.png", "level03_inventory_clue 2.png",
      "level03_inventory_clue 3.png", "level 3_puzzle__new clue.png"},
     "level03_jail_suspect.png"},
    {"L4_Arrest_frame.png",
     kRight,
     {"level-04_01_clue 1.png", "level-04_02_clue 2.png", "level-04_03_clue 3.png"},
     "L4_jail_Group-1.png"},
    {"L5_arrest_frame.png",
     kLeft,
     {"level-05_01_clue 1.png", "level-05_02_clue 2.png", "clue-3.png"},
     "Layer-5.png"},
    // Level 6's last scene shows level 1's third clue.
    {"level 06_suspect areest5.png",
     kRight,
     {"level-06_01_clue 01.png", "level-06_02_clue 02.png", "level-01_03_clue 3.png",
      "level6_invetory_clue-1.png", "level6_invetory_clue-2.png", "level6_invetory_clue-3.png"},
     "level06_jail_suspect.png"},
};

// A picture carries a suspect's mark: a good part of it in the suspect's colour.
bool wears(const Picture& pic, uint32_t colour) {
    return countColour(pic, colour) >= int(pic.width * pic.height / 20);
}

}  // namespace

// The arrest is no coin toss: the two faces of each popup differ, and every
// clue of the level, the jailed suspect and one of the closing screen's six
// wear the colour of the face above the right Arrest button, never the other's.
TEST_F(AssetPack, EveryClueOfALevelPointsToTheSuspectItsArrestTakes) {
    std::set<uint32_t> guilty, closing;
    for (const ArrestCase& a : kArrests) {
        SCOPED_TRACE(a.lineUp);
        const Picture lineUp = loadPicture(a.lineUp);
        ASSERT_EQ(lineUp.error, "");
        const uint32_t right = suspectColour(lineUp, a.rightSide);
        const uint32_t wrong = suspectColour(lineUp, 1 - a.rightSide);
        EXPECT_GE(channelDistance(right, wrong), 80) << "two faces alike";
        guilty.insert(right);
        for (const char* name : a.clues) {
            const Picture clue = loadPicture(name);
            EXPECT_TRUE(wears(clue, right)) << name;
            EXPECT_EQ(countColour(clue, wrong), 0) << name;
        }
        const Picture jailed = loadPicture(a.jailed);
        EXPECT_TRUE(wears(jailed, right)) << a.jailed;
        EXPECT_EQ(countColour(jailed, wrong), 0) << a.jailed;
    }
    EXPECT_EQ(guilty.size(), std::size(kArrests)) << "each level its own culprit";
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "last_jail_0" + std::to_string(n) + ".png";
        const Picture pic = loadPicture(name);
        for (uint32_t colour : guilty)
            if (wears(pic, colour)) closing.insert(colour);
    }
    EXPECT_EQ(closing, guilty) << "the closing screen shows every level's culprit once";
}

// The map's path picture, placed at design (510, 315) and scaled with the
// design space, passes from each level's button to the next one's.
TEST_F(AssetPack, TheMapsPathLeadsFromEachLevelButtonToTheNext) {
    const std::pair<double, double> buttons[] = {{133.593414, 490.76123},  {697.636475, 394.862579},
                                                 {542.966431, 242.138062}, {318.41925, 182.231796},
                                                 {866.411682, 146.32045},  {776.592773, 499}};
    const Picture path = loadPicture("Level-line.png");
    ASSERT_EQ(path.error, "");
    auto pixel = [&](std::pair<double, double> p) {
        return std::pair{p.first - 510 + path.width / 2.0, 315 + path.height / 2.0 - p.second};
    };
    for (size_t i = 0; i + 1 < std::size(buttons); ++i) {
        const auto [x0, y0] = pixel(buttons[i]);
        const auto [x1, y1] = pixel(buttons[i + 1]);
        constexpr int kSamples = 200;
        int drawn = 0;
        for (int k = 0; k <= kSamples; ++k) {
            const double t = double(k) / kSamples;
            const int x = int(x0 + (x1 - x0) * t), y = int(y0 + (y1 - y0) * t);
            ASSERT_TRUE(x >= 0 && y >= 0 && x < int(path.width) && y < int(path.height));
            drawn += (pixelAt(path, x, y) & 255) >= 200;
        }
        EXPECT_GE(drawn, kSamples * 3 / 10) << "level " << i + 1 << " to level " << i + 2;
    }
}

// Every picture that the map and the drag-and-snap puzzles show at start lies
// inside the window (the puzzles' invisible dots aside), on a 4:3 and a wide one.
TEST(AssetPackLayout, MapAndPuzzlePicturesLieInsideTheWindow) {
    const std::pair<const char*, eng::Scene* (*)()> screens[] = {{"LevelScene", LevelScene::scene},
                                                                 {"Puzzle1", Puzzle1::scene},
                                                                 {"Puzzle3", Puzzle3::scene},
                                                                 {"Puzzle4", Puzzle4::scene},
                                                                 {"Puzzle6", Puzzle6::scene}};
    constexpr double kEps = 0.01;
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}}) {
        for (const auto& [name, scene] : screens) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(width));
            const TraceView tv(RunScreen(scene, "frame\ndump\n", width, height));
            const auto tree = tv.lastTree();
            ASSERT_FALSE(tree.empty());
            for (const auto& n : tree) {
                if (n.picture.empty() || n.opacity == 0) continue;
                EXPECT_TRUE(n.bbox[0] >= -kEps && n.bbox[1] >= -kEps && n.bbox[2] <= width + kEps &&
                            n.bbox[3] <= height + kEps)
                    << n.picture << " [" << n.bbox[0] << ", " << n.bbox[1] << ", " << n.bbox[2]
                    << ", " << n.bbox[3] << "]";
            }
        }
    }
}
