/*
 * Starts a private X server as a child process and looks at a display through Xlib. The
 * constructor learns the display number from a pipe, and the tests pass that name to the free
 * functions. Each of those opens its own connection and closes it again, so nothing is kept
 * between calls. An empty title or false can mean that no server answers as well as that there is
 * no window.
 */
#include "orika_window.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

Xvfb::Xvfb() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        std::freopen("/dev/null", "w", stderr);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // It writes the number once it takes connections, and a line end after it.
    std::string number;
    // With the parent's write end closed, a server that fails to start ends this loop, and the
    // number stays empty.
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    ::close(fds[0]);
    if (!number.empty() && x_display_answers(":" + number)) display_ = ":" + number;
}

void Xvfb::stop() {
    // Needed because kill with -1 would signal every process it may.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    // The destructor calls stop() again, which must then do nothing.
    pid_ = -1;
}

namespace {

// The first top-level window whose name starts with "orika", and that name.
Window find_orika_window(Display* d, std::string& title) {
    Window found = 0, root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(d, children[i], &name) && name) {
                if (std::string(name).rfind("orika", 0) == 0) {
                    found = children[i];
                    // Copied before XFree releases the name.
                    title = name;
                }
                XFree(name);
            }
        }
        if (children) XFree(children);
    }
    return found;
}

} // namespace

bool orika_window_shown(const std::string& display_name) { return !orika_window_title(display_name).empty(); }

std::string orika_window_title(const std::string& display_name) {
    Display* d = XOpenDisplay(display_name.c_str());
    if (!d) return "";
    std::string title;
    find_orika_window(d, title);
    XCloseDisplay(d);
    return title;
}

bool press_key_in_orika_window(const std::string& display_name, unsigned long keysym) {
    Display* d = XOpenDisplay(display_name.c_str());
    if (!d) return false;
    std::string title;
    Window w = find_orika_window(d, title);
    if (w) {
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
        XKeyEvent e{};
        e.display = d;
        e.window = w;
        e.root = DefaultRootWindow(d);
        e.same_screen = True;
        // Events carry the keycode of this server's keyboard, not the keysym.
        e.keycode = XKeysymToKeycode(d, KeySym(keysym));
        for (int type : {KeyPress, KeyRelease}) {
            e.type = type;
            XSendEvent(d, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
        }
        XFlush(d);
    }
    XCloseDisplay(d);
    return w != 0;
}

bool x_display_answers(const std::string& display_name) {
    Display* d = XOpenDisplay(display_name.c_str());
    if (d) XCloseDisplay(d);
    return d != nullptr;
}
