/*
 * Keeps a circular arc as a centre, radius, normal and two angles, and derives points, offsets,
 * projections and pieces from them. The general queries in AcDbCurve reach it through shape(),
 * which builds a one-span chain whose parameter is the angle itself. Angles run counterclockwise
 * about the normal, and equal angles stand for a full turn. They are measured from an axis derived
 * from the normal, so a new normal also moves the points that stored angles describe. Editing
 * methods that can refuse their input do so before assertWriteEnabled(), leaving the arc as it
 * was.
 */
#include "host/curves/AcDbArc.h"

#include "curves/Build.h"
#include "curves/EllipseMath.h"
#include "host/curves/AcDbEllipse.h"
#include "host/database/AcDbDwgFiler.h"

using namespace curves;

ACRX_DXF_DEFINE_MEMBERS(AcDbArc, AcDbCurve, 0, 0, 0, ARC, Host)
HOST_REGISTER_CLASS(AcDbArc);

namespace {

/// The circle through three points, running from the first through the second to the third.
std::optional<Piece> arcThrough(const Vec& start, const Vec& through, const Vec& end) {
    // Both sides are measured from end, so the centre comes out as a step from end. For start
    // (1,0), through (0,1) and end (-1,0), a is (2,0), b is (1,1) and across is (0,0,2).
    const Vec a = start - end, b = through - end;
    const Vec across = cross(a, b);
    // The cross product vanishes when the points lie on one line or coincide. No single circle
    // fits them then, and the next step would divide by zero.
    if (norm(across) <= kZero) return std::nullopt;
    // With the numbers above the step is (8,0,0) / 8, which takes end (-1,0) to the centre (0,0).
    const Vec center =
        end + cross(b * dot(a, a) - a * dot(b, b), across) * (1 / (2 * dot(across, across)));
    // The normal follows the turn from start over through to end, so a counterclockwise sweep
    // passes the middle point on its way. In the example it is +z and the sweep is pi.
    const Vec normal = unit(cross(through - start, end - through));
    const Frame frame(normal);
    const double from = frame.angleOf(start - center);
    const double sweep = positiveAngle(frame.angleOf(end - center) - from);
    return makeArc(center, normal, frame.xAxis, distance(start, center), from, sweep);
}

}  // namespace

AcDbArc::AcDbArc() = default;

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : center_(center), radius_(radius), startAngle_(positiveAngle(startAngle)), endAngle_(positiveAngle(endAngle)) {}

// A zero-length normal falls back to +z because a constructor has no status to return; setNormal()
// refuses it instead.
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : center_(center),
      radius_(radius),
      startAngle_(positiveAngle(startAngle)),
      endAngle_(positiveAngle(endAngle)),
      normal_(normal.isZeroLength() ? AcGeVector3d(0, 0, 1) : normal.normal()) {}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center) {
    assertWriteEnabled();
    center_ = center;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setRadius(double radius) {
    // The negated comparison refuses NaN as well as zero and negative values.
    if (!(radius > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    radius_ = radius;
    return Acad::eOk;
}

// Setting one angle equal to the other gives a full turn, not an empty arc, because totalAngle()
// reads equal angles that way.
Acad::ErrorStatus AcDbArc::setStartAngle(double angle) {
    assertWriteEnabled();
    startAngle_ = positiveAngle(angle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double angle) {
    assertWriteEnabled();
    endAngle_ = positiveAngle(angle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Unit length matters: the offset code compares a dot product with this vector to 1.
    normal_ = normal.normal();
    return Acad::eOk;
}

// Folding the difference handles arcs that cross angle zero: from 3pi/2 to pi/2 it is -pi, which
// becomes pi. A difference of zero becomes 2pi.
double AcDbArc::totalAngle() const {
    const double total = positiveAngle(endAngle_ - startAngle_);
    return total <= kZero ? kTwoPi : total;
}

// The span starts at startAngle_ and is totalAngle() long, so the end parameter may pass 2pi: an
// arc from 3pi/2 to pi/2 has parameters 3pi/2 to 5pi/2.
std::unique_ptr<Shape> AcDbArc::shape() const {
    const Vec normal = toVec(normal_);
    Chain chain;
    chain.spans.push_back(Span{makeArc(toVec(center_), normal, perpendicular(normal), radius_, startAngle_,
                                       totalAngle()),
                               startAngle_, totalAngle()});
    return std::make_unique<ChainShape>(std::move(chain));
}

Acad::ErrorStatus AcDbArc::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                           AcDbVoidPtrArray& offsetCurves) const {
    const double along = dot(unit(toVec(normal)), toVec(normal_));
    // Equal and opposite normals both pass. The tolerance on the cosine allows a tilt of about
    // 4.5e-5 radians.
    if (std::fabs(std::fabs(along) - 1) > 1e-9) return Acad::eInvalidInput;
    // An opposite normal turns the sign of the distance round: radius 5 with distance 2 gives 7
    // when the normals agree and 3 when they oppose.
    const double radius = radius_ + (along > 0 ? offsetDist : -offsetDist);
    if (radius <= kZero) return Acad::eDegenerateGeometry;
    auto arc = like<AcDbArc>(*this);
    arc->center_ = center_;
    arc->normal_ = normal_;
    arc->radius_ = radius;
    arc->startAngle_ = startAngle_;
    arc->endAngle_ = endAngle_;
    // The array takes a raw pointer, so ownership passes to the caller here.
    offsetCurves.append(arc.release());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
    return getOffsetCurvesGivenPlaneNormal(normal_, offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDbArc::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                             AcDbCurve*& projected) const {
    const Projector onto(plane, direction);
    if (!onto.valid()) return Acad::eInvalidInput;
    const Vec normal = toVec(normal_);
    const Vec center = onto.point(toVec(center_));
    // The length of the cross product ignores sign, so opposite normals count as parallel too. The
    // arc keeps its own normal, which keeps its angles valid.
    if (norm(cross(normal, onto.normal)) <= 1e-12) {
        // A plane parallel to the arc's: the projection only moves it.
        auto arc = like<AcDbArc>(*this);
        arc->center_ = toPoint(center);
        arc->normal_ = normal_;
        arc->radius_ = radius_;
        arc->startAngle_ = startAngle_;
        arc->endAngle_ = endAngle_;
        projected = arc.release();
        return Acad::eOk;
    }
    const Frame frame(normal);
    // The two projected radii need not be perpendicular or equal, so principalAxes() finds the
    // ellipse's own axes from them. When the direction lies in the arc's plane, both radii fall on
    // one line and there is no ellipse.
    const std::optional<Principal> axes =
        principalAxes(onto.vector(frame.xAxis * radius_), onto.vector(frame.yAxis * radius_));
    if (!axes) return Acad::eDegenerateGeometry;
    auto ellipse = like<AcDbEllipse>(*this);
    ellipse->set(toPoint(center), toVector(axes->normal), toVector(axes->major), axes->ratio);
    // The ellipse counts its parameter from the major axis, which shift accounts for. Projection
    // preserves differences in this parameter, so the length stays totalAngle().
    const double from = startAngle_ - axes->shift;
    ellipse->setStartParam(from);
    ellipse->setEndParam(from + totalAngle());
    projected = ellipse.release();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
    const auto geometry = shape();
    // The cast relies on shape() building a ChainShape. The reference points into geometry, which
    // must outlive it.
    const Chain& chain = static_cast<const ChainShape&>(*geometry).chain();
    std::vector<double> cuts = cutParams(chain, {params.begin(), params.end()});
    // Adding both ends turns n interior cuts into n + 1 arcs: 0 to pi cut at pi/2 gives 0 to pi/2
    // and pi/2 to pi.
    cuts.insert(cuts.begin(), chain.startParam());
    cuts.push_back(chain.endParam());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        auto arc = like<AcDbArc>(*this);
        arc->center_ = center_;
        arc->normal_ = normal_;
        arc->radius_ = radius_;
        arc->startAngle_ = positiveAngle(cuts[i]);
        arc->endAngle_ = positiveAngle(cuts[i + 1]);
        curveSegments.append(arc.release());
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::extend(double newParam) {
    const double from = startAngle_, to = startAngle_ + totalAngle();
    const double slack = 1e-12 * kTwoPi;
    // A parameter already at either end, within rounding, succeeds without a write.
    if (std::fabs(newParam - from) <= slack || std::fabs(newParam - to) <= slack) return Acad::eOk;
    if (newParam > from && newParam < to) return Acad::eInvalidInput;
    // The new length is measured from the end that stays. For an arc from 0 to pi/2, parameter
    // -pi/2 gives length pi and a start angle of 3pi/2.
    const double total = newParam < from ? to - newParam : newParam - from;
    // At a full turn the ends would meet, and beyond it the folded angles would describe a shorter
    // arc.
    if (total >= kTwoPi) return Acad::eInvalidInput;
    assertWriteEnabled();
    (newParam < from ? startAngle_ : endAngle_) = positiveAngle(newParam);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::reverseCurve() {
    const auto geometry = shape();
    // The old end becomes the new start, so it must be read before the normal flips.
    const Vec end = geometry->endPoint();
    const double total = totalAngle();
    assertWriteEnabled();
    normal_ = -normal_;
    // Flipping the normal can also move the axis angles are measured from, so the start is
    // measured afresh in the new frame.
    const Frame frame(toVec(normal_));
    startAngle_ = frame.angleOf(end - toVec(center_));
    endAngle_ = positiveAngle(startAngle_ + total);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subTransformBy(const AcGeMatrix3d& xform) {
    const std::optional<double> scale = uniformScale(xform);
    if (!scale) return Acad::eCannotScaleNonUniformly;
    const auto geometry = shape();
    // The end points come from the old fields, so they are taken before the centre and normal are
    // overwritten.
    Vec start = transformPoint(xform, geometry->startPoint()), end = transformPoint(xform, geometry->endPoint());
    const Vec normal = unit(transformVector(xform, toVec(normal_)));
    // A mirror turns the arc round: it then runs from the image of its end to the image of its start.
    if (xform.det() < 0) std::swap(start, end);
    const double total = totalAngle();
    assertWriteEnabled();
    center_ = xform * center_;
    normal_ = toVector(normal);
    radius_ *= *scale;
    const Frame frame(normal);
    startAngle_ = frame.angleOf(start - toVec(center_));
    // The ends of a full turn coincide, and measuring them separately could leave a sliver of an
    // arc through rounding. Copying the start angle keeps the turn full.
    endAngle_ = total >= kTwoPi - kZero ? startAngle_ : frame.angleOf(end - toVec(center_));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    const auto geometry = shape();
    gripPoints.append(toPoint(geometry->startPoint()));
    gripPoints.append(toPoint(geometry->endPoint()));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    const auto geometry = shape();
    Vec start = geometry->startPoint(), end = geometry->endPoint();
    // The middle of the old arc stays fixed and, with the moved ends, defines the new circle.
    // Centre, radius and even the plane may change.
    const Vec middle = geometry->pointAt((geometry->startParam() + geometry->endParam()) / 2);
    for (int index : indices) {
        // The moves go to local copies, so a bad index leaves the arc untouched. An index listed
        // twice adds the offset twice.
        if (index != 0 && index != 1) return Acad::eInvalidIndex;
        (index == 0 ? start : end) = (index == 0 ? start : end) + toVec(offset);
    }
    const std::optional<Piece> arc = arcThrough(start, middle, end);
    if (!arc) return Acad::eDegenerateGeometry;
    assertWriteEnabled();
    center_ = toPoint(arc->center);
    normal_ = toVector(arc->normal);
    radius_ = arc->radius;
    startAngle_ = positiveAngle(arc->angle0);
    endAngle_ = positiveAngle(arc->angle0 + arc->sweep);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return subGetGripPoints(stretchPoints, modes, ids);
}

Acad::ErrorStatus AcDbArc::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbCurve::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    // The order of these writes is the stored layout; dwgInFields() must read in the same order.
    filer->writePoint3d(center_);
    filer->writeDouble(radius_);
    filer->writeVector3d(normal_);
    filer->writeDouble(startAngle_);
    filer->writeDouble(endAngle_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbCurve::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    // Values wait in locals until the filer reports success, so a failed read does not leave these
    // fields half replaced.
    AcGePoint3d center;
    AcGeVector3d normal;
    double radius = 0, startAngle = 0, endAngle = 0;
    filer->readPoint3d(&center);
    filer->readDouble(&radius);
    filer->readVector3d(&normal);
    filer->readDouble(&startAngle);
    filer->readDouble(&endAngle);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    assertWriteEnabled();
    center_ = center;
    radius_ = radius;
    normal_ = normal;
    startAngle_ = startAngle;
    endAngle_ = endAngle;
    return Acad::eOk;
}
