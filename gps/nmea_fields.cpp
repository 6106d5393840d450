#include "gps/nmea_fields.h"

#include <algorithm>

#include "gps/nmea_number.h"
#include "navmath/decimal_text.h"
#include "navmath/nmea_checksum.h"

namespace gps {
namespace {

constexpr size_t STANDARD_ADDRESS_LENGTH = 5; // talker (2) and type (3)
constexpr size_t NUMBER_TEXT_SIZE = 24;       // longer is no measurement
constexpr size_t MAX_INTEGER_DIGITS = 9;

// The text of a field as the reader of numbers takes it, ended by a NUL.
std::optional<float> read_number(std::string_view text) {
    if (text.size() >= NUMBER_TEXT_SIZE) return std::nullopt;
    char buffer[NUMBER_TEXT_SIZE];
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = '\0';
    return float(read_decimal(buffer));
}

} // namespace

void split_nmea_fields(std::string_view s, NmeaFields& fields) {
    size_t start = s.empty() ? 0 : 1; // after the "$"
    size_t end = std::min(s.find('*'), s.find_first_of("\r\n"));
    if (end > s.size()) end = s.size();
    fields.count = 0;
    for (;;) {
        size_t comma = s.find(',', start);
        size_t stop = comma < end ? comma : end;
        fields.field[fields.count++] = s.substr(start, stop - start);
        if (stop == end || fields.count == MAX_NMEA_FIELDS) return;
        start = stop + 1;
    }
}

bool is_whole_sentence(std::string_view s, size_t field_count) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    size_t star = s.find('*');
    if (star == std::string_view::npos)
        return size_t(std::count(s.begin(), s.end(), ',')) >= field_count;
    return s.size() - star == 3 && nmea_checksum_matches(s);
}

bool split_sentence_of_type(std::string_view sentence, std::string_view type, size_t field_count,
                            NmeaFields& fields) {
    split_nmea_fields(sentence, fields);
    return sentence_type(fields[0]) == type && is_whole_sentence(sentence, field_count);
}

std::string_view sentence_type(std::string_view address) {
    if (address.size() != STANDARD_ADDRESS_LENGTH || address[0] == 'P') return {};
    return address.substr(2);
}

std::optional<float> field_number(std::string_view field) {
    if (!is_nmea_number(field)) return std::nullopt;
    return read_number(field);
}

std::optional<float> field_signed_number(std::string_view field) {
    bool negative = !field.empty() && field[0] == '-';
    if (!is_nmea_number(negative ? field.substr(1) : field)) return std::nullopt;
    return read_number(field);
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
