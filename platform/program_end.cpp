#include "platform/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/display.h"

namespace platform {
namespace {
std::vector<void (*)()>& hooks() {
    static std::vector<void (*)()> h;
    return h;
}
int status_on_close = 0;
} // namespace

void end_program(int status) {
    auto& h = hooks();
    while (!h.empty()) {
        auto hook = h.back();
        h.pop_back();
        hook();
    }
    display_shutdown();
    std::fflush(nullptr);
    std::exit(status);
}

void at_program_end(void (*hook)()) { hooks().push_back(hook); }

void set_close_status(int status) { status_on_close = status; }
int close_status() { return status_on_close; }

} // namespace platform
