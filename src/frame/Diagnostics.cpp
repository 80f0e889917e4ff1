#include "host/system/CTime.h"
#include "host/system/Debug.h"
#include "vantrel/geometry/DbxUtils.h"

HMODULE DbxUtils::wrapper_instance = nullptr;
std::time_t DbxUtils::stop_watch = 0;

namespace {

constexpr const wchar_t* kWrapperName = L"Lorimet.dll";
constexpr DWORD kMaxPath = 260;

using LogFunction = void (*)(const CString& text);
using ResourceFunction = CString (*)(const CString& key);

/// The wrapper library, taken with a reference of this module's own the first time the application has it loaded.
HMODULE wrapper() {
    if (DbxUtils::wrapper_instance != nullptr) return DbxUtils::wrapper_instance;
    const HMODULE loaded = GetModuleHandleW(kWrapperName);
    if (loaded == nullptr) return nullptr;
    wchar_t path[kMaxPath] = {};
    if (GetModuleFileNameW(loaded, path, kMaxPath) == 0) return nullptr;
    DbxUtils::wrapper_instance = LoadLibraryW(path);
    return DbxUtils::wrapper_instance;
}

template <class Function>
Function wrapperExport(const char* name) {
    const HMODULE library = wrapper();
    if (library == nullptr) return nullptr;
    // An export is found as a generic entry and called as the function it is known to be.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

/// Two digits below 10, as many as it takes above.
CString clockPart(long long value) {
    CString text;
    text.Format(value < 10 ? L"0%d" : L"%d", static_cast<int>(value));
    return text;
}

CString clockText(long long hours, long long minutes, long long seconds) {
    CString text;
    text.Format(L"%s:%s:%s", clockPart(hours), clockPart(minutes), clockPart(seconds));
    return text;
}

void sendLine(const CString& line) {
    OutputDebugStringW(line);
}

}  // namespace

DbxUtils::DbxUtils() {
    m_tol.setEqualPoint(0.0001);
    m_tol.setEqualVector(0.0001);
    stop_watch = CTime::GetCurrentTime().GetTime();
}

DbxUtils::~DbxUtils() {
    if (wrapper_instance == nullptr) return;
    FreeLibrary(wrapper_instance);
    wrapper_instance = nullptr;
}

void DbxUtils::Log(const CString& text) {
    if (const auto log = wrapperExport<LogFunction>("LogFnc")) log(text);
}

CString DbxUtils::GetResourceKey(const CString& key) {
    const auto resource = wrapperExport<ResourceFunction>("GetResourceFnc");
    return resource == nullptr ? CString() : resource(key);
}

CString DbxUtils::GetPromptByResourceKey(const CString& key, const CString& prefix, const CString& suffix) {
    CString prompt;
    prompt.Format(L"%s%s%s", prefix, GetResourceKey(key), suffix);
    return prompt;
}

CString DbxUtils::StartTimeCouter() {
    const CTime now = CTime::GetCurrentTime();
    stop_watch = now.GetTime();
    return clockText(now.GetHour(), now.GetMinute(), now.GetSecond());
}

CString DbxUtils::EndTimeCouter() {
    const long long elapsed = CTime::GetCurrentTime().GetTime() - stop_watch;
    return clockText((elapsed / 3600) % 24, elapsed / 60 - 60 * (elapsed / 3600), elapsed % 60);
}

void DbxUtils::DebugOutput(const Adesk::Int32& value) {
    CString line;
    line.Format(L"%d \n", value);
    sendLine(line);
}

void DbxUtils::DebugOutput(const double& value) {
    CString line;
    line.Format(L"%.4f \n", value);
    sendLine(line);
}

void DbxUtils::DebugOutput(const CString& text) {
    CString line;
    line.Format(L"%s \n", text);
    sendLine(line);
}

void DbxUtils::DebugOutput(const AcGePoint3d& point) {
    CString line;
    line.Format(L"(%.2f,%.2f,%.2f) \n", point.x, point.y, point.z);
    sendLine(line);
}

void DbxUtils::DebugOutput(const AcGeVector3d& vector) {
    CString line;
    line.Format(L"(%.2f,%.2f,%.2f) \n", vector.x, vector.y, vector.z);
    sendLine(line);
}

void DbxUtils::DebugOutput(const AcGePoint3d& point, const wchar_t* label, const wchar_t* file, int line) {
    CString text;
    text.Format(L"[%s:%d]%s: (%.2f,%.2f,%.2f) \n", file, line, label, point.x, point.y, point.z);
    sendLine(text);
}

void DbxUtils::DebugOutput(const AcGeVector3d& vector, const wchar_t* label, const wchar_t* file, int line) {
    CString text;
    text.Format(L"[%s:%d]%s: (%.2f,%.2f,%.2f) \n", file, line, label, vector.x, vector.y, vector.z);
    sendLine(text);
}
