#include "vantrel/sections/PileCapComponentData.h"

#include "profiles/ProfilePattern.h"
#include "sections/foundations/FoundationOutline.h"

using namespace foundation;

namespace {

constexpr int kOctagonSides = 8;

bool isRound(int shape) {
    return shape == kCircle || shape == kPolygon;
}

}  // namespace

PileCapComponentData::PileCapComponentData() {
    set_section_type(kPileCap);
    SteelComponentData::set_pick_location(4);
}

double PileCapComponentData::getDepthSteel() const {
    return isRound(getPileCapShapeType()) ? 2 * getPileCapRadius() : getPileCapLength();
}
double PileCapComponentData::getWidthSteel() const {
    return isRound(getPileCapShapeType()) ? 2 * getPileCapRadius() : getPileCapWidth();
}

AcGePoint3dArray PileCapComponentData::GetArrayPoint() {
    const AcGePoint3d centre = getBasePointToDrawFromInsertPoint();
    switch (getPileCapShapeType()) {
        case kRectangle: return rectangle(*this, centre, getPileCapWidth(), getPileCapLength());
        case kPolygon: return polygon(*this, centre, kOctagonSides, getPileCapRadius(), getPileCapInscribed());
        default: return {};
    }
}

bool PileCapComponentData::createRegions(AcArray<void*>* regions) {
    if (getPileCapShapeType() == kCircle) {
        return circleRegion(*this, getBasePointToDrawFromInsertPoint(), getPileCapRadius(), regions);
    }
    return outlineRegion(*this, GetArrayPoint(), regions);
}

int PileCapComponentData::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    return profile::appendLoop(GetArrayPoint(), index, points);
}

AcGePoint3d PileCapComponentData::getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) {
    return AcGePoint3d::kOrigin;
}

int PileCapComponentData::getProgramCode() {
    return 608;
}
