// Station chains of tapered, haunched and wall members, and the lofted cutters through them.

#include <memory>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbSurface.h"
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
};

/// The half-circle chains of two stations, turned together by one running vector. Both stay empty for an
/// unknown case code.
AcArray<AcGePoint3dArray> circleChains(const CircleStation (&stations)[2], const ChainFrame& f) {
    AcArray<AcGePoint3dArray> chains;
    chains.append(AcGePoint3dArray());
    chains.append(AcGePoint3dArray());
    if (f.caseCode < kCopeMinusSide || f.caseCode > kCopeSecondFace) return chains;
    const AcGeVector3d axis = f.v.crossProduct(f.d).normal();
    const bool sideCase = f.caseCode == kCopeMinusSide || f.caseCode == kCopePlusSide;
    const AcGeVector3d start = sideCase ? f.v : f.d;
    const double step = (f.caseCode == kCopeMinusSide || f.caseCode == kCopeFirstFace) ? -kCircleStep : kCircleStep;
    for (int i = 0; i < 2; ++i) {
        const double radius = stations[i].diameter * 0.5;
        chains[i].append(stations[i].centre + start * radius + start * (kFaceReach * f.s));
    }
    AcGeVector3d running = start;
    for (int k = 0; k < kCirclePoints; ++k) {
        for (int i = 0; i < 2; ++i) chains[i].append(stations[i].centre + running * (stations[i].diameter * 0.5));
        running.rotateBy(step, axis);
    }
    for (int i = 0; i < 2; ++i) {
        const double radius = stations[i].diameter * 0.5;
        chains[i].append(stations[i].centre - start * radius - start * (kFaceReach * f.s));
    }
    return chains;
}

/// Loop i of the data, fetched into a fresh array: some sections replace what the array holds, others append.
AcGePoint3dArray loopOf(SteelComponentData& data, int loop) {
    AcGePoint3dArray points;
    data.getCollectionMeshAt(loop, points);
    return points;
}

/// Both ends' chains, or two empty chains when either end outline has another point count.
template <class Rule>
AcArray<AcGePoint3dArray> endChains(SteelComponentData& data, int pointCount, Rule rule) {
    const AcGePoint3dArray first = loopOf(data, 0), second = loopOf(data, 1);
    AcArray<AcGePoint3dArray> chains;
    const bool usable = first.length() == pointCount && second.length() == pointCount;
    chains.append(usable ? rule(first) : AcGePoint3dArray());
    chains.append(usable ? rule(second) : AcGePoint3dArray());
    return chains;
}

/// The chain of every station whose outline has the point count; other stations and empty chains are left out.
template <class Rule>
AcArray<AcGePoint3dArray> everyStationChain(SteelComponentData& data, int pointCount, Rule rule) {
    AcArray<AcGePoint3dArray> chains;
    const int count = data.getNumberCollectionMesh();
    for (int loop = 0; loop < count; ++loop) {
        const AcGePoint3dArray outline = loopOf(data, loop);
        if (outline.length() != pointCount) continue;
        AcGePoint3dArray chain = rule(outline);
        if (!chain.isEmpty()) chains.append(chain);
    }
    return chains;
}

}  // namespace

AcArray<AcGePoint3dArray> DbxUtils::GetListPointAtSectionForTaperedHaunchMember(VantrelSteelComponent* member,
                                                                                AcGeVector3d v, AcGeVector3d d,
                                                                                int caseCode, double s) {
    if (member == nullptr) return {};
    SteelComponentData* data = member->get_steel_data_for_read();
    if (data == nullptr) return {};
    const ChainFrame frame{v, d, caseCode, s};
    const auto rule = [&](const AcGePoint3dArray& outline) { return wideFlangeChain(outline, frame); };
    switch (member->getSectionType()) {
        case kTaperedWideFlange: return endChains(*data, kWideFlangePoints, rule);
        case kHaunchWideFlange: return everyStationChain(*data, kWideFlangePoints, rule);
        case kTaperedCircular: {
            const auto* tapered = dynamic_cast<const CTaperedCircularSection*>(data);
            if (tapered == nullptr) return {};
            const CircleStation stations[2] = {
                {tapered->getBasePointAtSectionToDrawFromInsertPoint(0), tapered->getStartDiameter()},
                {tapered->getBasePointAtSectionToDrawFromInsertPoint(1), tapered->getEndDiameter()}};
            return circleChains(stations, frame);
        }
        case kHaunchCircular: {
            const auto* haunch = dynamic_cast<const CHaunchCircularSection*>(data);
            if (haunch == nullptr) return {};
            const double tube = haunch->getHaunchTubeDiameter();
            const CircleStation stations[2] = {{haunch->getBasePointAtSectionToDrawFromInsertPoint(1), tube},
                                               {haunch->getBasePointAtSectionToDrawFromInsertPoint(2), tube}};
            return circleChains(stations, frame);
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
    switch (member->getSectionType()) {
        case kWallTee:
            return endChains(*data, kTeeWallPoints,
                             [&](const AcGePoint3dArray& outline) { return teeWallChain(outline, frame, false); });
        case kWallTaperedTee:
            return everyStationChain(*data, kTeeWallPoints, [&](const AcGePoint3dArray& outline) {
                return teeWallChain(outline, frame, true);
            });
        default: return {};
    }
}

namespace {

struct PathEnds {
    AcGeVector3d start, end;
};

/// The loft between two chains as closed polylines; null when it cannot be made.
std::unique_ptr<AcDb3dSolid> loftBetween(const AcGePoint3dArray& first, const AcGePoint3dArray& second) {
    AcDb3dPolyline from(AcDb::k3dSimplePoly, first, true), to(AcDb::k3dSimplePoly, second, true);
    AcArray<AcDbEntity*> sections, guides;
    sections.append(&from);
    sections.append(&to);
    AcDbLoftOptions options;
    options.setNormal(AcDbLoftOptions::kNoNormal);
    auto solid = std::make_unique<AcDb3dSolid>();
    if (solid->createLoftedSolid(sections, guides, nullptr, options) != Acad::eOk) return nullptr;
    return solid;
}

/// The side faces of the loft through the chain as built, without the two closing points.
std::unique_ptr<AcDbSurface> cuttingFaces(const AcDb3dSolid& loft, const AcGePoint3dArray& chain,
                                          const PathEnds& ends) {
    if (chain.length() <= 2) return nullptr;
    AcGePoint3dArray inner;
    for (int i = 1; i + 1 < chain.length(); ++i) inner.append(chain[i]);
    return std::unique_ptr<AcDbSurface>(DbxUtils::GetSurfaceFromSolid(&loft, inner, ends.start, ends.end, false));
}

}  // namespace

AcArray<AcDbSurface*> DbxUtils::GetLoftedSurfaceForSteelComponent(AcArray<AcGePoint3dArray> chains, AcDbCurve* path,
                                                                  double gap, AcArray<AcDb3dSolid*>& solids) {
    AcArray<AcDbSurface*> result;
    if (path == nullptr || chains.isEmpty()) return result;
    for (int i = 0; i + 1 < chains.length(); ++i) {
        const AcGePoint3dArray& first = chains[i];
        if (first.isEmpty() || first.length() != chains[i + 1].length()) continue;
        const std::unique_ptr<AcDb3dSolid> loft = loftBetween(first, chains[i + 1]);
        if (!loft) continue;
        const PathEnds ends{getDirVectorAtStartCurve(path), getDirVectorAtEndCurve(path)};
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
