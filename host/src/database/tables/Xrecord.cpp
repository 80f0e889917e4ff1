#include "host/database/tables/AcDbXrecord.h"

#include "database/tables/TableAccess.h"
#include "host/database/AcDbDwgFiler.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, 0, 0, 0, XRECORD, nullptr)
HOST_REGISTER_CLASS(AcDbXrecord);

namespace {

bool isKept(AcDb::DwgDataType type) {
    switch (type) {
        case AcDb::kDwgText:
        case AcDb::kDwgReal:
        case AcDb::kDwg3Real:
        case AcDb::kDwgInt8:
        case AcDb::kDwgInt16:
        case AcDb::kDwgInt32:
        case AcDb::kDwgInt64: return true;
        default: return false;
    }
}

ACHAR* copyText(const std::wstring& text) {
    auto* copy = new ACHAR[text.size() + 1];
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = L'\0';
    return copy;
}

}  // namespace

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase* /*database*/) const {
    assertReadEnabled();
    if (chain == nullptr) return Acad::eInvalidInput;
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (const Item& item : items_) {
        auto* link = new resbuf{};
        link->restype = item.code;
        switch (acdbGroupCodeToType(item.code)) {
            case AcDb::kDwgText: link->resval.rstring = copyText(item.text); break;
            case AcDb::kDwgReal: link->resval.rreal = item.reals[0]; break;
            case AcDb::kDwg3Real: std::copy(item.reals, item.reals + 3, link->resval.rpoint); break;
            case AcDb::kDwgInt32: link->resval.rlong = static_cast<Adesk::Int32>(item.integer); break;
            case AcDb::kDwgInt64: link->resval.mnInt64 = item.integer; break;
            default: link->resval.rint = static_cast<short>(item.integer); break;
        }
        *tail = link;
        tail = &link->rbnext;
    }
    *chain = head;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase* /*database*/) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    std::vector<Item> items;
    for (const resbuf* link = &chain; link != nullptr; link = link->rbnext) {
        const AcDb::DwgDataType type = acdbGroupCodeToType(link->restype);
        if (!isKept(type)) return Acad::eInvalidInput;
        Item item;
        item.code = link->restype;
        switch (type) {
            case AcDb::kDwgText:
                if (link->resval.rstring == nullptr) return Acad::eInvalidInput;
                item.text = link->resval.rstring;
                break;
            case AcDb::kDwgReal: item.reals[0] = link->resval.rreal; break;
            case AcDb::kDwg3Real: std::copy(link->resval.rpoint, link->resval.rpoint + 3, item.reals); break;
            case AcDb::kDwgInt32: item.integer = link->resval.rlong; break;
            case AcDb::kDwgInt64: item.integer = link->resval.mnInt64; break;
            case AcDb::kDwgInt8: item.integer = static_cast<Adesk::Int8>(link->resval.rint); break;
            default: item.integer = link->resval.rint; break;
        }
        items.push_back(std::move(item));
    }
    items_ = std::move(items);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writeInt32(static_cast<Adesk::Int32>(items_.size()));
    for (const Item& item : items_) {
        filer->writeInt16(item.code);
        switch (acdbGroupCodeToType(item.code)) {
            case AcDb::kDwgText: filer->writeString(item.text); break;
            case AcDb::kDwgReal: filer->writeDouble(item.reals[0]); break;
            case AcDb::kDwg3Real:
                for (const double value : item.reals) filer->writeDouble(value);
                break;
            case AcDb::kDwgInt8: filer->writeInt8(static_cast<Adesk::Int8>(item.integer)); break;
            case AcDb::kDwgInt16: filer->writeInt16(static_cast<Adesk::Int16>(item.integer)); break;
            case AcDb::kDwgInt32: filer->writeInt32(static_cast<Adesk::Int32>(item.integer)); break;
            default:
                filer->writeUInt32(static_cast<Adesk::UInt32>(static_cast<Adesk::UInt64>(item.integer) >> 32));
                filer->writeUInt32(static_cast<Adesk::UInt32>(item.integer));
                break;
        }
    }
    return filer->filerStatus();
}

namespace {

// Reads the value of an item whose code is already read; false when the code is not one that a record keeps.
template <class Item>
bool readValue(AcDbDwgFiler* filer, Item& item) {
    switch (acdbGroupCodeToType(item.code)) {
        case AcDb::kDwgText: host::readText(filer, item.text); return true;
        case AcDb::kDwgReal: filer->readDouble(&item.reals[0]); return true;
        case AcDb::kDwg3Real:
            for (double& value : item.reals) filer->readDouble(&value);
            return true;
        case AcDb::kDwgInt8: {
            Adesk::Int8 value = 0;
            filer->readInt8(&value);
            item.integer = value;
            return true;
        }
        case AcDb::kDwgInt16: {
            Adesk::Int16 value = 0;
            filer->readInt16(&value);
            item.integer = value;
            return true;
        }
        case AcDb::kDwgInt32: {
            Adesk::Int32 value = 0;
            filer->readInt32(&value);
            item.integer = value;
            return true;
        }
        case AcDb::kDwgInt64: {
            Adesk::UInt32 high = 0, low = 0;
            filer->readUInt32(&high);
            filer->readUInt32(&low);
            item.integer = static_cast<Adesk::Int64>((static_cast<Adesk::UInt64>(high) << 32) | low);
            return true;
        }
        default: return false;
    }
}

}  // namespace

Acad::ErrorStatus AcDbXrecord::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
    std::vector<Item> items;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        Item item;
        if (filer->readInt16(&item.code) != Acad::eOk) return filer->filerStatus();
        if (!readValue(filer, item)) {
            filer->setFilerStatus(Acad::eFilerError);
            return Acad::eFilerError;
        }
        if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
        items.push_back(std::move(item));
    }
    items_ = std::move(items);
    return Acad::eOk;
}
