#include <cmath>
#include <memory>
#include <vector>

#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/CBoltSection.h"

namespace {

/// The bulge of a quarter bend; negative: the bends turn clockwise seen from the bolt plane's normal B x N.
constexpr double kQuarterBend = -0.41421356237309503;
constexpr double kHalfBend = -1.0;
/// Below this a J bolt's leg makes its two bends one half circle.
constexpr double kShortestLeg = 0.0001;

struct Vertex {
    AcGePoint3d point;
    double bulge = 0.0;
};

struct PathFrame {
    AcGeVector3d normal, direction, vertical;
};

/// The data's frame; a downward bolt builds its frame from +Z instead of the stored direction and vertical.
PathFrame frameOf(const SteelComponentData& data) {
    PathFrame frame{data.get_normal(), data.getDirection(), data.getVertical()};
    if (!frame.normal.isCodirectionalTo(-AcGeVector3d::kZAxis, DbxUtils::m_tol)) return frame;
    const bool mirrored = data.get_is_mirror();
    frame.direction = -AcGeVector3d::kZAxis.perpVector();
    if (mirrored) frame.direction = -frame.direction;
    const double angle = data.get_rotate_angle();
    if (angle != 0.0 && angle != 2 * M_PI) frame.direction.rotateBy(angle, AcGeVector3d::kZAxis);
    frame.vertical = frame.direction.crossProduct(AcGeVector3d::kZAxis);
    if (mirrored) frame.vertical = -frame.vertical;
    return frame;
}

/// Which way the bend turns: across the bolt group's axis, away from or toward its centre by "BOLT_DIRECT".
AcGeVector3d bendDirection(const CBoltSection& bolt, const PathFrame& frame) {
    const AcGePoint3d start = bolt.get_insertion_point();
    const AcGeVector3d normal = frame.normal;
    AcGePoint3d centre = bolt.getPtCenterHoles();
    centre -= normal * (centre - start).dotProduct(normal);
    AcGeVector3d outward = (start - centre).normal();
    AcGeVector3d groupX = AcGeVector3d::kZAxis.perpVector();
    const double angle = bolt.getAngleRotateBoltsGroup();
    if (angle != 0.0 && angle != 2 * M_PI) groupX.rotateBy(angle, AcGeVector3d::kZAxis);
    const AcGeVector3d groupY = AcGeVector3d::kZAxis.crossProduct(groupX);
    const int turn = bolt.getBoltDirection();

    if (outward.isParallelTo(groupX, DbxUtils::m_tol)) {
        const bool along = outward.isCodirectionalTo(groupX, DbxUtils::m_tol);
        return (along && turn == 0) || (!along && turn == 1) ? -frame.direction : frame.direction;
    }
    outward = DbxUtils::ProjectVectorToVector(groupY, outward);
    if (outward.isZeroLength()) return frame.vertical;
    const bool along = outward.isCodirectionalTo(groupY, DbxUtils::m_tol);
    return (along && turn == 1) || (!along && turn == 0) ? -frame.vertical : frame.vertical;
}

std::vector<Vertex> lBoltVertices(const CBoltSection& bolt, const AcGeVector3d& normal, const AcGeVector3d& bend) {
    const double radius = bolt.GetDoubleValueAtField(boltkey::kBendRadius);
    const double leg = bolt.GetDoubleValueAtField(boltkey::kLegLength);
    const AcGePoint3d start = bolt.get_insertion_point();
    const AcGePoint3d bendStart = start + normal * bolt.getBoltLength();
    const AcGePoint3d bendEnd = bendStart + bend * radius + normal * radius;
    return {{start, 0.0}, {bendStart, kQuarterBend}, {bendEnd, 0.0}, {bendEnd + bend * leg, 0.0}};
}

std::vector<Vertex> jBoltVertices(const CBoltSection& bolt, const AcGeVector3d& normal, const AcGeVector3d& bend) {
    const double radius = bolt.GetDoubleValueAtField(boltkey::kBendRadius);
    const double leg = bolt.GetDoubleValueAtField(boltkey::kLegLength);
    const double upturn = bolt.GetDoubleValueAtField(boltkey::kUpturnLength);
    const AcGePoint3d start = bolt.get_insertion_point();
    const AcGePoint3d bendStart = start + normal * bolt.getBoltLength();
    if (leg < kShortestLeg) {
        const AcGePoint3d across = bendStart + bend * (2 * radius);
        return {{start, 0.0}, {bendStart, kHalfBend}, {across, 0.0}, {across - normal * upturn, 0.0}};
    }
    const AcGePoint3d firstEnd = bendStart + bend * radius + normal * radius;
    const AcGePoint3d legEnd = firstEnd + bend * leg;
    const AcGePoint3d secondEnd = legEnd - normal * radius + bend * radius;
    return {{start, 0.0},           {bendStart, kQuarterBend}, {firstEnd, 0.0},
            {legEnd, kQuarterBend}, {secondEnd, 0.0},          {secondEnd - normal * upturn, 0.0}};
}

/// The vertices as a polyline in the bolt's own plane through the first vertex, normal B x N; null when the
/// plane has no normal or there are no vertices.
std::unique_ptr<AcDbPolyline> polylineInPlane(const std::vector<Vertex>& vertices, const AcGeVector3d& normal,
                                              const AcGeVector3d& bend) {
    const AcGeVector3d planeNormal = bend.crossProduct(normal);
    if (vertices.empty() || planeNormal.isZeroLength()) return nullptr;
    const AcGeVector3d x = normal.normal(), z = planeNormal.normal(), y = z.crossProduct(x);
    const AcGePoint3d origin = vertices.front().point;
    auto polyline = std::make_unique<AcDbPolyline>();
    for (const Vertex& vertex : vertices) {
        const AcGeVector3d offset = vertex.point - origin;
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(offset.dotProduct(x), offset.dotProduct(y)),
                              vertex.bulge);
    }
    AcGeMatrix3d place;
    place.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                             origin, x, y, z);
    if (polyline->transformBy(place) != Acad::eOk) return nullptr;
    return polyline;
}

}  // namespace

// The bent path lies in the plane of the normal and the bend direction whatever the bolt's tilt.
bool CBoltSection::createExtrudePathForBolt() {
    const PathFrame frame = frameOf(*this);
    const int type = get_section_type();
    const AcGePoint3d start = get_insertion_point();
    if (type == kStubBolt || type == kMachineBolt) {
        set_path_extrude(new AcDbLine(start, start + frame.normal * getBoltLength()));
        return false;
    }
    if (type != kLBolt && type != kJBolt) return false;
    const AcGeVector3d bend = bendDirection(*this, frame);
    const std::vector<Vertex> vertices =
        type == kLBolt ? lBoltVertices(*this, frame.normal, bend) : jBoltVertices(*this, frame.normal, bend);
    if (auto path = polylineInPlane(vertices, frame.normal, bend)) set_path_extrude(path.release());
    return false;
}
