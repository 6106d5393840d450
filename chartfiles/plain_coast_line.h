#pragma once
// The common shape of a coast file line, read in one pass: "[-]digits[.digits],"
// then "[-]digits[.digits]" and the line's end. Chart drawing reads hundreds of
// thousands of these; anything else goes the general way (fields, then numbers).

// Both packed numbers of such a line, exactly as the general reading gives them;
// false when the line has another shape (then nothing is written).
bool read_plain_coast_line(const char* line, double& lat, double& lon);
