#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

/// A strip of concrete floor slab: a rectangle "SLAB_TOTAL_WIDTH" by "TDES" (deepened by the turndown height when
/// it has one) rising along the vertical from the insertion point's line, or, on a metal deck drawn in detail, rib
/// units whose underside follows the deck. Section type 195.
class VANTREL_API CSlabSection : public SteelComponentData {
public:
    CSlabSection();
    CSlabSection(const CSlabSection& other) = default;
    CSlabSection& operator=(const CSlabSection& other) = default;
    ~CSlabSection() override = default;

    double getTotalWidthSlab() { return GetDoubleValueAtField(shapekey::kSlabTotalWidth); }
    void setTotalWidthSlab(const double& width) { SetDoubleValueAtField(shapekey::kSlabTotalWidth, width); }
    double getSlabThk() const { return GetDoubleValueAtField(shapekey::kThickness); }
    void setSlabThk(const double& thickness) { SetDoubleValueAtField(shapekey::kThickness, thickness); }
    double getDensity() { return GetDoubleValueAtField(shapekey::kSlabDensity); }
    double getUnitWeight() { return GetDoubleValueAtField(shapekey::kSlabUnitWeight); }
    bool get_is_turndown() const { return GetBoolValueAtField(shapekey::kSlabIsTurndown); }
    void set_is_turndown(bool turndown) { SetBoolValueAtField(shapekey::kSlabIsTurndown, turndown); }
    double get_turndown_heigh() const { return GetDoubleValueAtField(shapekey::kSlabTurndownHeight); }
    void set_turndown_heigh(double height) { SetDoubleValueAtField(shapekey::kSlabTurndownHeight, height); }
    double get_turndown_width() const { return GetDoubleValueAtField(shapekey::kSlabTurndownWidth); }
    void set_turndown_width(double width) { SetDoubleValueAtField(shapekey::kSlabTurndownWidth, width); }
    double get_turndown_angle() const { return GetDoubleValueAtField(shapekey::kSlabTurndownAngle); }
    void set_turndown_angle(double angle) { SetDoubleValueAtField(shapekey::kSlabTurndownAngle, angle); }
    bool get_is_meta_decking() { return GetBoolValueAtField(shapekey::kSlabIsMetalDeck); }
    void set_is_meta_decking(bool onDeck) { SetBoolValueAtField(shapekey::kSlabIsMetalDeck, onDeck); }
    bool get_show_detail_decking() const { return GetBoolValueAtField(shapekey::kSlabDetailedDeck); }
    void set_show_detail_decking(bool detailed) { SetBoolValueAtField(shapekey::kSlabDetailedDeck, detailed); }
    /// The deck's low flat, raised flat, rib pitch, rib height and sheet thickness, in that order.
    AcArray<double> get_list_param_decking() { return GetListValueAtField(shapekey::kSlabDeckParameters); }
    void set_list_param_decking(AcArray<double>& parameters) {
        SetListValueAtField(shapekey::kSlabDeckParameters, parameters);
    }
    double get_sub_distance_reg_bound() const { return GetDoubleValueAtField(shapekey::kSlabRegionBounds); }
    void set_sub_dis_reg_bound(double distance) { SetDoubleValueAtField(shapekey::kSlabRegionBounds, distance); }

    /// The outline of the slab (its first point repeated at the end) or of one deck unit, and in `offsets` the
    /// moves to the further units. Empty with fewer than five deck parameters, a rib pitch not above 0, a value
    /// that is not finite or a unit count out of range.
    AcGePoint3dArray getArrayPoint(AcArray<AcGeVector3d>& offsets);

    double getDepthSteel() const override { return getSlabThk(); }
    double getYbarSteel() const override { return 0.0; }
    double getXbarSteel() const override { return 0.0; }
    double getWidthSteel() const override { return 0.0; }
    /// Does nothing.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    /// True, setting nothing.
    bool GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                   AcGePoint3d& hit) override;
    /// Empty.
    AcArray<double> CalculateHalfFlg() override { return {}; }
    int get_version_comp() const override { return GetIntegerValueAtField(shapekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// The region of the outline, the deck units united into it; the caller owns it. False without an outline.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Index 0 appends the outline and answers 1, also when there is none; any other index -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    /// The insertion point, whatever the point.
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) override { return get_insertion_point(); }
    int getProgramCode() override { return 526; }
};
