/*
 * Moves, turns and scales points and solids, and builds the matrices and outlines used for placing
 * them. Several functions must find out which of two opposite directions suits a solid; they turn
 * it, or a copy, and check where its centroid lands relative to the line between two points.
 * ReverseVector makes that choice for Rotate, so its changes to the vector matter to the caller as
 * much as the centroid. Distances of zero or less generally mean that nothing is moved or widened.
 */
#include <cmath>
#include <numbers>

#include "host/database/AcDbExtents.h"
#include "host/database/AcDbUcs.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "utility/Internal.h"

namespace {

// How far `Move` pulls a point inward from the end plane.
constexpr double kPullIn = 1.0;

AcGePoint3d centroidOf(AcDb3dSolid* solid) {
    AcGePoint3d centroid;
    AcDbExtents extents;
    zorvUtils::GetCentroid(solid, centroid, extents);
    return centroid;
}

// Takes the point by value, so the caller's point keeps its height.
AcGePoint3d level(AcGePoint3d p, double z = 0) {
    p.z = z;
    return p;
}

}  // namespace

// Only the translation part is set, so a lands on c when the rest of the matrix is the identity.
// The other two points play no part.
void zorvUtils::Align(AcGeMatrix3d& matrix, AcGePoint3d a, AcGePoint3d /*b*/, AcGePoint3d c, AcGePoint3d /*d*/) {
    matrix.setTranslation(c - a);
}

// Chooses between turning +X and turning -X onto the direction from b to a. A copy is turned the
// first way; if the plane through its centroid, square to that direction, misses the segment, the
// opposite turn is used. The solid itself is not moved.
void zorvUtils::GetAlignMatrix(AcDb3dSolid* solid, AcGeMatrix3d& matrix, const AcGePoint3d& a, const AcGePoint3d& b) {
    if (solid == nullptr) return;
    const AcGeVector3d along = a - b;
    const AcGeMatrix3d rotation = AcGeVector3d::kXAxis.rotateTo(along);
    AcDb3dSolid turned(*solid);
    turned.transformBy(rotation);
    const AcGePoint3d c = centroidOf(&turned);
    AcGePoint3d hit;
    if (AcGePlane(c, along).intersectWith(AcGeLineSeg3d(a, b), hit)) {
        matrix = rotation;
    } else {
        matrix = (-AcGeVector3d::kXAxis).rotateTo(along);
    }
}

AcGeLineSeg3d zorvUtils::Move(const AcGeLineSeg3d& segment, double d, const AcGeVector3d& direction) {
    if (d <= 0) return segment;
    // The direction is not normalised, so its length scales the distance: (2, 0, 0) with d = 3
    // moves the segment by 6.
    const AcGeVector3d offset = direction * d;
    return {segment.startPoint() + offset, segment.endPoint() + offset};
}

bool zorvUtils::Move(AcGePoint3d& point, double d, AcGeVector3d direction) {
    if (d <= 0) return false;
    point += direction * d;
    return true;
}

// Puts the point just inside the nearer end, keeping its sideways offset and height. With ends
// (0,0,0) and (10,0,0), the point (2,3,5) is projected to (0,3,5) and then pulled in to (1,3,5).
// At equal distances the second end is used.
bool zorvUtils::Move(AcGePoint3d& point, const AcGePoint3dArray& ends) {
    if (ends.length() != 2) return false;
    const AcGePoint3d first = level(ends[0]), second = level(ends[1]);
    const AcGeVector3d direction = (second - first).normal();
    const AcGePoint3d middle = first + (second - first) * 0.5;
    const bool nearFirst = point.distanceTo(second) > point.distanceTo(first);
    const AcGePoint3d& end = nearFirst ? first : second;
    point = point.orthoProject(AcGePlane(end, direction)) + (middle - end).normal() * kPullIn;
    return true;
}

bool zorvUtils::Move(AcGePoint3d& point, const AcGeLineSeg3d& segment) {
    return Move(point, AcGePoint3dArray({segment.startPoint(), segment.endPoint()}));
}

// If the centroid, brought to the height of b, lies on the segment from a to b, only `centroid` is
// written. Otherwise the vector becomes +Y, the solid is turned by the rotation from +Y to b - a,
// and the centroid is taken again.
void zorvUtils::ReverseVector(AcGePoint3d& centroid, AcGeVector3d& vector, AcDb3dSolid*& solid, AcGePoint3d a,
                              AcGePoint3d b) {
    centroid = centroidOf(solid);
    const AcGePoint3d atLevel = level(centroid, b.z);
    if (AcGeLineSeg3d(level(a, b.z), b).isOn(atLevel)) return;
    vector = AcGeVector3d::kYAxis;
    if (solid == nullptr) return;
    solid->transformBy(AcGeVector3d::kYAxis.rotateTo(b - a));
    centroid = centroidOf(solid);
}

void zorvUtils::Rotate(AcDb3dSolid* solid, AcGePoint3d a, AcGePoint3d b, double h) {
    if (solid == nullptr) return;
    a.z = 0;
    b.z = 0;
    const AcGeVector3d d = b - a;
    AcGeVector3d y(0, -1, 0);
    // ReverseVector may turn the solid it is given, so it works on a copy. Only its choice of y is
    // kept, and the real solid is then turned once with that.
    auto copy = std::make_unique<AcDb3dSolid>(*solid);
    copy->transformBy(y.rotateTo(d));
    AcGePoint3d centroid;
    AcDb3dSolid* probe = copy.get();
    ReverseVector(centroid, y, probe, a, b);
    copy.reset();
    solid->transformBy(y.rotateTo(d));
    // A solid whose centroid ended up below z = 0 is lifted by h.
    if (centroidOf(solid).z < 0) solid->transformBy(AcGeMatrix3d::translation({0, 0, h}));
}

// The mean stays fixed and each point's distance from it is multiplied by s: with s = 1.5, a point
// 4 away ends up 6 away. If no mean can be found the points stay as they are, and the result is
// still true.
bool zorvUtils::ScalePointArray(AcGePoint3dArray& points, double s) {
    AcGePoint3d mean;
    if (!GetCenterPoint(points, mean)) return true;
    for (AcGePoint3d& p : points) p = mean + (p - mean).normal() * ((p - mean).length() * s);
    return true;
}

// Maps the origin to p1 and the local y axis onto the direction to p2, while the local x axis
// stays horizontal. For a direction along Y the three axes are -X, Y and Z.
void zorvUtils::Transform(AcGeMatrix3d& matrix, const AcGePoint3d& p1, const AcGePoint3d& p2) {
    const AcGeVector3d d = (p2 - p1).normal();
    AcGeVector3d x = AcGeVector3d::kZAxis.crossProduct(d).normal();
    // Z x d vanishes for a vertical p1-p2, which would make the matrix singular.
    if (x.isZeroLength()) x = d.perpVector();
    matrix.setCoordSystem(p1, x, d, d.crossProduct(x));
}

void zorvUtils::SetTransformationMatrix(double h, AcGeMatrix3d& first, AcGeMatrix3d& second, const AcGePoint3d& p,
                                        const AcGeVector3d& v) {
    first.setTranslation({0, 0, h});
    const AcGeVector3d vn = v.normal();
    // For a vertical v the cross product below would vanish, so the second matrix only moves the
    // origin to p.
    if (vn.isParallelTo(AcGeVector3d::kZAxis)) {
        second = AcGeMatrix3d::translation(p - AcGePoint3d::kOrigin);
        return;
    }
    second.setCoordSystem(p, AcGeVector3d::kZAxis, AcGeVector3d::kZAxis.crossProduct(vn).normal(), vn);
}

AcGePoint3dArray zorvUtils::ConvertToXYPlane(const AcGePoint3dArray& points) {
    AcGePoint3dArray flat;
    for (const AcGePoint3d& p : points) flat.append(level(p));
    return flat;
}

// Appends n + 1 points, because the last full turn comes back to p and closes the outline: n = 6
// gives 7 points, 60 degrees apart. Each is turned from p itself, so rounding does not build up.
// The distance of p from the axis sets the size.
void zorvUtils::CreateBoltFace(Adesk::Int64 n, double /*radius*/, AcGePoint3d p, AcGePoint3d centre, AcGeVector3d axis,
                               AcGePoint3dArray& points) {
    points.append(p);
    for (Adesk::Int64 k = 1; k <= n; ++k) {
        AcGePoint3d turned = p;
        turned.rotateBy(2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n), axis, centre);
        points.append(turned);
    }
}

// Returns two opposite corners of a window that reaches w past both ends and w to either side: a
// segment of length 10 with w = 1 gives a window 12 by 2.
AcGePoint3dArray zorvUtils::CreateRecWindow(const AcGeLineSeg3d& segment, double w) {
    if (w <= 0) return {segment.startPoint(), segment.endPoint()};
    const AcGeVector3d d = segment.direction();
    const AcGeVector3d n = (d * w).perpVector().normal();
    return {segment.startPoint() - d * w + n * w, segment.endPoint() + d * w - n * w};
}

AcGePoint3dArray zorvUtils::CreateRecWindow(const AcGePoint3dArray& points, double w) {
    if (points.length() < 2) return {};
    return CreateRecWindow(AcGeLineSeg3d(points[0], points[1]), w);
}

bool utility::RotatePointsAboutZ(AcGePoint3dArray& points, double angle, double /*unused*/, const AcGePoint3d& centre) {
    // The angle is in radians yet compared with 90; callers rely on it.
    const double turn = angle > 90 ? std::numbers::pi - angle : angle;
    for (AcGePoint3d& p : points) p.rotateBy(turn, AcGeVector3d::kZAxis, centre);
    return true;
}

// Stores x, y and z as an array of three doubles indexed from 0. The variant is written only after
// all three succeed and then owns the array. Its earlier content is not released, so pass one that
// owns nothing.
HRESULT utility::PointToVariant(VARIANT& variant, const AcGePoint3d& point) {
    constexpr HRESULT kOutOfMemory = static_cast<HRESULT>(0x8007000E);
    const SAFEARRAYBOUND bound{3, 0};
    SAFEARRAY* array = SafeArrayCreate(VT_R8, 1, &bound);
    if (array == nullptr) return kOutOfMemory;
    for (LONG i = 0; i < 3; ++i) {
        const double value = point[i];
        const HRESULT result = SafeArrayPutElement(array, &i, &value);
        if (result != 0) {
            SafeArrayDestroy(array);
            return result;
        }
    }
    variant.vt = VT_ARRAY | VT_R8;
    variant.parray = array;
    return 0;
}

void zorvUtils::TransformToWCS(AcGePoint3d& point) {
    ads_point user = {point.x, point.y, point.z};
    ads_point world = {0, 0, 0};
    // The 0 marks the input as a point, not a displacement, so the origin of the user system
    // counts. If the conversion fails, the point keeps its value.
    if (acdbUcs2Wcs(user, world, 0) == RTNORM) point.set(world[0], world[1], world[2]);
}
