#pragma once

#include <memory>
#include <vector>

#include "host/ErrorStatus.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/modeler/ModelerBody.h"

class SteelComponentData;
class VantrelSteelComponent;

/// What a stretch can change of a member, taken before it starts: the section data's whole record (every member,
/// keyed field and path, a wall's origin curves and a plate's outline points or curves), the body, and the start
/// points of the connections that a move of a database-resident member sets. A stretch whose rebuild is refused puts
/// them all back, so that the record still describes the body it has.
class StretchRollback {
public:
    explicit StretchRollback(VantrelSteelComponent& member);
    ~StretchRollback();
    StretchRollback(const StretchRollback&) = delete;
    StretchRollback& operator=(const StretchRollback&) = delete;

    /// Puts everything back as it was taken; answers eGeneralModelingFailure, the status of a stretch that was
    /// not made.
    Acad::ErrorStatus restore();

private:
    struct ConnectionStart {
        AcDbObjectId id;
        AcGePoint3d point;
    };

    VantrelSteelComponent& member_;
    std::unique_ptr<SteelComponentData> record_;
    ModelerBody body_;
    std::vector<ConnectionStart> starts_;
};
