#pragma once
// The light file: a count line with N in its first field, then N light records
// of seven comma-separated fields.
#include <cstdint>

// The longest lines the format has, terminators included; a reader takes a
// longer line in pieces, each piece counting as a line.
constexpr int LIGHT_COUNT_LINE_LENGTH = 69;
constexpr int LIGHT_RECORD_LINE_LENGTH = 76;

// One record as the readers hold it: each field cut to its array's size - 1.
struct LightRecord {
    char code[8];
    char name[40]; // Shift-JIS; only its first 20 bytes are ever shown
    char lat[10];  // packed degrees and minutes, north positive
    char lon[10];  // packed degrees and minutes, east positive, west negative
    char detail1[8];
    char detail2[6];
    char detail3[6]; // holds the line terminator when it is the last field
};

void split_light_record(const char* line, LightRecord& record);

// N from the count line, an integer held in 16 bits (a larger one is held at
// the limit); no number reads as 0.
int16_t read_light_count(const char* line);
