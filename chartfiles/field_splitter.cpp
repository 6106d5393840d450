#include "chartfiles/field_splitter.h"

#include <algorithm>
#include <cstring>

void split_fields(const char* line, std::initializer_list<FieldSlot> slots) {
    const char* p = line;
    for (const FieldSlot& slot : slots) {
        const int limit = slot.capacity - 1;
        if (limit < 0) continue;
        while (*p == ',') ++p;
        // Find the field's end first and copy it in one go: this runs for every
        // coast point, and a loop that stores as it scans is twice as slow.
        const char* start = p;
        while (*p != '\0' && *p != ',') ++p;
        size_t length = std::min(size_t(p - start), size_t(limit));
        std::memcpy(slot.text, start, length);
        slot.text[length] = '\0';
    }
}
