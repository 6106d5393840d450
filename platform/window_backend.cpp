// The SDL2 window: presents the screen at most 60 times a second when it changed,
// turns key and mouse events into the DOS codes, sleeps in between. The picture
// goes to the window surface in software, and only the rows that changed since
// the last frame are drawn and sent: no GL driver is loaded, so a machine without
// a GPU spends little on it.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/backend.h"
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/picture_fit.h"
#include "platform/picture_scaler.h"
#include "platform/pictures_folder.h"
#include "platform/program_end.h"
#include "platform/screen_palette.h"
#include "platform/x11_display.h"

namespace platform {
namespace {

// Least time between two frames: a change 5 ms after a frame is shown 11 ms later, together with
// whatever else has changed by then.
constexpr int FRAME_MS = 16;
constexpr int TITLE_NOTICE_MS = 2000;
SDL_AudioDeviceID the_audio = 0;
// The event type open() registers with SDL. wake() pushes it and handle() reports it as input,
// which ends a blocking wait.
Uint32 wake_event = 0;

// The sound device is opened at the first bell, quietly: on a machine without one
// the audio library would otherwise fill the terminal with complaints.
void open_audio() {
    // One attempt in the whole run: after a failure the_audio stays 0 and later bells return
    // without trying again.
    static bool tried = false;
    if (tried) return;
    tried = true;
    // Flushed first, so that text already buffered reaches the real stderr and not /dev/null.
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
        // The last 0 permits no change of format, so SDL converts if the device differs and the
        // samples made in play_beep() fit as they are.
        the_audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        // SDL opens a device paused; nothing queued would be heard without this.
        if (the_audio) SDL_PauseAudioDevice(the_audio, 0);
    }
    // Puts the real stderr back whether or not the sound opened, and closes the spare descriptor.
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (null_fd >= 0) ::close(null_fd);
}

// The table has 22050 / 6 = 3675 samples, a sixth of a second. The sign changes every 12 samples,
// so one wave takes 24 and the tone is 22050 / 24, about 919 Hz.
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
    // A bell rung while samples are still queued is dropped, so a burst of them does not go on
    // sounding afterwards.
    if (SDL_GetQueuedAudioSize(the_audio) == 0) SDL_QueueAudio(the_audio, samples, sizeof samples);
}

// The result goes to key_push_extended(); -1 means that the key has no such code and key_down()
// looks further.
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
    case SDLK_F5: return key_code::F5;
    default: return -1;
    }
}

// Video drivers that open no window a person could see.
bool shows_nothing(const char* driver) {
    for (const char* name : {"offscreen", "dummy", "evdev"})
        if (SDL_strcasecmp(driver, name) == 0) return true;
    return false;
}

class WindowBackend;
// The warp hook is a plain function without an object, so it finds the window through this
// pointer. It is set only while an opened backend lives.
WindowBackend* the_backend = nullptr;
void warp_pointer(int x, int y);

class WindowBackend final : public Backend {
public:
    WindowBackend(int scale, bool fullscreen) : forced_scale_(scale), fullscreen_(fullscreen) {}

    bool open(std::string& error) {
        // The program ends on these signals itself, closing what is open.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Without this SDL probes OpenGL for the window surface, which loads the GL
        // driver (Mesa's llvmpipe: some 70 MB and a thread per core) for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || shows_nothing(driver)) {
            error = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); "
                    "--headless --script FILE runs without one";
            return false;
        }
        // Must wait for SDL_Init, as only then is the driver known.
        if (SDL_strcasecmp(driver, "x11") == 0) end_program_when_x11_connection_breaks();

        // Twice the screen's size stands if SDL cannot tell the usable area, and the frame
        // correction below is then skipped.
        SDL_Rect usable{0, 0, SCREEN_WIDTH * 2, SCREEN_HEIGHT * 2};
        bool usable_known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        // A first choice with a frame of 0 by 0; it is corrected below once the real frame can be
        // measured.
        windowed_scale_ = forced_scale_ > 0 ? forced_scale_ : whole_window_scale(usable.w, usable.h, 0, 0);
        window_ = SDL_CreateWindow("orika", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   SCREEN_WIDTH * windowed_scale_, SCREEN_HEIGHT * windowed_scale_,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        int top = 0, left = 0, bottom = 0, right = 0;
        if (forced_scale_ == 0 && usable_known && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
            // The frame is known only once the window is there.
            int scale = whole_window_scale(usable.w, usable.h, left + right, top + bottom);
            if (scale != windowed_scale_) {
                windowed_scale_ = scale;
                restore_window_size();
            }
        }
        // Any driver other than X11 is taken to act on full-screen requests; only X11 is asked.
        window_manager_ = SDL_strcasecmp(driver, "x11") != 0 || x11_window_manager_running(window_);
        if (fullscreen_) set_fullscreen(true);
        // Fetched here so that a failure is reported while open() can still return an error;
        // present_if_due() just skips the frame when there is no surface.
        if (!SDL_GetWindowSurface(window_)) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        SDL_ShowCursor(SDL_DISABLE); // the driver's own arrow is drawn over the screen
        wake_event = SDL_RegisterEvents(1);
        SDL_StartTextInput();
        // The hooks come after everything that can fail, and the_backend before the warp hook that
        // reads it.
        the_backend = this;
        set_beep_sound(play_beep);
        set_pointer_warp(warp_pointer);
        return true;
    }

    // The hooks are removed before the device and the window go, so that no bell or pointer warp
    // reaches something closed. This also runs after an open() that failed halfway, hence the
    // tests for null.
    ~WindowBackend() override {
        set_pointer_warp(nullptr);
        set_beep_sound(nullptr);
        the_backend = nullptr;
        if (the_audio) SDL_CloseAudioDevice(the_audio);
        the_audio = 0;
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Returns at the first input, waiting key or wake, or after max_ms. Each round handles events
    // and draws what is due before it sleeps, so even a max_ms of 0 keeps the window alive.
    void idle_wait(int max_ms) override {
        int64_t deadline = real_monotonic_ms() + max_ms;
        for (;;) {
            bool input = handle_events(false, 0);
            present_if_due();
            end_title_notice_if_due();
            // The flag is needed besides the wake event: pump() may have taken that event from the
            // queue, and the wake would be lost. exchange() reads and clears it in one step.
            if (input || key_waiting() || woken_.exchange(false)) return;
            int64_t now = real_monotonic_ms();
            if (now >= deadline) return;
            int64_t wait = deadline - now;
            // Sleeps no longer than to the next frame: with 100 ms left and a frame due in 7, it
            // waits 7, draws and goes round again for the other 93. The minimum of 1 keeps a time
            // already past from giving a zero or negative wait.
            if (framebuffer().dirty) wait = std::min<int64_t>(wait, std::max<int64_t>(1, next_frame_ - now));
            if (notice_until_ > 0) wait = std::min<int64_t>(wait, std::max<int64_t>(1, notice_until_ - now));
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

    // May be called from another thread: the flag is atomic and SDL_PushEvent may be used from any
    // thread. The flag is set first, so it stands even if the event queue is full.
    void wake() override {
        woken_ = true;
        SDL_Event e{};
        e.type = wake_event;
        SDL_PushEvent(&e);
    }

    // While a notice is up the note is only stored; end_title_notice_if_due() shows it when the
    // notice ends.
    void set_title_note(const std::string& note) override {
        note_ = note;
        if (notice_until_ == 0) show_title(note_);
    }

    // x and y are in the program's screen; they are turned into window positions through picture_,
    // the inverse of what pointer_at() does.
    void warp(int x, int y) { SDL_WarpMouseInWindow(window_, area_x_of(picture_, x), area_y_of(picture_, y)); }

private:
    void show_title(const std::string& note) {
        std::string title = note.empty() ? "orika" : "orika - " + note;
        SDL_SetWindowTitle(window_, title.c_str());
    }

    // A second notice takes the first one's place and starts the two seconds again.
    void show_title_notice(const std::string& notice) {
        show_title(notice);
        notice_until_ = real_monotonic_ms() + TITLE_NOTICE_MS;
    }

    void end_title_notice_if_due() {
        if (notice_until_ == 0 || real_monotonic_ms() < notice_until_) return;
        notice_until_ = 0;
        show_title(note_);
    }

    // windowed_scale_ is settled in open(), so leaving full screen brings back that size and not
    // one the user dragged the window to.
    void restore_window_size() {
        SDL_SetWindowSize(window_, SCREEN_WIDTH * windowed_scale_, SCREEN_HEIGHT * windowed_scale_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }

    void set_fullscreen(bool on) {
        fullscreen_ = on;
        if (window_manager_) {
            // The desktop kind of full screen keeps the monitor's mode and only changes the
            // window's size, which present_if_due() then notices.
            SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            if (!on) restore_window_size();
            return;
        }
        // With no window manager nobody acts on the request: the window takes the screen itself.
        SDL_Rect screen;
        SDL_SetWindowBordered(window_, on ? SDL_FALSE : SDL_TRUE);
        // The window's own display is asked, so on several monitors it fills the one it is on.
        if (on && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        } else if (!on) {
            restore_window_size();
        }
    }

    // A new window size (or a first one): the surface is made anew, the picture
    // placed in it and drawn whole.
    void lay_out(SDL_Surface* surface) {
        surface_ = surface;
        surface_w_ = surface->w;
        surface_h_ = surface->h;
        picture_ = fit_picture(surface->w, surface->h);
        // The scaler must know the new size before draw_rows() uses it.
        scaler_.set_size(picture_.width, picture_.height, picture_.smooth);
        // Blackens the margins round the picture, which draw_rows() never touches.
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
        draw_all_ = true;
        framebuffer().dirty = true;
        next_frame_ = 0;
    }

    void present_if_due() {
        Framebuffer& fb = framebuffer();
        int64_t now = real_monotonic_ms();
        // A change that comes too early leaves dirty set, and idle_wait() shortens its sleep to
        // the frame's time.
        if (!fb.dirty || now < next_frame_) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // Returns before dirty is cleared, so the frame is tried again later.
        if (!surface) return;
        // SDL makes a new surface after a resize. Its address alone does not settle it, since
        // memory may be used again, so the size is compared as well.
        if (surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_) lay_out(surface);
        // Other colours for the same indexes: every row is drawn anew.
        if (&shown_colours() != colours_drawn_) draw_all_ = true;
        // The palette's address is what is remembered and compared, so a change of colours shows
        // up only as a different palette object.
        colours_drawn_ = &shown_colours();
        fb.dirty = false;
        next_frame_ = now + FRAME_MS;
        compose_screen(composed_.data());
        if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
        rects_.clear();
        // Gathers neighbouring changed rows into runs: changes in rows 10 to 12 and in row 40 give
        // draw_rows(10, 12) and draw_rows(40, 40), and so two rectangles to send.
        for (int y = 0; y < SCREEN_HEIGHT;) {
            if (!draw_all_ && !row_changed(y)) {
                ++y;
                continue;
            }
            int first = y;
            while (y < SCREEN_HEIGHT && (draw_all_ || row_changed(y))) ++y;
            draw_rows(first, y - 1);
        }
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
        // After a new layout the margins have to be sent too, so the whole window goes out and not
        // just the rectangles.
        if (draw_all_) SDL_UpdateWindowSurface(window_);
        else if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
        draw_all_ = false;
    }

    bool row_changed(int y) const {
        // One byte a pixel, the palette index, so a row is SCREEN_WIDTH bytes.
        size_t at = size_t(y) * SCREEN_WIDTH;
        return std::memcmp(composed_.data() + at, shown_.data() + at, SCREEN_WIDTH) != 0;
    }

    // Screen rows first to last changed: they are coloured, scaled and put in the surface.
    void draw_rows(int first, int last) {
        size_t begin = size_t(first) * SCREEN_WIDTH, end = size_t(last + 1) * SCREEN_WIDTH;
        // shown_ must follow the surface, or row_changed() would compare the next frame with the
        // wrong one.
        std::copy(composed_.begin() + ptrdiff_t(begin), composed_.begin() + ptrdiff_t(end),
                  shown_.begin() + ptrdiff_t(begin));
        const PaletteColours& palette = shown_colours();
        // The top byte makes the pixel opaque, and & 15 keeps the index within 16 colours.
        // colours_ covers the whole screen, so rows outside the run keep their colours from
        // earlier frames.
        for (size_t i = begin; i < end; ++i) colours_[i] = 0xFF000000u | palette[composed_[i] & 15];
        PictureScaler::Rows rows = scaler_.rows_for(first, last);
        // A run of screen rows may have no picture row of its own; there is then nothing to draw
        // or send.
        if (rows.first > rows.last) return;
        int count = rows.last - rows.first + 1;
        band_.resize(size_t(picture_.width) * size_t(count));
        scaler_.draw_rows(colours_.data(), rows.first, rows.last, band_.data(), picture_.width);
        // The first byte of the band in the surface: whole rows are counted by pitch, which may
        // exceed the visible width, and the columns by the bytes of a pixel.
        auto* target = static_cast<uint8_t*>(surface_->pixels) + (picture_.y + rows.first) * surface_->pitch +
                       picture_.x * surface_->format->BytesPerPixel;
        // band_ is 32-bit ARGB with rows of width * 4 bytes; the surface may have another pixel
        // format, so SDL converts while copying.
        SDL_ConvertPixels(picture_.width, count, SDL_PIXELFORMAT_ARGB8888, band_.data(), picture_.width * 4,
                          surface_->format->format, target, surface_->pitch);
        rects_.push_back({picture_.x, picture_.y + rows.first, picture_.width, count});
    }

    // Handles what is waiting (or waits up to wait_ms for it); true when input came.
    bool handle_events(bool block, int wait_ms) {
        // Only the first fetch may block. After it the queue is emptied without waiting, so a
        // burst of mouse moves is dealt with before the next frame.
        bool input = false;
        SDL_Event e;
        bool got = block ? SDL_WaitEventTimeout(&e, wait_ms) != 0 : SDL_PollEvent(&e) != 0;
        while (got) {
            // With |= every event is handled, even once an earlier one has counted as input.
            input |= handle(e);
            got = SDL_PollEvent(&e) != 0;
        }
        return input;
    }

    void pointer_at(int x, int y) { mouse_driver_pointer_moved(screen_x_at(picture_, x), screen_y_at(picture_, y)); }

    // True means that the program has something to look at, and it ends idle_wait(). Events that
    // concern only the window return false.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
        // The case has no break: end_program must not come back, or control would run on into the
        // text case.
        case SDL_QUIT: end_program(close_status());
        case SDL_TEXTINPUT: {
            // key_down() pushes the control codes for Ctrl with a letter; text arriving with Ctrl
            // held is dropped so that the key does not count twice.
            if (SDL_GetModState() & KMOD_CTRL) return false;
            bool any = false;
            for (const char* p = e.text.text; *p; ++p) {
                auto c = uint8_t(*p);
                // Printable ASCII only. The bytes of other characters are 0x80 or above in UTF-8
                // and are passed over one by one.
                if (c >= 0x20 && c < 0x7F) {
                    key_push(c);
                    any = true;
                }
            }
            return any;
        }
        case SDL_KEYDOWN: return key_down(e.key.keysym);
        case SDL_MOUSEMOTION: pointer_at(e.motion.x, e.motion.y); return true;
        case SDL_MOUSEWHEEL: {
            // Some systems turn the wheel's sense round ("natural" scrolling) and say so.
            int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            mouse_driver_wheel_turned(notches);
            // A purely sideways turn has y 0 and is no input.
            return notches != 0;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Left is bit 1, right is bit 2 and every other button shares bit 4. With left held,
            // pressing right gives 3, and letting go of left then gives 2.
            int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 4;
            buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
            // The position goes first, so that the driver already has the place of the click when
            // the buttons change.
            pointer_at(e.button.x, e.button.y);
            mouse_driver_buttons_changed(buttons_);
            return true;
        }
        case SDL_WINDOWEVENT:
            // A new size is taken at the next frame; an uncovered window gets the picture again.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) framebuffer().dirty = true;
            // The surface still holds the last frame, so it is sent again without drawing; before
            // the first frame there is none.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED && surface_) SDL_UpdateWindowSurface(window_);
            return false;
        default: return e.type == wake_event;
        }
    }

    bool key_down(const SDL_Keysym& k) {
        if (k.sym == SDLK_F12) {
            save_screenshot();
            return false;
        }
        // Stands before the switch below, which would otherwise push ENTER for Alt+Enter.
        if (k.sym == SDLK_RETURN && (k.mod & KMOD_ALT)) {
            set_fullscreen(!fullscreen_);
            return false;
        }
        if ((k.mod & KMOD_CTRL) && k.sym >= SDLK_a && k.sym <= SDLK_z) {
            // Ctrl+A gives 1, Ctrl+C gives 3 and Ctrl+Z gives 26, as the key codes of the letters
            // follow one another.
            key_push(uint8_t(k.sym - SDLK_a + 1));
            return true;
        }
        int scan = scan_code_of(k.sym);
        if (scan >= 0) {
            key_push_extended(uint8_t(scan));
            return scan != key_code::F5; // the palette's key: nothing for the program
        }
        switch (k.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key_push(key_code::ENTER); return true;
        case SDLK_ESCAPE: key_push(key_code::ESC); return true;
        case SDLK_BACKSPACE: key_push(key_code::BACKSPACE); return true;
        case SDLK_TAB: key_push(key_code::TAB); return true;
        // Printable characters end here without being pushed; they arrive as SDL_TEXTINPUT, with
        // shift and the keyboard layout applied.
        default: return false;
        }
    }

    // Into the user's pictures folder, not wherever the program was started.
    void save_screenshot() {
        LocalTime t = local_time(clock_now_seconds());
        char stem[64];
        std::snprintf(stem, sizeof stem, "orika-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
        std::string why;
        std::string folder = pictures_folder(why);
        // An empty folder means there is nowhere to write, with the reason in why. The outcome
        // goes both to the terminal and to the title, as the program may have been started without
        // a terminal in view.
        if (folder.empty()) {
            std::cerr << "orika: cannot write the screenshot " << stem << ".png: " << why << "\n";
            show_title_notice("cannot write the screenshot " + std::string(stem) + ".png: " + why);
            return;
        }
        std::string path = unused_picture_path(folder, stem);
        if (write_screenshot(path)) {
            std::cerr << "orika: screenshot saved as " << path << "\n";
            show_title_notice("screenshot saved as " + path);
        } else {
            std::cerr << "orika: cannot write the screenshot " << path << "\n";
            show_title_notice("cannot write the screenshot " + path);
        }
    }

    const int forced_scale_; // 0: the largest that fits
    int windowed_scale_ = 1;
    bool fullscreen_;
    bool window_manager_ = true; // one that acts on a request for full screen
    SDL_Window* window_ = nullptr;
    // Belongs to the window: SDL frees it, so it is kept only for comparison and drawing.
    SDL_Surface* surface_ = nullptr;
    int surface_w_ = 0, surface_h_ = 0;
    // The picture's place and size within the window; drawing and the pointer's conversions both
    // depend on it.
    PictureRect picture_;
    PictureScaler scaler_;
    bool draw_all_ = true;
    const PaletteColours* colours_drawn_ = nullptr;
    // Palette indexes: composed_ is the frame being made, shown_ what the surface was last given.
    std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> composed_{}, shown_{};
    std::array<uint32_t, SCREEN_WIDTH * SCREEN_HEIGHT> colours_{};
    // Working space for draw_rows(), kept as a member so that its memory is used again from run to
    // run.
    std::vector<uint32_t> band_;
    std::vector<SDL_Rect> rects_;
    std::string note_;
    int64_t notice_until_ = 0; // real time at which a title notice gives way to the note
    // The buttons held now, in the bits that handle() assigns; the driver is given the whole state
    // each time.
    int buttons_ = 0;
    // Real time before which no frame is drawn; 0 lets the next one out at once.
    int64_t next_frame_ = 0;
    std::atomic<bool> woken_{false};
};

void warp_pointer(int x, int y) {
    if (the_backend) the_backend->warp(x, y);
}

} // namespace

// Opening is apart from the constructor so that it can report a reason. If it fails, the
// destructor closes whatever had been opened and shuts SDL down.
std::unique_ptr<Backend> make_window_backend(int scale, bool fullscreen, std::string& error) {
    auto b = std::make_unique<WindowBackend>(scale, fullscreen);
    if (!b->open(error)) return nullptr;
    return b;
}

} // namespace platform
