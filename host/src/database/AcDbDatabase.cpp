/*
 * Keeps the objects of a drawing in a map from handle to stub, and gives out ids that wrap those
 * stubs. Adding an object takes the next free handle from the handseed, ties the object to its
 * stub and then lets an entity look up its layer and linetype. The symbol tables are found through
 * a second map, from root names to ids. The database deletes its objects when it is destroyed. One
 * shared services object points to the working database.
 */
#include "host/database/AcDbDatabase.h"

#include <uuid/uuid.h>

#include <cwctype>

#include "database/DatabaseData.h"
#include "host/database/AcDbEntity.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)
HOST_REGISTER_CLASS(AcDbDatabase);

std::wstring newFingerprintGuid() {
    uuid_t value;
    uuid_generate(value);
    // The text form has 36 characters and a closing null; the 36 go between the braces, which
    // makes 38.
    char text[37];
    uuid_unparse_upper(value, text);
    return L"{" + std::wstring(text, text + 36) + L"}";
}

AcDbStub* AcDbDatabase::Data::stubFor(AcDbDatabase* database, AcDbHandle handle) {
    // For a new handle the map puts in an empty pointer, filled below. A known handle gives back
    // the stub it has, so equal handles share one stub.
    std::unique_ptr<AcDbStub>& stub = stubs[handle];
    if (stub == nullptr) {
        stub = std::make_unique<AcDbStub>();
        stub->database = database;
        stub->handle = handle;
    }
    return stub.get();
}

void AcDbDatabase::Data::deleteObjects() {
    for (auto& [handle, stub] : stubs) {
        AcDbObject* object = stub->object;
        if (object == nullptr) continue;
        // The stub lets go of the object before the delete, so nothing run by the object's
        // destructor can reach it again through the stub.
        stub->object = nullptr;
        AcDbObjectAccess::detach(object);
        delete object;
    }
}

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool /*noDocument*/) : data_(std::make_unique<Data>()) {
    data_->fingerprintGuid = newFingerprintGuid();
    if (buildDefaultDrawing) addStandardContents();
}

AcDbDatabase::~AcDbDatabase() {
    // Without this the services object would go on pointing to a destroyed database.
    if (acdbHostApplicationServices()->workingDatabase() == this) {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    data_->deleteObjects();
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* object) {
    AcDbObjectId id;
    return addAcDbObject(id, object);
}

// On success the database owns the object; on failure neither the object nor `id` is changed. The
// handseed first steps over handles that have a stub, even one without an object: with 5 and 6
// taken and the handseed at 5, the object gets 7 and the handseed becomes 8.
Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object) {
    if (object == nullptr) return Acad::eNullObjectPointer;
    if (object->database() != nullptr) return Acad::eAlreadyInDb;
    while (data_->stubs.count(data_->handseed) != 0 && data_->handseed.value() != kNoHandleLeft) ++data_->handseed;
    if (data_->handseed.value() == kNoHandleLeft) return Acad::eInvalidIndex;
    AcDbStub* stub = data_->stubFor(this, data_->handseed);
    ++data_->handseed;
    AcDbObjectAccess::adopt(object, stub, true);
    // An entity made outside the database may hold only names, or ids of another drawing; here
    // they become ids of this one.
    if (AcDbEntity* entity = AcDbEntity::cast(object)) entity->resolveSymbols(this);
    id = object->objectId();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                                Adesk::UInt32 /*reserved*/) {
    if (handle.isNull()) return Acad::eInvalidInput;
    const auto found = data_->stubs.find(handle);
    if (found != data_->stubs.end()) {
        id = AcDbObjectId(found->second.get());
        return Acad::eOk;
    }
    if (!createIfNotFound) return Acad::eKeyNotFound;
    if (handle.value() == kNoHandleLeft) return Acad::eInvalidInput;
    // The new stub has no object yet, so the id can be stored as a reference before its object
    // exists.
    id = AcDbObjectId(data_->stubFor(this, handle));
    // Keeps the handseed above the handle: a request for 20 with the handseed at 8 moves it to 21.
    if (data_->handseed <= handle) data_->handseed = handle.value() + 1;
    return Acad::eOk;
}

AcDbObjectIdArray AcDbDatabase::objectIds(bool includeErased) const {
    AcDbObjectIdArray ids;
    for (const auto& [handle, stub] : data_->stubs) {
        // A stub without an object is left out even when erased objects are asked for.
        if (stub->object != nullptr && (includeErased || !stub->object->isErased()))
            ids.append(AcDbObjectId(stub.get()));
    }
    return ids;
}

AcDbHandle AcDbDatabase::handseed() const {
    return data_->handseed;
}

Acad::ErrorStatus AcDbDatabase::getFingerprintGuid(ACHAR*& guid) const {
    const std::wstring& text = data_->fingerprintGuid;
    // The caller owns this copy, and a later setFingerprintGuid does not change it.
    guid = new ACHAR[text.size() + 1];
    text.copy(guid, text.size());
    guid[text.size()] = L'\0';
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setFingerprintGuid(const ACHAR* guid) {
    if (guid == nullptr || *guid == L'\0') return Acad::eInvalidInput;
    data_->fingerprintGuid = guid;
    return Acad::eOk;
}

AcDbObjectId AcDbDatabase::rootObjectId(const ACHAR* name) const {
    if (name == nullptr) return AcDbObjectId::kNull;
    const auto found = data_->roots.find(name);
    return found == data_->roots.end() ? AcDbObjectId::kNull : found->second;
}

Acad::ErrorStatus AcDbDatabase::setRootObjectId(const ACHAR* name, AcDbObjectId id) {
    if (name == nullptr || *name == L'\0') return Acad::eInvalidInput;
    if (!id.isNull() && id.database() != this) return Acad::eInvalidInput;
    // A null id removes the entry, so a later lookup answers as for a name that was never set.
    if (id.isNull()) {
        data_->roots.erase(name);
    } else {
        data_->roots[name] = id;
    }
    return Acad::eOk;
}

// This getter and the six below read the root map under a fixed key, and give a null id while
// nothing is stored there.
AcDbObjectId AcDbDatabase::blockTableId() const {
    return rootObjectId(L"BlockTable");
}
AcDbObjectId AcDbDatabase::layerTableId() const {
    return rootObjectId(L"LayerTable");
}
AcDbObjectId AcDbDatabase::linetypeTableId() const {
    return rootObjectId(L"LinetypeTable");
}
AcDbObjectId AcDbDatabase::textStyleTableId() const {
    return rootObjectId(L"TextStyleTable");
}
AcDbObjectId AcDbDatabase::dimStyleTableId() const {
    return rootObjectId(L"DimStyleTable");
}
AcDbObjectId AcDbDatabase::viewportTableId() const {
    return rootObjectId(L"ViewportTable");
}
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const {
    return rootObjectId(L"NamedObjectsDictionary");
}

const ACHAR* AcDbDatabase::lastFileError() const {
    return data_->lastFileError.c_str();
}
const ACHAR* AcDbDatabase::filename() const {
    return data_->filename.c_str();
}

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const {
    return working_;
}
// The pointer is not owned: replacing it leaves the earlier database alive.
void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* database) {
    working_ = database;
}

AcDbHostApplicationServices* acdbHostApplicationServices() {
    static AcDbHostApplicationServices services;
    return &services;
}
