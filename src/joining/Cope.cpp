#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "joining/CopePaths.h"
#include "joining/CopeSection.h"
#include "joining/CopeWork.h"
#include "joining/FramedBox.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/CHaunchCircularSection.h"
#include "vantrel/profiles/CTaperedCircularSection.h"
#include "vantrel/sections/CWallSection.h"

namespace cope {

void CopeWork::addSurface(std::unique_ptr<AcDbSurface> surface, const AcGeVector3d& cutDirection, bool first) {
    if (!surface) return;
    if (first) {
        surfaces.insert(surfaces.begin(), std::move(surface));
        directions.insert(directions.begin(), cutDirection);
    } else {
        surfaces.push_back(std::move(surface));
        directions.push_back(cutDirection);
    }
}

void CopeWork::addCopeSolid(std::unique_ptr<AcDb3dSolid> solid) {
    if (!solid) return;
    if (solid->offsetBody(gap) != Acad::eOk) clearanceLost = true;
    copeSolids.push_back(std::move(solid));
}

namespace {

/// The middle of b's section seen along its path, from which the approach is judged: b's base point, but for a
/// rectangular wall on a line that rises or falls. Such a wall stands upright on its path, so that seen along the path
/// its section spans its outline's height times the cosine of the slope; the base point that it is drawn from lies
/// half that height along its vertical, square to the path, and on a steep slope near its top or above it.
AcGePoint3d sectionMiddle(VantrelSteelComponent& b) {
    const AcGePoint3d base = b.GetBasePointToDrawFromInsertPoint();
    const AcDbLine* line = AcDbLine::cast(b.getExtrudePath());
    SteelComponentData* data = b.get_steel_data_for_read();
    if (b.getSectionType() != kWallRectangle || line == nullptr || data == nullptr) return base;
    const AcGeVector3d run = line->endPoint() - line->startPoint();
    if (std::abs(run.z) <= 1e-9 * std::max(1.0, run.length())) return base;
    AcGePoint3dArray outline;
    if (data->getCollectionMeshAt(0, outline) != 1 || outline.isEmpty()) return base;
    const AcGeVector3d v = b.getVVertical().normal();
    double low = 1e300, high = -1e300;
    for (const AcGePoint3d& point : outline) {
        const double level = (point - base).dotProduct(v);
        low = std::min(low, level);
        high = std::max(high, level);
    }
    return base + v * ((low + high) / 2);
}

}  // namespace

bool takeMeasures(CopeWork& work) {
    VantrelSteelComponent* a = work.coped;
    VantrelSteelComponent* b = work.cutter;
    if (a == nullptr || b == nullptr || b->getExtrudePath() == nullptr) return false;
    work.startA = a->getStartPoint();
    work.endA = a->getEndPoint();
    work.depthB = b->GetDepthSteel();
    work.widthB = b->GetWidthSteel();
    const double depthA = a->GetDepthSteel(), widthA = a->GetWidthSteel();
    work.size = depthA > widthA ? depthA : widthA;
    work.baseA = a->GetBasePointToDrawFromInsertPoint();
    work.baseB = sectionMiddle(*b);
    work.normal = b->getNormal();
    work.vertical = b->getVVertical();
    work.direction = b->getDirection();
    work.coarse = geometry_support::fixedTolerance(0.1);
    work.meetA = work.judgedAtMiddle ? DbxUtils::GetMiddlePoint(work.startA, work.endA)
                                     : nearestOnSegment(*b->getExtrudePath(), work.startA, work.endA);
    const AcGeMatrix3d toStart = sectionToStart(*b->getExtrudePath(), work.meetA);
    work.startA = toStart * work.startA;
    work.endA = toStart * work.endA;
    work.baseA = toStart * work.baseA;
    return true;
}

namespace {

/// A hint along b's direction picks the side alone; both approach components become that side.
bool applyHint(CopeWork& work) {
    const AcGeVector3d& d = work.direction;
    if (work.hint.isZeroLength() || work.hint.isPerpendicularTo(d, work.coarse)) return false;
    work.meeting = Meeting::kHinted;
    const AcGeVector3d side = DbxUtils::ProjectVectorToVector(d, work.hint);
    if (side.isCodirectionalTo(d, work.coarse)) {
        work.flags.plusSide = true;
    } else {
        work.flags.minusSide = true;
    }
    work.approachVertical = side;
    work.approachSide = side;
    return true;
}

/// The segment across b's top face (faceSign 1) or its bottom face (-1): the outline's points at its highest or
/// lowest level, from the first to the last along D. A section whose base point is not the middle of its outline
/// (a tee, an angle, a channel) has its faces off the middle, and a tee's bottom face is its stem's end alone.
/// Where fewer than two points lie at that level (a round outline) the face spans b's width; without an outline,
/// b is taken as centred on its base point.
AcDbLine faceSegment(const CopeWork& work, double faceSign) {
    const AcGeVector3d v = work.vertical.normal(), d = work.direction.normal();
    const AcGePoint3d middle = work.baseB + v * (faceSign * work.depthB / 2);
    const AcGeVector3d half = d * (work.widthB / 2);
    AcDbLine centred(middle - half, middle + half);
    SteelComponentData* data = work.cutter->get_steel_data_for_read();
    AcGePoint3dArray outline;
    if (data != nullptr) data->getCollectionMeshAt(0, outline);
    if (outline.length() < 3) return centred;
    double level = -1e300;
    for (const AcGePoint3d& point : outline) level = std::max(level, faceSign * (point - work.baseB).dotProduct(v));
    const double tolerance = 1e-9 * std::max(1.0, work.depthB + work.widthB);
    double from = 1e300, to = -1e300;
    int onFace = 0;
    for (const AcGePoint3d& point : outline) {
        const AcGeVector3d offset = point - work.baseB;
        if (faceSign * offset.dotProduct(v) < level - tolerance) continue;
        ++onFace;
        from = std::min(from, offset.dotProduct(d));
        to = std::max(to, offset.dotProduct(d));
    }
    const AcGePoint3d onLevel = work.baseB + v * (faceSign * level);
    if (onFace < 2 || to - from <= tolerance) return AcDbLine(onLevel - half, onLevel + half);
    return AcDbLine(onLevel + d * from, onLevel + d * to);
}

/// Whether the coped member's axis, seen in b's cross-section, passes through b's top face (faceSign 1) or its
/// bottom face (-1).
bool crossesFace(const CopeWork& work, const AcGePoint3d& base, const AcGeVector3d& along, double faceSign) {
    if (along.isZeroLength() || work.size <= 0.0) return false;
    const AcDbLine axis(base, base + along * work.size);
    const AcDbLine face = faceSegment(work, faceSign);
    AcGePoint3dArray hits;
    return axis.intersectWith(&face, AcDb::kExtendThis, hits) == Acad::eOk && !hits.isEmpty();
}

void chooseFaces(CopeWork& work, const AcGeVector3d& along) {
    CopeFlags& flags = work.flags;
    const AcGeTol& tol = work.coarse;
    const bool above = work.approachVertical.isCodirectionalTo(work.vertical, tol);
    const bool plus = work.approachSide.isCodirectionalTo(work.direction, tol);
    work.above = above;
    if (along.isZeroLength()) {
        work.meeting = Meeting::kAlongAxis;
    } else if (along.isParallelTo(work.vertical, tol)) {
        work.meeting = Meeting::kAlongV;
    } else if (along.isParallelTo(work.direction, tol)) {
        work.meeting = Meeting::kAlongD;
    } else {
        work.meeting = Meeting::kOblique;
    }
    if (along.isParallelTo(work.vertical, tol)) {
        flags.sideCut = false;
        (above ? flags.firstFace : flags.secondFace) = true;
    } else if (along.isParallelTo(work.direction, tol)) {
        flags.faceCut = false;
        (plus ? flags.plusSide : flags.minusSide) = true;
    } else {
        (plus ? flags.plusSide : flags.minusSide) = true;
        // Oblique members take the face opposite the side they lie on.
        (above ? flags.secondFace : flags.firstFace) = true;
    }
}

void checkFaceCrossing(CopeWork& work, const AcGePoint3d& base, const AcGeVector3d& along) {
    CopeFlags& flags = work.flags;
    if (flags.firstFace && flags.sideCut) {
        if (crossesFace(work, base, along, -1.0)) {
            flags.firstFace = false;
            flags.secondFace = true;
            flags.sideCut = false;
        }
    } else if (flags.secondFace && flags.sideCut) {
        if (crossesFace(work, base, along, 1.0)) {
            flags.firstFace = true;
            flags.secondFace = false;
            flags.sideCut = false;
        }
    }
}

/// The run of a straight b between its start outline and that outline carried along the path to its end: a point lies
/// `along` its normal from the origin, 0 at the start outline and `length` at the end outline. A wall standing upright
/// on a rising or falling line has its end outlines so, aslant across its axis.
struct UprightRun {
    AcGePoint3d origin;
    AcGeVector3d normal;
    double length = 0.0, tolerance = 0.0;

    double along(const AcGePoint3d& point) const { return (point - origin).dotProduct(normal); }
    bool holds(const AcGePoint3d& point) const {
        const double at = along(point);
        return at >= -tolerance && at <= length + tolerance;
    }
};

/// None where the outline carried along the line does not move forward.
std::optional<UprightRun> uprightRunOf(const AcDbLine& line, const AcGePoint3dArray& startOutline) {
    const AcGeVector3d run = line.endPoint() - line.startPoint();
    AcGeVector3d normal = normalOfPoints(startOutline);
    if (normal.isZeroLength() || std::abs(normal.dotProduct(run)) <= 1e-6 * run.length()) normal = run.normal();
    if (normal.dotProduct(run) < 0) normal = -normal;
    UprightRun upright{meanOfPoints(startOutline), normal, run.dotProduct(normal)};
    if (!(upright.length > 0.0)) return std::nullopt;
    upright.tolerance = 1e-9 * std::max(1.0, upright.length);
    return upright;
}

// "TOP_OF_WALL" of a wall whose top stays level whatever its path does.
constexpr int kLevelTop = 0;

/// The elevation of the level top of b, a rectangular, tee or tapered tee wall whose top stays level on a rising or
/// falling line, standing upright on it: the path's start plus the wall's depth, where its body is cut level, no higher
/// than the top it stores. None for any other cutter.
std::optional<double> levelTopOfWall(const VantrelSteelComponent& b) {
    const int type = b.getSectionType();
    if (type != kWallTee && type != kWallTaperedTee) return levelTopOnSlope(b);
    auto* data = dynamic_cast<CWallSection*>(b.get_steel_data_for_read());
    const AcDbLine* line = AcDbLine::cast(b.getExtrudePath());
    if (data == nullptr || line == nullptr || data->getTopOfWall() != kLevelTop) return std::nullopt;
    const AcGePoint3d start = line->startPoint();
    const AcGeVector3d run = line->endPoint() - start;
    if (std::abs(run.z) <= 1e-9 * std::max(1.0, run.length())) return std::nullopt;
    const double depth = data->getWallDepth();
    AcGeVector3d direction, up, across;
    data->CalculateVectors(0, direction, up, across);
    if (!up.normal().isEqualTo(AcGeVector3d::kZAxis, AcGeTol()) ||
        depth > data->getWallTopElevation() - start.z + 1e-9 * std::max(1.0, std::abs(depth)))
        return std::nullopt;
    return start.z + depth;
}

/// Where a's axis leaves b, a rectangular or tee wall whose top stays level on a rising or falling line, through that
/// top: the point of the axis at that level, between a's ends or at its lower end, where that point lies within the
/// wall's run and the axis, from a's lower end, reaches the level before the plane of b's start outline, which it
/// crosses `toStart` of the way from a's start to its end. A member lying along such a wall's path and running out past
/// its start leaves it so where the path climbs toward the start, whether it is joined inside the wall or comes in
/// through its lower end face. One whose lower end lies at the top dips into the wall there only, whichever way it
/// runs. None where it reaches that plane first or does not reach the top.
std::optional<AcGePoint3d> leavingThroughLevelTop(const CopeWork& work, const AcGePoint3dArray& startOutline,
                                                  double toStart) {
    const std::optional<double> level = levelTopOfWall(*work.cutter);
    const AcDbLine* line = AcDbLine::cast(work.cutter->getExtrudePath());
    const AcGeVector3d run = work.endA - work.startA;
    if (!level || line == nullptr || std::abs(run.z) <= 1e-9 * run.length()) return std::nullopt;
    // a's lower end, at 0 or 1 along it, at or below the top, and its higher end above it.
    const double fromBelow = run.z > 0.0 ? 0.0 : 1.0;
    const AcGePoint3d& below = fromBelow == 0.0 ? work.startA : work.endA;
    const AcGePoint3d& above = fromBelow == 0.0 ? work.endA : work.startA;
    const double tolerance = 1e-9 * std::max(1.0, std::abs(*level));
    if (below.z > *level + tolerance || !(above.z > *level)) return std::nullopt;
    const bool atTop = below.z >= *level - tolerance;
    const double toTop = (*level - work.startA.z) / run.z;
    // From a's lower end the top comes first.
    if (!atTop && (std::abs(toTop - fromBelow) >= std::abs(toStart - fromBelow) ||
                   (toTop - fromBelow) * (toStart - fromBelow) <= 0))
        return std::nullopt;
    const std::optional<UprightRun> upright = uprightRunOf(*line, startOutline);
    const AcGePoint3d leaving = atTop ? below : work.startA + run * toTop;
    if (!upright || !upright->holds(leaving)) return std::nullopt;
    return leaving;
}

/// The end of a member along b's axis that the cope cuts: the one nearer b's start, seen from b's base point, where b's
/// start outline stands square to its path. A wall standing upright on a rising or falling line has its start face
/// aslant across its axis, and a member along that axis at the wall's mid height meets it far along the path from the
/// base point: the ends are seen from where a's axis crosses the plane of that start outline instead, or where it
/// leaves a wall whose top stays level through that top before it gets there, which is where it meets the wall.
int endAlongAxis(const CopeWork& work) {
    AcGePoint3d from = work.baseB;
    SteelComponentData* data = work.cutter->get_steel_data_for_read();
    AcGePoint3dArray outline;
    AcDbCurve* path = work.cutter->getExtrudePath();
    if (data != nullptr && path != nullptr && data->getCollectionMeshAt(0, outline) == 1 && outline.length() >= 3) {
        const AcGeVector3d normal = normalOfPoints(outline), tangent = DbxUtils::getDirVectorAtStartCurve(path);
        const AcGeVector3d run = work.endA - work.startA;
        const double across = run.dotProduct(normal);
        if (!normal.isZeroLength() && !tangent.isZeroLength() && normal.crossProduct(tangent).length() > 1e-6 &&
            std::abs(across) > 1e-9 * run.length()) {
            const double toStart = (meanOfPoints(outline) - work.startA).dotProduct(normal) / across;
            from = work.startA + run * toStart;
            if (const std::optional<AcGePoint3d> top = leavingThroughLevelTop(work, outline, toStart)) from = *top;
        }
    }
    return work.startA.distanceTo(from) > work.endA.distanceTo(from) ? 1 : 0;
}

/// The box about b's outlines seen along its path: their reach along b's D and V from its base point.
struct SeenBox {
    double fromD = 1e300, toD = -1e300, fromV = 1e300, toV = -1e300;
    double tolerance = 0.0;

    bool holds(const CopeWork& work, const AcGePoint3d& point) const {
        const AcGeVector3d offset = point - work.baseB;
        const double across = offset.dotProduct(work.direction.normal()),
                     up = offset.dotProduct(work.vertical.normal());
        return across >= fromD - tolerance && across <= toD + tolerance && up >= fromV - tolerance &&
               up <= toV + tolerance;
    }
};

SeenBox seenBoxOf(const CopeWork& work, SteelComponentData& data) {
    SeenBox box;
    const AcGeVector3d d = work.direction.normal(), v = work.vertical.normal();
    for (int loop = 0; loop < data.getNumberCollectionMesh(); ++loop) {
        AcGePoint3dArray outline;
        if (data.getCollectionMeshAt(loop, outline) != 1) continue;
        for (const AcGePoint3d& point : outline) {
            const AcGeVector3d offset = point - work.baseB;
            box.fromD = std::min(box.fromD, offset.dotProduct(d));
            box.toD = std::max(box.toD, offset.dotProduct(d));
            box.fromV = std::min(box.fromV, offset.dotProduct(v));
            box.toV = std::max(box.toV, offset.dotProduct(v));
        }
    }
    box.tolerance = 1e-9 * std::max(1.0, work.depthB + work.widthB);
    return box;
}

/// Whether a's start or end lies beyond the straight b's start outline or its end outline: the start outline, which a
/// wall on a rising or falling line stands upright, carried along the path to its end.
bool reachesPastEnds(const CopeWork& work, const AcDbLine& line, const AcGePoint3dArray& startOutline) {
    const std::optional<UprightRun> upright = uprightRunOf(line, startOutline);
    return upright && (!upright->holds(work.startA) || !upright->holds(work.endA));
}

/// Whether a lies along the straight b and reaches out past one of its ends: it runs within a twentieth of a radian of
/// b's line, both its ends, seen along b's path, lie within the box about b's outlines, and one of them lies beyond
/// b's start or end outline. Such a member meets b through an end face, and its ends seen in b's section lie so near
/// together that a hair's tilt puts its middle on either side of b's base point: which end meets b is told along b's
/// axis, as for a member lying on it. One farther off the line may leave b through a face along it, a level top above
/// a rising or falling path among them, which the box about b's outlines does not show.
bool liesAlongCutter(const CopeWork& work) {
    constexpr double kOffLine = 0.05;
    const AcDbLine* line = AcDbLine::cast(work.cutter->getExtrudePath());
    SteelComponentData* data = work.cutter->get_steel_data_for_read();
    if (line == nullptr || data == nullptr || work.direction.isZeroLength() || work.vertical.isZeroLength())
        return false;
    const AcGeVector3d axis = (line->endPoint() - line->startPoint()).normal(), run = work.endA - work.startA;
    if (axis.isZeroLength() || (run - axis * run.dotProduct(axis)).length() > kOffLine * run.length()) return false;
    AcGePoint3dArray startOutline;
    if (data->getCollectionMeshAt(0, startOutline) != 1 || startOutline.length() < 3) return false;
    const SeenBox box = seenBoxOf(work, *data);
    return box.holds(work, work.startA) && box.holds(work, work.endA) && reachesPastEnds(work, *line, startOutline);
}

/// The end of a at which it lies within b, a rectangular or tee wall whose top stays level on a rising or falling line,
/// and from which its axis leaves b through that top: a's lower end lies at or below the top, within the wall's run
/// between its upright end faces, between its outline's sides and above its foot on the path, and the point where the
/// axis reaches the top lies within the run and across the top, a tee's stem. Along the rising or falling path b's
/// section does not show that top, which the path carries up or down: there a member leaving through the top crosses
/// the section's side and is seen to leave b through it. None for any other member or cutter.
std::optional<int> endLeavingThroughLevelTop(const CopeWork& work) {
    const std::optional<double> level = levelTopOfWall(*work.cutter);
    const AcDbLine* line = AcDbLine::cast(work.cutter->getExtrudePath());
    SteelComponentData* data = work.cutter->get_steel_data_for_read();
    AcGePoint3dArray outline;
    if (!level || line == nullptr || data == nullptr || data->getCollectionMeshAt(0, outline) != 1 ||
        outline.length() < 3)
        return std::nullopt;
    const AcGeVector3d run = work.endA - work.startA;
    if (std::abs(run.z) <= 1e-9 * run.length()) return std::nullopt;
    const int lowerEnd = run.z > 0.0 ? 0 : 1;
    const AcGePoint3d& lower = lowerEnd == 0 ? work.startA : work.endA;
    const double tolerance = 1e-9 * std::max(1.0, std::abs(*level));
    if (lower.z > *level + tolerance) return std::nullopt;
    const std::optional<UprightRun> upright = uprightRunOf(*line, outline);
    if (!upright) return std::nullopt;
    const AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(upright->normal).normal();
    if (across.isZeroLength()) return std::nullopt;
    // The wall between its sides, and its foot carried back along the path to the start outline.
    const AcGeVector3d path = line->endPoint() - line->startPoint();
    const double risePerRun = path.z / path.dotProduct(upright->normal);
    double fromSide = 1e300, toSide = -1e300, foot = 1e300, outlineTop = -1e300;
    for (const AcGePoint3d& point : outline) {
        const double aside = (point - upright->origin).dotProduct(across);
        fromSide = std::min(fromSide, aside);
        toSide = std::max(toSide, aside);
        foot = std::min(foot, point.z);
        outlineTop = std::max(outlineTop, point.z);
    }
    const double sideTolerance = 1e-9 * std::max(1.0, toSide - fromSide);
    // The top itself: the span of the outline's highest points, a tee's stem between its flanges' outstands.
    double fromTop = 1e300, toTop = -1e300;
    for (const AcGePoint3d& point : outline) {
        if (point.z < outlineTop - 1e-9 * std::max(1.0, outlineTop - foot)) continue;
        const double aside = (point - upright->origin).dotProduct(across);
        fromTop = std::min(fromTop, aside);
        toTop = std::max(toTop, aside);
    }
    const auto between = [&](const AcGePoint3d& point, double from, double to) {
        const double aside = (point - upright->origin).dotProduct(across);
        return aside >= from - sideTolerance && aside <= to + sideTolerance;
    };
    const AcGePoint3d leaving = work.startA + run * ((*level - work.startA.z) / run.z);
    const double lowerAbovePath = lower.z - upright->along(lower) * risePerRun - foot;
    if (!upright->holds(lower) || !upright->holds(leaving) || !between(lower, fromSide, toSide) ||
        !between(leaving, fromTop, toTop) || lowerAbovePath < -tolerance)
        return std::nullopt;
    return lowerEnd;
}

}  // namespace

void analyseApproach(CopeWork& work, int& end) {
    if (applyHint(work)) return;
    const AcGePlane section(work.baseB, work.normal);
    const AcGePoint3d base = work.baseA.project(section, work.normal);
    const AcGePoint3d start = work.startA.project(section, work.normal);
    const AcGePoint3d finish = work.endA.project(section, work.normal);
    const AcGeVector3d span = finish - start;
    const AcGePoint3d middle = start + span.normal() * (span.length() / 2);
    const AcGeVector3d w = (middle - work.baseB).normal();
    work.approachVertical = w;
    work.approachSide = w;
    if (!w.isPerpendicularTo(work.vertical, work.coarse)) {
        work.approachVertical = DbxUtils::ProjectVectorToVector(work.vertical, w);
    }
    if (!w.isPerpendicularTo(work.direction, work.coarse)) {
        work.approachSide = DbxUtils::ProjectVectorToVector(work.direction, w);
    }
    const AcGeVector3d along = span.normal();
    const bool endOn = along.isZeroLength() || liesAlongCutter(work);
    // A member seen end on along a rectangular wall is cut by prisms laid level at its top; a tee wall's lofts are not.
    const int type = work.cutter->getSectionType();
    const bool tee = type == kWallTee || type == kWallTaperedTee;
    const std::optional<int> throughTop = along.isZeroLength() && !tee ? std::nullopt : endLeavingThroughLevelTop(work);
    if (endOn) {
        end = endAlongAxis(work);
    } else if (throughTop) {
        end = *throughTop;
    } else {
        end = DbxUtils::ProjectVectorToVector(along, w).isCodirectionalTo(along) ? 0 : 1;
    }
    work.end = end;
    chooseFaces(work, along);
    checkFaceCrossing(work, base, along);
    if (throughTop) {
        // As on a level wall, where its axis crosses the top face: the face cut over the top alone.
        CopeFlags& flags = work.flags;
        flags.sideCut = false;
        flags.faceCut = true;
        flags.firstFace = true;
        flags.secondFace = false;
        work.above = true;
        work.approachVertical = work.vertical;
        work.leavesThroughTop = true;
    }
}

namespace {

using Stage = void (*)(CopeWork&);

struct OutlineStage {
    std::initializer_list<int> types;
    Stage stage;
};

const OutlineStage kOutlineStages[] = {
    {{kWideFlange, kChannel, kAngle, kTee, kZShape, kDoubleAngle, kChannelLip, kAngleLip}, buildRolledOutlines},
    {{kStructuralTubing, kFlatBar, kConcreteRectangular, kWallRectangle}, buildRectangleOutlines},
    {{kRoundBar, kStructuralPipe, kConcreteCircular}, buildCircleOutlines},
    {{kTaperedWideFlange, kTaperedCircular, kHaunchWideFlange, kHaunchCircular, kWallTee, kWallTaperedTee},
     buildStationLists},
    {{kPlate}, buildPlateSurface},
    {{kBasePlate, kEndPlate}, buildBaseOrEndPlateSurface},
};

bool isOneOf(int type, std::initializer_list<int> types) {
    for (const int listed : types) {
        if (listed == type) return true;
    }
    return false;
}

bool isLofted(int type) {
    return isOneOf(
        type, {kTaperedWideFlange, kTaperedCircular, kHaunchWideFlange, kHaunchCircular, kWallTee, kWallTaperedTee});
}

bool isPlate(int type) {
    return isOneOf(type, {kPlate, kBasePlate, kEndPlate});
}

/// Whether b is a tee wall. Its cut is the one the approach analysis chose, or for a member that comes down beside the
/// top of a leaning stem, or onto a flange beside the stem, the side cut there, not one judged from a's section: what
/// the cut leaves is measured against the wall.
bool isTeeWall(int type) {
    return isOneOf(type, {kWallTee, kWallTaperedTee});
}

}  // namespace

void buildOutlines(CopeWork& work) {
    for (const OutlineStage& entry : kOutlineStages) {
        if (isOneOf(work.sectionType, entry.types)) {
            entry.stage(work);
            return;
        }
    }
}

bool usesPrismTail(int sectionType) {
    return !isLofted(sectionType) && !isPlate(sectionType);
}

namespace {

/// The end of a that the cope cuts: the one the approach analysis found, or, with a hint, which leaves the end to the
/// caller, the one nearer b's path; -1 where the two are as near or cannot be measured.
int copedEnd(const CopeWork& work, const AcGePoint3d& start, const AcGePoint3d& finish) {
    if (work.meeting != Meeting::kHinted) return work.end;
    const AcDbCurve& path = *work.cutter->getExtrudePath();
    AcGePoint3d nearStart, nearFinish;
    if (path.getClosestPointTo(start, nearStart) != Acad::eOk ||
        path.getClosestPointTo(finish, nearFinish) != Acad::eOk)
        return -1;
    const double fromStart = start.distanceTo(nearStart), fromFinish = finish.distanceTo(nearFinish);
    if (fromStart == fromFinish) return -1;
    return fromStart < fromFinish ? 0 : 1;
}

/// The volume of the body beyond a's middle, on the side of the end not coped; 0 where none is, -1 where the body
/// cannot be sliced there or the coped end is not known. A plane that misses the body slices nothing off it, on
/// whichever side the body lies: a body that lies wholly on the coped side has no far half.
double farHalfVolume(const CopeWork& work, const AcDb3dSolid& body) {
    const AcGePoint3d start = work.coped->getStartPoint(), finish = work.coped->getEndPoint();
    const int end = copedEnd(work, start, finish);
    if (end < 0) return -1;
    const AcGeVector3d away = end == 0 ? finish - start : start - finish;
    if (away.isZeroLength() || body.isNull()) return -1;
    const AcGePoint3d middle = start + (finish - start) * 0.5;
    AcDb3dSolid kept(body);
    AcDb3dSolid* other = nullptr;
    if (kept.getSlice(AcGePlane(middle, away.normal()), true, other) != Acad::eOk) return -1;
    const bool sliced = other != nullptr;
    delete other;
    if (kept.isNull()) return 0;
    double volume = 0, moments[3], products[3], principal[3], gyration[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    if (kept.getMassProp(volume, centroid, moments, products, principal, axes, gyration, extents) != Acad::eOk)
        return -1;
    return !sliced && (centroid - middle).dotProduct(away) < 0 ? 0 : volume;
}

double volumeTolerance(double volume) {
    return std::max(1e-3, 1e-7 * volume);
}

/// The volume that the two bodies share, 0 where they do not meet; -1 where the modeler cannot tell.
double sharedVolume(const AcDb3dSolid& first, const AcDb3dSolid& second) {
    AcDb3dSolid shared(first), other(second);
    if (shared.booleanOper(AcDb::kBoolIntersect, &other) != Acad::eOk) return -1;
    return shared.isNull() ? 0.0 : DbxUtils::GetSolidVolume(&shared);
}

/// Whether the boxes of the two bodies lie farther apart than the distance along some axis of the world.
bool boxesApart(const AcDb3dSolid& first, const AcDb3dSolid& second, double distance) {
    AcDbExtents one, other;
    if (first.getGeomExtents(one) != Acad::eOk || second.getGeomExtents(other) != Acad::eOk) return false;
    const AcGeVector3d below = other.minPoint() - one.maxPoint(), above = one.minPoint() - other.maxPoint();
    for (int axis = 0; axis < 3; ++axis) {
        if (below[axis] > distance || above[axis] > distance) return true;
    }
    return false;
}

/// How far the cuts hold a off b: the gap, or the setback where that is smaller and a chain built was moved by the gap
/// less the setback or fitted to a's flanges, which holds a's end the setback off the faces it follows in place of the
/// gap. Every other face keeps the gap: a chain that follows it, grown by the gap, takes whatever of a comes nearer.
double clearanceOf(const CopeWork& work) {
    const bool setbackHeld = work.setback > 0.0 && (work.flags.setbackHeld || work.flags.fitted);
    return setbackHeld ? std::min(work.gap, work.setback) : work.gap;
}

/// Whether the body comes into b's clearance: shares more than a sliver with b or, with a clearance, with b grown by
/// it; where the modeler cannot grow b, the body grown by the clearance is asked instead. Where neither can be grown,
/// or the shared part cannot be measured, the body is taken to lie within the clearance unless their boxes lie farther
/// apart. Without a clearance, a body whose overlap with b cannot be measured is taken to lie clear of it.
bool withinClearance(const CopeWork& work, const AcDb3dSolid& body, double tolerance) {
    if (body.isNull()) return false;
    const AcDb3dSolid& cutter = *work.cutter;
    if (sharedVolume(body, cutter) > tolerance) return true;
    const double clearance = clearanceOf(work);
    if (!(clearance > 0.0) || boxesApart(body, cutter, clearance)) return false;
    AcDb3dSolid grownCutter(cutter);
    if (grownCutter.offsetBody(clearance) == Acad::eOk) {
        const double shared = sharedVolume(body, grownCutter);
        if (shared >= 0.0) return shared > tolerance;
    }
    AcDb3dSolid grownBody(body);
    if (grownBody.offsetBody(clearance) == Acad::eOk) {
        const double shared = sharedVolume(grownBody, cutter);
        if (shared >= 0.0) return shared > tolerance;
    }
    return true;
}

}  // namespace

void checkPieces(CopeWork& work) {
    if (work.copeSolids.empty() || work.cutterPath == nullptr) return;
    if (AcDbLine::cast(work.cutterPath) != nullptr && !isRoundSection(work.coped->getSectionType()) &&
        !isLofted(work.sectionType) && !work.judgedOnBody && !work.levelTop) {
        return;
    }
    AcDb3dSolid body(*work.coped);
    const double before = DbxUtils::GetSolidVolume(&body);
    const double farBefore = farHalfVolume(work, body);
    for (const auto& solid : work.copeSolids) {
        AcDb3dSolid cutter(*solid);
        if (body.booleanOper(AcDb::kBoolSubtract, &cutter) != Acad::eOk) {
            work.piecesLeft = true;
            return;
        }
    }
    // Cope solids that take the whole member take its far half with the rest.
    if (body.isNull()) {
        work.farHalfCut = true;
        return;
    }
    // Only a cope that takes nothing, has lost a stretch or cuts into a tee wall pays for measuring an overlap.
    const double after = DbxUtils::GetSolidVolume(&body);
    if (before - after <= volumeTolerance(before)) {
        work.nothingTaken = withinClearance(work, *work.coped, volumeTolerance(before));
    } else if (work.seenEndOn) {
        // The cuts take b's outline whole, pockets and all, and the copy runs on past b's ends by a's size: a member
        // needs none where it lies clear of the copy's box grown by the clearance.
        work.clearCut = boxesApart(*work.coped, *work.cutterCopy, clearanceOf(work));
    }
    if (work.stretchLost || isTeeWall(work.sectionType))
        work.cutterLeft = withinClearance(work, body, volumeTolerance(before));
    const double farAfter = farHalfVolume(work, body);
    if (farBefore > 0 && farAfter >= 0) work.farHalfCut = farBefore - farAfter > volumeTolerance(farBefore);
    AcArray<AcDb3dSolid*> apart;
    const Acad::ErrorStatus status = body.separateBody(apart);
    for (AcDb3dSolid* piece : apart) delete piece;
    work.piecesLeft = status != Acad::eOk || !apart.isEmpty();
}

namespace {

/// The straight member's own frame, along its path, its vertical and square to both, as the motion from the world
/// into it; none where the member has no length or its vertical lies along it.
std::optional<AcGeMatrix3d> ownFrame(const VantrelSteelComponent& member) {
    const AcGeVector3d along = (member.getEndPoint() - member.getStartPoint()).normal();
    AcGeVector3d up = member.getVVertical();
    up = (up - along * up.dotProduct(along)).normal();
    if (along.isZeroLength() || up.isZeroLength()) return std::nullopt;
    return AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, along, up, along.crossProduct(up), AcGePoint3d::kOrigin,
                                       AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
}

/// Whether b comes within `reached`, a's box in its own frame grown by the reach, so that what a holds between its
/// steel, a channel's pocket or a tube's bore, counts as a's, as a cut takes it. A straight rolled or hollow b counts
/// as its own box, its pockets and bore filled, as its cuts take them. The boxes settle it where they lie clearly
/// apart, or b's own box clearly overlaps; the modeler is asked only where they do not. True where it cannot tell.
bool nearBox(const CopeWork& work, const VantrelSteelComponent& b, const FramedBox& reached) {
    const bool boxed =
        isOneOf(work.sectionType, {kWideFlange, kChannel, kAngle, kTee, kZShape, kDoubleAngle, kChannelLip, kAngleLip,
                                   kStructuralTubing, kStructuralPipe, kTaperedCircular, kHaunchCircular}) &&
        AcDbLine::cast(b.getExtrudePath()) != nullptr;
    FramedBox bounds;
    if (boxed) {
        const std::optional<AcGeMatrix3d> frame = ownFrame(b);
        if (!frame || !boxIn(b, *frame, bounds)) return true;
        const BoxesMeet meet = boxesMeet(reached, bounds);
        if (meet != BoxesMeet::kUnknown) return meet == BoxesMeet::kOverlap;
    } else if (boxIn(b, reached.toOwn, bounds) && boxesMeet(reached, bounds) == BoxesMeet::kApart) {
        // b lies within its bounds, so bounds clear of a's box leave b clear of it.
        return false;
    }
    AcDb3dSolid near, cutter(b);
    if (!boxSolid(reached, near) || (boxed && !boxSolid(bounds, cutter))) return true;
    if (near.booleanOper(AcDb::kBoolIntersect, &cutter) != Acad::eOk) return true;
    return !near.isNull();
}

/// How far the cuts of a round b stand off its circle at most: they follow the polygon of 12-degree sides about it.
double polygonStandOff(const CopeWork& work) {
    constexpr double kCircleStep = 0.20943951023931953;
    double diameter = 0.0;
    SteelComponentData* data = work.cutter->get_steel_data_for_read();
    if (auto* tapered = dynamic_cast<CTaperedCircularSection*>(data)) {
        diameter = std::max(tapered->getStartDiameter(), tapered->getEndDiameter());
    } else if (auto* haunch = dynamic_cast<CHaunchCircularSection*>(data)) {
        diameter = std::max(
            {haunch->getHaunchStartDiameter(), haunch->getHaunchTubeDiameter(), haunch->getHaunchEndDiameter()});
    } else if (isOneOf(work.sectionType, {kRoundBar, kStructuralPipe, kConcreteCircular})) {
        diameter = work.depthB;
    }
    return diameter / 2 * (1 / std::cos(kCircleStep / 2) - 1);
}

}  // namespace

void checkClearOfCutter(CopeWork& work) {
    if (work.copeSolids.empty()) return;
    // A cut fitted to a's flanges or moved by the setback holds a's end the setback off the faces it follows.
    const bool setbackHeld = work.setback > 0.0 && (work.flags.setbackHeld || work.flags.fitted);
    // A tenth of a millimetre more stands for the modeler's noise on the cuts.
    const double reach = (setbackHeld ? std::max(work.gap, work.setback) : work.gap) + polygonStandOff(work) + 0.1;
    // a's box, taken once for every question below, holds a's body, so a member that overlaps b's copy comes within
    // it: the box alone settles most copes. a comes near where it comes near b's copy, which the cuts follow and which
    // runs on past b's ends by a's size, or b itself, of which the copy of a haunched b on an arc that lost a stretch
    // holds only a part.
    const std::optional<AcGeMatrix3d> frame = ownFrame(*work.coped);
    FramedBox own;
    if (!frame || !boxIn(*work.coped, *frame, own)) return;
    const FramedBox reached = grownBy(own, reach);
    if (nearBox(work, *work.cutterCopy, reached) || nearBox(work, *work.cutter, reached)) return;
    AcDb3dSolid body(*work.coped);
    std::optional<double> tolerance;
    for (const auto& solid : work.copeSolids) {
        // A cope solid whose box lies clear of a's takes nothing of it.
        FramedBox bounds;
        if (boxIn(*solid, own.toOwn, bounds) && boxesMeet(own, bounds) == BoxesMeet::kApart) continue;
        if (!tolerance) tolerance = volumeTolerance(DbxUtils::GetSolidVolume(&body));
        const double taken = sharedVolume(body, *solid);
        if (taken < 0.0 || taken > *tolerance) {
            work.takenClear = true;
            return;
        }
    }
}

namespace {

// The tops of a tee wall's stem in each of its 8-point station outlines: the +D corner, then the -D corner.
constexpr int kTeeOutlinePoints = 8;
constexpr int kStemTopPlus = 3;
constexpr int kStemTopMinus = 4;

/// The tops of the stem in the member's station outlines, both corners of each.
AcGePoint3dArray stemTops(const VantrelSteelComponent& member) {
    AcGePoint3dArray tops;
    SteelComponentData* data = member.get_steel_data_for_read();
    if (data == nullptr) return tops;
    for (int loop = 0; loop < data->getNumberCollectionMesh(); ++loop) {
        AcGePoint3dArray outline;
        if (data->getCollectionMeshAt(loop, outline) != 1 || outline.length() != kTeeOutlinePoints) continue;
        tops.append(outline[kStemTopPlus]);
        tops.append(outline[kStemTopMinus]);
    }
    return tops;
}

/// The plane of the wall's top, its normal toward b's vertical; none where the tops of the stem lie in no one plane.
std::optional<AcGePlane> topPlane(const CopeWork& work) {
    const AcGePoint3dArray tops = stemTops(*work.cutterCopy);
    if (tops.length() < 3) return std::nullopt;
    AcGeVector3d normal;
    for (int i = 2; i < tops.length() && normal.isZeroLength(); ++i) {
        const AcGeVector3d across = (tops[1] - tops[0]).crossProduct(tops[i] - tops[0]);
        if (across.length() > 1e-9 * (tops[1] - tops[0]).length() * (tops[i] - tops[0]).length())
            normal = across.normal();
    }
    if (normal.isZeroLength()) return std::nullopt;
    if (normal.dotProduct(work.vertical) < 0) normal = -normal;
    double size = 0.0;
    for (const AcGePoint3d& top : tops) size = std::max(size, top.distanceTo(tops[0]));
    for (const AcGePoint3d& top : tops) {
        if (std::abs((top - tops[0]).dotProduct(normal)) > 1e-9 * std::max(1.0, size)) return std::nullopt;
    }
    return AcGePlane(tops[0], normal);
}

}  // namespace

bool triesBesideStem(const CopeWork& work) {
    const CopeFlags& flags = work.flags;
    if (work.besideStem || !isTeeWall(work.sectionType) || flags.sideCut || !flags.firstFace) return false;
    if (work.clearanceLost || work.chainLost || work.endsLost || work.copeSolids.empty()) return false;
    return work.cutterLeft || work.piecesLeft || work.farHalfCut || work.nothingTaken || work.takenClear;
}

void turnToStemSide(CopeWork& work) {
    CopeFlags& flags = work.flags;
    flags.firstFace = flags.secondFace = false;
    flags.faceCut = false;
    const AcGePoint3dArray tops = stemTops(*work.cutter);
    if (tops.length() < 2) {
        flags.sideCut = false;
        return;
    }
    // a's points and b's first station both lie in b's start section.
    const AcGePoint3d middle = DbxUtils::GetMiddlePoint(work.startA, work.endA);
    const AcGePoint3d top = DbxUtils::GetMiddlePoint(tops[0], tops[1]);
    const AcGeVector3d d = work.direction.normal();
    const bool plus = (middle - top).dotProduct(d) > 0;
    flags.sideCut = true;
    flags.plusSide = plus;
    flags.minusSide = !plus;
    work.approachSide = plus ? d : -d;
}

void checkAboveTop(CopeWork& work) {
    if (!work.besideStem || work.copeSolids.empty()) return;
    // A level-top wall's body is cut level below the tops of the outlines that its side cut is lofted between: on a
    // falling path that cut took steel above the body's top that those outlines do not show.
    auto* data = dynamic_cast<CWallSection*>(work.cutterCopy->get_steel_data_for_read());
    if (data == nullptr || data->getTopOfWall() == kLevelTop) {
        work.takenAboveTop = true;
        return;
    }
    const std::optional<AcGePlane> top = topPlane(work);
    if (!top) {
        work.takenAboveTop = true;
        return;
    }
    const AcGeVector3d up = top->normal();
    AcDb3dSolid above(*work.coped);
    AcDb3dSolid* below = nullptr;
    if (above.getSlice(AcGePlane(top->pointOnPlane() + up * work.gap, up), false, below) != Acad::eOk) {
        work.takenAboveTop = true;
        return;
    }
    delete below;
    if (above.isNull()) return;
    AcDb3dSolid body(*work.coped);
    const double tolerance = volumeTolerance(DbxUtils::GetSolidVolume(&body));
    for (const auto& solid : work.copeSolids) {
        const double shared = sharedVolume(above, *solid);
        if (shared < 0 || shared > tolerance) {
            work.takenAboveTop = true;
            return;
        }
    }
}

bool triesAgainAtMiddle(const CopeWork& work) {
    if (work.judgedAtMiddle || work.cutterPath == nullptr || AcDbLine::cast(work.cutterPath) != nullptr) return false;
    if (isLofted(work.sectionType))
        return work.piecesLeft || work.farHalfCut || work.nothingTaken || work.cutterLeft || work.takenAboveTop ||
               work.takenClear;
    if (!usesPrismTail(work.sectionType)) return false;
    return work.copeSolids.empty() || work.clearanceLost || work.chainLost || work.piecesLeft || work.farHalfCut ||
           work.nothingTaken;
}

namespace {

/// What the cope made, handed to the caller; nothing where a cope solid lost its clearance or a chain its solid, where
/// one could not be bounded by a wall's upright end faces, or where the cope solids leave a in pieces, cut it past its
/// middle, take nothing from it though it overlaps b or lies within the gap of it, take steel from it where it is seen
/// end on and lies clear of the box of b's copy grown by the gap, take steel above a tee wall's top from beside its
/// stem or, having lost a stretch or cut into a tee wall, leave a there, or take steel of a member that comes nowhere
/// within the gap of b.
AcArray<AcDbSurface*> handOut(CopeWork& work, AcArray<AcGeVector3d>& dirs, AcArray<AcDb3dSolid*>& solids) {
    AcArray<AcDbSurface*> result;
    if (work.clearanceLost || work.chainLost || work.endsLost || work.piecesLeft || work.farHalfCut ||
        work.nothingTaken || work.cutterLeft || work.takenAboveTop || work.clearCut || work.takenClear)
        return result;
    for (auto& surface : work.surfaces) result.append(surface.release());
    for (const AcGeVector3d& direction : work.directions) dirs.append(direction);
    for (auto& solid : work.copeSolids) solids.append(solid.release());
    return result;
}

}  // namespace

}  // namespace cope

AcArray<AcDbSurface*> DbxUtils::GetSurfaceBySectionToCope(VantrelSteelComponent* a, VantrelSteelComponent* b,
                                                          AcArray<AcGeVector3d>& dirs, int& end, double gap,
                                                          const AcGeVector3d& hint, AcArray<AcDb3dSolid*>& solids,
                                                          double setback) {
    // A wall whose outlines stand above its body is coped as the same wall storing the top its body is cut at.
    const std::unique_ptr<VantrelSteelComponent> levelled = b != nullptr ? cope::levelledCutter(*b) : nullptr;
    if (levelled) b = levelled.get();
    // A tee wall's face cut is judged at both sections before the side cut beside its stem is tried at either.
    for (const bool besideStem : {false, true}) {
        bool wantsStemSide = false;
        for (const bool atMiddle : {false, true}) {
            cope::CopeWork work;
            work.coped = a;
            work.cutter = b;
            work.gap = gap;
            work.setback = setback;
            work.hint = hint;
            work.judgedAtMiddle = atMiddle;
            work.besideStem = besideStem;
            if (!cope::takeMeasures(work)) return {};
            cope::analyseApproach(work, end);
            if (besideStem) cope::turnToStemSide(work);
            if (!cope::prepareCutter(work)) return {};
            cope::chooseCuts(work);
            if (cope::isLofted(work.sectionType)) {
                cope::runLoftedTail(work);
            } else if (!cope::isPlate(work.sectionType)) {
                cope::runPrismTail(work);
            }
            if (!cope::isPlate(work.sectionType)) cope::checkPieces(work);
            if (!cope::isPlate(work.sectionType)) cope::checkClearOfCutter(work);
            cope::checkAboveTop(work);
            if (cope::triesAgainAtMiddle(work)) continue;
            if (!cope::triesBesideStem(work)) return cope::handOut(work, dirs, solids);
            wantsStemSide = true;
            break;
        }
        if (!wantsStemSide) return {};
    }
    return {};
}
