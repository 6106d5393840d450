#pragma once
// The one way the program ends: what is open is closed, the display restored.
#include <functional>

namespace platform {

[[noreturn]] void end_program(int status);

// The display has gone away: what is open is closed and the program ends with
// status 1 at once, without a word more to the display (it would never answer).
[[noreturn]] void end_program_display_lost();

// Run at end_program, last registered first (close the serial port, the log file).
// The id takes the hook off again, for what is closed before the end.
int at_program_end(std::function<void()> hook);
void cancel_at_program_end(int id);

// The status the program ends with when the window is closed or the script is
// used up; a fatal error waiting for its key sets 1 so that closing cannot hide it.
void set_close_status(int status);
int close_status();

// SIGTERM, SIGINT, SIGHUP and a SIGPIPE sent from outside end the program with
// end_program(1) at its next idle wait or input pump, never in the middle of
// writing a record. Call first in
// main, before any thread starts, so that no thread takes these signals itself.
void end_program_on_signals();

// Ends the program so when one of those signals has come; the idle waits call it.
void end_program_if_signalled();

} // namespace platform
