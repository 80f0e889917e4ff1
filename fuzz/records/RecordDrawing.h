#pragma once

// Drawings for the record fuzz targets and their seeds.

#include <memory>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbBlockTable.h"
#include "host/database/tables/AcDbDictionary.h"
#include "host/database/tables/AcDbXrecord.h"
#include "host/database/tables/ResultBuffer.h"
#include "vantrel/geometry/DbxUtils.h"

namespace fuzzrecords {

/// Appends the entity to model space of the drawing and leaves it open for write; false when it cannot.
inline bool placeInModelSpace(AcDbDatabase& database, AcDbEntity* entity) {
    AcDbBlockTable* blocks = nullptr;
    if (database.getBlockTable(blocks, AcDb::kForRead) != Acad::eOk || blocks == nullptr) return false;
    AcDbBlockTableRecord* modelSpace = nullptr;
    const Acad::ErrorStatus opened = blocks->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForWrite);
    blocks->close();
    if (opened != Acad::eOk || modelSpace == nullptr) return false;
    AcDbObjectId id;
    const Acad::ErrorStatus appended = modelSpace->appendAcDbEntity(id, entity);
    modelSpace->close();
    return appended == Acad::eOk;
}

/// Marks the drawing as written by a current release, whose records put the base entity fields before the entity
/// version. A drawing without the mark counts as older, with the version first.
inline bool markCurrentRelease(AcDbDatabase& database) {
    AcDbObjectPointer<AcDbDictionary> named(database.namedObjectsDictionaryId(), AcDb::kForWrite);
    if (!named) return false;
    auto structure = std::make_unique<AcDbDictionary>();
    AcDbObjectId structureId;
    if (named->setAt(L"STRUCTURE_DICT", structure.get(), structureId) != Acad::eOk) return false;
    auto variables = std::make_unique<AcDbXrecord>();
    AcDbObjectId variablesId;
    const bool added = structure->setAt(L"VARIABLES_RECORD", variables.get(), variablesId) == Acad::eOk;
    structure.release()->close();
    if (!added) return false;
    // The release is the fourth item of the application's variables.
    resbuf* chain = acutBuildList(1, L"", 1, L"", 1, L"", 1, L"24.0.0.0", 0);
    const bool set = chain != nullptr && variables->setFromRbChain(*chain) == Acad::eOk;
    acutRelRb(chain);
    variables.release()->close();
    return set;
}

/// Forgets what the module remembers of the drawing's release, before the drawing goes.
inline void forgetDrawing(AcDbDatabase& database) {
    ACHAR* guid = nullptr;
    if (database.getFingerprintGuid(guid) != Acad::eOk || guid == nullptr) return;
    DbxUtils::removeDocumentMap(CString(guid));
    delete[] guid;
}

}  // namespace fuzzrecords
