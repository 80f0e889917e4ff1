#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/ConnectionKeys.h"
#include "vantrel/assemblies/SteelConnection.h"

/// Flange and web splice plates joining two members end to end (assembly type 12). Every design value is stored as
/// a double; the count accessors take and give integers, and a stored count reads back truncated toward zero.
/// Absent values read 0. The ids of the joint, the plates, the bolts and the two members are copied with the
/// connection but never filed; only the joint id has accessors.
class VANTREL_API SpliceConnection : public SteelConnection {
public:
    SpliceConnection();
    SpliceConnection(const SpliceConnection& other) = default;
    SpliceConnection& operator=(const SpliceConnection& other) = default;
    ~SpliceConnection() override = default;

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

    // Flange splice plates.
    int GetFlangeColumnCount() const;
    void SetFlangeColumnCount(const int& count);
    double GetFlangeColumnSpacing() const { return GetDoubleValueAtField(connkey::kFlangeColumnSpacing); }
    void SetFlangeColumnSpacing(const double& spacing) {
        SetDoubleValueAtField(connkey::kFlangeColumnSpacing, spacing);
    }
    int GetFlangeRowCount() const;
    void SetFlangeRowCount(const int& count);
    double GetFlangeRowSpacing() const { return GetDoubleValueAtField(connkey::kFlangeRowSpacing); }
    void SetFlangeRowSpacing(const double& spacing) { SetDoubleValueAtField(connkey::kFlangeRowSpacing, spacing); }
    double GetFlangeBoltXOffset() const { return GetDoubleValueAtField(connkey::kFlangeBoltXOffset); }
    void SetFlangeBoltXOffset(const double& offset) { SetDoubleValueAtField(connkey::kFlangeBoltXOffset, offset); }
    double GetFlangeBoltYOffset() const { return GetDoubleValueAtField(connkey::kFlangeBoltYOffset); }
    void SetFlangeBoltYOffset(const double& offset) { SetDoubleValueAtField(connkey::kFlangeBoltYOffset, offset); }
    double GetFlangePlateLength() const { return GetDoubleValueAtField(connkey::kFlangePlateLength); }
    void SetFlangePlateLength(const double& length) { SetDoubleValueAtField(connkey::kFlangePlateLength, length); }
    double GetFlangePlateWidth() const { return GetDoubleValueAtField(connkey::kFlangePlateWidth); }
    void SetFlangePlateWidth(const double& width) { SetDoubleValueAtField(connkey::kFlangePlateWidth, width); }
    double GetFlangePlateXOffset() const { return GetDoubleValueAtField(connkey::kFlangePlateXOffset); }
    void SetFlangePlateXOffset(const double& offset) { SetDoubleValueAtField(connkey::kFlangePlateXOffset, offset); }
    double GetFlangePlateYOffset() const { return GetDoubleValueAtField(connkey::kFlangePlateYOffset); }
    void SetFlangePlateYOffset(const double& offset) { SetDoubleValueAtField(connkey::kFlangePlateYOffset, offset); }
    // Web splice plates.
    int GetWebColumnCount() const;
    void SetWebColumnCount(const int& count);
    double GetWebColumnSpacing() const { return GetDoubleValueAtField(connkey::kWebColumnSpacing); }
    void SetWebColumnSpacing(const double& spacing) { SetDoubleValueAtField(connkey::kWebColumnSpacing, spacing); }
    int GetWebRowCount() const;
    void SetWebRowCount(const int& count);
    double GetWebRowSpacing() const { return GetDoubleValueAtField(connkey::kWebRowSpacing); }
    void SetWebRowSpacing(const double& spacing) { SetDoubleValueAtField(connkey::kWebRowSpacing, spacing); }
    double GetWebBoltXOffset() const { return GetDoubleValueAtField(connkey::kWebBoltXOffset); }
    void SetWebBoltXOffset(const double& offset) { SetDoubleValueAtField(connkey::kWebBoltXOffset, offset); }
    double GetWebBoltYOffset() const { return GetDoubleValueAtField(connkey::kWebBoltYOffset); }
    void SetWebBoltYOffset(const double& offset) { SetDoubleValueAtField(connkey::kWebBoltYOffset, offset); }
    double GetWebPlateLength() const { return GetDoubleValueAtField(connkey::kWebPlateLength); }
    void SetWebPlateLength(const double& length) { SetDoubleValueAtField(connkey::kWebPlateLength, length); }
    double GetWebPlateWidth() const { return GetDoubleValueAtField(connkey::kWebPlateWidth); }
    void SetWebPlateWidth(const double& width) { SetDoubleValueAtField(connkey::kWebPlateWidth, width); }
    double GetWebPlateXOffset() const { return GetDoubleValueAtField(connkey::kWebPlateXOffset); }
    void SetWebPlateXOffset(const double& offset) { SetDoubleValueAtField(connkey::kWebPlateXOffset, offset); }
    double GetWebPlateYOffset() const { return GetDoubleValueAtField(connkey::kWebPlateYOffset); }
    void SetWebPlateYOffset(const double& offset) { SetDoubleValueAtField(connkey::kWebPlateYOffset, offset); }

private:
    AcDbObjectId steel_joint;
    AcArray<AcDbObjectId> clip_angle_ids;
    AcArray<AcDbObjectId> bolt_ids;
    AcDbObjectId support_member;
    AcDbObjectId object_member;
};
