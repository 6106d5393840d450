#pragma once
// How many cores work may be spread over.

namespace platform {

// The cores this process may run on (a CPU affinity mask, as taskset or a
// container's cpuset sets it, counts), at least 1.
int usable_cores();

} // namespace platform
