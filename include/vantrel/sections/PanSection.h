#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

/// The bent sheet of a stair pan tread: a pan bottom "WIDTH" wide, a front face at "PAN_TREAD_ANGLE" (radians)
/// rising to the insertion point "DEPTH" above the underside, and a nosing lip "NOSING" long, all "TW" thick.
/// Section type 180.
class VANTREL_API PanSection : public SteelComponentData {
public:
    /// Section type 180, centre-line row 1.
    PanSection();
    PanSection(const PanSection& other) = default;
    PanSection& operator=(const PanSection& other) = default;
    ~PanSection() override = default;

    double getDepth() const { return GetDoubleValueAtField(shapekey::kDepth); }
    void setDepth(const double& depth) { SetDoubleValueAtField(shapekey::kDepth, depth); }
    double getWidth() const { return GetDoubleValueAtField(shapekey::kWidth); }
    void setWidth(const double& width) { SetDoubleValueAtField(shapekey::kWidth, width); }
    double getThickness() const { return GetDoubleValueAtField(shapekey::kPanThickness); }
    void setThickness(const double& thickness) { SetDoubleValueAtField(shapekey::kPanThickness, thickness); }
    double getAngle() const { return GetDoubleValueAtField(shapekey::kPanAngle); }
    void setAngle(const double& angle) { SetDoubleValueAtField(shapekey::kPanAngle, angle); }
    double getNosing() const { return GetDoubleValueAtField(shapekey::kPanNosing); }
    void setNosing(const double& nosing) { SetDoubleValueAtField(shapekey::kPanNosing, nosing); }

    /// The 8-point outline from the insertion point: down the inner front face, along the pan bottom and back
    /// under it, up the outer front face and round the lip. Empty when the angle's sine is 0 or a value is not
    /// finite.
    AcGePoint3dArray GetArrayPoint();

    double getDepthSteel() const override { return getDepth(); }
    double getYbarSteel() const override { return 0.0; }
    double getXbarSteel() const override { return 0.0; }
    double getWidthSteel() const override { return getWidth(); }
    /// Does nothing.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    /// Stores the location; the centre-line row stays 1.
    void set_pick_location(const int& location) override;
    int get_pick_location() const override { return SteelComponentData::get_pick_location(); }
    /// Empty.
    AcArray<double> CalculateHalfFlg() override { return {}; }
    int get_version_comp() const override { return GetIntegerValueAtField(shapekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// The region of the outline; the caller owns it.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Index 0 appends the outline and answers 1; any other index -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    /// The origin, whatever the point.
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) override { return AcGePoint3d::kOrigin; }
    int getProgramCode() override { return 521; }
};
