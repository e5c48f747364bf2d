#pragma once
// The debug log: printf-style lines to stderr and the observer.
namespace eng {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Bad input the engine refused: one line, reported as an error.
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// An error that costs the player something (progress not kept): also on
// stderr when the log itself is not, so that every host shows it.
void logAlert(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Which lines also go to stderr: none by default (tests); errors and debug
// lines as the host asks (the window shows its errors, debug lines on -v).
void setLogToStderr(bool errors, bool debug);
// Both or neither.
void setLogToStderr(bool on);
// Off by default in tests; the runner turns it on.
void setAlertsToStderr(bool on);

}  // namespace eng
