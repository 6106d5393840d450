#pragma once
// Lines appended to the recording's log file, and what the panel says about them.
// The panel never says "Written" for a line that did not reach the disk.
#include <memory>
#include <string>

#include "platform/data_files.h"

struct TrackLogFile {
    std::unique_ptr<platform::OutputFile> file; // null when it could not be opened
    bool last_write_failed = false;             // the failure notice stands in the panel
    std::string position_remark;                // the sixth field of position lines ("SIM"), or empty
};

// Appends the line and CR LF in one write. True when it reached the disk whole;
// a failed write leaves the file as it was and a notice with its time lower in
// the panel, which the next stored line clears. A file that ends inside a line
// gets a line end first, so that the record cannot merge with it.
bool store_log_line(TrackLogFile& log, const std::string& clock_text, const std::string& line);

// Row 3: " hh:mm:ss  Written ", or " hh:mm:ss Not saved".
void show_store_result(const std::string& clock_text, bool stored);

// The lasting notice that this recording cannot store anything.
void show_log_not_open();
