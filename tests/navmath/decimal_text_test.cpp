/*
 * Checks read_decimal and read_leading_integer, mostly by handing the same text to the C library's
 * strtod and strtol and asking for the same value. Hand-picked tables cover the known hard spots,
 * then one generator of random number text feeds both functions. The random tests use fixed seeds,
 * so a mismatch comes back on the next run. Where the result must differ from strtod, as for hex
 * and infinity, the expected value is written out instead.
 */
#include "navmath/decimal_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Bit-for-bit, so that -0.0 and 0.0 differ.
bool same_double(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Only the value is compared; where strtod stopped reading is not looked at.
void expect_like_strtod(const std::string& text) {
    double ours = read_decimal(text.c_str());
    double theirs = std::strtod(text.c_str(), nullptr);
    EXPECT_TRUE(same_double(ours, theirs)) << '"' << text << "\" gives " << ours << ", strtod " << theirs;
}

TEST(ReadDecimal, AgreesWithStrtodOnTrickyText) {
    // Many entries sit on a rounding edge. 9007199254740993 is 2^53 + 1, halfway between two
    // doubles, and goes to the even one, ...992; with .0000001 added it must go up to ...994.
    // 2.4703282292062327e-324 is just under half the smallest double and gives 0, while
    // ...328e-324 gives that smallest double. The long 1.000...3125 is exactly 1 + 2^-53, so a
    // digit far behind it decides between 1 and the next double.
    const std::string tricky[] = {
        "0", "-0", "+0", "-0.0e5", ".5", "5.", "-.5", "+.5", "1e", "1e+", "1e-", "1E5", "1e+5", "1e-5",
        "+12.5", "  \t\n\v\f\r42", "3527.450", "13945.120", "07345.000", "12.5,N", "1.5e3x", "1..5", "1.5.5",
        "1e5e5", "1e+-5", "0.1", "0.2", "0.3", "123456789", "9007199254740993", "9007199254740993.0000001",
        "9007199254740992", "9007199254740992e22", "9007199254740992e-22", "9007199254740993e-22", "1e22", "1e23",
        "1e-22", "1e-23", "1234567890123456789", "12345678901234567890", "0.0000000000000000000000000000000000001",
        "4.35679e-10", "139.16666666666666", "1.000000000000000000000000",
        "2.2250738585072011e-308", "2.2250738585072014e-308", "4.9406564584124654e-324",
        "2.4703282292062327e-324", "2.4703282292062328e-324", "1.7976931348623157e308",
        "1.7976931348623158e308", "1.7976931348623159e308", "1e308", "1e309", "-1e400", "1e-400", "-1e-400",
        "0e999999", "1e99999999999999999999", "1e-99999999999999999999", "-1e-99999999999999999999",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203125000000000000000001",
        "1.00000000000000011102230246251565404236316680908203124999999999999999999",
        "0.000000000000000000000000000000000000000000000000000000000000000000000000000000001234",
        "00000000000000000000000000000000000000000000000000000000000012.5",
    };
    for (const std::string& text : tricky) expect_like_strtod(text);
}

TEST(ReadDecimal, OutOfRangeFollowsTheMagnitudeNotTheExponentSign) {
    // Many digits before the point can overflow despite a negative exponent, and
    // many zeros after it can underflow despite a positive one.
    const std::string zeros(500, '0');
    // The digits and the exponent have to be weighed together: 1 and 500 zeros with e-100 is
    // 1e400, infinity, but with e-200 it is 1e300, an ordinary double. In the other direction 0.
    // and 500 zeros and 1e+100 is 1e-401, zero, but with e+200 it is 1e-301.
    const std::string cases[] = {
        "1" + zeros + "e-100",  "1" + zeros + "e-200",  "-1" + zeros + "e-150", "0." + zeros + "1e+100",
        "0." + zeros + "1e+200", "0." + zeros + "1e+300", "-0." + zeros + "1e+50", zeros + "." + zeros + "1e-10",
        "9" + std::string(320, '9'),
    };
    for (const std::string& text : cases) expect_like_strtod(text);
}

TEST(ReadDecimal, TextWithoutANumberIsZero) {
    const char* cases[] = {"", "   ", "-", "+", ".", "-.", "e5", ".e5", "N", ",3527", "- 1", "--1", "+-1"};
    // The zero must be positive even for "-" and "--1": a sign without a number after it does not
    // count, and same_double would reject -0.0.
    for (const char* text : cases) EXPECT_TRUE(same_double(read_decimal(text), 0.0)) << '"' << text << '"';
}

TEST(ReadDecimal, NoHexInfinityOrNan) {
    // strtod would give 26 for "0x1A"; here reading ends at the x, leaving the 0 before it.
    const char* cases[] = {"0x1A", "0X10", "inf", "-INF", "infinity", "nan", "NAN(123)"};
    for (const char* text : cases) EXPECT_TRUE(same_double(read_decimal(text), 0.0)) << text;
}

// Numbers of every shape with junk around them, against the C library.
std::string random_number_text(std::mt19937& rng) {
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto digits = [&](int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s += char('0' + pick(10));
        return s;
    };
    // Six times in ten 0 to 5 digits, three times 0 to 24, once 0 to 799. Zero is possible on both
    // sides of the point, so some texts hold no number.
    auto digit_count = [&] {
        int kind = pick(10);
        if (kind < 6) return pick(6);
        if (kind < 9) return pick(25);
        return pick(800);
    };
    std::string s;
    const char* spaces[] = {"", "", "", " ", "\t", "  \r\n"};
    s += spaces[pick(6)];
    const char* signs[] = {"", "", "-", "+"};
    s += signs[pick(4)];
    if (pick(4) == 0) s += std::string(size_t(pick(30)), '0');
    s += digits(digit_count());
    if (pick(2)) s += "." + digits(digit_count());
    if (pick(3) == 0) {
        s += pick(2) ? 'e' : 'E';
        const char* exponent_signs[] = {"", "-", "+"};
        s += exponent_signs[pick(3)];
        // Exponents of 0 to 39 are the common case; 280 to 349 straddle the limits near 1e308 and
        // 1e-324. The last kind has 0 to 24 digits, so it may be missing or too large for an
        // integer type.
        int exponent_kind = pick(10);
        if (exponent_kind < 7) s += std::to_string(pick(40));
        else if (exponent_kind < 9) s += std::to_string(280 + pick(70));
        else s += digits(pick(25));
    }
    // The tail may also join the number: "E+" after "12" is an exponent without digits, and the
    // value stays 12.
    const char* junk[] = {"", "", ",N", "*4F", " 12", "e", "E+", ".", "-5", "A"};
    s += junk[pick(10)];
    return s;
}

TEST(ReadDecimal, AgreesWithStrtodOnRandomText) {
    std::mt19937 rng(20240601);
    for (int i = 0; i < 200000; ++i) {
        std::string text = random_number_text(rng);
        double ours = read_decimal(text.c_str());
        double theirs = std::strtod(text.c_str(), nullptr);
        if (!same_double(ours, theirs)) {
            ADD_FAILURE() << '"' << text << "\" gives " << ours << ", strtod " << theirs;
            // ADD_FAILURE does not end the test, so without this break one fault could print
            // thousands of lines.
            break;
        }
    }
}

TEST(ReadLeadingInteger, ReadsLikeAtoi) {
    struct Case {
        const char* text;
        long value;
    };
    const Case cases[] = {
        {"42", 42}, {"-42", -42}, {"+7", 7}, {" \t\n12abc", 12}, {"", 0}, {"x1", 0}, {"-", 0},
        {"12.9", 12}, {"0009", 9}, {"- 3", 0}, {"1e5", 1}, {"-0", 0},
    };
    for (Case c : cases) EXPECT_EQ(read_leading_integer(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadLeadingInteger, SaturatesInsteadOfOverflowing) {
    // LONG_MIN is one further from zero than LONG_MAX, so its digits do not fit a positive long.
    // One more "0" then passes the limit by a single digit.
    const std::string max = std::to_string(LONG_MAX);
    const std::string min = std::to_string(LONG_MIN);
    EXPECT_EQ(read_leading_integer(max.c_str()), LONG_MAX);
    EXPECT_EQ(read_leading_integer(min.c_str()), LONG_MIN);
    EXPECT_EQ(read_leading_integer((max + "0").c_str()), LONG_MAX);
    EXPECT_EQ(read_leading_integer((min + "0").c_str()), LONG_MIN);
    EXPECT_EQ(read_leading_integer(std::string(100, '9').c_str()), LONG_MAX);
    EXPECT_EQ(read_leading_integer(("-" + std::string(100, '9')).c_str()), LONG_MIN);
}

TEST(ReadLeadingInteger, AgreesWithStrtolOnRandomText) {
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i) {
        std::string text = random_number_text(rng);
        long theirs = std::strtol(text.c_str(), nullptr, 10);  // saturates too
        if (read_leading_integer(text.c_str()) != theirs) {
            ADD_FAILURE() << '"' << text << "\" gives " << read_leading_integer(text.c_str()) << ", strtol " << theirs;
            break;
        }
    }
}

}  // namespace
