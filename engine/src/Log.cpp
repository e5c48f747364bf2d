/*
 * Formats a printf-style message into one bounded line, prints it to stderr if the switch for its
 * kind is on, then passes it to the registered observer, if there is one. The public functions
 * differ just in the kind they give emit. The switches start off, so until one is set the observer
 * alone sees messages.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/Observer.h"

namespace eng {

namespace {

bool g_errorsToStderr = false;
bool g_debugToStderr = false;
bool g_alertsToStderr = false;

enum class Kind { Log, Error, Alert };

// Longer lines are cut: the log is for people, not data.
constexpr size_t kLineMax = 1024;

void emit(Kind kind, const char* fmt, va_list args) {
    char line[kLineMax];
    vsnprintf(line, sizeof line, fmt, args);
    const bool isError = kind != Kind::Log;
    // Alerts print when either errors or alerts are switched on; setAlertsToStderr(true) alone
    // lets them through while plain errors stay quiet.
    if ((isError ? g_errorsToStderr : g_debugToStderr) || (kind == Kind::Alert && g_alertsToStderr))
        fprintf(stderr, "%s%s\n", isError ? "error: " : "", line);
    EngineObserver* o = observer();
    if (!o) return;
    if (isError)
        o->error(line);
    else
        o->log(line);
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(Kind::Log, fmt, args);
    va_end(args);
}

void logError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(Kind::Error, fmt, args);
    va_end(args);
}

void logAlert(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(Kind::Alert, fmt, args);
    va_end(args);
}

void setLogToStderr(bool errors, bool debug) {
    g_errorsToStderr = errors;
    g_debugToStderr = debug;
}

void setLogToStderr(bool on) {
    setLogToStderr(on, on);
}

void setAlertsToStderr(bool on) {
    g_alertsToStderr = on;
}

}  // namespace eng
