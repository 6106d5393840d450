#pragma once
// The program's outer loop: title and region menu, chart drawing, main menu.
#include "app/nav_session.h"

// Runs until the program ends, on the session of the run.
[[noreturn]] void run_program(NavSession& session);
