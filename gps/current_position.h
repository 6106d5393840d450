#pragma once
// Main menu item 1: one GPS fix shown in the left panel and marked on the chart;
// and two panel displays that the track screens share.

// Opens the port, waits for one RMC sentence, shows it, closes the port.
void show_current_position(float* magnetic_variation);

// The line-character box over rows 7 to 19 of the left panel.
void draw_status_box();

// The notice for a time-out without an RMC sentence.
void show_no_rmc();
