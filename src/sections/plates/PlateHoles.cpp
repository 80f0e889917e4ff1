// The hole pattern of base, end and cap plates.

#include <algorithm>
#include <memory>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCircle.h"
#include "host/modeler/AcDbRegion.h"
#include "sections/plates/PlateFrame.h"
#include "sections/plates/PlateOutline.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/BasePlateSection.h"

namespace {

/// The values that lay the pattern out.
struct Pattern {
    // Neither count is negative here; 0 in either one gives a pattern without holes.
    int rows, columns;
    double rowSpacing, columnSpacing, diameter, slot;
    // The holes lie in the plane with normal n. Slots and columns run along a, rows along b, which
    // is n x a.
    AcGeVector3d n, a, b;
};

/// The curves of one hole at `centre`: a circle, or a slot of two end circles and the rectangle between them.
plate::Curves holeCurves(const Pattern& p, const AcGePoint3d& centre) {
    plate::Curves curves;
    const double radius = p.diameter / 2;
    // A slotted length of exactly 0 means a round hole; the rectangle would have no area.
    if (p.slot == 0.0) {
        curves.push_back(std::make_unique<AcDbCircle>(centre, p.n, radius));
        return curves;
    }
    // The slot value is the distance between the end circles' centres, not the overall length.
    // With slot 30 and diameter 20 the centres lie at -15 and 15 along a, and the finished hole is
    // 50 long.
    const AcGePoint3d c1 = centre + p.a * (p.slot / 2), c2 = centre - p.a * (p.slot / 2);
    curves.push_back(std::make_unique<AcDbCircle>(c1, p.n, radius));
    curves.push_back(std::make_unique<AcDbCircle>(c2, p.n, radius));
    // The rectangle's corners in running order; for the same slot they are (15,10), (-15,10),
    // (-15,-10) and (15,-10) along a and b.
    const AcGePoint3d q1 = c1 + p.b * radius, q2 = q1 - p.a * p.slot, q3 = q2 - p.b * p.diameter,
                      q4 = q3 + p.a * p.slot;
    AcGePoint3dArray corners;
    corners.append(q1);
    corners.append(q2);
    corners.append(q3);
    corners.append(q4);
    curves.push_back(std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, corners, true));
    return curves;
}

/// The hole's regions united into one; null when the host makes none.
std::unique_ptr<AcDbRegion> holeRegion(SteelComponentData& data, const Pattern& p, const AcGePoint3d& centre) {
    const plate::Curves curves = holeCurves(p, centre);
    AcArray<void*> pointers, made;
    for (const auto& curve : curves) pointers.append(curve.get());
    const bool done = data.createRegionFromEntities(&pointers, &made);
    std::vector<std::unique_ptr<AcDbEntity>> regions;
    // Everything that was made is taken into ownership before the checks, so that the early return
    // frees it too.
    for (void* entry : made) regions.emplace_back(static_cast<AcDbEntity*>(entry));
    if (!done || regions.empty() || AcDbRegion::cast(regions.front().get()) == nullptr) return nullptr;
    std::unique_ptr<AcDbRegion> first(AcDbRegion::cast(regions.front().release()));
    // The two circles and the rectangle of a slot overlap, and uniting them leaves one outline.
    // The regions united into the first are freed with the vector.
    for (std::size_t i = 1; i < regions.size(); ++i) {
        if (AcDbRegion* other = AcDbRegion::cast(regions[i].get())) first->booleanOper(AcDb::kBoolUnite, other);
    }
    return first;
}

/// Base and cap plates: rows toward -b and columns toward +a, centred on the shifted plate centre.
AcGePoint3dArray basePlateCentres(BasePlateSection& section, const Pattern& p, AcGePoint3d& centre) {
    AcGeVector3d a0, b0;
    plate::planeAxes(p.n, a0, b0);
    centre = section.getBasePointToDrawFromInsertPoint();
    // Plate offsets run along the unrotated axes, hole offsets along the turned axes of the
    // pattern. Turning the holes therefore changes the direction of the hole offsets but not that
    // of the plate offsets.
    if (section.getOffsetXBasePlate() != 0.0) centre += a0 * section.getOffsetXBasePlate();
    if (section.getOffsetYBasePlate() != 0.0) centre += b0 * section.getOffsetYBasePlate();
    if (section.getOffsetXHoles() != 0.0) centre += p.a * section.getOffsetXHoles();
    if (section.getOffsetYHoles() != 0.0) centre += p.b * section.getOffsetYHoles();
    // Half the pattern's span back from the centre: three rows at spacing 100 start at +100 along
    // b and follow at 0 and -100. A single row lies on the centre.
    const AcGePoint3d start =
        centre + p.b * (p.rowSpacing * (p.rows - 1) / 2) - p.a * (p.columnSpacing * (p.columns - 1) / 2);
    AcGePoint3dArray centres;
    for (int i = 0; i < p.rows; ++i) {
        for (int j = 0; j < p.columns; ++j)
            centres.append(start - p.b * (p.rowSpacing * i) + p.a * (p.columnSpacing * j));
    }
    return centres;
}

/// End plates: rows toward +b and columns toward -a from a corner, turned about their mean.
AcGePoint3dArray endPlateCentres(BasePlateSection& section, const Pattern& p, AcGePoint3d& centre) {
    const AcGePoint3d insertion = section.getBasePointToDrawFromInsertPoint();
    // The offsets lead inwards from this corner, so they are the distances from the plate's edges
    // to the first hole. With a length of 400 and a Y offset of 50 the first row lies at -150
    // along b from the base point.
    AcGePoint3d corner = insertion - p.b * (section.getBasePlateLength() / 2) + p.a * (section.getBasePlateWidth() / 2);
    if (section.getOffsetXHoles() != 0.0) corner -= p.a * section.getOffsetXHoles();
    if (section.getOffsetYHoles() != 0.0) corner += p.b * section.getOffsetYHoles();
    AcGePoint3dArray centres;
    AcGeVector3d sum;
    for (int i = 0; i < p.rows; ++i) {
        for (int j = 0; j < p.columns; ++j) {
            centres.append(corner + p.b * (p.rowSpacing * i) - p.a * (p.columnSpacing * j));
            sum += centres.last().asVector();
        }
    }
    // Without holes the pattern has no mean: it stands at the insertion point.
    centre = centres.isEmpty() ? insertion : AcGePoint3d::kOrigin + sum / static_cast<double>(centres.length());
    const double holeRotation = section.getHolesRotation();
    if (plate::isTurned(holeRotation)) {
        // Turning about the mean leaves the mean itself where it is, so the centre handed back
        // stays valid.
        for (AcGePoint3d& c : centres) c.rotateBy(holeRotation, p.n, centre);
    }
    return centres;
}

}  // namespace

// Makes one region for each hole and hands them to the caller, who owns them. It also stores the
// pattern's centre and the hole locations in the section.
std::vector<std::unique_ptr<AcDbRegion>> BasePlateSection::getListRegionsOnBasePlate() {
    AcGeVector3d n = get_normal();
    const bool endPlate = get_section_type() == kEndPlate;
    // The result can be ignored: when no direction is found, n is not written and the plate's own
    // normal stays in use.
    if (endPlate) GetDicForStraightBolt(n);
    n = plate::holeNormal(n, DbxUtils::m_tol);

    const double rotation = getBasePlateRotation(), holeRotation = getHolesRotation();
    // Base and cap plates turn the pattern axes by the sum of both rotations. End plates turn them
    // by the plate rotation only, because endPlateCentres applies the hole rotation to the centres
    // itself.
    Pattern p{std::max(getNumberRowBasePlate(), 0),
              std::max(getNumberColumnBasePlate(), 0),
              getBasePlateRowSpacing(),
              getBasePlateColumnSpacing(),
              getDiameterHoleBasePlate(),
              getBasePlateSlottedLength(),
              n,
              plate::turnedBy(n.perpVector(), endPlate ? rotation : rotation + holeRotation, n),
              {}};
    p.b = n.crossProduct(p.a);

    AcGePoint3d centre;
    const AcGePoint3dArray centres = endPlate ? endPlateCentres(*this, p, centre) : basePlateCentres(*this, p, centre);
    setPtCenterHoles(centre);
    std::vector<std::unique_ptr<AcDbRegion>> holes;
    for (const AcGePoint3d& at : centres) {
        if (std::unique_ptr<AcDbRegion> hole = holeRegion(*this, p, at)) holes.push_back(std::move(hole));
    }
    // All laid-out centres are stored, including those for which no region could be made, so there
    // can be more locations than returned holes.
    setPtsHolesLocation(centres);
    return holes;
}
