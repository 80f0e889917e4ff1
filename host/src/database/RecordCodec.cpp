#include "database/RecordCodec.h"

#include <cstring>

#include "host/database/AcDbDatabase.h"

void ByteWriter::unsignedValue(std::uint64_t value, int size) {
    std::uint8_t little[8];
    for (int i = 0; i < size; ++i) little[i] = static_cast<std::uint8_t>(value >> (8 * i));
    bytes_.insert(bytes_.end(), little, little + size);
}

void ByteWriter::real(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    u64(bits);
}

void ByteWriter::text(const std::wstring& value) {
    u32(static_cast<std::uint32_t>(value.size()));
    const std::size_t start = bytes_.size();
    bytes_.resize(start + 4 * value.size());
    std::uint8_t* out = bytes_.data() + start;
    for (const wchar_t c : value) {
        const auto code = static_cast<std::uint32_t>(c);
        for (int i = 0; i < 4; ++i) *out++ = static_cast<std::uint8_t>(code >> (8 * i));
    }
}

bool ByteReader::unsignedValue(int size, std::uint64_t& value) {
    if (left() < static_cast<std::size_t>(size)) return false;
    std::uint64_t result = 0;
    for (int i = 0; i < size; ++i) result |= static_cast<std::uint64_t>(data_[offset_ + i]) << (8 * i);
    offset_ += static_cast<std::size_t>(size);
    value = result;
    return true;
}

bool ByteReader::u8(std::uint8_t& value) {
    std::uint64_t wide = 0;
    if (!unsignedValue(1, wide)) return false;
    value = static_cast<std::uint8_t>(wide);
    return true;
}

bool ByteReader::u16(std::uint16_t& value) {
    std::uint64_t wide = 0;
    if (!unsignedValue(2, wide)) return false;
    value = static_cast<std::uint16_t>(wide);
    return true;
}

bool ByteReader::u32(std::uint32_t& value) {
    std::uint64_t wide = 0;
    if (!unsignedValue(4, wide)) return false;
    value = static_cast<std::uint32_t>(wide);
    return true;
}

bool ByteReader::u64(std::uint64_t& value) {
    return unsignedValue(8, value);
}

bool ByteReader::real(double& value) {
    std::uint64_t bits = 0;
    if (!u64(bits)) return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool ByteReader::text(std::wstring& value) {
    const std::size_t start = offset_;
    std::uint32_t count = 0;
    if (!u32(count)) return false;
    // The count is checked against what is left before anything is made from it.
    if (left() / 4 < count) {
        offset_ = start;
        return false;
    }
    std::wstring result(count, L'\0');
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t c = 0;
        u32(c);
        if (c > 0x10FFFF) {
            offset_ = start;
            return false;
        }
        result[i] = static_cast<wchar_t>(c);
    }
    value = std::move(result);
    return true;
}

bool ByteReader::raw(std::size_t count, std::vector<std::uint8_t>& value) {
    if (left() < count) return false;
    value.assign(data_ + offset_, data_ + offset_ + count);
    offset_ += count;
    return true;
}

namespace {

template <class T>
T valueOr(const AcDbFilerItem& item, T fallback) {
    const T* value = std::get_if<T>(&item.value);
    return value != nullptr ? *value : fallback;
}

void encodeItem(const AcDbFilerItem& item, const AcDbDatabase* database, ByteWriter& out) {
    out.u8(item.kind);
    const auto integer = valueOr<Adesk::Int64>(item, 0);
    const auto c = valueOr<AcDbFilerItem::Coordinates>(item, {});
    switch (item.kind) {
        case AcDbFilerItem::kBool: out.u8(valueOr<bool>(item, false) ? 1 : 0); break;
        case AcDbFilerItem::kInt8: out.u8(static_cast<std::uint8_t>(integer)); break;
        case AcDbFilerItem::kInt16: out.u16(static_cast<std::uint16_t>(integer)); break;
        case AcDbFilerItem::kInt32:
        case AcDbFilerItem::kUInt32: out.u32(static_cast<std::uint32_t>(integer)); break;
        case AcDbFilerItem::kDouble: out.real(valueOr<double>(item, 0)); break;
        case AcDbFilerItem::kPoint2d:
            out.real(c.x);
            out.real(c.y);
            break;
        case AcDbFilerItem::kPoint3d:
        case AcDbFilerItem::kVector3d:
            out.real(c.x);
            out.real(c.y);
            out.real(c.z);
            break;
        case AcDbFilerItem::kString: {
            static const std::wstring kNoText;
            const auto* text = std::get_if<std::wstring>(&item.value);
            out.text(text != nullptr ? *text : kNoText);
            break;
        }
        case AcDbFilerItem::kBytes: {
            const auto* bytes = std::get_if<std::vector<Adesk::UInt8>>(&item.value);
            out.u32(static_cast<std::uint32_t>(bytes != nullptr ? bytes->size() : 0));
            if (bytes != nullptr) out.raw(*bytes);
            break;
        }
        case AcDbFilerItem::kHardOwnershipId:
        case AcDbFilerItem::kSoftOwnershipId:
        case AcDbFilerItem::kHardPointerId:
        case AcDbFilerItem::kSoftPointerId: {
            const AcDbObjectId id = valueOr<AcDbObjectId>(item, AcDbObjectId::kNull);
            out.u64(id.database() == database ? id.handle().value() : 0);
            break;
        }
    }
}

bool decodeCoordinates(ByteReader& in, int count, AcDbFilerItem::Coordinates& c) {
    return in.real(c.x) && in.real(c.y) && (count == 2 || in.real(c.z));
}

bool decodeValue(ByteReader& in, AcDbFilerItem::Kind kind, AcDbDatabase* database, AcDbFilerItem& item) {
    std::uint8_t byte = 0;
    std::uint16_t half = 0;
    std::uint32_t word = 0;
    std::uint64_t handle = 0;
    AcDbFilerItem::Coordinates c;
    switch (kind) {
        case AcDbFilerItem::kBool:
            if (!in.u8(byte) || byte > 1) return false;
            item = AcDbFilerItem::boolean(byte == 1);
            return true;
        case AcDbFilerItem::kInt8:
            if (!in.u8(byte)) return false;
            item = AcDbFilerItem::int8(static_cast<Adesk::Int8>(byte));
            return true;
        case AcDbFilerItem::kInt16:
            if (!in.u16(half)) return false;
            item = AcDbFilerItem::int16(static_cast<Adesk::Int16>(half));
            return true;
        case AcDbFilerItem::kInt32:
            if (!in.u32(word)) return false;
            item = AcDbFilerItem::int32(static_cast<Adesk::Int32>(word));
            return true;
        case AcDbFilerItem::kUInt32:
            if (!in.u32(word)) return false;
            item = AcDbFilerItem::uint32(word);
            return true;
        case AcDbFilerItem::kDouble: {
            double value = 0;
            if (!in.real(value)) return false;
            item = AcDbFilerItem::real(value);
            return true;
        }
        case AcDbFilerItem::kPoint2d:
            if (!decodeCoordinates(in, 2, c)) return false;
            item = AcDbFilerItem::point2d(c.x, c.y);
            return true;
        case AcDbFilerItem::kPoint3d:
        case AcDbFilerItem::kVector3d:
            if (!decodeCoordinates(in, 3, c)) return false;
            item = {kind, c};
            return true;
        case AcDbFilerItem::kString: {
            std::wstring text;
            if (!in.text(text)) return false;
            item = AcDbFilerItem::string(std::move(text));
            return true;
        }
        case AcDbFilerItem::kBytes: {
            std::vector<std::uint8_t> bytes;
            if (!in.u32(word) || !in.raw(word, bytes)) return false;
            item = AcDbFilerItem::bytes(std::move(bytes));
            return true;
        }
        case AcDbFilerItem::kHardOwnershipId:
        case AcDbFilerItem::kSoftOwnershipId:
        case AcDbFilerItem::kHardPointerId:
        case AcDbFilerItem::kSoftPointerId: {
            if (!in.u64(handle)) return false;
            AcDbObjectId id;
            if (handle != 0 && database != nullptr &&
                database->getAcDbObjectId(id, true, AcDbHandle(handle)) != Acad::eOk) {
                return false;
            }
            item = AcDbFilerItem::id(kind, id);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> encodeRecord(const std::vector<AcDbFilerItem>& items, const AcDbDatabase* database) {
    ByteWriter out;
    for (const AcDbFilerItem& item : items) encodeItem(item, database, out);
    return std::move(out.bytes());
}

bool decodeRecord(const std::vector<std::uint8_t>& bytes, AcDbDatabase* database, std::vector<AcDbFilerItem>& items,
                  std::size_t& faultOffset) {
    ByteReader in(bytes.data(), bytes.size());
    std::vector<AcDbFilerItem> result;
    while (in.left() > 0) {
        const std::size_t start = in.offset();
        std::uint8_t kind = 0;
        in.u8(kind);
        AcDbFilerItem item;
        const bool known = kind >= AcDbFilerItem::kBool && kind <= AcDbFilerItem::kSoftPointerId;
        if (!known || !decodeValue(in, static_cast<AcDbFilerItem::Kind>(kind), database, item)) {
            faultOffset = start;
            return false;
        }
        result.push_back(std::move(item));
    }
    items = std::move(result);
    return true;
}
