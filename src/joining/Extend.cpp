// Lengthening a member at one end: the path, the body, and the dimensions of tapered, haunched and wall sections.

#include <memory>
#include <utility>
#include <vector>

#include "PathEnds.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeLineSeg3d.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/StationKeys.h"
#include "vantrel/sections/CWallSection.h"

namespace {

/// Key rewrites collected before any is written, so that a refused extension changes nothing.
class KeyEdits {
public:
    explicit KeyEdits(SteelComponentData& data) : data_(data) {}
    double get(const CString& key) const {
        for (auto it = writes_.rbegin(); it != writes_.rend(); ++it) {
            if (it->first == key) return it->second;
        }
        return data_.GetDoubleValueAtField(key);
    }
    void set(const CString& key, double value) { writes_.emplace_back(key, value); }
    void apply() const {
        for (const auto& [key, value] : writes_) data_.SetDoubleValueAtField(key, value);
    }

private:
    SteelComponentData& data_;
    std::vector<std::pair<CString, double>> writes_;
};

/// One end of an extension: d added to a path of length before, which is now after long.
struct Stretch {
    double d;
    double before;
    double after;
    bool atStart;
};

void rewriteTapered(KeyEdits& keys, const CString& startKey, const CString& endKey, const Stretch& s) {
    const double first = keys.get(startKey), last = keys.get(endKey);
    if (first == last) return;
    if (!s.atStart) {
        const double value = first > last ? (last * s.after - first * s.d) / (s.after - s.d)
                                          : first + (last - first) * s.after / s.before;
        if (value > 0) keys.set(endKey, value);
        return;
    }
    const double value =
        first > last ? last + (first - last) * s.after / s.before : (first * s.after - last * s.d) / (s.after - s.d);
    if (value > 0) keys.set(startKey, value);
}

void rewriteHaunchedFlange(KeyEdits& keys, const Stretch& s) {
    using namespace profilekey;
    const CString& straight = s.atStart ? kHaunchStartLength : kHaunchEndLength;
    const CString& depth = s.atStart ? kHaunchStartDepth : kHaunchEndDepth;
    const CString& transition = s.atStart ? kHaunchStartTransition : kHaunchEndTransition;
    if (keys.get(straight) > 0) {
        keys.set(straight, keys.get(straight) + s.d);
        return;
    }
    const double grade = keys.get(transition);
    if (grade <= 0) return;
    const double haunch = keys.get(kHaunchDepth);
    const double value = haunch + (keys.get(depth) - haunch) * (grade + s.d) / grade;
    if (value <= 0) return;
    keys.set(depth, value);
    keys.set(transition, grade + s.d);
}

/// False when the new end diameter would not be positive and such an extension is refused.
bool rewriteHaunchedCircle(KeyEdits& keys, const Stretch& s, bool keepOnBadDiameter) {
    using namespace profilekey;
    const CString& cone = s.atStart ? kConeStartLength : kConeEndLength;
    const CString& diameter = s.atStart ? kHaunchStartDiameter : kHaunchEndDiameter;
    const double length = keys.get(cone);
    if (length <= 0) return true;
    const double value = ((length + s.d) * keys.get(diameter) - keys.get(kHaunchMiddleDiameter) * s.d) / length;
    if (value <= 0) return keepOnBadDiameter;
    keys.set(diameter, value);
    keys.set(cone, length + s.d);
    return true;
}

bool rewriteSlopes(KeyEdits& keys, int type, const Stretch& s, bool keepOnBadDiameter) {
    using namespace profilekey;
    switch (type) {
        case kTaperedWideFlange: rewriteTapered(keys, kStartDepth, kEndDepth, s); return true;
        case kTaperedCircular: rewriteTapered(keys, kStartDiameter, kEndDiameter, s); return true;
        case kHaunchWideFlange: rewriteHaunchedFlange(keys, s); return true;
        case kHaunchCircular: return rewriteHaunchedCircle(keys, s, keepOnBadDiameter);
        default: return true;
    }
}

/// A level-topped wall lengthened at its start is as tall as from the new start up to the top.
void keepWallTop(SteelComponentData& data, const AcGePoint3d& newStart) {
    if (!DbxUtils::IsGroupWall(data.get_section_type())) return;
    auto* wall = dynamic_cast<CWallSection*>(&data);
    if (wall == nullptr || wall->getTopOfWall() != 0) return;
    wall->setWallDepth(wall->getWallTopElevation() - newStart.z);
}

bool isMemberEnd(int end) {
    return end == kMemberStart || end == kMemberEnd || end == kMemberBothEnds;
}
bool atStart(int end) {
    return end == kMemberStart || end == kMemberBothEnds;
}
bool atEnd(int end) {
    return end == kMemberEnd || end == kMemberBothEnds;
}

/// The piece of the lengthened path beyond the old span, which ran from s0 to e0.
std::unique_ptr<AcDbCurve> prolongation(const AcDbCurve& longer, const AcGePoint3d& split, const AcGePoint3d& s0,
                                        const AcGePoint3d& e0, AcGePoint3d& pieceStart) {
    AcGePoint3dArray at;
    at.append(split);
    AcDbVoidPtrArray pieces;
    longer.getSplitCurves(at, pieces);
    std::unique_ptr<AcDbCurve> found;
    const auto atOldEnd = [&](const AcGePoint3d& p) {
        return p.isEqualTo(s0, DbxUtils::m_tol) || p.isEqualTo(e0, DbxUtils::m_tol);
    };
    for (void* piece : pieces) {
        const AcDbCurve* curve = AcDbCurve::cast(static_cast<AcRxObject*>(piece));
        if (found || curve == nullptr) continue;
        AcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        if (atOldEnd(start) && atOldEnd(end)) continue;
        found = joining::copyCurve(curve);
        pieceStart = start;
    }
    for (void* piece : pieces) delete static_cast<AcRxObject*>(piece);
    return found;
}

}  // namespace

bool DbxUtils::ExtendSteelComponent(VantrelSteelComponent* member, const int& end, const double& distance) {
    if (member == nullptr || member->GetPathExtrude() == nullptr) return false;
    std::unique_ptr<AcDbCurve> path = joining::copyCurve(member->GetPathExtrude());
    if (!path || !isMemberEnd(end)) return false;
    if (!joining::extendByLength(path.get(), distance, atStart(end), atEnd(end))) return false;
    AcGePoint3d start;
    path->getStartPoint(start);
    joining::adoptPath(*member, std::move(path), atStart(end));
    // The member is inserted at its path's start, whichever end grew.
    member->setInsertionPoint(start);
    return member->updateSolid();
}

void DbxUtils::ExtendSolidForSteelMember(VantrelSteelComponent* member, const int& end, const double& distance) {
    SteelComponentData* data = member == nullptr ? nullptr : member->get_steel_data_for_read();
    if (data == nullptr || member->GetPathExtrude() == nullptr) return;
    const std::unique_ptr<SteelComponentData> copy(data->clone());
    std::unique_ptr<AcDbCurve> path = joining::copyCurve(member->GetPathExtrude());
    if (!copy || !path || (end != kMemberStart && end != kMemberEnd)) return;
    AcGePoint3d s0, e0;
    path->getStartPoint(s0);
    path->getEndPoint(e0);
    joining::extendByLength(path.get(), distance, end == kMemberStart, end == kMemberEnd);
    AcGePoint3d pieceStart;
    std::unique_ptr<AcDbCurve> piece = prolongation(*path, end == kMemberStart ? s0 : e0, s0, e0, pieceStart);
    if (!piece) return;
    AcGePoint3d start, finish;
    piece->getStartPoint(start);
    piece->getEndPoint(finish);
    if ((end == kMemberEnd && finish.isEqualTo(e0, m_tol)) || (end == kMemberStart && start.isEqualTo(s0, m_tol)))
        piece->reverseCurve();
    piece->getStartPoint(start);
    copy->set_normal(getDirVectorAtStartCurve(piece.get()));
    copy->set_insertion_point(start);
    copy->set_path_extrude(piece.release(), true);
    std::unique_ptr<AcDb3dSolid> solid = joining::solidLike(*member);
    if (!copy->create3DSolid(solid.get())) return;
    // A prolongation that cannot be united leaves the member as it was, path included.
    if (member->booleanOper(AcDb::kBoolUnite, solid.get()) != Acad::eOk) return;
    joining::adoptPath(*member, std::move(path), end == kMemberStart);
}

bool DbxUtils::ExtendTaperedHaunchComponent(VantrelSteelComponent* member, double distance, int end,
                                            bool keepOnBadDiameter) {
    if (member == nullptr || member->GetPathExtrude() == nullptr) return false;
    double length = GetLengthOfAcdbCurve(member->GetPathExtrude());
    std::unique_ptr<AcDbCurve> path = joining::copyCurve(member->GetPathExtrude());
    if (!path || length <= 0 || !isMemberEnd(end)) return false;
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return false;
    KeyEdits keys(*data);
    for (const bool start : {true, false}) {
        if (start ? !atStart(end) : !atEnd(end)) continue;
        if (!joining::extendByLength(path.get(), distance, start, !start)) return false;
        const double longer = GetLengthOfAcdbCurve(path.get());
        if (longer <= 0) return false;
        if (!rewriteSlopes(keys, data->get_section_type(), {distance, length, longer, start}, keepOnBadDiameter))
            return false;
        length = longer;
    }
    keys.apply();
    joining::adoptPath(*member, std::move(path), atStart(end));
    return member->updateSolid();
}

bool DbxUtils::ExtendWallComponent(VantrelSteelComponent* member, double distance, int end) {
    AcDbCurve* old = member == nullptr ? nullptr : member->GetPathExtrude();
    if (old == nullptr) return false;
    AcGePoint3d oldEnd;
    double length = 0;
    old->getEndPoint(oldEnd);
    old->getDistAtPoint(oldEnd, length);
    std::unique_ptr<AcDbCurve> path = joining::copyCurve(old);
    if (!path || length <= 0 || !isMemberEnd(end)) return false;
    if (!joining::extendByLength(path.get(), distance, atStart(end), atEnd(end))) return false;
    AcGePoint3d start;
    path->getStartPoint(start);
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return false;
    if (atStart(end)) keepWallTop(*data, start);
    joining::adoptPath(*member, std::move(path), true);
    return member->updateSolid();
}
