#pragma once

#include <string>

#include "host/Export.h"
#include "host/system/Types.h"

class CString;

/// Sends a text to the debugger. The host keeps every text sent, in order, for a test to read.
HOST_API void OutputDebugStringW(LPCWSTR text);
/// Narrow text is taken as UTF-8.
HOST_API void OutputDebugStringA(LPCSTR text);

/// Writes diagnostics to the debugger output.
class HOST_API CDumpContext {
public:
    CDumpContext& operator<<(LPCSTR text);
    CDumpContext& operator<<(LPCWSTR text);
    CDumpContext& operator<<(const CString& text);
    CDumpContext& operator<<(int value);
    CDumpContext& operator<<(unsigned int value);
    CDumpContext& operator<<(long long value);
    CDumpContext& operator<<(double value);
    CDumpContext& operator<<(const void* address);
};

namespace host {

/// Everything sent to the debugger since the last clearing, joined in order.
HOST_API std::wstring debugOutput();
HOST_API void clearDebugOutput();

}  // namespace host
