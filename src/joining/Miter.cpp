// Cutting a member end along a miter plane, with a filler of its own section where the plane lies past the end.

#include <cmath>
#include <memory>
#include <optional>

#include "PathEnds.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "host/modeler/ModelerBody.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/PlateSection.h"

namespace {

constexpr double kProbeLength = 10.0;
/// Below the first or above the second angle the member runs along the miter line and nothing is cut.
constexpr double kAlongLow = 0.01;
constexpr double kAlongHigh = 3.041592653589793;
constexpr double kRightAngle = 1.5707963267948966;
constexpr double kRightAngleBand = 0.0001;

enum class MiterForm { kPlane, kPolyline3d };

/// The working values of one miter cut.
struct MiterCut {
    VantrelSteelComponent& member;
    MiterForm form;
    AcGePoint3d point;
    AcGeVector3d normal;
    AcDbCurve* path = nullptr;
    AcGePoint3d start, end;
    AcGeVector3d dir;
    AcGeVector3d along;  // the miter line's direction: dir projected into the cutting plane
    AcGePoint3d joint;
    AcGePoint3d jointOnPath;
    double width = 0;
    bool startSide = false;
    AcGeVector3d inPlane, outward, across;
    AcGePoint3d base;
    double extra = 0;
    bool pastPath = false;
};

AcGeVector3d vertexDirection(const AcDbCurve& path, bool atStart) {
    AcGePoint3dArray vertices;
    DbxUtils::MakeVertList(const_cast<AcDbCurve*>(&path), vertices);
    if (vertices.length() < 2) return {};
    const int n = vertices.length();
    return (atStart ? vertices[1] - vertices[0] : vertices[n - 1] - vertices[n - 2]).normal();
}

/// The member's direction at the end nearer the plane, the path's way; zero when the path kind has none.
AcGeVector3d memberDirection(AcDbCurve& path, bool atStart, const AcGePoint3d& start, const AcGePoint3d& end) {
    if (AcDbLine::cast(&path) != nullptr) return (end - start).normal();
    if (AcDbArc::cast(&path) != nullptr || AcDbPolyline::cast(&path) != nullptr) {
        return atStart ? DbxUtils::getDirVectorAtStartCurve(&path) : DbxUtils::getExtendVectoratEnd(&path);
    }
    if (AcDb3dPolyline::cast(&path) != nullptr) return vertexDirection(path, atStart);
    return {};
}

/// The miter line and where it meets the path: false when the plane is square to the member or they miss.
bool findJoint(MiterCut& cut) {
    const bool nearStart = cut.point.distanceTo(cut.start) <= cut.point.distanceTo(cut.end);
    cut.dir = memberDirection(*cut.path, nearStart, cut.start, cut.end);
    const AcGeVector3d side = cut.normal.crossProduct(cut.dir);
    if (cut.dir.isZeroLength() || side.isZeroLength()) return false;
    cut.along = side.normal().crossProduct(cut.normal).normal();
    AcDbLine probe(cut.point, cut.point + cut.along * kProbeLength);
    AcGePoint3dArray hits;
    if (cut.path->intersectWith(&probe, AcDb::kExtendBoth, hits) != Acad::eOk || hits.isEmpty()) return false;
    const AcGePoint3d &first = hits.first(), &last = hits.last();
    cut.joint = first.distanceTo(cut.point) < last.distanceTo(cut.point) ? first : last;
    cut.jointOnPath = cut.joint;
    return true;
}

/// The extra width past the joint and the side to cut; false when the member runs along the miter line.
bool chooseSide(MiterCut& cut) {
    const double angle = cut.dir.angleTo(cut.along);
    if (angle <= kAlongLow || angle >= kAlongHigh) return false;
    AcGePoint3d lower, upper;
    cut.member.getBoundingProfile(lower, upper);
    const double diagonal = lower.distanceTo(upper);
    cut.width = std::abs(angle - kRightAngle) <= kRightAngleBand ? diagonal : diagonal / std::tan(angle);
    cut.startSide = cut.joint.distanceTo(cut.end) > cut.joint.distanceTo(cut.start);
    if (cut.startSide) {
        cut.inPlane = -cut.along;
        cut.base = cut.start;
        cut.outward = -cut.dir;
        cut.extra = cut.width + cut.joint.distanceTo(cut.start);
    } else {
        cut.inPlane = cut.along;
        cut.base = cut.end;
        cut.outward = DbxUtils::getExtendVectoratEnd(cut.path);
        cut.extra = cut.width + cut.joint.distanceTo(cut.end);
    }
    cut.across = cut.along.crossProduct(cut.dir);
    return true;
}

/// Whether the cut lies past the path; on an arc the joint then moves onto the tangent line at the end.
void layFiller(MiterCut& cut) {
    AcDbLine filler(cut.base, cut.base + cut.outward * cut.extra);
    double param = 0;
    cut.pastPath = cut.path->getParamAtPoint(filler.endPoint(), param) == Acad::eInvalidInput;
    if (!cut.pastPath || cut.form != MiterForm::kPlane || AcDbArc::cast(cut.path) == nullptr) return;
    AcDbLine probe(cut.joint, cut.joint + cut.along * kProbeLength);
    AcGePoint3dArray hits;
    if (filler.intersectWith(&probe, AcDb::kExtendBoth, hits) == Acad::eOk && !hits.isEmpty()) cut.joint = hits.first();
}

/// The member's own section along the filler line. Seen from the start the line runs backwards, so the section is
/// mirrored and turned the other way to stay where the member's is.
std::unique_ptr<AcDb3dSolid> sectionFiller(const MiterCut& cut, bool plate) {
    SteelComponentData* data = cut.member.get_steel_data_for_read();
    const std::unique_ptr<SteelComponentData> copy(data->clone());
    if (!copy) return nullptr;
    copy->set_normal(cut.outward);
    copy->set_insertion_point(cut.base);
    copy->set_path_extrude(new AcDbLine(cut.base, cut.base + cut.outward * cut.extra), true);
    if (plate) {
        if (auto* section = dynamic_cast<PlateSection*>(copy.get()))
            section->setTypeCreatePlate(kPlateThicknessByDepth);
    }
    if (cut.startSide) {
        copy->set_is_mirror(!copy->get_is_mirror());
        copy->set_rotate_angle(-copy->get_rotate_angle());
    }
    std::unique_ptr<AcDb3dSolid> solid = joining::solidLike(cut.member);
    if (!copy->create3DSolid(solid.get())) return nullptr;
    return solid;
}

/// The member's own end face carried along the filler line. A body swept along a space polyline keeps the roll
/// it started with, which a section placed afresh at the end would not have.
std::unique_ptr<AcDb3dSolid> endFaceFiller(const MiterCut& cut) {
    AcDbRegion* face = nullptr;
    if (cut.member.getSection(AcGePlane(cut.base, cut.outward), face) != Acad::eOk || face == nullptr) return nullptr;
    const std::unique_ptr<AcDbRegion> owned(face);
    std::unique_ptr<AcDb3dSolid> solid = joining::solidLike(cut.member);
    AcDbSweepOptions options;
    if (owned->isNull() || solid->createExtrudedSolid(owned.get(), cut.outward * cut.extra, options) != Acad::eOk)
        return nullptr;
    return solid;
}

std::unique_ptr<AcDb3dSolid> scratchFiller(MiterCut& cut, int type) {
    std::unique_ptr<VantrelSteelComponent> scratch(cut.member.Vantrel_Steel_Component_Clone());
    if (!scratch) return nullptr;
    const int end = cut.startSide ? kMemberStart : kMemberEnd;
    if (DbxUtils::IsGroupWall(type)) {
        // A wall's filler reaches one width past its end, and so does its cut.
        cut.extra = scratch->GetWidthSteel();
        return std::unique_ptr<AcDb3dSolid>(DbxUtils::GetExtendSolidForWallMember(scratch.get(), cut.extra, end));
    }
    return std::unique_ptr<AcDb3dSolid>(DbxUtils::GetExtendSolidForTaperedHaunchMember(scratch.get(), cut.extra, end));
}

/// False when a filler was built and could not be united.
bool addFiller(MiterCut& cut) {
    if (!cut.pastPath || cut.member.get_steel_data_for_read() == nullptr) return true;
    const int type = cut.member.getSectionType();
    const bool plate = type == kPlate && cut.form == MiterForm::kPlane;
    std::unique_ptr<AcDb3dSolid> filler;
    if (cut.form == MiterForm::kPolyline3d) {
        filler = endFaceFiller(cut);
    } else if (DbxUtils::IsGrouTapeHaunch(type) || DbxUtils::IsGroupWall(type)) {
        filler = scratchFiller(cut, type);
    } else {
        filler = sectionFiller(cut, plate);
    }
    if (!filler) return true;
    filler->setLayer(cut.member.layerId());
    filler->setColorIndex(cut.member.colorIndex());
    if (cut.member.booleanOper(AcDb::kBoolUnite, filler.get()) != Acad::eOk) return false;
    if (!plate) cut.member.setColorIndex(cut.member.colorIndex());
    return true;
}

/// Brings the path at the cut end to the joint: along an arc by arc length to its point on the arc.
void adjustPath(MiterCut& cut) {
    const AcGePoint3d own = cut.startSide ? cut.start : cut.end;
    const AcGePoint3d& target = cut.jointOnPath;
    double param = 0;
    std::unique_ptr<AcDbCurve> adjusted;
    if (cut.path->getParamAtPoint(target, param) == Acad::eInvalidInput) {
        double d = own.distanceTo(target);
        if (const AcDbArc* arc = AcDbArc::cast(cut.path))
            d = arc->radius() * (own - arc->center()).angleTo(target - arc->center());
        adjusted = joining::copyCurve(cut.path);
        if (!adjusted || !joining::extendByLength(adjusted.get(), d, cut.startSide, !cut.startSide)) return;
    } else {
        double atOwn = 0, atTarget = 0;
        cut.path->getDistAtPoint(own, atOwn);
        cut.path->getDistAtPoint(target, atTarget);
        adjusted.reset(DbxUtils::NarrowPath(cut.path, std::abs(atTarget - atOwn), cut.startSide));
    }
    joining::adoptPath(cut.member, std::move(adjusted), cut.startSide);
}

/// The filler and the cut; false, the body put back, when either fails on a body that was not empty.
bool cutMember(MiterCut& cut, bool withFiller) {
    const ModelerBody saved = cut.member.body();
    const auto failed = [&] {
        if (saved.isNull()) return false;
        cut.member.setBody(saved);
        return true;
    };
    if (withFiller && !addFiller(cut) && failed()) return false;
    if (cut.form == MiterForm::kPlane && DbxUtils::IsGroupWall(cut.member.getSectionType())) {
        // Walls are cut by vertical planes.
        cut.inPlane = DbxUtils::projectVectorToPlane(cut.inPlane, AcGePlane::kXYPlane);
        cut.across = DbxUtils::ProjectVectorToVector(AcGeVector3d::kZAxis, cut.across);
    }
    const Acad::ErrorStatus status =
        cut.form == MiterForm::kPlane
            ? cut.member.GetSliceBy(cut.joint, cut.across, cut.inPlane, cut.extra)
            : cut.member.GetSliceBySurfaceForPolyline3d(cut.joint, cut.across, cut.inPlane, cut.extra);
    return !(status != Acad::eOk && failed());
}

}  // namespace

bool DbxUtils::MiterSteelMemberByPlane(VantrelSteelComponent* member, const AcGePoint3d& point,
                                       const AcGeVector3d& normal, bool adjustPath, bool addFiller) {
    if (member == nullptr || member->GetPathExtrude() == nullptr) return false;
    MiterCut cut{*member, MiterForm::kPlane, point, normal};
    cut.path = member->GetPathExtrude();
    cut.path->getStartPoint(cut.start);
    cut.path->getEndPoint(cut.end);
    if (!findJoint(cut)) return false;
    if (!chooseSide(cut)) return true;
    layFiller(cut);
    if (!cutMember(cut, addFiller)) return false;
    if (adjustPath) ::adjustPath(cut);
    return true;
}

bool DbxUtils::MiterSteelMemberBySurfaceForPolyline3d(VantrelSteelComponent* member, const AcGePoint3d& point,
                                                      const AcGeVector3d& normal) {
    AcDbCurve* path = member == nullptr ? nullptr : member->GetPathExtrude();
    if (AcDb3dPolyline::cast(path) == nullptr) return false;
    AcGePoint3dArray vertices;
    MakeVertList(path, vertices);
    if (vertices.length() < 2) return false;
    MiterCut cut{*member, MiterForm::kPolyline3d, point, normal};
    cut.path = path;
    path->getStartPoint(cut.start);
    path->getEndPoint(cut.end);
    if (!findJoint(cut)) return false;
    if (!chooseSide(cut)) return true;
    layFiller(cut);
    return cutMember(cut, true);
}
