#pragma once
// A message as one line of gpsd's JSON ("class":"AIS", scaled units as gpsd's
// decoder prints them: degrees, knots, degrees true), for comparing orika's
// reading with gpsd's tools. Only the fields orika reads are written.
#include <string>
#include <string_view>

#include "ais/ais_message.h"

// The message's line, without a line end, appended to out.
void append_ais_message_json(std::string& out, const AisMessage& message);

// value as a quoted JSON string appended to out, whatever its bytes: quote,
// backslash and control characters escaped, and bytes past ASCII read as
// Latin-1 (a JSON text is UTF-8), so that the line stays valid JSON.
void append_json_string(std::string& out, std::string_view value);
