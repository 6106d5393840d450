#pragma once
// The title screen with the region menu.

void show_title_screen();
// Waits for a region key and sets ChartView up for it; ESC ends the program.
void choose_region();
