#pragma once
// The keyboard's byte queue, filled with DOS key codes by the display back ends
// and by scripted runs. F5 is the display's own (it cycles the palette) and
// never reaches the queue.
#include <cstddef>
#include <cstdint>

namespace platform {

// The DOS key codes the queue holds: one byte for these keys...
namespace key_code {
constexpr uint8_t CTRL_F = 0x06;
constexpr uint8_t BACKSPACE = 0x08;
constexpr uint8_t TAB = 0x09;
constexpr uint8_t ENTER = 0x0D;
constexpr uint8_t ESC = 0x1B;
constexpr uint8_t SPACE = 0x20;
// ...and 0 followed by the PC scan code for the extended keys.
constexpr uint8_t F5 = 0x3F;
constexpr uint8_t HOME = 0x47;
constexpr uint8_t UP = 0x48;
constexpr uint8_t PAGE_UP = 0x49;
constexpr uint8_t LEFT = 0x4B;
constexpr uint8_t RIGHT = 0x4D;
constexpr uint8_t END = 0x4F;
constexpr uint8_t DOWN = 0x50;
constexpr uint8_t PAGE_DOWN = 0x51;
constexpr uint8_t INSERT = 0x52;
constexpr uint8_t DELETE = 0x53;
// One-byte codes that older consoles send for the cursor keys (Ctrl+K, J, H, L)
// and the two roll keys; the screens that move with the arrows take them too.
constexpr uint8_t CONTROL_UP = 0x0B;
constexpr uint8_t CONTROL_DOWN = 0x0A;
constexpr uint8_t CONTROL_LEFT = 0x08;
constexpr uint8_t CONTROL_RIGHT = 0x0C;
constexpr uint8_t CONTROL_ROLL_UP = 0x1E;
constexpr uint8_t CONTROL_ROLL_DOWN = 0x24;
} // namespace key_code

void key_push(uint8_t code);
// An extended key: 0 followed by its PC scan code (F5 goes to the palette instead).
void key_push_extended(uint8_t scan_code);
namespace detail {
extern size_t queued_keys;
int pop_queued_key();
} // namespace detail

// The next byte, or -1 when the queue is empty. Inline, since chart drawing
// asks once per file line and the queue is nearly always empty.
inline int key_pop() { return detail::queued_keys == 0 ? -1 : detail::pop_queued_key(); }
inline bool key_waiting() { return detail::queued_keys != 0; }
void key_clear();

// While it lives, the keys typed are kept for the screen that draws its chart
// anew on its own (not at a key of the drawing's): the drawing's key polls find
// only Escape, which stops a drawing, and every other key stays queued, in order.
class KeysKeptFromDrawing {
public:
    KeysKeptFromDrawing();
    ~KeysKeptFromDrawing();
    KeysKeptFromDrawing(const KeysKeptFromDrawing&) = delete;
    KeysKeptFromDrawing& operator=(const KeysKeptFromDrawing&) = delete;

private:
    bool was_kept_;
};

} // namespace platform
