#pragma once
// Lines appended to the recording's log file, and what the panel says about them.
// The panel never says "Written" for a line that did not reach the disk.
#include <memory>
#include <string>

#include "platform/data_files.h"

struct TrackLogFile {
    std::unique_ptr<platform::OutputFile> file; // null when it could not be opened
    bool last_write_failed = false;             // a line may have been left unfinished
};

// Appends the line and CR LF in one write. True when it reached the disk; a
// failed write leaves a notice with its time lower in the panel, and the next
// line starts with a line end of its own so that it cannot merge with the
// unfinished one.
bool store_log_line(TrackLogFile& log, const std::string& clock_text, const std::string& line);

// Row 3: " hh:mm:ss  Written ", or " hh:mm:ss Not saved".
void show_store_result(const std::string& clock_text, bool stored);

// The lasting notice that this recording cannot store anything.
void show_log_not_open();
