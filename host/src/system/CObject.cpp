/*
 * Keeps run-time descriptions of classes in one process-wide table, so that objects can be made
 * from a class name. Registration objects add a description when they are constructed and take it
 * out when they are destroyed, and lookup by name searches the same table; all three hold its
 * mutex. Questions about ancestry follow the base pointers from one description to the next and
 * need no lock.
 */
#include "host/system/CObject.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/system/CString.h"
#include "host/system/Debug.h"

namespace {

struct ClassTable {
    std::mutex mutex;
    std::vector<CRuntimeClass*> classes;  // in order of registration
};

// The table is built on first use, so a registration that runs during static initialisation finds
// it ready whatever the order of source files.
ClassTable& classTable() {
    static ClassTable table;
    return table;
}

}  // namespace

// The null base ends the walk in IsDerivedFrom, and the schema 0xFFFF is the value IsSerializable
// reads as not serializable.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

static const CRuntimeClassRegistration registrationCObject(&CObject::classCObject);

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// A class counts as derived from itself. A null base gives false, because the loop stops before
// comparing null.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* runtimeClass = this; runtimeClass; runtimeClass = runtimeClass->m_pBaseClass) {
        if (runtimeClass == base) return true;
    }
    return false;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) {
    if (!className) return nullptr;
    ClassTable& table = classTable();
    const std::lock_guard lock(table.mutex);
    // The search runs from the newest registration back, so when two classes share a name the
    // later one is found.
    const auto found = std::find_if(table.classes.rbegin(), table.classes.rend(), [&](const CRuntimeClass* known) {
        return std::strcmp(known->m_lpszClassName, className) == 0;
    });
    return found == table.classes.rend() ? nullptr : *found;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR className) {
    return className ? FromName(CString(className).toUtf8().c_str()) : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className) {
    // FromName has released the lock on return, so the class's factory runs unlocked and may use
    // the table itself.
    const CRuntimeClass* runtimeClass = FromName(className);
    return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR className) {
    const CRuntimeClass* runtimeClass = FromName(className);
    return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(CRuntimeClass* runtimeClass) : runtimeClass_(runtimeClass) {
    ClassTable& table = classTable();
    const std::lock_guard lock(table.mutex);
    table.classes.push_back(runtimeClass_);
}

CRuntimeClassRegistration::~CRuntimeClassRegistration() {
    ClassTable& table = classTable();
    const std::lock_guard lock(table.mutex);
    const auto found = std::find(table.classes.rbegin(), table.classes.rend(), runtimeClass_);
    // A reverse iterator's base lies one element after it, so the step forward is needed to erase
    // the found element itself. With three entries and a match on the last, next(found).base() is
    // position 2.
    if (found != table.classes.rend()) table.classes.erase(std::next(found).base());
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

void CObject::Serialize(CArchive& /*archive*/) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& context) const {
    context << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

bool CObject::IsSerializable() const {
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}
