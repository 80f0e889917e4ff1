#include "vantrel/sections/PierDataComponent.h"

#include "profiles/ProfilePattern.h"
#include "sections/foundations/FoundationOutline.h"

using namespace foundation;

PierDataComponent::PierDataComponent() {
    set_section_type(kPier);
    SteelComponentData::set_pick_location(4);
}

double PierDataComponent::getDepthSteel() const {
    return getPierLength();
}
double PierDataComponent::getWidthSteel() const {
    return getPierWidth();
}

AcGePoint3dArray PierDataComponent::GetArrayPoint() {
    const AcGePoint3d centre = getBasePointToDrawFromInsertPoint();
    switch (getPierShapeType()) {
        case kRectangle: return rectangle(*this, centre, getPierWidth(), getPierLength());
        case kPolygon: return polygon(*this, centre, getPierNumberOfEdges(), getPierRadius(), getPierInscribed());
        default: return {};
    }
}

bool PierDataComponent::createRegions(AcArray<void*>* regions) {
    if (getPierShapeType() == kCircle) return circleRegion(*this, get_insertion_point(), getPierRadius(), regions);
    return outlineRegion(*this, GetArrayPoint(), regions);
}

int PierDataComponent::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    return profile::appendLoop(GetArrayPoint(), index, points);
}

AcGePoint3d PierDataComponent::getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) {
    return AcGePoint3d::kOrigin;
}

int PierDataComponent::getProgramCode() {
    return 606;
}
