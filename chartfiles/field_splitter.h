#pragma once
// The fields of one chart file line. Commas separate them; a run of commas is one
// separator and commas at the start of the line are skipped, so no field is
// empty and none holds a comma. The last field keeps the line's terminator.
#include <initializer_list>

// Where one field is copied: capacity bytes, the terminating NUL included.
struct FieldSlot {
    char* text;
    int capacity;
};

// Copies field i of line into slots[i], cut to capacity - 1 characters; a slot
// without a field in the line is left empty, fields without a slot are ignored.
void split_fields(const char* line, std::initializer_list<FieldSlot> slots);
