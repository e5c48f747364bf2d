/*
 * Checks the trace reader against one small hand-written trace, and the temporary store paths
 * against the file system. The two trace tests each build their own view from the shared constant
 * lines, so neither depends on the other having run.
 */
#include "support/TraceView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The tree event's three literals have no comma between them, so they join into one line and the
// vector holds five entries, not seven.
const std::vector<std::string> kLines = {
    R"({"t":0.000,"f":0,"ev":"screen","name":"HelloWorld","via":"direct","d":0})",
    R"({"t":0.500,"f":30,"ev":"log","text":"a \"quoted\" \\ line\n\u00e9\ud83d\ude00"})",
    R"({"t":1.000,"f":60,"ev":"screen","name":"LevelScene","via":"fade","d":1})",
    R"({"t":1.000,"f":60,"ev":"tree","nodes":[)"
    R"({"id":1,"parent":0,"type":"Scene","x":0,"y":0,"sx":1,"sy":1,"opacity":255,"z":0,"visible":true,"bbox":[0,0,0,0]},)"
    R"({"id":2,"parent":1,"type":"Sprite","picture":"a b.png","x":512.5,"y":-3,"sx":0.5,"sy":2,"opacity":128,"z":-2,"visible":false,"bbox":[1,2,3.5,4]}]})",
    "not json",
};

TEST(TraceView, ReadsFieldsAndEscapes) {
    const TraceView tv(kLines);
    ASSERT_EQ(tv.events().size(), 5u);
    EXPECT_EQ(tv.screens(), (std::vector<std::string>{"HelloWorld", "LevelScene"}));
    const auto log = tv.first("log");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->f, 30);
    EXPECT_DOUBLE_EQ(log->t, 0.5);
    // The escape for e9 becomes the two UTF-8 bytes c3 a9; the surrogate pair d83d de00 is a
    // single character, so it must give one four-byte sequence.
    EXPECT_EQ(log->str("text"), "a \"quoted\" \\ line\n\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(tv.last("screen")->str("d"), "1");
    EXPECT_DOUBLE_EQ(tv.last("screen")->num("d"), 1);
    EXPECT_FALSE(tv.first("screen")->has("missing"));
    EXPECT_EQ(tv.first("screen", "via", "fade")->str("name"), "LevelScene");
    EXPECT_EQ(tv.all("screen", "via", "now").size(), 0u);
    // A line that does not parse still keeps its place as an event with an empty kind, so indexes
    // match the input lines.
    EXPECT_EQ(tv.events()[4].ev, "");
}

TEST(TraceView, ReadsTheLastTree) {
    const TraceView tv(kLines);
    const auto nodes = tv.lastTree();
    ASSERT_EQ(nodes.size(), 2u);
    const auto& n = nodes[1];
    EXPECT_EQ(n.id, 2);
    EXPECT_EQ(n.parent, 1);
    EXPECT_EQ(n.type, "Sprite");
    EXPECT_EQ(n.picture, "a b.png");
    EXPECT_DOUBLE_EQ(n.x, 512.5);
    EXPECT_DOUBLE_EQ(n.y, -3);
    EXPECT_DOUBLE_EQ(n.sx, 0.5);
    EXPECT_EQ(n.z, -2);
    EXPECT_FALSE(n.visible);
    EXPECT_DOUBLE_EQ(n.bbox[2], 3.5);
    EXPECT_EQ(tv.nodesWithPicture("a b.png").size(), 1u);
    EXPECT_TRUE(nodes[0].visible);
}

TEST(TraceView, TempStorePathsAreFreshAndDistinct) {
    const std::string a = TempStorePath(), b = TempStorePath();
    EXPECT_NE(a, b);
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(a).parent_path()));
}

}  // namespace
