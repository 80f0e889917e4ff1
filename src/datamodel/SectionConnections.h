#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"

/// Which ends of a member some connection joint holds.
struct JoinedEnds {
    bool start = false;
    bool end = false;
};

/// The ends of `member` that the joints of the connection entities in the list hold: a joint whose secondary is the
/// member gives its secondary position, else one whose primary is the member its primary position; 0 is the start
/// and 1 the end. Connections that do not open are passed over.
JoinedEnds joinedEnds(const AcArray<AcDbObjectId>& connections, const AcDbObjectId& member);
