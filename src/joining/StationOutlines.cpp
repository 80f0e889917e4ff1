// Station chains of tapered, haunched and wall members, and the lofted cutters through them.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbSurface.h"
#include "joining/CopePaths.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/CHaunchCircularSection.h"
#include "vantrel/profiles/CTaperedCircularSection.h"

using geometry_support::copyOf;

namespace {

constexpr double kCircleStep = 0.20943951023931953;  // 12 degrees: 16 points span a half circle
constexpr int kCirclePoints = 16;
constexpr int kWideFlangePoints = 12;
constexpr int kTeeWallPoints = 8;
constexpr double kSideReach = 3.0;
constexpr double kFaceReach = 2.0;

struct ChainFrame {
    AcGeVector3d v, d;
    int caseCode;
    double s;
};

AcGePoint3dArray chainOf(std::initializer_list<AcGePoint3d> points) {
    AcGePoint3dArray chain;
    for (const AcGePoint3d& point : points) chain.append(point);
    return chain;
}

/// The chain of one 12-point wide-flange station outline P.
AcGePoint3dArray wideFlangeChain(const AcGePoint3dArray& p, const ChainFrame& f) {
    const AcGeVector3d up = f.v * (kSideReach * f.s), side = f.d * (kFaceReach * f.s);
    switch (f.caseCode) {
        case kCopeMinusSide: return chainOf({p[0] + up, p[11], p[10], p[9], p[8], p[7] - up});
        case kCopePlusSide: return chainOf({p[1] + up, p[2], p[3], p[4], p[5], p[6] - up});
        case kCopeFirstFace: return chainOf({p[0] - side, p[1] + side});
        case kCopeSecondFace: return chainOf({p[7] - side, p[6] + side});
        default: return {};
    }
}

/// The chain of one 8-point tee-wall station outline S. The top extension runs along the stem side, which
/// leans in a tapered tee; the bottom one always runs along -V.
AcGePoint3dArray teeWallChain(const AcGePoint3dArray& p, const ChainFrame& f, bool leaning) {
    const double reach = kSideReach * f.s;
    const AcGeVector3d minusTop = leaning ? (p[4] - p[5]).normal() : f.v;
    const AcGeVector3d plusTop = leaning ? (p[3] - p[2]).normal() : f.v;
    const AcGeVector3d down = f.v * reach, side = f.d * (kFaceReach * f.s);
    switch (f.caseCode) {
        case kCopeMinusSide: return chainOf({p[4] + minusTop * reach, p[5], p[6], p[7] - down});
        case kCopePlusSide: return chainOf({p[3] + plusTop * reach, p[2], p[1], p[0] - down});
        case kCopeFirstFace: return chainOf({p[4] - side, p[3] + side});
        case kCopeSecondFace: return chainOf({p[7] - side, p[0] + side});
        default: return {};
    }
}

struct CircleStation {
    AcGePoint3d centre;
    double diameter;
    ChainFrame frame;      // the section's vertical and direction at the station
    bool parting = false;  // no station: parts the stations on either side, which are not lofted together
};

/// The half-circle chains of the stations, each in its own section, turned by running vectors that take the same
/// steps. All stay empty for an unknown case code.
AcArray<AcGePoint3dArray> circleChains(const std::vector<CircleStation>& stations, const ChainFrame& f) {
    AcArray<AcGePoint3dArray> chains;
    for (size_t i = 0; i < stations.size(); ++i) chains.append(AcGePoint3dArray());
    if (f.caseCode < kCopeMinusSide || f.caseCode > kCopeSecondFace) return chains;
    const bool sideCase = f.caseCode == kCopeMinusSide || f.caseCode == kCopePlusSide;
    const double step = (f.caseCode == kCopeMinusSide || f.caseCode == kCopeFirstFace) ? -kCircleStep : kCircleStep;
    for (size_t i = 0; i < stations.size(); ++i) {
        const CircleStation& station = stations[i];
        if (station.parting) continue;
        const AcGeVector3d axis = station.frame.v.crossProduct(station.frame.d).normal();
        const AcGeVector3d start = sideCase ? station.frame.v : station.frame.d;
        const double radius = station.diameter * 0.5;
        AcGePoint3dArray& chain = chains[static_cast<int>(i)];
        chain.append(station.centre + start * radius + start * (kFaceReach * f.s));
        AcGeVector3d running = start;
        for (int k = 0; k < kCirclePoints; ++k) {
            chain.append(station.centre + running * radius);
            running.rotateBy(step, axis);
        }
        chain.append(station.centre - start * radius - start * (kFaceReach * f.s));
    }
    return chains;
}

/// Loop i of the data, fetched into a fresh array: some sections replace what the array holds, others append.
AcGePoint3dArray loopOf(SteelComponentData& data, int loop) {
    AcGePoint3dArray points;
    data.getCollectionMeshAt(loop, points);
    return points;
}

/// The frame that a station's chain is laid out in: the start's as given on a line; on a curved path the start's
/// carried along it to the station whose outline or circle lies about `centre` with the normal `normal`, as the
/// member's own sections are.
ChainFrame frameAt(const ChainFrame& start, const AcDbCurve* path, const AcGePoint3d& centre,
                   const AcGeVector3d& normal) {
    if (path == nullptr || AcDbLine::cast(path) != nullptr) return start;
    const AcGeMatrix3d turn = cope::startToSection(*path, centre, normal);
    ChainFrame frame = start;
    frame.v.transformBy(turn);
    frame.d.transformBy(turn);
    return frame;
}

/// The chain of a station's outline, laid out in that station's frame.
template <class Rule>
AcGePoint3dArray stationChain(const AcGePoint3dArray& outline, const ChainFrame& start, const AcDbCurve* path,
                              Rule rule) {
    return rule(outline, frameAt(start, path, cope::meanOfPoints(outline), cope::normalOfPoints(outline)));
}

/// Both ends' chains, or two empty chains when either end outline has another point count.
template <class Rule>
AcArray<AcGePoint3dArray> endChains(SteelComponentData& data, int pointCount, const ChainFrame& start,
                                    const AcDbCurve* path, Rule rule) {
    const AcGePoint3dArray first = loopOf(data, 0), second = loopOf(data, 1);
    AcArray<AcGePoint3dArray> chains;
    const bool usable = first.length() == pointCount && second.length() == pointCount;
    chains.append(usable ? stationChain(first, start, path, rule) : AcGePoint3dArray());
    chains.append(usable ? stationChain(second, start, path, rule) : AcGePoint3dArray());
    return chains;
}

/// The chain of every station whose outline has the point count; other stations and empty chains are left out.
template <class Rule>
AcArray<AcGePoint3dArray> everyStationChain(SteelComponentData& data, int pointCount, const ChainFrame& start,
                                            const AcDbCurve* path, Rule rule) {
    AcArray<AcGePoint3dArray> chains;
    const int count = data.getNumberCollectionMesh();
    for (int loop = 0; loop < count; ++loop) {
        const AcGePoint3dArray outline = loopOf(data, loop);
        if (outline.length() != pointCount) continue;
        AcGePoint3dArray chain = stationChain(outline, start, path, rule);
        if (!chain.isEmpty()) chains.append(chain);
    }
    return chains;
}

/// A round station about the centre, in the frame of the station whose loop is given (none on a line).
CircleStation circleStation(const AcGePoint3d& centre, double diameter, const AcGePoint3dArray& loop,
                            const ChainFrame& start, const AcDbCurve* path) {
    return {centre, diameter, frameAt(start, path, centre, cope::normalOfPoints(loop))};
}

/// The distance along the path to its point nearest the point; 0 where it gives none.
double distanceAlong(const AcDbCurve* path, const AcGePoint3d& point) {
    AcGePoint3d onPath;
    double distance = 0.0;
    if (path == nullptr || path->getClosestPointTo(point, onPath) != Acad::eOk ||
        path->getDistAtPoint(onPath, distance) != Acad::eOk) {
        return 0.0;
    }
    return distance;
}

/// The stations of a haunched round member, its cones' ends and its tube's, in path order: a station that does not
/// exist, or that stands where the one before it does, is left out. Where the cones overlap, the tube runs back
/// between their inner ends: a station that holds no chain parts them, so that each cone is lofted on its own.
std::vector<CircleStation> haunchStations(CHaunchCircularSection& haunch, const ChainFrame& start,
                                          const AcDbCurve* path) {
    const double diameters[] = {haunch.getHaunchStartDiameter(), haunch.getHaunchTubeDiameter(),
                                haunch.getHaunchTubeDiameter(), haunch.getHaunchEndDiameter()};
    std::vector<CircleStation> stations;
    double last = 0.0;
    for (int i = 0; i < 4; ++i) {
        const AcGePoint3dArray loop = loopOf(haunch, i);
        if (loop.isEmpty()) continue;
        const AcGePoint3d centre = haunch.getBasePointAtSectionToDrawFromInsertPoint(i);
        const double at = distanceAlong(path, centre);
        if (!stations.empty()) {
            const double apart = 1e-9 * std::max(1.0, diameters[i]);
            if (std::abs(at - last) <= apart) continue;
            if (at < last) stations.push_back({AcGePoint3d::kOrigin, 0.0, start, true});
        }
        stations.push_back(circleStation(centre, diameters[i], loop, start, path));
        last = at;
    }
    return stations;
}

}  // namespace

AcArray<AcGePoint3dArray> DbxUtils::GetListPointAtSectionForTaperedHaunchMember(VantrelSteelComponent* member,
                                                                                AcGeVector3d v, AcGeVector3d d,
                                                                                int caseCode, double s) {
    if (member == nullptr) return {};
    SteelComponentData* data = member->get_steel_data_for_read();
    if (data == nullptr) return {};
    const ChainFrame frame{v, d, caseCode, s};
    const AcDbCurve* path = member->getExtrudePath();
    const auto rule = [](const AcGePoint3dArray& outline, const ChainFrame& at) {
        return wideFlangeChain(outline, at);
    };
    switch (member->getSectionType()) {
        case kTaperedWideFlange: return endChains(*data, kWideFlangePoints, frame, path, rule);
        case kHaunchWideFlange: return everyStationChain(*data, kWideFlangePoints, frame, path, rule);
        case kTaperedCircular: {
            auto* tapered = dynamic_cast<CTaperedCircularSection*>(data);
            if (tapered == nullptr) return {};
            const std::vector<CircleStation> stations = {
                circleStation(tapered->getBasePointAtSectionToDrawFromInsertPoint(0), tapered->getStartDiameter(),
                              loopOf(*tapered, 0), frame, path),
                circleStation(tapered->getBasePointAtSectionToDrawFromInsertPoint(1), tapered->getEndDiameter(),
                              loopOf(*tapered, 1), frame, path)};
            return circleChains(stations, frame);
        }
        case kHaunchCircular: {
            auto* haunch = dynamic_cast<CHaunchCircularSection*>(data);
            if (haunch == nullptr) return {};
            return circleChains(haunchStations(*haunch, frame, path), frame);
        }
        default: return {};
    }
}

AcArray<AcGePoint3dArray> DbxUtils::GetListPointAtSectionForWallMember(VantrelSteelComponent* member, AcGeVector3d v,
                                                                       AcGeVector3d d, int caseCode, double s) {
    if (member == nullptr) return {};
    SteelComponentData* data = member->get_steel_data_for_read();
    if (data == nullptr) return {};
    const ChainFrame frame{v, d, caseCode, s};
    const AcDbCurve* path = member->getExtrudePath();
    switch (member->getSectionType()) {
        case kWallTee:
            return endChains(
                *data, kTeeWallPoints, frame, path,
                [](const AcGePoint3dArray& outline, const ChainFrame& at) { return teeWallChain(outline, at, false); });
        case kWallTaperedTee:
            return everyStationChain(
                *data, kTeeWallPoints, frame, path,
                [](const AcGePoint3dArray& outline, const ChainFrame& at) { return teeWallChain(outline, at, true); });
        default: return {};
    }
}

namespace {

struct PathEnds {
    AcGeVector3d start, end;
};

/// The side faces of the loft through the chain as built, without the two closing points.
std::unique_ptr<AcDbSurface> cuttingFaces(const AcDb3dSolid& loft, const AcGePoint3dArray& chain,
                                          const PathEnds& ends) {
    if (chain.length() <= 2) return nullptr;
    AcGePoint3dArray inner;
    for (int i = 1; i + 1 < chain.length(); ++i) inner.append(chain[i]);
    return std::unique_ptr<AcDbSurface>(DbxUtils::GetSurfaceFromSolid(&loft, inner, ends.start, ends.end, false));
}

/// The path's direction at its point nearest the chain's points, where a loft through the chain ends.
AcGeVector3d directionAtChain(const AcDbCurve& path, const AcGePoint3dArray& chain) {
    AcGePoint3d onPath;
    double param = 0.0;
    AcGeVector3d tangent;
    if (path.getClosestPointTo(cope::meanOfPoints(chain), onPath) != Acad::eOk ||
        path.getParamAtPoint(onPath, param) != Acad::eOk || path.getFirstDeriv(param, tangent) != Acad::eOk) {
        return {};
    }
    return tangent.normal();
}

}  // namespace

AcArray<AcDbSurface*> DbxUtils::GetLoftedSurfaceForSteelComponent(AcArray<AcGePoint3dArray> chains, AcDbCurve* path,
                                                                  double gap, AcArray<AcDb3dSolid*>& solids) {
    AcArray<AcDbSurface*> result;
    if (path == nullptr || chains.isEmpty()) return result;
    AcDbCurve* curvedPath = AcDbLine::cast(path) == nullptr ? path : nullptr;
    for (int i = 0; i + 1 < chains.length(); ++i) {
        const AcGePoint3dArray& first = chains[i];
        if (first.isEmpty() || first.length() != chains[i + 1].length()) continue;
        const std::unique_ptr<AcDb3dSolid> loft = cope::loftAlong(first, chains[i + 1], curvedPath);
        if (!loft) continue;
        // The loft's own ends: on a curved path those of a stretch between stations are not the path's.
        const PathEnds ends = curvedPath == nullptr
                                  ? PathEnds{getDirVectorAtStartCurve(path), getDirVectorAtEndCurve(path)}
                                  : PathEnds{directionAtChain(*path, first), directionAtChain(*path, chains[i + 1])};
        std::unique_ptr<AcDb3dSolid> grown = copyOf(loft.get());
        // A copy that cannot be grown by the gap would cut into the clearance: the pair gives nothing.
        if (!grown || grown->offsetBody(gap) != Acad::eOk) continue;
        std::unique_ptr<AcDbSurface> surface = cuttingFaces(*loft, first, ends);
        if (!surface) continue;
        result.append(surface.release());
        solids.append(grown.release());
    }
    return result;
}
