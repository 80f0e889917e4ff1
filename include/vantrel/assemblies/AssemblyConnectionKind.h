#pragma once

#include "host/Adesk.h"

/// What the object of an assembly's connection record is to the assembly. Stored drawings keep these numbers.
enum AssemblyConnectionKind : Adesk::Int32 {
    kConnectionKindNone = -1,       ///< a new or empty record
    kConnectionSharedBolt = 1,      ///< another connection assembly that shares the bolts
    kConnectionPlate = 2,           ///< a plate connection
    kConnectionSupportMember = 10,  ///< a member that supports a handrail
};
