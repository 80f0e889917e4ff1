#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"

const AcGeMatrix3d AcGeMatrix3d::kIdentity;

namespace {

AcGeVector3d column(const AcGeMatrix3d& m, int index) {
    return {m.entry[0][index], m.entry[1][index], m.entry[2][index]};
}

void setColumn(AcGeMatrix3d& m, int index, const AcGeVector3d& v) {
    for (int row = 0; row < 3; ++row) m.entry[row][index] = v[row];
}

bool isAffine(const AcGeMatrix3d& m) {
    return m.entry[3][0] == 0 && m.entry[3][1] == 0 && m.entry[3][2] == 0 && m.entry[3][3] == 1;
}

/// The linear part from three columns, then the translation that keeps `fixed` in place.
AcGeMatrix3d linearAbout(const AcGeVector3d& c0, const AcGeVector3d& c1, const AcGeVector3d& c2,
                         const AcGePoint3d& fixed) {
    AcGeMatrix3d m;
    m.setCoordSystem(AcGePoint3d::kOrigin, c0, c1, c2);
    m.setTranslation(fixed - m * fixed);
    return m;
}

bool invertAffine(const AcGeMatrix3d& m, AcGeMatrix3d& result) {
    const AcGeVector3d c0 = column(m, 0), c1 = column(m, 1), c2 = column(m, 2);
    const double det = c0.dotProduct(c1.crossProduct(c2));
    // Rows of the inverse of the linear part are the cross products of its columns over the determinant.
    const AcGeVector3d r0 = c1.crossProduct(c2) / det, r1 = c2.crossProduct(c0) / det, r2 = c0.crossProduct(c1) / det;
    AcGeMatrix3d inverse;
    for (int col = 0; col < 3; ++col) {
        inverse.entry[0][col] = r0[col];
        inverse.entry[1][col] = r1[col];
        inverse.entry[2][col] = r2[col];
    }
    inverse.setTranslation(-(inverse * m.translation()));
    result = inverse;
    return true;
}

bool invertGeneral(const AcGeMatrix3d& m, AcGeMatrix3d& result, double tol) {
    double work[4][8];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            work[row][col] = m.entry[row][col];
            work[row][col + 4] = row == col ? 1 : 0;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::abs(work[row][col]) > std::abs(work[pivot][col])) pivot = row;
        }
        if (std::abs(work[pivot][col]) <= tol) return false;
        std::swap(work[pivot], work[col]);
        const double scale = work[col][col];
        for (double& value : work[col]) value /= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            const double factor = work[row][col];
            for (int k = 0; k < 8; ++k) work[row][k] -= factor * work[col][k];
        }
    }
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result.entry[row][col] = work[row][col + 4];
    }
    return true;
}

}  // namespace

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) entry[row][col] = row == col ? 1 : 0;
    }
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& other) const {
    AcGeMatrix3d product;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += entry[row][k] * other.entry[k][col];
            product.entry[row][col] = sum;
        }
    }
    return product;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const {
    AcGeMatrix3d result;
    inverse(result, AcGeContext::gTol.equalVector());
    return result;
}

bool AcGeMatrix3d::inverse(AcGeMatrix3d& result, double tol) const {
    if (!isAffine(*this)) return invertGeneral(*this, result, tol);
    AcGeTol relative;
    relative.setEqualVector(tol);
    return !isSingular(relative) && invertAffine(*this, result);
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
    if (!isAffine(*this)) {
        AcGeMatrix3d unused;
        return !invertGeneral(*this, unused, tol.equalVector());
    }
    // Relative to the lengths of the columns, so that a small uniform scale is not singular.
    const double bound = column(*this, 0).length() * column(*this, 1).length() * column(*this, 2).length();
    return bound == 0 || std::abs(det()) <= tol.equalVector() * bound;
}

double AcGeMatrix3d::det() const {
    return column(*this, 0).dotProduct(column(*this, 1).crossProduct(column(*this, 2)));
}

AcGeMatrix3d AcGeMatrix3d::transpose() const {
    AcGeMatrix3d result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result.entry[row][col] = entry[col][row];
    }
    return result;
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& other, const AcGeTol& tol) const {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (std::abs(entry[row][col] - other.entry[row][col]) > tol.equalVector()) return false;
        }
    }
    return true;
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
    const AcGeVector3d columns[3] = {column(*this, 0), column(*this, 1), column(*this, 2)};
    const double size = columns[0].length();
    if (size <= tol.equalVector()) return false;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(columns[i].length() - size) > tol.equalVector() * size) return false;
        const AcGeVector3d& next = columns[(i + 1) % 3];
        if (std::abs(columns[i].dotProduct(next)) > tol.equalVector() * size * size) return false;
    }
    return true;
}

double AcGeMatrix3d::scale() const {
    return std::max({column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& v) {
    setColumn(*this, 3, v);
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
    setToIdentity();
    setColumn(*this, 0, xAxis);
    setColumn(*this, 1, yAxis);
    setColumn(*this, 2, zAxis);
    return setTranslation(origin.asVector());
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
    origin = AcGePoint3d::kOrigin + translation();
    xAxis = column(*this, 0);
    yAxis = column(*this, 1);
    zAxis = column(*this, 2);
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
    return setToIdentity().setTranslation(v);
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
    if (axis.isZeroLength()) return setToIdentity();
    AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis, z = AcGeVector3d::kZAxis;
    return *this = linearAbout(x.rotateBy(angle, axis), y.rotateBy(angle, axis), z.rotateBy(angle, axis), center);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double factor, const AcGePoint3d& center) {
    return *this = linearAbout(AcGeVector3d::kXAxis * factor, AcGeVector3d::kYAxis * factor,
                               AcGeVector3d::kZAxis * factor, center);
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane) {
    const AcGeVector3d n = plane.normal();
    if (n.isZeroLength()) return setToIdentity();
    AcGeVector3d x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis, z = AcGeVector3d::kZAxis;
    return *this = linearAbout(x.mirror(n), y.mirror(n), z.mirror(n), plane.pointOnPlane());
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& point) {
    return setToScaling(-1, point);
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line) {
    return setToRotation(std::numbers::pi, line.direction(), line.pointOnLine());
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
    AcGeMatrix3d from, to, fromInverse;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    if (!from.inverse(fromInverse, AcGeContext::gTol.equalVector())) return setToIdentity();
    return *this = to * fromInverse;
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return setToIdentity();
    const AcGeVector3d z = normal.normal(), x = z.perpVector();
    return setCoordSystem(AcGePoint3d::kOrigin, x, z.crossProduct(x), z);
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGePlane& plane) {
    const AcGeVector3d z = plane.normal();
    if (z.isZeroLength()) return setToIdentity();
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    const AcGeVector3d x = u.normal();
    return setCoordSystem(origin, x, z.crossProduct(x), z);
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
    return *this = planeToWorld(normal).inverse();
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGePlane& plane) {
    return *this = planeToWorld(plane).inverse();
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) {
    return AcGeMatrix3d().setToTranslation(v);
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
    return AcGeMatrix3d().setToRotation(angle, axis, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double factor, const AcGePoint3d& center) {
    return AcGeMatrix3d().setToScaling(factor, center);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane) {
    return AcGeMatrix3d().setToMirroring(plane);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point) {
    return AcGeMatrix3d().setToMirroring(point);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& line) {
    return AcGeMatrix3d().setToMirroring(line);
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
    return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis, toYAxis,
                                             toZAxis);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) {
    return AcGeMatrix3d().setToWorldToPlane(normal);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& plane) {
    return AcGeMatrix3d().setToWorldToPlane(plane);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) {
    return AcGeMatrix3d().setToPlaneToWorld(normal);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& plane) {
    return AcGeMatrix3d().setToPlaneToWorld(plane);
}
