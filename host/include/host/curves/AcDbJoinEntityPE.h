#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbEntity.h"
#include "host/runtime/AcRxClass.h"

/// The join protocol extension, found through `queryX` of a lightweight or 3-D polyline. Joining changes only the
/// primary entity and keeps its direction: secondaries whose ends meet its ends within 1e-6, in any order and
/// either sense, are added at its start or end until none fits any more. A lightweight polyline takes lines, arcs
/// and lightweight polylines in its plane; a 3-D polyline takes lines, straight lightweight polylines and 3-D
/// polylines. A chain whose ends meet ends closed, without a repeated vertex.
class HOST_API AcDbJoinEntityPE : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbJoinEntityPE);

    /// `eInvalidInput` when the secondary cannot be joined.
    virtual Acad::ErrorStatus joinEntity(AcDbEntity* primaryEntity, AcDbEntity* secondaryEntity) const;
    /// Succeeds when at least one secondary was joined; `joinedEntityIndices` receives the indices of those used,
    /// in the order in which they were joined.
    virtual Acad::ErrorStatus joinEntities(AcDbEntity* primaryEntity, const AcArray<AcDbEntity*>& otherEntities,
                                           AcGeIntArray& joinedEntityIndices) const;
};
