#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbObject.h"

/// The entry of one handle: which database, and the object while it exists.
class AcDbStub {
public:
    AcDbDatabase* database = nullptr;
    AcDbHandle handle;
    AcDbObject* object = nullptr;
};

/// The seed of a drawing that has given out every handle. Handles run from 1 to one below it, so that the seed,
/// the next handle to give out, is always a number past every handle of the drawing.
constexpr Adesk::UInt64 kNoHandleLeft = ~Adesk::UInt64{0};

struct AcDbDatabase::Data {
    std::map<AcDbHandle, std::unique_ptr<AcDbStub>> stubs;
    /// Entries of contents that a read replaced; kept so that old ids stay safe to ask.
    std::vector<std::unique_ptr<AcDbStub>> retired;
    AcDbHandle handseed{1};
    std::wstring fingerprintGuid;
    std::map<std::wstring, AcDbObjectId> roots;
    std::wstring filename;
    std::wstring lastFileError;

    /// The entry of the handle, made when missing.
    AcDbStub* stubFor(AcDbDatabase* database, AcDbHandle handle);
    /// Deletes every object; the entries stay.
    void deleteObjects();
};

/// The database's view of an object's open state.
class AcDbObjectAccess {
public:
    /// Puts the object under the entry, open for write.
    static void adopt(AcDbObject* object, AcDbStub* stub, bool newObject);
    static void detach(AcDbObject* object) { object->stub_ = nullptr; }
    static int readers(const AcDbObject* object) { return object->readers_; }
    static bool writer(const AcDbObject* object) { return object->writer_; }
    static void setReaders(AcDbObject* object, int readers) { object->readers_ = readers; }
    static void setWriter(AcDbObject* object, bool writer) { object->writer_ = writer; }
    static void setOwner(AcDbObject* object, AcDbObjectId owner) { object->owner_ = owner; }
    static bool isOpen(const AcDbObject* object) { return object->readers_ > 0 || object->writer_; }
};

/// A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::wstring newFingerprintGuid();
