#include "chartfiles/field_splitter.h"

void split_fields(const char* line, std::initializer_list<FieldSlot> slots) {
    const char* p = line;
    for (const FieldSlot& slot : slots) {
        while (*p == ',') ++p;
        int length = 0;
        for (; *p != '\0' && *p != ','; ++p)
            if (length < slot.capacity - 1) slot.text[length++] = *p;
        if (slot.capacity > 0) slot.text[length] = '\0';
    }
}
