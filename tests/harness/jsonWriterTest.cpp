/*
 * Feeds values to jsonWriter and compares the finished text exactly, so the spelling of an escape
 * counts as well as its meaning. One test covers strings as values and as keys, the other covers
 * commas and nesting.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "harness/jsonWriter.h"

using namespace kw;
using namespace std::string_literals;

// Dumped strings come from level files, store keys and script paths; every one must stay JSON.
TEST(jsonWriter, escapesQuotesBackslashesAndEveryControlCharacter) {
    const struct {
        std::string text, json;
    } cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\levels\\lv_001", R"("C:\\levels\\lv_001")"},
        {"\\\"", R"("\\\"")"},
        {"\\", R"("\\")"},
        {"line\nbreak", R"("line\u000abreak")"},
        {"tab\there", R"("tab\u0009here")"},
        {"\r", R"("\u000d")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"nul\0in"s, R"("nul\u0000in")"},
        {" ~\x7f", "\" ~\x7f\""},  // space, tilde and DEL are plain characters
        {"K\xc3\xa9sta \xe2\x80\x99", "\"K\xc3\xa9sta \xe2\x80\x99\""},  // UTF-8 passes through
        {"/", R"("/")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        jsonWriter value;
        value.value(c.text);
        EXPECT_EQ(value.str(), c.json);

        jsonWriter object;  // keys are escaped the same way
        object.beginObject().field(c.text, 1).endObject();
        EXPECT_EQ(object.str(), "{" + c.json + ":1}");
    }
}

TEST(jsonWriter, separatesMembersAndElementsWithCommas) {
    jsonWriter j;
    j.beginObject();
    j.field("a", 1).field("b", true).field("c", "x");
    // A comma belongs between neighbours only: none after an opening bracket, but one between null
    // and the nested object.
    j.key("list").beginArray().value(1).value(2.5).null().beginObject().endObject().endArray();
    j.key("empty").beginArray().endArray();
    // JSON has no number for NaN, so null stands in and the text still parses.
    j.field("nan", std::numeric_limits<double>::quiet_NaN());
    j.endObject();
    EXPECT_EQ(j.str(), R"({"a":1,"b":true,"c":"x","list":[1,2.5,null,{}],"empty":[],"nan":null})");
}
