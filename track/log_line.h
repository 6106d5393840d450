#pragma once
// One line of a track log, as recall and the GPX export read it back:
//   12:34:56 3530.12,N 13945.68,E 045.3 05.2     a position record
//   12:34:56 3530.12,N 13945.68,E NONE NONE      the first of a program run
//   12:34:56 NONE NONE NONE NONE                 no RMC sentence came
// The time is the PC clock's time of day; a sixth field is a free remark.
#include <cstdint>

constexpr double MAX_SPEED_KT = 99.9;

// A line is read up to 69 characters.
constexpr int LOG_LINE_CAPACITY = 70;
constexpr int LOG_FIELD_COUNT = 6;
constexpr int LOG_FIELD_SIZE = 21; // 20 characters and a NUL

struct LogFields {
    char text[LOG_FIELD_COUNT][LOG_FIELD_SIZE];
    int count; // fields found, at most LOG_FIELD_COUNT
};

// Splits at spaces, a run of them being one separator; the line end is no part
// of a field, fields beyond the sixth are ignored and each is cut to 20 characters.
void split_log_line(const char* line, LogFields& fields);

// "hh:mm:ss" as seconds since midnight; each pair is read as a leading integer,
// the separators are not looked at, and missing characters read as 0.
int32_t parse_log_time(const char* text);

// Whether the line carries a position: a latitude field that sorts before "NONE"
// (no-fix records do not) and a longitude field after it.
bool log_line_has_position(const LogFields& fields);

// Packed ddmm.mm,N and dddmm.mm,E fields as degrees: an "S" anywhere makes the
// latitude south, a "W" anywhere the longitude west (360 - value).
float log_latitude(const char* field);
float log_longitude(const char* field);
