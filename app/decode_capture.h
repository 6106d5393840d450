#pragma once
// orika --decode FILE: what the program reads from a capture, one JSON object a
// line in gpsd's classes and field names: "AIS" for each AIS message of a type it
// reads (a type 24 part B joined to its part A as gpsd joins them), "TPV" for
// each RMC sentence it takes.
#include <string>
#include <string_view>

// The JSON lines of a whole capture.
std::string decode_capture(std::string_view capture);

// Reads the file and prints its JSON lines on standard output. Exit status 0, or
// 1 with a message when the file cannot be read.
int decode_capture_file(const std::string& path);
