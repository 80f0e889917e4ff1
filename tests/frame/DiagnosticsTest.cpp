#include <gmock/gmock.h>

#include "host/system/Debug.h"
#include "host/system/Modules.h"
#include "host/system/Time.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// A global, because the log export is a plain function pointer and cannot carry a reference to the
// test.
CString lastLogLine;
void logLine(const CString& text) {
    lastLogLine = text;
}
CString resourceText(const CString& key) {
    // The angle brackets show that the text came through the export and not straight from the key.
    return L"<" + key + L">";
}

/// The application's wrapper library, put in the host's module table for one test.
class Wrapper {
public:
    explicit Wrapper(host::ModuleExports exports)
        : module_(host::registerModule(L"C:\\Program Files\\App\\Lorimet.dll", std::move(exports))) {}
    ~Wrapper() {
        // The module's own reference goes with a DbxUtils object.
        { DbxUtils release; }
        host::unregisterModule(module_);
    }
    // A copy would unregister the same module a second time.
    Wrapper(const Wrapper&) = delete;
    Wrapper& operator=(const Wrapper&) = delete;
    HMODULE module() const { return module_; }

private:
    HMODULE module_;
};

TEST(Diagnostics, LogAndResourcesNeedTheApplicationsWrapper) {
    lastLogLine = L"untouched";
    DbxUtils::Log(L"nobody hears this");
    EXPECT_EQ(lastLogLine, L"untouched");
    // Without the wrapper the resource part is empty, leaving only the prefix and the suffix.
    EXPECT_EQ(DbxUtils::GetPromptByResourceKey(L"KEY", L"Pick ", L":"), L"Pick :");

    const Wrapper wrapper(
        {{"LogFnc", reinterpret_cast<void*>(&logLine)}, {"GetResourceFnc", reinterpret_cast<void*>(&resourceText)}});
    DbxUtils::Log(L"a line");
    EXPECT_EQ(lastLogLine, L"a line");
    EXPECT_EQ(DbxUtils::GetPromptByResourceKey(L"KEY", L"Pick ", L":"), L"Pick <KEY>:");
    EXPECT_EQ(host::moduleLoadCount(wrapper.module()), 2);
}

TEST(Diagnostics, AWrapperWithoutTheExportsGivesNothing) {
    // The module is found but exports nothing, a different path from having no module at all.
    const Wrapper wrapper({});
    lastLogLine = L"untouched";
    DbxUtils::Log(L"a line");
    EXPECT_EQ(lastLogLine, L"untouched");
    EXPECT_EQ(DbxUtils::GetResourceKey(L"KEY"), L"");
}

TEST(Diagnostics, StopwatchCountsHoursMinutesAndSecondsWithoutDays) {
    const std::time_t start = 1700000000;  // 22:13:20 universal time
    host::setClock(start, 0);
    EXPECT_EQ(DbxUtils::StartTimeCouter(), L"22:13:20");
    // 3725 seconds are 3600 + 2 * 60 + 5.
    host::setClock(start + 3725);
    EXPECT_EQ(DbxUtils::EndTimeCouter(), L"01:02:05");
    // 90061 seconds are one day of 86400 plus 3661, and the day is dropped. The span still counts
    // from the first start, so reading the stopwatch does not reset it.
    host::setClock(start + 90061);
    EXPECT_EQ(DbxUtils::EndTimeCouter(), L"01:01:01");
    // Goes back to midnight and on to 07:03:09, to test the leading zeros.
    host::setClock(start - 22 * 3600 - 13 * 60 - 20 + 7 * 3600 + 3 * 60 + 9);
    EXPECT_EQ(DbxUtils::StartTimeCouter(), L"07:03:09");
    host::useSystemClock();
}

TEST(Diagnostics, ConstructingSetsTheSharedToleranceAndStartsTheStopwatch) {
    // The tolerance is static and constructing a DbxUtils overwrites it, so it is saved for later
    // tests.
    const AcGeTol saved = DbxUtils::m_tol;
    host::setClock(1000);
    {
        const DbxUtils utils;
        EXPECT_EQ(DbxUtils::m_tol.equalPoint(), 0.0001);
        EXPECT_EQ(DbxUtils::m_tol.equalVector(), 0.0001);
        EXPECT_EQ(DbxUtils::stop_watch, 1000);
    }
    host::useSystemClock();
    DbxUtils::m_tol = saved;
}

TEST(Diagnostics, DebugLinesHaveTheirFormats) {
    host::clearDebugOutput();
    DbxUtils::DebugOutput(Adesk::Int32{42});
    DbxUtils::DebugOutput(2.5);
    DbxUtils::DebugOutput(CString(L"text"));
    // 2.005 prints as 2.00 because the nearest double lies just below it.
    DbxUtils::DebugOutput(AcGePoint3d(1, 2.005, -3));
    DbxUtils::DebugOutput(AcGeVector3d(0, 1, 0), L"axis", L"frame.cpp", 12);
    EXPECT_EQ(host::debugOutput(), L"42 \n2.5000 \ntext \n(1.00,2.00,-3.00) \n[frame.cpp:12]axis: (0.00,1.00,0.00) \n");
}

}  // namespace
