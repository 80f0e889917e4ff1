#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDbRegion.h"
#include "joining/CopePaths.h"
#include "joining/CopeWork.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/StationKeys.h"
#include "vantrel/sections/CWallSection.h"

using geometry_support::copyOf;

namespace cope {
namespace {

bool isTaperedOrHaunched(int type) {
    return type >= kTaperedWideFlange && type <= kHaunchCircular;
}

bool isTeeWall(int type) {
    return type == kWallTee || type == kWallTaperedTee;
}

// A wall's top mode: its top level along its whole run.
constexpr int kLevelTop = 0;

/// The elevation at which b's body is cut level, where b is a rectangular wall with a level top on a line, one that
/// does not run level unless `orLevel`, standing upright on it, and its body's top is level along its whole run: the
/// path's start plus the wall's depth, no higher than the level top. None for any other cutter.
std::optional<double> levelTopOnLine(const VantrelSteelComponent& b, bool orLevel) {
    if (b.getSectionType() != kWallRectangle) return std::nullopt;
    auto* data = dynamic_cast<CWallSection*>(b.get_steel_data_for_read());
    const AcDbLine* line = AcDbLine::cast(b.getExtrudePath());
    if (data == nullptr || line == nullptr || data->getTopOfWall() != kLevelTop) return std::nullopt;
    const AcGePoint3d start = line->startPoint();
    const AcGeVector3d run = line->endPoint() - start;
    if (!orLevel && std::abs(run.z) <= 1e-9 * std::max(1.0, run.length())) return std::nullopt;
    const double depth = data->getWallDepth();
    const double tolerance = 1e-9 * std::max(1.0, std::abs(depth));
    // The wall's sections stand upright whatever the path's slope; their up is that of the frame they are drawn in.
    AcGeVector3d direction, up, across;
    data->CalculateVectors(0, direction, up, across);
    if (!up.normal().isEqualTo(AcGeVector3d::kZAxis, AcGeTol()) ||
        depth > data->getWallTopElevation() - start.z + tolerance) {
        return std::nullopt;
    }
    return start.z + depth;
}

}  // namespace

/// The same on a line that does not run level.
std::optional<double> levelTopOnSlope(const VantrelSteelComponent& b) {
    return levelTopOnLine(b, false);
}

namespace {

/// Whether b is a rectangular wall with a level top on a path that does not run level whose cut prisms cannot be
/// laid level (a path other than a line, a wall not standing upright, or a body whose top climbs at its lower end
/// before it runs level), and a reaches as high as the top of those prisms could stand from its level top. They run
/// from the start outline of b's copy along the path, their top parallel to the path: at the level top at the copy's
/// start, above it further along a rising line, and on any other path below it by up to as much as the path's points
/// differ in height and a's size at each end of the copy. A member that reaches there would be cut above the wall,
/// or kept inside it.
bool reachesSlopedPrismTop(const CopeWork& work) {
    const VantrelSteelComponent& b = *work.cutter;
    if (b.getSectionType() != kWallRectangle || levelTopOnSlope(b)) return false;
    const auto* data = dynamic_cast<const CWallSection*>(b.get_steel_data_for_read());
    const AcDbCurve* path = b.getExtrudePath();
    AcDbExtents extents, reach;
    if (data == nullptr || data->getTopOfWall() != kLevelTop || path == nullptr ||
        path->getGeomExtents(extents) != Acad::eOk) {
        return false;
    }
    const AcGeVector3d size = extents.maxPoint() - extents.minPoint();
    if (size.z <= 1e-9 * std::max(1.0, size.length())) return false;
    if (work.coped->getGeomExtents(reach) != Acad::eOk) return true;
    const AcDbLine* line = AcDbLine::cast(path);
    const bool risingLine = line != nullptr && line->endPoint().z > line->startPoint().z;
    const double lowestTop = data->getWallTopElevation() - (risingLine ? 0.0 : size.z + 2 * work.size);
    return reach.maxPoint().z > lowestTop;
}

bool isPlateCutter(int type) {
    return type == kPlate || (type >= kBasePlate && type <= kEndPlate);
}

/// The unit tangent at the start of the path; zero when the curve has none.
AcGeVector3d startTangent(const AcDbCurve& path) {
    double param = 0.0;
    AcGeVector3d tangent;
    if (path.getStartParam(param) != Acad::eOk || path.getFirstDeriv(param, tangent) != Acad::eOk) return {};
    return tangent.normal();
}

/// The copy runs past both ends of b by a's size; on a curved path its section is carried back to the new start as
/// b's body carries it along the path, turned with the tangent and not twisted about it. The frame that the new
/// tangent alone gives by the section's rule matches that only where the path lies level.
bool extendAlongPath(CopeWork& work) {
    VantrelSteelComponent& copy = *work.cutterCopy;
    AcDbCurve* path = work.pathCopy.get();
    const AcGeVector3d oldTangent = startTangent(*path), oldDirection = copy.getDirection();
    extendByLength(path, work.size, true, true);
    copy.setExtrudePath(work.pathCopy.release());
    work.cutterPath = copy.getExtrudePath();
    if (work.cutterPath == nullptr) return false;
    AcGePoint3d start;
    work.cutterPath->getStartPoint(start);
    copy.setInsertionPoint(start);
    if (AcDbLine::cast(work.cutterPath) == nullptr) {
        const AcGeVector3d tangent = startTangent(*work.cutterPath);
        if (!tangent.isZeroLength()) {
            copy.setNormal(tangent);
            if (!oldTangent.isZeroLength()) {
                const AcDbArc* arc = AcDbArc::cast(work.cutterPath);
                const AcGeVector3d direction =
                    AcGeVector3d(oldDirection)
                        .transformBy(oldTangent.rotateTo(tangent, arc != nullptr ? arc->normal() : AcGeVector3d()));
                copy.setRotateAngle(copy.getRotateAngle() + copy.getDirection().angleTo(direction, tangent));
            }
        }
    }
    copy.updateSolid();
    return true;
}

/// How far a tapered or haunched member of the length can be lengthened at its start or its end with its slopes
/// carried on before what narrows toward that end comes to nothing: a diameter, or a wide flange's web between its
/// flanges; unbounded where nothing narrows there, 0 where a web is gone already. Lengthened farther, the member keeps
/// its end's dimension over the longer path, and its section changes along its whole run.
double roomToNarrow(SteelComponentData& data, bool atStart, double length) {
    using namespace profilekey;
    const double unbounded = std::numeric_limits<double>::infinity();
    const auto toLeast = [unbounded](double end, double other, double run, double least) {
        return run > 0.0 && end < other ? std::max(0.0, run * (end - least) / (other - end)) : unbounded;
    };
    const auto key = [&data](const CString& name) { return data.GetDoubleValueAtField(name); };
    switch (data.get_section_type()) {
        case kTaperedWideFlange: {
            const double flanges = key(kTopFlangeThickness) + key(kTaperBottomFlangeThickness);
            return atStart ? toLeast(key(kStartDepth), key(kEndDepth), length, flanges)
                           : toLeast(key(kEndDepth), key(kStartDepth), length, flanges);
        }
        case kTaperedCircular:
            return atStart ? toLeast(key(kStartDiameter), key(kEndDiameter), length, 0.0)
                           : toLeast(key(kEndDiameter), key(kStartDiameter), length, 0.0);
        case kHaunchWideFlange:
            if (key(atStart ? kHaunchStartLength : kHaunchEndLength) > 0.0) return unbounded;
            return toLeast(key(atStart ? kHaunchStartDepth : kHaunchEndDepth), key(kHaunchDepth),
                           key(atStart ? kHaunchStartTransition : kHaunchEndTransition),
                           key(kTopFlangeThickness) + key(kBottomFlangeThickness));
        case kHaunchCircular:
            return toLeast(key(atStart ? kHaunchStartDiameter : kHaunchEndDiameter), key(kHaunchMiddleDiameter),
                           key(atStart ? kConeStartLength : kConeEndLength), 0.0);
        default: return unbounded;
    }
}

/// The elevation at which b's body is cut where b is a rectangular wall with a level top on a line whose start outline
/// is placed by its height above the path, "DEPTH", not by its level top: one standing upright on the line whose body
/// is cut level at its top, or one storing a top at or below zero, whose start outline stands centred half its
/// "DEPTH" above the path however tall it is. The path's start plus the wall's depth; none for any other cutter.
std::optional<double> cutLevelByDepth(const CopeWork& work) {
    if (work.levelTop) return work.levelTop;
    const VantrelSteelComponent& b = *work.cutter;
    const auto* data = dynamic_cast<const CWallSection*>(b.get_steel_data_for_read());
    const AcDbLine* line = AcDbLine::cast(b.getExtrudePath());
    if (b.getSectionType() != kWallRectangle || data == nullptr || line == nullptr ||
        data->getTopOfWall() != kLevelTop || data->getWallTopElevation() > 0.0) {
        return std::nullopt;
    }
    return line->startPoint().z + data->getWallDepth();
}

/// Gives the copy of a wall whose body is cut at `level`, lengthened at its start, its height up to that level from its
/// new start, and builds its body again, so that the copy is cut where b is. Left at b's height, the copy would be
/// cut at its new start plus that height, off b's level by as much as the lengthening rises or falls, and its start
/// outline, as tall as from the new start up to the top it stores, centred half b's height above the path wherever
/// that top lies at or below zero, would stand off the path by half that rise or fall.
bool standToCutLevel(CopeWork& work, double level) {
    auto* wall = dynamic_cast<CWallSection*>(work.cutterCopy->get_steel_data_for_write());
    AcGePoint3d start;
    if (wall == nullptr || work.cutterPath->getStartPoint(start) != Acad::eOk) return false;
    wall->setWallDepth(level - start.z);
    return work.cutterCopy->updateSolid();
}

}  // namespace

namespace {

/// b's wall data, where b is a rectangular wall with a level top on a level line; null for any other b.
CWallSection* levelLineWall(VantrelSteelComponent& b, const AcDbLine*& line) {
    auto* data = dynamic_cast<CWallSection*>(b.get_steel_data_for_read());
    line = AcDbLine::cast(b.getExtrudePath());
    if (b.getSectionType() != kWallRectangle || data == nullptr || line == nullptr ||
        data->getTopOfWall() != kLevelTop) {
        return nullptr;
    }
    const AcGeVector3d run = line->endPoint() - line->startPoint();
    return std::abs(run.z) > 1e-9 * std::max(1.0, run.length()) ? nullptr : data;
}

/// The copy of a level-top wall whose start outline stands upside down, on a path that runs level: one standing upright
/// or turned by half a turn about its path, storing a top below its path's start, whose start outline, drawn from that
/// top to the path or centred half its "DEPTH" from the path, spans its sides from its top back to its foot along the
/// wall's up. Its chains, pushed past that outline along the wall's vertical, would reach into it rather than past it.
/// The copy's path runs along the side of the body's section from which the wall's up rises, and its outline, drawn
/// from there up to its stored top, is b's body's section: that outline cut level where b's body is. Null for any other
/// b, for one whose body is empty, or where the copy cannot be built.
std::unique_ptr<VantrelSteelComponent> uprightCutter(VantrelSteelComponent& b) {
    const AcDbLine* line = nullptr;
    CWallSection* data = levelLineWall(b, line);
    if (data == nullptr) return nullptr;
    const AcGePoint3d start = line->startPoint();
    const double stored = data->getWallTopElevation();
    const double level = start.z + data->getWallDepth();
    const double tolerance = 1e-9 * std::max({1.0, std::abs(stored), std::abs(level)});
    AcGeVector3d direction, up, across;
    data->CalculateVectors(0, direction, up, across);
    const bool upright = up.normal().isEqualTo(AcGeVector3d::kZAxis, AcGeTol());
    if ((!upright && !up.normal().isEqualTo(-AcGeVector3d::kZAxis, AcGeTol())) || stored >= start.z - tolerance)
        return nullptr;
    AcGePoint3dArray outline;
    if (data->getCollectionMeshAt(0, outline) != 1 || outline.isEmpty()) return nullptr;
    double foot = outline.first().z, top = foot;
    for (const AcGePoint3d& point : outline) {
        foot = std::min(foot, point.z);
        top = std::max(top, point.z);
    }
    top = std::min(top, level);
    if (!(top - foot > tolerance)) return nullptr;
    std::unique_ptr<VantrelSteelComponent> copy(b.Vantrel_Steel_Component_Clone());
    auto* wall = copy ? dynamic_cast<CWallSection*>(copy->get_steel_data_for_write()) : nullptr;
    if (wall == nullptr) return nullptr;
    const double from = upright ? foot : top, height = top - foot;
    wall->transformBy(AcGeMatrix3d::translation(AcGeVector3d::kZAxis * (from - start.z)));
    // Its top lies as far from its path as the outline is tall, so that the outline is drawn so whichever side of zero
    // that top lies. Above zero, its body is cut where b's is, or the outline's height past its path where that is
    // b's top: a wall cut right at its top takes more of a member that comes up through it. At or below zero, the
    // outline is centred half the "DEPTH" from the path, which must be its height.
    wall->setWallTopElevation(from + height);
    wall->setWallDepth(from + height > 0.0 ? std::max(level - from, height) : height);
    return copy->updateSolid() ? std::move(copy) : nullptr;
}

/// The copy of a level-top wall on a line storing a top above the level at which its body is cut.
std::unique_ptr<VantrelSteelComponent> cutterAtCutLevel(VantrelSteelComponent& b) {
    const std::optional<double> level = levelTopOnLine(b, true);
    auto* data = dynamic_cast<CWallSection*>(b.get_steel_data_for_read());
    if (!level || data == nullptr) return nullptr;
    const double stored = data->getWallTopElevation();
    if (stored <= *level + 1e-9 * std::max(1.0, std::abs(*level))) return nullptr;
    std::unique_ptr<VantrelSteelComponent> levelled(b.Vantrel_Steel_Component_Clone());
    if (!levelled) return nullptr;
    // A wall storing a top at or below zero centres its start outline half its depth above the path, however tall:
    // its body stands on a foot half the height by which the stored top passes the level below the path. The copy
    // stands on that foot, as tall as from it up to the level.
    const double sunk = stored > 0.0 ? 0.0 : (stored - *level) / 2;
    auto* wall = dynamic_cast<CWallSection*>(levelled->get_steel_data_for_write());
    if (wall == nullptr) return nullptr;
    if (sunk > 0.0) wall->transformBy(AcGeMatrix3d::translation(-AcGeVector3d::kZAxis * sunk));
    AcGePoint3d start;
    if (levelled->getExtrudePath() == nullptr || levelled->getExtrudePath()->getStartPoint(start) != Acad::eOk)
        return nullptr;
    wall->setWallTopElevation(*level);
    if (sunk > 0.0) wall->setWallDepth(*level - start.z);
    return levelled->updateSolid() ? std::move(levelled) : nullptr;
}

/// The part of the closed outline at or below the elevation.
AcGePoint3dArray clippedBelow(const AcGePoint3dArray& outline, double level) {
    AcGePoint3dArray kept;
    const int count = outline.length();
    for (int i = 0; i < count; ++i) {
        const AcGePoint3d &here = outline[i], &next = outline[(i + 1) % count];
        if (here.z <= level) kept.append(here);
        if ((here.z <= level) != (next.z <= level))
            kept.append(here + (next - here) * ((level - here.z) / (next.z - here.z)));
    }
    return kept;
}

/// The copy of a level-top rectangular wall on a level line turned about it by other than a whole or a half turn,
/// whose start outline does not stand as its body's section does: it reaches above the level at which the body is cut,
/// or, the wall storing a top below its path, stands upside down along its up. Its chains would be drawn on the
/// outline's top, which the body does not reach, or pushed into the outline rather than past it. The copy's outline
/// spans the same sides and, along the wall's up, the body's section from its lowest to its highest point; drawn from
/// its foot and cut level where b's body is, it gives b's body. Null for any other b, where the outline already spans
/// the body's section so, or where the copy's body would not be b's.
std::unique_ptr<VantrelSteelComponent> turnedCutter(VantrelSteelComponent& b) {
    const AcDbLine* line = nullptr;
    CWallSection* data = levelLineWall(b, line);
    if (data == nullptr) return nullptr;
    const AcGePoint3d start = line->startPoint();
    AcGeVector3d direction, up, across;
    data->CalculateVectors(0, direction, up, across);
    up = up.normal();
    if (up.isZeroLength() || up.isParallelTo(AcGeVector3d::kZAxis, AcGeTol())) return nullptr;
    AcGePoint3dArray outline;
    if (data->getCollectionMeshAt(0, outline) != 1 || outline.length() != 4) return nullptr;
    const double level = std::min(start.z, line->endPoint().z) + data->getWallDepth();
    const AcGePoint3dArray section = clippedBelow(outline, level);
    if (section.length() < 3) return nullptr;
    const auto heightOf = [&](const AcGePoint3d& point) { return (point - start).dotProduct(up); };
    double low = heightOf(section.first()), high = low;
    for (const AcGePoint3d& point : section) {
        low = std::min(low, heightOf(point));
        high = std::max(high, heightOf(point));
    }
    const double tolerance = 1e-9 * std::max({1.0, std::abs(low), std::abs(high), std::abs(level)});
    const double height = high - low;
    // The outline is drawn from its first point across its top; upside down, its first point lies at its foot.
    const bool upsideDown = heightOf(outline[0]) < heightOf(outline[3]);
    if (!(height > tolerance) || (!upsideDown && std::abs(heightOf(outline[3]) - low) <= tolerance &&
                                  std::abs(heightOf(outline[0]) - high) <= tolerance)) {
        return nullptr;
    }
    std::unique_ptr<VantrelSteelComponent> copy(b.Vantrel_Steel_Component_Clone());
    auto* wall = copy ? dynamic_cast<CWallSection*>(copy->get_steel_data_for_write()) : nullptr;
    if (wall == nullptr) return nullptr;
    // Its top lies as far from its path as the outline is tall. Above zero the outline is drawn up from its path, at
    // its foot, and cut where b's body is. At or below zero it is centred half the "DEPTH" from its path, wherever its
    // top lies: the path lies half that "DEPTH" under its middle, low enough that the copy is cut where b's body is.
    double along = low, depth = level - (start.z + up.z * low), stored = start.z + up.z * low + height;
    if (!(stored > 0.0)) {
        const double middle = (low + high) / 2;
        depth = (level - (start.z + up.z * middle)) / (1.0 - up.z / 2);
        along = middle - depth / 2;
        stored = start.z + up.z * along + height;
        if (stored > 0.0) return nullptr;
    }
    if (!(depth > tolerance)) return nullptr;
    wall->transformBy(AcGeMatrix3d::translation(up * along));
    wall->setWallTopElevation(stored);
    wall->setWallDepth(depth);
    if (!copy->updateSolid()) return nullptr;
    // The copy's body lies within b's: the same volume is the same body. Cut lower, it is no copy to cope by.
    const double volume = DbxUtils::GetSolidVolume(copy.get()), was = DbxUtils::GetSolidVolume(&b);
    if (!(std::abs(volume - was) <= 1e-9 * std::max(1.0, was))) return nullptr;
    return copy;
}

}  // namespace

std::unique_ptr<VantrelSteelComponent> levelledCutter(VantrelSteelComponent& b) {
    if (std::unique_ptr<VantrelSteelComponent> levelled = cutterAtCutLevel(b)) return levelled;
    if (std::unique_ptr<VantrelSteelComponent> upright = uprightCutter(b)) return upright;
    return turnedCutter(b);
}

namespace {

/// For a rectangular wall on a line that rises or falls, lays the chains' reaches along the sides of its start outline,
/// in whose upright plane they are drawn: the vertical along the side from its foot to its top, the direction along
/// its top, each as long as moves the faces that the other side sweeps along the path by one, and each on the side of
/// b's own axis. b's axes stand square to the path and are turned about it; carried back into the upright plane along
/// the path, they run along the outline's sides only where the wall is not turned about its path. A chain pushed
/// along them past the outline of a turned wall runs off the face it lengthens, across it, and its cut leaves steel
/// of the member within the wall, or within its gap, near one end of that face.
void reachAlongSides(CopeWork& work) {
    const AcDbLine* line = AcDbLine::cast(work.cutterPath);
    const AcGePoint3dArray& outline = work.outline;
    if (work.sectionType != kWallRectangle || line == nullptr || outline.length() < 4) return;
    const AcGeVector3d run = (line->endPoint() - line->startPoint()).normal();
    if (std::abs(run.z) <= 1e-9 || !(std::abs(run.z) < 1.0)) return;
    const AcGeVector3d up = (outline[0] - outline[3]).normal(), across = (outline[1] - outline[0]).normal();
    const AcGeVector3d topNormal = across.crossProduct(run).normal(), faceNormal = up.crossProduct(run).normal();
    const double upStep = std::abs(up.dotProduct(topNormal)), acrossStep = std::abs(across.dotProduct(faceNormal));
    if (!(upStep > 1e-9) || !(acrossStep > 1e-9)) return;
    work.reachVertical = up / upStep;
    if (work.reachVertical.dotProduct(work.vertical) < 0.0) work.reachVertical = -work.reachVertical;
    work.reachDirection = across / acrossStep;
    if (work.reachDirection.dotProduct(work.direction) < 0.0) work.reachDirection = -work.reachDirection;
}

}  // namespace

bool prepareCutter(CopeWork& work) {
    VantrelSteelComponent* b = work.cutter;
    work.sectionType = b->getSectionType();
    if (reachesSlopedPrismTop(work)) return false;
    work.levelTop = levelTopOnSlope(*b);
    work.pathCopy = copyOf(b->getExtrudePath());
    work.cutterCopy.reset(b->Vantrel_Steel_Component_Clone());
    if (!work.cutterCopy || !work.pathCopy) return false;
    const int type = work.sectionType;
    if (isTaperedOrHaunched(type) || isTeeWall(type)) {
        // Their sections change along the path, so the copy is lengthened at the end nearer to a only.
        const int end = DbxUtils::GetPositionToExtendComponent(b, work.coped);
        if (isTeeWall(type)) {
            // A tee whose lengthened end comes within its flange's thickness of its level top has no end outline, and
            // its copy no body.
            const bool atEnd = end == kMemberStart || end == kMemberEnd;
            if (!DbxUtils::ExtendWallComponent(work.cutterCopy.get(), work.size, end) && atEnd) return false;
        } else if (SteelComponentData* data = work.cutterCopy->get_steel_data_for_write(); data != nullptr) {
            // Only as far as its slopes carry on, half way to where its narrowing end would come to nothing: a copy
            // lengthened past that keeps its end's dimension over the longer run and no longer lies where b does, and
            // one whose web is gone has flanges that cross.
            const double room =
                roomToNarrow(*data, end == kMemberStart, DbxUtils::GetLengthOfAcdbCurve(b->GetPathExtrude()));
            DbxUtils::ExtendTaperedHaunchComponent(work.cutterCopy.get(), std::min(work.size, room / 2), end, true);
        }
        work.cutterPath = work.cutterCopy->getExtrudePath();
    } else if (isPlateCutter(type)) {
        work.cutterPath = work.pathCopy.get();
    } else if (!extendAlongPath(work)) {
        return false;
    }
    if (work.cutterPath == nullptr || work.cutterCopy->get_steel_data_for_read() == nullptr) return false;
    if (const std::optional<double> level = cutLevelByDepth(work); level && !standToCutLevel(work, *level))
        return false;
    work.startToStation = sectionToStart(*work.cutterPath, work.meetA).inverse();
    // The chains are drawn in the copy's section frame, which a curved path has turned.
    work.vertical = work.cutterCopy->getVVertical();
    work.direction = work.cutterCopy->getDirection();
    work.cutterCopy->get_steel_data_for_read()->getCollectionMeshAt(0, work.outline);
    reachAlongSides(work);
    return true;
}

namespace {

struct TailEnds {
    AcGeVector3d start, end;
};

/// How far from the axis of an arc path the prism along it may stay: halfway to b's outline. A chain and its
/// closure reach past b by a's size, which on a tight arc takes them across the axis, and a region swept round an
/// axis that it crosses passes through itself. What they would cut there lies far inside the arc from b; they are cut
/// short only where a holds nothing there. None where the path is not an arc or b's outline reaches the axis.
std::optional<double> offAxisReach(const CopeWork& work, AcGePoint3d& centre, AcGeVector3d& radial,
                                   AcGeVector3d& axis) {
    const AcDbArc* arc = AcDbArc::cast(work.cutterPath);
    AcGePoint3d start;
    if (arc == nullptr || work.outline.isEmpty() || work.cutterPath->getStartPoint(start) != Acad::eOk)
        return std::nullopt;
    centre = arc->center();
    axis = arc->normal().normal();
    radial = (start - centre).normal();
    if (radial.isZeroLength()) return std::nullopt;
    double least = arc->radius();
    for (const AcGePoint3d& point : work.outline) least = std::min(least, (point - centre).dotProduct(radial));
    if (!(least > 0.0)) return std::nullopt;
    return least / 2;
}

/// The points, as a closed outline or an open chain, with what lies nearer the arc's axis than `reach` cut off where
/// their edges cross that line.
AcGePoint3dArray keptOffAxis(const AcGePoint3dArray& points, bool closed, const AcGePoint3d& centre,
                             const AcGeVector3d& radial, double reach) {
    AcGePoint3dArray kept;
    const int count = points.length();
    const auto outward = [&](const AcGePoint3d& point) { return (point - centre).dotProduct(radial) - reach; };
    for (int i = 0; i < count; ++i) {
        const AcGePoint3d& here = points[i];
        if (outward(here) >= 0.0) kept.append(here);
        if (!closed && i == count - 1) break;
        const AcGePoint3d& next = points[(i + 1) % count];
        const double from = outward(here), to = outward(next);
        if ((from < 0.0) != (to < 0.0)) kept.append(here + (next - here) * (from / (from - to)));
    }
    return kept;
}

/// Whether a holds anything within `reach` of the arc's axis, over the run of the points along it, the gap more:
/// there a prism cut short of the axis would leave what the whole one cuts. True where that cannot be told.
bool reachesNearAxis(const CopeWork& work, const AcGePoint3dArray& points, const AcGePoint3d& centre,
                     const AcGeVector3d& axis, double reach) {
    double low = 0.0, high = 0.0;
    for (int i = 0; i < points.length(); ++i) {
        const double along = (points[i] - centre).dotProduct(axis);
        low = i == 0 ? along : std::min(low, along);
        high = i == 0 ? along : std::max(high, along);
    }
    const double margin = std::max(work.gap, 0.0) + 1.0;
    AcDbCircle circle(centre + axis * (low - margin), axis, reach + margin);
    AcDbRegion* made = nullptr;
    DbxUtils::CreateRegionsFormCurves(&circle, made);
    const std::unique_ptr<AcDbRegion> region(made);
    AcGeVector3d normal;
    if (!region || region->getNormal(normal) != Acad::eOk) return true;
    const double height = (high - low + 2 * margin) * (normal.dotProduct(axis) < 0.0 ? -1.0 : 1.0);
    AcDb3dSolid near;
    if (near.extrude(region.get(), height, 0.0) != Acad::eOk) return true;
    AcDb3dSolid held(*work.coped);
    if (held.booleanOper(AcDb::kBoolIntersect, &near) != Acad::eOk) return true;
    return !held.isNull() && DbxUtils::GetSolidVolume(&held) > 1e-6;
}

/// For a rectangular wall on a line that rises or falls, carries the closed outline and `kept` along the path into
/// the upright plane of the start outline, where the wall's own end faces stand. The chains were pushed and closed
/// along b's vertical, square to the path, and their prism, capped square to the path, left outside what lies above
/// the path near the wall's higher end face. Carried along the path, each point keeps its height above the path.
void layUpright(const CopeWork& work, AcGePoint3dArray& closed, AcGePoint3dArray& kept) {
    const AcDbLine* line = AcDbLine::cast(work.cutterPath);
    if (work.sectionType != kWallRectangle || line == nullptr || work.outline.isEmpty()) return;
    const AcGeVector3d run = (line->endPoint() - line->startPoint()).normal();
    AcGeVector3d level(run.x, run.y, 0.0);
    if (level.isZeroLength() || std::abs(run.z) <= 1e-9) return;
    level = level.normal();
    const AcGePoint3d origin = work.outline.first();
    const auto upright = [&](AcGePoint3dArray& points) {
        for (AcGePoint3d& point : points) point -= run * ((point - origin).dotProduct(level) / run.dotProduct(level));
    };
    upright(closed);
    upright(kept);
}

/// For a wall whose top stays level on a slope, its outline and `kept` laid upright, raises their highest points so
/// that run along the path the prism stands everywhere above the level top plus the height by which they pass the
/// start outline's top; answers the elevation at which the prism is to be cut, where `kept` now lies: that height
/// above the top, or for a member seen end on the top itself. None for any other cutter.
std::optional<double> layLevel(const CopeWork& work, AcGePoint3dArray& closed, AcGePoint3dArray& kept) {
    const AcDbLine* line = AcDbLine::cast(work.cutterPath);
    if (!work.levelTop || line == nullptr || closed.isEmpty() || work.outline.isEmpty()) return std::nullopt;
    const auto highestOf = [](const AcGePoint3dArray& points) {
        double highest = points.first().z;
        for (const AcGePoint3d& point : points) highest = std::max(highest, point.z);
        return highest;
    };
    const double outlineTop = highestOf(work.outline), highest = highestOf(closed);
    // Seen end on, a lies along the prisms, and what stands above the top to take a member crossing b's side near it
    // would cut a along its run clear of b where it leaves b through that top.
    const double cut = *work.levelTop + (work.seenEndOn ? 0.0 : highest - outlineTop);
    const double start = line->startPoint().z, lowest = std::min(start, line->endPoint().z);
    // Over the path, the prism's top runs up and down with it from where it stands at the start.
    const double raise = std::max(0.0, *work.levelTop - outlineTop + start - lowest) + std::max(work.size, 1.0);
    const double tolerance = 1e-6 * std::max(1.0, std::abs(highest));
    for (AcGePoint3d& point : closed) {
        if (point.z >= highest - tolerance) point.z += raise;
    }
    for (AcGePoint3d& point : kept) {
        if (point.z >= highest - tolerance) point.z = cut;
    }
    return cut;
}

/// The prism of one chain, closed across b on the side away from e; null when the chain encloses nothing or
/// cannot be extruded. `kept` is the chain as the prism keeps it: cut short of an arc's axis only where a holds
/// nothing that the cut would then leave.
std::unique_ptr<AcDb3dSolid> prismOf(const CopeWork& work, const AcGePoint3dArray& chain, const AcGeVector3d& e,
                                     bool fitted, const AcGeVector3d& fittedRun, AcGePoint3dArray& kept) {
    AcGePoint3dArray closed = closedChain(work, chain, e, fitted);
    kept = chain;
    AcGePoint3d centre;
    AcGeVector3d radial, axis;
    const std::optional<double> reach = fitted ? std::nullopt : offAxisReach(work, centre, radial, axis);
    const auto nearAxis = [&](const AcGePoint3d& point) { return (point - centre).dotProduct(radial) < *reach; };
    if (reach && std::any_of(closed.begin(), closed.end(), nearAxis) &&
        !reachesNearAxis(work, closed, centre, axis, *reach)) {
        closed = keptOffAxis(closed, true, centre, radial, *reach);
        kept = keptOffAxis(chain, false, centre, radial, *reach);
        if (closed.length() < 3 || kept.isEmpty()) return nullptr;
    }
    std::optional<double> levelCut;
    if (!fitted) {
        layUpright(work, closed, kept);
        levelCut = layLevel(work, closed, kept);
    }
    AcDb3dPolyline outline(AcDb::k3dSimplePoly, closed, true);
    AcDbRegion* made = nullptr;
    DbxUtils::CreateRegionsFormCurves(&outline, made);
    const std::unique_ptr<AcDbRegion> region(made);
    if (!region) return nullptr;
    // Past a's sides however short a is: a short member may be wider than it is long.
    const AcGeVector3d widthA = fittedRun.normal() * (work.coped->getLength() + work.size);
    const AcDbLine widthLine(chain.first() + widthA, chain.first() - widthA);
    const AcDbCurve* path = fitted ? static_cast<const AcDbCurve*>(&widthLine) : work.cutterPath;
    auto solid = std::make_unique<AcDb3dSolid>();
    // A failed extrusion leaves an empty solid, which would go out as a cope solid that cuts nothing.
    if (solid->extrudeAlongPath(region.get(), path, 0.0) != Acad::eOk) return nullptr;
    if (levelCut) {
        AcDb3dSolid* above = nullptr;
        const Acad::ErrorStatus sliced =
            solid->getSlice(AcGePlane(AcGePoint3d(0, 0, *levelCut), -AcGeVector3d::kZAxis), false, above);
        delete above;
        if (sliced != Acad::eOk || solid->isNull()) return nullptr;
    }
    return solid;
}

/// One chain's cope solid and surface. False when the chain gave no prism.
bool processChain(CopeWork& work, const AcGePoint3dArray& chain, const AcGeVector3d& e, const TailEnds& ends,
                  bool first) {
    const bool fitted = first ? work.sideFitted : work.faceFitted;
    if (chain.isEmpty()) return false;
    work.cutDirection = e;
    AcGePoint3dArray kept;
    const std::unique_ptr<AcDb3dSolid> solid =
        prismOf(work, chain, e, fitted, first ? work.sideFittedRun : work.faceFittedRun, kept);
    if (!solid) return false;
    work.addCopeSolid(copyOf(solid.get()));
    const bool keepAll = work.flags.fitted || work.flags.setbackMoved;
    std::unique_ptr<AcDbSurface> surface(
        DbxUtils::GetSurfaceFromSolid(solid.get(), kept, ends.start, ends.end, keepAll));
    // The cut side as it lies where a meets the cutter.
    work.addSurface(std::move(surface), AcGeVector3d(e).transformBy(work.startToStation), first);
    return true;
}

/// How far a's box reaches from the ends of the chain against `way`, the way the chain is closed: the farther of the
/// two. A chain drawn in b's start section measures a carried there from where it meets b.
double reachBeyond(const CopeWork& work, const AcGePoint3dArray& chain, const AcGeVector3d& way, bool fitted) {
    AcDbExtents box;
    const AcGeVector3d back = -way.normal();
    if (back.isZeroLength() || work.coped->getGeomExtents(box) != Acad::eOk) return 0.0;
    const AcGeMatrix3d toChain = fitted ? AcGeMatrix3d::kIdentity : work.startToStation.inverse();
    const AcGePoint3d low = box.minPoint(), high = box.maxPoint();
    double farthest = 0.0;
    for (int corner = 0; corner < 8; ++corner) {
        const AcGePoint3d point =
            AcGePoint3d(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z)
                .transformBy(toChain);
        for (const AcGePoint3d& end : {chain.first(), chain.last()})
            farthest = std::max(farthest, (point - end).dotProduct(back));
    }
    return farthest;
}

}  // namespace

AcGeVector3d sideCutDirection(const CopeWork& work) {
    return work.minusSideOutline.isEmpty() ? work.direction : -work.direction;
}

AcGeVector3d faceCutDirection(const CopeWork& work) {
    // With a side cut as well, the face cut lies on the far side of the face.
    const bool both = work.flags.faceCut && work.flags.sideCut;
    const bool first = !work.firstFaceOutline.isEmpty();
    return first != both ? work.vertical : -work.vertical;
}

AcGePoint3dArray closedChain(const CopeWork& work, const AcGePoint3dArray& chain, const AcGeVector3d& cutDirection,
                             bool fitted) {
    const VantrelSteelComponent& copy = *work.cutterCopy;
    const double depth = copy.GetDepthSteel(), width = copy.GetWidthSteel();
    // Across b and past the end of a, which may be the larger: a part of a left beyond would stand detached. A
    // setback holds the chain up to that far off b's face, so the closure goes that much farther back.
    const double reach = std::max(depth > width ? depth : width, work.size);
    const AcGeVector3d way = fitted ? AcGeVector3d(cutDirection).transformBy(work.startToStation) : cutDirection;
    AcGePoint3dArray closed;
    if (chain.isEmpty()) return closed;
    // A member that passes through b may run on past it farther than that: the closure reaches past its end too.
    const double past = std::max(2 * reach, reachBeyond(work, chain, way, fitted) + reach);
    const AcGeVector3d across = way * (past + std::max(work.setback, 0.0));
    closed.append(chain.first() - across);
    closed.append(chain);
    closed.append(chain.last() - across);
    return closed;
}

void runPrismTail(CopeWork& work) {
    const TailEnds ends{DbxUtils::getDirVectorAtStartCurve(work.cutterPath),
                        DbxUtils::getDirVectorAtEndCurve(work.cutterPath)};
    const auto process = [&](const AcGePoint3dArray& chain, const AcGeVector3d& e, bool first) {
        if (!processChain(work, chain, e, ends, first)) work.chainLost = true;
    };
    if (!work.minusSideOutline.isEmpty()) {
        process(work.minusSideOutline, sideCutDirection(work), true);
    } else if (!work.plusSideOutline.isEmpty()) {
        process(work.plusSideOutline, sideCutDirection(work), true);
    }
    if (!work.firstFaceOutline.isEmpty()) {
        process(work.firstFaceOutline, faceCutDirection(work), false);
    } else if (!work.secondFaceOutline.isEmpty()) {
        process(work.secondFaceOutline, faceCutDirection(work), false);
    }
}

}  // namespace cope
