#pragma once

#include "host/Export.h"

/// How a loft leaves its cross sections. Lofts are ruled, vertex i of one section to vertex i of the next.
class HOST_API AcDbLoftOptions {
public:
    /// Which sections the loft leaves square to their plane. A ruled loft can honour only `kNoNormal`.
    enum NormalOption {
        kNoNormal = 0,
        kFirstNormal = 1,
        kLastNormal = 2,
        kEndsNormal = 3,
        kAllNormal = 4,
        kUseDraftAngles = 5,
    };

    NormalOption normal() const { return normal_; }
    void setNormal(NormalOption normal) { normal_ = normal; }

private:
    NormalOption normal_ = kNoNormal;
};
