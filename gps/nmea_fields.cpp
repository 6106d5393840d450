#include "gps/nmea_fields.h"

#include <algorithm>
#include <cstdint>

#include "navmath/decimal_text.h"
#include "navmath/nmea_checksum.h"

namespace gps {
namespace {

constexpr size_t STANDARD_ADDRESS_LENGTH = 5; // talker (2) and type (3)
constexpr size_t NUMBER_TEXT_SIZE = 24;       // longer is no measurement
constexpr size_t MAX_INTEGER_DIGITS = 9;

constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr size_t MAX_FAST_DIGITS = 15;

// Digits with at most one point (as is_nmea_number has it), read as they are
// checked: the fields of every sentence pass through here. Up to 15 digits
// (below 2^53) the digits and the power of ten are exact doubles and their
// quotient is rounded once, so the value is read_decimal's, which takes the
// longer ones.
std::optional<float> read_number(std::string_view text) {
    uint64_t mantissa = 0;
    size_t digits = 0, point = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + uint64_t(c - '0');
            ++digits;
        } else if (c == '.' && point == text.size()) {
            point = i;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    size_t decimals = point == text.size() ? 0 : text.size() - point - 1;
    if (digits <= MAX_FAST_DIGITS)
        return float(double(mantissa) / POWERS_OF_TEN[decimals]);
    if (text.size() >= NUMBER_TEXT_SIZE) return std::nullopt; // no measurement is that long
    char buffer[NUMBER_TEXT_SIZE];
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = '\0';
    return float(read_decimal(buffer));
}

// The fields in one pass over the characters (they are a few each), those past
// the last place left out (no sentence read here has them).
struct Split {
    size_t star = std::string_view::npos; // where the checksum's "*" stands
    size_t commas = 0;
};

Split split_fields(std::string_view s, NmeaFields& fields) {
    const char* begin = s.data();
    const char* end = begin + s.size();
    const char* p = s.empty() ? begin : begin + 1; // after the "$"
    const char* start = p;
    Split split;
    fields.count = 0;
    auto keep = [&] {
        if (fields.count < MAX_NMEA_FIELDS) fields.field[fields.count++] = std::string_view(start, size_t(p - start));
    };
    for (; p < end; ++p) {
        char c = *p;
        if (c > ',') continue; // digits, letters and the point: most of the text
        if (c == ',') {
            keep();
            ++split.commas;
            start = p + 1;
        } else if (c == '*') {
            split.star = size_t(p - begin);
            break;
        } else if (c == '\r' || c == '\n') {
            break;
        }
    }
    keep();
    return split;
}

// Whole: the checksum (two digits, then at most the line end) holds, or there is
// none and the sentence has at least field_count fields after its address.
bool is_whole(std::string_view s, const Split& split, size_t field_count) {
    if (split.star == std::string_view::npos) return split.commas >= field_count;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    return s.size() - split.star == 3 && nmea_checksum_matches(s);
}

} // namespace

bool split_sentence_of_type(std::string_view sentence, std::string_view type, size_t field_count,
                            NmeaFields& fields) {
    Split split = split_fields(sentence, fields);
    std::string_view t = sentence_type(fields[0]);
    // Three letters compared as such: a call of memcmp costs more than the rest of the test.
    bool of_type = t.size() == 3 && t[0] == type[0] && t[1] == type[1] && t[2] == type[2];
    return of_type && is_whole(sentence, split, field_count);
}

std::string_view sentence_type(std::string_view address) {
    if (address.size() != STANDARD_ADDRESS_LENGTH || address[0] == 'P') return {};
    return address.substr(2);
}

std::optional<float> field_number(std::string_view field) { return read_number(field); }

std::optional<float> field_signed_number(std::string_view field) {
    bool negative = !field.empty() && field[0] == '-';
    std::optional<float> magnitude = read_number(negative ? field.substr(1) : field);
    if (negative && magnitude) return -*magnitude;
    return magnitude;
}

std::optional<int> field_integer(std::string_view field) {
    if (field.empty() || field.size() > MAX_INTEGER_DIGITS) return std::nullopt;
    int n = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<float> field_number_in(std::string_view number, std::string_view letter, char unit) {
    if (!letter.empty() && letter != std::string_view(&unit, 1)) return std::nullopt;
    return field_number(number);
}

} // namespace gps
