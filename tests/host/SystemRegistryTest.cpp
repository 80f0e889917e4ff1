/*
 * Exercises the host's registry functions from two sides: values go in through the Win32 calls or
 * the host's helpers and are read back through either. Both sides share one store, which the
 * fixture empties around each test. The access asked for when a key is opened decides what its
 * handle may do later. Sizes are in bytes and, for strings, count the terminating zero.
 */
#include <gmock/gmock.h>

#include <cwchar>
#include <string>

#include "host/system/Registry.h"

namespace {

class SystemRegistry : public testing::Test {
protected:
    // Clearing before the test as well as after keeps out values left by other code in the same
    // process.
    void SetUp() override { host::clearRegistry(); }
    void TearDown() override { host::clearRegistry(); }

    // Creates or opens the key, sets one string and answers the first status that is not a
    // success. The key is closed before the status of the write is returned, so a failed write
    // leaves no handle open.
    static LSTATUS writeString(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* text) {
        HKEY key = nullptr;
        DWORD disposition = 0;
        // The class parameter is a pointer to non-const text, which a string literal cannot be
        // passed to.
        wchar_t noClass[] = L"";
        LSTATUS status =
            RegCreateKeyExW(root, subKey, 0, noClass, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, &disposition);
        if (status != ERROR_SUCCESS) return status;
        // The size includes the zero: "C:\data\" has 8 characters, so 9 * sizeof(wchar_t) bytes
        // are stored.
        const auto bytes = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
        status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
        RegCloseKey(key);
        return status;
    }
};

TEST_F(SystemRegistry, KeepsStringValuesUnderKeysThatIgnoreCase) {
    ASSERT_EQ(writeString(HKEY_CURRENT_USER, L"Software\\Vantrel\\Paths", L"Data", L"C:\\data\\"), ERROR_SUCCESS);
    EXPECT_EQ(host::registryString(HKEY_CURRENT_USER, L"software\\VANTREL\\paths", L"DATA"), L"C:\\data\\");
    // The same path under another root finds nothing, since each root has its own tree.
    EXPECT_EQ(host::registryString(HKEY_LOCAL_MACHINE, L"Software\\Vantrel\\Paths", L"Data"), std::nullopt);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vantrel", 0, KEY_READ, &key), ERROR_SUCCESS);
    HKEY paths = nullptr;
    // A subkey path may start from an open key as well as from a root.
    ASSERT_EQ(RegOpenKeyExW(key, L"Paths", 0, KEY_READ, &paths), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // With a null data pointer the call reports only type and size, which is how a caller learns
    // how much to allocate.
    ASSERT_EQ(RegQueryValueExW(paths, L"data", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 9 * sizeof(wchar_t));

    // Four characters cannot hold the nine needed. The call must leave the buffer as it was and
    // put the needed size in the size argument.
    wchar_t small[4] = {L'k', L'e', L'p', L't'};
    DWORD smallSize = sizeof(small);
    EXPECT_EQ(RegQueryValueExW(paths, L"Data", nullptr, &type, reinterpret_cast<BYTE*>(small), &smallSize),
              ERROR_MORE_DATA);
    EXPECT_EQ(smallSize, 9 * sizeof(wchar_t));
    EXPECT_EQ(std::wstring(small, 4), L"kept");

    wchar_t buffer[16] = {};
    DWORD bufferSize = sizeof(buffer);
    ASSERT_EQ(RegQueryValueExW(paths, L"Data", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bufferSize),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(buffer), L"C:\\data\\");
    EXPECT_EQ(RegQueryValueExW(paths, L"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(paths), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The first close ended the handle, so the second one is told that it is invalid.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(SystemRegistry, OpensOnlyWhatExistsAndAllowsOnlyWhatWasAsked) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Nowhere", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    host::setRegistryString(HKEY_CURRENT_USER, L"Software\\Vantrel", L"Name", L"old");
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vantrel", 0, KEY_READ, &key), ERROR_SUCCESS);
    const wchar_t text[] = L"new";
    EXPECT_EQ(RegSetValueExW(key, L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text)),
              ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vantrel", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    DWORD size = 0;
    // Write access does not include reading, so even asking for the size is refused.
    EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    EXPECT_EQ(host::registryString(HKEY_CURRENT_USER, L"Software\\Vantrel", L"Name"), L"old");
    EXPECT_EQ(RegOpenKeyExW(reinterpret_cast<HKEY>(0x1234), L"", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
}

TEST_F(SystemRegistry, StoresStringsToTheirZeroAndOtherTypesAsBytes) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Values", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // Three of the four characters are passed and none is a zero. The value must end by its byte
    // count, giving "abc" without the "d".
    const wchar_t unterminated[] = {L'a', L'b', L'c', L'd'};
    ASSERT_EQ(RegSetValueExW(key, L"Cut", 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated), 3 * sizeof(wchar_t)),
              ERROR_SUCCESS);
    // The size covers the whole array, yet the string read back ends at the first zero.
    const wchar_t early[] = L"ab\0cd";
    ASSERT_EQ(RegSetValueExW(key, L"Early", 0, REG_SZ, reinterpret_cast<const BYTE*>(early), sizeof(early)),
              ERROR_SUCCESS);
    const wchar_t empty[] = L"";
    ASSERT_EQ(RegSetValueExW(key, L"Empty", 0, REG_SZ, reinterpret_cast<const BYTE*>(empty), sizeof(empty)),
              ERROR_SUCCESS);
    const DWORD number = 7;
    ASSERT_EQ(RegSetValueExW(key, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number)),
              ERROR_SUCCESS);
    EXPECT_EQ(host::registryString(HKEY_CURRENT_USER, L"Software\\Values", L"Cut"), L"abc");
    EXPECT_EQ(host::registryString(HKEY_CURRENT_USER, L"Software\\Values", L"Early"), L"ab");
    EXPECT_EQ(host::registryString(HKEY_CURRENT_USER, L"Software\\Values", L"Empty"), L"");
    // A value of another type gives no string at all, which differs from the empty string stored
    // under "Empty".
    EXPECT_EQ(host::registryString(HKEY_CURRENT_USER, L"Software\\Values", L"Number"), std::nullopt);

    // The size goes in as the room available, so it has to start as the size of the target.
    DWORD type = 0, read = 0, size = sizeof(read);
    EXPECT_EQ(RegQueryValueExW(key, L"Number", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(read, 7u);
    RegCloseKey(key);
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, L"software\\values", 0, nullptr, 0, KEY_READ, nullptr, &key, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
}

}  // namespace
