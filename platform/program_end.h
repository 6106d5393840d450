#pragma once
// The one way the program ends: what is open is closed, the display restored.
#include <functional>

namespace platform {

[[noreturn]] void end_program(int status);

// Run at end_program, last registered first (close the serial port, the log file).
// The id takes the hook off again, for what is closed before the end.
int at_program_end(std::function<void()> hook);
void cancel_at_program_end(int id);

// The status the program ends with when the window is closed or the script is
// used up; a fatal error waiting for its key sets 1 so that closing cannot hide it.
void set_close_status(int status);
int close_status();

} // namespace platform
