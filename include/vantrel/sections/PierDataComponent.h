#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

/// The pier of a footing: a rectangle "P_WID" x "P_LEN", a circle of "P_RAD" or a regular polygon about the
/// insertion point, by "TYPE".
class VANTREL_API PierDataComponent : public SteelComponentData {
public:
    /// Section type 308, pick location 4 (the insertion point is the outline's centre).
    PierDataComponent();
    PierDataComponent(const PierDataComponent& other) = default;
    PierDataComponent& operator=(const PierDataComponent& other) = default;
    ~PierDataComponent() override = default;

    int getPierShapeType() const { return GetIntegerValueAtField(shapekey::kShapeType); }
    void setPierShapeType(const int& type) { SetIntegerValueAtField(shapekey::kShapeType, type); }
    double getPierWidth() const { return GetDoubleValueAtField(shapekey::kPierWidth); }
    void setPierWidth(const double& width) { SetDoubleValueAtField(shapekey::kPierWidth, width); }
    double getPierLength() const { return GetDoubleValueAtField(shapekey::kPierLength); }
    void setPierLength(const double& length) { SetDoubleValueAtField(shapekey::kPierLength, length); }
    /// The circle's radius; the polygon's, to its vertices when inscribed, else to its side middles.
    double getPierRadius() const { return GetDoubleValueAtField(shapekey::kPierRadius); }
    void setPierRadius(double& radius) { SetDoubleValueAtField(shapekey::kPierRadius, radius); }
    int getPierNumberOfEdges() const { return GetIntegerValueAtField(shapekey::kPierEdges); }
    void setPierNumberOfEdges(int& edges) { SetIntegerValueAtField(shapekey::kPierEdges, edges); }
    bool getPierInscribed() const { return GetBoolValueAtField(shapekey::kPierInscribed); }
    void setPierInscribed(bool& inscribed) { SetBoolValueAtField(shapekey::kPierInscribed, inscribed); }
    double getPierHeight() const { return GetDoubleValueAtField(shapekey::kPierHeight); }
    void setPierHeight(const double& height) { SetDoubleValueAtField(shapekey::kPierHeight, height); }
    double getPierEdgeClearance() const { return GetDoubleValueAtField(shapekey::kPierClearance); }
    void setPierEdgeClearance(const double& clearance) { SetDoubleValueAtField(shapekey::kPierClearance, clearance); }
    bool getUseColumn() const { return GetBoolValueAtField(shapekey::kUseColumn); }
    void setUseColumn(const bool& use) { SetBoolValueAtField(shapekey::kUseColumn, use); }

    /// The plan outline about the insertion point: the rectangle or the polygon; empty for any other shape.
    AcGePoint3dArray GetArrayPoint();

    double getDepthSteel() const override;
    double getWidthSteel() const override;
    int get_version_comp() const override { return GetIntegerValueAtField(shapekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// A circle shape gives its circle region, any other the region of the outline; the caller owns it.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Index 0 with an outline appends it and answers 1; otherwise -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    /// The origin, whatever the point.
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override;
};
