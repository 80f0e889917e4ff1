#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/database/AcDbRecordingFiler.h"

/// Little-endian bytes of a drawing file.
class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value) { unsignedValue(value, 2); }
    void u32(std::uint32_t value) { unsignedValue(value, 4); }
    void u64(std::uint64_t value) { unsignedValue(value, 8); }
    void real(double value);
    /// A count of code points, then each as 32 bits.
    void text(const std::wstring& value);
    void raw(const std::vector<std::uint8_t>& value) { bytes_.insert(bytes_.end(), value.begin(), value.end()); }

    std::vector<std::uint8_t>& bytes() { return bytes_; }
    /// Forgets the bytes and keeps the room they took.
    void clear() { bytes_.clear(); }

private:
    void unsignedValue(std::uint64_t value, int size);
    std::vector<std::uint8_t> bytes_;
};

/// Reads what a `ByteWriter` wrote. Every read checks the bytes that are left; a failed read answers false and
/// leaves the reader where it was.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool u8(std::uint8_t& value);
    bool u16(std::uint16_t& value);
    bool u32(std::uint32_t& value);
    bool u64(std::uint64_t& value);
    bool real(double& value);
    bool text(std::wstring& value);
    bool raw(std::size_t count, std::vector<std::uint8_t>& value);

    std::size_t offset() const { return offset_; }
    std::size_t left() const { return size_ - offset_; }
    const std::uint8_t* here() const { return data_ + offset_; }

private:
    bool unsignedValue(int size, std::uint64_t& value);
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

/// The items of a record as bytes, each a kind byte and its value; ids become the handles of their objects, and
/// an id of another database is written as null.
std::vector<std::uint8_t> encodeRecord(const std::vector<AcDbFilerItem>& items, const AcDbDatabase* database);
/// The items of encoded bytes, ids as handles of the database (made when missing; without a database ids come
/// out null, which serves to check bytes). False, with the offset of the fault within the bytes, when they are not
/// a record.
bool decodeRecord(const std::vector<std::uint8_t>& bytes, AcDbDatabase* database, std::vector<AcDbFilerItem>& items,
                  std::size_t& faultOffset);
