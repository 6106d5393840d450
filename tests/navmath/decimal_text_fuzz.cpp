// libFuzzer target: read_decimal and read_leading_integer against the C library
// on arbitrary bytes. Built by the fuzz build (fuzz/run.sh, Clang), which also
// runs it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "navmath/decimal_text.h"

namespace {

// strtod also reads hex, inf and nan, which the program's number text never is.
bool plain_decimal(const char* begin, const char* end) {
    for (const char* p = begin; p < end; ++p) {
        if (!std::strchr(" \t\n\v\f\r+-.0123456789eE", *p)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* c = text.c_str();

    char* end;
    double expected = std::strtod(c, &end);
    if (plain_decimal(c, end)) {
        double got = read_decimal(c);
        if (std::memcmp(&got, &expected, sizeof got) != 0) std::abort();
    }
    if (read_leading_integer(c) != std::strtol(c, nullptr, 10)) std::abort();
    return 0;
}
