#pragma once
// The title screen with the region menu.

#include "chartview/chart_view.h"

void show_title_screen();
// Waits for a region key and sets the view up for it; ESC ends the program.
void choose_region(chartview::ChartView& view);
