#include "vantrel/sections/CSlabSection.h"

#include <cmath>
#include <span>

#include "sections/floors/RibUnits.h"

namespace {

constexpr int kDeckParameters = 5;

/// The deck parameters by name.
struct Deck {
    double lowFlat;
    double raisedFlat;
    double pitch;
    double ribHeight;
    double sheet;
};

/// P1, P1 + v*height, then along +d and down again, and P1 once more.
AcGePoint3dArray rectangle(const AcGePoint3d& start, const AcGeVector3d& d, const AcGeVector3d& v, double width,
                           double height) {
    AcGePoint3dArray points;
    points.append(start);
    points.append(start + v * height);
    points.append(start + v * height + d * width);
    points.append(start + d * width);
    points.append(start);
    return points;
}

}  // namespace

CSlabSection::CSlabSection() {
    set_section_type(kSlab);
}

AcGePoint3dArray CSlabSection::getArrayPoint(AcArray<AcGeVector3d>& offsets) {
    const AcGePoint3d insert = getBasePointToDrawFromInsertPoint();
    const AcGeVector3d d = getDirection(), v = getVertical();
    double width = getTotalWidthSlab();
    const double thickness = getSlabThk();
    AcGePoint3dArray outline;
    if (get_is_turndown()) {
        outline = rectangle(insert - d * (width / 2), d, v, width, thickness + get_turndown_heigh());
    } else if (!get_is_meta_decking() || !get_show_detail_decking()) {
        outline = rectangle(insert - d * (width / 2), d, v, width, thickness);
    } else {
        const AcArray<double> q = get_list_param_decking();
        if (q.length() < kDeckParameters) return {};
        const Deck deck{q[0], q[1], q[2], q[3], q[4]};
        int units = 1;
        if (!(deck.pitch > 0) || !ribs::wholeUnits(width, deck.pitch, units, width)) return {};
        const double rise = deck.ribHeight - deck.sheet;
        const AcGePoint3d webFoot =
            insert + d * (deck.raisedFlat / 2 + (deck.pitch - deck.raisedFlat) / 2 - deck.lowFlat / 2);
        const AcGePoint3d webHead = insert + v * rise + d * (deck.raisedFlat / 2);
        const double corner = deck.sheet / std::tan((webHead - webFoot).normal().angleTo(d) / 2);
        AcGePoint3d p[8];
        p[0] = insert - d * (width / 2);
        p[1] = p[0] + v * (rise + thickness);
        p[2] = p[1] + d * deck.pitch;
        p[3] = p[2] - v * (rise + thickness);
        const double lowEnd = deck.lowFlat / 2 - corner;
        p[4] = p[3] - d * lowEnd;
        p[5] = p[0] + d * lowEnd;
        const AcGePoint3d middle = p[4] + (p[5] - p[4]) / 2 + v * rise;
        const double raisedEnd = deck.raisedFlat / 2 + corner;
        p[6] = middle + d * raisedEnd;
        p[7] = middle - d * raisedEnd;
        // A deck whose flats leave no web and whose low flat is two sheets wide fills the unit to the rib tops.
        const bool flatUnderside = deck.pitch == deck.raisedFlat + deck.lowFlat && deck.lowFlat == 2 * deck.sheet;
        static constexpr int kFlatOrder[] = {1, 2, 6, 7};
        static constexpr int kRibOrder[] = {0, 1, 2, 3, 4, 6, 7, 5, 0};
        for (int index : flatUnderside ? std::span<const int>(kFlatOrder) : std::span<const int>(kRibOrder)) {
            outline.append(p[index]);
        }
        for (int i = 1; i < units; ++i) offsets.append(d * (deck.pitch * i));
    }
    if (!ribs::allFinite(outline)) {
        offsets.removeAll();
        return {};
    }
    return outline;
}

void CSlabSection::GetPlaneCutWhenCoping(const AcGePoint3d& /*p1*/, const AcGePoint3d& /*p2*/, bool& /*nearFirst*/,
                                         AcArray<AcGePlane>& /*planes*/) {}

bool CSlabSection::GetPlaneIntersectWithLine(const AcGePoint3d& /*p1*/, const AcGePoint3d& /*p2*/, AcGePlane& /*plane*/,
                                             AcGePoint3d& /*hit*/) {
    return true;
}

bool CSlabSection::createRegions(AcArray<void*>* regions) {
    AcArray<AcGeVector3d> offsets;
    const AcGePoint3dArray outline = getArrayPoint(offsets);
    return ribs::unitedUnits(*this, outline, offsets, regions);
}

int CSlabSection::getCollectionMeshAt(const int& index, AcGePoint3dArray& points) {
    if (index != 0) return -1;
    AcArray<AcGeVector3d> offsets;
    points.append(getArrayPoint(offsets));
    return 1;
}
