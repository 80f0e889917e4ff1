/*
 * Implements the root of the run-time class system and a string-keyed dictionary built on it.
 * isKindOf starts from the descriptor that isA returns, and desc finds or registers that
 * descriptor on first use and keeps it in gpDesc. The dictionary stores plain object pointers and
 * hands a displaced or removed one back to the caller.
 */
#include "host/runtime/AcRxObject.h"

#include "host/runtime/AcRxClass.h"
#include "host/runtime/AcRxDictionary.h"

AcRxClass* AcRxObject::gpDesc = nullptr;

// Looks the name up before registering it, so a descriptor that already exists is reused and
// rxInit only runs when none is found.
AcRxClass* AcRxObject::desc() {
    if (gpDesc == nullptr) gpDesc = acrxFindClass(L"AcRxObject");
    if (gpDesc == nullptr) rxInit();
    return gpDesc;
}

void AcRxObject::rxInit() {
    rxInit(nullptr);
}

void AcRxObject::rxInit(AppNameChangeFuncPtr callback) {
    if (gpDesc == nullptr) gpDesc = newAcRxClass(L"AcRxObject", nullptr, 0, 0, 0, nullptr, nullptr, nullptr, callback);
}

HOST_REGISTER_CLASS(AcRxObject);

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::isA() const {
    return AcRxObject::desc();
}

bool AcRxObject::isKindOf(const AcRxClass* other) const {
    const AcRxClass* own = isA();
    return own != nullptr && own->isDerivedFrom(other);
}

AcRxObject* AcRxObject::queryX(const AcRxClass* protocolClass) const {
    const AcRxClass* own = isA();
    return own == nullptr ? nullptr : own->queryX(protocolClass);
}

// The root type has no copy to offer, so callers must be ready for null.
AcRxObject* AcRxObject::clone() const {
    return nullptr;
}

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject* /*other*/) {
    return Acad::eNotApplicable;
}

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)
HOST_REGISTER_CLASS(AcRxDictionary);

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
    if (key == nullptr) return nullptr;
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : found->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object) {
    if (key == nullptr) return nullptr;
    // Indexing inserts a null entry for a new key, so null comes back both for a new key and for
    // one that held null; has tells them apart beforehand.
    AcRxObject*& entry = entries_[key];
    AcRxObject* previous = entry;
    entry = object;
    return previous;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
    if (key == nullptr) return nullptr;
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    AcRxObject* previous = found->second;
    entries_.erase(found);
    return previous;
}

bool AcRxDictionary::has(const ACHAR* key) const {
    return key != nullptr && entries_.count(key) != 0;
}
int AcRxDictionary::numEntries() const {
    return static_cast<int>(entries_.size());
}
