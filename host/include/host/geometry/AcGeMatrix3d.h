#pragma once

#include "host/Export.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeTol.h"
#include "host/geometry/AcGeVector3d.h"

class AcGePlane;
class AcGeLine3d;

/// An affine transform of space, as a 4 x 4 matrix acting on column vectors: entry[row][column], the translation
/// in the last column.
class HOST_API AcGeMatrix3d {
public:
    static const AcGeMatrix3d kIdentity;

    /// The identity.
    constexpr AcGeMatrix3d() : entry{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}

    double operator()(int row, int column) const { return entry[row][column]; }
    double& operator()(int row, int column) { return entry[row][column]; }

    AcGeMatrix3d& setToIdentity();
    /// This transform after the other one: (this * other) p = this (other p).
    AcGeMatrix3d operator*(const AcGeMatrix3d& other) const;
    AcGeMatrix3d& operator*=(const AcGeMatrix3d& other) { return *this = *this * other; }
    /// this := left * this
    AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }
    /// this := this * right
    AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }
    AcGeMatrix3d& setToProduct(const AcGeMatrix3d& left, const AcGeMatrix3d& right) { return *this = left * right; }

    /// The inverse; the identity for a singular matrix, which `isSingular` tells.
    AcGeMatrix3d inverse() const;
    /// The inverse into result; false for a singular matrix, and then result is untouched.
    bool inverse(AcGeMatrix3d& result, double tol) const;
    AcGeMatrix3d& invert() { return *this = inverse(); }
    bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
    /// The determinant of the linear part: negative for a reflection.
    double det() const;
    AcGeMatrix3d transpose() const;
    AcGeMatrix3d& transposeIt() { return *this = transpose(); }

    bool isEqualTo(const AcGeMatrix3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeMatrix3d& other) const { return isEqualTo(other); }
    bool operator!=(const AcGeMatrix3d& other) const { return !isEqualTo(other); }
    /// True when the linear part is a rotation or reflection times one scale factor.
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    /// The largest factor by which the transform stretches a unit axis.
    double scale() const;

    AcGeVector3d translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
    AcGeMatrix3d& setTranslation(const AcGeVector3d& v);
    /// The matrix that carries the world frame onto the frame (origin, x, y, z); the axes go in as given.
    AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                 const AcGeVector3d& zAxis);
    /// The frame the matrix carries the world frame onto: what `setCoordSystem` was given.
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis) const;

    AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
    /// Right-handed about the axis through the centre; a zero axis gives the identity.
    AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                                const AcGePoint3d& center = AcGePoint3d::kOrigin);
    AcGeMatrix3d& setToScaling(double factor, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    /// Reflection in the plane; the identity for a plane without a normal.
    AcGeMatrix3d& setToMirroring(const AcGePlane& plane);
    /// Reflection through the point.
    AcGeMatrix3d& setToMirroring(const AcGePoint3d& point);
    /// Reflection in the line: a half turn about it.
    AcGeMatrix3d& setToMirroring(const AcGeLine3d& line);
    /// The general change of basis that carries the first frame onto the second: its origin to the other origin and
    /// each axis to the axis of the same name. Frames may be left-handed, skewed or scaled, so a reflection comes out
    /// when their handedness differs. The identity when the first frame's axes are linearly dependent.
    AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                     const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                     const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                     const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
    /// From world coordinates to those of the plane's own frame (origin, x = perpVector(normal), y = normal x x,
    /// normal); the plane through the world origin when only a normal is given.
    AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
    AcGeMatrix3d& setToWorldToPlane(const AcGePlane& plane);
    /// From the plane's own coordinates to world ones: the inverse of `setToWorldToPlane`.
    AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
    AcGeMatrix3d& setToPlaneToWorld(const AcGePlane& plane);

    static AcGeMatrix3d translation(const AcGeVector3d& v);
    static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                                 const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d scaling(double factor, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d mirroring(const AcGePlane& plane);
    static AcGeMatrix3d mirroring(const AcGePoint3d& point);
    static AcGeMatrix3d mirroring(const AcGeLine3d& line);
    static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                      const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                      const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                      const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
    static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
    static AcGeMatrix3d worldToPlane(const AcGePlane& plane);
    static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
    static AcGeMatrix3d planeToWorld(const AcGePlane& plane);

    double entry[4][4];
};
