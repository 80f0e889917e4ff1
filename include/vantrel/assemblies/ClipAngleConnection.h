#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/ConnectionKeys.h"
#include "vantrel/assemblies/SteelConnection.h"

class SteelComponentData;

/// Angle cleats bolted or welded to a supporting and a supported member (assembly type 11). Member template slot 0
/// holds the clip angle's section data, slot 1 the bolt's; the design values live in the keyed store. The ids of the
/// joint, the clip angles, the bolts and the two members name what the application built for the connection: they
/// are copied with it but never filed, so a connection read from a drawing has them empty or null.
///
/// An absent integer value reads -1, an absent double 0.
class VANTREL_API ClipAngleConnection : public SteelConnection {
public:
    ClipAngleConnection();
    ClipAngleConnection(const ClipAngleConnection& other) = default;
    ClipAngleConnection& operator=(const ClipAngleConnection& other) = default;
    ~ClipAngleConnection() override = default;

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
    AcArray<AcDbObjectId> GetClipAngleIds() const { return clip_angle_ids; }
    void SetClipAngleIds(const AcArray<AcDbObjectId>& ids) { clip_angle_ids = ids; }
    AcArray<AcDbObjectId> GetBotlIds() const { return bolt_ids; }
    void SetBotlIds(const AcArray<AcDbObjectId>& ids) { bolt_ids = ids; }
    AcDbObjectId get_steel_supportmember() const { return support_member; }
    void set_steel_supportmember(const AcDbObjectId& id) { support_member = id; }
    AcDbObjectId get_steel_objectmember() const { return object_member; }
    void set_steel_objectmember(const AcDbObjectId& id) { object_member = id; }

    /// The clip angle's section data (slot 0), still the connection's; null when there is none.
    SteelComponentData* get_clipangle_data() const;
    /// The bolt's section data (slot 1), still the connection's; null when there is none.
    SteelComponentData* get_bolt_data() const;

    int GetBoltColor() const { return GetIntegerValueAtField(connkey::kBoltColour); }
    void SetBoltColor(const int& colour) { SetIntegerValueAtField(connkey::kBoltColour, colour); }
    int GetBoltColumnCount() const { return GetIntegerValueAtField(connkey::kBoltColumnCount); }
    void SetBoltColumnCount(const int& count) { SetIntegerValueAtField(connkey::kBoltColumnCount, count); }
    double GetBoltColumnSpacing() const { return GetDoubleValueAtField(connkey::kBoltColumnSpacing); }
    void SetBoltColumnSpacing(const double& spacing) { SetDoubleValueAtField(connkey::kBoltColumnSpacing, spacing); }
    int GetBoltRowCount() const { return GetIntegerValueAtField(connkey::kBoltRowCount); }
    void SetBoltRowCount(const int& count) { SetIntegerValueAtField(connkey::kBoltRowCount, count); }
    double GetBoltRowSpacing() const { return GetDoubleValueAtField(connkey::kBoltRowSpacing); }
    void SetBoltRowSpacing(const double& spacing) { SetDoubleValueAtField(connkey::kBoltRowSpacing, spacing); }
    double GetBoltXOffset() const { return GetDoubleValueAtField(connkey::kBoltXOffset); }
    void SetBoltXOffset(const double& offset) { SetDoubleValueAtField(connkey::kBoltXOffset, offset); }
    double GetBoltYOffset() const { return GetDoubleValueAtField(connkey::kBoltYOffset); }
    void SetBoltYOffset(const double& offset) { SetDoubleValueAtField(connkey::kBoltYOffset, offset); }
    double GetClipAngleLength() const { return GetDoubleValueAtField(connkey::kClipAngleLength); }
    void SetClipAngleLength(const double& length) { SetDoubleValueAtField(connkey::kClipAngleLength, length); }
    /// Which side the clip angle is welded to, as the application codes it.
    int GetClipAngleWeldAt() const { return GetIntegerValueAtField(connkey::kClipAngleWeldAt); }
    void SetClipAngleWeldAt(const int& side) { SetIntegerValueAtField(connkey::kClipAngleWeldAt, side); }
    double GetDistaceFromCenter() const { return GetDoubleValueAtField(connkey::kDistanceFromCentre); }
    void SetDistaceFromCenter(const double& distance) { SetDoubleValueAtField(connkey::kDistanceFromCentre, distance); }
    double GetGapDistance() const { return GetDoubleValueAtField(connkey::kCopeGap); }
    void SetGapDistance(const double& gap) { SetDoubleValueAtField(connkey::kCopeGap, gap); }
    /// Which leg of the angle is the long one, as the application codes it.
    int GetLongLegSide() const { return GetIntegerValueAtField(connkey::kLongLegSide); }
    void SetLongLegSide(const int& side) { SetIntegerValueAtField(connkey::kLongLegSide, side); }

private:
    AcDbObjectId steel_joint;
    AcArray<AcDbObjectId> clip_angle_ids;
    AcArray<AcDbObjectId> bolt_ids;
    AcDbObjectId support_member;
    AcDbObjectId object_member;
};
