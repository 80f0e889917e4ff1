#pragma once

#include <memory>

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

class AcDbCurve;

/// The draw modes of a deck: its rib profile, or the region of its decking boundary. Any other value draws no
/// region.
enum DeckDrawMode : int { kDeckDrawBoundary = 0, kDeckDrawRibs = 1 };

/// A trapezoidal metal deck: one rib unit of pitch "DECK_STEP_WIDTH" repeated across "DECK_TOTAL_WIDTH", or, in
/// boundary mode, the plan outline of its decking area. Section type 190.
///
/// The boundary: a curve handed to `SetDeckingBoundary` is borrowed, never deleted. One read from a drawing or
/// copied by `clone` is owned jointly by the deck and its copies, and deleted with the last of them.
class VANTREL_API CDeckSection : public SteelComponentData {
public:
    CDeckSection();
    /// The base copy; the copy holds the same boundary (it shares ownership of one the source owns).
    CDeckSection(const CDeckSection& other) = default;
    CDeckSection& operator=(const CDeckSection& other) = default;
    ~CDeckSection() override = default;

    double GetDeckAboveWidth() { return GetDoubleValueAtField(shapekey::kDeckAboveWidth); }
    void SetDeckAboveWidth(const double& width) { SetDoubleValueAtField(shapekey::kDeckAboveWidth, width); }
    double GetDeckBelowWidth() { return GetDoubleValueAtField(shapekey::kDeckBelowWidth); }
    void SetDeckBelowWidth(const double& width) { SetDoubleValueAtField(shapekey::kDeckBelowWidth, width); }
    double GetDeckStepWidth() { return GetDoubleValueAtField(shapekey::kDeckStep); }
    void SetDeckStepWidth(const double& width) { SetDoubleValueAtField(shapekey::kDeckStep, width); }
    double getDeckHeight() { return GetDoubleValueAtField(shapekey::kDeckHeight); }
    void setDeckHeight(const double& height) { SetDoubleValueAtField(shapekey::kDeckHeight, height); }
    double getDeckThickness() { return GetDoubleValueAtField(shapekey::kThickness); }
    void setDeckThickness(const double& thickness) { SetDoubleValueAtField(shapekey::kThickness, thickness); }
    double getTotalWidthDeck() { return GetDoubleValueAtField(shapekey::kDeckTotalWidth); }
    void setTotalWidthDeck(const double& width) { SetDoubleValueAtField(shapekey::kDeckTotalWidth, width); }
    double getDensity() { return GetDoubleValueAtField(shapekey::kDeckDensity); }
    double getUnitWeight() { return GetDoubleValueAtField(shapekey::kDeckUnitWeight); }
    /// Always 100; the setter does nothing.
    double getTotalLengthDeck() { return 100.0; }
    void setTotalLengthDeck(const double& /*length*/) {}

    /// The decking boundary, null without one; the deck does not own a borrowed one.
    AcDbCurve* GetDeckingBoundary() const { return boundary; }
    /// The curve, borrowed, becomes the boundary; null is ignored.
    void SetDeckingBoundary(AcDbCurve* curve);
    /// The curve becomes the boundary, owned by the deck and every copy made of it from now on; null is ignored.
    void AdoptDeckingBoundary(AcDbCurve* curve);
    int GetDrawDeckingMode() const { return drawDeckingMode; }
    void SetDrawDeckingMode(const int& mode) { drawDeckingMode = mode; }

    /// The outline of one rib unit (12 points, outer line then inner line back), and in `offsets` the moves to the
    /// further units. T grows to whole pitches. Nothing outside the rib mode, and nothing when a value is not
    /// finite or the unit count is out of range. A pitch not above 0 gives one unit starting at c0 - d*T/2.
    AcGePoint3dArray getArrayPoint(AcArray<AcGeVector3d>& offsets);

    double getDepthSteel() const override { return 0.0; }
    double getYbarSteel() const override { return 0.0; }
    double getXbarSteel() const override { return 0.0; }
    double getWidthSteel() const override { return 0.0; }
    /// Does nothing.
    void GetPlaneCutWhenCoping(const AcGePoint3d& p1, const AcGePoint3d& p2, bool& nearFirst,
                               AcArray<AcGePlane>& planes) override;
    /// True, setting nothing.
    bool GetPlaneIntersectWithLine(const AcGePoint3d& p1, const AcGePoint3d& p2, AcGePlane& plane,
                                   AcGePoint3d& hit) override;
    /// Stores the location; the centre-line row stays 1.
    void set_pick_location(const int& location) override;
    int get_pick_location() const override { return SteelComponentData::get_pick_location(); }
    /// Empty.
    AcArray<double> CalculateHalfFlg() override { return {}; }
    int get_version_comp() const override { return GetIntegerValueAtField(shapekey::kDataVersion); }
    int get_current_version_comp() const override { return 1; }
    /// Boundary mode with a boundary: its regions. Otherwise the rib units united into one region. The caller owns
    /// them.
    bool createRegions(AcArray<void*>* regions) override;
    int getNumberCollectionMesh() override { return 1; }
    /// Index 0 appends the rib-unit outline and answers 1, or -1 when there is none; any other index -1.
    int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) override;
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return get_insertion_point(); }
    /// The insertion point, whatever the point.
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) override { return get_insertion_point(); }
    int getProgramCode() override { return 515; }

private:
    AcDbCurve* boundary = nullptr;
    int drawDeckingMode = kDeckDrawRibs;
    /// The boundary when the deck owns it with its copies; empty for a borrowed one.
    std::shared_ptr<AcDbCurve> ownedBoundary;
};
