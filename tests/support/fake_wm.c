// A stand-in window manager for the real-window tests under Xvfb, which has
// none: it does only what a desktop's does for full screen. A client's
// _NET_WM_STATE request (add, remove or toggle _NET_WM_STATE_FULLSCREEN) sets
// the property and gives the window the whole screen, or its size and place
// from before. It prints "ready" once it listens.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <stdio.h>

struct Saved { Window w; int x, y; unsigned width, height; int full; };
static struct Saved saved[16];

static struct Saved *find(Window w)
{
    for (int i = 0; i < 16; i++) if (saved[i].w == w) return &saved[i];
    for (int i = 0; i < 16; i++) if (!saved[i].w) { saved[i].w = w; return &saved[i]; }
    return &saved[0];
}

int main(void)
{
    Display *d = XOpenDisplay(NULL);
    if (!d) return 1;
    Window root = DefaultRootWindow(d);
    Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != ClientMessage || e.xclient.message_type != state) continue;
        if ((Atom)e.xclient.data.l[1] != fullscreen && (Atom)e.xclient.data.l[2] != fullscreen) continue;
        Window w = e.xclient.window;
        struct Saved *s = find(w);
        long action = e.xclient.data.l[0]; // 0 remove, 1 add, 2 toggle
        int want = action == 2 ? !s->full : action == 1;
        if (want == s->full) continue;
        if (want) {
            Window child, r;
            unsigned border, depth;
            XGetGeometry(d, w, &r, &s->x, &s->y, &s->width, &s->height, &border, &depth);
            XTranslateCoordinates(d, w, root, 0, 0, &s->x, &s->y, &child);
            XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, (unsigned char *)&fullscreen, 1);
            XMoveResizeWindow(d, w, 0, 0, (unsigned)DisplayWidth(d, 0), (unsigned)DisplayHeight(d, 0));
        } else {
            XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, NULL, 0);
            XMoveResizeWindow(d, w, s->x, s->y, s->width, s->height);
        }
        s->full = want;
        XSync(d, False);
    }
}
