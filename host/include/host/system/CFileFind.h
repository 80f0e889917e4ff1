#pragma once

#include <vector>

#include "host/Export.h"
#include "host/system/CObject.h"
#include "host/system/CString.h"
#include "host/system/CTime.h"
#include "host/system/Time.h"
#include "host/system/Types.h"

/// Finds the files of a folder whose names match a pattern. `FindFile` takes a path whose last part may hold the
/// wildcards '*' (any run of characters) and '?' (any one character), matched without regard to ASCII letter case;
/// "*.*" matches every name. Then each `FindNextFile` steps to the next match, in name order, and answers false
/// when that match is the last; the accessors describe the current match.
class HOST_API CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)

public:
    CFileFind() = default;
    ~CFileFind() override = default;

    /// False, with error 2, when nothing matches or the folder cannot be read. A null pattern is "*.*" in the
    /// working folder.
    BOOL FindFile(LPCTSTR pattern = nullptr, DWORD flags = 0);
    BOOL FindNextFile();
    void Close();

    /// The file name with its extension, and the whole path.
    CString GetFileName() const;
    CString GetFilePath() const;
    BOOL IsDirectory() const;
    /// True for the entries "." and "..".
    BOOL IsDots() const;
    /// The last change of the file, in universal time.
    BOOL GetLastWriteTime(FILETIME* time) const;
    BOOL GetLastWriteTime(CTime& time) const;

private:
    struct Found {
        CString name;
        bool directory = false;
        long long writeSeconds = 0;
        long writeNanoseconds = 0;
    };
    const Found* current() const;

    CString root_;
    std::vector<Found> found_;
    std::ptrdiff_t current_ = -1;
};
