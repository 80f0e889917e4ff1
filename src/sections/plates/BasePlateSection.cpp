#include "vantrel/sections/BasePlateSection.h"

#include <memory>

#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDbRegion.h"
#include "sections/Counts.h"
#include "sections/plates/PlateFrame.h"
#include "sections/plates/PlateOutline.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

/// The frame of the outline, with an end plate's normal taken from its bolts when it has them.
plate::Frame outlineFrame(BasePlateSection& section) {
    AcGeVector3d normal = section.get_normal();
    if (section.get_section_type() == kEndPlate) section.GetDicForStraightBolt(normal);
    return plate::upwardFrame(normal, section.getDirection(), section.getVertical(), section.get_rotate_angle(),
                              section.get_is_mirror(), DbxUtils::m_tol);
}

}  // namespace

AcGePoint3dArray BasePlateSection::getArrayPoint() {
    const double width = getBasePlateWidth(), depth = getBasePlateLength();
    const double offsetX = getOffsetXBasePlate(), offsetY = getOffsetYBasePlate();
    const plate::Frame frame = outlineFrame(*this);
    AcGePoint3d centre = getBasePointToDrawFromInsertPoint();
    AcGeVector3d a, b;
    plate::planeAxes(frame.n, a, b);
    if (get_section_type() != kEndPlate) {
        if (offsetX != 0.0) centre += a * offsetX;
        if (offsetY != 0.0) centre += b * offsetY;
    }
    const AcGePoint3d p1 = centre + frame.v * (depth / 2) + frame.d * (width / 2);
    const AcGePoint3d p2 = p1 - frame.v * depth, p3 = p2 - frame.d * width, p4 = p3 + frame.v * depth;
    AcGePoint3dArray corners;
    corners.append(p1);
    corners.append(p2);
    corners.append(p3);
    corners.append(p4);
    return corners;
}

AcArray<double> BasePlateSection::CalculateHalfFlg() {
    return {};
}

bool BasePlateSection::createRegions(AcArray<void*>* regions) {
    if (regions == nullptr) return false;
    const bool holed = getBasePlateHasHole() || getApplyAnchorBolt();
    if (holed &&
        !counts::holePatternFits(getNumberRowBasePlate(), getNumberColumnBasePlate(), getBasePlateWidth(),
                                 getBasePlateLength(), getDiameterHoleBasePlate(), getBasePlateSlottedLength())) {
        return false;
    }
    const plate::Curves lines = plate::linesAround(getArrayPoint());
    AcArray<void*> curves;
    for (const auto& line : lines) curves.append(line.get());
    const int before = regions->length();
    if (!createRegionFromEntities(&curves, regions)) return false;
    if (!holed) return true;
    AcDbRegion* plate =
        regions->length() > before ? AcDbRegion::cast(static_cast<AcDbEntity*>((*regions)[before])) : nullptr;
    if (plate == nullptr) return true;
    for (const std::unique_ptr<AcDbRegion>& hole : getListRegionsOnBasePlate()) {
        plate->booleanOper(AcDb::kBoolSubtract, hole.get());
    }
    return true;
}

int BasePlateSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    points.append(getArrayPoint());
    return 1;
}

AcGePoint3d BasePlateSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) {
    return AcGePoint3d::kOrigin;
}

AcGePoint3dArray BasePlateSection::GetHoleCenterPoints() {
    return {};
}

Acad::ErrorStatus BasePlateSection::moveStretchPointsAt(AcDbObject* entity, const AcArray<int>& indices,
                                                        const AcGeVector3d& offset) {
    return stretchEdges(entity, indices, offset, false);
}
