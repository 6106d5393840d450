#pragma once
// The user's own chart files in "ADDIT\": line files (names ending in "CT3", the
// coast file format) and danger circle files (names ending in "DGP": one line
// "latitude,longitude,radius in nautical miles"). Every complete chart drawing
// lists the folder anew and refills the danger circle table, which the track
// recorder tests each position against.
#include <cstdint>

constexpr int MAX_ADDIT_FILES = 30;
// A DOS name of up to 12 characters and its NUL.
constexpr int ADDIT_NAME_SIZE = 13;
constexpr int DANGER_COLOUR = 10;

extern int16_t danger_count, line_file_count;
// Degrees; longitudes as the files give them (a negative one stays negative),
// radii in degrees of latitude (nautical miles / 60). Entries from danger_count
// on keep what they held.
extern float danger_lat[MAX_ADDIT_FILES], danger_lon[MAX_ADDIT_FILES], danger_radius[MAX_ADDIT_FILES];
extern char danger_file_names[MAX_ADDIT_FILES][ADDIT_NAME_SIZE], line_file_names[MAX_ADDIT_FILES][ADDIT_NAME_SIZE];

// Fills both lists from "ADDIT\" and sets danger_count and line_file_count; the
// ending is matched case-sensitively wherever the dot stands, a kind's files
// after the 30th are left out, and so are names that are no DOS names (longer
// than 12 characters, or holding a backslash); each one left out is named on
// the standard error stream.
void list_additional_files(char danger_names[][ADDIT_NAME_SIZE], char line_names[][ADDIT_NAME_SIZE]);

// Reads "ADDIT\" + name into entry index of the table and, when the centre lies
// in the chart window, draws the circle with its two marker rings. A file that
// cannot be opened ends the program.
void load_danger_circle(int index, const char* name, float lat[], float lon[], float radius[]);

// The additional part of a chart drawing: the listing, every danger circle, then
// every line file (ESC ends only the line file being drawn).
void draw_additional_chart_files();
