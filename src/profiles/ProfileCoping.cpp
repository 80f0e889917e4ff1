/*
 * Finds the planes that cope a member along a line, and the steel face that a line meets nearest
 * to its first point. Sections supply a reference of three points for the first task and four
 * faces for the second; webAt and boxFaces build these where the depth is centred on the base
 * point. The section's direction, vertical and normal set how the planes lie.
 */
#include <memory>

#include "ProfilePattern.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/modeler/AcDbSurface.h"
#include "vantrel/geometry/DbxUtils.h"

namespace profile {

namespace {

/// Where the line meets the plane; false when it is parallel or the host finds no single crossing.
bool crossing(const AcGePlane& plane, const AcGeLine3d& line, AcGePoint3d& point) {
    return !plane.isParallelTo(line) && plane.intersectWith(line, point);
}

}  // namespace

CopeReference webAt(const SteelComponentData& data, const AcGePoint3d& origin, double depth) {
    const AcGeVector3d halfDepth = data.getVertical() * (depth / 2);
    return {origin, origin + halfDepth, origin - halfDepth};
}

void boxFaces(const SteelComponentData& data, const AcGePoint3d& base, double halfWidth, double halfDepth,
              Face (&faces)[4]) {
    const AcGeVector3d x = data.getDirection(), y = data.getVertical();
    faces[0] = {base + y * halfDepth, y};
    faces[1] = {base - y * halfDepth, -y};
    faces[2] = {base + x * halfWidth, x};
    faces[3] = {base - x * halfWidth, -x};
}

void planeCutWhenCoping(const SteelComponentData& data, const CopeReference& reference, const AcGePoint3d& p1,
                        const AcGePoint3d& p2, bool& nearFirst, AcArray<AcGePlane>& planes) {
    // Two equal points give no line, and the outputs stay as they came. Further down nearFirst is
    // only set to true, so the caller must start it at false.
    if (p1.isEqualTo(p2)) return;
    const AcGeVector3d x = data.getDirection(), y = data.getVertical(), n = data.get_normal();
    const AcGePlane web(reference.origin, n, y);
    const AcGePlane flange(reference.origin, n, x);
    const AcGeLine3d line(p1, p2);
    const AcGePoint3d p1x = DbxUtils::ProjectPointToVector(p1, reference.origin, x);
    const AcGePoint3d p2x = DbxUtils::ProjectPointToVector(p2, reference.origin, x);
    const AcGePoint3d p1y = DbxUtils::ProjectPointToVector(p1, reference.origin, y);
    const AcGePoint3d p2y = DbxUtils::ProjectPointToVector(p2, reference.origin, y);

    // After the flip below, this points from the end nearer the web to the farther one. A line
    // with no run along x has no direction here, but it is also parallel to the web, so the value
    // is not used.
    AcGeVector3d across = (p2x - p1x).normal();
    AcGePoint3d hit;
    const bool webCut = crossing(web, line, hit);
    if (webCut) {
        if (p1.distanceTo(hit) > p2.distanceTo(hit)) {
            across = -across;
        } else {
            nearFirst = true;
        }
    }
    AcGeVector3d towardNear;
    const bool flangeCut = crossing(flange, line, hit);
    if (flangeCut) {
        if (p1.distanceTo(hit) > p2.distanceTo(hit)) {
            towardNear = p2y - p1y;
        } else {
            towardNear = p1y - p2y;
            nearFirst = true;
        }
        towardNear = towardNear.normal();
    }
    if (webCut) planes.append(AcGePlane(reference.origin, across));
    if (flangeCut) {
        const bool inWeb = line.isOn(web, DbxUtils::m_tol);
        const bool upward = towardNear.isCodirectionalTo(y, DbxUtils::m_tol);
        // Take a line in the web plane with p1 at 5 and p2 at 9 above the origin. The first point
        // is nearer, towardNear points down, and the top face is chosen with its normal up. Off
        // the web plane the same heights choose the bottom face.
        const AcGePoint3d& face = inWeb == upward ? reference.bottom : reference.top;
        planes.append(AcGePlane(face, -towardNear));
    }
}

bool planeIntersectWithLine(SteelComponentData& data, const Face (&faces)[4], const AcGePoint3d& p1,
                            const AcGePoint3d& p2, AcGePlane& plane, AcGePoint3d& hit) {
    if (p1.isEqualTo(p2)) return false;
    const AcGeLine3d line(p1, p2);
    int nearest = -1;
    double nearestDistance = 0;
    for (int i = 0; i < 4; ++i) {
        const AcGePlane face(faces[i].point, faces[i].normal);
        AcGePoint3d point;
        if (!face.intersectWith(line, point)) continue;
        // The face's plane has no edges, so a crossing counts only when it lies on the steel
        // surface found in that plane. The pointer takes over the surface and deletes it after
        // each pass.
        const std::unique_ptr<AcDbSurface> surface(data.GetSteelSurfaces(face));
        if (!surface || !DbxUtils::IsPointOnSurface(surface.get(), point)) continue;
        const double distance = point.distanceTo(p1);
        // Distance is measured from p1, so swapping the points can change the face. On a tie the
        // earlier face stays.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    if (nearest < 0) return false;
    // The plane is written only once a face is found; with no face it keeps what the caller
    // passed, and so does the hit.
    plane = AcGePlane(faces[nearest].point, faces[nearest].normal);
    return plane.intersectWith(line, hit);
}

}  // namespace profile
