#pragma once

#include <cstdarg>
#include <string>

#include "host/Adesk.h"
#include "host/Export.h"
#include "host/system/CString.h"

namespace host {

/// Formats as `CString::Format` does and appends the text to the host's command line; answers its length.
HOST_API int printOnCommandLine(const ACHAR* format, ...);
HOST_API int printOnCommandLineV(const ACHAR* format, va_list args);

/// Everything printed on the command line since the last clearing, in order.
HOST_API std::wstring commandLineOutput();
HOST_API void clearCommandLine();

}  // namespace host

/// Prints on the host's command line with the formatting rules of `CString::Format` (a `CString` argument is
/// passed as its text); answers the number of characters printed.
template <class... Args>
int acutPrintf(const ACHAR* format, const Args&... args) {
    return host::printOnCommandLine(format, host::printfArgument(args)...);
}
