#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/profiles/ProfileKeys.h"

/// A concrete member of solid round cross-section, diameter "DEPTH", placed by the nine insertion positions.
/// Section type 320.
class VANTREL_API CConcreteCircular : public SteelComponentData {
public:
    CConcreteCircular() = default;
    CConcreteCircular(const CConcreteCircular& other) = default;
    CConcreteCircular& operator=(const CConcreteCircular& other) = default;
    ~CConcreteCircular() override = default;

    double getDiameter() const { return GetDoubleValueAtField(profilekey::kDepth); }
    void setDiameter(const double& value) { SetDoubleValueAtField(profilekey::kDepth, value); }
    /// The stored unit weight; nothing computes it.
    double getWeight() const { return GetDoubleValueAtField(profilekey::kUnitWeight); }
    /// The 16-point circle polygon, its last point on its first; sets the centre-line row to the middle.
    AcGePoint3dArray getArrayPoint();

    double getDepthSteel() const override { return getDiameter(); }
    double getYbarSteel() const override { return getDiameter() / 2; }
    double getXbarSteel() const override { return getDiameter() / 2; }
    double getWidthSteel() const override { return getDiameter(); }
    /// Appends the cuts that the line crosses; sets `nearFirst`, never clears it.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    /// The face that the line meets first on the body; false leaves `plane` and `hit` untouched.
    bool GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                   AcGePoint3d& hit) override;
    /// Half the diameter twice.
    AcArray<double> CalculateHalfFlg() override;
    int get_version_comp() const override { return GetIntegerValueAtField(profilekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// The round cross-section about the draw base point; the caller owns it.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Appends the outline for index 0 and answers 1; -1 for any other index.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    /// The centre of the section, from the insertion point at the pick location's point of a 3 x 3 grid over it
    /// (0 bottom left, 4 centre, 8 top right; other values act as 0).
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override { return 530; }
};
