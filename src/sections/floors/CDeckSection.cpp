#include "vantrel/sections/CDeckSection.h"

#include <cmath>
#include <memory>

#include "host/modeler/AcDbRegion.h"
#include "sections/floors/FloorCurves.h"
#include "sections/floors/RibUnits.h"

CDeckSection::CDeckSection() {
    set_section_type(kDeck);
}

void CDeckSection::SetDeckingBoundary(AcDbCurve* curve) {
    if (curve == nullptr) return;
    if (ownedBoundary.get() != curve) ownedBoundary.reset();
    boundary = curve;
}

void CDeckSection::AdoptDeckingBoundary(AcDbCurve* curve) {
    if (curve == nullptr || ownedBoundary.get() == curve) return;
    ownedBoundary.reset(curve);
    boundary = curve;
}

namespace {

/// Named values of the rib layout.
struct RibLayout {
    double total;
    double step;
    double below;
    double above;
    double height;
    double thickness;
};

}  // namespace

AcGePoint3dArray CDeckSection::getArrayPoint(AcArray<AcGeVector3d>& offsets) {
    if (drawDeckingMode != kDeckDrawRibs) return {};
    const RibLayout rib{getTotalWidthDeck(), GetDeckStepWidth(), GetDeckBelowWidth(),
                        GetDeckAboveWidth(), getDeckHeight(),    getDeckThickness()};
    const AcGeVector3d d = getDirection().normal(), v = getVertical();
    int units = 1;
    double total = rib.total;
    if (rib.step > 0 && !ribs::wholeUnits(rib.total, rib.step, units, total)) return {};
    const AcGePoint3d start = getBasePointToDrawFromInsertPoint() - d * (total / 2);
    const double run = (rib.step - rib.below - rib.above) / 2, rise = rib.height - rib.thickness;
    AcGePoint3d outer[6];
    outer[0] = start;
    outer[1] = outer[0] + d * (rib.below / 2);
    outer[2] = outer[1] + d * run + v * rise;
    outer[3] = outer[2] + d * rib.above;
    outer[4] = outer[3] + d * run - v * rise;
    outer[5] = outer[4] + d * (rib.below / 2);
    const AcGeVector3d flat = v.normal() * rib.thickness;
    const AcGeVector3d up = (outer[2] - outer[1]).normal(), down = (outer[3] - outer[4]).normal();
    const double miter = rib.thickness / std::sin(up.angleTo(-d) / 2);
    const AcGeVector3d first = (up - d).normal() * miter, second = (down + d).normal() * miter;
    AcGePoint3dArray outline;
    for (const AcGePoint3d& point : outer) outline.append(point);
    outline.append(outer[5] + flat);
    outline.append(outer[4] + second);
    outline.append(outer[3] + second);
    outline.append(outer[2] + first);
    outline.append(outer[1] + first);
    outline.append(outer[0] + flat);
    if (!ribs::allFinite(outline)) return {};
    for (int i = 1; i < units; ++i) offsets.append(d * (rib.step * i));
    return outline;
}

void CDeckSection::GetPlaneCutWhenCoping(const AcGePoint3d& /*p1*/, const AcGePoint3d& /*p2*/, bool& /*nearFirst*/,
                                         AcArray<AcGePlane>& /*planes*/) {}

bool CDeckSection::GetPlaneIntersectWithLine(const AcGePoint3d& /*p1*/, const AcGePoint3d& /*p2*/, AcGePlane& /*plane*/,
                                             AcGePoint3d& /*hit*/) {
    return true;
}

void CDeckSection::set_pick_location(const int& location) {
    SteelComponentData::set_pick_location(location);
    set_center_line_pos(1);
}

bool CDeckSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    if (boundary != nullptr && drawDeckingMode == kDeckDrawBoundary) {
        std::unique_ptr<AcDbCurve> copy(floors::copyCurve(boundary));
        if (copy == nullptr) return false;
        AcArray<void*> curves;
        curves.append(copy.get());
        return createRegionFromEntities(&curves, regions);
    }
    AcArray<AcGeVector3d> offsets;
    const AcGePoint3dArray outline = getArrayPoint(offsets);
    return ribs::unitedUnits(*this, outline, offsets, regions);
}

int CDeckSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    AcArray<AcGeVector3d> offsets;
    const AcGePoint3dArray outline = getArrayPoint(offsets);
    points.append(outline);
    return outline.isEmpty() ? -1 : 1;
}
