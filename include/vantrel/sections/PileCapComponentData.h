#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

/// The pile cap of a footing: a rectangle "P_C_WID" x "P_C_LEN", a circle of "P_C_RAD" or a regular octagon about
/// the insertion point, by "P_C_TYPE_SHAPE".
class VANTREL_API PileCapComponentData : public SteelComponentData {
public:
    /// Section type 324, pick location 4 (the insertion point is the outline's centre).
    PileCapComponentData();
    PileCapComponentData(const PileCapComponentData& other) = default;
    PileCapComponentData& operator=(const PileCapComponentData& other) = default;
    ~PileCapComponentData() override = default;

    int getPileCapShapeType() const { return GetIntegerValueAtField(shapekey::kPileCapShapeType); }
    void setPileCapShapeType(const int& type) { SetIntegerValueAtField(shapekey::kPileCapShapeType, type); }
    double getPileCapWidth() const { return GetDoubleValueAtField(shapekey::kPileCapWidth); }
    void setPileCapWidth(const double& width) { SetDoubleValueAtField(shapekey::kPileCapWidth, width); }
    double getPileCapLength() const { return GetDoubleValueAtField(shapekey::kPileCapLength); }
    void setPileCapLength(const double& length) { SetDoubleValueAtField(shapekey::kPileCapLength, length); }
    /// The circle's radius; the octagon's, to its vertices when inscribed, else to its side middles.
    double getPileCapRadius() const { return GetDoubleValueAtField(shapekey::kPileCapRadius); }
    void setPileCapRadius(const double& radius) { SetDoubleValueAtField(shapekey::kPileCapRadius, radius); }
    bool getPileCapInscribed() const { return GetBoolValueAtField(shapekey::kPileCapInscribed); }
    void setPileCapInscribed(bool& inscribed) { SetBoolValueAtField(shapekey::kPileCapInscribed, inscribed); }
    double getPileCapThickness() const { return GetDoubleValueAtField(shapekey::kPileCapThickness); }
    void setPileCapThickness(const double& thickness) { SetDoubleValueAtField(shapekey::kPileCapThickness, thickness); }

    /// The plan outline about the insertion point: the rectangle or the octagon; empty for any other shape.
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
