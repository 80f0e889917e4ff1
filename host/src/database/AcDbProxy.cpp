#include "host/database/AcDbProxy.h"

#include <algorithm>

#include "host/database/AcDbDwgFiler.h"

ACRX_CONS_DEFINE_MEMBERS(AcDbProxyObject, AcDbObject, 0)
HOST_REGISTER_CLASS(AcDbProxyObject);
ACRX_CONS_DEFINE_MEMBERS(AcDbProxyEntity, AcDbEntity, 0)
HOST_REGISTER_CLASS(AcDbProxyEntity);

namespace {

// Copies of a proxy carry its record as items: class name, DXF name, notice and the stored bytes.

/// The bytes go in chunks of at most this many, so that a reader never allocates more than one chunk on trust.
constexpr std::size_t kChunkSize = 65536;

void writeRecord(AcDbDwgFiler* filer, const AcDbProxyRecord& record) {
    filer->writeString(record.className);
    filer->writeString(record.dxfName);
    filer->writeString(record.proxyNotice);
    const std::size_t chunks = (record.bytes.size() + kChunkSize - 1) / kChunkSize;
    filer->writeUInt32(static_cast<Adesk::UInt32>(chunks));
    for (std::size_t start = 0; start < record.bytes.size(); start += kChunkSize) {
        const std::size_t size = std::min(kChunkSize, record.bytes.size() - start);
        filer->writeUInt32(static_cast<Adesk::UInt32>(size));
        filer->writeBytes(record.bytes.data() + start, size);
    }
}

Acad::ErrorStatus readRecord(AcDbDwgFiler* filer, AcDbProxyRecord& record) {
    AcDbProxyRecord read;
    Adesk::UInt32 chunks = 0;
    filer->readString(read.className);
    filer->readString(read.dxfName);
    filer->readString(read.proxyNotice);
    filer->readUInt32(&chunks);
    for (Adesk::UInt32 i = 0; i < chunks && filer->filerStatus() == Acad::eOk; ++i) {
        Adesk::UInt32 size = 0;
        filer->readUInt32(&size);
        if (filer->filerStatus() != Acad::eOk) break;
        if (size > kChunkSize) {
            filer->setFilerStatus(Acad::eFilerError);
            break;
        }
        std::vector<Adesk::UInt8> chunk(size);
        if (filer->readBytes(chunk.data(), size) == Acad::eOk) {
            read.bytes.insert(read.bytes.end(), chunk.begin(), chunk.end());
        }
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    record = std::move(read);
    return Acad::eOk;
}

}  // namespace

AcDbProxyObject::AcDbProxyObject(AcDbProxyRecord record) : record_(std::move(record)) {}

const ACHAR* AcDbProxyObject::originalClassName() const {
    return record_.className.c_str();
}
const ACHAR* AcDbProxyObject::originalDxfName() const {
    return record_.dxfName.c_str();
}
const ACHAR* AcDbProxyObject::proxyNotice() const {
    return record_.proxyNotice.c_str();
}
const AcDbProxyRecord& AcDbProxyObject::record() const {
    return record_;
}

Acad::ErrorStatus AcDbProxyObject::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer);
    return status != Acad::eOk ? status : readRecord(filer, record_);
}

Acad::ErrorStatus AcDbProxyObject::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    writeRecord(filer, record_);
    return filer->filerStatus();
}

AcDbProxyEntity::AcDbProxyEntity(AcDbProxyRecord record) : record_(std::move(record)) {}

const ACHAR* AcDbProxyEntity::originalClassName() const {
    return record_.className.c_str();
}
const ACHAR* AcDbProxyEntity::originalDxfName() const {
    return record_.dxfName.c_str();
}
const ACHAR* AcDbProxyEntity::proxyNotice() const {
    return record_.proxyNotice.c_str();
}
const AcDbProxyRecord& AcDbProxyEntity::record() const {
    return record_;
}

Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer);
    return status != Acad::eOk ? status : readRecord(filer, record_);
}

Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    writeRecord(filer, record_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyEntity::subTransformBy(const AcGeMatrix3d& /*transform*/) {
    return Acad::eNotApplicable;
}
