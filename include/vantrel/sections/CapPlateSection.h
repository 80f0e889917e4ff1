#pragma once

#include "vantrel/Export.h"
#include "vantrel/sections/BasePlateSection.h"

/// A cap plate, section type 173: a base plate on a member's end. Its stretch points are the member's start and
/// end, which its stretch takes as the edge between its first two corners.
class VANTREL_API CapPlateSection : public BasePlateSection {
public:
    CapPlateSection() = default;
    CapPlateSection(const CapPlateSection& other) = default;
    CapPlateSection& operator=(const CapPlateSection& other) = default;
    ~CapPlateSection() override = default;
};
