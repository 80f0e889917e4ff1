#pragma once

#include "vantrel/Export.h"
#include "vantrel/sections/CBoltSection.h"

/// A bolt along the path the member already holds. Section type 148.
class VANTREL_API CUBoltSection : public CBoltSection {
public:
    CUBoltSection() = default;
    CUBoltSection(const CUBoltSection& other) = default;
    CUBoltSection& operator=(const CUBoltSection& other) = default;
    ~CUBoltSection() override = default;

    /// Stored only.
    double getUBoltFillet() const { return GetDoubleValueAtField(boltkey::kBendRadius); }
    void setUBoltFillet(const double& value) { SetDoubleValueAtField(boltkey::kBendRadius, value); }

    int getProgramCode() override { return 519; }
};
