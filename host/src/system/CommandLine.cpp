/*
 * Collects text printed on the command line in one process-wide string, guarded by a mutex, until
 * it is read back or cleared.
 */
#include "host/system/CommandLine.h"

#include <mutex>

namespace host {

namespace {

struct CommandLine {
    std::mutex mutex;
    std::wstring text;
};

CommandLine& commandLine() {
    static CommandLine line;
    return line;
}

}  // namespace

int printOnCommandLine(const ACHAR* format, ...) {
    va_list args;
    va_start(args, format);
    const int length = printOnCommandLineV(format, args);
    va_end(args);
    return length;
}

int printOnCommandLineV(const ACHAR* format, va_list args) {
    if (!format) return 0;
    CString text;
    // Formatting is done before the lock is taken, so other threads wait only for the append.
    text.FormatV(format, args);
    CommandLine& line = commandLine();
    const std::lock_guard lock(line.mutex);
    line.text += text.str();
    return text.GetLength();
}

std::wstring commandLineOutput() {
    CommandLine& line = commandLine();
    const std::lock_guard lock(line.mutex);
    // The copy is made while the lock is still held, so it cannot catch a half-finished append.
    return line.text;
}

void clearCommandLine() {
    CommandLine& line = commandLine();
    const std::lock_guard lock(line.mutex);
    line.text.clear();
}

}  // namespace host
