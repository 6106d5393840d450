#pragma once
// A coast file's text in memory, cut into the lines its line reader gives: up
// to and with a line feed, at most 59 bytes; a longer line comes in pieces of
// 59 bytes, each of them a line of its own.
#include <cstddef>
#include <string_view>
#include <vector>

#include "chartfiles/coast_record.h"

constexpr size_t COAST_LINE_BYTES = 59;

// Appends the records of text. A last piece without its line feed is not used
// unless it is a full 59 bytes: a line reader meets the end of the file only
// when a read comes up short.
void read_coast_records(std::string_view text, std::vector<CoastRecord>& records);
