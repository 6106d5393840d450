/*
 * Counts the cores in the calling thread's affinity mask, or else the machine's, or else answers
 * 1.
 */
#include "platform/usable_cores.h"

#include <sched.h>

#include <thread>

namespace platform {

int usable_cores() {
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) return CPU_COUNT(&allowed);
    const unsigned all = std::thread::hardware_concurrency(); // 0 when unknown
    return all > 0 ? int(all) : 1;
}

} // namespace platform
