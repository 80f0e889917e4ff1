/*
 * Keeps a full circle as a centre, radius and normal, and makes other curves from it: circles by
 * offsetting, a circle or an ellipse by projection, and arcs by splitting. The general queries in
 * AcDbCurve reach it through shape(), a closed one-span chain whose parameter is the angle from 0
 * to 2pi. No start angle is stored, so the direction of parameter 0 follows from the normal.
 * Derived curves are handed out as raw pointers that the caller then owns.
 */
#include "host/curves/AcDbCircle.h"

#include "curves/Build.h"
#include "curves/EllipseMath.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbEllipse.h"
#include "host/database/AcDbDwgFiler.h"

using namespace curves;

ACRX_DXF_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, 0, 0, 0, CIRCLE, Host)
HOST_REGISTER_CLASS(AcDbCircle);

AcDbCircle::AcDbCircle() = default;

// A zero-length normal becomes +z here, while setNormal() reports it as invalid input.
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : center_(center), radius_(radius), normal_(normal.isZeroLength() ? AcGeVector3d(0, 0, 1) : normal.normal()) {}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center) {
    assertWriteEnabled();
    center_ = center;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setRadius(double radius) {
    // NaN fails this test too, because any comparison with it is false.
    if (!(radius > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    radius_ = radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The offset test below needs a unit vector, since it takes the dot product for a cosine.
    normal_ = normal.normal();
    return Acad::eOk;
}

double AcDbCircle::circumference() const { return kTwoPi * radius_; }

std::unique_ptr<Shape> AcDbCircle::shape() const {
    const Vec normal = toVec(normal_);
    Chain chain;
    // Marks the end at 2pi as joined to the start, which a single span does not say by itself.
    chain.closed = true;
    chain.spans.push_back(Span{makeArc(toVec(center_), normal, perpendicular(normal), radius_, 0, kTwoPi), 0, kTwoPi});
    return std::make_unique<ChainShape>(std::move(chain));
}

Acad::ErrorStatus AcDbCircle::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                              AcDbVoidPtrArray& offsetCurves) const {
    const double along = dot(unit(toVec(normal)), toVec(normal_));
    if (std::fabs(std::fabs(along) - 1) > 1e-9) return Acad::eInvalidInput;
    // A positive distance grows the circle when the given normal agrees with its own and shrinks
    // it when opposed: radius 4 and distance 1 give 5 or 3.
    const double radius = radius_ + (along > 0 ? offsetDist : -offsetDist);
    // An inward offset that reaches or passes the centre leaves no circle, so nothing is appended.
    if (radius <= kZero) return Acad::eDegenerateGeometry;
    auto circle = like<AcDbCircle>(*this);
    circle->center_ = center_;
    circle->normal_ = normal_;
    circle->radius_ = radius;
    offsetCurves.append(circle.release());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
    return getOffsetCurvesGivenPlaneNormal(normal_, offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDbCircle::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                                AcDbCurve*& projected) const {
    const Projector onto(plane, direction);
    if (!onto.valid()) return Acad::eInvalidInput;
    const Vec normal = toVec(normal_);
    const Vec center = onto.point(toVec(center_));
    // On a parallel plane the radius survives even an oblique projection; just the centre moves.
    // Facing the opposite way counts as parallel.
    if (norm(cross(normal, onto.normal)) <= 1e-12) {
        auto circle = like<AcDbCircle>(*this);
        circle->center_ = toPoint(center);
        circle->normal_ = normal_;
        circle->radius_ = radius_;
        projected = circle.release();
        return Acad::eOk;
    }
    const Frame frame(normal);
    // Two perpendicular radii are projected and resolved into the ellipse's axes. A circle seen
    // edge-on collapses to a line, which has none.
    const std::optional<Principal> axes =
        principalAxes(onto.vector(frame.xAxis * radius_), onto.vector(frame.yAxis * radius_));
    if (!axes) return Acad::eDegenerateGeometry;
    auto ellipse = like<AcDbEllipse>(*this);
    // Unlike the arc's projection, no start or end parameter is set and axes->shift goes unused,
    // because a full circle has no ends to carry over.
    ellipse->set(toPoint(center), toVector(axes->normal), toVector(axes->major), axes->ratio);
    projected = ellipse.release();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
    const auto geometry = shape();
    const Chain& chain = static_cast<const ChainShape&>(*geometry).chain();
    std::vector<double> cuts = cutParams(chain, {params.begin(), params.end()});
    // The point at parameter 0 is always a cut as well. Cuts at pi/2 and pi therefore give three
    // arcs: 0 to pi/2, pi/2 to pi, and pi to 2pi.
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(kTwoPi);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        auto arc = like<AcDbArc>(*this);
        arc->setCenter(center_);
        arc->setNormal(normal_);
        arc->setRadius(radius_);
        arc->setStartAngle(cuts[i]);
        // The arc folds 2pi back into one turn, and its totalAngle() still finds the right length.
        // With no interior cuts, 0 and 2pi meet and the single arc is a full turn.
        arc->setEndAngle(cuts[i + 1]);
        curveSegments.append(arc.release());
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::reverseCurve() {
    assertWriteEnabled();
    // Turning the normal over reverses the direction of travel. The start point is not preserved
    // as such: it lies wherever the axis derived from the new normal points.
    normal_ = -normal_;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subTransformBy(const AcGeMatrix3d& xform) {
    const std::optional<double> scale = uniformScale(xform);
    // A non-uniform scale would make an ellipse, which these fields can't hold.
    if (!scale) return Acad::eCannotScaleNonUniformly;
    assertWriteEnabled();
    center_ = xform * center_;
    // A mirror needs no extra step here, as there are no end points whose order must be kept.
    normal_ = toVector(unit(transformVector(xform, toVec(normal_))));
    radius_ *= *scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    // The centre is the sole grip, so 0 is the one valid index when grips are moved.
    gripPoints.append(center_);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    for (int index : indices) {
        if (index != 0) return Acad::eInvalidIndex;
    }
    // An empty list returns before assertWriteEnabled(), so moving nothing is not a write.
    if (indices.isEmpty()) return Acad::eOk;
    assertWriteEnabled();
    // The offset is applied once, however often index 0 is listed.
    center_ += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return subGetGripPoints(stretchPoints, modes, ids);
}

Acad::ErrorStatus AcDbCircle::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    // Stretch points are the grip points in the same order, so the indices mean the same.
    return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbCurve::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    // dwgInFields() reads centre, radius and normal in this same order.
    filer->writePoint3d(center_);
    filer->writeDouble(radius_);
    filer->writeVector3d(normal_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbCurve::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    AcGePoint3d center;
    AcGeVector3d normal;
    double radius = 0;
    filer->readPoint3d(&center);
    filer->readDouble(&radius);
    filer->readVector3d(&normal);
    // The fields are replaced after this check, so a failed read keeps the circle's old geometry.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    assertWriteEnabled();
    center_ = center;
    radius_ = radius;
    normal_ = normal;
    return Acad::eOk;
}
