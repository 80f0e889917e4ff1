#pragma once

#include "vantrel/Export.h"
#include "vantrel/sections/CBoltSection.h"

/// A bolt with one quarter bend and a leg. Section type 146.
class VANTREL_API CLBoltSection : public CBoltSection {
public:
    CLBoltSection() = default;
    CLBoltSection(const CLBoltSection& other) = default;
    CLBoltSection& operator=(const CLBoltSection& other) = default;
    ~CLBoltSection() override = default;

    /// The bend radius.
    double getLBoltFillet() const { return GetDoubleValueAtField(boltkey::kBendRadius); }
    void setLBoltFillet(const double& value) { SetDoubleValueAtField(boltkey::kBendRadius, value); }
    /// The leg after the bend.
    double getLBoltLegLength() const { return GetDoubleValueAtField(boltkey::kLegLength); }
    void setLBoltLegLength(const double& value) { SetDoubleValueAtField(boltkey::kLegLength, value); }

    int getProgramCode() override { return 517; }
};
