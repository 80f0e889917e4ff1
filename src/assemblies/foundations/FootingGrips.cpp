// The footing's grips: size, end and height handles of its piers, slab and grout pads.

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "vantrel/assemblies/FootingComponnent.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/ShapeKeys.h"
#include "vantrel/sections/SlabComponentData.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSucceeded = 5100;
constexpr double kRouteProbeLength = 10.0;

enum FootingGrip : int {
    kGripPierSize = 0,
    kGripSlabSize = 1,
    kGripPierEnd = 2,
    kGripPierStart = 3,
    kGripGroutTop = 4,
    kGripSlabTop = 5,
    kGripSlabBase = 6,
};

enum FoundationShape : int { kShapeRectangle = 0, kShapeCircle = 1, kShapePolygon = 2 };

struct Grip {
    int code;
    AcGePoint3d point;
};

/// The grips of each step, gathered apart and handed out in step order.
struct FootingGrips {
    std::vector<Grip> pierSizes, slabSizes, pierEnds, slabHeights, groutTops;
};

using Member = AcDbObjectPointer<VantrelSteelComponent>;

/// The radius to the handles: a polygon that is not inscribed reaches its vertices at r / cos(pi / edges).
double handleRadius(double radius, int shape, int edges, bool inscribed) {
    if (shape == kShapePolygon && !inscribed && edges > 0) return radius / std::cos(kPi / edges);
    return radius;
}

void addCross(std::vector<Grip>& grips, int code, const AcGePoint3d& centre, const AcGeVector3d& d,
              const AcGeVector3d& v, double alongD, double alongV) {
    grips.push_back({code, centre - d * alongD});
    grips.push_back({code, centre + d * alongD});
    grips.push_back({code, centre - v * alongV});
    grips.push_back({code, centre + v * alongV});
}

void addPierSizes(const VantrelSteelComponent& pier, std::vector<Grip>& grips) {
    const SteelComponentData* section = pier.get_steel_data_for_read();
    if (section == nullptr) return;
    const AcGePoint3d middle = DbxUtils::GetMiddlePoint(pier.getStartPoint(), pier.getEndPoint());
    const AcGeVector3d d = section->getDirection(), v = section->getVertical();
    const int shape = section->GetIntegerValueAtField(shapekey::kShapeType);
    if (shape == kShapeRectangle) {
        addCross(grips, kGripPierSize, middle, d, v, section->GetDoubleValueAtField(shapekey::kPierWidth) / 2.0,
                 section->GetDoubleValueAtField(shapekey::kPierLength) / 2.0);
    } else if (shape == kShapeCircle || shape == kShapePolygon) {
        const double r = handleRadius(section->GetDoubleValueAtField(shapekey::kPierRadius), shape,
                                      section->GetIntegerValueAtField(shapekey::kPierEdges),
                                      section->GetBoolValueAtField(shapekey::kPierInscribed));
        addCross(grips, kGripPierSize, middle, d, v, r, r);
    }
}

/// The middle of every edge of the slab's first region, half the slab height up.
void addOutlineSizes(SteelComponentData& slab, const AcGeVector3d& halfUp, std::vector<Grip>& grips) {
    AcArray<void*> regions;
    slab.createRegions(&regions);
    auto* first = regions.isEmpty() ? nullptr : AcDbRegion::cast(static_cast<AcRxObject*>(regions.first()));
    if (first != nullptr) {
        AcDbVoidPtrArray pieces;
        first->explode(pieces);
        for (void* piece : pieces) {
            auto* curve = AcDbCurve::cast(static_cast<AcRxObject*>(piece));
            AcGePoint3d start, end;
            if (curve != nullptr && curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk) {
                grips.push_back({kGripSlabSize, DbxUtils::GetMiddlePoint(start, end) + halfUp});
            }
        }
        DbxUtils::FreeEntitiesList(pieces);
    }
    DbxUtils::FreeEntitiesList(regions);
}

void addSlabSizes(SteelComponentData& slab, std::vector<Grip>& grips) {
    const AcGeVector3d n = slab.get_normal(), d = slab.getDirection(), v = slab.getVertical();
    const AcGeVector3d halfUp = n * (slab.GetDoubleValueAtField(shapekey::kSlabHeight) * 0.5);
    const int shape = slab.GetIntegerValueAtField(shapekey::kShapeType);
    if (shape != kShapeCircle && shape != kShapePolygon) {
        addOutlineSizes(slab, halfUp, grips);
        return;
    }
    const AcGePoint3d centre = slab.get_insertion_point() + d * slab.GetDoubleValueAtField(shapekey::kSlabOffsetX) +
                               v * slab.GetDoubleValueAtField(shapekey::kSlabOffsetY);
    const double r = handleRadius(slab.GetDoubleValueAtField(shapekey::kSlabRadius), shape,
                                  slab.GetIntegerValueAtField(shapekey::kSlabEdges),
                                  slab.GetBoolValueAtField(shapekey::kSlabInscribed));
    addCross(grips, kGripSlabSize, centre + halfUp, d, v, r, r);
}

/// The handle point of a route slab on the side of the outline that faces the first half of its points.
std::optional<AcGePoint3d> facingSideBase(const AcGePoint3dArray& points) {
    const int count = points.length();
    AcGePoint3dArray firstHalf;
    for (int i = 0; i < count * 0.5; ++i) firstHalf.append(points[i]);
    if (firstHalf.length() < 2) return std::nullopt;
    AcDb3dPolyline half(AcDb::k3dSimplePoly, firstHalf, false);
    const AcGePoint3d middle = DbxUtils::GetMiddlePointFromCurve(&half);
    AcGePoint3d start, end;
    int i1 = -1, i2 = -1;
    if (!DbxUtils::GetTwoPointLinearContainOnePoint(points, middle, start, end, i1, i2)) return std::nullopt;
    if (i1 < 0 || i1 > count - 1 || i2 < 0 || i2 > count - 1) return std::nullopt;
    const AcGePoint3d p1 = points[count - 1 - i1], p2 = points[count - 1 - i2];
    const AcGePoint3d foot = DbxUtils::ProjectPointToVector(middle, p1, (p1 - p2).normal());
    return DbxUtils::GetMiddlePoint(middle, foot);
}

/// The base handle of a route slab: the centroid of its body, brought into its plane, when that lies on the slab;
/// otherwise a point on the side facing the first half of the outline.
std::optional<AcGePoint3d> routeBase(const AcGePoint3dArray& points, const AcGeVector3d& n) {
    AcDbRegion* made = nullptr;
    if (!DbxUtils::createRegionFromPointList(points, made) || made == nullptr) return std::nullopt;
    const std::unique_ptr<AcDbRegion> region(made);
    const AcDbLine probe(points.first(), points.first() + n * kRouteProbeLength);
    AcDb3dSolid body;
    if (body.extrudeAlongPath(region.get(), &probe) != Acad::eOk) return std::nullopt;
    AcGePoint3d centroid;
    if (DbxUtils::getCentroidOfSolid(&body, centroid) != kSucceeded) return std::nullopt;
    const AcGeVector3d unit = n.normal();
    centroid -= unit * (centroid - points.first()).dotProduct(unit);
    AcDbSurface* made_surface = nullptr;
    AcDbSurface::createFrom(region.get(), made_surface);
    const std::unique_ptr<AcDbSurface> surface(made_surface);
    if (surface != nullptr && DbxUtils::IsPointOnSurface(surface.get(), centroid)) return centroid;
    return facingSideBase(points);
}

/// The base handle (6) and, where the slab has one, the top handle (5) one slab height above it.
void addSlabHeights(SteelComponentData& slab, bool hasPiers, std::vector<Grip>& grips) {
    const AcGeVector3d n = slab.get_normal(), d = slab.getDirection(), v = slab.getVertical();
    const AcGeVector3d up = n * slab.GetDoubleValueAtField(shapekey::kSlabHeight);
    if (!slab.GetBoolValueAtField(shapekey::kSlabCombined)) {
        const AcGePoint3d base = slab.get_insertion_point() + d * slab.GetDoubleValueAtField(shapekey::kSlabOffsetX) +
                                 v * slab.GetDoubleValueAtField(shapekey::kSlabOffsetY);
        grips.push_back({kGripSlabBase, base});
        if (!hasPiers) grips.push_back({kGripSlabTop, base + up});
        return;
    }
    AcGePoint3dArray points = slab.GetPoint3dArrayAtField(shapekey::kSlabBoundaryPoints);
    if (points.isEmpty()) {
        if (auto* footingSlab = dynamic_cast<SlabComponentData*>(&slab)) points = footingSlab->GetArrayPoint();
    }
    if (points.isEmpty()) return;
    std::optional<AcGePoint3d> base;
    if (slab.GetBoolValueAtField(shapekey::kSlabRoute)) {
        base = routeBase(points, n);
    } else {
        AcDbRegion* made = nullptr;
        if (DbxUtils::createRegionFromPointList(points, made) && made != nullptr) {
            const std::unique_ptr<AcDbRegion> region(made);
            AcDbExtents extents;
            if (region->getGeomExtents(extents) == Acad::eOk) {
                base = DbxUtils::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
            }
        }
    }
    if (!base) return;
    grips.push_back({kGripSlabBase, *base});
    grips.push_back({kGripSlabTop, *base + up});
}

void addGroutTops(const AcArray<AcDbObjectId>& grouts, std::vector<Grip>& grips) {
    for (const AcDbObjectId& id : grouts) {
        const Member grout(id);
        const SteelComponentData* section = grout ? grout->get_steel_data_for_read() : nullptr;
        if (section == nullptr) continue;
        const double height = section->GetDoubleValueAtField(shapekey::kGroutHeight);
        grips.push_back({kGripGroutTop, grout->getStartPoint() + grout->getNormal() * height});
    }
}

FootingGrips gatherGrips(const SteelAssemblyComponentData& footing) {
    const AcArray<AcDbObjectId> grouts = footing.elementIds(FootingComponnent::kGrout);
    const AcArray<AcDbObjectId> piers = footing.elementIds(FootingComponnent::kPier);
    const AcArray<AcDbObjectId> slabs = footing.elementIds(FootingComponnent::kSlab);
    FootingGrips grips;
    for (const AcDbObjectId& id : piers) {
        const Member pier(id);
        if (pier) addPierSizes(*pier, grips.pierSizes);
    }
    Member slab;
    if (!slabs.isEmpty()) slab.open(slabs.first());
    SteelComponentData* slabSection = slab ? slab->get_steel_data_for_read() : nullptr;
    if (slabSection != nullptr) addSlabSizes(*slabSection, grips.slabSizes);
    for (const AcDbObjectId& id : piers) {
        const Member pier(id);
        if (!pier) continue;
        grips.pierEnds.push_back({kGripPierStart, pier->getStartPoint()});
        grips.pierEnds.push_back({kGripPierEnd, pier->getEndPoint()});
    }
    if (slabSection != nullptr) addSlabHeights(*slabSection, !piers.isEmpty(), grips.slabHeights);
    if (!piers.isEmpty() || slabSection != nullptr) addGroutTops(grouts, grips.groutTops);
    return grips;
}

}  // namespace

Acad::ErrorStatus FootingComponnent::getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                                   double /*viewUnitSize*/, int /*gripSize*/,
                                                   const AcGeVector3d& viewDirection, int /*flags*/) {
    const auto* assembly = ProxyAssemblyComponent::cast(entity);
    if (assembly == nullptr || assembly->getAssemblyType() != kAssemblyFooting) return Acad::eOk;
    const SteelAssemblyComponentData* footing = assembly->get_steel_data_for_read();
    if (footing == nullptr) return Acad::eOk;
    const FootingGrips gathered = gatherGrips(*footing);
    for (const std::vector<Grip>* step :
         {&gathered.pierSizes, &gathered.slabSizes, &gathered.pierEnds, &gathered.slabHeights, &gathered.groutTops}) {
        for (const Grip& grip : *step) {
            addGripPoint(entity, grips, grip.point, viewDirection, grip.code, grip.point, true, -1);
        }
    }
    return Acad::eOk;
}
