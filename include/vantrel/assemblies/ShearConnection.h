#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/ConnectionKeys.h"
#include "vantrel/assemblies/SteelConnection.h"

/// A shear plate between two members (assembly type 15). Every design value is stored as a double; the count and
/// place accessors take and give integers, and a stored value reads back truncated toward zero (2.9 reads 2).
/// Absent values read 0. The ids of the joint, the clip angles, the bolts and the two members are copied with the
/// connection but never filed; only the joint id has accessors.
class VANTREL_API ShearConnection : public SteelConnection {
public:
    ShearConnection();
    ShearConnection(const ShearConnection& other) = default;
    ShearConnection& operator=(const ShearConnection& other) = default;
    ~ShearConnection() override = default;

    /// The connection record and nothing more; the first failure, else the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    /// Builds nothing; true.
    bool CreateElements(ProxyAssemblyComponent* assembly) override;
    SteelAssemblyComponentData* duplicate() const override;

    AcDbObjectId get_steel_joint() const { return steel_joint; }
    void set_steel_joint(const AcDbObjectId& id) { steel_joint = id; }
    /// Exactly one id, the steel joint's, null included.
    AcArray<AcDbObjectId> getJoints() const;

    int GetBoltColumnCount() const;
    void SetBoltColumnCount(const int& count);
    double GetBoltColumnSpacing() const { return GetDoubleValueAtField(connkey::kBoltColumnSpacing); }
    void SetBoltColumnSpacing(const double& spacing) { SetDoubleValueAtField(connkey::kBoltColumnSpacing, spacing); }
    int GetBoltRowCount() const;
    void SetBoltRowCount(const int& count);
    double GetBoltRowSpacing() const { return GetDoubleValueAtField(connkey::kBoltRowSpacing); }
    void SetBoltRowSpacing(const double& spacing) { SetDoubleValueAtField(connkey::kBoltRowSpacing, spacing); }
    double GetBoltXOffset() const { return GetDoubleValueAtField(connkey::kBoltXOffset); }
    void SetBoltXOffset(const double& offset) { SetDoubleValueAtField(connkey::kBoltXOffset, offset); }
    double GetBoltYOffset() const { return GetDoubleValueAtField(connkey::kBoltYOffset); }
    void SetBoltYOffset(const double& offset) { SetDoubleValueAtField(connkey::kBoltYOffset, offset); }
    /// Where the plate is placed, as the application codes it.
    int GetConnectionPlace() const;
    void SetConnectionPlace(const int& place);
    double GetGapDistance() const { return GetDoubleValueAtField(connkey::kShearGap); }
    void SetGapDistance(const double& gap) { SetDoubleValueAtField(connkey::kShearGap, gap); }
    double GetPlateHeight() const { return GetDoubleValueAtField(connkey::kPlateHeight); }
    void SetPlateHeight(const double& height) { SetDoubleValueAtField(connkey::kPlateHeight, height); }
    double GetPlateLength() const { return GetDoubleValueAtField(connkey::kPlateLength); }
    void SetPlateLength(const double& length) { SetDoubleValueAtField(connkey::kPlateLength, length); }

private:
    AcDbObjectId steel_joint;
    AcArray<AcDbObjectId> clip_angle_ids;
    AcArray<AcDbObjectId> bolt_ids;
    AcDbObjectId support_member;
    AcDbObjectId object_member;
};
