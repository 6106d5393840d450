// The SDL2 window: presents the framebuffer at most 60 times a second when it
// changed, turns key and mouse events into the DOS codes, sleeps in between.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "platform/backend.h"
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program_end.h"

namespace platform {
namespace {

constexpr int FRAME_MS = 16;
SDL_Window* the_window = nullptr;
SDL_Renderer* the_renderer = nullptr;
SDL_AudioDeviceID the_audio = 0;
Uint32 wake_event = 0;

void warp_pointer(int x, int y) {
    if (!the_window || !the_renderer) return;
    SDL_Rect viewport;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(the_renderer, &viewport);
    SDL_RenderGetScale(the_renderer, &sx, &sy);
    SDL_WarpMouseInWindow(the_window, int(std::lround((viewport.x + x + 0.5) * sx)),
                          int(std::lround((viewport.y + y + 0.5) * sy)));
}

// The sound device is opened at the first bell, quietly: on a machine without one
// the audio library would otherwise fill the terminal with complaints.
void open_audio() {
    static bool tried = false;
    if (tried) return;
    tried = true;
    std::fflush(stderr);
    int saved = ::dup(STDERR_FILENO);
    int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{}, have{};
        want.freq = 22050;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        the_audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (the_audio) SDL_PauseAudioDevice(the_audio, 0);
    }
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (null_fd >= 0) ::close(null_fd);
}

void play_beep() {
    open_audio();
    if (!the_audio) return;
    // A short square wave, like the PC speaker's bell.
    static int16_t samples[22050 / 6];
    static bool made = false;
    if (!made) {
        for (size_t i = 0; i < sizeof samples / sizeof samples[0]; ++i) samples[i] = (i / 12) % 2 ? 3000 : -3000;
        made = true;
    }
    if (SDL_GetQueuedAudioSize(the_audio) == 0) SDL_QueueAudio(the_audio, samples, sizeof samples);
}

int scan_code_of(SDL_Keycode key) {
    switch (key) {
    case SDLK_UP: return key_code::UP;
    case SDLK_DOWN: return key_code::DOWN;
    case SDLK_LEFT: return key_code::LEFT;
    case SDLK_RIGHT: return key_code::RIGHT;
    case SDLK_PAGEUP: return key_code::PAGE_UP;
    case SDLK_PAGEDOWN: return key_code::PAGE_DOWN;
    case SDLK_HOME: return key_code::HOME;
    case SDLK_END: return key_code::END;
    case SDLK_INSERT: return key_code::INSERT;
    case SDLK_DELETE: return key_code::DELETE;
    default: return -1;
    }
}

class WindowBackend final : public Backend {
public:
    explicit WindowBackend(bool fullscreen) : fullscreen_(fullscreen) {}

    bool open(int scale, std::string& error) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        the_window = SDL_CreateWindow("orika", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH * scale,
                                      SCREEN_HEIGHT * scale, flags);
        if (!the_window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        the_renderer = SDL_CreateRenderer(the_window, -1, 0);
        if (!the_renderer) the_renderer = SDL_CreateRenderer(the_window, -1, SDL_RENDERER_SOFTWARE);
        if (!the_renderer) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        SDL_RenderSetLogicalSize(the_renderer, SCREEN_WIDTH, SCREEN_HEIGHT);
        SDL_RenderSetIntegerScale(the_renderer, SDL_TRUE);
        texture_ = SDL_CreateTexture(the_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     SCREEN_WIDTH, SCREEN_HEIGHT);
        if (!texture_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        SDL_ShowCursor(SDL_DISABLE); // the driver's own arrow is drawn over the screen
        wake_event = SDL_RegisterEvents(1);
        SDL_StartTextInput();
        set_beep_sound(play_beep);
        set_pointer_warp(warp_pointer);
        return true;
    }

    ~WindowBackend() override {
        set_pointer_warp(nullptr);
        set_beep_sound(nullptr);
        if (the_audio) SDL_CloseAudioDevice(the_audio);
        if (texture_) SDL_DestroyTexture(texture_);
        if (the_renderer) SDL_DestroyRenderer(the_renderer);
        if (the_window) SDL_DestroyWindow(the_window);
        the_audio = 0;
        the_renderer = nullptr;
        the_window = nullptr;
        SDL_Quit();
    }

    void idle_wait(int max_ms) override {
        int64_t deadline = real_monotonic_ms() + max_ms;
        for (;;) {
            bool input = handle_events(false, 0);
            present_if_due();
            if (input || key_waiting() || woken_.exchange(false)) return;
            int64_t now = real_monotonic_ms();
            if (now >= deadline) return;
            int64_t wait = deadline - now;
            if (framebuffer().dirty) wait = std::min<int64_t>(wait, std::max<int64_t>(1, next_frame_ - now));
            if (handle_events(true, int(wait))) {
                present_if_due();
                return;
            }
        }
    }

    void pump() override {
        handle_events(false, 0);
        present_if_due();
    }

    void wake() override {
        woken_ = true;
        SDL_Event e{};
        e.type = wake_event;
        SDL_PushEvent(&e);
    }

    void set_title_note(const std::string& note) override {
        std::string title = note.empty() ? "orika" : "orika - " + note;
        SDL_SetWindowTitle(the_window, title.c_str());
    }

private:
    void present_if_due() {
        Framebuffer& fb = framebuffer();
        int64_t now = real_monotonic_ms();
        if (!fb.dirty || now < next_frame_) return;
        fb.dirty = false;
        next_frame_ = now + FRAME_MS;
        std::vector<uint8_t> screen = compose_screen();
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            for (int y = 0; y < SCREEN_HEIGHT; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
                const uint8_t* src = screen.data() + size_t(y) * SCREEN_WIDTH;
                for (int x = 0; x < SCREEN_WIDTH; ++x) row[x] = 0xFF000000u | MODE12H_PALETTE[src[x] & 15];
            }
            SDL_UnlockTexture(texture_);
        }
        SDL_SetRenderDrawColor(the_renderer, 0, 0, 0, 255);
        SDL_RenderClear(the_renderer);
        SDL_RenderCopy(the_renderer, texture_, nullptr, nullptr);
        SDL_RenderPresent(the_renderer);
    }

    // Handles what is waiting (or waits up to wait_ms for it); true when input came.
    bool handle_events(bool block, int wait_ms) {
        bool input = false;
        SDL_Event e;
        bool got = block ? SDL_WaitEventTimeout(&e, wait_ms) != 0 : SDL_PollEvent(&e) != 0;
        while (got) {
            input |= handle(e);
            got = SDL_PollEvent(&e) != 0;
        }
        return input;
    }

    bool handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: end_program(close_status());
        case SDL_TEXTINPUT: {
            if (SDL_GetModState() & KMOD_CTRL) return false;
            bool any = false;
            for (const char* p = e.text.text; *p; ++p) {
                auto c = uint8_t(*p);
                if (c >= 0x20 && c < 0x7F) {
                    key_push(c);
                    any = true;
                }
            }
            return any;
        }
        case SDL_KEYDOWN: return key_down(e.key.keysym);
        case SDL_MOUSEMOTION: mouse_driver_pointer_moved(e.motion.x, e.motion.y); return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 4;
            buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
            mouse_driver_pointer_moved(e.button.x, e.button.y);
            mouse_driver_buttons_changed(buttons_);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                framebuffer().dirty = true;
            return false;
        default: return e.type == wake_event;
        }
    }

    bool key_down(const SDL_Keysym& k) {
        if (k.sym == SDLK_F12) {
            save_screenshot();
            return false;
        }
        if (k.sym == SDLK_RETURN && (k.mod & KMOD_ALT)) {
            fullscreen_ = !fullscreen_;
            SDL_SetWindowFullscreen(the_window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            return false;
        }
        if ((k.mod & KMOD_CTRL) && k.sym >= SDLK_a && k.sym <= SDLK_z) {
            key_push(uint8_t(k.sym - SDLK_a + 1));
            return true;
        }
        int scan = scan_code_of(k.sym);
        if (scan >= 0) {
            key_push_extended(uint8_t(scan));
            return true;
        }
        switch (k.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key_push(key_code::ENTER); return true;
        case SDLK_ESCAPE: key_push(key_code::ESC); return true;
        case SDLK_BACKSPACE: key_push(key_code::BACKSPACE); return true;
        case SDLK_TAB: key_push(key_code::TAB); return true;
        default: return false;
        }
    }

    void save_screenshot() {
        LocalTime t = local_time(clock_now_seconds());
        char name[64];
        std::snprintf(name, sizeof name, "orika-%04d%02d%02d-%02d%02d%02d.png", t.year, t.month, t.day, t.hour,
                      t.minute, t.second);
        if (write_screenshot(name)) std::cerr << "orika: screenshot saved as " << name << "\n";
        else std::cerr << "orika: cannot write the screenshot " << name << "\n";
    }

    SDL_Texture* texture_ = nullptr;
    bool fullscreen_;
    int buttons_ = 0;
    int64_t next_frame_ = 0;
    std::atomic<bool> woken_{false};
};

} // namespace

std::unique_ptr<Backend> make_window_backend(int scale, bool fullscreen, std::string& error) {
    auto b = std::make_unique<WindowBackend>(fullscreen);
    if (!b->open(scale, error)) return nullptr;
    return b;
}

} // namespace platform
