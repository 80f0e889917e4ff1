/*
 * Records debug text in one process-wide string, guarded by a mutex, for the host to read back or
 * clear. The dump context's operators turn their value into text and end in the same output
 * functions, so dumps and plain debug output share one record in order of arrival.
 */
#include "host/system/Debug.h"

#include <mutex>

#include "host/system/CString.h"
#include "system/Utf.h"

namespace {

struct DebugOutput {
    std::mutex mutex;
    std::wstring text;
};

DebugOutput& output() {
    static DebugOutput recorded;
    return recorded;
}

}  // namespace

void OutputDebugStringW(LPCWSTR text) {
    // Null text is ignored; appending a null pointer to the string would be undefined.
    if (!text) return;
    DebugOutput& recorded = output();
    const std::lock_guard lock(recorded.mutex);
    recorded.text += text;
}

void OutputDebugStringA(LPCSTR text) {
    if (text) OutputDebugStringW(host::fromUtf8(text).c_str());
}

CDumpContext& CDumpContext::operator<<(LPCSTR text) {
    OutputDebugStringA(text);
    return *this;
}

CDumpContext& CDumpContext::operator<<(LPCWSTR text) {
    OutputDebugStringW(text);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CString& text) {
    return *this << text.GetString();
}

CDumpContext& CDumpContext::operator<<(int value) {
    return *this << static_cast<long long>(value);
}

CDumpContext& CDumpContext::operator<<(unsigned int value) {
    // Widening keeps large values positive: 4294967295 prints as itself and not as -1.
    return *this << static_cast<long long>(value);
}

CDumpContext& CDumpContext::operator<<(long long value) {
    CString text;
    text.Format(L"%lld", value);
    return *this << text;
}

CDumpContext& CDumpContext::operator<<(double value) {
    CString text;
    // Seventeen significant digits are enough to read the same double back, which is why 0.1
    // prints as 0.10000000000000001.
    text.Format(L"%.17g", value);
    return *this << text;
}

CDumpContext& CDumpContext::operator<<(const void* address) {
    CString text;
    text.Format(L"%p", address);
    return *this << text;
}

namespace host {

std::wstring debugOutput() {
    DebugOutput& recorded = output();
    const std::lock_guard lock(recorded.mutex);
    return recorded.text;
}

void clearDebugOutput() {
    DebugOutput& recorded = output();
    const std::lock_guard lock(recorded.mutex);
    recorded.text.clear();
}

}  // namespace host
