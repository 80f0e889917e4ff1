#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "SectionDataShared.h"
#include "SectionPlates.h"
#include "SectionSolidRegions.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

namespace key = sectionkey;

namespace {

constexpr double kTrimStartThreshold = 0.0001;
constexpr double kTrimEndThreshold = 0.001;
constexpr double kGapThreshold = 0.0001;

/// Sections whose body is always built where the member stands.
bool isWorldSection(int type) {
    switch (type) {
        case kPlate:
        case kSphere:
        case kBasePlate:
        case kGussetPlate:
        case kEndPlate:
        case kCapPlate:
        case kPanTread:
        case kDeck:
        case kSlab:
        case kGrating:
        case kTaperedWideFlange:
        case kTaperedCircular:
        case kHaunchWideFlange:
        case kHaunchCircular:
        case kGrout:
        case kPier:
        case kFootingSlab:
        case kCustomSection:
        case kPileCap: return true;
        default: return false;
    }
}

bool isLofted(int type) {
    return type == kTaperedWideFlange || type == kTaperedCircular || type == kHaunchWideFlange ||
           type == kHaunchCircular || type == kGrout;
}

AcDbSweepOptions sweepOptions(const AcGePoint3d& base) {
    AcDbSweepOptions options;
    options.setAlign(AcDbSweepOptions::kTranslatePathToSweepEntity);
    options.setBank(false);
    options.setBasePoint(base);
    options.setCheckIntersections(false);
    return options;
}

void moveBy(AcDbEntity& entity, const AcGeVector3d& offset) {
    AcGeMatrix3d move;
    entity.transformBy(move.setToTranslation(offset));
}

bool ok(Acad::ErrorStatus status) {
    return status == Acad::eOk;
}

/// The region swept along the path by the rule of the path's kind; lines are handled by the caller.
bool sweepAlong(AcDb3dSolid& solid, AcDbRegion& region, AcDbCurve& path, const AcGePoint3d& base) {
    AcDbSweepOptions options = sweepOptions(base);
    if (const AcDb3dPolyline* polyline = AcDb3dPolyline::cast(&path)) {
        AcGePoint3d start, end;
        polyline->getStartPoint(start);
        polyline->getEndPoint(end);
        if (start.isEqualTo(end)) return ok(solid.createSweptSolid(&region, &path, options));
        return ok(solid.extrudeAlongPath(&region, &path));
    }
    if (AcDbArc::cast(&path) != nullptr) return ok(solid.extrudeAlongPath(&region, &path));
    return ok(solid.createSweptSolid(&region, &path, options));
}

/// What a swept piece weighs and where it lies: enough to tell two pieces that fill the same place.
struct PieceMass {
    double volume = 0;
    AcGePoint3d centroid;
    double moments[3] = {}, products[3] = {};
    AcDbExtents extents;
};

bool massOf(const AcDb3dSolid& solid, PieceMass& mass) {
    double principal[3], gyration[3];
    AcGeVector3d axes[3];
    return ok(solid.getMassProp(mass.volume, mass.centroid, mass.moments, mass.products, principal, axes, gyration,
                                mass.extents));
}

/// Whether the two pieces fill the same place: the same volume, centre, moments and box, to the precision of the
/// integration.
bool fillSamePlace(const PieceMass& first, const PieceMass& second) {
    constexpr double kRelative = 1e-6;
    const double size = first.extents.minPoint().distanceTo(first.extents.maxPoint());
    const double within = kRelative * size;
    if (!(std::abs(first.volume - second.volume) <= kRelative * std::abs(first.volume))) return false;
    if (!(first.centroid.distanceTo(second.centroid) <= within) ||
        !(first.extents.minPoint().distanceTo(second.extents.minPoint()) <= within) ||
        !(first.extents.maxPoint().distanceTo(second.extents.maxPoint()) <= within))
        return false;
    double largest = 0;
    for (const double moment : first.moments) largest = std::max(largest, std::abs(moment));
    for (int i = 0; i < 3; ++i) {
        if (!(std::abs(first.moments[i] - second.moments[i]) <= kRelative * largest) ||
            !(std::abs(first.products[i] - second.products[i]) <= kRelative * largest))
            return false;
    }
    return true;
}

/// The pieces of a section swept along a curve. The regions of a section lie apart, and so do their pieces unless the
/// curve takes one through another: swept round an axis that passes between them, mirror images turn into one and
/// the same ring. A union of such pieces weighs less than they do, and where they coincide the kernel grinds over
/// the faces they share before it gets there.
class SweptPieces {
public:
    /// Whether the piece fills the place of one taken before; else it is taken into the union.
    bool fillsTakenPlace(const AcDb3dSolid& piece) {
        PieceMass mass;
        if (!massOf(piece, mass)) {
            missed();
            return false;
        }
        for (const PieceMass& other : taken_) {
            if (fillSamePlace(mass, other)) return true;
        }
        taken_.push_back(mass);
        sum_ += mass.volume;
        return false;
    }

    /// Whether the union of the pieces taken weighs what they weigh, as pieces that only touch do.
    bool keptApart(const AcDb3dSolid& united) const {
        PieceMass mass;
        if (!known_) return true;
        return massOf(united, mass) && std::abs(mass.volume - sum_) <= 1e-6 * sum_;
    }

    /// A piece whose mass is unknown, or that stays out of the union, leaves the union unchecked.
    void missed() { known_ = false; }

private:
    std::vector<PieceMass> taken_;
    double sum_ = 0;
    bool known_ = true;
};

}  // namespace

bool SteelComponentData::isTransformType(const int& sectionType, const int& memberType) const {
    if (isWorldSection(sectionType) || memberType == kWorldMemberType) return false;
    return AcDbLine::cast(path_extrude) != nullptr;
}

bool SteelComponentData::create3DSolid(AcDb3dSolid* solid) {
    if (solid == nullptr) return false;
    if (!solid->isNull()) solid->cleanBody();
    if (section_type == kSphere) return drawSphereConnection(solid);
    if (path_extrude == nullptr) return false;
    if (section_type == kTaperedCircular || section_type == kHaunchCircular) {
        return create3dSolidForTaperedHaunchCircularMember(solid);
    }
    if (isLofted(section_type)) return create3dSolidForTaperedHaunchWideFlangeMember(solid);

    // A member on a line counts as built in its own frame, but its body is built where it stands: taking the
    // section into that frame and the body back out gives the same body, and every later walk over it would
    // compose the two motions.
    const bool ownFrame = isTransformType(section_type, get_steel_member_type());
    if (ownFrame) TransformData = false;
    // The body is built apart, so that a failed rebuild leaves the member's body as it was.
    AcDb3dSolid built;
    built.setColorIndex(solid->colorIndex());
    const bool done = drawCrossSection(&built, false, AcGeMatrix3d::kIdentity);
    if (ownFrame) TransformData = true;
    if (!done || built.isNull()) return false;
    return ok(solid->setBody(built.body()));
}

bool SteelComponentData::drawCrossSection(AcDb3dSolid* solid, const bool& inLocalFrame, const AcGeMatrix3d& toLocal) {
    if (solid == nullptr || path_extrude == nullptr) return false;
    section::Regions regions;
    if (!section::takeRegions(*this, regions)) return false;
    const Adesk::UInt16 colour = solid->colorIndex();
    // Along a line the regions' pieces stay apart as the regions do; along a curve they are checked.
    const bool curved = AcDbLine::cast(path_extrude) == nullptr && regions.size() > 1;
    SweptPieces swept;
    bool done = false;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        AcDbRegion* region = regions[i].get();
        if (region == nullptr) continue;
        region->setColorIndex(colour, true);
        const std::unique_ptr<AcDbCurve> path = section::copyOf(path_extrude);
        if (!path) continue;
        AcGePoint3d base = insertion_point;
        if (inLocalFrame) {
            region->transformBy(toLocal);
            path->transformBy(toLocal);
            base = AcGePoint3d::kOrigin;
        }
        if (i == 0) {
            const bool made = createSolidExtrude(solid, region, path.get(), base, toLocal);
            if (made && curved && swept.fillsTakenPlace(*solid)) return false;
            done = made || done;
            continue;
        }
        AcDb3dSolid piece;
        piece.setColorIndex(colour);
        if (!createSolidExtrude(&piece, region, path.get(), base, toLocal)) continue;
        if (curved && swept.fillsTakenPlace(piece)) return false;
        if (!ok(solid->booleanOper(AcDb::kBoolUnite, &piece))) {
            swept.missed();
            continue;
        }
        if (curved && !swept.keptApart(*solid)) return false;
        solid->setColorIndex(colour);
        done = true;
    }
    return done;
}

bool SteelComponentData::createSolidExtrude(AcDb3dSolid* solid, AcDbRegion* region, AcDbCurve* path,
                                            const AcGePoint3d& base, const AcGeMatrix3d& toLocal) {
    if (solid == nullptr || region == nullptr || path == nullptr) return false;
    AcDbLine* line = AcDbLine::cast(path);
    if (line == nullptr) return sweepAlong(*solid, *region, *path, base);

    // The trims are along the member axis and the gap centre is a world point: both go into the frame the path
    // and region are in.
    const AcGeVector3d axis = AcGeVector3d(normal).transformBy(toLocal).normal();
    const double trimStart = get_trim_start(), trimEnd = get_trim_end(), gap = get_trim_middle();
    // The trims and the gap are laid out from the region standing at the line's start: a section that stands
    // further along, at the base point, is first brought back there, or the gap would be cut beside the body.
    const double along = (base - line->startPoint()).dotProduct(axis);
    if (along != 0.0 && (trimStart > kTrimStartThreshold || trimEnd > kTrimEndThreshold || gap > kGapThreshold))
        moveBy(*region, axis * -along);
    if (trimStart > kTrimStartThreshold || trimEnd > kTrimEndThreshold) {
        const AcGeVector3d before = line->endPoint() - line->startPoint();
        line->setStartPoint(line->startPoint() + axis * trimStart);
        line->setEndPoint(line->endPoint() - axis * trimEnd);
        // Trims that meet or pass each other leave nothing of the member, not a body running back between them.
        if ((line->endPoint() - line->startPoint()).dotProduct(before) <= 0.0) return false;
        moveBy(*region, axis * trimStart);
    }
    if (!ok(solid->extrudeAlongPath(region, line))) return false;
    if (!(gap > kGapThreshold)) return true;

    const AcGePoint3d centre = get_trim_middle_pt().transformBy(toLocal);
    const AcGePoint3d from = centre - axis * (gap / 2.0), to = centre + axis * (gap / 2.0);
    moveBy(*region, to - line->startPoint());
    AcDbLine gapPath(from, to);
    AcDb3dSolid cutter;
    // A gap that cannot be cut leaves a body that is not the member's.
    if (!ok(cutter.extrudeAlongPath(region, &gapPath))) return false;
    return ok(solid->booleanOper(AcDb::kBoolSubtract, &cutter));
}

bool SteelComponentData::createRegionFromEntities(AcArray<void*>* curves, AcArray<void*>* regions) {
    if (curves == nullptr || regions == nullptr) return false;
    const int before = regions->length();
    if (!ok(AcDbRegion::createFromCurves(*curves, *regions))) return false;
    const int made = regions->length() - before;
    if (made > 1) return true;
    return made == 1 && regions->last() != nullptr;
}

void SteelComponentData::CopeTwoSolid(AcDb3dSolid* target, AcDb3dSolid* tool) {
    if (target == nullptr || tool == nullptr) return;
    AcDb3dSolid copy(*tool);
    target->booleanOper(AcDb::kBoolSubtract, &copy);
}

AcDbSurface* SteelComponentData::GetSteelSurfaces(AcGePlane plane) {
    if (path_extrude == nullptr) return nullptr;
    section::Regions regions;
    if (!section::takeRegions(*this, regions) || regions.empty() || !regions.front()) return nullptr;
    AcDb3dSolid body;
    AcDbRegion& region = *regions.front();
    if (AcDbLine::cast(path_extrude) != nullptr) {
        if (!ok(body.extrudeAlongPath(&region, path_extrude))) return nullptr;
    } else {
        AcDbSweepOptions options = sweepOptions(insertion_point);
        if (!ok(body.createSweptSolid(&region, path_extrude, options))) return nullptr;
    }
    AcDbRegion* cut = nullptr;
    if (!ok(body.getSection(plane, cut)) || cut == nullptr) return nullptr;
    const std::unique_ptr<AcDbRegion> section(cut);
    AcDbSurface* surface = nullptr;
    if (!ok(AcDbSurface::createFrom(section.get(), surface))) return nullptr;
    return surface;
}

double SteelComponentData::MaxDistanceInPoints() {
    AcGePoint3dArray points;
    const int loops = getNumberCollectionMesh();
    for (int i = 0; i < loops; ++i) {
        AcGePoint3dArray loop;
        if (getCollectionMeshAt(i, loop) == 1) points.append(loop);
    }
    double largest = 0.0;
    for (int i = 0; i < points.length(); ++i) {
        for (int j = i + 1; j < points.length(); ++j) largest = std::max(largest, points[i].distanceTo(points[j]));
    }
    return largest;
}

double SteelComponentData::get_perimeter() {
    section::Regions regions;
    double perimeter = 0.0;
    if (section::takeRegions(*this, regions) && !regions.empty() && regions.front()) {
        regions.front()->getPerimeter(perimeter);
    }
    return perimeter;
}

double SteelComponentData::get_platearea() {
    const bool plate = section_type == kPlate || (section_type >= kBasePlate && section_type <= kEndPlate);
    const bool footing = (section_type >= kGrout && section_type <= kFootingSlab) || section_type == kPileCap;
    if (!plate && !footing) return 0.0;
    if (section_type == kPlate && section::plateCreateType(*this) == kPlateThicknessByDepth &&
        path_extrude != nullptr) {
        return DbxUtils::GetLengthOfCurve(path_extrude) * GetDoubleValueAtField(key::kDepth);
    }
    section::Regions regions;
    double area = 0.0;
    if (section::takeRegions(*this, regions) && !regions.empty() && regions.front()) regions.front()->getArea(area);
    return area;
}
