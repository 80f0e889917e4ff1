#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "vantrel/Export.h"

/// A clip angle on both sides of a web, known to the application by name only: it holds nothing and joins nothing.
class VANTREL_API DoubleSideClipAngle {
public:
    /// Always empty.
    AcArray<AcDbObjectId> getJoints() const { return {}; }
};
