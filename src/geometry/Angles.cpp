/*
 * Measures how an offset direction lies to a path and shifts a point list by a rotated offset. The
 * angle functions add pi for a direction on the far side; OffsetPointListByAngle turns the first
 * point about its centre and carries that displacement on to the interior points.
 */
#include <numbers>

#include "vantrel/geometry/DbxUtils.h"

// With a along +X, b turned 30 degrees anticlockwise gives pi/6, and 30 degrees clockwise gives
// pi/6 + pi.
double DbxUtils::get_offset_side_angle(AcGeVector3d a, AcGeVector3d b) {
    if (b.isZeroLength()) return 0.0;
    const AcGeVector3d along = a.normal();
    const AcGeVector3d side = along.crossProduct(b).normal();
    const double angle = b.angleTo(along);
    return side.angleTo(AcGeVector3d::kZAxis) <= std::numbers::pi / 2 ? angle : angle + std::numbers::pi;
}

double DbxUtils::get_offset_side_angle(const AcGePoint3dArray& points, const AcGeVector3d& v) {
    if (points.length() < 2 || v.isZeroLength()) return 0.0;
    const AcGeVector3d tangent = (points[1] - points[0]).normal();
    const AcGeVector3d frameNormal = tangent.crossProduct(tangent.perpVector());
    const AcGeVector3d turn = tangent.crossProduct(v);
    if (turn.isEqualTo(frameNormal)) return v.angleTo(tangent);
    if (turn.isEqualTo(-frameNormal)) return v.angleTo(tangent) + std::numbers::pi;
    return 0.0;
}

AcGePoint3dArray DbxUtils::OffsetPointListByAngle(AcGePoint3dArray& points, AcGePoint3dArray& centres, double angle) {
    const int count = points.length();
    AcGePoint3dArray result = points;
    if (angle == 0.0 || count < 2 || centres.length() < count) return result;
    result[0].rotateBy(angle, points[1] - points[0], centres[0]);
    double lastAngle = angle;
    for (int i = 1; i < count - 1; ++i) {
        const AcGeVector3d tangent = (points[1] - points[0]).normal();
        const AcGeVector3d side = -tangent.perpVector();
        const AcGePoint3d foot = ProjectPointToVector(result[0], points[0], side);
        const double offset = points[0].distanceTo(foot);
        const AcGeVector3d back = (points[i - 1] - points[i]).normal();
        const AcGeVector3d ahead = (points[i + 1] - points[i]).normal();
        const AcGeVector3d corner = back * offset + ahead * offset;
        lastAngle = back.angleTo(ahead);
        const AcGePoint3d moved = result[i] + corner + (result[0] - foot);
        // The shift is accepted when the leg from the previous moved point keeps its direction. At
        // a right-angled corner with offset 10, (100, 0) goes to (90, 10) or, in the other branch,
        // to (110, -10).
        if ((moved - result[i - 1]).normal().isEqualTo(-back)) {
            result[i] = moved;
        } else {
            result[i] = result[i] - corner + (result[0] - foot);
        }
    }
    result[count - 1].rotateBy(lastAngle, points[count - 1] - points[count - 2], centres[count - 1]);
    return result;
}
