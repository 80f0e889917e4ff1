#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "SectionClassKeys.h"
#include "SectionDataShared.h"
#include "SectionSolidRegions.h"
#include "geometry/PathTravel.h"
#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace key = sectionkey;

namespace {

bool ok(Acad::ErrorStatus status) {
    return status == Acad::eOk;
}

/// A ruled loft through the sections in order along the path, without guides or normal constraint.
bool loftThrough(AcDb3dSolid& solid, AcArray<AcDbEntity*>& sections, AcDbEntity* path) {
    AcArray<AcDbEntity*> guides;
    AcDbLoftOptions options;
    options.setNormal(AcDbLoftOptions::kNoNormal);
    return ok(solid.createLoftedSolid(sections, guides, path, options));
}

/// A ruled loft from one section to the next along the path.
bool loftPair(AcDb3dSolid& solid, AcDbEntity& first, AcDbEntity& second, AcDbEntity* path) {
    AcArray<AcDbEntity*> sections;
    sections.append(&first);
    sections.append(&second);
    return loftThrough(solid, sections, path);
}

/// The region's extents: their middle, brought into its plane, and the length of their diagonal.
bool extentsOf(const AcDbRegion& region, const AcGePlane& plane, AcGePoint3d& middle, double& size) {
    AcDbExtents extents;
    if (!ok(region.getGeomExtents(extents))) return false;
    const AcGePoint3d box = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
    const AcGeVector3d normal = plane.normal().normal();
    middle = box - normal * normal.dotProduct(box - plane.pointOnPlane());
    size = extents.minPoint().distanceTo(extents.maxPoint());
    return true;
}

/// Whether two stations stand at one place along the path, as those on either side of a stretch of no length do:
/// in one plane, or, on a curved path, where one station's axis is the chord ahead and the other's the chord behind,
/// in planes a chord's turn apart that cross within the sections. Their loft fails and leaves nothing out.
bool atOnePlace(const AcDbRegion& first, const AcDbRegion& second) {
    AcGePlane one, other;
    if (!ok(first.getPlane(one)) || !ok(second.getPlane(other))) return false;
    if (one.isCoplanarTo(other)) return true;
    const AcGeVector3d normal = one.normal().normal();
    const double turn = normal.angleTo(other.normal().normal());
    constexpr double kChordTurn = 1e-3;
    if (std::min(turn, M_PI - turn) > kChordTurn) return false;
    AcGePoint3d here, there;
    double size = 0, otherSize = 0;
    if (!extentsOf(first, one, here, size) || !extentsOf(second, other, there, otherSize)) return false;
    // Planes that cross within the sections part there by no more than the turn makes of the sections' size; a
    // stretch of path between the stations sets them apart by its length, which is the turn times the path's radius.
    constexpr double kApart = 1e-6;
    return std::fabs(normal.dotProduct(there - here)) <= kApart + std::sin(turn) * std::max(size, otherSize);
}

/// What a chain of lofts made: whether any pair was lofted, and whether a pair of stations apart from each other
/// could not be lofted or united, which leaves a gap in the body.
struct Chain {
    bool done = false;
    bool broken = false;
};

/// Adds the piece to the solid: the first one becomes its body.
bool addPiece(AcDb3dSolid& solid, AcDb3dSolid& piece) {
    if (solid.isNull()) return ok(solid.setBody(piece.body()));
    return ok(solid.booleanOper(AcDb::kBoolUnite, &piece));
}

/// Lofts coloured copies of the regions at `run`, each standing apart from the next, into the solid: all at once, as
/// one piece whose faces meet at the stations, where the host can loft them so; otherwise pair by pair, each pair a
/// piece of its own. Stations that run back along the path, as those of slopes that overlap do, are lofted pair by
/// pair: the host refuses to loft them at once, which would fold the body back on itself.
void loftRun(AcDb3dSolid& solid, const section::Regions& regions, const std::vector<std::size_t>& run,
             Adesk::UInt16 colour, AcDbCurve& path, Chain& chain) {
    std::vector<std::unique_ptr<AcDbRegion>> copies;
    AcArray<AcDbEntity*> sections;
    for (const std::size_t index : run) {
        copies.push_back(std::make_unique<AcDbRegion>(*regions[index]));
        copies.back()->setColorIndex(colour, true);
        sections.append(copies.back().get());
    }
    AcDb3dSolid whole;
    whole.setColorIndex(colour);
    if (loftThrough(whole, sections, &path) && addPiece(solid, whole)) {
        chain.done = true;
        return;
    }
    for (std::size_t i = 0; i + 1 < copies.size(); ++i) {
        AcDb3dSolid piece;
        piece.setColorIndex(colour);
        const bool lofted = loftPair(piece, *copies[i], *copies[i + 1], &path) && addPiece(solid, piece);
        chain.done = chain.done || lofted;
        if (!lofted) chain.broken = true;
    }
}

/// Lofts copies of the present regions in [from, to) along the path, so that on a curved path the body follows it
/// between the stations. A missing region, or two neighbours at one place, part the stations into runs that are
/// lofted apart; the pieces are united. With `colourStations` every region beside another present one is coloured
/// too.
Chain loftChain(AcDb3dSolid& solid, section::Regions& regions, std::size_t from, std::size_t to, Adesk::UInt16 colour,
                bool colourStations, AcDbCurve& path) {
    Chain chain;
    std::vector<std::size_t> run;
    const auto finishRun = [&] {
        if (run.size() > 1) loftRun(solid, regions, run, colour, path, chain);
        run.clear();
    };
    for (std::size_t i = from; i < to; ++i) {
        AcDbRegion* region = regions[i].get();
        if (region == nullptr) {
            finishRun();
            continue;
        }
        const bool besideAnother = (i > from && regions[i - 1]) || (i + 1 < to && regions[i + 1]);
        if (colourStations && besideAnother) region->setColorIndex(colour, true);
        if (!run.empty() && atOnePlace(*regions[run.back()], *region)) finishRun();
        run.push_back(i);
    }
    finishRun();
    return chain;
}

/// The hollow member's body lofted at once through rings, each outer station less its inner one, where every station
/// has both, no two stand at one place, and the host lofts them in one piece: the outer body less its bore, without
/// the cut, which on curved paths costs many times the lofts. False, leaving the solid, otherwise.
bool loftRings(AcDb3dSolid& solid, const section::Regions& regions, std::size_t outer, Adesk::UInt16 colour,
               AcDbCurve& path) {
    if (outer == 0 || regions.size() != 2 * outer) return false;
    std::vector<std::unique_ptr<AcDbRegion>> rings;
    AcArray<AcDbEntity*> sections;
    for (std::size_t i = 0; i < outer; ++i) {
        const AcDbRegion* out = regions[i].get();
        const AcDbRegion* in = regions[outer + i].get();
        if (out == nullptr || in == nullptr) return false;
        if (i > 0 && atOnePlace(*regions[i - 1], *out)) return false;
        auto ring = std::make_unique<AcDbRegion>(*out);
        AcDbRegion bore(*in);
        double whole = 0, hole = 0, left = 0;
        if (!ok(ring->getArea(whole)) || !ok(bore.getArea(hole)) ||
            !ok(ring->booleanOper(AcDb::kBoolSubtract, &bore)) || !ok(ring->getArea(left)))
            return false;
        // Only a bore inside its station leaves a ring of the difference of the areas.
        if (!(left > 0) || std::fabs(whole - hole - left) > 1e-9 * whole) return false;
        ring->setColorIndex(colour, true);
        sections.append(ring.get());
        rings.push_back(std::move(ring));
    }
    AcDb3dSolid built;
    built.setColorIndex(colour);
    if (!loftThrough(built, sections, &path) || built.isNull()) return false;
    return ok(solid.setBody(built.body()));
}

/// Tapered and haunched members lay their stations out along the path from its start: on a path that ends where it
/// starts, the first and last stations stand on one another.
bool stationsFitOn(const SteelComponentData& data, const AcDbCurve& path) {
    if (data.get_section_type() == kGrout) return true;  // a grout pad stands on its insertion point, not its path
    AcGePoint3d start, end;
    if (!ok(path.getStartPoint(start)) || !ok(path.getEndPoint(end))) return false;
    return !start.isEqualTo(end);
}

}  // namespace

bool SteelComponentData::create3dSolidForTaperedHaunchWideFlangeMember(AcDb3dSolid* solid) {
    if (section_type != kTaperedWideFlange && section_type != kHaunchWideFlange && section_type != kGrout) {
        return false;
    }
    if (solid == nullptr) return false;
    const Adesk::UInt16 colour = solid->colorIndex();
    const std::unique_ptr<AcDbCurve> path = section::copyOf(path_extrude);
    if (!path || !stationsFitOn(*this, *path_extrude)) return false;
    section::Regions regions;
    if (!section::takeRegions(*this, regions) || regions.empty()) return false;

    // The body is built apart, so that a failed rebuild leaves the member's body as it was.
    AcDb3dSolid built;
    built.setColorIndex(colour);
    const Chain chain = loftChain(built, regions, 0, regions.size(), colour, true, *path);
    if (!chain.done || chain.broken || built.isNull()) return false;
    built.setColorIndex(colour);
    if (!ok(solid->setBody(built.body()))) return false;
    solid->setColorIndex(colour);
    return true;
}

bool SteelComponentData::create3dSolidForTaperedHaunchCircularMember(AcDb3dSolid* solid) {
    if (section_type != kTaperedCircular && section_type != kHaunchCircular) return false;
    if (solid == nullptr) return false;
    const Adesk::UInt16 colour = solid->colorIndex();
    const std::unique_ptr<AcDbCurve> path = section::copyOf(path_extrude);
    if (!path || !stationsFitOn(*this, *path_extrude)) return false;
    section::Regions regions;
    if (!section::takeRegions(*this, regions) || regions.empty()) return false;

    const std::size_t count = regions.size();
    std::size_t outer = count;
    if (section_type == kHaunchCircular) {
        // The cone plate thickness "THK": hollow haunches give their outer stations first, then the inner ones.
        if (GetDoubleValueAtField(key::kConePlateThickness) > 0.0) outer = count / 2;
    } else if (count == 4) {
        outer = 2;
    }

    AcDb3dSolid built;
    built.setColorIndex(colour);
    std::size_t inner = 0;
    for (std::size_t i = outer; i < count; ++i) inner += regions[i] ? 1 : 0;
    if (inner > 0 && loftRings(built, regions, outer, colour, *path)) {
        if (!ok(solid->setBody(built.body()))) return false;
        solid->setColorIndex(colour);
        return true;
    }
    // A hollow member whose outer chain gives no body, or whose bore cannot be cut, is not the member.
    const Chain outside = loftChain(built, regions, 0, outer, colour, false, *path);
    if (!outside.done || outside.broken) return false;
    if (inner > 0) {
        AcDb3dSolid bore;
        bore.setColorIndex(colour);
        if (loftChain(bore, regions, outer, count, colour, false, *path).broken) return false;
        if (!ok(built.booleanOper(AcDb::kBoolSubtract, &bore))) return false;
    }
    // A bore cut from a body can leave nothing of it; such a body is not the member. Every loft the host makes has
    // volume, and so has any union of them or a body that a cut leaves something of, so the body's mass, which on
    // curved bodies costs more than the cut, need not be worked out.
    if (built.isNull()) return false;
    if (!ok(solid->setBody(built.body()))) return false;
    solid->setColorIndex(colour);
    return true;
}

bool SteelComponentData::drawSphereConnection(AcDb3dSolid* solid) {
    if (solid == nullptr) return false;
    // Only the body moves to the insertion point: moving the member itself would move its data as well.
    AcDb3dSolid built;
    built.setColorIndex(solid->colorIndex());
    if (!ok(built.createSphere(GetDoubleValueAtField(key::kDepth) / 2.0))) return false;
    AcGeMatrix3d move;
    if (!ok(built.transformBy(move.setToTranslation(insertion_point.asVector())))) return false;
    return ok(solid->setBody(built.body()));
}

bool SteelComponentData::CreateSolidTapered(AcDb3dSolid* solid, double& scale) {
    if (path_extrude == nullptr) return false;
    const std::unique_ptr<AcDbCurve> path = section::copyOf(path_extrude);
    if (!path || solid == nullptr) return false;
    section::Regions regions;
    if (!section::takeRegions(*this, regions) || regions.empty() || !regions.front()) return false;

    AcGePoint3d start, end;
    path->getStartPoint(start);
    path->getEndPoint(end);
    const Adesk::UInt16 colour = solid->colorIndex();
    AcDbRegion& first = *regions.front();
    AcDbRegion last(first);
    first.setColorIndex(colour, true);
    last.setColorIndex(colour, true);
    AcGeMatrix3d transform;
    first.transformBy(transform.setToScaling(scale, start));
    // The end section stands square to the path's end, carried there along the path without twist.
    if (!path_travel::motionToEnd(*path, transform)) return false;
    last.transformBy(transform);
    AcDb3dSolid built;
    built.setColorIndex(colour);
    if (!loftPair(built, first, last, path.get()) || built.isNull()) return false;
    return ok(solid->setBody(built.body()));
}
