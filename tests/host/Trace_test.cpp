/*
 * Pins the exact text of the trace: the JSON line that an event writes, stamped with the clock set
 * before it, and the string and number forms used in such lines. A lambda collects the lines, and
 * most are compared whole, so a changed key order or digit count fails. The heavily escaped text
 * is parsed back through JsonValue instead.
 */
#include "Trace.h"

#include <gtest/gtest.h>

#include <limits>

#include "JsonObject.h"
#include "support/JsonValue.h"

namespace {

TEST(Trace, StampsEveryLineAndEscapesText) {
    std::vector<std::string> lines;
    Trace trace([&lines](const std::string& line) { lines.push_back(line); });
    trace.setClock(1.0 / 3, 20);
    const std::string nasty = "say \"hi\"\\ \n\t\x01 caf\xc3\xa9";
    trace.log(nasty);
    trace.music("play", "BGM.mp3", true);
    trace.screenEntered("LevelScene1_2", "fade", 1.0f);
    trace.storeFlush();
    trace.openURL("ca-app-pub-1/2");
    // Five calls, five lines: the newline inside the first text must not split its line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1],
              R"({"t":0.333,"f":20,"ev":"music","op":"play","file":"BGM.mp3","loop":true})");
    EXPECT_EQ(lines[2],
              R"({"t":0.333,"f":20,"ev":"screen","name":"LevelScene1_2","via":"fade","d":1})");
    EXPECT_EQ(lines[3], R"({"t":0.333,"f":20,"ev":"store","flush":true})");
    EXPECT_EQ(lines[4], R"({"t":0.333,"f":20,"ev":"advert","id":"ca-app-pub-1/2"})");
    const std::optional<JsonValue> log = JsonValue::parse(lines[0]);
    ASSERT_TRUE(log);
    ASSERT_TRUE(log->get("text"));
    EXPECT_EQ(log->get("text")->string, nasty);
}

// A script word with bytes from 0x80 up once went into the trace as it was.
TEST(JsonObject, TextThatIsNotUtf8BecomesReplacementCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x8d", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x8d"},
        {"a\x80"
         "b",
         "a\\ufffdb"},                                         // a lone continuation byte
        {"\xff\xfe", "\\ufffd\\ufffd"},                        // never in UTF-8
        {"\xc3", "\\ufffd"},                                   // cut short at the end
        {"\xc0\xaf", "\\ufffd\\ufffd"},                        // an overlong '/'
        {"\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},             // a surrogate
        {"\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},  // above U+10FFFF
        {"\xe2\x82x", "\\ufffd\\ufffdx"},
    };
    // Each bad byte gets its own replacement, so the cut-off "\xe2\x82" gives two and the x after
    // it survives.
    for (const auto& [in, out] : cases) EXPECT_EQ(JsonObject::quote(in), '"' + out + '"') << in;
}

TEST(JsonObject, NumbersAreShortestAndPlain) {
    EXPECT_EQ(JsonObject::number(0.3f), "0.3");
    EXPECT_EQ(JsonObject::number(-0.0f), "0");
    EXPECT_EQ(JsonObject::number(512.0f), "512");
    // A float needs these eight digits to read back as the same value.
    EXPECT_EQ(JsonObject::number(1.0f / 3), "0.33333334");
    // JSON has no infinity, so null stands in for it.
    EXPECT_EQ(JsonObject::number(std::numeric_limits<float>::infinity()), "null");
}

}  // namespace
