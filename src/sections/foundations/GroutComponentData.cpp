#include "vantrel/sections/GroutComponentData.h"

#include "host/modeler/AcDbRegion.h"
#include "sections/foundations/FoundationOutline.h"

using namespace foundation;

namespace {

constexpr int kTop = 1;

void deleteRegions(AcArray<AcDbRegion*>& regions) {
    for (AcDbRegion* region : regions) delete region;
    regions.removeAll();
}

}  // namespace

GroutComponentData::GroutComponentData() {
    set_section_type(kGrout);
    SteelComponentData::set_pick_location(4);
}

double GroutComponentData::getDepthSteel() const {
    return getGroutLength();
}
double GroutComponentData::getWidthSteel() const {
    return getGroutWidth();
}

AcGePoint3dArray GroutComponentData::GetArrayPointAtSection(const int& station) {
    const bool top = station == kTop;
    const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
    const AcGePoint3d centre = top ? base + get_normal() * getGroutHeight() : base;
    switch (getGroutShapeType()) {
        case kRectangle:
            return top ? rectangle(*this, centre, getGroutWidth(), getGroutLength())
                       : rectangle(*this, centre, getGroutBigWidth(), getGroutBigLength());
        case kPolygon:
            return polygon(*this, centre, getGroutNumberOfEdges(), top ? getGroutRadius() : getGroutBigRadius(),
                           getGroutInscribed());
        default: return {};
    }
}

AcArray<AcDbRegion*> GroutComponentData::CreateRegionAtSection(const int& station) {
    AcArray<void*> made;
    if (getGroutShapeType() == kCircle) {
        const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
        if (station == kTop) {
            circleRegion(*this, base + get_normal() * getGroutHeight(), getGroutRadius(), &made);
        } else {
            circleRegion(*this, base, getGroutBigRadius(), &made);
        }
    } else {
        outlineRegion(*this, GetArrayPointAtSection(station), &made);
    }
    AcArray<AcDbRegion*> regions;
    for (void* region : made) {
        if (region != nullptr) regions.append(static_cast<AcDbRegion*>(region));
    }
    return regions;
}

bool GroutComponentData::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    AcArray<AcDbRegion*> bottom = CreateRegionAtSection(0);
    AcArray<AcDbRegion*> top = CreateRegionAtSection(kTop);
    if (!bottom.isEmpty() && !top.isEmpty()) {
        regions->append(bottom[0]);
        regions->append(top[0]);
        bottom.removeAt(0);
        top.removeAt(0);
    }
    deleteRegions(bottom);
    deleteRegions(top);
    return !regions->isEmpty();
}

int GroutComponentData::getCollectionMeshAt(const int& /*index*/, AcGePoint3dArray& /*points*/) {
    return -1;
}

AcGePoint3d GroutComponentData::getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) {
    return AcGePoint3d::kOrigin;
}

int GroutComponentData::getProgramCode() {
    return 605;
}
