/*
 * Decides whether a drawing counts as written by an old release. CheckOlder2020Verion looks up the
 * version text in versionMap under the drawing's fingerprint GUID and has GetDrawingVersion read
 * the drawing only on a miss. An entry stays in force until setDicCompVers replaces it or
 * removeDocumentMap drops it.
 */
#include <array>
#include <memory>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbXrecord.h"
#include "vantrel/geometry/DbxUtils.h"

std::map<CString, CString> DbxUtils::versionMap;
bool DbxUtils::flgOpenOrNewDWGFile = false;

namespace {

// Releases of the application that wrote the entity version before the base entity fields.
constexpr std::array<const wchar_t*, 5> kOldReleases = {L"17.0.0.0", L"17.0.0.1", L"18.0.0.0", L"18.0.0.1",
                                                        L"19.0.0.0"};

struct ChainRelease {
    void operator()(resbuf* chain) const { acutRelRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainRelease>;

/// The fingerprint GUID text of the database; empty when it has none.
CString fingerprintOf(const AcDbDatabase& database) {
    ACHAR* guid = nullptr;
    if (database.getFingerprintGuid(guid) != Acad::eOk || guid == nullptr) return {};
    CString text(guid);
    delete[] guid;
    return text;
}

/// The entry of the dictionary as an object of class T, open for read; null when missing or of another class.
template <class T>
T* openEntry(const AcDbDictionary& dictionary, const wchar_t* key) {
    AcDbObjectId id;
    if (dictionary.getAt(key, id) != Acad::eOk) return nullptr;
    T* entry = nullptr;
    return acdbOpenObject(entry, id, AcDb::kForRead) == Acad::eOk ? entry : nullptr;
}

}  // namespace

bool DbxUtils::CheckOlder2020Verion(AcDbDatabase* database) {
    CString version;
    const CString guid = database == nullptr ? CString() : fingerprintOf(*database);
    if (!guid.IsEmpty()) {
        const auto cached = versionMap.find(guid);
        if (cached != versionMap.end()) {
            version = cached->second;
        } else {
            GetDrawingVersion(database, version);
            // An empty text is stored too, so a drawing without a version is not searched again at
            // the next check.
            setDicCompVers(guid, version);
        }
    }
    if (version.IsEmpty()) return true;
    for (const wchar_t* release : kOldReleases) {
        if (version == release) return true;
    }
    return false;
}

// True means that the record was opened, not that a text was found. version must come in empty,
// and stays empty when the fourth item is missing or not text.
bool DbxUtils::GetDrawingVersion(AcDbDatabase* database, CString& version) {
    if (!version.IsEmpty() || database == nullptr) return false;
    AcDbDictionary* named = nullptr;
    if (database->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk || named == nullptr) return false;
    AcDbDictionary* structure = openEntry<AcDbDictionary>(*named, L"STRUCTURE_DICT");
    named->close();
    if (structure == nullptr) return false;
    AcDbXrecord* variables = openEntry<AcDbXrecord>(*structure, L"VARIABLES_RECORD");
    structure->close();
    if (variables == nullptr) return false;
    resbuf* copy = nullptr;
    // rbChain hands over a copy that the caller must free, which is why the record can be closed
    // before the items are read.
    variables->rbChain(&copy);
    variables->close();
    const Chain chain(copy);
    const resbuf* item = chain.get();
    // Three steps from the head reach the fourth item; a shorter chain ends in null.
    for (int index = 0; index < 3 && item != nullptr; ++index) item = item->rbnext;
    if (item != nullptr && acdbGroupCodeToType(item->restype) == AcDb::kDwgText && item->resval.rstring != nullptr) {
        version = item->resval.rstring;
    }
    return true;
}

void DbxUtils::setDicCompVers(const CString& guid, const CString& version) {
    versionMap[guid] = version;
}

void DbxUtils::removeDocumentMap(const CString& guid) {
    versionMap.erase(guid);
}
