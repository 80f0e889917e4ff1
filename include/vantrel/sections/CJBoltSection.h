#pragma once

#include "vantrel/Export.h"
#include "vantrel/sections/CBoltSection.h"

/// A hooked bolt: bend, leg, bend back and an upturn. Section type 147.
class VANTREL_API CJBoltSection : public CBoltSection {
public:
    CJBoltSection() = default;
    CJBoltSection(const CJBoltSection& other) = default;
    CJBoltSection& operator=(const CJBoltSection& other) = default;
    ~CJBoltSection() override = default;

    /// The radius of both bends.
    double getJBoltFillet() const { return GetDoubleValueAtField(boltkey::kBendRadius); }
    void setJBoltFillet(const double& value) { SetDoubleValueAtField(boltkey::kBendRadius, value); }
    /// The leg between the bends; below 0.0001 the two bends make one half circle.
    double getJBoltLegLength() const { return GetDoubleValueAtField(boltkey::kLegLength); }
    void setJBoltLegLength(const double& value) { SetDoubleValueAtField(boltkey::kLegLength, value); }
    /// The upturn after the second bend.
    double getJBoltRightLength() const { return GetDoubleValueAtField(boltkey::kUpturnLength); }
    void setJBoltRightLength(const double& value) { SetDoubleValueAtField(boltkey::kUpturnLength, value); }

    int getProgramCode() override { return 518; }
};
