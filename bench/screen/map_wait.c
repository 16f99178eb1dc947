/* Times a program's start on the screen: from its start until a top-level window whose title
 * matches a pattern is on the screen, i.e. mapped with that title, or given that title while it is
 * mapped. Seen from the root window's MapNotify (with a window manager, for the frame it maps
 * around the program's window) and the PropertyNotify of WM_NAME on the mapped window and its
 * descendants. Then ends the program's process group.
 *
 *     map_wait PATTERN SECONDS COMMAND [ARGUMENT...]
 *
 * Prints the milliseconds on standard output; exit status 1 when no such window was shown in
 * time, 2 on a usage or X error. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <errno.h>
#include <poll.h>
#include <regex.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* Windows that end while they are looked at give errors that mean only "not this one". */
static int IgnoreError(Display* display, XErrorEvent* error)
{
    (void)display, (void)error;
    return 0;
}

static int Matches(Display* display, Window window, const regex_t* pattern)
{
    XTextProperty name;
    int found = 0;
    if (XGetWMName(display, window, &name) && name.value != NULL) {
        found = regexec(pattern, (const char*)name.value, 0, NULL, 0) == 0;
        XFree(name.value);
    }
    return found;
}

/* The window or one of its descendants (a window manager's frame holds the program's window).
 * With `watch`, each window looked at also reports changes of its properties from now on, so
 * that a title given after the map is seen. */
static int TreeMatches(Display* display, Window window, const regex_t* pattern, int depth, int watch)
{
    if (watch)
        XSelectInput(display, window, PropertyChangeMask);
    if (Matches(display, window, pattern))
        return 1;
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    int found = 0;
    if (depth < 3 && XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = TreeMatches(display, children[i], pattern, depth + 1, watch);
        if (children != NULL)
            XFree(children);
    }
    return found;
}

static int Viewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

static void EndGroup(pid_t group)
{
    kill(-group, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(group, NULL, WNOHANG) == group)
            break;
        usleep(10000);
    }
    kill(-group, SIGKILL);
    waitpid(group, NULL, 0);
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: map_wait PATTERN SECONDS COMMAND [ARGUMENT...]\n");
        return 2;
    }
    regex_t pattern;
    if (regcomp(&pattern, argv[1], REG_EXTENDED | REG_NOSUB) != 0) {
        fprintf(stderr, "map_wait: bad pattern %s\n", argv[1]);
        return 2;
    }
    const double limit = atof(argv[2]);
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "map_wait: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    const double start = Now();
    if (posix_spawnp(&child, argv[3], NULL, &attributes, argv + 3, environ) != 0) {
        fprintf(stderr, "map_wait: cannot start %s\n", argv[3]);
        return 2;
    }
    const int connection = ConnectionNumber(display);
    double mapped = -1;
    while (mapped < 0) {
        while (XPending(display) > 0 && mapped < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root &&
                TreeMatches(display, event.xmap.window, &pattern, 0, 1))
                mapped = Now();
            else if (event.type == PropertyNotify &&
                     (event.xproperty.atom == XA_WM_NAME || event.xproperty.atom == net_wm_name) &&
                     Matches(display, event.xproperty.window, &pattern) && Viewable(display, event.xproperty.window))
                mapped = Now();
        }
        if (mapped >= 0)
            break;
        const double left = start + limit - Now();
        if (left <= 0 || waitpid(child, NULL, WNOHANG) == child)
            break;
        struct pollfd wait = {connection, POLLIN, 0};
        poll(&wait, 1, (int)(left * 1000) + 1);
    }
    EndGroup(child);
    XCloseDisplay(display);
    if (mapped < 0) {
        fprintf(stderr, "map_wait: no window titled like '%s' was shown within %.0f s\n", argv[1], limit);
        return 1;
    }
    printf("%.2f\n", (mapped - start) * 1000);
    return 0;
}
