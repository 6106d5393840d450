#pragma once
// Names of track log files in "GPSLG\".
#include <cstdint>
#include <string>

// The folder of the data folder that holds the logs.
constexpr const char* LOG_FOLDER = "GPSLG";

// Today's default name: the year minus 1900, the month and the day in two digits
// each (3 March 2024 gives 1240303, 5 October 1998 gives 981005); no extension.
std::string build_log_name();
std::string log_name_for_date(int year, int month, int day);

// The date a default name stands for; false when the name is not one.
bool date_of_log_name(const std::string& name, int& year, int& month, int& day);

// A name typed at the prompt must be one that a FAT stick or any other machine
// takes as it is: 1 to 8 of A-Z, a-z, 0-9, "-" and "_", and none of the DOS
// device names (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9). It must not begin
// with "-" either: a shell command would take such a file ("-rf") for an option.
constexpr int MAX_LOG_NAME_LENGTH = 8;
enum class LogNameFault { none, length, character, leading_hyphen, device_name };
LogNameFault log_name_fault(const std::string& name);
bool is_acceptable_log_name(const std::string& name);
// Why a name is refused, in plain words for the terminal.
std::string log_name_fault_words(LogNameFault fault);
// The same as the panel's second line shows it, in UTF-8 (for sjis()).
const char* log_name_fault_hint(LogNameFault fault);

// CON, PRN, AUX, NUL, COM1-COM9 or LPT1-LPT9 in any case: DOS and Windows take
// these names for devices.
bool is_dos_device_name(const std::string& name);
