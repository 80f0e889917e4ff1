/*
 * Lists the entries of one folder that match a wildcard pattern. FindFile takes a sorted snapshot
 * of the folder into found_, FindNextFile moves current_ along it, and the getters describe the
 * entry current_ stands on. After FindFile current_ is still before the first entry, so
 * FindNextFile must be called once before the getters have anything to report.
 */
#include "host/system/CFileFind.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "host/system/SystemError.h"
#include "system/Paths.h"
#include "system/Utf.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace {

// Folds ASCII letters only; other letters must match in exact case.
wchar_t folded(wchar_t character) {
    return character >= L'A' && character <= L'Z' ? static_cast<wchar_t>(character - L'A' + L'a') : character;
}

/// Wildcard matching: '*' takes any run of characters, '?' any one.
bool matches(std::wstring_view pattern, std::wstring_view name) {
    // Only the last star needs remembering: on a mismatch it takes one more character and matching
    // resumes behind it. With "*ab" and "aab", the star first takes nothing, b fails against the
    // second a, the star then takes the first a, and "ab" matches the rest.
    std::size_t p = 0, n = 0, starAt = std::wstring_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || folded(pattern[p]) == folded(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::wstring_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

}  // namespace

BOOL CFileFind::FindFile(LPCTSTR pattern, DWORD /*flags*/) {
    Close();
    const CString whole(pattern ? pattern : L"*.*");
    // Without a separator both searches give -1, so the root is empty and the whole text is the
    // name pattern. "dwg/a*.dxf" splits into "dwg/" and "a*.dxf".
    const int slash = std::max(whole.ReverseFind(L'\\'), whole.ReverseFind(L'/'));
    root_ = whole.Left(slash + 1);
    std::wstring namePattern = whole.Mid(slash + 1).str();
    // Taken literally, "*.*" would miss names that have no dot.
    if (namePattern == L"*.*") namePattern = L"*";
    const std::string folder = root_.IsEmpty() ? std::string(".") : host::osPath(root_.str());
    if (DIR* directory = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(directory)) {
            const std::wstring name = host::fromUtf8(entry->d_name);
            if (!matches(namePattern, name)) continue;
            struct stat status {};
            // Entries that cannot be examined, such as links with no target, are left out.
            if (stat((folder + "/" + entry->d_name).c_str(), &status) != 0) continue;
            found_.push_back({CString(std::wstring_view(name)), S_ISDIR(status.st_mode),
                              static_cast<long long>(status.st_mtim.tv_sec), status.st_mtim.tv_nsec});
        }
        closedir(directory);
    }
    // readdir promises no order, so sorting makes the listing repeatable.
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) { return a.name < b.name; });
    if (found_.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile() {
    if (current_ + 1 >= static_cast<std::ptrdiff_t>(found_.size())) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    ++current_;
    // The result tells whether another entry follows, not whether this one is valid. With two
    // entries the calls return TRUE, FALSE and FALSE; the second still stands on an entry, and
    // only the third sets ERROR_NO_MORE_FILES. A loop must therefore handle the entry after a
    // FALSE that ends the list.
    return current_ + 1 < static_cast<std::ptrdiff_t>(found_.size()) ? TRUE : FALSE;
}

void CFileFind::Close() {
    found_.clear();
    root_.Empty();
    current_ = -1;
}

const CFileFind::Found* CFileFind::current() const {
    return current_ >= 0 && current_ < static_cast<std::ptrdiff_t>(found_.size()) ? &found_[current_] : nullptr;
}

CString CFileFind::GetFileName() const {
    return current() ? current()->name : CString();
}

CString CFileFind::GetFilePath() const {
    return current() ? root_ + current()->name : CString();
}

BOOL CFileFind::IsDirectory() const {
    return current() && current()->directory ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const {
    const CString name = GetFileName();
    return IsDirectory() && (name == L"." || name == L"..") ? TRUE : FALSE;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* time) const {
    const Found* found = current();
    if (!found || !time) return FALSE;
    constexpr long long kSecondsFrom1601To1970 = 11'644'473'600;
    // A FILETIME counts steps of 100 ns from 1601, so the Unix time 0 becomes 116444736000000000.
    // Times before 1601 come out negative and are refused.
    const long long ticks = (found->writeSeconds + kSecondsFrom1601To1970) * 10'000'000 + found->writeNanoseconds / 100;
    if (ticks < 0) return FALSE;
    time->dwLowDateTime = static_cast<DWORD>(static_cast<unsigned long long>(ticks) & 0xFFFFFFFFu);
    time->dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(ticks) >> 32);
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& time) const {
    const Found* found = current();
    if (!found) return FALSE;
    time = CTime(static_cast<std::time_t>(found->writeSeconds));
    return TRUE;
}
