#include "host/database/AcDbDatabase.h"

// The symbol tables and dictionaries of a drawing are built elsewhere; until then a new drawing holds no tables,
// names resolve to nothing and entities keep their layer and linetype by name.

void AcDbDatabase::addStandardContents() {}

AcDbObjectId AcDbDatabase::layerIdByName(const ACHAR* /*name*/) const {
    return AcDbObjectId::kNull;
}

AcDbObjectId AcDbDatabase::linetypeIdByName(const ACHAR* /*name*/) const {
    return AcDbObjectId::kNull;
}

bool AcDbDatabase::symbolName(AcDbObjectId /*id*/, std::wstring& /*name*/) const {
    return false;
}
