#pragma once

#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelJoint.h"

/// A joint whose two members are mitred into each other. Detail type 1.
class VANTREL_API ConstraintMiter : public SteelJoint {
public:
    ConstraintMiter();
    ConstraintMiter(const ConstraintMiter& other) = default;
    ConstraintMiter& operator=(const ConstraintMiter& other) = default;
    ~ConstraintMiter() override = default;

    /// Changes nothing; false.
    bool UpdateForComponent(AcDbEntity* member) override;
    SteelJoint* clone() const override;
};
