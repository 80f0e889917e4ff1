#pragma once

#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelJoint.h"

/// A joint whose secondary member is coped around the primary. Detail type 2; a connection reads a stored 3 as
/// this class as well, keeping the 3.
class VANTREL_API ConstraintCoping : public SteelJoint {
public:
    ConstraintCoping();
    ConstraintCoping(const ConstraintCoping& other) = default;
    ConstraintCoping& operator=(const ConstraintCoping& other) = default;
    ~ConstraintCoping() override = default;

    /// Changes nothing; true.
    bool UpdateForComponent(AcDbEntity* member) override;
    SteelJoint* clone() const override;
};
