#pragma once

#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelJoint.h"

/// A joint that keeps the secondary member's start on the primary member's end. Detail type 0.
class VANTREL_API ConstraintPosition : public SteelJoint {
public:
    ConstraintPosition();
    ConstraintPosition(const ConstraintPosition& other) = default;
    ConstraintPosition& operator=(const ConstraintPosition& other) = default;
    ~ConstraintPosition() override = default;

    /// For the secondary member (open for write) only: moves it by the translation from its start point to the
    /// primary member's end point. Any other entity, or a primary that does not open, changes nothing. Always true.
    bool UpdateForComponent(AcDbEntity* member) override;
    SteelJoint* clone() const override;
};
