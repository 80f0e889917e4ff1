// Cutting surfaces through and under a member: a thin slab in the section plane swept along the member's
// lengthened path, and a flat surface under its bottom.

#include <memory>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "joining/CopePaths.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/ProfileKeys.h"

using geometry_support::copyOf;

namespace {

/// The member's copy along its path lengthened at both ends, and the section values read from it.
struct SlabSection {
    // Holds the lengthened clone. `path` and `data` are borrowed from it and never freed here, so
    // the clone has to outlive every use of them.
    std::unique_ptr<VantrelSteelComponent> copy;
    AcDbCurve* path = nullptr;  // owned by the copy
    // Loop 0 of the section data. The edge functions pick points from it by fixed index, so they
    // check its length against the section type first.
    AcGePoint3dArray outline;
    AcGePoint3d base;
    AcGeVector3d dir, vert;  // the section data's axes
    AcGeVector3d d, v;       // the copy's direction and vertical
    SteelComponentData* data = nullptr;
};

// Works on clones of the path and the member, so the member passed in keeps its own path. On false
// the section may be partly filled, and both callers then give up without reading it.
bool sectionOf(VantrelSteelComponent& member, double extension, SlabSection& section) {
    std::unique_ptr<AcDbCurve> path = copyOf(member.getExtrudePath());
    if (!path) return false;
    // Lengthened before the start point and tangent are read, so that the copy is placed at the
    // new start and not at the member's own.
    cope::extendByLength(path.get(), extension, true, true);
    section.copy.reset(member.Vantrel_Steel_Component_Clone());
    if (!section.copy) return false;
    AcGePoint3d start;
    path->getStartPoint(start);
    // Lengthening a line leaves its direction as it was, so the cloned normal still fits; the
    // tangent is needed only for other curves.
    const bool curved = AcDbLine::cast(path.get()) == nullptr;
    AcGeVector3d tangent;
    double param = 0.0;
    if (curved && path->getStartParam(param) == Acad::eOk) path->getFirstDeriv(param, tangent);
    // The copy takes the curve over here, so the start point and tangent are read beforehand, and
    // the path is fetched again from the copy below.
    section.copy->setExtrudePath(path.release());
    section.copy->setInsertionPoint(start);
    // On a curved path the section turns with the new start.
    if (curved && !tangent.isZeroLength()) section.copy->setNormal(tangent.normal());
    // Rebuilt before the section data and axes are read, so that these belong to the new path,
    // insertion point and normal.
    section.copy->updateSolid();
    section.path = section.copy->getExtrudePath();
    section.data = section.copy->get_steel_data_for_read();
    if (section.data == nullptr || section.path == nullptr) return false;
    section.data->getCollectionMeshAt(0, section.outline);
    section.base = section.copy->GetBasePointToDrawFromInsertPoint();
    section.dir = section.data->getDirection();
    section.vert = section.data->getVertical();
    section.d = section.copy->getDirection();
    section.v = section.copy->getVVertical();
    return true;
}

bool isOneOf(int type, std::initializer_list<int> types) {
    for (const int listed : types) {
        if (listed == type) return true;
    }
    return false;
}

/// The edge A to Z of the slab.
struct CuttingEdge {
    AcGePoint3d from, to;
};

// Needs a section that `sectionOf` has filled, since `data` is used without a null check.
double keyOf(const SlabSection& section, const CString& key) {
    return section.data->GetDoubleValueAtField(key);
}

/// The vertical cutting edge: through the middle of the vertical leg of angles and the web of lipped channels,
/// along the inner face of a channel's web, through the base point otherwise; 2 * reach beyond the section.
bool verticalEdge(const SlabSection& section, int type, double reach, CuttingEdge& edge) {
    const AcGePoint3dArray& o = section.outline;
    // Measured to each side of the base point: a reach of 100 gives 200 up and 200 down, an edge
    // 400 long.
    const double far = 2 * reach;
    if (isOneOf(type, {kWideFlange, kTee, kStructuralTubing, kRoundBar, kFlatBar, kStructuralPipe, kZShape,
                       kDoubleAngle, kTaperedWideFlange, kTaperedCircular, kHaunchWideFlange, kHaunchCircular,
                       kWallRectangle, kWallTee, kWallTaperedTee, kConcreteCircular, kConcreteRectangular})) {
        edge = {section.base + section.v * far, section.base - section.v * far};
        return true;
    }
    // Points 0 and 1 are taken as the lower and upper end of the leg's face. A thickness of 10
    // moves both by 5 along `dir` into the middle of the leg, and then each end is run out by
    // `far`. An outline with another number of points is refused, as the fixed indices would mean
    // other corners.
    const auto legMiddle = [&](int count, double thickness) {
        if (o.length() != count) return false;
        edge = {o[0] + section.dir * (thickness / 2) - section.vert * far,
                o[1] + section.dir * (thickness / 2) + section.vert * far};
        return true;
    };
    switch (type) {
        case kAngle: return legMiddle(6, keyOf(section, profilekey::kFlangeThickness));
        case kChannelLip: return legMiddle(12, keyOf(section, profilekey::kFlangeThickness));
        case kAngleLip: return legMiddle(10, keyOf(section, profilekey::kThickness));
        case kChannel: {
            if (o.length() != 8) return false;
            // The plane through point 4 square to `dir` fixes the position across the section.
            // Projecting points 1 and 0 along `dir` onto it changes only that position, so the
            // edge keeps their heights.
            const AcGePlane innerFace(o[4], section.dir);
            edge = {o[1].project(innerFace, section.dir) + section.vert * far,
                    o[0].project(innerFace, section.dir) - section.vert * far};
            return true;
        }
        default: return false;
    }
}

/// The middle of where the other member's axis passes through the Z, brought back into the copy's start section.
bool zMiddle(const SlabSection& section, VantrelSteelComponent* other, AcGePoint3d& middle) {
    if (other == nullptr) return false;
    const AcGePoint3d start = other->getStartPoint(), end = other->getEndPoint();
    // Two equal end points give no direction for the line.
    if (start.isEqualTo(end)) return false;
    // The body is that of the lengthened copy and the line is unbounded, so a crossing counts even
    // where it lies past the real ends of either member.
    AcDb3dSolid body(*section.copy);
    const AcGePoint3dArray hits = DbxUtils::GetPointListIntersectWithSolid(&body, AcGeLine3d(start, end));
    // An entry and an exit are both needed to have a middle; a single touching point is refused.
    if (hits.length() < 2) return false;
    AcGePoint3d first, second;
    int i = -1, j = -1;
    DbxUtils::GetMaxMinPointOnline(hits, first, second, i, j);
    const AcGePlane startSection(section.copy->getStartPoint(), section.copy->getNormal());
    // The slab is drawn in the start section and swept from there, so the point is carried back
    // along the normal, which leaves its position within the section unchanged.
    middle = DbxUtils::GetMiddlePoint(first, second).project(startSection, section.copy->getNormal());
    return true;
}

bool horizontalEdge(const SlabSection& section, int type, double reach, VantrelSteelComponent* other,
                    CuttingEdge& edge) {
    const AcGePoint3dArray& o = section.outline;
    const double far = 2 * reach;
    // The wall types are neither in this list nor in the switch below, so no horizontal surface is
    // made for them.
    if (isOneOf(type,
                {kWideFlange, kChannel, kTee, kStructuralTubing, kRoundBar, kFlatBar, kStructuralPipe, kChannelLip,
                 kTaperedWideFlange, kTaperedCircular, kHaunchWideFlange, kConcreteCircular, kConcreteRectangular})) {
        edge = {section.base + section.d * far, section.base - section.d * far};
        return true;
    }
    switch (type) {
        case kAngle: {
            if (o.length() != 6) return false;
            // The leg lies above points 0 and 5, so a thickness of 10 raises the edge by 5 into
            // its middle.
            const AcGeVector3d up = section.vert * (keyOf(section, profilekey::kFlangeThickness) / 2);
            edge = {o[0] + up - section.dir * far, o[5] + up + section.dir * far};
            return true;
        }
        case kAngleLip: {
            if (o.length() != 10) return false;
            // Here the leg is reached from points 1 and 2 and lies below them, so half the
            // thickness is taken off against `vert`.
            const AcGeVector3d down = section.vert * (keyOf(section, profilekey::kThickness) / 2);
            edge = {o[1] - down - section.dir * far, o[2] - down + section.dir * far};
            return true;
        }
        case kDoubleAngle: {
            if (o.length() != 6) return false;
            const AcGePoint3d q = DbxUtils::ProjectPointToVector(section.base, o[3], section.d.normal());
            edge = {q + section.d * far, q - section.d * far};
            return true;
        }
        case kZShape: {
            AcGePoint3d middle;
            // The one type that uses `other`; without it, or where its axis misses the body, there
            // is no edge.
            if (!zMiddle(section, other, middle)) return false;
            edge = {middle - section.dir * far, middle + section.dir * far};
            return true;
        }
        default: return false;
    }
}

/// The swept face of the slab that holds the cutting edge; null when there is none.
AcDbSurface* sweptFace(const SlabSection& section, const CuttingEdge& edge, const AcGeVector3d& across,
                       double extension) {
    // The slab lies wholly on the +`across` side, half the extension thick: 200 gives 100. The
    // cutting edge is therefore one side of the rectangle, and the face it sweeps is the cutting
    // surface itself.
    const AcGeVector3d thickness = across * (extension * 0.5);
    AcGePoint3dArray slab;
    slab.append(edge.from + thickness);
    slab.append(edge.from);
    slab.append(edge.to);
    slab.append(edge.to + thickness);
    AcDb3dPolyline outline(AcDb::k3dSimplePoly, slab, true);
    AcDbRegion* made = nullptr;
    DbxUtils::CreateRegionsFormCurves(&outline, made);
    // Taken into ownership at once, so that the region is freed on every return below.
    const std::unique_ptr<AcDbRegion> region(made);
    if (!region) return nullptr;
    AcDb3dSolid solid;
    // The taper angle is zero, so the swept face keeps the edge's size along the whole path.
    if (solid.extrudeAlongPath(region.get(), section.path, 0.0) != Acad::eOk) return nullptr;
    AcGePoint3dArray ends;
    ends.append(edge.from);
    ends.append(edge.to);
    // The wanted face is identified by the two ends of the edge together with the path's
    // directions at its start and end.
    return DbxUtils::GetSurfaceFromSolid(&solid, ends, DbxUtils::getDirVectorAtStartCurve(section.path),
                                         DbxUtils::getDirVectorAtEndCurve(section.path), false);
}

}  // namespace

// `out` is cleared first, so it is null after every failure. The slab is given its thickness along
// the copy's direction, square to the vertical edge.
bool DbxUtils::GeVerticalSurfaceByComponent(VantrelSteelComponent* member, AcDbSurface*& out, const double& reach,
                                            const double& extension) {
    out = nullptr;
    if (member == nullptr || member->getExtrudePath() == nullptr) return false;
    SlabSection section;
    CuttingEdge edge;
    if (!sectionOf(*member, extension, section) ||
        !verticalEdge(section, section.copy->getSectionType(), reach, edge)) {
        return false;
    }
    out = sweptFace(section, edge, section.d, extension);
    return out != nullptr;
}

// Same course as the vertical surface, but with the thickness along the copy's vertical; `other`
// matters for the Z section alone.
bool DbxUtils::GetHorizonSurfaceByComponent(VantrelSteelComponent* member, VantrelSteelComponent* other,
                                            AcDbSurface*& out, const double& reach, const double& extension) {
    out = nullptr;
    if (member == nullptr || member->getExtrudePath() == nullptr) return false;
    SlabSection section;
    CuttingEdge edge;
    if (!sectionOf(*member, extension, section) ||
        !horizontalEdge(section, section.copy->getSectionType(), reach, other, edge)) {
        return false;
    }
    out = sweptFace(section, edge, section.v, extension);
    return out != nullptr;
}

AcDbSurface* DbxUtils::CreateBottomSurfaceFromMember(AcDbObjectId& member, double extension, double halfWidth) {
    const AcDbObjectPointer<VantrelSteelComponent> opened(member, AcDb::kForRead);
    if (!opened) return nullptr;
    std::unique_ptr<AcDbCurve> path(opened->getPathExtrudeAtTopSurface());
    if (!path) return nullptr;
    const AcGeVector3d v = opened->getVVertical(), n = opened->getNormal(), d = opened->getDirection();
    // Drops the top path by the steel depth against the vertical: with a depth of 300 it ends up
    // 300 lower, at the bottom.
    path->transformBy(AcGeMatrix3d::translation(-v * opened->GetDepthSteel()));
    // Only the two end points are used from here on, so a curved path gives a flat rectangle along
    // its chord.
    AcGePoint3d start, end;
    path->getStartPoint(start);
    path->getEndPoint(end);
    // An extension of 0.0001 or less, negative ones included, leaves the ends where they are.
    if (extension > 0.0001) {
        start -= n * extension;
        end += n * extension;
    }
    // The whole width to each side, so that the surface reaches well past the member.
    const AcGeVector3d side = d * (halfWidth + opened->GetWidthSteel() + 0.0001);
    AcGePoint3dArray corners;
    // The corners go round the rectangle in turn; swapping the last two would make its sides
    // cross.
    corners.append(start + side);
    corners.append(end + side);
    corners.append(end - side);
    corners.append(start - side);
    geometry_support::OwnedEntities regions;
    // The holder frees the regions on return; the surface is made from the first of them, and is
    // left to the caller to free.
    if (!createRegions(&regions.list(), corners) || regions.length() == 0) return nullptr;
    AcDbSurface* surface = nullptr;
    if (AcDbSurface::createFrom(regions.at(0), surface) != Acad::eOk) return nullptr;
    return surface;
}
