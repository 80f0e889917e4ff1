#include "host/database/tables/AcDbSymbolTable.h"

#include "database/tables/TableAccess.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbOpen.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

namespace {

constexpr std::wstring_view kForbiddenCharacters = L"<>/\\\":;?*|,=`";

// A leading '*' marks the names that the host gives its own records, such as "*Model_Space".
bool isUsableName(std::wstring_view name) {
    if (!name.empty() && name.front() == L'*') name.remove_prefix(1);
    return !name.empty() && name.find_first_of(kForbiddenCharacters) == std::wstring_view::npos;
}

const AcDbSymbolTableRecord* recordOf(AcDbObjectId id) {
    return AcDbSymbolTableRecord::cast(host::peekObject(id));
}

}  // namespace

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const {
    assertReadEnabled();
    name = name_.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (name == nullptr || !isUsableName(name)) return Acad::eInvalidInput;
    if (const auto* table = AcDbSymbolTable::cast(host::peekObject(ownerId()))) {
        const AcDbObjectId holder = table->holderOf(name, false);
        if (!holder.isNull() && holder != objectId() && table->namesAreUnique()) return Acad::eDuplicateKey;
    }
    name_ = name;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writeString(name_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
    return host::readText(filer, name_);
}

AcDbObjectId AcDbSymbolTable::holderOf(const ACHAR* name, bool getErasedRecord) const {
    AcDbObjectId erased;
    for (const AcDbObjectId id : records_) {
        const AcDbSymbolTableRecord* record = recordOf(id);
        if (record == nullptr || !host::sameName(record->name_, name)) continue;
        if (!id.isErased()) return id;
        if (getErasedRecord && erased.isNull()) erased = id;
    }
    return erased;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord) const {
    assertReadEnabled();
    if (name == nullptr) return Acad::eInvalidInput;
    const AcDbObjectId found = holderOf(name, getErasedRecord);
    if (found.isNull()) return Acad::eKeyNotFound;
    id = found;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                         bool openErasedRecord) const {
    record = nullptr;
    AcDbObjectId id;
    if (const Acad::ErrorStatus status = getAt(name, id, openErasedRecord); status != Acad::eOk) return status;
    return acdbOpenObject(record, id, mode, openErasedRecord);
}

bool AcDbSymbolTable::has(const ACHAR* name) const {
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const {
    assertReadEnabled();
    return !id.isNull() && !id.isErased() && std::find(records_.begin(), records_.end(), id) != records_.end();
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record) {
    if (record == nullptr) return Acad::eNullObjectPointer;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (database() == nullptr) return Acad::eNoDatabase;
    if (!record->objectId().isNull()) return Acad::eAlreadyInDb;
    if (!record->isKindOf(recordClass())) return Acad::eNotThatKindOfClass;
    if (!isUsableName(record->name_)) return Acad::eInvalidInput;
    if (namesAreUnique() && !holderOf(record->name_.c_str(), false).isNull()) return Acad::eDuplicateKey;
    AcDbObjectId added;
    if (const Acad::ErrorStatus status = host::addOwnedObject(*this, record, added); status != Acad::eOk) {
        return status;
    }
    records_.push_back(added);
    id = added;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record) {
    AcDbObjectId id;
    return add(id, record);
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
    assertReadEnabled();
    iterator = new AcDbSymbolTableIterator(records_, atBeginning, skipDeleted);
    return Acad::eOk;
}

AcRxClass* AcDbSymbolTable::recordClass() const {
    return AcDbSymbolTableRecord::desc();
}

// Erased records are not saved, so a drawing that is opened again holds only the live ones.
Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
    std::vector<AcDbObjectId> live;
    for (const AcDbObjectId id : records_) {
        if (!id.isErased()) live.push_back(id);
    }
    filer->writeInt32(static_cast<Adesk::Int32>(live.size()));
    for (const AcDbObjectId id : live) filer->writeHardOwnershipId(id);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
    std::vector<AcDbObjectId> records;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        AcDbHardOwnershipId id;
        if (filer->readHardOwnershipId(&id) != Acad::eOk) return filer->filerStatus();
        if (!id.isNull()) records.push_back(id);
    }
    records_ = std::move(records);
    return filer->filerStatus();
}

AcDbSymbolTableIterator::AcDbSymbolTableIterator(std::vector<AcDbObjectId> records, bool atBeginning, bool skipDeleted)
    : records_(std::move(records)) {
    start(atBeginning, skipDeleted);
}

AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
    index_ = atBeginning ? 0 : static_cast<int>(records_.size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool AcDbSymbolTableIterator::done() const {
    return index_ < 0 || index_ >= static_cast<int>(records_.size());
}

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
    if (done()) return;
    index_ += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

void AcDbSymbolTableIterator::skip(bool forward, bool skipDeleted) {
    while (skipDeleted && !done() && records_[index_].isErased()) index_ += forward ? 1 : -1;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
    if (done()) return Acad::eInvalidIndex;
    id = records_[index_];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErasedRecord) const {
    record = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenObject(record, records_[index_], mode, openErasedRecord);
}
