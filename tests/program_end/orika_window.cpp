#include "orika_window.h"

#include <X11/Xlib.h>

bool orika_window_shown(const std::string& display_name) {
    Display* d = XOpenDisplay(display_name.c_str());
    if (!d) return false;
    bool found = false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(d, children[i], &name) && name) {
                found = std::string(name).rfind("orika", 0) == 0;
                XFree(name);
            }
        }
        if (children) XFree(children);
    }
    XCloseDisplay(d);
    return found;
}

bool x_display_answers(const std::string& display_name) {
    Display* d = XOpenDisplay(display_name.c_str());
    if (d) XCloseDisplay(d);
    return d != nullptr;
}
