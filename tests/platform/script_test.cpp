/*
 * Feeds script text to platform::parse_script and checks the steps it makes, or the message it
 * leaves when a line is wrong. No step is played here. Which fields of a step matter depends on
 * its kind, so each check reads only those its line fills. The key names have a test of their own
 * through script_key_bytes, where a name that is not known gives no bytes.
 */
#include <gtest/gtest.h>

#include "platform/script.h"

namespace {

using platform::ScriptStep;

TEST(Script, StepsAreParsedOneALine) {
    std::vector<ScriptStep> steps;
    std::string error;
    // Fifteen lines give thirteen steps, as the remark and the empty line make none. The ESC line
    // also shows that blanks in front and a carriage return before the line end are dropped.
    ASSERT_TRUE(platform::parse_script("# a demo\n"
                                       "key 1\n"
                                       "  key ESC\r\n"
                                       "key UP\n"
                                       "key CTRL+F\n"
                                       "type ab c\n"
                                       "\n"
                                       "mouse 300 200\n"
                                       "press both\n"
                                       "release\n"
                                       "wheel -2\n"
                                       "wait 2.5\n"
                                       "screenshot out/a.png\n"
                                       "dump a.txt\n"
                                       "dump-overlays b.txt\n",
                                       "s", steps, error))
        << error;
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps[0].bytes, std::vector<uint8_t>{'1'});
    EXPECT_EQ(steps[1].bytes, std::vector<uint8_t>{0x1B});
    // An extended key is a 0 followed by its code. The brackets around the vector keep the macro
    // from splitting it at the comma.
    EXPECT_EQ(steps[2].bytes, (std::vector<uint8_t>{0, 0x48}));
    // CTRL with a letter gives the letter's place in the alphabet, so F is 6.
    EXPECT_EQ(steps[3].bytes, std::vector<uint8_t>{6});
    EXPECT_EQ(steps[4].bytes, (std::vector<uint8_t>{'a', 'b', ' ', 'c'}));
    EXPECT_EQ(steps[5].kind, ScriptStep::mouse_move);
    EXPECT_EQ(steps[5].x, 300);
    EXPECT_EQ(steps[6].buttons, 3);
    EXPECT_EQ(steps[7].kind, ScriptStep::release);
    EXPECT_EQ(steps[8].kind, ScriptStep::wheel);
    EXPECT_EQ(steps[8].notches, -2);
    // Seconds in the script, milliseconds in the step: 2.5 becomes 2500.
    EXPECT_EQ(steps[9].wait_ms, 2500);
    EXPECT_EQ(steps[10].path, "out/a.png");
    EXPECT_EQ(steps[11].kind, ScriptStep::dump);
    EXPECT_EQ(steps[12].kind, ScriptStep::dump_overlays);
    EXPECT_EQ(steps[12].path, "b.txt");
}

TEST(Script, KeyNames) {
    // The last two names are unknown ones: CTRL takes capital letters only, and F1 has no entry. A
    // single character such as H stands for itself.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"ENTER", {0x0D}},   {"SPACE", {0x20}},   {"BS", {0x08}},      {"TAB", {0x09}},
        {"DOWN", {0, 0x50}}, {"LEFT", {0, 0x4B}}, {"RIGHT", {0, 0x4D}}, {"PGUP", {0, 0x49}},
        {"PGDN", {0, 0x51}}, {"HOME", {0, 0x47}}, {"END", {0, 0x4F}},   {"CTRL+A", {1}},
        {"CTRL+Z", {26}},    {"H", {'H'}},        {"CTRL+a", {}},       {"F1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::script_key_bytes(c.name), c.bytes) << c.name;
}

TEST(Script, MistakesNameTheirLine) {
    const char* bad[] = {"key NOPE", "mouse 1", "mouse a b", "press middle", "wait", "wait -1",
                         "wait soon", "screenshot", "dump-overlays", "fly 3", "release now", "wheel", "wheel 0",
                         "wheel up"};
    for (const char* text : bad) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(platform::parse_script(std::string("key 1\n") + text + "\n", "demo.txt", steps, error)) << text;
        EXPECT_EQ(error.rfind("demo.txt:2: ", 0), 0u) << error;
    }
}

// The message quotes the line: bytes a terminal would act on or garble are shown
// as \xNN, readable text (UTF-8 included) as it is.
TEST(Script, MistakesQuoteUnreadableBytesEscaped) {
    // The whole message is compared. C2 9B decodes to U+009B, C0 AF to 0x2F and ED A0 80 to
    // U+D800. The literal before "1m" is split because a hex escape would take the 1 as another
    // digit. A backslash in the line is not doubled.
    struct Case {
        std::string line;
        std::string message;
    } cases[] = {
        {"fly\a\a", "unknown step 'fly\\x07\\x07'"},
        {"key \x1B[2J", "unknown key '\\x1B[2J'"},
        {"key \x82\xA0", "unknown key '\\x82\\xA0'"},                     // code page 932, not UTF-8
        {"key \xC2\x9B" "1m", "unknown key '\\xC2\\x9B1m'"},              // C1 control in UTF-8
        {"key \xE3\x81", "unknown key '\\xE3\\x81'"},                     // a character cut short
        {"key \xC0\xAF", "unknown key '\\xC0\\xAF'"},                     // overlong slash
        {"key \xED\xA0\x80", "unknown key '\\xED\\xA0\\x80'"},            // surrogate
        {"key \xE3\x81\x82", "unknown key '\xE3\x81\x82'"},               // one UTF-8 character, kept
        {"key \xF0\x9F\x9A\xA2\\", "unknown key '\xF0\x9F\x9A\xA2\\'"},   // kept, with the backslash
    };
    for (const auto& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(platform::parse_script(c.line + "\n", "s", steps, error));
        EXPECT_EQ(error, "s:1: " + c.message);
    }
}

} // namespace
