// The partner choice, played by the headless runner: the portraits' pictures,
// the ok button's states and where it leads by level, and the back key.
#include <gtest/gtest.h>

#include "ShellScenario.h"
#include "shell/SelectOfficer.h"

using namespace shell_test;

namespace {

// The taps to make and what the screen must show after them. The picture names in taps are
// separated by spaces, which tapsOf splits on.
struct ChoiceCase {
    const char* taps;  // pictures tapped in turn, before ok
    const char* bella;
    const char* max;
    int okOpacity;
};

// A portrait shows its _02 picture while chosen and its _01 picture otherwise, and ok goes from
// opacity 100 to 255 with the first choice. A tap names the picture that the portrait shows at
// that moment, so the last row uses bella_02.png to press Bella a second time, which leaves her
// chosen.
const ChoiceCase kChoices[] = {
    {"", "bella_01.png", "max_01.png", 100},
    {"bella_01.png", "bella_02.png", "max_01.png", 255},
    {"max_01.png", "bella_01.png", "max_02.png", 255},
    {"bella_01.png max_01.png", "bella_01.png", "max_02.png", 255},
    {"max_01.png bella_01.png", "bella_02.png", "max_01.png", 255},
    {"bella_01.png bella_02.png", "bella_02.png", "max_01.png", 255},
};

std::string tapsOf(const std::string& pictures) {
    std::string script, word;
    // The added space ends the last word, so that it too is written out. An empty list gives one
    // space, no word and so an empty script.
    for (char c : pictures + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            script += "tap-node " + word + "\n";
            word.clear();
        }
    }
    return script;
}

TEST(ShellPartner, PortraitsAndOkFollowTheLastChoice) {
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.taps);
        const std::string taps = tapsOf(c.taps);
        const TraceView trace(play(std::string(kToPartner) + taps + "dump\n"));
        ASSERT_EQ(trace.screens().back(), "SelectOfficer");
        const TraceEvent dump = dumps(trace).back();
        const auto pictures = TraceView(std::vector<std::string>{dump.raw});
        EXPECT_EQ(pictures.nodesWithPicture(c.bella).size(), 1u);
        EXPECT_EQ(pictures.nodesWithPicture(c.max).size(), 1u);
        EXPECT_EQ(nodeIn(dump, "ok.png").opacity, c.okOpacity);
        // Every portrait tap clicks, after play and level 1.
        EXPECT_EQ(clicks(trace), 2 + std::count(taps.begin(), taps.end(), '\n'));
    }
}

TEST(ShellPartner, OkWithoutAPartnerOnlyClicks) {
    // The dump comes 0.1 s after the tap, when a pulse would still show in the scale; the further
    // 1.5 s leave time for a switch that must not come.
    const TraceView trace(
        play(std::string(kToPartner) + "tap-node ok.png\nwait 0.1\ndump\nwait 1.5\n"));
    EXPECT_EQ(clicks(trace), 3u);
    EXPECT_EQ(nodeIn(dumps(trace).back(), "ok.png").sx, 1.0);  // no pulse
    EXPECT_EQ(trace.screens().back(), "SelectOfficer");
}

TEST(ShellPartner, OkFadesToTheFirstSceneWithThePartnersHint) {
    // Both portraits are tapped, in either order, so the hint shows that the last tap decides.
    const struct {
        const char* taps;
        const char* hint;
    } cases[] = {{"bella_01.png max_01.png", "male-hint.png"},
                 {"max_01.png bella_01.png", "female-hint.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps);
        const TraceView trace(
            play(std::string(kToPartner) + tapsOf(c.taps) + "tap-node ok.png\nwait 1.5\ndump\n"));
        const auto scene = trace.first("screen", "name", "LevelScene1");
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->str("via"), "fade");
        EXPECT_EQ(scene->num("d"), 1.0);
        EXPECT_EQ(clicks(trace), 5u);
        EXPECT_FALSE(TraceView(std::vector<std::string>{dumps(trace).back().raw})
                         .nodesWithPicture(c.hint)
                         .empty());
    }
}

// Every level has its scenes: the last one too leads to its first scene.
TEST(ShellPartner, Level6LeadsToItsFirstScene) {
    // kToPartner would go through level 1, so the script starts from kToMap and presses level 6,
    // which its marker has opened.
    const TraceView trace(play(std::string(kToMap) +
                                   "tap-node Level-6.png\nwait 1.2\n"
                                   "tap-node max_01.png\ntap-node ok.png\nwait 1.5\n",
                               {{"L6", 1006}}));
    EXPECT_EQ(trace.screens().back(), "LevelScene6");
}

TEST(ShellPartner, BackKeyLeadsToTheMapAtOnce) {
    const TraceView trace(
        play(std::string(kToPartner) + "tap-node bella_01.png\nback\nwait 0.1\n"));
    EXPECT_EQ(trace.screens().back(), "LevelScene");
    EXPECT_EQ(trace.last("screen")->str("via"), "now");
}

class PartnerOnEngine : public EngineFixture {};

TEST_F(PartnerOnEngine, OneTouchOnAllThreeTargetsFiresEachInOrder) {
    SelectOfficer* partner = runScreen<SelectOfficer>();
    ASSERT_TRUE(partner);
    const eng::Vec2 spot = partner->bellaPortrait->getPosition();
    partner->maxPortrait->setPosition(spot);
    partner->okBtn->setPosition(spot);
    tapAt(spot);
    // Bella, then Max, then ok, which finds a partner chosen and pulses.
    EXPECT_EQ(effectsPlayed(), 3u);
    // The results show the order: Bella is back to her _01 picture because Max was handled after
    // her, and ok came after a portrait, since without a partner it would have clicked but run no
    // action.
    EXPECT_EQ(Officer, OFFICER_MAX);
    EXPECT_EQ(partner->bellaPortrait->pictureName(), "bella_01.png");
    EXPECT_EQ(partner->maxPortrait->pictureName(), "max_02.png");
    EXPECT_EQ(partner->okBtn->getOpacity(), 255);
    EXPECT_EQ(partner->okBtn->numberOfRunningActions(), 1u);
}

}  // namespace
