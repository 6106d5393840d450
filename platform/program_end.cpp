#include "platform/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace platform {
namespace {
struct Hook {
    int id;
    std::function<void()> run;
};
struct Hooks {
    std::vector<Hook> list;
    int last_id = 0;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}
int status_on_close = 0;
} // namespace

void end_program(int status) {
    auto& h = hooks().list;
    while (!h.empty()) {
        Hook hook = std::move(h.back());
        h.pop_back();
        hook.run();
    }
    display_shutdown();
    std::fflush(nullptr);
    std::exit(status);
}

int at_program_end(std::function<void()> hook) {
    const int id = ++hooks().last_id;
    hooks().list.push_back({id, std::move(hook)});
    return id;
}

void cancel_at_program_end(int id) {
    std::erase_if(hooks().list, [id](const Hook& hook) { return hook.id == id; });
}

void set_close_status(int status) { status_on_close = status; }
int close_status() { return status_on_close; }

} // namespace platform
