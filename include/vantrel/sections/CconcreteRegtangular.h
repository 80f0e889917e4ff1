#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/profiles/ProfileKeys.h"

/// A concrete member of solid rectangular cross-section, "DEPTH" high along the vertical and "WIDTH" wide along
/// the direction, placed by the nine insertion positions. Section type 321.
class VANTREL_API CconcreteRegtangular : public SteelComponentData {
public:
    CconcreteRegtangular() = default;
    CconcreteRegtangular(const CconcreteRegtangular& other) = default;
    CconcreteRegtangular& operator=(const CconcreteRegtangular& other) = default;
    ~CconcreteRegtangular() override = default;

    double getRectLength() const { return GetDoubleValueAtField(profilekey::kDepth); }
    void setRectLength(const double& value) { SetDoubleValueAtField(profilekey::kDepth, value); }
    double getRectWidth() const { return GetDoubleValueAtField(profilekey::kWidth); }
    void setRectWidth(const double& value) { SetDoubleValueAtField(profilekey::kWidth, value); }
    /// The stored unit weight; nothing computes it.
    double getWeight() const { return GetDoubleValueAtField(profilekey::kUnitWeight); }
    /// Top left, top right, bottom right, bottom left when the direction points right and the vertical up.
    AcGePoint3dArray GetArrayPoint();

    double getDepthSteel() const override { return getRectLength(); }
    double getYbarSteel() const override { return getRectLength() / 2; }
    double getXbarSteel() const override { return getRectWidth() / 2; }
    double getWidthSteel() const override { return getRectWidth(); }
    /// Appends the cuts that the line crosses; sets `nearFirst`, never clears it. Reads only "DEPTH".
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    /// The face that the line meets first on the body; false leaves `plane` and `hit` untouched.
    bool GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                   AcGePoint3d& hit) override;
    /// Half the height twice, as the rectangular tube answers.
    AcArray<double> CalculateHalfFlg() override;
    int get_version_comp() const override { return GetIntegerValueAtField(profilekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Appends the first region of the outline; the caller owns it.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Replaces the points with the outline whatever the index; 1 when there are points, -1 when not.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    /// As the round section: the centre, from the insertion point at the pick location's point of a 3 x 3 grid.
    AcGePoint3d getBasePointToDrawFromInsertPoint() override;
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override { return 531; }
};
