// The round, tapered, haunched, wall and plate cutters of the cope operation.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "joining/CopePaths.h"
#include "joining/CopeSection.h"
#include "joining/CopeWork.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/CWallSection.h"
#include "vantrel/sections/PlateSection.h"

namespace cope {
namespace {

constexpr double kCircleStep = 0.20943951023931953;  // 12 degrees: 16 points span a half circle
constexpr int kCirclePoints = 16;

/// Where the chain's points lie. The prism of a chain holds the half disc or leaves it out, as the chain closes
/// on the far side of the circle or on the side where it bulges; its chords must pass outside the circle in the
/// first case and inside it in the second, or a side cut and a face cut leave pieces of a between them.
enum class Chords { kOutside, kInside };

/// The half circle of radius r about c from start to its opposite, turned by step about the axis, reaching 2s
/// past the circle at both ends along start.
AcGePoint3dArray halfCircleChain(const AcGePoint3d& c, double r, const AcGeVector3d& start, const AcGeVector3d& axis,
                                 double step, double s, Chords chords) {
    const double radius = chords == Chords::kOutside ? r / std::cos(step / 2) : r;
    AcGePoint3dArray chain;
    chain.append(c + start * radius + start * (2 * s));
    AcGeVector3d running = start;
    for (int k = 0; k < kCirclePoints; ++k) {
        chain.append(c + running * radius);
        running.rotateBy(step, axis);
    }
    chain.append(c - start * radius - start * (2 * s));
    return chain;
}

}  // namespace

void buildCircleOutlines(CopeWork& work) {
    const VantrelSteelComponent& copy = *work.cutterCopy;
    const AcGePoint3d c = copy.GetBasePointToDrawFromInsertPoint();
    const double r = copy.GetDepthSteel() / 2;
    const AcGeVector3d& v = work.vertical;
    const AcGeVector3d& d = work.direction;
    // Turning about V x D rather than the normal keeps the half circle on a's side when b is mirrored.
    const AcGeVector3d axis = v.crossProduct(d).normal();
    const CopeFlags& flags = work.flags;
    if (flags.sideCut) {
        if (flags.minusSide) {
            work.minusSideOutline = halfCircleChain(c, r, v, axis, -kCircleStep, work.size, Chords::kOutside);
        } else if (flags.plusSide) {
            work.plusSideOutline = halfCircleChain(c, r, v, axis, kCircleStep, work.size, Chords::kOutside);
        }
    }
    if (flags.faceCut) {
        // Beside a side cut, the face cut takes what lies beyond the far face and leaves the half disc to it.
        const Chords chords = flags.sideCut ? Chords::kInside : Chords::kOutside;
        if (flags.firstFace) {
            work.firstFaceOutline = halfCircleChain(c, r, d, axis, -kCircleStep, work.size, chords);
        } else if (flags.secondFace) {
            work.secondFaceOutline = halfCircleChain(c, r, d, axis, kCircleStep, work.size, chords);
        }
    }
}

namespace {

// A wall's top mode: its top level along its whole run, or its depth above its path.
constexpr int kLevelTop = 0;
// The least share of each unit of closing along e that a level-top wall's upright outline keeps: the square of the
// cosine of its path's slope, 0.01 at about 84 degrees. Closed within a steeper outline, a chain would run off far.
constexpr double kLeastUprightShare = 0.01;

bool isWall(int type) {
    return type == kWallTee || type == kWallTaperedTee;
}

/// A wall's station outlines stand upright at the ends of its path whatever the path's slope, and its body runs on
/// from its start outline along the path: on a rising straight path its section square to the path is that outline
/// moved along the path into the section, and the body reaches along the path from the lowest point of its start
/// outline, along it, to the highest of its end outline. The two chains are laid so into the sections square to the
/// path there, where the lofts between them must stand to take in the body; on a level path they lie there already.
/// A wall with a level top is cut level along its whole run, and the lofts between its upright chains follow that top:
/// its chains are left as they are, and close within their upright planes. The lofts between chains so laid reach past
/// the upright end outlines, by up to the wall's height times the sine of the slope: where a point was moved, the
/// planes of those outlines are kept in the work, to cut the lofts back to.
void layIntoSections(CopeWork& work, AcArray<AcGePoint3dArray>& chains) {
    const AcDbLine* line = AcDbLine::cast(work.cutterPath);
    auto* data = dynamic_cast<CWallSection*>(work.cutterCopy->get_steel_data_for_read());
    if (line == nullptr || data == nullptr || data->getTopOfWall() == kLevelTop || chains.length() != 2) return;
    const AcGeVector3d along = (line->endPoint() - line->startPoint()).normal();
    AcGePoint3d ends[2] = {line->startPoint(), line->endPoint()};
    std::vector<AcGePlane> planes;
    for (int i = 0; i < 2; ++i) {
        AcGePoint3dArray outline;
        if (data->getCollectionMeshAt(i, outline) != 1) continue;
        AcGeVector3d inward = normalOfPoints(outline);
        if (inward.dotProduct(along) * (i == 0 ? 1 : -1) < 0) inward = -inward;
        if (!inward.isZeroLength()) planes.emplace_back(meanOfPoints(outline), inward);
        double reach = 0.0;
        for (const AcGePoint3d& point : outline) {
            const double off = (point - ends[i]).dotProduct(along);
            reach = i == 0 ? std::min(reach, off) : std::max(reach, off);
        }
        ends[i] += along * reach;
    }
    const double tolerance = 1e-9 * std::max(1.0, line->startPoint().distanceTo(line->endPoint()));
    bool moved = false;
    for (int i = 0; i < 2; ++i) {
        for (AcGePoint3d& point : chains[i]) {
            const double off = (point - ends[i]).dotProduct(along);
            if (std::abs(off) <= tolerance) continue;
            point -= along * off;
            moved = true;
        }
    }
    if (moved) work.endPlanes = planes;
}

/// The normal of the upright planes in which a level-top wall's station chains stand on a line, whatever its slope:
/// the path's direction, flattened. Zero for any other cutter, whose chains lie in its sections or are laid there.
AcGeVector3d uprightStationNormal(const CopeWork& work) {
    const AcDbLine* line = AcDbLine::cast(work.cutterPath);
    if (line == nullptr || !isWall(work.sectionType)) return {};
    auto* data = dynamic_cast<CWallSection*>(work.cutterCopy->get_steel_data_for_read());
    if (data == nullptr || data->getTopOfWall() != kLevelTop) return {};
    AcGeVector3d flat = line->endPoint() - line->startPoint();
    flat.z = 0;
    return flat.normal();
}

/// The vertical along which a wall's side chains reach past its top and foot: b's, but for a level-top wall on a
/// line, whose chains stand in upright planes that b's vertical, square to a rising or falling path, leaves: there
/// its share in those planes. A chain reaching out of its plane closes on no plane, and its loft is not made.
AcGeVector3d chainVertical(const CopeWork& work) {
    const AcGeVector3d upright = uprightStationNormal(work);
    if (upright.isZeroLength()) return work.vertical;
    const AcGeVector3d inPlane = work.vertical - upright * work.vertical.dotProduct(upright);
    return inPlane.isZeroLength() ? work.vertical : inPlane.normal() * work.vertical.length();
}

/// A plane as its unit normal and its offset along it.
struct PlaneEquation {
    AcGeVector3d normal;
    double offset;
};

PlaneEquation planeThrough(const AcGePoint3d& point, const AcGeVector3d& normal) {
    const AcGeVector3d unit = normal.normal();
    return {unit, unit.dotProduct(point.asVector())};
}

/// The point where the three planes meet; false where two of them are parallel or all three share a line.
bool meetingPoint(const PlaneEquation& first, const PlaneEquation& second, const PlaneEquation& third,
                  AcGePoint3d& point) {
    const AcGeVector3d across = second.normal.crossProduct(third.normal);
    const double determinant = first.normal.dotProduct(across);
    if (std::abs(determinant) <= 1e-12) return false;
    const AcGeVector3d sum = across * first.offset + third.normal.crossProduct(first.normal) * second.offset +
                             first.normal.crossProduct(second.normal) * third.offset;
    point = AcGePoint3d::kOrigin + sum / determinant;
    return true;
}

constexpr int kTeeOutlinePointCount = 8;
// The corners of a tee wall's 8-point outline where the two sides of its stem meet its top, and the foot corners from
// which those sides rise.
constexpr int kFirstSideTop = 3, kFirstSideFoot = 2;
constexpr int kOtherSideTop = 4, kOtherSideFoot = 5;

/// Moves the top corners of a level-top tee wall's face chains over its top, on a line, onto the corners of its body's
/// top in each station's upright plane. The body is b's start outline carried along the path and cut level "DEPTH"
/// above the path's start, where the carried outline reaches that high: each side of the stem sweeps a plane along the
/// path, and on a rising or falling path a leaning side meets the level top elsewhere than the upright end outline,
/// drawn to the height at that end, shows. A chain left on that outline would reach past the body's top, over the
/// leaning side, and cut a member that comes down beside the top. Where the two sides meet below the top, the top
/// is the line where they meet. Chains that do not fit are left as they are.
void followBodyTop(const CopeWork& work, AcArray<AcGePoint3dArray>& chains) {
    const AcDbLine* path = AcDbLine::cast(work.cutter->getExtrudePath());
    auto* wall = dynamic_cast<CWallSection*>(work.cutter->get_steel_data_for_read());
    SteelComponentData* copy = work.cutterCopy->get_steel_data_for_read();
    AcGePoint3dArray start;
    if (path == nullptr || wall == nullptr || copy == nullptr || wall->getTopOfWall() != kLevelTop ||
        wall->getCollectionMeshAt(0, start) != 1 || start.length() != kTeeOutlinePointCount) {
        return;
    }
    const AcGePoint3d from = path->startPoint();
    const AcGeVector3d along = (path->endPoint() - from).normal();
    if (along.isZeroLength()) return;
    // Only a wall standing upright, the top of its stem the top of its outline, is cut level there.
    const double stemTop = std::min(start[kFirstSideTop].z, start[kOtherSideTop].z);
    for (const AcGePoint3d& point : start) {
        if (point.z > stemTop + 1e-9 * std::max(1.0, wall->getWallDepth())) return;
    }
    // The start outline as the body sweeps it: raised where the path runs below its start, so that it reaches the top.
    AcDbExtents box;
    const double dip = path->getGeomExtents(box) == Acad::eOk ? std::max(0.0, from.z - box.minPoint().z) : 0.0;
    const double outlineTop = std::max(start[kFirstSideTop].z, start[kOtherSideTop].z) + dip;
    const double cutTop = from.z + wall->getWallDepth();
    const auto sidePlane = [&](int foot, int top) {
        return planeThrough(start[foot], (start[top] - start[foot]).crossProduct(along));
    };
    const PlaneEquation firstSide = sidePlane(kFirstSideFoot, kFirstSideTop);
    const PlaneEquation otherSide = sidePlane(kOtherSideFoot, kOtherSideTop);
    for (int i = 0; i < chains.length() && i < copy->getNumberCollectionMesh(); ++i) {
        AcGePoint3dArray outline;
        AcGePoint3dArray& chain = chains[i];
        if (chain.length() != 2 || copy->getCollectionMeshAt(i, outline) != 1 ||
            outline.length() != kTeeOutlinePointCount) {
            continue;
        }
        const PlaneEquation station = planeThrough(meanOfPoints(outline), normalOfPoints(outline));
        const double across = along.dotProduct(station.normal);
        if (std::abs(across) <= 1e-12) continue;
        // Past the wall's ends, where the copy runs on, its top runs on level as at the end.
        const double run = (station.offset - station.normal.dotProduct(from.asVector())) / across;
        const double rise = along.z * std::clamp(run, 0.0, from.distanceTo(path->endPoint()));
        const PlaneEquation top =
            planeThrough(AcGePoint3d(0, 0, std::min(cutTop, outlineTop + rise)), AcGeVector3d::kZAxis);
        AcGePoint3d first, other;
        if (!meetingPoint(firstSide, top, station, first) || !meetingPoint(otherSide, top, station, other)) continue;
        const AcGeVector3d drawn = outline[kOtherSideTop] - outline[kFirstSideTop];
        if ((other - first).dotProduct(drawn) <= 0.0) {
            AcGePoint3d meeting;
            if (!meetingPoint(firstSide, otherSide, station, meeting)) continue;
            first = other = meeting;
        }
        // The chain runs from beside the other side's top corner to beside the first's, each reaching past it.
        chain[0] = other + (chain[0] - outline[kOtherSideTop]);
        chain[1] = first + (chain[1] - outline[kFirstSideTop]);
    }
}

AcArray<AcGePoint3dArray> stationChains(CopeWork& work, int caseCode) {
    VantrelSteelComponent* copy = work.cutterCopy.get();
    if (isWall(work.sectionType)) {
        AcArray<AcGePoint3dArray> chains = DbxUtils::GetListPointAtSectionForWallMember(
            copy, chainVertical(work), work.direction, caseCode, work.size);
        layIntoSections(work, chains);
        if (caseCode == kCopeFirstFace) followBodyTop(work, chains);
        return chains;
    }
    return DbxUtils::GetListPointAtSectionForTaperedHaunchMember(copy, work.vertical, work.direction, caseCode,
                                                                 work.size);
}

}  // namespace

void buildStationLists(CopeWork& work) {
    const CopeFlags& flags = work.flags;
    if (flags.sideCut) {
        if (flags.minusSide) {
            work.sideLists = stationChains(work, kCopeMinusSide);
        } else if (flags.plusSide) {
            work.sideLists = stationChains(work, kCopePlusSide);
        }
    }
    if (flags.faceCut) {
        if (flags.firstFace) {
            work.faceLists = stationChains(work, kCopeFirstFace);
        } else if (flags.secondFace) {
            work.faceLists = stationChains(work, kCopeSecondFace);
        }
    }
}

namespace {

bool isCircular(int type) {
    return type == kTaperedCircular || type == kHaunchCircular;
}

/// Moves the half circle of a round station's chain onto the circle's circumscribed polygon, as the circle rule
/// places its chains, so that the loft's chords pass outside the cutter; the ends move out with it.
void circumscribe(AcGePoint3dArray& chain) {
    if (chain.length() != kCirclePoints + 2) return;
    const AcGePoint3d& top = chain[1];
    const AcGePoint3d& bottom = chain[kCirclePoints];
    const AcGePoint3d centre = top + (bottom - top) * 0.5;
    const double scale = 1 / std::cos(kCircleStep / 2);
    const AcGeVector3d outward = (top - centre) * (scale - 1);
    chain[0] += outward;
    chain[kCirclePoints + 1] -= outward;
    for (int k = 1; k <= kCirclePoints; ++k) chain[k] = centre + (chain[k] - centre) * scale;
}

/// The distance along the path to its point nearest the points' mean; false where the path gives none.
bool distanceToChain(const AcDbCurve& path, const AcGePoint3dArray& chain, double& distance) {
    AcGePoint3d onPath;
    return path.getClosestPointTo(meanOfPoints(chain), onPath) == Acad::eOk &&
           path.getDistAtPoint(onPath, distance) == Acad::eOk;
}

/// The closed outline grown outward in its plane, edge k moved by distance[k] along its outward unit normal, its
/// corners mitred. A corner between edges that run on in one line moves square to them.
Polygon grownOutline(const Polygon& outline, const std::vector<Point2>& normals, const std::vector<double>& distance) {
    const size_t count = outline.size();
    Polygon grown(count);
    for (size_t j = 0; j < count; ++j) {
        const size_t before = (j + count - 1) % count;
        const Point2 alongBefore = outline[j] - outline[before], along = outline[(j + 1) % count] - outline[j];
        const Point2 from = outline[before] + normals[before] * distance[before];
        const Point2 to = outline[j] + normals[j] * distance[j];
        const double turn = cross(alongBefore, along);
        if (std::abs(turn) <= 1e-9 * length(alongBefore) * length(along)) {
            grown[j] = to;
            continue;
        }
        grown[j] = from + alongBefore * (cross(to - from, along) / turn);
    }
    return grown;
}

/// The loft from one closed station chain to the next along the curved path, grown by the gap: each side face moved
/// out square to itself by the gap, as growing the body would. Both chains are laid back onto the start section,
/// where corresponding edges run alike, and each edge is moved there by the gap over the cosine of the face's lean
/// from the path, as far apart as the stations lie along it. Null where it cannot be made.
std::unique_ptr<AcDb3dSolid> grownLoft(const CopeWork& work, const AcGePoint3dArray& first, const AcGeMatrix3d& firstAt,
                                       const AcGePoint3dArray& second, const AcGeMatrix3d& secondAt) {
    const size_t count = static_cast<size_t>(first.length());
    double from = 0.0, to = 0.0;
    if (count < 3 || second.length() != first.length() || !distanceToChain(*work.cutterPath, first, from) ||
        !distanceToChain(*work.cutterPath, second, to) || std::abs(to - from) <= 0.0) {
        return nullptr;
    }
    const double run = std::abs(to - from);
    AcGePoint3d origin;
    work.cutterPath->getStartPoint(origin);
    const SectionFrame frame{origin, work.direction.normal(), work.vertical.normal()};
    const auto laidBack = [&](const AcGePoint3dArray& chain, const AcGeMatrix3d& at) {
        const AcGeMatrix3d toStart = at.inverse();
        Polygon outline;
        for (const AcGePoint3d& point : chain) outline.push_back(frame.of(toStart * point));
        return outline;
    };
    const Polygon lower = laidBack(first, firstAt), upper = laidBack(second, secondAt);
    const double outward = signedArea(lower) > 0 ? 1.0 : -1.0;
    std::vector<Point2> normals(count);
    std::vector<double> distance(count);
    for (size_t k = 0; k < count; ++k) {
        const Point2 along = lower[(k + 1) % count] - lower[k];
        const Point2 alongUpper = upper[(k + 1) % count] - upper[k];
        if (length(along) <= 0.0 || length(alongUpper) <= 0.0) return nullptr;
        normals[k] = Point2{along.y, -along.x} * (outward / length(along));
        const auto off = [&](Point2 q) {
            const Point2 offset = q - lower[k];
            return std::abs(offset.x * normals[k].x + offset.y * normals[k].y);
        };
        const double lean = std::max(off(upper[k]), off(upper[(k + 1) % count]));
        distance[k] = work.gap * std::sqrt(1 + (lean / run) * (lean / run));
    }
    const auto placed = [&](const Polygon& outline, const AcGeMatrix3d& at) {
        AcGePoint3dArray points;
        for (const Point2& q : outline) points.append(at * (frame.origin + frame.d * q.x + frame.v * q.y));
        return points;
    };
    return loftAlong(placed(grownOutline(lower, normals, distance), firstAt),
                     placed(grownOutline(upper, normals, distance), secondAt), work.cutterPath);
}

/// The outlines of the copy's stations, whose far side a face chain's closing must pass.
AcArray<AcGePoint3dArray> stationOutlines(CopeWork& work) {
    AcArray<AcGePoint3dArray> outlines;
    SteelComponentData* data = work.cutterCopy->get_steel_data_for_read();
    if (data == nullptr) return outlines;
    for (int loop = 0; loop < data->getNumberCollectionMesh(); ++loop) {
        AcGePoint3dArray points;
        if (data->getCollectionMeshAt(loop, points) == 1 && !points.isEmpty()) outlines.append(points);
    }
    return outlines;
}

/// The depth along `unit` of the plane on which the laid-back chains close: `wanted`, or, on an arc, where closing
/// there would carry a chain's end across the arc's axis or within a twentieth of the radius and the gap of it, the
/// nearest depth that keeps every closing point that far off the axis. The loft of such a chain turns round the axis
/// and cannot be made. `wanted` too where no depth beyond `farthest`, the chains' farthest point, keeps them clear.
double clearOfArcAxis(const CopeWork& work, const std::vector<AcGeMatrix3d>& toStation,
                      const AcArray<AcGePoint3dArray>& stations, const AcGeVector3d& unit, double farthest,
                      double wanted) {
    const AcDbArc* arc = AcDbArc::cast(work.cutterPath);
    AcGePoint3d start;
    if (arc == nullptr || arc->radius() <= 0.0 || work.cutterPath->getStartPoint(start) != Acad::eOk) return wanted;
    // Laid back onto the start section, every point keeps its distance from the axis, which lies in that section.
    const AcGePoint3d centre = arc->center();
    const AcGeVector3d out = (start - centre).normal();
    // The share of each unit of closing that goes toward the axis.
    const double inward = unit.dotProduct(out);
    if (inward <= 0.0) return wanted;
    const double margin = arc->radius() / 20 + work.gap;
    double least = wanted;
    for (int i = 0; i < stations.length(); ++i) {
        if (stations[i].isEmpty()) continue;
        const AcGeMatrix3d toStart = toStation[static_cast<size_t>(i)].inverse();
        for (const AcGePoint3d& end : {stations[i].first(), stations[i].last()}) {
            const AcGePoint3d laidBack = toStart * end;
            const double offAxis = (laidBack - centre).dotProduct(out);
            least = std::max(least, laidBack.asVector().dotProduct(unit) - (offAxis - margin) / inward);
        }
    }
    return least < farthest ? least : wanted;
}

/// The station chains closed across b on the side away from e, and the motions that carry the start section onto
/// each station's (the identity on a line).
struct ClosedStations {
    AcArray<AcGePoint3dArray> chains;
    std::vector<AcGeMatrix3d> toStation;
};

/// Closes each chain across b on the side away from e by twice b's width or a's size beyond b: beyond the farthest
/// point of the chains, and for a face chain, which lies on one face alone, beyond b's far face. A level-top wall's
/// chains stand in its copy's upright end outlines, which lean off the sections square to a rising or falling path,
/// and e with them: each closes within its own outline's plane, so that the loft's caps stand in those end faces.
/// Closed along e, one cap would lean into the wall and leave its stem inside a, the other reach past the wall. On a
/// path steeper than about 84 degrees, whose outlines hold too little of e, the cope is not made.
ClosedStations closeStations(CopeWork& work, AcArray<AcGePoint3dArray> stations, const AcGeVector3d& e,
                             bool faceChains) {
    // Past the end of a as well, as the prisms reach: a part of a left beyond would stand detached.
    const double across = 2 * std::max(work.cutterCopy->GetWidthSteel(), work.size);
    const AcGeVector3d unit = e.normal();
    // Every station closes on one plane square to e, `across` beyond the farthest point of any station: where a
    // station's first and last points lie at different depths along e (flanges of two widths), closing each by the
    // same distance would twist the loft's back face, and the modeler cannot grow a twisted face by the gap. On a
    // curved path e and that plane turn with each station's section: its points are laid back onto the start
    // section, where the chains are drawn, closed there and carried back.
    const bool curved = AcDbLine::cast(work.cutterPath) == nullptr;
    const auto toSectionOf = [&](const AcGePoint3dArray& points) {
        return !curved || points.isEmpty()
                   ? AcGeMatrix3d::kIdentity
                   : startToSection(*work.cutterPath, meanOfPoints(points), normalOfPoints(points));
    };
    double back = 0.0;
    bool any = false;
    const auto reach = [&](const AcGePoint3dArray& points, const AcGeMatrix3d& toSection) {
        const AcGeMatrix3d toStart = toSection.inverse();
        for (const AcGePoint3d& point : points) {
            const double depth = (curved ? toStart * point : point).asVector().dotProduct(unit);
            back = any ? std::min(back, depth) : depth;
            any = true;
        }
    };
    ClosedStations closed;
    for (AcGePoint3dArray& station : stations) {
        if (isCircular(work.sectionType)) circumscribe(station);
        closed.toStation.push_back(toSectionOf(station));
        reach(station, closed.toStation.back());
    }
    if (faceChains) {
        for (const AcGePoint3dArray& outline : stationOutlines(work)) reach(outline, toSectionOf(outline));
    }
    back = clearOfArcAxis(work, closed.toStation, stations, unit, back, back - across);
    const AcGeVector3d upright = curved ? AcGeVector3d() : uprightStationNormal(work);
    const AcGeVector3d inPlane = unit - upright * unit.dotProduct(upright);
    const bool leans = std::abs(unit.dotProduct(upright)) > 1e-12;
    const bool inUpright = leans && inPlane.dotProduct(unit) > kLeastUprightShare;
    if (leans && !inUpright) work.endsLost = true;
    for (int i = 0; i < stations.length(); ++i) {
        AcGePoint3dArray& station = stations[i];
        if (station.isEmpty()) continue;
        const AcGeMatrix3d& there = closed.toStation[static_cast<size_t>(i)];
        const AcGeMatrix3d toStart = there.inverse();
        const auto closing = [&](const AcGePoint3d& point) {
            const double toBack = back - point.asVector().dotProduct(unit);
            if (!curved)
                return inUpright ? point + inPlane * (toBack / inPlane.dotProduct(unit)) : point + unit * toBack;
            const AcGePoint3d laidBack = toStart * point;
            return there * (laidBack + unit * (back - laidBack.asVector().dotProduct(unit)));
        };
        const AcGePoint3d first = closing(station.first()), last = closing(station.last());
        station.insertAt(0, first);
        station.append(last);
    }
    closed.chains = stations;
    return closed;
}

/// Whether two neighbouring station chains make a stretch of the loft: a station whose outline does not fit gives an
/// empty chain, and the stretches beside it none.
bool isPair(const AcGePoint3dArray& first, const AcGePoint3dArray& second) {
    return !first.isEmpty() && first.length() == second.length();
}

/// Cuts the cope solid, grown by the gap, back to the wall's end planes moved out by the gap, keeping the side that
/// each normal points to; it comes out empty where it lies wholly outside them. False where a cut fails. Cutting the
/// loft before growing it would leave its end cap a sliver that meets the plane at the chain's foot or head, which the
/// modeler cannot grow.
bool cutBackToEnds(const CopeWork& work, AcDb3dSolid& solid) {
    for (const AcGePlane& plane : work.endPlanes) {
        if (solid.isNull()) return true;
        const AcGeVector3d inward = plane.normal();
        AcDb3dSolid* other = nullptr;
        const Acad::ErrorStatus status =
            solid.getSlice(AcGePlane(plane.pointOnPlane() - inward * work.gap, inward), false, other);
        delete other;
        if (status != Acad::eOk) return false;
    }
    return true;
}

/// Lofts through the station chains, each closed across b on the side away from e. What the loft makes reaches the
/// caller only when it gave both surfaces and solids; a stretch between two stations that gives none is marked lost.
void loftStations(CopeWork& work, const AcArray<AcGePoint3dArray>& chains, const AcGeVector3d& e, bool faceChains) {
    const ClosedStations closed = closeStations(work, chains, e, faceChains);
    const AcArray<AcGePoint3dArray>& stations = closed.chains;
    std::vector<std::unique_ptr<AcDbSurface>> ownedSurfaces;
    std::vector<std::unique_ptr<AcDb3dSolid>> ownedSolids;
    // The modeler grows no loft along a curved path in time: there each pair's cope solid is lofted grown instead.
    const bool loftedGrown = AcDbLine::cast(work.cutterPath) == nullptr && work.gap > 0.0;
    if (!loftedGrown) {
        AcArray<AcDb3dSolid*> made;
        // The lofts come back as they are and are grown here, where a refused growth can stop the cope.
        const AcArray<AcDbSurface*> surfaces =
            DbxUtils::GetLoftedSurfaceForSteelComponent(stations, work.cutterPath, 0.0, made);
        for (AcDbSurface* surface : surfaces) ownedSurfaces.emplace_back(surface);
        for (AcDb3dSolid* solid : made) ownedSolids.emplace_back(solid);
        int pairs = 0;
        for (int i = 0; i + 1 < stations.length(); ++i) pairs += isPair(stations[i], stations[i + 1]) ? 1 : 0;
        if (static_cast<int>(ownedSolids.size()) < pairs) work.stretchLost = true;
    } else {
        for (int i = 0; i + 1 < stations.length(); ++i) {
            if (!isPair(stations[i], stations[i + 1])) continue;
            AcArray<AcGePoint3dArray> pair;
            pair.append(stations[i]);
            pair.append(stations[i + 1]);
            AcArray<AcDb3dSolid*> made;
            const AcArray<AcDbSurface*> surfaces =
                DbxUtils::GetLoftedSurfaceForSteelComponent(pair, work.cutterPath, 0.0, made);
            for (AcDb3dSolid* solid : made) delete solid;
            if (surfaces.isEmpty()) {
                work.stretchLost = true;
                continue;
            }
            for (AcDbSurface* surface : surfaces) ownedSurfaces.emplace_back(surface);
            std::unique_ptr<AcDb3dSolid> grown =
                grownLoft(work, stations[i], closed.toStation[static_cast<size_t>(i)], stations[i + 1],
                          closed.toStation[static_cast<size_t>(i) + 1]);
            if (!grown) {
                work.clearanceLost = true;
                continue;
            }
            ownedSolids.push_back(std::move(grown));
        }
    }
    if (ownedSurfaces.empty() || ownedSolids.empty()) return;
    work.cutDirection = e;
    for (auto& surface : ownedSurfaces) work.addSurface(std::move(surface), e, false);
    for (auto& solid : ownedSolids) {
        if (loftedGrown) {
            work.copeSolids.push_back(std::move(solid));
            continue;
        }
        work.addCopeSolid(std::move(solid));
        if (!cutBackToEnds(work, *work.copeSolids.back())) work.endsLost = true;
        if (work.copeSolids.back()->isNull()) work.copeSolids.pop_back();
    }
}

/// Whether the lists hold a station outline: a tapered member whose end outlines do not fit gives empty chains.
bool hasStation(const AcArray<AcGePoint3dArray>& lists) {
    for (const AcGePoint3dArray& station : lists) {
        if (!station.isEmpty()) return true;
    }
    return false;
}

}  // namespace

void runLoftedTail(CopeWork& work) {
    const CopeFlags& flags = work.flags;
    const AcGeVector3d& v = work.vertical;
    const AcGeVector3d& d = work.direction;
    if (flags.sideCut && hasStation(work.sideLists)) {
        loftStations(work, work.sideLists, flags.minusSide ? -d : d, false);
    } else if (flags.faceCut && hasStation(work.faceLists)) {
        // With a side cut as well, the face cut lies on the far side of the face.
        const bool both = flags.sideCut;
        const AcGeVector3d e = flags.firstFace ? (both ? -v : v) : (both ? v : -v);
        loftStations(work, work.faceLists, e, true);
    }
}

namespace {

/// The side of the plate on which a lies, seen from a point of its outline face: +N, -N, or zero when a lies in
/// the plate's plane.
AcGeVector3d plateSide(const CopeWork& work, const AcGePoint3d& onFace) {
    const AcGePlane plane(onFace, work.normal, work.vertical);
    const AcGePoint3d start = work.startA.project(plane, work.direction);
    const AcGePoint3d end = work.endA.project(plane, work.direction);
    const AcGePoint3d middle = start + (end - start) * 0.5;
    const AcGeVector3d w = (middle - onFace).normal();
    return DbxUtils::ProjectVectorToVector(work.normal, w);
}

/// A point of a plate's outline. Such a plate's draw base point is the origin, wherever the plate lies.
AcGePoint3d outlinePoint(const PlateSection& plate, const AcGePoint3d& otherwise) {
    if (plate.getTypeCreatePlate() == kPlateFromPoints && !plate.getPlatePointList().isEmpty()) {
        return plate.getPlatePointList().first();
    }
    AcGePoint3d start;
    if (plate.getTypeCreatePlate() == kPlateFromCurves) {
        for (const AcDbCurve* curve : plate.getPlateCurve()) {
            if (curve != nullptr && curve->getStartPoint(start) == Acad::eOk) return start;
        }
    }
    return otherwise;
}

/// A surface on the first of the regions that the curves bound; null when none results or the only one is empty.
std::unique_ptr<AcDbSurface> surfaceFromCurves(const AcArray<AcDbCurve*>& curves) {
    AcDbVoidPtrArray segments, regions;
    for (AcDbCurve* curve : curves) segments.append(curve);
    const Acad::ErrorStatus status = AcDbRegion::createFromCurves(segments, regions);
    std::vector<std::unique_ptr<AcDbRegion>> owned;
    for (void* region : regions) owned.emplace_back(AcDbRegion::cast(static_cast<AcDbEntity*>(region)));
    if (status != Acad::eOk || owned.empty() || !owned.front()) return nullptr;
    if (owned.size() == 1 && owned.front()->isNull()) return nullptr;
    AcDbSurface* surface = nullptr;
    if (AcDbSurface::createFrom(owned.front().get(), surface) != Acad::eOk) return nullptr;
    return std::unique_ptr<AcDbSurface>(surface);
}

std::unique_ptr<AcDbSurface> surfaceFromPoints(const AcGePoint3dArray& points) {
    AcDbRegion* made = nullptr;
    if (!DbxUtils::createRegionFromPointList(points, made)) return nullptr;
    const std::unique_ptr<AcDbRegion> region(made);
    AcDbSurface* surface = nullptr;
    if (!region || AcDbSurface::createFrom(region.get(), surface) != Acad::eOk) return nullptr;
    return std::unique_ptr<AcDbSurface>(surface);
}

/// Moves the surface to the plate's far face when a lies on the +N side, and hands it out first.
void placePlateSurface(CopeWork& work, std::unique_ptr<AcDbSurface> surface, const AcGeVector3d& w, double thickness) {
    if (!surface) return;
    if (w.isCodirectionalTo(work.normal, DbxUtils::m_tol)) {
        AcGeMatrix3d move;
        move.setToTranslation(w * thickness);
        surface->transformBy(move);
    }
    work.addSurface(std::move(surface), w, true);
}

}  // namespace

void buildPlateSurface(CopeWork& work) {
    SteelComponentData* data = work.cutterCopy->get_steel_data_for_read();
    const auto* plate = dynamic_cast<const PlateSection*>(data);
    if (plate == nullptr) return;
    const AcGeVector3d w = plateSide(work, outlinePoint(*plate, work.baseB));
    std::unique_ptr<AcDbSurface> surface;
    if (plate->getTypeCreatePlate() == kPlateFromPoints) {
        surface = surfaceFromPoints(plate->getPlatePointList());
    } else if (plate->getTypeCreatePlate() == kPlateFromCurves) {
        surface = surfaceFromCurves(plate->getPlateCurve());
    }
    placePlateSurface(work, std::move(surface), w, data->getPlateThickness());
}

void buildBaseOrEndPlateSurface(CopeWork& work) {
    const AcGeVector3d w = plateSide(work, work.baseB);
    auto* plate = dynamic_cast<BasePlateSection*>(work.cutterCopy->get_steel_data_for_read());
    if (plate == nullptr) return;
    const AcGePoint3dArray corners = plate->getArrayPoint();
    std::vector<std::unique_ptr<AcDbCurve>> lines;
    AcArray<AcDbCurve*> sides;
    for (int i = 0; i < corners.length(); ++i) {
        lines.push_back(std::make_unique<AcDbLine>(corners[i], corners[(i + 1) % corners.length()]));
        sides.append(lines.back().get());
    }
    placePlateSurface(work, surfaceFromCurves(sides), w, plate->getBasePlateThickness());
}

}  // namespace cope
