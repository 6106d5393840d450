// libFuzzer target: track log lines and whole logs from arbitrary bytes, as recall
// and the GPX export read them (a log is a file anyone may have edited), remarks
// such as SIM included. Built by the fuzz build (fuzz/run.sh, Clang), which also
// runs it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "track/gpx_track.h"
#include "track/log_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);

    // Recall reads a line up to 69 characters at a time.
    char line[LOG_LINE_CAPACITY];
    size_t n = std::min(text.size(), sizeof line - 1);
    std::memcpy(line, text.data(), n);
    line[n] = '\0';
    LogFields fields;
    split_log_line(line, fields);
    if (fields.count < 0 || fields.count > LOG_FIELD_COUNT) __builtin_trap();
    for (int i = 0; i < fields.count; ++i)
        if (std::strlen(fields.text[i]) >= size_t(LOG_FIELD_SIZE)) __builtin_trap();
    parse_log_time(fields.text[0]);
    // A record with a remark or without: what is used must lie where a position can.
    LogRecord record;
    if (read_log_record(fields, record) == LogRecordKind::position &&
        !(record.lat >= -90 && record.lat <= 90 && record.lon >= 0 && record.lon <= 360))
        __builtin_trap();
    if (std::strlen(record.remark) >= size_t(LOG_FIELD_SIZE)) __builtin_trap();

    LogDating by_name;
    by_name.from_name = true;
    by_name.year = 2024, by_name.month = 3, by_name.day = 3;
    GpxConversion c = gpx_from_log(text, "fuzz", by_name);
    if (c.gpx.find("</gpx>") == std::string::npos) __builtin_trap();
    LogDating by_change;
    by_change.modified_seconds = 1709424000;
    gpx_from_log(text, "fuzz", by_change);
    return 0;
}
