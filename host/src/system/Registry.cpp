/*
 * Answers the Win32 registry calls from a tree held in memory, so nothing outlives the process. A
 * call resolves its handle to a root and a folded path, then looks up or changes that key's values
 * in one shared map; the functions in host reach the same map without a handle. One mutex guards
 * the whole state: the public functions lock it, and the helpers that take the tree expect it
 * held. It is not recursive, so a public function must not call another while locked.
 */
#include "host/system/Registry.h"

#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

/// A key is named by its root and its path of folded names joined by '\'.
using KeyName = std::pair<UINT_PTR, std::wstring>;

// What an open handle stands for; the rights asked for at opening are checked only when a value is
// read or written.
struct OpenKey {
    KeyName name;
    REGSAM access = 0;
};

struct Registry {
    std::mutex mutex;
    std::map<KeyName, std::map<std::wstring, Value>> keys;  // values by folded name
    std::map<UINT_PTR, OpenKey> open;
    UINT_PTR nextHandle = 0x1000;
};

Registry& registry() {
    static Registry tree;
    return tree;
}

// Handles in this range are the predefined roots; they are valid without being opened.
constexpr UINT_PTR kFirstRoot = 0x80000000u, kLastRoot = 0x80000003u;

// Folds only A to Z, so names that differ in the case of other letters stay distinct.
std::wstring fold(std::wstring_view text) {
    std::wstring folded(text);
    for (wchar_t& character : folded) {
        if (character >= L'A' && character <= L'Z') character = static_cast<wchar_t>(character - L'A' + L'a');
    }
    return folded;
}

/// `base` with the folded components of `subKey` appended; empty components are dropped.
std::wstring joined(const std::wstring& base, LPCWSTR subKey) {
    std::wstring path = base;
    const std::wstring rest = fold(subKey ? subKey : L"");
    std::size_t start = 0;
    while (start <= rest.size()) {
        // Without a further separator the component runs to the end of the text: \A\\B under soft
        // gives soft\a\b.
        const std::size_t end = std::min(rest.find(L'\\', start), rest.size());
        if (end > start) {
            if (!path.empty()) path += L'\\';
            path.append(rest, start, end - start);
        }
        start = end + 1;
    }
    return path;
}

/// The key a handle stands for, with the access it was opened with; roots allow everything.
bool resolve(const Registry& tree, HKEY key, OpenKey& resolved) {
    const auto value = reinterpret_cast<UINT_PTR>(key);
    if (value >= kFirstRoot && value <= kLastRoot) {
        resolved = {{value, L""}, KEY_ALL_ACCESS};
        return true;
    }
    const auto found = tree.open.find(value);
    if (found == tree.open.end()) return false;
    resolved = found->second;
    return true;
}

bool exists(const Registry& tree, const KeyName& name) {
    // A root exists even while the map has no entry for it.
    return name.second.empty() || tree.keys.count(name) > 0;
}

HKEY openHandle(Registry& tree, const KeyName& name, REGSAM access) {
    const UINT_PTR handle = tree.nextHandle++;
    tree.open[handle] = {name, access};
    return reinterpret_cast<HKEY>(handle);
}

// Creates the missing ancestors as well, so that each can be opened later: a\b\c adds a, a\b and
// then a\b\c. Indexing the map leaves a key that is already there, and its values, untouched.
void makeKey(Registry& tree, const KeyName& name) {
    for (std::size_t end = name.second.find(L'\\'); end != std::wstring::npos; end = name.second.find(L'\\', end + 1)) {
        tree.keys[{name.first, name.second.substr(0, end)}];
    }
    if (!name.second.empty()) tree.keys[name];
}

// Stores text up to its first null and exactly one terminator after it, so ab takes three
// characters, 12 bytes where wchar_t has four. Readers depend on that terminator.
Value stringValue(const wchar_t* text, std::size_t length) {
    Value value;
    value.type = REG_SZ;
    std::wstring stored(text, length);
    stored.resize(std::wcslen(stored.c_str()));
    value.data.resize((stored.size() + 1) * sizeof(wchar_t));
    std::memcpy(value.data.data(), stored.c_str(), value.data.size());
    return value;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD /*options*/, REGSAM access, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    Registry& tree = registry();
    const std::lock_guard lock(tree.mutex);
    OpenKey base;
    if (!resolve(tree, key, base)) return ERROR_INVALID_HANDLE;
    const KeyName name{base.name.first, joined(base.name.second, subKey)};
    if (!exists(tree, name)) return ERROR_FILE_NOT_FOUND;
    *result = openHandle(tree, name, access);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD /*reserved*/, LPWSTR /*keyClass*/, DWORD /*options*/,
                        REGSAM access, const void* /*security*/, PHKEY result, DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    Registry& tree = registry();
    const std::lock_guard lock(tree.mutex);
    OpenKey base;
    if (!resolve(tree, key, base)) return ERROR_INVALID_HANDLE;
    const KeyName name{base.name.first, joined(base.name.second, subKey)};
    // Must be asked before makeKey runs, or each key would be reported as an existing one.
    const bool existed = exists(tree, name);
    if (!existed) makeKey(tree, name);
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = openHandle(tree, name, access);
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* /*reserved*/, DWORD* type, BYTE* data, DWORD* dataSize) {
    Registry& tree = registry();
    const std::lock_guard lock(tree.mutex);
    OpenKey open;
    if (!resolve(tree, key, open)) return ERROR_INVALID_HANDLE;
    if ((open.access & KEY_QUERY_VALUE) == 0) return ERROR_ACCESS_DENIED;
    if (data && !dataSize) return ERROR_INVALID_PARAMETER;
    const auto values = tree.keys.find(open.name);
    if (values == tree.keys.end()) return ERROR_FILE_NOT_FOUND;
    const auto found = values->second.find(fold(valueName ? valueName : L""));
    if (found == values->second.end()) return ERROR_FILE_NOT_FOUND;
    const Value& value = found->second;
    const auto size = static_cast<DWORD>(value.data.size());
    if (type) *type = value.type;
    // A short buffer is left untouched and the caller learns the size needed; a null data pointer
    // asks for the size alone.
    if (data && *dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (data) std::memcpy(data, value.data.data(), size);
    if (dataSize) *dataSize = size;
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD /*reserved*/, DWORD type, const BYTE* data, DWORD dataSize) {
    if (!data && dataSize > 0) return ERROR_INVALID_PARAMETER;
    Registry& tree = registry();
    const std::lock_guard lock(tree.mutex);
    OpenKey open;
    if (!resolve(tree, key, open)) return ERROR_INVALID_HANDLE;
    if ((open.access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
    Value value;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // The bytes need not be aligned for wchar_t, so they are copied; a trailing part of a
        // character is dropped.
        std::vector<wchar_t> text(dataSize / sizeof(wchar_t));
        if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
        value = stringValue(text.data(), text.size());
        value.type = type;
    } else {
        value.type = type;
        if (data) value.data.assign(data, data + dataSize);
    }
    makeKey(tree, open.name);
    // Replaces a value of the same folded name, type included. For a root this also adds its map
    // entry, which makeKey skips for an empty path.
    tree.keys[open.name][fold(valueName ? valueName : L"")] = std::move(value);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    const auto value = reinterpret_cast<UINT_PTR>(key);
    if (value >= kFirstRoot && value <= kLastRoot) return ERROR_SUCCESS;
    Registry& tree = registry();
    const std::lock_guard lock(tree.mutex);
    // Closing a handle twice fails the second time; the key and its values stay.
    return tree.open.erase(value) > 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace host {

void setRegistryString(HKEY root, const std::wstring& subKey, const std::wstring& name, const std::wstring& value) {
    Registry& tree = registry();
    const std::lock_guard lock(tree.mutex);
    const KeyName key{reinterpret_cast<UINT_PTR>(root), joined(L"", subKey.c_str())};
    makeKey(tree, key);
    tree.keys[key][fold(name)] = stringValue(value.c_str(), value.size());
}

std::optional<std::wstring> registryString(HKEY root, const std::wstring& subKey, const std::wstring& name) {
    Registry& tree = registry();
    const std::lock_guard lock(tree.mutex);
    const auto values = tree.keys.find({reinterpret_cast<UINT_PTR>(root), joined(L"", subKey.c_str())});
    if (values == tree.keys.end()) return std::nullopt;
    const auto found = values->second.find(fold(name));
    // Text stored as REG_EXPAND_SZ does not count as a string here.
    if (found == values->second.end() || found->second.type != REG_SZ) return std::nullopt;
    // Both writers of REG_SZ go through stringValue, so the data ends in a null.
    return std::wstring(reinterpret_cast<const wchar_t*>(found->second.data.data()));
}

void clearRegistry() {
    Registry& tree = registry();
    const std::lock_guard lock(tree.mutex);
    tree.keys.clear();
    // Open handles go with the keys, and nextHandle runs on, so a handle from before the clearing
    // stays invalid.
    tree.open.clear();
}

}  // namespace host
