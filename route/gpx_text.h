#pragma once
// The pieces every GPX file orika writes shares: the opening of the document and
// text and numbers in the form XML and the GPX schema accept.
#include <string>

// The XML declaration and the <gpx> start tag of a GPX 1.1 document by orika,
// with its line end.
extern const char* const GPX_DOCUMENT_START;
constexpr const char* GPX_DOCUMENT_END = "</gpx>\n";

// Text for element content and attribute values: markup characters escaped,
// control characters (which XML 1.0 cannot hold) left out.
std::string xml_escaped(const std::string& text);

// A latitude or longitude in decimal degrees as the shortest plain decimal that
// reads back as the same float (no exponent: the schema's xsd:decimal has none).
std::string gpx_degrees(float degrees);

// A longitude of the program (0 to 360) as GPX holds it (-180 to below 180), and back.
float gpx_longitude(float lon);
float program_longitude(float gpx_lon);
