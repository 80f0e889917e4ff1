#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

/// The slab of a footing: a rectangle, circle or polygon about the insertion point moved by "S_OF_X" and "S_OF_Y";
/// a combined footing under several input points; or a route footing, a strip along the input points.
class VANTREL_API SlabComponentData : public SteelComponentData {
public:
    /// Section type 309, pick location 4 (the insertion point is the outline's centre).
    SlabComponentData();
    SlabComponentData(const SlabComponentData& other) = default;
    SlabComponentData& operator=(const SlabComponentData& other) = default;
    ~SlabComponentData() override = default;

    int getSlabShapeType() const { return GetIntegerValueAtField(shapekey::kShapeType); }
    void setSlabShapeType(const int& type) { SetIntegerValueAtField(shapekey::kShapeType, type); }
    double getSlabWidth() const { return GetDoubleValueAtField(shapekey::kSlabWidth); }
    void setSlabWidth(const double& width) { SetDoubleValueAtField(shapekey::kSlabWidth, width); }
    double getSlabLength() const { return GetDoubleValueAtField(shapekey::kSlabLength); }
    void setSlabLength(const double& length) { SetDoubleValueAtField(shapekey::kSlabLength, length); }
    double getSlabRadius() const { return GetDoubleValueAtField(shapekey::kSlabRadius); }
    void setSlabRadius(double& radius) { SetDoubleValueAtField(shapekey::kSlabRadius, radius); }
    int getSlabNumberOfEdges() const { return GetIntegerValueAtField(shapekey::kSlabEdges); }
    void setSlabNumberOfEdges(int& edges) { SetIntegerValueAtField(shapekey::kSlabEdges, edges); }
    bool getSlabInscribed() const { return GetBoolValueAtField(shapekey::kSlabInscribed); }
    void setSlabInscribed(bool& inscribed) { SetBoolValueAtField(shapekey::kSlabInscribed, inscribed); }
    double getSlabHeight() const { return GetDoubleValueAtField(shapekey::kSlabHeight); }
    void setSlabHeight(const double& height) { SetDoubleValueAtField(shapekey::kSlabHeight, height); }
    double getSlabEdgeClearance() const { return GetDoubleValueAtField(shapekey::kSlabClearance); }
    void setSlabEdgeClearance(const double& clearance) { SetDoubleValueAtField(shapekey::kSlabClearance, clearance); }
    double getOffsetX() const { return GetDoubleValueAtField(shapekey::kSlabOffsetX); }
    void setOffsetX(const double& offset) { SetDoubleValueAtField(shapekey::kSlabOffsetX, offset); }
    double getOffsetY() const { return GetDoubleValueAtField(shapekey::kSlabOffsetY); }
    void setOffsetY(const double& offset) { SetDoubleValueAtField(shapekey::kSlabOffsetY, offset); }
    bool getRoute() const { return GetBoolValueAtField(shapekey::kSlabRoute); }
    void setRoute(const bool& route) { SetBoolValueAtField(shapekey::kSlabRoute, route); }
    bool getCombined() const { return GetBoolValueAtField(shapekey::kSlabCombined); }
    void setCombined(const bool& combined) { SetBoolValueAtField(shapekey::kSlabCombined, combined); }
    /// The points that a combined footing covers, or the vertices of a route.
    AcGePoint3dArray getInputPoints() { return GetPoint3dArrayAtField(shapekey::kSlabInputPoints); }
    void setInputPoints(const AcGePoint3dArray& points) { SetPoint3dArrayAtField(shapekey::kSlabInputPoints, points); }
    /// The boundary of a combined footing.
    AcGePoint3dArray getSlabPointListBoundary() { return GetPoint3dArrayAtField(shapekey::kSlabBoundaryPoints); }
    void setSlabPointListBoundary(AcGePoint3dArray& points) {
        SetPoint3dArrayAtField(shapekey::kSlabBoundaryPoints, points);
    }
    bool getUseColumn() const { return GetBoolValueAtField(shapekey::kUseColumn); }
    void setUseColumn(const bool& use) { SetBoolValueAtField(shapekey::kUseColumn, use); }

    /// The plan outline, with the points inside straight runs removed. A route is a strip "S_LEN" wide (or
    /// "S_WID" wide when it starts along world Y) along the input points, their ends pushed out by half the
    /// footing's diagonal; it needs two points. A combined footing grows by the box of the input points and takes
    /// its centre, without the offsets.
    AcGePoint3dArray GetArrayPoint();

    double getDepthSteel() const override;
    double getWidthSteel() const override;
    int get_version_comp() const override { return GetIntegerValueAtField(shapekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// A circle (not on a route) gives its circle region; a combined footing with boundary points the region of those
    /// points; a closed route the ring between its offsets at +/- "S_WID"/2, whichever is outside (false when the ring
    /// is empty); any other the region of the outline. The caller owns them.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Index 0 with an outline appends it and answers 1; otherwise -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    /// The origin, whatever the point.
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override;
};
