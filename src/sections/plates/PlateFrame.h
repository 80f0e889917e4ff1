#pragma once

#include "host/geometry/AcGeTol.h"
#include "host/geometry/AcGeVector3d.h"

namespace plate {

inline constexpr double kFullTurn = 6.283185307179586;

/// A rotation of exactly 0 or exactly a full turn is not applied; every other value is.
inline bool isTurned(double angle) {
    return angle != 0.0 && angle != kFullTurn;
}

/// The normal, direction and vertical of a base, end or cap plate.
struct Frame {
    AcGeVector3d n, d, v;
};

/// The frame as stored when the normal faces +Z; otherwise taken again from the reversed normal with the data's
/// rotation and mirror, so that a plate facing down is laid out as seen from above.
inline Frame upwardFrame(const AcGeVector3d& normal, const AcGeVector3d& direction, const AcGeVector3d& vertical,
                         double rotation, bool mirrored, const AcGeTol& tol) {
    if (normal.isCodirectionalTo(AcGeVector3d::kZAxis, tol)) return {normal, direction, vertical};
    Frame frame;
    frame.n = -normal;
    frame.d = -frame.n.perpVector();
    if (mirrored) frame.d = -frame.d;
    if (isTurned(rotation)) frame.d.rotateBy(rotation, frame.n);
    frame.v = frame.d.crossProduct(frame.n);
    if (mirrored) frame.v = -frame.v;
    return frame;
}

/// The plane of a hole pattern: `normal`, reversed unless it faces +Z.
inline AcGeVector3d holeNormal(const AcGeVector3d& normal, const AcGeTol& tol) {
    return normal.isCodirectionalTo(AcGeVector3d::kZAxis, tol) ? normal : -normal;
}

/// The vector turned by `angle` about `axis`, unless the angle is exactly 0 or a full turn.
inline AcGeVector3d turnedBy(AcGeVector3d vector, double angle, const AcGeVector3d& axis) {
    if (isTurned(angle)) vector.rotateBy(angle, axis);
    return vector;
}

/// The plate's unrotated in-plane axes: a = unit(perp(n)), b = unit(n x a).
inline void planeAxes(const AcGeVector3d& n, AcGeVector3d& a, AcGeVector3d& b) {
    a = n.perpVector().normal();
    b = n.crossProduct(a).normal();
}

}  // namespace plate
