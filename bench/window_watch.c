/* Starts a program and reports when its first windows are on the screen: mapped
 * and drawn into (the X server's damage record), timed from just before the
 * program is started. One client watches the whole time, so the figure carries
 * no polling delay and no cost of starting a probe process per look.
 *
 * Usage: window_watch COUNT PROGRAM [ARGS...]
 * Prints the program's process number on the first line, then, once COUNT of its
 * top-level windows have been mapped and drawn into, the milliseconds since the
 * start, and exits leaving the program running. Exits 1 after 10 s without them.
 * Needs an X display (DISPLAY) with the DAMAGE extension, as Xvfb has. */
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

enum { kMaxWindows = 256 };

struct Seen {
    xcb_window_t window;
    int mapped;
    int drawn;
};

static struct Seen seen[kMaxWindows];
static int seenCount;

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static struct Seen* find(xcb_window_t window) {
    for (int i = 0; i < seenCount; ++i)
        if (seen[i].window == window) return &seen[i];
    return NULL;
}

static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

/* The process number the window's owner gave it (_NET_WM_PID), or -1. */
static long ownerOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), NULL);
    long pid = -1;
    if (r && xcb_get_property_value_length(r) == 4) pid = *(const uint32_t*)xcb_get_property_value(r);
    free(r);
    return pid;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: window_watch COUNT PROGRAM [ARGS...]\n");
        return 2;
    }
    const int want = atoi(argv[1]);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "window_watch: no display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        fprintf(stderr, "window_watch: the display has no DAMAGE extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), NULL));
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));

    fflush(stdout);
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    printf("%ld\n", (long)child);
    fflush(stdout);

    struct pollfd p = {xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        xcb_generic_event_t* e;
        while ((e = xcb_poll_for_event(c))) {
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY && seenCount < kMaxWindows) {
                // Watched for drawing from its creation, before anything can be drawn.
                const xcb_window_t w = ((xcb_create_notify_event_t*)e)->window;
                seen[seenCount++] = (struct Seen){w, 0, 0};
                xcb_damage_create(c, xcb_generate_id(c), w, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            } else if (type == XCB_MAP_NOTIFY) {
                struct Seen* s = find(((xcb_map_notify_event_t*)e)->window);
                if (s && ownerOf(c, s->window, pidAtom) == child) s->mapped = 1;
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                struct Seen* s = find(((xcb_damage_notify_event_t*)e)->drawable);
                if (s) s->drawn = 1;
            }
            free(e);
        }
        int shown = 0;
        for (int i = 0; i < seenCount; ++i) shown += seen[i].mapped && seen[i].drawn;
        if (shown >= want) {
            printf("%.1f\n", nowMs() - start);
            return 0;
        }
        if (xcb_connection_has_error(c) || nowMs() - start > 10000) {
            fprintf(stderr, "window_watch: the program did not show %d window(s)\n", want);
            return 1;
        }
        xcb_flush(c);
        poll(&p, 1, 100);
    }
}
