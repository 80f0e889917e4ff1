/*
 * Answers questions about a curve, such as points, distances, derivatives, area and intersections,
 * from one source: the Shape that shape() builds. A derived class that supplies shape() gets these
 * queries without further code. Each query builds a new Shape from the current fields, and a null
 * one means that no geometry is available. Queries by point or distance first find a parameter and
 * then evaluate there. Offsetting, projecting, splitting by parameter, extending to a parameter
 * and reversing need knowledge of the concrete curve, so they report eNotApplicable here until
 * overridden.
 */
#include "host/curves/AcDbCurve.h"

#include <algorithm>

#include "curves/Convert.h"
#include "curves/Shape.h"
#include "host/runtime/AcRxClass.h"

using namespace curves;

// Sets up the runtime type that AcDbCurve::cast() relies on when subIntersectWith() is handed an
// arbitrary entity.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)
HOST_REGISTER_CLASS(AcDbCurve);

namespace {

/// Parameters a rounding error beyond the ends still count as the ends.
double paramSlack(const Shape& shape) { return 1e-9 * std::max(1.0, shape.endParam() - shape.startParam()); }

bool inRange(const Shape& shape, double param) {
    const double slack = paramSlack(shape);
    // NaN fails both comparisons, so it counts as out of range.
    return param >= shape.startParam() - slack && param <= shape.endParam() + slack;
}

// Called after inRange(), this pulls a parameter that is off by rounding back onto the curve, so
// the shape is not evaluated beyond its ends.
double clampParam(const Shape& shape, double param) {
    return std::clamp(param, shape.startParam(), shape.endParam());
}

/// The curve seen along a direction: its points with their part along the direction removed.
class Flattened : public Shape {
public:
    // Just a reference to the base is kept, so the base must outlive this object. The direction
    // must not have zero length, which callers check first.
    Flattened(const Shape& base, const Vec& direction) : base_(base), direction_(unit(direction)) {}
    double startParam() const override { return base_.startParam(); }
    double endParam() const override { return base_.endParam(); }
    bool closed() const override { return base_.closed(); }
    Vec pointAt(double param) const override { return flatten(base_.pointAt(param)); }
    // Flattening is linear, so derivatives of the flattened curve are the flattened derivatives.
    // Parameters keep their meaning, and one found here can be evaluated on the base curve.
    Vec firstDeriv(double param) const override { return flatten(base_.firstDeriv(param)); }
    Vec secondDeriv(double param) const override { return flatten(base_.secondDeriv(param)); }
    std::vector<double> breaks() const override { return base_.breaks(); }
    bool extendable() const override { return base_.extendable(); }
    // With direction (0,0,2), stored as (0,0,1), the point (3,4,5) has a part of 5 along it and
    // becomes (3,4,0).
    Vec flatten(const Vec& v) const { return v - direction_ * dot(v, direction_); }

private:
    const Shape& base_;
    Vec direction_;
};

// Tells whether the points lie on one line within kOnCurve. The list must not be empty.
bool straight(const std::vector<Vec>& points) {
    // The line is aimed at the point farthest from the first, not at the last one, which may
    // coincide with the first on a closed curve.
    Vec far = points.front();
    for (const Vec& p : points) {
        if (distance(p, points.front()) > distance(far, points.front())) far = p;
    }
    const Vec along = unit(far - points.front());
    return std::all_of(points.begin(), points.end(), [&](const Vec& p) {
        const Vec offset = p - points.front();
        // What remains after removing the part along the line is the point's distance from it.
        return norm(offset - along * dot(offset, along)) <= kOnCurve;
    });
}

}  // namespace

AcDbCurve::AcDbCurve() = default;
AcDbCurve::AcDbCurve(const AcDbCurve&) = default;
AcDbCurve& AcDbCurve::operator=(const AcDbCurve&) = default;
AcDbCurve::~AcDbCurve() = default;

// The hook for derived classes. Callers in this class test for null before using the result.
std::unique_ptr<Shape> AcDbCurve::shape() const { return nullptr; }

bool AcDbCurve::isClosed() const {
    const auto geometry = shape();
    return geometry && geometry->closed();
}

bool AcDbCurve::isPeriodic() const { return false; }

// Fits a plane to sampled points and puts its origin at the first of them.
Acad::ErrorStatus AcDbCurve::getPlane(AcGePlane& plane) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    std::vector<Vec> points;
    for (double param : geometry->sampleParams(8)) points.push_back(geometry->pointAt(param));
    const std::optional<Vec> normal = planeNormal(points);
    // Without a normal there are two cases: a straight curve lies in many planes and is
    // degenerate, while any other is not planar. getArea() depends on this distinction.
    if (!normal) return straight(points) ? Acad::eDegenerateGeometry : Acad::eNonPlanarEntity;
    plane.set(toPoint(points.front()), toVector(*normal));
    return Acad::eOk;
}

// A straight curve answers false here, since it fixes no single plane.
bool AcDbCurve::isPlanar() const {
    AcGePlane plane;
    return getPlane(plane) == Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getStartParam(double& param) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    param = geometry->startParam();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndParam(double& param) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    param = geometry->endParam();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    point = toPoint(geometry->startPoint());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    point = toPoint(geometry->endPoint());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double param, AcGePoint3d& point) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    // A parameter slightly past an end is accepted and clamped; one farther out is refused and
    // point keeps its old value.
    if (!inRange(*geometry, param)) return Acad::eInvalidInput;
    point = toPoint(geometry->pointAt(clampParam(*geometry, param)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d& point, double& param) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    const std::optional<double> found = geometry->paramAtPoint(toVec(point));
    // No parameter means that the shape does not count the point as on the curve. The nearest
    // point is not used instead; getClosestPointTo() is for that.
    if (!found) return Acad::eInvalidInput;
    param = *found;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getDistAtParam(double param, double& dist) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    if (!inRange(*geometry, param)) return Acad::eInvalidInput;
    // Measures along the curve up to the parameter; getParamAtDist() goes the other way.
    dist = geometry->distAt(clampParam(*geometry, param));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getParamAtDist(double dist, double& param) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    const std::optional<double> found = geometry->paramAtDist(dist);
    if (!found) return Acad::eInvalidInput;
    param = *found;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    const std::optional<double> found = geometry->paramAtPoint(toVec(point));
    if (!found) return Acad::eInvalidInput;
    // The parameter comes from the shape itself, so it needs no range check or clamping before
    // use.
    dist = geometry->distAt(*found);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    const std::optional<double> found = geometry->paramAtDist(dist);
    if (!found) return Acad::eInvalidInput;
    point = toPoint(geometry->pointAt(*found));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(double param, AcGeVector3d& deriv) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    if (!inRange(*geometry, param)) return Acad::eInvalidInput;
    deriv = toVector(geometry->firstDeriv(clampParam(*geometry, param)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const {
    double param = 0;
    const Acad::ErrorStatus status = getParamAtPoint(point, param);
    // Finds the parameter first and lets the overload above do the work, passing on the status if
    // the point has none.
    return status == Acad::eOk ? getFirstDeriv(param, deriv) : status;
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(double param, AcGeVector3d& deriv) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    if (!inRange(*geometry, param)) return Acad::eInvalidInput;
    deriv = toVector(geometry->secondDeriv(clampParam(*geometry, param)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const {
    double param = 0;
    const Acad::ErrorStatus status = getParamAtPoint(point, param);
    return status == Acad::eOk ? getSecondDeriv(param, deriv) : status;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& point, AcGePoint3d& closest, bool extend) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    // With extend set, the search may go past the ends, so the result can lie on the curve's
    // extension.
    closest = toPoint(geometry->pointAt(geometry->nearestParam(toVec(point), extend)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction,
                                               AcGePoint3d& closest, bool extend) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    // Flattened normalises the direction, so a zero vector has to be refused before one is built.
    if (norm(toVec(direction)) <= kZero) return Acad::eInvalidInput;
    const Flattened seen(*geometry, toVec(direction));
    // Nearness is judged in the flattened view, with the point flattened the same way. The
    // parameter is then evaluated on the real curve, so closest lies on the curve and not on its
    // flattened image.
    closest = toPoint(geometry->pointAt(seen.nearestParam(seen.flatten(toVec(point)), extend)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getArea(double& area) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    AcGePlane plane;
    const Acad::ErrorStatus planar = getPlane(plane);
    // A straight curve encloses nothing, so its area is zero and not an error. Other failures of
    // getPlane() are passed on.
    if (planar == Acad::eDegenerateGeometry) {
        area = 0;
        return Acad::eOk;
    }
    if (planar != Acad::eOk) return planar;
    // Half the integral of r x dr around the curve closed by its chord, with the eight-point Gauss rule.
    static const double nodes[] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
    static const double weights[] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
    // Measuring from the start point makes the closing chord add nothing, because along it r and
    // dr are parallel. An open curve thus needs no extra term.
    const Vec origin = geometry->startPoint();
    const std::vector<double> samples = geometry->sampleParams(8);
    Vec sum;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        // The rule is defined on -1 to 1, so each interval is mapped by its middle and half
        // length; half also scales the weights.
        const double half = (samples[i + 1] - samples[i]) / 2, middle = (samples[i] + samples[i + 1]) / 2;
        for (int k = 0; k < 4; ++k) {
            // The nodes lie in pairs on either side of the middle with equal weights, so four
            // stored values serve eight points.
            for (double t : {middle - half * nodes[k], middle + half * nodes[k]}) {
                sum = sum + cross(geometry->pointAt(t) - origin, geometry->firstDeriv(t)) * (weights[k] * half);
            }
        }
    }
    // The sum is twice the signed area: a circle of radius 2 gives 8pi along its normal, and half
    // of that is 4pi. The sign depends on the direction of travel and is dropped, but loops
    // running opposite ways within one curve cancel.
    area = std::fabs(dot(sum, toVec(plane.normal()))) / 2;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbCurve::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d&, double, AcDbVoidPtrArray&) const {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbCurve::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projected) const {
    // Projecting along the plane's own normal is the orthogonal case, so a derived class needs to
    // override just getProjectedCurve().
    return getProjectedCurve(plane, plane.normal(), projected);
}

Acad::ErrorStatus AcDbCurve::getProjectedCurve(const AcGePlane&, const AcGeVector3d&, AcDbCurve*&) const {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    AcGeDoubleArray params;
    for (const AcGePoint3d& point : points) {
        const std::optional<double> param = geometry->paramAtPoint(toVec(point));
        // One point off the curve refuses the whole request before any piece is made, so
        // curveSegments is unchanged.
        if (!param) return Acad::eInvalidInput;
        params.append(*param);
    }
    // Goes to the overload that takes parameters, which the derived class supplies.
    return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus AcDbCurve::extend(double) { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbCurve::extend(bool extendStart, const AcGePoint3d& toPoint) {
    const auto geometry = shape();
    if (!geometry) return Acad::eNotApplicable;
    if (!geometry->extendable()) return Acad::eNotApplicable;
    // The search includes the extension. The parameter named toPoint hides the conversion function
    // of that name in this method.
    const double param = geometry->nearestParam(toVec(toPoint), true);
    // The nearest place on the extended curve must be the point itself within kOnCurve; the curve
    // is not bent or moved to reach it.
    if (distance(geometry->pointAt(param), toVec(toPoint)) > kOnCurve) return Acad::eInvalidInput;
    // The point must lie beyond the chosen end. For parameters 0 to pi/2, extending the end to a
    // point at pi/4 is refused, as that would shorten the curve. A point exactly at the end
    // passes.
    if (extendStart ? param > geometry->startParam() : param < geometry->endParam()) return Acad::eInvalidInput;
    return extend(param);
}

Acad::ErrorStatus AcDbCurve::reverseCurve() { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                              Adesk::GsMarker, Adesk::GsMarker) const {
    const AcDbCurve* curve = AcDbCurve::cast(other);
    // The cast gives null both for a missing entity and for one that is not a curve; the two get
    // different statuses.
    if (curve == nullptr) return other == nullptr ? Acad::eNullEntityPointer : Acad::eNotApplicable;
    const auto mine = shape(), theirs = curve->shape();
    if (!mine || !theirs) return Acad::eNotApplicable;
    // kExtendThis and kExtendArg each lengthen one curve and kExtendBoth lengthens both; another
    // type leaves both at their real ends.
    const bool extendThis = type == AcDb::kExtendThis || type == AcDb::kExtendBoth;
    const bool extendOther = type == AcDb::kExtendArg || type == AcDb::kExtendBoth;
    // Hits are added after whatever points already holds. Finding none still returns eOk.
    for (const auto& hit : intersectShapes(*mine, *theirs, extendThis, extendOther)) points.append(toPoint(hit.second));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                              const AcGePlane& projectionPlane, AcGePoint3dArray& points,
                                              Adesk::GsMarker, Adesk::GsMarker) const {
    const AcDbCurve* curve = AcDbCurve::cast(other);
    if (curve == nullptr) return other == nullptr ? Acad::eNullEntityPointer : Acad::eNotApplicable;
    const auto mine = shape(), theirs = curve->shape();
    if (!mine || !theirs) return Acad::eNotApplicable;
    // Just the direction of the plane matters; its position has no effect on the result.
    const Vec direction = toVec(projectionPlane.normal());
    if (norm(direction) <= kZero) return Acad::eInvalidInput;
    const bool extendThis = type == AcDb::kExtendThis || type == AcDb::kExtendBoth;
    const bool extendOther = type == AcDb::kExtendArg || type == AcDb::kExtendBoth;
    // Both curves are flattened along the same direction, so curves that pass at different heights
    // meet where they appear to cross. mine and theirs must stay alive while these views are used.
    const Flattened seenMine(*mine, direction), seenTheirs(*theirs, direction);
    for (const auto& hit : intersectShapes(seenMine, seenTheirs, extendThis, extendOther)) {
        // hit.first is the parameter on this curve, so the point reported lies on this curve, not
        // on the other one or on the plane.
        points.append(toPoint(mine->pointAt(hit.first)));
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::subGetGeomExtents(AcDbExtents& extents) const {
    const auto geometry = shape();
    // A curve without geometry has no box, hence a status of its own instead of eNotApplicable.
    if (!geometry) return Acad::eInvalidExtents;
    Vec low, high;
    geometry->bounds(low, high);
    extents = AcDbExtents(toPoint(low), toPoint(high));
    return Acad::eOk;
}
