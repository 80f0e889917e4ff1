#pragma once

#include "host/curves/AcDbCurve.h"

/// An ellipse or elliptical arc: the point at parameter t is centre + cos t * major axis + sin t * minor axis, the
/// minor axis being radius ratio * (normal x major axis). A full ellipse runs from 0 to 2 pi.
class HOST_API AcDbEllipse : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbEllipse);
    AcDbEllipse();
    /// The angles are those of the end points seen from the centre, from the major axis about the normal.
    AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);

    AcGePoint3d center() const { return center_; }
    Acad::ErrorStatus setCenter(const AcGePoint3d& center);
    AcGeVector3d normal() const { return normal_; }
    AcGeVector3d majorAxis() const { return majorAxis_; }
    AcGeVector3d minorAxis() const;
    double radiusRatio() const { return radiusRatio_; }
    Acad::ErrorStatus setRadiusRatio(double ratio);
    /// Replaces the whole ellipse; the ratio lies in (0, 1] and the major axis is perpendicular to the normal.
    Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                          double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
    double startAngle() const;
    double endAngle() const;
    Acad::ErrorStatus setStartAngle(double angle);
    Acad::ErrorStatus setEndAngle(double angle);
    double startParam() const { return startParam_; }
    double endParam() const { return endParam_; }
    Acad::ErrorStatus setStartParam(double param);
    Acad::ErrorStatus setEndParam(double param);
    bool isNull() const;

    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                        AcDbCurve*& projected) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus extend(double newParam) override;
    using AcDbCurve::extend;
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

    std::unique_ptr<curves::Shape> shape() const override;

private:

    AcGePoint3d center_;
    AcGeVector3d normal_{0, 0, 1};
    AcGeVector3d majorAxis_{1, 0, 0};
    double radiusRatio_ = 1, startParam_ = 0, endParam_ = 6.28318530717958647692;
};
