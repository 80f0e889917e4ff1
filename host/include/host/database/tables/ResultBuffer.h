#pragma once

#include "host/Adesk.h"
#include "host/Export.h"

/// Result codes of the result-buffer and system-variable calls.
enum ResultCode : int {
    RTNORM = 5100,    ///< success
    RTERROR = -5001,  ///< the call failed: no such variable, no memory, a null argument
    RTREJ = -5003,    ///< the value was refused: wrong type or out of range
};

/// Value types of a result buffer outside a data chain. Inside an xrecord's chain the type is a group code instead
/// (see `acdbGroupCodeToType`).
enum ResultType : short {
    RTNONE = 5000,
    RTREAL = 5001,
    RTPOINT = 5002,
    RTSHORT = 5003,
    RTSTR = 5005,
    RT3DPOINT = 5009,
    RTLONG = 5010,
};

using ads_real = double;
using ads_point = ads_real[3];

union ads_u_val {
    ads_real rreal;
    ads_point rpoint;
    short rint;
    ACHAR* rstring;
    Adesk::Int32 rlong;
    Adesk::Int64 mnInt64;
};

/// One link of a result-buffer chain. A chain made by `acutNewRb` or `acutBuildList` owns its texts and is freed
/// whole by `acutRelRb`, which frees each text with delete[]: a text put into such a link is allocated with new[].
struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

namespace AcDb {
/// The kind of value that a group code carries.
enum DwgDataType : int {
    kDwgNull = 0,
    kDwgReal = 1,
    kDwgInt32 = 2,
    kDwgInt16 = 3,
    kDwgInt8 = 4,
    kDwgText = 5,
    kDwgBChunk = 6,
    kDwgHandle = 7,
    kDwgHardOwnershipId = 8,
    kDwgSoftOwnershipId = 9,
    kDwgHardPointerId = 10,
    kDwgSoftPointerId = 11,
    kDwg3Real = 12,
    kDwgInt64 = 13,
    kDwgNotRecognized = 19,
};
}  // namespace AcDb

/// The kind of value of a group code, or of one of the `ResultType` codes; `kDwgNotRecognized` for any other code.
HOST_API AcDb::DwgDataType acdbGroupCodeToType(int code);

/// A new link of the given type with a zero value and no text; null for a code of no known type.
HOST_API resbuf* acutNewRb(int type);

/// Frees the chain from `chain` on, texts included. Null is harmless.
HOST_API int acutRelRb(resbuf* chain);

/// A new chain from pairs of a type code and a value, ended by 0: a text is a `const ACHAR*`, a real a `double`, a
/// 16- or 32-bit integer an `int`, a 64-bit integer an `Adesk::Int64`, a point a `const double*` of three.
/// Null when a code has no known type or a text is null; nothing is left allocated then.
HOST_API resbuf* acutBuildList(int type, ...);
