#pragma once
// One !AIVDM or !AIVDO sentence (any talker): the fragment fields around the
// armored payload. The checksum is required: AIS has no other check of its data.
#include <optional>
#include <string_view>

struct VdmSentence {
    bool own_ship = false;      // VDO: this vessel's own transponder
    int fragment_count = 1;     // 1 to 9
    int fragment_number = 1;    // 1 to fragment_count
    char sequence_id = 0;       // '0' to '9'; 0 when empty (a message of one sentence)
    char channel = 0;           // radio channel as sent ('A', 'B', '1', '2'); 0 when empty
    std::string_view payload;   // points into the line given
    int fill_bits = 0;          // 0 to 5
};

// The sentence of a line (an NMEA 4 tag block "\...\" before it and CR LF after it
// allowed), or nothing when it is no VDM/VDO sentence, a field is malformed or the
// checksum is missing or wrong.
std::optional<VdmSentence> parse_vdm_sentence(std::string_view line);

