#pragma once

#include <cstdio>
#include <vector>

#include "host/Export.h"
#include "host/system/CString.h"
#include "host/system/Types.h"

/// A file of bytes, the stream under an archive. A failing call answers so and leaves the file as it was.
class HOST_API CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    /// Opens a file on disk. `modeCreate` makes it or empties it (unless `modeNoTruncate`); without it the file must
    /// exist.
    virtual BOOL Open(LPCTSTR path, UINT flags);
    /// Answers how many bytes were read: fewer than asked at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    /// True when every byte was written.
    virtual BOOL Write(const void* buffer, UINT count);
    /// The new position, or -1 (the position unchanged) for a place before the start.
    virtual LONGLONG Seek(LONGLONG offset, UINT from);
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void Flush();
    virtual void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const CString& GetFilePath() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    CString path_;
};

/// A file held in memory, growing as it is written.
class HOST_API CMemFile : public CFile {
public:
    CMemFile() = default;
    /// A file that starts with a copy of `size` bytes, positioned at the start.
    CMemFile(const BYTE* data, UINT size);

    BOOL Open(LPCTSTR path, UINT flags) override;
    UINT Read(void* buffer, UINT count) override;
    BOOL Write(const void* buffer, UINT count) override;
    LONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return position_; }
    ULONGLONG GetLength() const override { return bytes_.size(); }
    void Flush() override {}
    void Close() override;

    /// Every byte of the file.
    const std::vector<BYTE>& Contents() const { return bytes_; }

private:
    std::vector<BYTE> bytes_;
    std::size_t position_ = 0;
};
