// The edge stretch of base, cap and end plates: one edge moves, the opposite edge and the holes stay.

#include <algorithm>

#include "datamodel/StretchRollback.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePoint2d.h"
#include "sections/plates/PlateCorners.h"
#include "sections/plates/PlateFrame.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/EndPlateSection.h"

namespace {

/// Which edge a stretch moves.
struct Edge {
    bool alongD;    // the edge moves along d: the width changes
    bool plusSide;  // the edge on the +d or +v side of the centre
};

AcGeTol looseTolerance() {
    AcGeTol tol;
    tol.setEqualPoint(0.01);
    tol.setEqualVector(0.01);
    return tol;
}

/// The plate's working values, read once.
struct Plate {
    double length, width, x, y, holeX, holeY, rotation, holeRotation;
    bool holes;
    AcGePoint3d base;
    AcGeVector3d n, d, v;
    AcGeVector3d a0, b0, a, b;
};

struct Corners {
    AcGePoint3d c1, c2, c3, c4;
};

Corners cornersAbout(const Plate& p, const AcGePoint3d& centre) {
    const AcGeVector3d up = p.v * (p.length / 2), side = p.d * (p.width / 2);
    return {centre + up + side, centre + up - side, centre - up + side, centre - up - side};
}

AcGePoint3d centreOf(const Plate& p, double x, double y) {
    AcGePoint3d centre = p.base;
    if (x != 0.0) centre += p.a0 * x;
    if (y != 0.0) centre += p.b0 * y;
    return centre;
}

/// Base and cap plates: the edge between the picked corners of the outline.
Edge edgeFromIndices(int first, int second) {
    const int low = std::min(first, second), high = std::max(first, second);
    if (low == 0 && high == 1) return {true, true};
    if (low == 1 && high == 2) return {false, false};
    if (low == 2 && high == 3) return {true, false};
    return {false, true};
}

/// The closed polyline through the stretch corners, at the height of its first vertex.
void outlineThrough(AcDbPolyline& polyline, const AcGePoint3d (&corners)[4]) {
    for (unsigned int i = 0; i < 4; ++i) polyline.addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
    polyline.setElevation(corners[0].z);
    polyline.setClosed(true);
}

/// The hole offsets that keep the hole pattern where it is about the new centre.
void keepHoles(const Plate& p, double newX, double newY, double& holeX, double& holeY, const AcGeTol& tol) {
    const AcGePoint3d old = p.base + p.a0 * p.x + p.b0 * p.y;
    const AcGePoint3d pattern = old + p.a * p.holeX + p.b * p.holeY;
    const AcGePoint3d moved = p.base + p.a0 * newX + p.b0 * newY;
    const AcGePoint3d alongA = DbxUtils::ProjectPointToVector(moved, pattern, p.a);
    const AcGePoint3d alongB = DbxUtils::ProjectPointToVector(moved, pattern, p.b);
    const double da = alongA.distanceTo(pattern), db = alongB.distanceTo(pattern);
    holeX = (alongA - pattern).normal().isCodirectionalTo(p.a, tol) ? -da : da;
    holeY = (alongB - pattern).normal().isCodirectionalTo(p.b, tol) ? -db : db;
}

/// The plate's values that the stretch reads, with the frame of the base and cap plates turned up.
Plate readPlate(BasePlateSection& section, const VantrelSteelComponent& member, const SteelComponentData& data,
                bool endPlate, const AcGeTol& tol) {
    Plate p{};
    p.length = data.GetDoubleValueAtField(platekey::kDepth);
    p.width = data.GetDoubleValueAtField(platekey::kWidth);
    p.n = member.getNormal();
    p.d = member.getDirection();
    p.v = member.getVVertical();
    if (!endPlate) {
        const plate::Frame frame =
            plate::upwardFrame(p.n, p.d, p.v, data.get_rotate_angle(), data.get_is_mirror(), tol);
        p.n = frame.n;
        p.d = frame.d;
        p.v = frame.v;
    }
    p.base = section.getBasePointToDrawFromInsertPoint();
    p.x = section.getOffsetXBasePlate();
    p.y = section.getOffsetYBasePlate();
    p.holeX = section.getOffsetXHoles();
    p.holeY = section.getOffsetYHoles();
    p.rotation = section.getBasePlateRotation();
    p.holeRotation = section.getHolesRotation();
    p.holes = section.getBasePlateHasHole() || section.getApplyAnchorBolt();
    plate::planeAxes(p.n, p.a0, p.b0);
    p.a = p.n.perpVector();
    if (plate::isTurned(p.rotation + p.holeRotation)) p.a.rotateBy(p.rotation + p.holeRotation, p.n);
    p.b = p.n.crossProduct(p.a).normal();
    return p;
}

/// The values a stretch writes, the move of an end plate, and the offsets and turns that the hole check reads: those
/// of a pattern centred on its offset, about a plate centred on its own.
struct Stretched {
    double length, width, x, y, holeX, holeY;
    AcGeVector3d shift;
    double checkX, checkY, checkHoleX, checkHoleY, checkRotation, checkHoleRotation;
};

/// The sizes and offsets after the edge moved by `drag` toward `u`; false when a size would not stay above 0. The
/// outline follows the plate's frame, not the plate rotation that lays the holes out: the centre moves by half the
/// change along the edge's own side of the frame, and the check takes the plate turned as its outline is and the
/// holes turned as they are.
bool resize(const Plate& p, const Edge& edge, const AcGeVector3d& u, double drag, const AcGeTol& tol,
            const AcGePoint3dArray& outline, Stretched& out) {
    const AcGeVector3d side = (edge.alongD ? p.d : p.v) * (edge.plusSide ? 1.0 : -1.0);
    const bool grows = u.isCodirectionalTo(side, tol);
    out.length = p.length;
    out.width = p.width;
    (edge.alongD ? out.width : out.length) += grows ? drag : -drag;
    if (!(out.length > 0.0) || !(out.width > 0.0)) return false;
    const double half = edge.alongD ? (out.width - p.width) / 2 : (out.length - p.length) / 2;
    const AcGeVector3d shift = side * half;
    out.x = p.x + shift.dotProduct(p.a0);
    out.y = p.y + shift.dotProduct(p.b0);
    out.holeX = 0.0;
    out.holeY = 0.0;
    if (p.holes) keepHoles(p, out.x, out.y, out.holeX, out.holeY, tol);
    out.checkX = out.x;
    out.checkY = out.y;
    out.checkHoleX = out.holeX;
    out.checkHoleY = out.holeY;
    const AcGeVector3d widthSide = outline[1] - outline[2];
    out.checkRotation = widthSide.isZeroLength() ? p.rotation : p.a0.angleTo(widthSide, p.n);
    out.checkHoleRotation = p.rotation + p.holeRotation - out.checkRotation;
    return true;
}

/// An end plate's holes: columns toward -a and rows toward +b from the corner at +a, -b of the axes that the hole
/// builder lays them on, then turned by the hole rotation about their mean.
struct EndPlateHoles {
    AcGeVector3d n, a, b, turnedA, turnedB;
    int rows, columns;
    double rowSpacing, columnSpacing;
};

EndPlateHoles endPlateHoles(BasePlateSection& section, const Plate& p) {
    AcGeVector3d normal = section.get_normal();
    section.GetDicForStraightBolt(normal);
    const AcGeVector3d n = plate::holeNormal(normal, DbxUtils::m_tol);
    EndPlateHoles h{};
    h.n = n;
    h.a = plate::turnedBy(n.perpVector(), p.rotation, n);
    h.b = n.crossProduct(h.a);
    h.turnedA = plate::turnedBy(h.a, p.holeRotation, n);
    h.turnedB = plate::turnedBy(h.b, p.holeRotation, n);
    h.rows = section.getNumberRowBasePlate();
    h.columns = section.getNumberColumnBasePlate();
    h.rowSpacing = section.getBasePlateRowSpacing();
    h.columnSpacing = section.getBasePlateColumnSpacing();
    return h;
}

/// End plates stand on the insertion point whatever their offsets, so the plate itself moves by half the change
/// toward the dragged edge. The picked corners name the size as for base plates; the drag's side of the edge says
/// whether it grows. Hole offsets are measured from a corner: they take up the move and the change of size, so
/// that the holes stay where they are. False when the drag has no side or a size would not stay above 0.
bool resizeEndPlate(BasePlateSection& section, const Plate& p, const AcArray<int>& indices, const AcGePoint3d& first,
                    const AcGePoint3d& second, const AcGeVector3d& offset, Stretched& out) {
    const AcGeVector3d outward = first + (second - first) / 2 - p.base;
    if (outward.isZeroLength()) return false;
    const AcGeVector3d toEdge = outward.normal();
    const double along = offset.dotProduct(toEdge);
    if (along == 0.0) return false;
    const double change = along > 0 ? offset.length() : -offset.length();
    out.length = p.length;
    out.width = p.width;
    (edgeFromIndices(indices[0], indices[1]).alongD ? out.width : out.length) += change;
    if (!(out.length > 0.0) || !(out.width > 0.0)) return false;
    out.shift = toEdge * (change / 2);
    out.x = p.x;
    out.y = p.y;
    out.checkX = 0.0;
    out.checkY = 0.0;
    out.holeX = out.holeY = out.checkHoleX = out.checkHoleY = 0.0;
    out.checkRotation = p.rotation;
    out.checkHoleRotation = p.holeRotation;
    if (!p.holes) return true;
    const EndPlateHoles h = endPlateHoles(section, p);
    // The outline follows the member's frame, not the plate rotation that lays the holes out: the check takes the
    // plate turned as its outline is, and the holes turned as they are.
    const AcGePoint3dArray outline = section.getArrayPoint();
    const AcGeVector3d widthSide = outline[1] - outline[2];
    out.checkRotation = widthSide.isZeroLength() ? p.rotation : h.n.perpVector().angleTo(widthSide, h.n);
    out.checkHoleRotation = p.rotation + p.holeRotation - out.checkRotation;
    out.holeX = p.holeX + out.shift.dotProduct(h.a) + (out.width - p.width) / 2;
    out.holeY = p.holeY - out.shift.dotProduct(h.b) + (out.length - p.length) / 2;
    // The mean of the hole centres, which the rotation of the holes keeps and the stretch leaves in place.
    const AcGePoint3d mean = p.base - h.b * (p.length / 2) + h.a * (p.width / 2) - h.a * p.holeX + h.b * p.holeY +
                             h.b * (h.rowSpacing * (h.rows - 1) / 2) - h.a * (h.columnSpacing * (h.columns - 1) / 2);
    const AcGeVector3d fromCentre = mean - (p.base + out.shift);
    out.checkHoleX = fromCentre.dotProduct(h.turnedA);
    out.checkHoleY = fromCentre.dotProduct(h.turnedB);
    return true;
}

}  // namespace

Acad::ErrorStatus BasePlateSection::stretchEdges(AcDbObject* entity, const AcArray<int>& indices,
                                                 const AcGeVector3d& offset, bool endPlate) {
    const AcGeTol tol = looseTolerance();
    VantrelSteelComponent* member = VantrelSteelComponent::cast(entity);
    if (member == nullptr) return Acad::eOk;
    const AcGePoint3dArray outline = getArrayPoint();
    if (indices.length() == 4) {
        StretchRollback rollback(*member);
        AcGeMatrix3d move;
        transformBy(move.setToTranslation(offset));
        return member->updateSolid() ? Acad::eOk : rollback.restore();
    }
    if (indices.length() != 2 || !plate::areNeighbourCorners(indices[0], indices[1])) return Acad::eOk;
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return Acad::eOk;

    const Plate p = readPlate(*this, *member, *data, endPlate, tol);
    const AcGePoint3d& first = outline[indices[0]];
    const AcGePoint3d& second = outline[indices[1]];
    const AcGeVector3d u =
        DbxUtils::ProjectVectorToVector(p.n.crossProduct((first - second).normal()), offset).normal();
    // A drag along the edge has no side to grow to.
    if (u.length() < 0.5) return Acad::eOk;

    const Corners c = cornersAbout(p, centreOf(p, p.x, p.y));
    const AcGePoint3d corners[4] = {c.c1, c.c3, c.c4, c.c2};
    const AcGePoint3d endCorners[4] = {c.c2, c.c4, c.c3, c.c1};
    AcDbPolyline stretched;
    outlineThrough(stretched, endPlate ? endCorners : corners);
    const Acad::ErrorStatus status = stretched.moveStretchPointsAt(indices, offset);
    if (status != Acad::eOk) return status;
    if (DbxUtils::getPointListFromCurve(&stretched).isEmpty()) return Acad::eOk;

    Stretched to{};
    const bool resized = endPlate
                             ? resizeEndPlate(*this, p, indices, first, second, offset, to)
                             : resize(p, edgeFromIndices(indices[0], indices[1]), u, offset.length(), tol, outline, to);
    if (!resized) return Acad::eOk;
    if (!DbxUtils::ValidateBasePlate(to.length, to.width, getNumberRowBasePlate(), getBasePlateRowSpacing(),
                                     getNumberColumnBasePlate(), getBasePlateColumnSpacing(),
                                     getDiameterHoleBasePlate(), getBasePlateSlottedLength(), to.checkRotation,
                                     to.checkHoleRotation, to.checkX, to.checkY, to.checkHoleX, to.checkHoleY)) {
        return Acad::eOk;
    }
    data->SetDoubleValueAtField(platekey::kHoleOffsetX, to.holeX);
    data->SetDoubleValueAtField(platekey::kHoleOffsetY, to.holeY);
    data->SetDoubleValueAtField(platekey::kDepth, to.length);
    data->SetDoubleValueAtField(platekey::kWidth, to.width);
    if (endPlate) {
        AcGeMatrix3d move;
        data->transformBy(move.setToTranslation(to.shift));
    } else {
        data->SetDoubleValueAtField(platekey::kOffsetX, to.x);
        data->SetDoubleValueAtField(platekey::kOffsetY, to.y);
    }
    member->updateSolid();
    return Acad::eOk;
}

Acad::ErrorStatus EndPlateSection::moveStretchPointsAt(AcDbObject* entity, const AcArray<int>& indices,
                                                       const AcGeVector3d& offset) {
    return stretchEdges(entity, indices, offset, true);
}
