#pragma once

#include "vantrel/Export.h"
#include "vantrel/sections/CBoltSection.h"

/// A straight machine bolt with a six-sided head at the insertion point. Section type 145.
class VANTREL_API CMachineBoltSection : public CBoltSection {
public:
    CMachineBoltSection() = default;
    CMachineBoltSection(const CMachineBoltSection& other) = default;
    CMachineBoltSection& operator=(const CMachineBoltSection& other) = default;
    ~CMachineBoltSection() override = default;

    /// Across corners.
    double getMachineBoltHeadDiameter() const { return GetDoubleValueAtField(boltkey::kHeadDiameter); }
    void setMachineBoltHeadDiameter(const double& value) { SetDoubleValueAtField(boltkey::kHeadDiameter, value); }
    double getMachineBoltHeadThickness() const { return GetDoubleValueAtField(boltkey::kHeadThickness); }
    void setMachineBoltHeadThickness(const double& value) { SetDoubleValueAtField(boltkey::kHeadThickness, value); }
    /// 0 a six-sided head; any other value, or none, no head.
    int getMachineBoltHeadType() const { return GetIntegerValueAtField(boltkey::kHeadType); }
    void setMachineBoltHeadType(const int& value) { SetIntegerValueAtField(boltkey::kHeadType, value); }

    int getProgramCode() override { return 516; }
};
