// The path of a member that runs beside a chain of member paths, at a horizontal offset.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "PathEnds.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kOffsetMatch = 0.01;

/// Deletes the entities of a list on leaving.
struct OwnedList {
    AcDbVoidPtrArray items;
    OwnedList() = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList() {
        for (void* item : items) delete static_cast<AcRxObject*>(item);
    }
};

std::unique_ptr<AcDbCurve> levelCopy(const AcDbCurve& curve) {
    AcDbCurve* projected = nullptr;
    if (curve.getProjectedCurve(AcGePlane::kXYPlane, AcGeVector3d::kZAxis, projected) != Acad::eOk) return nullptr;
    return std::unique_ptr<AcDbCurve>(projected);
}

AcGePoint3d level(const AcGePoint3d& point) {
    return {point.x, point.y, 0.0};
}

/// The piece of the offset that runs beside the chain's first curve, which starts at p0 along t0.
AcDbCurve* pieceBeside(AcDbCurve& offset, const AcGePoint3d& p0, const AcGeVector3d& t0, double distance) {
    OwnedList pieces;
    offset.explode(pieces.items);
    AcDbCurve* last = nullptr;
    for (void* item : pieces.items) {
        auto* piece = AcDbCurve::cast(static_cast<AcRxObject*>(item));
        if (piece == nullptr) continue;
        last = piece;
        const AcGeVector3d along = DbxUtils::getDirVectorAtStartCurve(piece);
        AcGePoint3d nearest;
        if (!along.isParallelTo(t0) || piece->getClosestPointTo(p0, nearest, true) != Acad::eOk) continue;
        if (nearest.distanceTo(p0) > std::abs(distance) + kOffsetMatch) continue;
        if (!along.isCodirectionalTo(t0)) piece->reverseCurve();
        return joining::copyCurve(piece).release();
    }
    return last == nullptr ? nullptr : joining::copyCurve(last).release();
}

/// The chain joined in the given order, its level offset, and the piece beside `first` lifted back into the
/// plane of `first` and `second`. The chain's end decides which way the joined polyline must run.
AcDbCurve* offsetBeside(AcDbCurve* first, AcDbCurve* second, const std::vector<AcDbCurve*>& order,
                        const AcGePoint3d& chainEnd, double distance) {
    AcGePoint3d origin;
    first->getStartPoint(origin);
    const AcGePlane pair(origin, DbxUtils::getDirVectorAtStartCurve(first), DbxUtils::getDirVectorAtStartCurve(second));
    std::vector<std::unique_ptr<AcDbCurve>> levels;
    AcArray<AcDbCurve*> chain;
    for (AcDbCurve* curve : order) {
        levels.push_back(levelCopy(*curve));
        if (!levels.back()) return nullptr;
    }
    const AcDbCurve* firstLevel = levels[std::find(order.begin(), order.end(), first) - order.begin()].get();
    AcGePoint3d p0;
    firstLevel->getStartPoint(p0);
    const AcGeVector3d t0 = DbxUtils::getDirVectorAtStartCurve(const_cast<AcDbCurve*>(firstLevel));
    for (const auto& curve : levels) chain.append(curve.get());
    AcDbPolyline* joined = nullptr;
    const bool ok = DbxUtils::JointEntitiesToPolyline(joined, chain);
    const std::unique_ptr<AcDbPolyline> polyline(joined);
    if (!ok || !polyline) return nullptr;
    AcGePoint3d start;
    polyline->getStartPoint(start);
    // The joined chain lies level, so its start is compared with the chain's end seen from above.
    if (level(start).isEqualTo(level(chainEnd), DbxUtils::m_tol)) polyline->reverseCurve();
    OwnedList offsets;
    if (polyline->getOffsetCurves(distance, offsets.items) != Acad::eOk || offsets.items.isEmpty()) return nullptr;
    auto* offset = AcDbCurve::cast(static_cast<AcRxObject*>(offsets.items.first()));
    if (offset == nullptr) return nullptr;
    const std::unique_ptr<AcDbCurve> piece(pieceBeside(*offset, p0, t0, distance));
    AcDbCurve* lifted = nullptr;
    if (!piece || piece->getProjectedCurve(pair, AcGeVector3d::kZAxis, lifted) != Acad::eOk) return nullptr;
    return lifted;
}

}  // namespace

AcDbCurve* DbxUtils::GetNewExtrudePathFromTwoCurves(AcDbCurve* c1, AcDbCurve* c2, double offset) {
    if (c1 == nullptr || c2 == nullptr) return nullptr;
    AcGePoint3d start1, end1, end2;
    c1->getStartPoint(start1);
    c1->getEndPoint(end1);
    c2->getEndPoint(end2);
    const AcGePoint3d chainEnd = start1.isEqualTo(end2, m_tol) ? end1 : end2;
    return offsetBeside(c1, c2, {c1, c2}, chainEnd, offset);
}

AcDbCurve* DbxUtils::GetNewExtrudePathFromThreeCurves(AcDbCurve* c1, AcDbCurve* c2, AcDbCurve* c3, double offset) {
    if (c1 == nullptr || c2 == nullptr || c3 == nullptr) return nullptr;
    AcGePoint3d end3;
    c3->getEndPoint(end3);
    return offsetBeside(c1, c2, {c2, c1, c3}, end3, offset);
}
