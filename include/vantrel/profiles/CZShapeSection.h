#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/profiles/ProfileKeys.h"

/// A cold-formed Z: a web "TDES" thick, the top flange ("LEG1") pointing left and the bottom one ("LEG2")
/// pointing right, plain or with lips, with one sheet thickness or its own for each flange and lip. Section
/// type 138.
class VANTREL_API CZShapeSection : public SteelComponentData {
public:
    CZShapeSection() = default;
    CZShapeSection(const CZShapeSection& other) = default;
    CZShapeSection& operator=(const CZShapeSection& other) = default;
    ~CZShapeSection() override = default;

    double getHeight() const { return GetDoubleValueAtField(profilekey::kDepth); }
    void setDepth(const double& value) { SetDoubleValueAtField(profilekey::kDepth, value); }
    /// The sheet thickness: the web always, flanges and lips unless they have their own.
    double getThickness() const { return GetDoubleValueAtField(profilekey::kThickness); }
    void setWebThickness(const double& value) { SetDoubleValueAtField(profilekey::kThickness, value); }
    /// The top flange, from its tip to the far face of the web.
    double getLeg1() const { return GetDoubleValueAtField(profilekey::kLeg1); }
    void setLeg1(const double& value) { SetDoubleValueAtField(profilekey::kLeg1, value); }
    /// The bottom flange, from the far face of the web to its tip.
    double getLeg2() const { return GetDoubleValueAtField(profilekey::kLeg2); }
    void setLeg2(const double& value) { SetDoubleValueAtField(profilekey::kLeg2, value); }
    double getLip1() const { return GetDoubleValueAtField(profilekey::kLip1); }
    void setLip1(const double& value) { SetDoubleValueAtField(profilekey::kLip1, value); }
    double getLip2() const { return GetDoubleValueAtField(profilekey::kLip2); }
    void setLip2(const double& value) { SetDoubleValueAtField(profilekey::kLip2, value); }
    double getFlgThickness1() const { return GetDoubleValueAtField(profilekey::kLegThickness1); }
    void setFlgThickness1(const double& value) { SetDoubleValueAtField(profilekey::kLegThickness1, value); }
    double getFlgThickness2() const { return GetDoubleValueAtField(profilekey::kLegThickness2); }
    void setFlgThickness2(const double& value) { SetDoubleValueAtField(profilekey::kLegThickness2, value); }
    double getLipThickness1() const { return GetDoubleValueAtField(profilekey::kLipThickness1); }
    void seLipThickness1(const double& value) { SetDoubleValueAtField(profilekey::kLipThickness1, value); }
    double getLipThickness2() const { return GetDoubleValueAtField(profilekey::kLipThickness2); }
    void seLipThickness2(const double& value) { SetDoubleValueAtField(profilekey::kLipThickness2, value); }
    /// Clockwise from the foot of the web's left face: 8 points plain, 12 with lips; none when the own-thickness
    /// outline is asked for ("LIP2", "THKLEG1" or "THKLEG2" set) while any of its ten keys is 0.
    AcGePoint3dArray GetArrayPoint();

    double getDepthSteel() const override;
    double getYbarSteel() const override;
    double getXbarSteel() const override;
    double getWidthSteel() const override;
    /// Appends the web cut and the flange cut that the line crosses; sets `nearFirst`, never clears it.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    /// The face of real steel that the line meets first; false leaves `plane` and `hit` untouched.
    bool GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                   AcGePoint3d& hit) override;
    void set_pick_location(const int& location) override;
    int get_pick_location() const override { return SteelComponentData::get_pick_location(); }
    /// The section's extents left and right of the draw base point.
    AcArray<double> CalculateHalfFlg() override;
    int get_version_comp() const override { return GetIntegerValueAtField(profilekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Appends the cross-section region; the caller owns it.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override;
    /// Appends loop `index` to `points` (keeping what they held) and answers 1; -1 for a loop the class lacks.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override;
};
