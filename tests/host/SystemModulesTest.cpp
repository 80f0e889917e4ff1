#include <gmock/gmock.h>

#include <dlfcn.h>

#include <string>

#include "host/system/CString.h"
#include "host/system/Modules.h"

namespace {

int logged = 0;

int logLine(const CString& text) {
    return logged += text.GetLength();
}

class SystemModules : public testing::Test {
protected:
    void SetUp() override {
        wrapper_ = host::registerModule(L"C:\\App\\Lorimet.dll", {{"LogFnc", reinterpret_cast<void*>(&logLine)}});
    }
    void TearDown() override { host::unregisterModule(wrapper_); }

    HMODULE wrapper_ = nullptr;
};

TEST_F(SystemModules, FindsLoadedModulesByNameOrPathIgnoringCase) {
    EXPECT_EQ(GetModuleHandleW(L"lorimet.DLL"), wrapper_);
    EXPECT_EQ(GetModuleHandleW(L"c:/app/LORIMET.dll"), wrapper_);
    EXPECT_EQ(host::moduleLoadCount(wrapper_), 1);  // finding adds no reference
    EXPECT_EQ(GetModuleHandleW(L"D:\\App\\Lorimet.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(GetModuleHandleW(L"Lorimet"), nullptr);
    EXPECT_EQ(GetModuleHandleW(nullptr), nullptr);
}

TEST_F(SystemModules, GivesTheModulePathCutToTheBuffer) {
    wchar_t path[260] = {};
    EXPECT_EQ(GetModuleFileNameW(wrapper_, path, 260), 18u);
    EXPECT_EQ(std::wstring(path), L"C:\\App\\Lorimet.dll");
    wchar_t shortPath[5] = {L'x', L'x', L'x', L'x', L'x'};
    EXPECT_EQ(GetModuleFileNameW(wrapper_, shortPath, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::wstring(shortPath), L"C:\\A");
    EXPECT_EQ(GetModuleFileNameW(nullptr, path, 260), 0u);
}

TEST_F(SystemModules, CountsReferencesUntilTheModuleLeaves) {
    const HMODULE loaded = LoadLibraryW(L"C:\\App\\Lorimet.dll");
    ASSERT_EQ(loaded, wrapper_);
    EXPECT_EQ(host::moduleLoadCount(wrapper_), 2);

    using LogFunction = int (*)(const CString&);
    const auto log = reinterpret_cast<LogFunction>(GetProcAddress(loaded, "LogFnc"));
    ASSERT_NE(log, nullptr);
    logged = 0;
    EXPECT_EQ(log(CString(L"line")), 4);
    EXPECT_EQ(GetProcAddress(loaded, "GetResourceFnc"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

    EXPECT_TRUE(FreeLibrary(loaded));
    EXPECT_EQ(GetModuleHandleW(L"Lorimet.dll"), wrapper_);
    EXPECT_TRUE(FreeLibrary(loaded));
    EXPECT_EQ(host::moduleLoadCount(wrapper_), 0);
    EXPECT_EQ(GetModuleHandleW(L"Lorimet.dll"), nullptr);
    EXPECT_FALSE(FreeLibrary(loaded));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetProcAddress(loaded, "LogFnc"), nullptr);
}

TEST_F(SystemModules, NeverOpensALibraryThatIsNotLoaded) {
    EXPECT_EQ(LoadLibraryW(L"libuuid.so.1"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(LoadLibraryW(L"C:\\Other\\Lorimet.dll"), nullptr);
    EXPECT_EQ(host::moduleLoadCount(wrapper_), 1);
}

TEST_F(SystemModules, LooksUpExportsOfALibraryTheHostOpened) {
    void* library = dlopen("libuuid.so.1", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    const HMODULE module = host::registerLibrary(L"/usr/lib/libuuid.so.1", library);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "uuid_generate")), dlsym(library, "uuid_generate"));
    EXPECT_EQ(GetProcAddress(module, "no_such_export"), nullptr);
    host::unregisterModule(module);
    dlclose(library);
}

TEST_F(SystemModules, AnExtensionKeepsItsResourceLibrariesUntilItEnds) {
    AFX_EXTENSION_MODULE extension;
    EXPECT_FALSE(AfxInitExtensionModule(extension, nullptr));
    ASSERT_TRUE(AfxInitExtensionModule(extension, wrapper_));
    EXPECT_TRUE(AfxInitExtensionModule(extension, wrapper_));
    const int before = host::resourceLibraryCount();
    new CDynLinkLibrary(extension);  // owned by the chain
    EXPECT_EQ(host::resourceLibraryCount(), before + 1);
    AfxTermExtensionModule(extension);
    EXPECT_EQ(host::resourceLibraryCount(), before);
    EXPECT_FALSE(extension.bInitialized);
}

}  // namespace
