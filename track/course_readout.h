#pragma once
// The left panel's readout of a leg, shared by recording and recall: true and
// magnetic course on rows 13 and 14, speed on row 16, from the given column.

void show_course_and_speed(int column, float course, float magnetic_variation, float speed_kt);
