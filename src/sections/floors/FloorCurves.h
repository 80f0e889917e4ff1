#pragma once

#include <memory>

#include "host/AcArray.h"
#include "host/curves/AcDbCurve.h"

/// Curve and region helpers that the floor sections share.
namespace floors {

/// A copy of the curve, which the caller owns; null for null or when the curve cannot be copied.
inline AcDbCurve* copyCurve(const AcDbCurve* curve) {
    if (curve == nullptr) return nullptr;
    std::unique_ptr<AcRxObject> copy(curve->clone());
    if (AcDbCurve::cast(copy.get()) == nullptr) return nullptr;
    return AcDbCurve::cast(copy.release());
}

}  // namespace floors
