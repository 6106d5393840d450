/*
 * Checks a line from the outside in: tag block, line end, address and checksum, then the six
 * comma-separated fields, giving up at the first mismatch. The fields are cut as views of the
 * caller's text, so the payload is valid only as long as that text is.
 */
#include "ais/vdm_sentence.h"

#include <cstdint>

#include "navmath/nmea_checksum.h"

namespace {

std::string_view without_line_end(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// The next comma-separated field; false when there is none.
bool next_field(std::string_view& rest, std::string_view& field) {
    if (rest.empty()) return false;
    size_t comma = rest.find(',');
    field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    return true;
}

bool single_digit(std::string_view field, int low, int high, int& value) {
    if (field.size() != 1 || field[0] < '0' + low || field[0] > '0' + high) return false;
    value = field[0] - '0';
    return true;
}

} // namespace

std::optional<VdmSentence> parse_vdm_sentence(std::string_view line) {
    if (!line.empty() && line[0] == '\\') {
        size_t end_of_tags = line.find('\\', 1);
        if (end_of_tags == std::string_view::npos) return std::nullopt;
        line.remove_prefix(end_of_tags + 1);
    }
    line = without_line_end(line);
    if (line.size() < 7 || line[0] != '!' || line.substr(3, 2) != "VD" || (line[5] != 'M' && line[5] != 'O') ||
        line[6] != ',' || !nmea_checksum_matches(line))
        return std::nullopt;

    VdmSentence s;
    s.own_ship = line[5] == 'O';
    // Ten is the seven characters of "!AIVDM," plus the three of "*hh", so only the fields remain.
    std::string_view rest = line.substr(7, line.size() - 10), count, number, sequence, channel, fill;
    if (!next_field(rest, count) || !next_field(rest, number) || !next_field(rest, sequence) ||
        !next_field(rest, channel) || !next_field(rest, s.payload) || !next_field(rest, fill) || !rest.empty())
        return std::nullopt;
    // The count is read first because it bounds the number: with a count of 2, a number of 3 is
    // refused.
    if (!single_digit(count, 1, 9, s.fragment_count) || !single_digit(number, 1, s.fragment_count, s.fragment_number) ||
        !single_digit(fill, 0, 5, s.fill_bits) || channel.size() > 1)
        return std::nullopt;
    int id = 0;
    // An empty sequence is accepted and becomes 0, while a sent "0" is kept as the character '0',
    // so the two stay distinct.
    if (!sequence.empty() && !single_digit(sequence, 0, 9, id)) return std::nullopt;
    s.sequence_id = sequence.empty() ? 0 : sequence[0];
    s.channel = channel.empty() ? 0 : channel[0];
    return s;
}
