#include "host/database/tables/AcDbDictionary.h"

#include "database/tables/TableAccess.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbOpen.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, 0, 0, 0, DICTIONARY, nullptr)
HOST_REGISTER_CLASS(AcDbDictionary);

namespace {

bool isLive(const AcDbDictionary::Entry& entry) {
    return !entry.id.isNull() && !entry.id.isErased();
}

}  // namespace

const AcDbDictionary::Entry* AcDbDictionary::find(const ACHAR* key) const {
    for (const Entry& entry : entries_) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

Acad::ErrorStatus AcDbDictionary::renameEntry(AcDbObjectId id, const ACHAR* key) {
    const Entry* holder = find(key);
    if (holder != nullptr && holder->id != id && isLive(*holder)) return Acad::eDuplicateKey;
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (entry == entries_.end()) return Acad::eKeyNotFound;
    if (holder != nullptr && holder->id != id) entries_.erase(entries_.begin() + (holder - entries_.data()));
    const auto renamed = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    renamed->key = key;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const {
    assertReadEnabled();
    if (key == nullptr) return Acad::eInvalidInput;
    const Entry* entry = find(key);
    if (entry == nullptr || !isLive(*entry)) return Acad::eKeyNotFound;
    id = entry->id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& object, AcDb::OpenMode mode) const {
    object = nullptr;
    AcDbObjectId id;
    if (const Acad::ErrorStatus status = getAt(key, id); status != Acad::eOk) return status;
    return acdbOpenObject(object, id, mode, false, nullptr);
}

bool AcDbDictionary::has(const ACHAR* key) const {
    AcDbObjectId id;
    return getAt(key, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId id) const {
    std::wstring key;
    return nameAt(id, key) == Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, std::wstring& key) const {
    assertReadEnabled();
    for (const Entry& entry : entries_) {
        if (entry.id == id && isLive(entry)) {
            key = entry.key;
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

int AcDbDictionary::numEntries() const {
    assertReadEnabled();
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), isLive));
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* object, AcDbObjectId& id) {
    if (key == nullptr || *key == L'\0') return Acad::eInvalidInput;
    if (object == nullptr) return Acad::eNullObjectPointer;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (database() == nullptr) return Acad::eNoDatabase;
    if (object->database() != nullptr && object->database() != database()) return Acad::eAlreadyInDb;
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (entry != entries_.end() && entry->id == object->objectId()) {
        id = entry->id;
        return Acad::eOk;
    }
    // The object that held the key goes first, so that a failure leaves everything as it was.
    if (entry != entries_.end() && isLive(*entry)) {
        AcDbObject* previous = nullptr;
        if (const Acad::ErrorStatus status = acdbOpenObject(previous, entry->id, AcDb::kForWrite, false, nullptr);
            status != Acad::eOk) {
            return status;
        }
        const Acad::ErrorStatus erased = previous->erase();
        previous->close();
        if (erased != Acad::eOk) return erased;
    }
    AcDbObjectId added = object->objectId();
    if (added.isNull()) {
        if (const Acad::ErrorStatus status = host::addOwnedObject(*this, object, added); status != Acad::eOk) {
            return status;
        }
    } else {
        object->setOwnerId(objectId());
    }
    if (entry != entries_.end()) {
        entry->id = added;
    } else {
        entries_.push_back({key, added});
    }
    id = added;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key) {
    AcDbObjectId id;
    return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& id) {
    if (key == nullptr) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (entry == entries_.end() || !isLive(*entry)) return Acad::eKeyNotFound;
    id = entry->id;
    entries_.erase(entry);
    if (AcDbObject* object = host::peekObject(id); object != nullptr && object->ownerId() == objectId()) {
        object->setOwnerId(AcDbObjectId::kNull);
    }
    return Acad::eOk;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
    assertReadEnabled();
    std::vector<Entry> live;
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(live), isLive);
    return new AcDbDictionaryIterator(std::move(live));
}

// Entries of erased objects are not saved, as their objects are not.
Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* filer) const {
    if (const Acad::ErrorStatus status = AcDbObject::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writeInt32(numEntries());
    for (const Entry& entry : entries_) {
        if (!isLive(entry)) continue;
        filer->writeString(entry.key);
        filer->writeHardOwnershipId(entry.id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* filer) {
    if (const Acad::ErrorStatus status = AcDbObject::dwgInFields(filer); status != Acad::eOk) return status;
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
    std::vector<Entry> entries;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        Entry entry;
        AcDbHardOwnershipId id;
        if (host::readText(filer, entry.key) != Acad::eOk || filer->readHardOwnershipId(&id) != Acad::eOk) {
            return filer->filerStatus();
        }
        if (entry.key.empty() ||
            std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == entry.key; })) {
            filer->setFilerStatus(Acad::eFilerError);
            return Acad::eFilerError;
        }
        entry.id = id;
        entries.push_back(std::move(entry));
    }
    entries_ = std::move(entries);
    return Acad::eOk;
}

AcDbDictionaryIterator::AcDbDictionaryIterator(std::vector<AcDbDictionary::Entry> entries)
    : entries_(std::move(entries)) {}

bool AcDbDictionaryIterator::done() const {
    return index_ >= entries_.size();
}

bool AcDbDictionaryIterator::next() {
    if (!done()) ++index_;
    return !done();
}

const ACHAR* AcDbDictionaryIterator::name() const {
    return done() ? nullptr : entries_[index_].key.c_str();
}

AcDbObjectId AcDbDictionaryIterator::objectId() const {
    return done() ? AcDbObjectId::kNull : entries_[index_].id;
}

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& object, AcDb::OpenMode mode) const {
    object = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenObject(object, entries_[index_].id, mode, false, nullptr);
}
