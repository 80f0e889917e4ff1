#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/database/AcDbDwgFiler.h"

/// One item of a record: its kind and its value. Points and vectors are kept as their coordinates.
struct HOST_API AcDbFilerItem {
    enum Kind : Adesk::UInt8 {
        kBool = 1,
        kInt8 = 2,
        kInt16 = 3,
        kInt32 = 4,
        kUInt32 = 5,
        kDouble = 6,
        kPoint2d = 7,
        kPoint3d = 8,
        kVector3d = 9,
        kString = 10,
        kBytes = 11,
        kHardOwnershipId = 12,
        kSoftOwnershipId = 13,
        kHardPointerId = 14,
        kSoftPointerId = 15,
    };
    struct Coordinates {
        double x = 0, y = 0, z = 0;
        bool operator==(const Coordinates&) const = default;
    };
    using Value =
        std::variant<bool, Adesk::Int64, double, Coordinates, std::wstring, std::vector<Adesk::UInt8>, AcDbObjectId>;

    Kind kind = kInt32;
    Value value;

    static AcDbFilerItem boolean(bool value) { return {kBool, value}; }
    static AcDbFilerItem int8(Adesk::Int8 value) { return {kInt8, Adesk::Int64{value}}; }
    static AcDbFilerItem int16(Adesk::Int16 value) { return {kInt16, Adesk::Int64{value}}; }
    static AcDbFilerItem int32(Adesk::Int32 value) { return {kInt32, Adesk::Int64{value}}; }
    static AcDbFilerItem uint32(Adesk::UInt32 value) { return {kUInt32, Adesk::Int64{value}}; }
    static AcDbFilerItem real(double value) { return {kDouble, value}; }
    static AcDbFilerItem point2d(double x, double y) { return {kPoint2d, Coordinates{x, y, 0}}; }
    static AcDbFilerItem point3d(double x, double y, double z) { return {kPoint3d, Coordinates{x, y, z}}; }
    static AcDbFilerItem vector3d(double x, double y, double z) { return {kVector3d, Coordinates{x, y, z}}; }
    static AcDbFilerItem string(std::wstring value) { return {kString, std::move(value)}; }
    static AcDbFilerItem bytes(std::vector<Adesk::UInt8> value) { return {kBytes, std::move(value)}; }
    static AcDbFilerItem id(Kind kind, const AcDbObjectId& value) { return {kind, value}; }

    bool operator==(const AcDbFilerItem&) const = default;
    /// The kind and value as a line of text, for messages and test output.
    std::wstring text() const;
};

/// A filer that keeps its items in memory: whatever is written can be listed item by item and read back from the
/// start. A test can fill it by hand with `append`. Ids are kept as ids.
class HOST_API AcDbRecordingFiler : public AcDbDwgFiler {
public:
    ACRX_DECLARE_MEMBERS(AcDbRecordingFiler);

    explicit AcDbRecordingFiler(AcDb::FilerType type = AcDb::kFileFiler, AcDbDatabase* database = nullptr);
    ~AcDbRecordingFiler() override;

    const std::vector<AcDbFilerItem>& items() const;
    void append(const AcDbFilerItem& item);
    /// Starts reading again from the first item; the status is kept.
    void rewind();
    /// Forgets every item and resets the status.
    void clear();
    /// The items as bytes, as a drawing file holds them inside a frame below its checksum. Ids become handles of the
    /// filer's database; an id of another database is written as null.
    std::vector<Adesk::UInt8> recordBytes() const;
    /// Replaces the items by those of the bytes of a frame's record, with ids as handles of the filer's database
    /// (made when missing), and resets the position and the status. `eDamagedFile`, leaving the filer as it was,
    /// when the bytes are not a record.
    Acad::ErrorStatus setRecordBytes(const Adesk::UInt8* data, std::size_t size);
    /// The index of the next item to read.
    std::size_t position() const;
    void setFilerType(AcDb::FilerType type);
    void setDatabase(AcDbDatabase* database);

    Acad::ErrorStatus filerStatus() const override;
    AcDb::FilerType filerType() const override;
    void setFilerStatus(Acad::ErrorStatus status) override;
    void resetFilerStatus() override;
    AcDbDatabase* database() const override;
    bool atEndOfRecord() const override;

    Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
    Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
    Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
    Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;
    Acad::ErrorStatus readString(ACHAR** value) override;
    Acad::ErrorStatus writeString(const ACHAR* value) override;
    Acad::ErrorStatus readString(std::wstring& value) override;
    Acad::ErrorStatus writeString(const std::wstring& value) override;
    Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr length) override;
    Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr length) override;
    Acad::ErrorStatus readBool(Adesk::Boolean* value) override;
    Acad::ErrorStatus writeBool(Adesk::Boolean value) override;
    Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
    Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
    Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
    Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
    Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
    Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
    Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
    Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
    Acad::ErrorStatus readDouble(double* value) override;
    Acad::ErrorStatus writeDouble(double value) override;
    Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
    Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
    Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
    Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
    Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
    Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;

private:
    const AcDbFilerItem* next(AcDbFilerItem::Kind kind);
    Acad::ErrorStatus put(AcDbFilerItem item);
    Acad::ErrorStatus readId(AcDbFilerItem::Kind kind, AcDbObjectId* id);

    std::vector<AcDbFilerItem> items_;
    std::size_t position_ = 0;
    Acad::ErrorStatus status_ = Acad::eOk;
    AcDb::FilerType type_;
    AcDbDatabase* database_;
};
