/*
 * Offers one read, write and seek interface over a stdio file and over a block of memory. CFile
 * owns its FILE handle from Open to Close, and its calls do nothing or report failure while no
 * file is open. CMemFile keeps the bytes in bytes_ and moves position_ itself.
 */
#include "host/system/CFile.h"

#include <algorithm>
#include <cstring>

CFile::~CFile() {
    CFile::Close();
}

BOOL CFile::Open(LPCTSTR path, UINT flags) {
    // An open file is refused, since replacing the handle would leak it.
    if (file_ || !path) return FALSE;
    const bool create = (flags & modeCreate) != 0, keep = (flags & modeNoTruncate) != 0;
    const bool writes = (flags & (modeWrite | modeReadWrite)) != 0;
    const std::string name = CString(path).toUtf8();
    std::FILE* opened = nullptr;
    if (create && !keep) {
        opened = std::fopen(name.c_str(), writes && (flags & modeReadWrite) ? "w+b" : "wb");
    } else {
        // Tries the existing file first to keep its content; "w+b", which empties a file, is used
        // only when that fails.
        opened = std::fopen(name.c_str(), writes ? "r+b" : "rb");
        if (!opened && create) opened = std::fopen(name.c_str(), "w+b");
    }
    if (!opened) return FALSE;
    file_ = opened;
    path_ = path;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
    if (!file_ || !buffer) return 0;
    return static_cast<UINT>(std::fread(buffer, 1, count, file_));
}

BOOL CFile::Write(const void* buffer, UINT count) {
    if (!file_ || (!buffer && count > 0)) return FALSE;
    return std::fwrite(buffer, 1, count, file_) == count ? TRUE : FALSE;
}

LONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (!file_) return -1;
    // Any origin other than current or end counts from the start.
    const int origin = from == current ? SEEK_CUR : (from == end ? SEEK_END : SEEK_SET);
    if (std::fseek(file_, static_cast<long>(offset), origin) != 0) return -1;
    return std::ftell(file_);
}

ULONGLONG CFile::GetPosition() const {
    const long position = file_ ? std::ftell(file_) : 0;
    return position < 0 ? 0 : static_cast<ULONGLONG>(position);
}

// Finds the length by seeking to the end, then restores the position so that the next read or
// write is unaffected.
ULONGLONG CFile::GetLength() const {
    if (!file_) return 0;
    const long position = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    const long length = std::ftell(file_);
    std::fseek(file_, position, SEEK_SET);
    return length < 0 ? 0 : static_cast<ULONGLONG>(length);
}

void CFile::Flush() {
    if (file_) std::fflush(file_);
}

void CFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    path_.Empty();
}

// Copies the data, so the caller's buffer need not outlive this object.
CMemFile::CMemFile(const BYTE* data, UINT size) {
    if (data) bytes_.assign(data, data + size);
}

BOOL CMemFile::Open(LPCTSTR /*path*/, UINT /*flags*/) {
    return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    if (!buffer) return 0;
    // The inner min keeps the unsigned subtraction from wrapping after a seek past the end: with
    // 10 bytes and position 15 it gives 10 - 10 = 0.
    const std::size_t available = std::min<std::size_t>(count, bytes_.size() - std::min(position_, bytes_.size()));
    if (available > 0) std::memcpy(buffer, bytes_.data() + position_, available);
    position_ += available;
    return static_cast<UINT>(available);
}

BOOL CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0) return TRUE;
    if (!buffer) return FALSE;
    // Writing past the end fills the gap with zeros: 2 bytes at position 6 of a 4-byte file give 8
    // bytes, with 4 and 5 zero.
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
    std::memcpy(bytes_.data() + position_, buffer, count);
    position_ += count;
    return TRUE;
}

LONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    const LONGLONG base =
        from == current ? static_cast<LONGLONG>(position_) : (from == end ? static_cast<LONGLONG>(bytes_.size()) : 0);
    if (base + offset < 0) return -1;
    position_ = static_cast<std::size_t>(base + offset);
    return static_cast<LONGLONG>(position_);
}

// Discards the content, so anything still needed must be read first.
void CMemFile::Close() {
    bytes_.clear();
    position_ = 0;
}
