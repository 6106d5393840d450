#pragma once
// The fields of an NMEA 0183 sentence by position, for the sentences beside RMC:
// an empty field stays empty and keeps its place, so no value moves into
// another's; what a field cannot be read as is unknown.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace gps {

// The address ("GPGGA") and up to this many fields after it; the longest
// sentence read here (GSA with its system id) has 18.
constexpr size_t MAX_NMEA_FIELDS = 24;

struct NmeaFields {
    std::array<std::string_view, MAX_NMEA_FIELDS> field; // [0] the address without its "$"; past count unset
    size_t count = 0;                                     // fields present, the address included
    // Field n, empty when the sentence has fewer.
    std::string_view operator[](size_t n) const { return n < count ? field[n] : std::string_view{}; }
};

// Splits "$ADDRESS,f1,f2,...[*hh]" (the checksum and a line end are no fields)
// when it is of the given type ("GGA") and arrived whole: its checksum holds,
// or it has none and at least field_count fields after its address (a line cut
// short has fewer). False for any other.
bool split_sentence_of_type(std::string_view sentence, std::string_view type, size_t field_count,
                            NmeaFields& fields);

// The sentence type of a standard address ("GGA" of "GPGGA", any talker);
// empty for a proprietary one ("PGRME") or another length.
std::string_view sentence_type(std::string_view address);

// A number as NMEA writes it (digits, at most one point, no sign); nothing for
// an empty field or anything else.
std::optional<float> field_number(std::string_view field);
// The same with a leading "-" allowed (a temperature, a transducer's offset).
std::optional<float> field_signed_number(std::string_view field);
// Digits only, at most nine of them.
std::optional<int> field_integer(std::string_view field);

// A number whose unit letter is the expected one, or empty (some instruments
// leave it out); with another letter the number is of another kind and unknown.
std::optional<float> field_number_in(std::string_view number, std::string_view letter, char unit);

} // namespace gps
