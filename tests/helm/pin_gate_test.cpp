// The PIN's gate: right and wrong PINs, the waits after wrong ones (1 s,
// doubling, at most 30 s, whoever tries), and the comparison's answers.
#include "helm/pin_gate.h"

#include <gtest/gtest.h>

namespace {

using helm::PinVerdict;

TEST(PinGate, WrongPinsWaitOneSecondDoublingToThirtyAndARightOneStartsAgain) {
    helm::PinGate gate("4711");
    struct Try {
        int64_t at_ms;
        const char* pin;
        PinVerdict verdict;
        int64_t wait_ms; // what is left to wait after the try
    } tries[] = {
        {0, "1234", PinVerdict::refused, 1000},
        {500, "4711", PinVerdict::too_soon, 500}, // not even looked at
        {1000, "0000", PinVerdict::refused, 2000},
        {3000, "0000", PinVerdict::refused, 4000},
        {7000, "0000", PinVerdict::refused, 8000},
        {15000, "0000", PinVerdict::refused, 16000},
        {31000, "0000", PinVerdict::refused, 30000}, // 32 s, held at 30
        {61000, "0000", PinVerdict::refused, 30000},
        {90999, "4711", PinVerdict::too_soon, 1},
        {91000, "4711", PinVerdict::accepted, 0},
        {91001, "47110", PinVerdict::refused, 1000}, // the count starts again
        {92001, "4711", PinVerdict::accepted, 0},
        {92002, "4711", PinVerdict::accepted, 0},
    };
    for (const Try& t : tries) {
        int64_t wait = -1;
        EXPECT_EQ(gate.check(t.pin, t.at_ms, wait), t.verdict) << t.at_ms;
        EXPECT_EQ(wait, t.wait_ms) << t.at_ms;
    }
}

TEST(PinGate, WithoutAPinNothingIsAccepted) {
    helm::PinGate gate("");
    int64_t wait = 0;
    EXPECT_FALSE(gate.has_pin());
    EXPECT_EQ(gate.check("", 0, wait), PinVerdict::refused);
    EXPECT_EQ(gate.check("0000", 0, wait), PinVerdict::refused);
}

TEST(PinGate, TheComparisonTellsOnlyWhetherTheyAreTheSame) {
    struct Case {
        const char *expected, *tried;
        bool same;
    } cases[] = {
        {"4711", "4711", true},   {"4711", "4712", false}, {"4711", "471", false}, {"4711", "47111", false},
        {"4711", "", false},      {"", "", false},         {"4711", "5711", false},
        {"123456789012", "123456789012", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helm::same_in_constant_time(c.expected, c.tried), c.same) << c.expected << " " << c.tried;
    // A try far longer than any PIN is cut, and never equal.
    EXPECT_FALSE(helm::same_in_constant_time("4711", std::string(100000, '4')));
}

} // namespace
