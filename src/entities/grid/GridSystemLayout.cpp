/*
 * Ties the stored settings to geometry: it sets, turns, moves and draws the outline, and passes
 * settings on to the axes. SetOutlineCurve derives the outline points from the curve, and
 * SetAxisInfo derives the axes outline from the curve's extents. To find edges that lie on an
 * axis, call GetAxesLineSegArray, then SetActualAxesSegArray, then BoundarySegLiesOnAxis, since
 * each uses what the one before it stored. Snapping and intersection ask the outline curve first
 * and then add points of their own.
 */
#include <cmath>

#include "entities/grid/GridKeys.h"
#include "entities/grid/GridLayout.h"
#include "entities/grid/GridShared.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLGridSystemEntity.h"
#include "vantrel/utility/zorvUtils.h"

namespace grid = vantrel::grid;

namespace {

constexpr Adesk::UInt16 kOutlineColor = 34;
constexpr double kTangentTolerance = 0.001;

/// The point where a line touches the circle, when the line is a tangent.
void appendTangentPoint(const AcDbCircle& circle, const AcDbLine& line, AcGePoint3dArray& points) {
    const AcGeVector3d direction = (line.endPoint() - line.startPoint()).normal();
    // Drops a perpendicular from the centre onto the line. For centre (0, 5), radius 5 and a line
    // from (-3, 0) to (4, 0), the dot product is 3 and the foot (0, 0), at distance 5, so the line
    // is a tangent.
    const AcGePoint3d foot =
        line.startPoint() + direction * (circle.center() - line.startPoint()).dotProduct(direction);
    if (std::fabs(foot.distanceTo(circle.center()) - circle.radius()) < kTangentTolerance) points.append(foot);
}

}  // namespace

void VTLGridSystemEntity::SetOutlineCurve(const AcDbCurve* curve) {
    assertWriteEnabled();
    std::unique_ptr<AcDbCurve> copy = grid::copyOutline(curve);
    // A null curve, or one whose class cannot be made by name, leaves the old outline and its
    // points in place.
    if (copy == nullptr) return;
    // Closed before the points are taken, so that the stored curve is a full loop. Only the copy
    // changes, not the caller's curve.
    if (auto* polyline = AcDbPolyline::cast(copy.get())) polyline->setClosed(true);
    outline_ = std::move(copy);
    zorvUtils::GetPointsFromCurve(outlinePoints_, outline_.get());
}

void VTLGridSystemEntity::SetAxisInfo() {
    assertWriteEnabled();
    // Cleared before the test, so a grid that is not at ground level ends with no axes outline
    // instead of an old one.
    axesOutlinePoints_.removeAll();
    if (!GetBoolDataField(grid::key::kGroundLevel)) return;
    axesOutlinePoints_ = grid::axesOutline(outline_.get(), GetDoubleDataField(grid::key::kExtension));
}

bool VTLGridSystemEntity::GetAxesLineSegArray() {
    extendedSegments_ = grid::lengthenedAxes(axisIds_);
    return !extendedSegments_.isEmpty();
}

// Works on the segments left by GetAxesLineSegArray; without that call the list is empty or out of
// date. False means that no segment crossed the outline twice.
bool VTLGridSystemEntity::SetActualAxesSegArray() {
    actualSegments_ = grid::clippedAxes(extendedSegments_, outlinePoints_);
    return !actualSegments_.isEmpty();
}

bool VTLGridSystemEntity::BoundarySegLiesOnAxis(const AcGePoint3d& a, const AcGePoint3d& b) const {
    return grid::liesOnAny(actualSegments_, a, b);
}

bool VTLGridSystemEntity::UpdateAxis() {
    assertWriteEnabled();
    // The values are matched by position to AxisSettings: elevation, bubble type, label position,
    // circle size, extension length. Reordering that struct would silently mix them up.
    grid::updateAxes(axisIds_,
                     {GetDoubleDataField(grid::key::kElevation), GetIntegerDataField(grid::key::kLabelColumns),
                      GetIntegerDataField(grid::key::kLabelRows), GetDoubleDataField(grid::key::kBubbleSize),
                      GetDoubleDataField(grid::key::kExtension)});
    return true;
}

void VTLGridSystemEntity::HideAllChildrenObjects(const bool& hide) {
    assertWriteEnabled();
    SetBoolDataField(grid::key::kHideAxes, hide);
    // The flag says hide and the helper expects visible, hence the negation.
    grid::setAxesVisible(axisIds_, !hide);
}

// Flips the stored flag only; HideAllChildrenObjects is what changes the axes themselves.
void VTLGridSystemEntity::ToggleHideAxisLines() {
    assertWriteEnabled();
    SetBoolDataField(grid::key::kHideAxes, !GetBoolDataField(grid::key::kHideAxes));
}

AcGePoint3d VTLGridSystemEntity::getGridRoot() const {
    assertReadEnabled();
    if (outline_ == nullptr) return AcGePoint3d::kOrigin;
    if (!GetBoolDataField(grid::key::kShowOutline)) return grid::firstVertex(*outline_);
    const double rotation = GetDoubleDataField(grid::key::kRotation);
    std::unique_ptr<AcRxObject> copy(outline_->clone());
    auto* turned = AcDbCurve::cast(copy.get());
    if (turned == nullptr) return AcGePoint3d::kOrigin;
    // Turning a copy back by the rotation squares the grid with the world axes, so that the low
    // corner of its extents is the grid's own corner. A box from (1, 1) to (5, 3) turned by 90
    // degrees has its root at (-1, 1), while the extents of the turned box would give (-3, 1).
    turned->transformBy(AcGeMatrix3d::rotation(-rotation, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    AcDbExtents extents;
    turned->getGeomExtents(extents);
    AcGePoint3d root = extents.minPoint();
    // Another outline class keeps the lowest Z of its extents.
    if (const auto* polyline = AcDbPolyline::cast(turned)) root.z = polyline->elevation();
    return root.rotateBy(rotation, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
}

void VTLGridSystemEntity::SetGridRotation(const double& angle) {
    // Read before the new angle is stored, because getGridRoot uses the stored rotation to turn
    // the outline back.
    const AcGePoint3d root = getGridRoot();
    const double previous = GetDoubleDataField(grid::key::kRotation);
    assertWriteEnabled();
    SetDoubleDataField(grid::key::kRotation, angle);
    if (outline_ != nullptr)
        outline_->transformBy(AcGeMatrix3d::rotation(angle - previous, AcGeVector3d::kZAxis, root));
}

Acad::ErrorStatus VTLGridSystemEntity::setElevation(const double& elevation) {
    assertWriteEnabled();
    // The old value is needed for the shift: going from 3 to 5 moves the geometry up by 2, and
    // setting 5 again moves it by 0.
    const double previous = GetDoubleDataField(grid::key::kElevation);
    SetDoubleDataField(grid::key::kElevation, elevation);
    if (outline_ != nullptr) {
        grid::transformOutline(outline_.get(), outlinePoints_, axesOutlinePoints_,
                               AcGeMatrix3d::translation(AcGeVector3d(0, 0, elevation - previous)));
    }
    return Acad::eOk;
}

AcGePoint3d VTLGridSystemEntity::getMaxExtents() const {
    assertReadEnabled();
    // The test for an empty list keeps last() from being called on it.
    return grid::flatExtentsCorner(outlinePoints_, outlinePoints_.isEmpty() ? 0.0 : outlinePoints_.last().z, true);
}

AcGePoint3d VTLGridSystemEntity::getMinExtents() const {
    assertReadEnabled();
    return grid::flatExtentsCorner(outlinePoints_, outlinePoints_.isEmpty() ? 0.0 : outlinePoints_.last().z, false);
}

// Does not assert write access itself; subTransformBy does so before calling it, and another
// caller must do the same.
void VTLGridSystemEntity::DoTheTransform(const AcGeMatrix3d& transform) {
    grid::transformOutline(outline_.get(), outlinePoints_, axesOutlinePoints_, transform);
}

Adesk::Boolean VTLGridSystemEntity::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    if (!GetBoolDataField(grid::key::kShowOutline)) return Adesk::kFalse;
    mode->subEntityTraits().setColor(kOutlineColor);
    if (outline_ != nullptr) outline_->worldDraw(mode);
    // False tells the host that the drawing is not complete for all viewports, so it goes on to
    // the viewport draw.
    return Adesk::kFalse;
}

Acad::ErrorStatus VTLGridSystemEntity::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    DoTheTransform(transform);
    return AcDbEntity::subTransformBy(transform);
}

Acad::ErrorStatus VTLGridSystemEntity::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                         const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                         const AcGeMatrix3d& viewTransform,
                                                         AcGePoint3dArray& snapPoints,
                                                         AcDbIntArray& geometryIds) const {
    assertReadEnabled();
    if (outline_ != nullptr) {
        outline_->getOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds);
    }
    // The axes outline is a bare list of points with no curve to ask, so its snap points are
    // computed here and added to those of the outline.
    grid::chainSnapPoints(axesOutlinePoints_, mode, pickPoint, lastPoint, viewTransform, snapPoints);
    return AcDbEntity::subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geometryIds);
}

Acad::ErrorStatus VTLGridSystemEntity::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                        AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                                        Adesk::GsMarker otherMarker) const {
    assertReadEnabled();
    if (other == nullptr) return Acad::eNullEntityPointer;
    if (outline_ == nullptr) return Acad::eOk;
    const Acad::ErrorStatus status = outline_->intersectWith(other, type, points, thisMarker, otherMarker);
    const auto* circle = AcDbCircle::cast(outline_.get());
    const auto* line = AcDbLine::cast(other);
    // The tangent test is a fallback for a touch that the curve's own intersection did not report.
    // It is skipped when points holds anything, including points the caller passed in.
    if (points.isEmpty() && circle != nullptr && line != nullptr) appendTangentPoint(*circle, *line, points);
    return status;
}
