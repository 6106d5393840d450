/*
 * Holds the text conventions that GPX reading and writing rest on: escaping, degrees without an
 * exponent, and the change between program and GPX longitudes.
 */
#include "route/gpx_text.h"

#include <charconv>

const char* const GPX_DOCUMENT_START =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"orika\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\">\n";

std::string xml_escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // The cast keeps UTF-8 bytes, which are negative where char is signed; control
            // characters, tab and line feed among them, are dropped.
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
    return out;
}

std::string gpx_degrees(float degrees) {
    char text[64];
    // Gives the fewest digits that read back as the same float.
    auto result = std::to_chars(text, text + sizeof text, degrees, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

// A float minus 360 in 180..360 needs no rounding, so a longitude written and read
// back is the same float.
float gpx_longitude(float lon) { return lon >= 180 ? lon - 360.0f : lon; }
// 350.5 is written as -9.5 and comes back as 350.5; 180 goes out as -180 and returns as 180.
float program_longitude(float gpx_lon) { return gpx_lon < 0 ? gpx_lon + 360.0f : gpx_lon; }
