// Preloaded into the viewer by the interaction benchmark: logs, with the monotonic clock, every frame the
// viewer puts on the screen (each glXSwapBuffers, stamped when it returns) and every input event its
// X connection receives (key, button and pointer events, also those of the X input extension that Qt
// uses for the mouse), so that the benchmark measures from outside, from the event's arrival in the
// program to the frame that shows its effect. Nothing in the viewer knows of it.
//
// The log is the file TORSANEL_FRAME_LOG names, one line per record:
//   S <ns>            a buffer swap returned
//   E <ns> <kind>     an input event arrived: 2 key press, 3 key release, 4 button press, 5 button
//                     release, 6 pointer motion (the same numbers for core and input-extension events)
// Without the variable the library only passes the calls on.
//
// Without the X headers: the library is built with nothing beyond the C library, and the
// structures read are only the first bytes of an event, which the X protocol fixes.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

using SwapFunction = void (*)(void*, unsigned long);
using EventFunction = void* (*)(void*);

int g_log = -1;
std::once_flag g_open;

void OpenLog() {
    const char* path = std::getenv("TORSANEL_FRAME_LOG");
    if (path && *path)
        g_log = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

// One write per record: with O_APPEND the two threads that log (Qt reads X events on a thread of its
// own) never interleave within a line, and a viewer killed at the end leaves a whole log.
void Log(char type, int kind) {
    std::call_once(g_open, OpenLog);
    if (g_log < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    char line[64];
    const int n = kind ? std::snprintf(line, sizeof line, "%c %lld %d\n", type, ns, kind)
                       : std::snprintf(line, sizeof line, "%c %lld\n", type, ns);
    if (::write(g_log, line, static_cast<std::size_t>(n)) < 0)
        return;
}

template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// An event's kind: the core event code, or, for a generic event (code 35) of the input extension, its
// event type; both number key press 2 to motion 6 alike. 0 for anything else.
int InputKind(const unsigned char* event) {
    if (!event)
        return 0;
    int code = event[0] & 0x7f;
    if (code == 35)
        code = event[8] | (event[9] << 8);
    return code >= 2 && code <= 6 ? code : 0;
}

void* LogEvent(void* event) {
    if (const int kind = InputKind(static_cast<const unsigned char*>(event)))
        Log('E', kind);
    return event;
}

} // namespace

extern "C" {

void glXSwapBuffers(void* display, unsigned long drawable) {
    static const SwapFunction real = Next<SwapFunction>("glXSwapBuffers");
    if (real)
        real(display, drawable);
    Log('S', 0);
}

void* xcb_wait_for_event(void* connection) {
    static const EventFunction real = Next<EventFunction>("xcb_wait_for_event");
    return LogEvent(real ? real(connection) : nullptr);
}

void* xcb_poll_for_event(void* connection) {
    static const EventFunction real = Next<EventFunction>("xcb_poll_for_event");
    return LogEvent(real ? real(connection) : nullptr);
}

void* xcb_poll_for_queued_event(void* connection) {
    static const EventFunction real = Next<EventFunction>("xcb_poll_for_queued_event");
    return LogEvent(real ? real(connection) : nullptr);
}

} // extern "C"
