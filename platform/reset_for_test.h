#pragma once
// The devices as a fresh start of the program finds them, for tests: a blank
// framebuffer, overlays and console, the day palette with F5 off, empty keyboard queue, the mouse driver reset
// with no button down, no display back end, the real clock and disk. Only tests link it.

namespace platform {

void reset_for_test();

} // namespace platform
