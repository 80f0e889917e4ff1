#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

/// The grout pad under a base plate: a loft from a bottom outline at the insertion point ("G_WID_B", "G_LEN_B",
/// "G_RAD_B") to a top outline "G_HEI" along the normal ("G_WID", "G_LEN", "G_RAD"), by "TYPE".
class VANTREL_API GroutComponentData : public SteelComponentData {
public:
    /// Section type 307, pick location 4 (the insertion point is the outline's centre).
    GroutComponentData();
    GroutComponentData(const GroutComponentData& other) = default;
    GroutComponentData& operator=(const GroutComponentData& other) = default;
    ~GroutComponentData() override = default;

    int getGroutShapeType() const { return GetIntegerValueAtField(shapekey::kShapeType); }
    void setGroutShapeType(const int& type) { SetIntegerValueAtField(shapekey::kShapeType, type); }
    double getGroutWidth() const { return GetDoubleValueAtField(shapekey::kGroutWidth); }
    void setGroutWidth(const double& width) { SetDoubleValueAtField(shapekey::kGroutWidth, width); }
    double getGroutLength() const { return GetDoubleValueAtField(shapekey::kGroutLength); }
    void setGroutLength(const double& length) { SetDoubleValueAtField(shapekey::kGroutLength, length); }
    double getGroutRadius() const { return GetDoubleValueAtField(shapekey::kGroutRadius); }
    void setGroutRadius(double& radius) { SetDoubleValueAtField(shapekey::kGroutRadius, radius); }
    double getGroutBigWidth() const { return GetDoubleValueAtField(shapekey::kGroutBottomWidth); }
    void setGroutBigWidth(const double& width) { SetDoubleValueAtField(shapekey::kGroutBottomWidth, width); }
    double getGroutBigLength() const { return GetDoubleValueAtField(shapekey::kGroutBottomLength); }
    void setGroutBigLength(const double& length) { SetDoubleValueAtField(shapekey::kGroutBottomLength, length); }
    double getGroutBigRadius() const { return GetDoubleValueAtField(shapekey::kGroutBottomRadius); }
    void setGroutBigRadius(double& radius) { SetDoubleValueAtField(shapekey::kGroutBottomRadius, radius); }
    int getGroutNumberOfEdges() const { return GetIntegerValueAtField(shapekey::kGroutEdges); }
    void setGroutNumberOfEdges(int& edges) { SetIntegerValueAtField(shapekey::kGroutEdges, edges); }
    bool getGroutInscribed() const { return GetBoolValueAtField(shapekey::kGroutInscribed); }
    void setGroutInscribed(bool& inscribed) { SetBoolValueAtField(shapekey::kGroutInscribed, inscribed); }
    double getGroutHeight() const { return GetDoubleValueAtField(shapekey::kGroutHeight); }
    void setGroutHeight(const double& height) { SetDoubleValueAtField(shapekey::kGroutHeight, height); }
    double getGroutEdgeClearance() const { return GetDoubleValueAtField(shapekey::kGroutClearance); }
    void setGroutEdgeClearance(const double& clearance) { SetDoubleValueAtField(shapekey::kGroutClearance, clearance); }
    double getGroutDensity() const { return GetDoubleValueAtField(shapekey::kGroutDensity); }
    void setGroutDensity(double& density) { SetDoubleValueAtField(shapekey::kGroutDensity, density); }
    CString getGroutMaterial() { return GetStringValueAtField(shapekey::kGroutMaterial); }
    void setGroutMaterial(const CString& material) { SetStringValueAtField(shapekey::kGroutMaterial, material); }
    bool getUseColumn() const { return GetBoolValueAtField(shapekey::kUseColumn); }
    void setUseColumn(const bool& use) { SetBoolValueAtField(shapekey::kUseColumn, use); }

    /// Always empty: the pad's outlines are per station.
    AcGePoint3dArray GetArrayPoint() { return {}; }

    double getDepthSteel() const override;
    double getWidthSteel() const override;
    int get_version_comp() const override { return GetIntegerValueAtField(shapekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Appends the first bottom region and then the first top region, only when both stations make one; the caller owns
    /// them. True when the list is not empty afterwards.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Always -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    /// The origin, whatever the point.
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override;
    int getProgramCode() override;

protected:
    /// Station 1 is the top; any other value the bottom. Empty for a circle, an unknown shape or a polygon of
    /// fewer than one side.
    AcGePoint3dArray GetArrayPointAtSection(const int& station);
    /// New regions of the station, which the caller owns; empty when none could be made.
    AcArray<AcDbRegion*> CreateRegionAtSection(const int& station);
};
