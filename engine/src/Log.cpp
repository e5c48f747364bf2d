#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/Observer.h"

namespace eng {

namespace {

bool g_errorsToStderr = false;
bool g_debugToStderr = false;

// Longer lines are cut: the log is for people, not data.
constexpr size_t kLineMax = 1024;

void emit(bool isError, const char* fmt, va_list args) {
    char line[kLineMax];
    vsnprintf(line, sizeof line, fmt, args);
    if (isError ? g_errorsToStderr : g_debugToStderr)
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
    emit(false, fmt, args);
    va_end(args);
}

void logError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(true, fmt, args);
    va_end(args);
}

void setLogToStderr(bool errors, bool debug) {
    g_errorsToStderr = errors;
    g_debugToStderr = debug;
}

void setLogToStderr(bool on) {
    setLogToStderr(on, on);
}

}  // namespace eng
