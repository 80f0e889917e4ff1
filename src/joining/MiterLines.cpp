// The geometry around a miter joint: how far a member's outline reaches past the miter plane, and the pair of
// centre lines brought to their crossing.

#include <algorithm>

#include "host/curves/AcDbLine.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

/// Unit vectors from the joint into a and into b; zero for an unknown pairing.
void pairingDirections(int pairing, const VantrelSteelComponent& a, const VantrelSteelComponent& b, AcGeVector3d& intoA,
                       AcGeVector3d& intoB) {
    // The pairing names the ends that meet, a's first and then b's. A member that meets at its end
    // has its start-to-end vector reversed, so that both results point away from the joint.
    const AcGeVector3d alongA = a.getEndPoint() - a.getStartPoint(), alongB = b.getEndPoint() - b.getStartPoint();
    switch (pairing) {
        case kMiterEndEnd: intoA = -alongA, intoB = -alongB; break;
        case kMiterStartStart: intoA = alongA, intoB = alongB; break;
        case kMiterEndStart: intoA = -alongA, intoB = alongB; break;
        case kMiterStartEnd: intoA = alongA, intoB = -alongB; break;
        default: intoA = AcGeVector3d(), intoB = AcGeVector3d(); break;
    }
    intoA = intoA.normal();
    intoB = intoB.normal();
}

}  // namespace

// Sends a line along a's axis from each outline point to the miter plane and returns the longest
// such distance less a's length, so the result can be negative. With an unknown pairing both
// directions are zero, every point is skipped and the result is minus the length. A null member or
// missing data gives 0.
double DbxUtils::CalculateExtendDistanceMiter(VantrelSteelComponent* a, VantrelSteelComponent* b, AcGePoint3d& joint,
                                              int& pairing, bool /*unused*/) {
    SteelComponentData* data = a == nullptr || b == nullptr ? nullptr : a->get_steel_data_for_read();
    if (data == nullptr) return 0.0;
    const double length = a->getStartPoint().distanceTo(a->getEndPoint());
    AcGePoint3dArray outline;
    data->getCollectionMeshAt(0, outline);
    AcGeVector3d intoA, intoB;
    pairingDirections(pairing, *a, *b, intoA, intoB);
    if (pairing == kMiterEndEnd || pairing == kMiterEndStart) {
        for (AcGePoint3d& point : outline) point -= intoA * length;
    }
    // The miter plane passes through the joint and holds both the bisector and the common normal
    // of the two members. For intoA (-1,0,0) and intoB (0,-1,0) the plane normal is (1,-1,0) and
    // the slope -1, so a point 50 to the side of the joint in y lies 50 from the plane along a.
    const AcGeVector3d bisector = -(intoA + intoB), common = intoA.crossProduct(intoB);
    const AcGeVector3d planeNormal = bisector.crossProduct(common);
    double reach = 0;
    const double slope = intoA.dotProduct(planeNormal);
    for (const AcGePoint3d& point : outline) {
        // A zero slope means that a runs parallel to the plane or that no plane exists; dividing
        // by it would spoil the maximum.
        if (slope == 0) continue;
        const double t = (joint - point).dotProduct(planeNormal) / slope;
        reach = std::max(reach, (intoA * t).length());
    }
    return reach - length;
}

// Ownership depends on the outcome: without a crossing the list holds the caller's own two lines,
// with one it holds two newly allocated lines and leaves the inputs as they were. A null input
// gives an empty list.
AcArray<AcDbLine*> DbxUtils::MiterLinePath(AcDbLine* first, AcDbLine* second, bool extend) {
    AcArray<AcDbLine*> lines;
    if (first == nullptr || second == nullptr) return lines;
    AcGePoint3dArray hits;
    first->intersectWith(second, extend ? AcDb::kExtendBoth : AcDb::kOnBothOperands, hits);
    if (hits.isEmpty()) {
        lines.append(first);
        lines.append(second);
        return lines;
    }
    const AcGePoint3d crossing = hits.first();
    for (const AcDbLine* line : {first, second}) {
        const AcGePoint3d start = line->startPoint(), end = line->endPoint();
        // The longer side of the crossing is kept and the line's direction stays. A line from 0 to
        // 100 crossed at 90 becomes 0 to 90, crossed at 20 it becomes 20 to 100, and crossed at
        // 110 it grows to 0 to 110.
        lines.append(end.distanceTo(crossing) > start.distanceTo(crossing) ? new AcDbLine(crossing, end)
                                                                           : new AcDbLine(start, crossing));
    }
    return lines;
}
