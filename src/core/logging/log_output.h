#pragma once

#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "core/logging/log_record.h"
#include "core/logging/sink_filter.h"

namespace core::logging {

// The program's start-up set-up of the outputs: decides whether the console
// gets colours, puts the default log file path "<program>.log" (current
// directory) in place and closes a log file that is open. Logging works
// without it (the same set-up happens on first use).
void initLogging();

// Whether ANSI colours are used for a C stream: only on a terminal, and not
// while "NO_COLOR" is set and not empty.
bool detectColourSupport(std::FILE* file);

// "<program file name without extension>.log".
std::string defaultLogFilePath();

// Start-up log set-up: closes the open log file, creates the folders of `path`,
// opens it for appending and makes it the file sink's file. On failure the run
// has no log file from then on (the path is empty and the file sink writes
// nothing), one line on standard error names the folder and the reason, and
// false comes back.
bool setLogFile(const std::string& path);

// The file sink's path (the default until setLogFile, empty after it failed).
std::string logFilePath();
bool logFileOpen();

// Opens the log file when bit 1 is set, it is not open and there is a path;
// raises IOError "cannot open: <path>".
void ensureLogFileOpen(SinkMask mask);

// Ends each used sink's line with CR LF and writes it out.
void endLogRecord(LogRecord& r, SinkMask mask);

// One run of bytes to a C stream, flushed; a failure is reported, not raised.
void writeToFile(const std::byte* bytes, size_t length, std::FILE* file);

// "[Scrivra] Log message not delivered: " and the message, then the error's text
// and a line feed, on standard error.
void reportLogFailure(std::string_view message, const std::exception* error);

// "[Scrivra] No log file in <folder>: <reason>; this run logs to the console
// only" and a line feed, on standard error: the one report of a failed setLogFile.
void reportNoLogFile(std::string_view folder, int code);

// Where the console lines go and whether they are coloured (tests; null
// restores standard output with the start-up colour decision).
void setConsoleOutput(std::FILE* file, bool colours);
// Where failure reports go (tests; null restores standard error).
void setFailureOutput(std::FILE* file);

bool consoleColours();

}  // namespace core::logging
