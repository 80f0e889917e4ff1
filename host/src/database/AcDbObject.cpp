#include "host/database/AcDbObject.h"

#include "database/DatabaseData.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbRecordingFiler.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcRxObject)
HOST_REGISTER_CLASS(AcDbObject);

AcDbObject::AcDbObject() = default;

AcDbObject::AcDbObject(const AcDbObject& other) : AcRxObject(other) {}

AcDbObject& AcDbObject::operator=(const AcDbObject& /*other*/) {
    return *this;
}

AcDbObject::~AcDbObject() {
    if (stub_ != nullptr) stub_->object = nullptr;
}

AcDbObjectId AcDbObject::objectId() const {
    return AcDbObjectId(stub_);
}
AcDbObjectId AcDbObject::ownerId() const {
    return owner_;
}

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    owner_ = owner;
    return Acad::eOk;
}

AcDbDatabase* AcDbObject::database() const {
    return stub_ == nullptr ? nullptr : stub_->database;
}
AcDbHandle AcDbObject::handle() const {
    return stub_ == nullptr ? AcDbHandle() : stub_->handle;
}
void AcDbObject::getAcDbHandle(AcDbHandle& handle) const {
    handle = this->handle();
}

bool AcDbObject::isReadEnabled() const {
    return stub_ == nullptr || readers_ > 0 || writer_;
}
bool AcDbObject::isWriteEnabled() const {
    return stub_ == nullptr || writer_;
}
bool AcDbObject::isNotifyEnabled() const {
    return isWriteEnabled();
}
bool AcDbObject::isErased() const {
    return erased_;
}
bool AcDbObject::isNewObject() const {
    return newObject_;
}

void AcDbObject::assertReadEnabled() const {
    if (!isReadEnabled())
        acrx_abort(L"The %ls of handle %ls is not open for read", isA()->name(), handle().text().c_str());
}

void AcDbObject::assertWriteEnabled(bool /*autoUndo*/, bool /*recordModified*/) {
    if (!isWriteEnabled()) {
        acrx_abort(L"The %ls of handle %ls is not open for write", isA()->name(), handle().text().c_str());
    }
}

void AcDbObject::assertNotifyEnabled() const {
    if (!isNotifyEnabled()) {
        acrx_abort(L"The %ls of handle %ls is not open for notify", isA()->name(), handle().text().c_str());
    }
}

Acad::ErrorStatus AcDbObject::close() {
    if (stub_ == nullptr) return Acad::eOk;
    if (!writer_ && readers_ == 0) return Acad::eInvalidOpenState;
    const Acad::ErrorStatus status = subClose();
    if (status != Acad::eOk) return status;
    if (writer_) {
        writer_ = false;
        newObject_ = false;
    } else {
        --readers_;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::cancel() {
    return close();
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
    if (stub_ == nullptr) return Acad::eOk;
    if (writer_) return Acad::eWasOpenForWrite;
    if (readers_ == 0) return Acad::eNotOpenForRead;
    if (readers_ > 1) return Acad::eWasOpenForRead;
    readers_ = 0;
    writer_ = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
    if (stub_ == nullptr) return Acad::eOk;
    if (!writer_) return Acad::eNotOpenForWrite;
    writer_ = false;
    readers_ = 1;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (erasing == erased_) return erasing ? Acad::eWasErased : Acad::eNotApplicable;
    const Acad::ErrorStatus status = subErase(erasing);
    if (status != Acad::eOk) return status;
    erased_ = erasing;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::dwgOut(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    if (!isReadEnabled()) return Acad::eNotOpenForRead;
    return dwgOutFields(filer);
}

Acad::ErrorStatus AcDbObject::dwgIn(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    return dwgInFields(filer);
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    assertWriteEnabled();
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    assertReadEnabled();
    return filer->filerStatus();
}

AcRxObject* AcDbObject::clone() const {
    const AcRxClass* own = isA();
    AcRxObject* made = own == nullptr ? nullptr : own->create();
    AcDbObject* copy = AcDbObject::cast(made);
    if (copy == nullptr || copy->isA() != own) {
        delete made;
        return nullptr;
    }
    // The fields a class files are copied when its reader accepts them; what the host's own levels hold (the
    // common properties, a body, a curve) is copied in any case.
    AcDbRecordingFiler filer(AcDb::kCopyFiler, database());
    if (dwgOutFields(&filer) == Acad::eOk) {
        filer.rewind();
        copy->dwgInFields(&filer);
    }
    copy->copyHostFields(*this);
    return copy;
}

Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* other) {
    const AcDbObject* source = AcDbObject::cast(other);
    if (source == nullptr) return Acad::eNullObjectPointer;
    if (source->isA() != isA()) return Acad::eNotThatKindOfClass;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    AcDbRecordingFiler filer(AcDb::kCopyFiler, source->database());
    Acad::ErrorStatus status = source->dwgOutFields(&filer);
    if (status != Acad::eOk) return status;
    filer.rewind();
    status = dwgInFields(&filer);
    if (status != Acad::eOk) return status;
    copyHostFields(*source);
    return Acad::eOk;
}

void AcDbObject::copyHostFields(const AcDbObject& /*source*/) {}

Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean /*erasing*/) {
    return Acad::eOk;
}
Acad::ErrorStatus AcDbObject::subOpen(AcDb::OpenMode /*mode*/) {
    return Acad::eOk;
}
Acad::ErrorStatus AcDbObject::subClose() {
    return Acad::eOk;
}
void AcDbObject::subObjModified(const AcDbObject* /*object*/) {}

AcRxObject* AcDbObject::createOdObjectImp(const ACHAR* className) {
    return className == nullptr ? nullptr : new AcDbObject();
}

void AcDbObjectAccess::adopt(AcDbObject* object, AcDbStub* stub, bool newObject) {
    stub->object = object;
    object->stub_ = stub;
    object->readers_ = 0;
    object->writer_ = true;
    object->newObject_ = newObject;
}
