#include "chartfiles/field_splitter.h"

void split_fields(const char* line, std::initializer_list<FieldSlot> slots) {
    const char* p = line;
    for (const FieldSlot& slot : slots) {
        // Locals, so that the copy loop does not reload the slot after each byte it stores.
        char* const out = slot.text;
        const int limit = slot.capacity - 1;
        if (limit < 0) continue;
        while (*p == ',') ++p;
        int length = 0;
        for (char c = *p; c != '\0' && c != ','; c = *++p)
            if (length < limit) out[length++] = c;
        out[length] = '\0';
    }
}
