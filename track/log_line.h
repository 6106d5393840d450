#pragma once
// One line of a track log, as recall and the GPX export read it back:
//   12:34:56 3530.12,N 13945.68,E 045.3 05.2     a position record
//   12:34:56 3530.12,N 13945.68,E NONE NONE      the first of a program run
//   12:34:56 NONE NONE NONE NONE                 no RMC sentence came
//   12:34:56 3530.12,N 13945.68,E 045.3 05.2 SIM a position from the simulator
// The time is the PC clock's time of day; a sixth field is a free remark.
#include <cstdint>

constexpr double MAX_SPEED_KT = 99.9;

// The most a track log may hold. A recording writes a few hundred kilobytes a
// day; an import writes a record of at most 42 bytes for each GPX point, which
// takes 62 bytes or more, so a log made from any GPX file that the import reads
// (64 MB at most) fits.
constexpr int64_t MAX_LOG_FILE_BYTES = int64_t(64) << 20;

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

// Packed ddmm.mm,N and dddmm.mm,E fields as degrees: an "S" anywhere makes the
// latitude south, a "W" anywhere the longitude west (360 - value).
float log_latitude(const char* field);
float log_longitude(const char* field);

// A line as recall and the GPX export use it. A line claims a position when its
// latitude field sorts before "NONE" (no-fix records do not). One whose time is
// no hh:mm:ss of a day, or whose claimed position does not read as ddmm.mm,N|S
// and dddmm.mm,E|W within range, is unusable: a piece of a record or a line
// edited out of shape.
enum class LogRecordKind { unusable, no_fix, position };
struct LogRecord {
    int32_t time_of_day = 0;       // seconds since midnight
    float lat = 0, lon = 0;        // degrees, longitude 0 to 360 east; position records only
    bool starts_recording = false; // course "NONE": the first position line of a program run
    const char* remark = "";       // the sixth field (points into the fields), or empty
};
LogRecordKind read_log_record(const LogFields& fields, LogRecord& record);

// The remark of a position taken from the simulated receiver.
constexpr const char* SIMULATED_REMARK = "SIM";
