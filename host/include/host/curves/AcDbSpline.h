#pragma once

#include "host/curves/AcDbCurve.h"

/// A non-uniform rational B-spline. The parameter is the knot parameter, from the knot at the degree to the knot
/// after the last control point. A spline made from fit points interpolates them (chord-length parameters,
/// averaged knots) and keeps them as its fit data.
class HOST_API AcDbSpline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbSpline);
    AcDbSpline();
    /// Through the fit points; the order (degree + 1) is lowered where there are too few points.
    explicit AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
    AcDbSpline(int degree, bool rational, bool closed, bool periodic, const AcGePoint3dArray& controlPoints,
               const AcGeDoubleArray& knots, const AcGeDoubleArray& weights, double controlPtTol = 0.0,
               double knotTol = 0.0);

    int degree() const { return degree_; }
    bool isRational() const { return rational_; }
    bool isNull() const;
    int numControlPoints() const { return controlPoints_.length(); }
    Acad::ErrorStatus getControlPointAt(int index, AcGePoint3d& point) const;
    Acad::ErrorStatus setControlPointAt(int index, const AcGePoint3d& point);
    double weightAt(int index) const;
    bool hasFitData() const { return !fitPoints_.isEmpty(); }
    int numFitPoints() const { return fitPoints_.length(); }
    Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
    /// Refits the spline through the changed fit point.
    Acad::ErrorStatus setFitPointAt(int index, const AcGePoint3d& point);
    Acad::ErrorStatus getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance) const;
    /// Replaces the spline by the one through the fit points; `eInvalidInput` for a degree above `kMaxDegree`.
    Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance);
    Acad::ErrorStatus purgeFitData();
    /// `eNotApplicable` for an empty spline.
    Acad::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                   AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots, AcGeDoubleArray& weights,
                                   double& controlPtTol, double& knotTol) const;
    /// The highest degree a spline takes: each evaluation costs time and memory that grow as its square.
    static constexpr int kMaxDegree = 25;

    /// `eInvalidInput` unless the degree is at most `kMaxDegree`, there are degree + 1 control points or more, as
    /// many knots as control points plus degree + 1 in ascending order, and a positive weight for every control point
    /// of a rational spline. Periodic splines are taken as given by their clamped knots.
    Acad::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                   const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                   const AcGeDoubleArray& weights, double controlPtTol = 0.0, double knotTol = 0.0);

    bool isClosed() const override;
    /// In the spline's plane (normal as `getPlane` gives it): a spline through the exact offset points, 64 to a span
    /// between knots. An inward offset as deep as the radius of curvature somewhere would fold over itself and gives
    /// `eDegenerateGeometry`; a spline in space is `eNonPlanarEntity`.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                        AcDbCurve*& projected) const override;
    /// Splines between the cuts, made by knot insertion; the pieces have no fit data.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    /// The fit points of a fitted spline, else its control points.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    std::unique_ptr<curves::Shape> shape() const override;

private:
    bool fit(const AcGePoint3dArray& fitPoints, int degree);

    int degree_ = 3;
    bool rational_ = false, closed_ = false, periodic_ = false;
    AcGePoint3dArray controlPoints_;
    AcGeDoubleArray knots_, weights_;
    AcGePoint3dArray fitPoints_;
    double fitTolerance_ = 0, controlPtTol_ = 0, knotTol_ = 0;
};
