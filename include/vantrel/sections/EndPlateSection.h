#pragma once

#include "vantrel/Export.h"
#include "vantrel/sections/BasePlateSection.h"

/// An end plate, section type 172: a base plate whose normal follows the bolts of its connection and whose outline
/// and holes ignore the plate offsets; its holes are measured from a plate corner.
class VANTREL_API EndPlateSection : public BasePlateSection {
public:
    EndPlateSection() = default;
    EndPlateSection(const EndPlateSection& other) = default;
    EndPlateSection& operator=(const EndPlateSection& other) = default;
    ~EndPlateSection() override = default;

    /// The base plate's edge stretch in the member's own frame. The outline ignores the plate offsets, so the plate
    /// moves by half the change toward the dragged edge; the hole offsets, measured from a corner, follow.
    Acad::ErrorStatus moveStretchPointsAt(AcDbObject* entity, const AcArray<int>& indices,
                                          const AcGeVector3d& offset) override;
};
