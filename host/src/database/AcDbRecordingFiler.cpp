#include "host/database/AcDbRecordingFiler.h"

#include <cwchar>
#include <limits>

#include "database/RecordCodec.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/runtime/AcRxClass.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDwgFiler, AcRxObject)
HOST_REGISTER_CLASS(AcDbDwgFiler);
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbRecordingFiler, AcDbDwgFiler)
HOST_REGISTER_CLASS(AcDbRecordingFiler);

namespace {

const wchar_t* kindName(AcDbFilerItem::Kind kind) {
    switch (kind) {
        case AcDbFilerItem::kBool: return L"Bool";
        case AcDbFilerItem::kInt8: return L"Int8";
        case AcDbFilerItem::kInt16: return L"Int16";
        case AcDbFilerItem::kInt32: return L"Int32";
        case AcDbFilerItem::kUInt32: return L"UInt32";
        case AcDbFilerItem::kDouble: return L"Double";
        case AcDbFilerItem::kPoint2d: return L"Point2d";
        case AcDbFilerItem::kPoint3d: return L"Point3d";
        case AcDbFilerItem::kVector3d: return L"Vector3d";
        case AcDbFilerItem::kString: return L"String";
        case AcDbFilerItem::kBytes: return L"Bytes";
        case AcDbFilerItem::kHardOwnershipId: return L"HardOwnershipId";
        case AcDbFilerItem::kSoftOwnershipId: return L"SoftOwnershipId";
        case AcDbFilerItem::kHardPointerId: return L"HardPointerId";
        case AcDbFilerItem::kSoftPointerId: return L"SoftPointerId";
    }
    return L"?";
}

std::wstring valueText(const AcDbFilerItem::Value& value) {
    wchar_t buffer[96] = L"";
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? L"true" : L"false";
    if (const Adesk::Int64* integer = std::get_if<Adesk::Int64>(&value)) return std::to_wstring(*integer);
    if (const double* real = std::get_if<double>(&value)) {
        std::swprintf(buffer, 96, L"%.17g", *real);
        return buffer;
    }
    if (const auto* c = std::get_if<AcDbFilerItem::Coordinates>(&value)) {
        std::swprintf(buffer, 96, L"(%.17g, %.17g, %.17g)", c->x, c->y, c->z);
        return buffer;
    }
    if (const std::wstring* text = std::get_if<std::wstring>(&value)) return L"\"" + *text + L"\"";
    if (const auto* bytes = std::get_if<std::vector<Adesk::UInt8>>(&value)) {
        return std::to_wstring(bytes->size()) + L" bytes";
    }
    if (const AcDbObjectId* id = std::get_if<AcDbObjectId>(&value)) return L"handle " + id->handle().text();
    return L"";
}

template <class Integer>
bool integerValue(const AcDbFilerItem& item, Integer& out) {
    const Adesk::Int64* value = std::get_if<Adesk::Int64>(&item.value);
    if (value == nullptr || *value < std::numeric_limits<Integer>::min() ||
        *value > static_cast<Adesk::Int64>(std::numeric_limits<Integer>::max())) {
        return false;
    }
    out = static_cast<Integer>(*value);
    return true;
}

}  // namespace

std::wstring AcDbFilerItem::text() const {
    return std::wstring(kindName(kind)) + L" " + valueText(value);
}

AcDbRecordingFiler::AcDbRecordingFiler(AcDb::FilerType type, AcDbDatabase* database)
    : type_(type), database_(database) {}

AcDbRecordingFiler::~AcDbRecordingFiler() = default;

const std::vector<AcDbFilerItem>& AcDbRecordingFiler::items() const {
    return items_;
}
void AcDbRecordingFiler::append(const AcDbFilerItem& item) {
    items_.push_back(item);
}
void AcDbRecordingFiler::rewind() {
    position_ = 0;
}

void AcDbRecordingFiler::clear() {
    items_.clear();
    position_ = 0;
    status_ = Acad::eOk;
}

std::vector<Adesk::UInt8> AcDbRecordingFiler::recordBytes() const {
    return encodeRecord(items_, database_);
}

Acad::ErrorStatus AcDbRecordingFiler::setRecordBytes(const Adesk::UInt8* data, std::size_t size) {
    std::vector<AcDbFilerItem> items;
    std::size_t faultOffset = 0;
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (!decodeRecord(bytes, database_, items, faultOffset)) return Acad::eDamagedFile;
    items_ = std::move(items);
    position_ = 0;
    status_ = Acad::eOk;
    return Acad::eOk;
}

std::size_t AcDbRecordingFiler::position() const {
    return position_;
}
void AcDbRecordingFiler::setFilerType(AcDb::FilerType type) {
    type_ = type;
}
void AcDbRecordingFiler::setDatabase(AcDbDatabase* database) {
    database_ = database;
}

Acad::ErrorStatus AcDbRecordingFiler::filerStatus() const {
    return status_;
}
AcDb::FilerType AcDbRecordingFiler::filerType() const {
    return type_;
}
void AcDbRecordingFiler::setFilerStatus(Acad::ErrorStatus status) {
    status_ = status;
}
void AcDbRecordingFiler::resetFilerStatus() {
    status_ = Acad::eOk;
}
AcDbDatabase* AcDbRecordingFiler::database() const {
    return database_;
}
bool AcDbRecordingFiler::atEndOfRecord() const {
    return position_ >= items_.size();
}

const AcDbFilerItem* AcDbRecordingFiler::next(AcDbFilerItem::Kind kind) {
    if (status_ != Acad::eOk) return nullptr;
    if (position_ >= items_.size()) {
        status_ = Acad::eEndOfFile;
        return nullptr;
    }
    if (items_[position_].kind != kind) {
        status_ = Acad::eWrongItemType;
        return nullptr;
    }
    return &items_[position_];
}

Acad::ErrorStatus AcDbRecordingFiler::put(AcDbFilerItem item) {
    if (status_ != Acad::eOk) return status_;
    items_.push_back(std::move(item));
    return Acad::eOk;
}

/// Reads the next item when it is of the kind and `take` accepts its value; otherwise the item is of the wrong
/// type and nothing is taken.
#define READ_ITEM(KIND, TAKE)               \
    const AcDbFilerItem* item = next(KIND); \
    if (item == nullptr) return status_;    \
    if (!(TAKE)) {                          \
        status_ = Acad::eWrongItemType;     \
        return status_;                     \
    }                                       \
    ++position_;                            \
    return Acad::eOk

Acad::ErrorStatus AcDbRecordingFiler::readId(AcDbFilerItem::Kind kind, AcDbObjectId* id) {
    if (id == nullptr) return Acad::eInvalidInput;
    READ_ITEM(kind, [&] {
        const AcDbObjectId* value = std::get_if<AcDbObjectId>(&item->value);
        if (value != nullptr) *id = *value;
        return value != nullptr;
    }());
}

Acad::ErrorStatus AcDbRecordingFiler::readHardOwnershipId(AcDbHardOwnershipId* id) {
    return readId(AcDbFilerItem::kHardOwnershipId, id);
}
Acad::ErrorStatus AcDbRecordingFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id) {
    return put(AcDbFilerItem::id(AcDbFilerItem::kHardOwnershipId, id));
}
Acad::ErrorStatus AcDbRecordingFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id) {
    return readId(AcDbFilerItem::kSoftOwnershipId, id);
}
Acad::ErrorStatus AcDbRecordingFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id) {
    return put(AcDbFilerItem::id(AcDbFilerItem::kSoftOwnershipId, id));
}
Acad::ErrorStatus AcDbRecordingFiler::readHardPointerId(AcDbHardPointerId* id) {
    return readId(AcDbFilerItem::kHardPointerId, id);
}
Acad::ErrorStatus AcDbRecordingFiler::writeHardPointerId(const AcDbHardPointerId& id) {
    return put(AcDbFilerItem::id(AcDbFilerItem::kHardPointerId, id));
}
Acad::ErrorStatus AcDbRecordingFiler::readSoftPointerId(AcDbSoftPointerId* id) {
    return readId(AcDbFilerItem::kSoftPointerId, id);
}
Acad::ErrorStatus AcDbRecordingFiler::writeSoftPointerId(const AcDbSoftPointerId& id) {
    return put(AcDbFilerItem::id(AcDbFilerItem::kSoftPointerId, id));
}

Acad::ErrorStatus AcDbRecordingFiler::readString(ACHAR** value) {
    if (value == nullptr) return Acad::eInvalidInput;
    std::wstring text;
    const Acad::ErrorStatus status = readString(text);
    if (status != Acad::eOk) return status;
    *value = new ACHAR[text.size() + 1];
    text.copy(*value, text.size());
    (*value)[text.size()] = L'\0';
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRecordingFiler::writeString(const ACHAR* value) {
    return put(AcDbFilerItem::string(value == nullptr ? std::wstring() : std::wstring(value)));
}

Acad::ErrorStatus AcDbRecordingFiler::readString(std::wstring& value) {
    READ_ITEM(AcDbFilerItem::kString, [&] {
        const std::wstring* text = std::get_if<std::wstring>(&item->value);
        if (text != nullptr) value = *text;
        return text != nullptr;
    }());
}

Acad::ErrorStatus AcDbRecordingFiler::writeString(const std::wstring& value) {
    return put(AcDbFilerItem::string(value));
}

Acad::ErrorStatus AcDbRecordingFiler::readBytes(void* buffer, Adesk::UIntPtr length) {
    if (buffer == nullptr && length != 0) return Acad::eInvalidInput;
    READ_ITEM(AcDbFilerItem::kBytes, [&] {
        const auto* bytes = std::get_if<std::vector<Adesk::UInt8>>(&item->value);
        if (bytes == nullptr || bytes->size() != length) return false;
        if (length != 0) std::copy(bytes->begin(), bytes->end(), static_cast<Adesk::UInt8*>(buffer));
        return true;
    }());
}

Acad::ErrorStatus AcDbRecordingFiler::writeBytes(const void* buffer, Adesk::UIntPtr length) {
    if (buffer == nullptr && length != 0) return Acad::eInvalidInput;
    const auto* begin = static_cast<const Adesk::UInt8*>(buffer);
    return put(AcDbFilerItem::bytes(length == 0 ? std::vector<Adesk::UInt8>() : std::vector(begin, begin + length)));
}

Acad::ErrorStatus AcDbRecordingFiler::readBool(Adesk::Boolean* value) {
    if (value == nullptr) return Acad::eInvalidInput;
    READ_ITEM(AcDbFilerItem::kBool, [&] {
        const bool* flag = std::get_if<bool>(&item->value);
        if (flag != nullptr) *value = *flag;
        return flag != nullptr;
    }());
}

Acad::ErrorStatus AcDbRecordingFiler::writeBool(Adesk::Boolean value) {
    return put(AcDbFilerItem::boolean(value));
}

Acad::ErrorStatus AcDbRecordingFiler::readInt8(Adesk::Int8* value) {
    if (value == nullptr) return Acad::eInvalidInput;
    READ_ITEM(AcDbFilerItem::kInt8, integerValue(*item, *value));
}
Acad::ErrorStatus AcDbRecordingFiler::writeInt8(Adesk::Int8 value) {
    return put(AcDbFilerItem::int8(value));
}

Acad::ErrorStatus AcDbRecordingFiler::readInt16(Adesk::Int16* value) {
    if (value == nullptr) return Acad::eInvalidInput;
    READ_ITEM(AcDbFilerItem::kInt16, integerValue(*item, *value));
}
Acad::ErrorStatus AcDbRecordingFiler::writeInt16(Adesk::Int16 value) {
    return put(AcDbFilerItem::int16(value));
}

Acad::ErrorStatus AcDbRecordingFiler::readInt32(Adesk::Int32* value) {
    if (value == nullptr) return Acad::eInvalidInput;
    READ_ITEM(AcDbFilerItem::kInt32, integerValue(*item, *value));
}
Acad::ErrorStatus AcDbRecordingFiler::writeInt32(Adesk::Int32 value) {
    return put(AcDbFilerItem::int32(value));
}

Acad::ErrorStatus AcDbRecordingFiler::readUInt32(Adesk::UInt32* value) {
    if (value == nullptr) return Acad::eInvalidInput;
    READ_ITEM(AcDbFilerItem::kUInt32, integerValue(*item, *value));
}
Acad::ErrorStatus AcDbRecordingFiler::writeUInt32(Adesk::UInt32 value) {
    return put(AcDbFilerItem::uint32(value));
}

Acad::ErrorStatus AcDbRecordingFiler::readDouble(double* value) {
    if (value == nullptr) return Acad::eInvalidInput;
    READ_ITEM(AcDbFilerItem::kDouble, [&] {
        const double* real = std::get_if<double>(&item->value);
        if (real != nullptr) *value = *real;
        return real != nullptr;
    }());
}
Acad::ErrorStatus AcDbRecordingFiler::writeDouble(double value) {
    return put(AcDbFilerItem::real(value));
}

namespace {
const AcDbFilerItem::Coordinates* coordinatesOf(const AcDbFilerItem& item) {
    return std::get_if<AcDbFilerItem::Coordinates>(&item.value);
}
}  // namespace

Acad::ErrorStatus AcDbRecordingFiler::readPoint2d(AcGePoint2d* value) {
    if (value == nullptr) return Acad::eInvalidInput;
    READ_ITEM(AcDbFilerItem::kPoint2d, [&] {
        const AcDbFilerItem::Coordinates* c = coordinatesOf(*item);
        if (c != nullptr) value->set(c->x, c->y);
        return c != nullptr;
    }());
}
Acad::ErrorStatus AcDbRecordingFiler::writePoint2d(const AcGePoint2d& value) {
    return put(AcDbFilerItem::point2d(value.x, value.y));
}

Acad::ErrorStatus AcDbRecordingFiler::readPoint3d(AcGePoint3d* value) {
    if (value == nullptr) return Acad::eInvalidInput;
    READ_ITEM(AcDbFilerItem::kPoint3d, [&] {
        const AcDbFilerItem::Coordinates* c = coordinatesOf(*item);
        if (c != nullptr) value->set(c->x, c->y, c->z);
        return c != nullptr;
    }());
}
Acad::ErrorStatus AcDbRecordingFiler::writePoint3d(const AcGePoint3d& value) {
    return put(AcDbFilerItem::point3d(value.x, value.y, value.z));
}

Acad::ErrorStatus AcDbRecordingFiler::readVector3d(AcGeVector3d* value) {
    if (value == nullptr) return Acad::eInvalidInput;
    READ_ITEM(AcDbFilerItem::kVector3d, [&] {
        const AcDbFilerItem::Coordinates* c = coordinatesOf(*item);
        if (c != nullptr) value->set(c->x, c->y, c->z);
        return c != nullptr;
    }());
}
Acad::ErrorStatus AcDbRecordingFiler::writeVector3d(const AcGeVector3d& value) {
    return put(AcDbFilerItem::vector3d(value.x, value.y, value.z));
}
