#pragma once

#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbObject.h"

class AcDbDatabase;

namespace record {

/// The drawing whose age decides the order of an entity's record, for writing and reading alike. A copy or clone
/// follows the working drawing, since its reader may belong to no drawing yet; every other record follows the
/// entity's own drawing, else the working one. Null when there is neither.
AcDbDatabase* recordDrawing(const AcDbObject& entity, const AcDbDwgFiler& filer);

}  // namespace record
