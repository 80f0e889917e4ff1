#pragma once

#include <string>

#include "host/AcArray.h"
#include "host/Adesk.h"
#include "host/Export.h"

class AcDbDatabase;
class AcDbStub;
class AcRxClass;

/// The name of an object that stays the same in every saved drawing. 0 is null.
class HOST_API AcDbHandle {
public:
    AcDbHandle() = default;
    AcDbHandle(Adesk::UInt64 value) : value_(value) {}  // NOLINT: handles convert from numbers as in stored files
    /// Reads hexadecimal digits; a text that is not one gives the null handle.
    explicit AcDbHandle(const ACHAR* hexadecimal);

    bool isNull() const { return value_ == 0; }
    void setNull() { value_ = 0; }
    Adesk::UInt64 value() const { return value_; }
    /// Upper-case hexadecimal digits, "0" for null.
    std::wstring text() const;
    /// Writes the hexadecimal digits into the buffer, cut to its size; false when they did not fit.
    bool getIntoAsciiBuffer(ACHAR* buffer, std::size_t size) const;

    AcDbHandle& operator++() {
        ++value_;
        return *this;
    }
    bool operator==(const AcDbHandle& other) const { return value_ == other.value_; }
    bool operator!=(const AcDbHandle& other) const { return value_ != other.value_; }
    bool operator<(const AcDbHandle& other) const { return value_ < other.value_; }
    bool operator>(const AcDbHandle& other) const { return value_ > other.value_; }
    bool operator<=(const AcDbHandle& other) const { return value_ <= other.value_; }
    bool operator>=(const AcDbHandle& other) const { return value_ >= other.value_; }

private:
    Adesk::UInt64 value_ = 0;
};

/// A reference to an object of a database. Ids are small values; the database that made an id keeps its target
/// reachable for as long as the database lives.
class HOST_API AcDbObjectId {
public:
    static const AcDbObjectId kNull;

    AcDbObjectId() = default;
    /// The id of a database entry; a test can also make ids from `asOldId` values.
    explicit AcDbObjectId(AcDbStub* stub) : stub_(stub) {}

    bool isNull() const { return stub_ == nullptr; }
    void setNull() { stub_ = nullptr; }
    /// True when the id names an object that exists, erased or not.
    bool isValid() const;
    bool isErased() const;
    AcDbHandle handle() const;
    /// The database the id belongs to; null for the null id.
    AcDbDatabase* database() const;
    /// The class of the object; null when there is no object.
    AcRxClass* objectClass() const;

    Adesk::IntPtr asOldId() const { return reinterpret_cast<Adesk::IntPtr>(stub_); }
    AcDbObjectId& setFromOldId(Adesk::IntPtr oldId) {
        stub_ = reinterpret_cast<AcDbStub*>(oldId);
        return *this;
    }
    AcDbStub* stub() const { return stub_; }

    bool operator==(const AcDbObjectId& other) const { return stub_ == other.stub_; }
    bool operator!=(const AcDbObjectId& other) const { return stub_ != other.stub_; }
    bool operator<(const AcDbObjectId& other) const { return asOldId() < other.asOldId(); }
    bool operator>(const AcDbObjectId& other) const { return asOldId() > other.asOldId(); }
    bool operator<=(const AcDbObjectId& other) const { return asOldId() <= other.asOldId(); }
    bool operator>=(const AcDbObjectId& other) const { return asOldId() >= other.asOldId(); }

private:
    AcDbStub* stub_ = nullptr;
};

/// The kinds of reference a record can hold. They differ only in how the filer stores them: an owner's
/// ownership ids make it own its targets; pointer ids only refer.
class HOST_API AcDbSoftPointerId : public AcDbObjectId {
public:
    AcDbSoftPointerId() = default;
    AcDbSoftPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}  // NOLINT: any id can be filed this way
};
class HOST_API AcDbHardPointerId : public AcDbObjectId {
public:
    AcDbHardPointerId() = default;
    AcDbHardPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}  // NOLINT: any id can be filed this way
};
class HOST_API AcDbSoftOwnershipId : public AcDbObjectId {
public:
    AcDbSoftOwnershipId() = default;
    AcDbSoftOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}  // NOLINT: any id can be filed this way
};
class HOST_API AcDbHardOwnershipId : public AcDbObjectId {
public:
    AcDbHardOwnershipId() = default;
    AcDbHardOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}  // NOLINT: any id can be filed this way
};

using AcDbObjectIdArray = AcArray<AcDbObjectId>;
