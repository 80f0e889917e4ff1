#pragma once

#include "host/Export.h"

/// The two tolerances of every geometric comparison: one for point distances, one for vector differences.
class HOST_API AcGeTol {
public:
    /// Both tolerances start at 1e-10.
    AcGeTol() = default;

    double equalPoint() const { return equalPoint_; }
    double equalVector() const { return equalVector_; }
    void setEqualPoint(double value) { equalPoint_ = value; }
    void setEqualVector(double value) { equalVector_ = value; }

private:
    double equalPoint_ = 1e-10;
    double equalVector_ = 1e-10;
};

/// The tolerance that every operation uses unless its caller passes one.
class HOST_API AcGeContext {
public:
    static AcGeTol gTol;
};
