#include "host/curves/AcDbSpline.h"

#include "curves/Build.h"
#include "curves/SplineBuild.h"
#include "host/database/AcDbDwgFiler.h"

using namespace curves;

ACRX_DXF_DEFINE_MEMBERS(AcDbSpline, AcDbCurve, 0, 0, 0, SPLINE, Host)
HOST_REGISTER_CLASS(AcDbSpline);

namespace {

Nurbs nurbsOf(const AcGePoint3dArray& points, const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, int degree,
              bool rational) {
    Nurbs spline;
    spline.degree = degree;
    for (const AcGePoint3d& point : points) spline.points.push_back(toVec(point));
    spline.knots.assign(knots.begin(), knots.end());
    if (rational) spline.weights.assign(weights.begin(), weights.end());
    return spline;
}

}  // namespace

AcDbSpline* curves::newSpline(const AcDbEntity& source, const Nurbs& spline) {
    AcGePoint3dArray points;
    AcGeDoubleArray knots, weights;
    for (const Vec& p : spline.points) points.append(toPoint(p));
    for (double knot : spline.knots) knots.append(knot);
    for (double weight : spline.weights) weights.append(weight);
    auto result = std::make_unique<AcDbSpline>();
    result->setPropertiesFrom(&source);
    result->setNurbsData(spline.degree, !spline.weights.empty(), false, false, points, knots, weights);
    return result.release();
}

AcDbSpline* curves::projectedSpline(const AcDbEntity& source, const std::vector<Piece>& pieces,
                                    const std::function<Vec(const Vec&)>& project) {
    Nurbs spline = nurbsOfPieces(pieces);
    for (Vec& p : spline.points) p = project(p);
    return newSpline(source, spline);
}

AcDbSpline::AcDbSpline() = default;

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance) {
    setFitData(fitPoints, order - 1, fitTolerance);
}

AcDbSpline::AcDbSpline(int degree, bool rational, bool closed, bool periodic, const AcGePoint3dArray& controlPoints,
                       const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double controlPtTol,
                       double knotTol) {
    setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol, knotTol);
}

bool AcDbSpline::isNull() const {
    return controlPoints_.isEmpty();
}

Acad::ErrorStatus AcDbSpline::getControlPointAt(int index, AcGePoint3d& point) const {
    if (!controlPoints_.isValid(index)) return Acad::eInvalidIndex;
    point = controlPoints_[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setControlPointAt(int index, const AcGePoint3d& point) {
    if (!controlPoints_.isValid(index)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    controlPoints_[index] = point;
    fitPoints_.removeAll();
    return Acad::eOk;
}

double AcDbSpline::weightAt(int index) const {
    return rational_ && weights_.isValid(index) ? weights_[index] : 1.0;
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& point) const {
    if (!fitPoints_.isValid(index)) return Acad::eInvalidIndex;
    point = fitPoints_[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitPointAt(int index, const AcGePoint3d& point) {
    if (!fitPoints_.isValid(index)) return Acad::eInvalidIndex;
    AcGePoint3dArray points = fitPoints_;
    points[index] = point;
    return setFitData(points, degree_, fitTolerance_);
}

Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance) const {
    if (!hasFitData()) return Acad::eNotApplicable;
    fitPoints = fitPoints_;
    degree = degree_;
    fitTolerance = fitTolerance_;
    return Acad::eOk;
}

bool AcDbSpline::fit(const AcGePoint3dArray& fitPoints, int degree) {
    std::vector<Vec> points;
    for (const AcGePoint3d& point : fitPoints) points.push_back(toVec(point));
    const std::optional<Nurbs> spline = interpolate(points, degree);
    if (!spline) return false;
    degree_ = spline->degree;
    rational_ = closed_ = periodic_ = false;
    controlPoints_.removeAll();
    knots_.removeAll();
    weights_.removeAll();
    for (const Vec& p : spline->points) controlPoints_.append(toPoint(p));
    for (double knot : spline->knots) knots_.append(knot);
    closed_ = fitPoints.first().isEqualTo(fitPoints.last());
    return true;
}

Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance) {
    if (fitPoints.length() < 2 || degree < 1 || degree > kMaxDegree) return Acad::eInvalidInput;
    assertWriteEnabled();
    AcDbSpline trial;
    if (!trial.fit(fitPoints, degree)) return Acad::eInvalidInput;
    degree_ = trial.degree_;
    rational_ = closed_ = periodic_ = false;
    controlPoints_ = trial.controlPoints_;
    knots_ = trial.knots_;
    weights_.removeAll();
    closed_ = trial.closed_;
    fitPoints_ = fitPoints;
    fitTolerance_ = fitTolerance;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::purgeFitData() {
    assertWriteEnabled();
    fitPoints_.removeAll();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                           AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                           AcGeDoubleArray& weights, double& controlPtTol, double& knotTol) const {
    if (isNull()) return Acad::eNotApplicable;
    degree = degree_;
    rational = rational_;
    closed = isClosed();
    periodic = periodic_;
    controlPoints = controlPoints_;
    knots = knots_;
    weights = weights_;
    controlPtTol = controlPtTol_;
    knotTol = knotTol_;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                           const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                           const AcGeDoubleArray& weights, double controlPtTol, double knotTol) {
    if (degree > kMaxDegree || !nurbsOf(controlPoints, knots, weights, degree, rational).valid()) {
        return Acad::eInvalidInput;
    }
    assertWriteEnabled();
    degree_ = degree;
    rational_ = rational;
    closed_ = closed;
    periodic_ = periodic;
    controlPoints_ = controlPoints;
    knots_ = knots;
    weights_ = rational ? weights : AcGeDoubleArray();
    controlPtTol_ = controlPtTol;
    knotTol_ = knotTol;
    fitPoints_.removeAll();
    return Acad::eOk;
}

bool AcDbSpline::isClosed() const {
    return !isNull() && (closed_ || controlPoints_.first().isEqualTo(controlPoints_.last()));
}

Acad::ErrorStatus AcDbSpline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
    AcGePlane plane;
    const Acad::ErrorStatus planar = getPlane(plane);
    if (planar != Acad::eOk) return planar;
    return getOffsetCurvesGivenPlaneNormal(plane.normal(), offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDbSpline::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                              AcDbVoidPtrArray& offsetCurves) const {
    const auto geometry = shape();
    const Vec up = unit(toVec(normal));
    if (!geometry || norm(up) <= kZero) return Acad::eInvalidInput;
    if (offsetDist == 0) return AcDbCurve::getOffsetCurves(0, offsetCurves);
    AcGePoint3dArray points;
    const Vec origin = geometry->startPoint();
    for (double t : geometry->sampleParams(64)) {
        const Vec p = geometry->pointAt(t), first = geometry->firstDeriv(t), second = geometry->secondDeriv(t);
        if (std::fabs(dot(p - origin, up)) > kOnCurve) return Acad::eNonPlanarEntity;
        const Vec side = unit(cross(first, up));
        // The centre of curvature lies on the side the second derivative turns to, at |C'|^3 / |C' x C''|.
        const double bend = dot(cross(first, second), up);
        if (std::fabs(bend) > kZero && (bend > 0) == (offsetDist < 0)) {
            const double radius = std::pow(norm(first), 3) / std::fabs(bend);
            if (std::fabs(offsetDist) >= radius) return Acad::eDegenerateGeometry;
        }
        points.append(toPoint(p + side * offsetDist));
    }
    if (geometry->closed()) points.last() = points.first();
    auto spline = std::make_unique<AcDbSpline>();
    spline->setPropertiesFrom(this);
    if (spline->setFitData(points, degree_, 0) != Acad::eOk) return Acad::eDegenerateGeometry;
    offsetCurves.append(spline.release());
    return Acad::eOk;
}

std::unique_ptr<Shape> AcDbSpline::shape() const {
    if (isNull()) return nullptr;
    return std::make_unique<SplineShape>(nurbsOf(controlPoints_, knots_, weights_, degree_, rational_), isClosed());
}

Acad::ErrorStatus AcDbSpline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                                AcDbCurve*& projected) const {
    const Projector onto(plane, direction);
    if (!onto.valid()) return Acad::eInvalidInput;
    if (isNull()) return Acad::eDegenerateGeometry;
    // A projection is affine, so it maps the control points and leaves the weights.
    Nurbs spline = nurbsOf(controlPoints_, knots_, weights_, degree_, rational_);
    for (Vec& p : spline.points) p = onto.point(p);
    projected = newSpline(*this, spline);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
    if (isNull()) return Acad::eDegenerateGeometry;
    const Nurbs spline = nurbsOf(controlPoints_, knots_, weights_, degree_, rational_);
    const std::vector<double> cuts = cutParams(spline.startParam(), spline.endParam(), {params.begin(), params.end()});
    for (const Nurbs& piece : splitNurbs(spline, cuts)) curveSegments.append(newSpline(*this, piece));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::reverseCurve() {
    if (isNull()) return Acad::eDegenerateGeometry;
    const Nurbs reversed = reversedNurbs(nurbsOf(controlPoints_, knots_, weights_, degree_, rational_));
    assertWriteEnabled();
    controlPoints_.reverse();
    if (rational_) weights_.reverse();
    knots_.removeAll();
    for (double knot : reversed.knots) knots_.append(knot);
    fitPoints_.reverse();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (AcGePoint3d& point : controlPoints_) point = xform * point;
    for (AcGePoint3d& point : fitPoints_) point = xform * point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(hasFitData() ? fitPoints_ : controlPoints_);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    AcGePoint3dArray points = hasFitData() ? fitPoints_ : controlPoints_;
    for (int index : indices) {
        if (!points.isValid(index)) return Acad::eInvalidIndex;
        points[index] += offset;
    }
    if (hasFitData()) return setFitData(points, degree_, fitTolerance_);
    assertWriteEnabled();
    controlPoints_ = points;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return subGetGripPoints(stretchPoints, modes, ids);
}

Acad::ErrorStatus AcDbSpline::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbSpline::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbCurve::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writeInt32(degree_);
    filer->writeBool(rational_);
    filer->writeBool(closed_);
    filer->writeBool(periodic_);
    filer->writeDouble(controlPtTol_);
    filer->writeDouble(knotTol_);
    filer->writeInt32(controlPoints_.length());
    for (int i = 0; i < controlPoints_.length(); ++i) {
        filer->writePoint3d(controlPoints_[i]);
        filer->writeDouble(weightAt(i));
    }
    filer->writeInt32(knots_.length());
    for (double knot : knots_) filer->writeDouble(knot);
    filer->writeDouble(fitTolerance_);
    filer->writeInt32(fitPoints_.length());
    for (const AcGePoint3d& point : fitPoints_) filer->writePoint3d(point);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbCurve::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    Adesk::Int32 degree = 0, count = 0;
    Adesk::Boolean rational = false, closed = false, periodic = false;
    double controlPtTol = 0, knotTol = 0, fitTolerance = 0;
    filer->readInt32(&degree);
    filer->readBool(&rational);
    filer->readBool(&closed);
    filer->readBool(&periodic);
    filer->readDouble(&controlPtTol);
    filer->readDouble(&knotTol);
    filer->readInt32(&count);
    AcGePoint3dArray points, fitPoints;
    AcGeDoubleArray weights, knots;
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d point;
        double weight = 1;
        filer->readPoint3d(&point);
        filer->readDouble(&weight);
        points.append(point);
        weights.append(weight);
    }
    filer->readInt32(&count);
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        double knot = 0;
        filer->readDouble(&knot);
        knots.append(knot);
    }
    filer->readDouble(&fitTolerance);
    filer->readInt32(&count);
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d point;
        filer->readPoint3d(&point);
        fitPoints.append(point);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    assertWriteEnabled();
    if (points.isEmpty()) {
        controlPoints_.removeAll();
        knots_.removeAll();
        weights_.removeAll();
        fitPoints_.removeAll();
        return Acad::eOk;
    }
    const Acad::ErrorStatus set =
        setNurbsData(degree, rational, closed, periodic, points, knots, weights, controlPtTol, knotTol);
    if (set != Acad::eOk) return set;
    fitPoints_ = fitPoints;
    fitTolerance_ = fitTolerance;
    return Acad::eOk;
}
