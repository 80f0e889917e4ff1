/*
 * Models an ellipse or elliptical arc as a centre, a unit normal, a major axis vector whose length
 * is the major radius, and a ratio of minor to major. The swept range is held as parameters, not
 * angles; the angle accessors convert through the current ratio. The setters keep the end
 * parameter above the start by at most one turn, and a full turn means a closed ellipse.
 * Operations that squash the ellipse, such as projection and transformation, push both axis
 * vectors through the mapping, ask principalAxes for a proper perpendicular pair, and shift the
 * parameters to suit.
 */
#include "host/curves/AcDbEllipse.h"

#include "curves/Build.h"
#include "curves/EllipseMath.h"
#include "host/database/AcDbDwgFiler.h"

using namespace curves;

ACRX_DXF_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve, 0, 0, 0, ELLIPSE, Host)
HOST_REGISTER_CLASS(AcDbEllipse);

namespace {

/// The parameter of the point seen at `angle` from the centre, measured from the major axis.
double paramOfAngle(double angle, double ratio) {
    // With ratio 0.5, an angle of 45 degrees gives atan2(1.414, 0.707), a parameter of about 63.4
    // degrees. At ratio 1 angle and parameter agree.
    return std::atan2(std::sin(angle) / ratio, std::cos(angle));
}

// Inverse of paramOfAngle up to whole turns: with ratio 0.5, parameter 63.4 degrees leads back to
// 45.
double angleOfParam(double param, double ratio) {
    return positiveAngle(std::atan2(ratio * std::sin(param), std::cos(param)));
}

}  // namespace

AcDbEllipse::AcDbEllipse() = default;

AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle) {
    set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

// Has the minor radius as its length only because normal_ is a unit vector perpendicular to
// majorAxis_.
AcGeVector3d AcDbEllipse::minorAxis() const { return normal_.crossProduct(majorAxis_) * radiusRatio_; }

Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& center) {
    assertWriteEnabled();
    center_ = center;
    return Acad::eOk;
}

// The parameters stay as they are, so on an arc the angles reported by startAngle and endAngle can
// change with the ratio.
Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double ratio) {
    // Phrased as a negated range test so that NaN is refused too.
    if (!(ratio > 0 && ratio <= 1)) return Acad::eInvalidInput;
    assertWriteEnabled();
    radiusRatio_ = ratio;
    return Acad::eOk;
}

// Checks everything before opening for write, so refused input leaves the ellipse unchanged.
Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle) {
    const Vec normal = unit(toVec(unitNormal)), major = toVec(majorAxis);
    if (norm(normal) <= kZero || norm(major) <= kZero || !(radiusRatio > 0 && radiusRatio <= 1)) {
        return Acad::eInvalidInput;
    }
    // The dot product grows with the axis length, so the tolerance is scaled by it and limits the
    // angle alone.
    if (std::fabs(dot(normal, major)) > 1e-9 * norm(major)) return Acad::eInvalidInput;
    assertWriteEnabled();
    center_ = center;
    normal_ = toVector(normal);
    majorAxis_ = majorAxis;
    radiusRatio_ = radiusRatio;
    const double sweep = endAngle - startAngle;
    startParam_ = paramOfAngle(startAngle, radiusRatio);
    // A whole turn has to be caught on the angles, because both ends convert to the same parameter
    // and the turn would be lost.
    if (std::fabs(sweep) >= kTwoPi - 1e-12) {
        endParam_ = startParam_ + kTwoPi;
    } else {
        // Measures the end forwards from the start: 270 to 90 degrees gives a start of -pi/2, a
        // sweep of pi and an end of pi/2. Equal angles leave no sweep and are taken as a full
        // ellipse.
        endParam_ = startParam_ + positiveAngle(paramOfAngle(endAngle, radiusRatio) - startParam_);
        if (endParam_ == startParam_) endParam_ += kTwoPi;
    }
    return Acad::eOk;
}

double AcDbEllipse::startAngle() const { return angleOfParam(startParam_, radiusRatio_); }

// A closed ellipse ends one turn after its start angle; converting the end parameter alone would
// report no sweep.
double AcDbEllipse::endAngle() const {
    if (endParam_ - startParam_ >= kTwoPi - 1e-12) return startAngle() + kTwoPi;
    return angleOfParam(endParam_, radiusRatio_);
}

Acad::ErrorStatus AcDbEllipse::setStartAngle(double angle) { return setStartParam(paramOfAngle(angle, radiusRatio_)); }
Acad::ErrorStatus AcDbEllipse::setEndAngle(double angle) { return setEndParam(paramOfAngle(angle, radiusRatio_)); }

// Keeps the end point in place but re-expresses its parameter by whole turns so that it follows
// the new start. With the end at 1 and a new start of 2, the sweep is 5.283 and the end becomes
// 7.283. A start placed on the end closes the ellipse.
Acad::ErrorStatus AcDbEllipse::setStartParam(double param) {
    assertWriteEnabled();
    const double sweep = positiveAngle(endParam_ - param);
    startParam_ = param;
    endParam_ = param + (sweep <= 1e-12 ? kTwoPi : sweep);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setEndParam(double param) {
    assertWriteEnabled();
    const double sweep = positiveAngle(param - startParam_);
    endParam_ = startParam_ + (sweep <= 1e-12 ? kTwoPi : sweep);
    return Acad::eOk;
}

bool AcDbEllipse::isNull() const { return majorAxis_.isZeroLength() || radiusRatio_ <= 0; }

// Returns null for a null ellipse, so callers must test the result.
std::unique_ptr<Shape> AcDbEllipse::shape() const {
    if (isNull()) return nullptr;
    return std::make_unique<EllipseShape>(toVec(center_), toVec(majorAxis_), toVec(minorAxis()), startParam_,
                                          endParam_);
}

Acad::ErrorStatus AcDbEllipse::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                                 AcDbCurve*& projected) const {
    const Projector onto(plane, direction);
    if (!onto.valid()) return Acad::eInvalidInput;
    // Projected axes are in general no longer perpendicular, so the true axes are worked out anew.
    // None exist when the ellipse is seen edge-on.
    const std::optional<Principal> axes = principalAxes(onto.vector(toVec(majorAxis_)), onto.vector(toVec(minorAxis())));
    if (!axes) return Acad::eDegenerateGeometry;
    auto ellipse = like<AcDbEllipse>(*this);
    ellipse->set(toPoint(onto.point(toVec(center_))), toVector(axes->normal), toVector(axes->major), axes->ratio);
    // Must follow set, which writes its own range. The point at t on the old axes lies at t -
    // shift on the new ones.
    ellipse->startParam_ = startParam_ - axes->shift;
    ellipse->endParam_ = endParam_ - axes->shift;
    projected = ellipse.release();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
    if (isNull()) return Acad::eDegenerateGeometry;
    // Both ends are put round the cuts so that each neighbouring pair bounds one piece: 0 to 2 pi
    // cut at pi gives 0 to pi and pi to 2 pi.
    std::vector<double> cuts = cutParams(startParam_, endParam_, {params.begin(), params.end()});
    cuts.insert(cuts.begin(), startParam_);
    cuts.push_back(endParam_);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        auto piece = like<AcDbEllipse>(*this);
        piece->center_ = center_;
        piece->normal_ = normal_;
        piece->majorAxis_ = majorAxis_;
        piece->radiusRatio_ = radiusRatio_;
        piece->startParam_ = cuts[i];
        piece->endParam_ = cuts[i + 1];
        curveSegments.append(piece.release());
    }
    return Acad::eOk;
}

// Moves whichever end newParam lies beyond. Parameters are compared as given, without removing
// whole turns.
Acad::ErrorStatus AcDbEllipse::extend(double newParam) {
    constexpr double kSlack = 1e-12;
    if (std::fabs(newParam - startParam_) <= kSlack || std::fabs(newParam - endParam_) <= kSlack) return Acad::eOk;
    if (endParam_ - startParam_ >= kTwoPi - kSlack) return Acad::eNotApplicable;
    if (newParam > startParam_ && newParam < endParam_) return Acad::eInvalidInput;
    // The length the arc would have, from the new parameter to the opposite end. It must stay
    // under one turn, or the arc would overlap itself.
    const double total = newParam < startParam_ ? endParam_ - newParam : newParam - startParam_;
    if (total >= kTwoPi) return Acad::eInvalidInput;
    assertWriteEnabled();
    (newParam < startParam_ ? startParam_ : endParam_) = newParam;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::reverseCurve() {
    assertWriteEnabled();
    // With the normal flipped the minor axis flips too, so the point at t was the point at -t.
    normal_ = -normal_;
    // Both values are taken before either member is written, since each needs the other's old
    // value: 0.2 to 1 becomes -1 to -0.2.
    const double start = -endParam_, end = -startParam_;
    startParam_ = start;
    endParam_ = end;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subTransformBy(const AcGeMatrix3d& xform) {
    // Uses the old normal through minorAxis, so it has to come before the members change. Going
    // through principalAxes lets shears and uneven scales be handled as well.
    const std::optional<Principal> axes =
        principalAxes(transformVector(xform, toVec(majorAxis_)), transformVector(xform, toVec(minorAxis())));
    if (!axes) return Acad::eInvalidInput;
    assertWriteEnabled();
    center_ = xform * center_;
    normal_ = toVector(axes->normal);
    majorAxis_ = toVector(axes->major);
    radiusRatio_ = axes->ratio;
    startParam_ -= axes->shift;
    endParam_ -= axes->shift;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(center_);
    return Acad::eOk;
}

// The centre is the sole grip, with index 0. The offset is applied once, however often that index
// is listed.
Acad::ErrorStatus AcDbEllipse::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    for (int index : indices) {
        if (index != 0) return Acad::eInvalidIndex;
    }
    if (indices.isEmpty()) return Acad::eOk;
    assertWriteEnabled();
    center_ += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return subGetGripPoints(stretchPoints, modes, ids);
}

Acad::ErrorStatus AcDbEllipse::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}

// The order of the fields must match dwgInFields.
Acad::ErrorStatus AcDbEllipse::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbCurve::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writePoint3d(center_);
    filer->writeVector3d(normal_);
    filer->writeVector3d(majorAxis_);
    filer->writeDouble(radiusRatio_);
    filer->writeDouble(startParam_);
    filer->writeDouble(endParam_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEllipse::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbCurve::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    AcGePoint3d center;
    AcGeVector3d normal, major;
    double ratio = 0, start = 0, end = 0;
    filer->readPoint3d(&center);
    filer->readVector3d(&normal);
    filer->readVector3d(&major);
    filer->readDouble(&ratio);
    filer->readDouble(&start);
    filer->readDouble(&end);
    // The values wait in locals until the filer reports success, so a failed read leaves this
    // class's members as they were.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    assertWriteEnabled();
    center_ = center;
    normal_ = normal;
    majorAxis_ = major;
    radiusRatio_ = ratio;
    startParam_ = start;
    endParam_ = end;
    return Acad::eOk;
}
