#pragma once
// The program's outer loop: title and region menu, chart drawing, main menu.

// Runs until the program ends; the session lives as long.
[[noreturn]] void run_program();
