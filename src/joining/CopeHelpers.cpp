// Work around a cope: lengthening the coped member's body up to the cutter, re-deriving its path afterwards, and
// cutting one member out of another with a clearance.

#include <memory>
#include <vector>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeLine3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/ProfileKeys.h"

using geometry_support::copyOf;
using geometry_support::OwnedEntities;

namespace {

constexpr int kStartLengthened = kMemberStart;
constexpr int kEndLengthened = kMemberEnd;
constexpr int kNothingDone = -1;
constexpr double kGrowth = 0.01;

bool interferes(const AcDb3dSolid& first, const AcDb3dSolid& second) {
    Adesk::Boolean meet = false;
    AcDb3dSolid* common = nullptr;
    if (first.checkInterference(&second, false, meet, common) != Acad::eOk) return false;
    delete common;
    return meet;
}

/// The line through p1 and the point one depth of b ahead of a's projected end, and what lies between.
struct SearchLine {
    AcGePoint3d start, end;  // a's ends brought onto the line through a's base point along its normal
    AcGeLine3d line;
};

SearchLine searchLineOf(VantrelSteelComponent& a, double reach) {
    const AcGePoint3d s = a.getStartPoint(), e = a.getEndPoint(), base = a.GetBasePointToDrawFromInsertPoint();
    const AcGeVector3d n = a.getNormal(), u = n.normal();
    const AcGePoint3d p1 = base + u * u.dotProduct(s - base), p2 = base + u * u.dotProduct(e - base);
    return {p1, p2, AcGeLine3d(p1, p2 + n * reach)};
}

/// The hit farthest from the search line's start that lies beyond the span of a; false when there is none.
bool farthestBeyond(const SearchLine& search, const AcGePoint3dArray& hits, AcGePoint3d& found) {
    AcDbLine span(search.start, search.end);
    double best = 0.0;
    bool any = false;
    for (const AcGePoint3d& hit : hits) {
        if (DbxUtils::PointOnMidLine(&span, hit)) continue;
        const double distance = hit.distanceTo(search.start);
        if (distance > best) {
            best = distance;
            found = hit;
            any = true;
        }
    }
    return any;
}

/// The body of a's own section along the line from `from` to `to`; null when it cannot be built.
std::unique_ptr<AcDb3dSolid> pieceOf(const VantrelSteelComponent& a, const AcGePoint3d& from, const AcGePoint3d& to) {
    SteelComponentData* data = a.get_steel_data_for_read();
    if (data == nullptr) return nullptr;
    std::unique_ptr<SteelComponentData> copy(data->clone());
    if (!copy) return nullptr;
    copy->set_insertion_point(from);
    copy->set_path_extrude(new AcDbLine(from, to));
    copy->set_normal((to - from).normal());
    auto piece = std::make_unique<AcDb3dSolid>();
    if (!copy->create3DSolid(piece.get()) || piece->isNull()) return nullptr;
    return piece;
}

}  // namespace

int DbxUtils::ExtendPathExtrudeWhenCoping(VantrelSteelComponent*& a, VantrelSteelComponent* b,
                                          const AcGeVector3d& /*unused*/) {
    if (a == nullptr || b == nullptr) return kNothingDone;
    VantrelSteelComponent& coped = *a;
    const Adesk::UInt16 colour = coped.colorIndex();
    const SearchLine search = searchLineOf(coped, b->GetDepthSteel());
    std::unique_ptr<AcDb3dSolid> profile(b->MakeProfileSolidExtend(0.0));
    if (!profile || profile->isNull()) return kNothingDone;
    profile->offsetBody(kGrowth);
    const AcDb3dSolid body(coped);
    if (!interferes(body, *profile)) return kNothingDone;
    AcGePoint3d far;
    if (!farthestBeyond(search, GetPointListIntersectWithSolid(profile.get(), search.line), far)) {
        return kNothingDone;
    }
    const int code = far.distanceTo(search.start) > far.distanceTo(search.end) ? kEndLengthened : kStartLengthened;
    const AcGePoint3d s = coped.getStartPoint(), e = coped.getEndPoint();
    const AcGeVector3d u = coped.getNormal().normal();
    const AcGePoint3d target = s + u * u.dotProduct(far - s);
    std::unique_ptr<AcDb3dSolid> piece = code == kEndLengthened ? pieceOf(coped, e, target) : pieceOf(coped, target, s);
    if (!piece) return kNothingDone;
    AcDb3dSolid grownPiece(*piece);
    if (grownPiece.offsetBody(kGrowth) != Acad::eOk) return kNothingDone;
    if (!interferes(grownPiece, body) || !interferes(*piece, *profile)) return kNothingDone;
    if (coped.booleanOper(AcDb::kBoolUnite, piece.get()) != Acad::eOk) return kNothingDone;
    coped.setColorIndex(colour, true);
    return code;
}

namespace {

/// The planar faces of the member's body, in order.
void facesOf(const VantrelSteelComponent& member, OwnedEntities& pieces, std::vector<AcDbRegion*>& faces) {
    AcDbSurface* made = nullptr;
    if (AcDbSurface::createFrom(&member, made) != Acad::eOk || made == nullptr) return;
    const std::unique_ptr<AcDbSurface> whole(made);
    if (whole->explode(pieces.list()) != Acad::eOk) return;
    for (int i = 0; i < pieces.length(); ++i) {
        if (AcDbRegion* region = AcDbRegion::cast(pieces.at(i))) faces.push_back(region);
    }
}

/// The points of the guide nearest to the corners of the face: one for each pair of its edges that meet.
AcGePoint3dArray cornersOnGuide(AcDbRegion& face, const AcDbCurve& guide) {
    AcGePoint3dArray corners;
    OwnedEntities edges;
    if (face.explode(edges.list()) != Acad::eOk) return corners;
    for (int i = 0; i < edges.length(); ++i) {
        for (int j = i + 1; j < edges.length(); ++j) {
            AcGePoint3dArray hits;
            if (edges.at(i)->intersectWith(edges.at(j), AcDb::kOnBothOperands, hits) != Acad::eOk || hits.isEmpty())
                continue;
            AcGePoint3d onGuide;
            if (guide.getClosestPointTo(hits.first(), onGuide, true) == Acad::eOk) corners.append(onGuide);
        }
    }
    return corners;
}

bool farthestFrom(const AcGePoint3d& middle, const AcGePoint3dArray& points, AcGePoint3d& found) {
    double best = 0.0;
    bool any = false;
    for (const AcGePoint3d& p : points) {
        if (p.distanceTo(middle) > best) {
            best = p.distanceTo(middle);
            found = p;
            any = true;
        }
    }
    return any;
}

}  // namespace

void DbxUtils::ReSetDataForComponentWhenCope(VantrelSteelComponent* member, const AcGePoint3d& p1,
                                             const AcGePoint3d& p2, const AcDbCurve* guide) {
    if (member == nullptr || guide == nullptr) return;
    OwnedEntities pieces;
    std::vector<AcDbRegion*> faces;
    facesOf(*member, pieces, faces);
    const AcGeLine3d line(p1, p2);
    AcGePoint3dArray hits;
    std::vector<AcDbRegion*> hitFaces;
    for (AcDbRegion* face : faces) {
        AcGePlane plane;
        AcGePoint3d hit;
        if (face->getPlane(plane) == Acad::eOk && plane.intersectWith(line, hit)) {
            hits.append(hit);
            hitFaces.push_back(face);
        }
    }
    AcGePoint3d first, second;
    int i = -1, j = -1;
    GetMaxMinPointOnline(hits, first, second, i, j);
    if (i < 0 || j < 0 || i >= hits.length() || j >= hits.length()) return;
    AcGePoint3d z1, z2;
    const AcGePoint3d middle = GetMiddlePoint(p1, p2);
    if (!farthestFrom(middle, cornersOnGuide(*hitFaces[i], *guide), z1) ||
        !farthestFrom(middle, cornersOnGuide(*hitFaces[j], *guide), z2)) {
        return;
    }
    if (z1.isEqualTo(z2, geometry_support::fixedTolerance(0.01))) return;
    const bool z1First = z2.distanceTo(p1) > z1.distanceTo(p1);
    const AcGePoint3d from = z1First ? z1 : z2, to = z1First ? z2 : z1;
    member->setInsertionPoint(from);
    member->setExtrudePath(new AcDbLine(from, to));
}

namespace {

bool cutsAsSolid(int type) {
    return type == kStructuralPipe || type == kStructuralTubing;
}

bool subtractWithClearance(const VantrelSteelComponent& cutter, VantrelSteelComponent& target, double clearance) {
    SteelComponentData* data = cutter.get_steel_data_for_read();
    if (data == nullptr) return false;
    std::unique_ptr<SteelComponentData> copy(data->clone());
    if (!copy) return false;
    if (cutsAsSolid(copy->get_section_type())) copy->SetDoubleValueAtField(profilekey::kThickness, 0.0);
    std::unique_ptr<AcDbCurve> path = copyOf(cutter.getExtrudePath());
    if (!path) return false;
    copy->set_path_extrude(path.release());
    AcDb3dSolid solid;
    if (!copy->create3DSolid(&solid) || solid.isNull()) return false;
    if (clearance > 0.0 && solid.offsetBody(clearance) != Acad::eOk) return false;
    return target.booleanOper(AcDb::kBoolSubtract, &solid) == Acad::eOk;
}

}  // namespace

bool DbxUtils::offsetBodyAndSubtractSolid(VantrelSteelComponent* cutter, VantrelSteelComponent* target,
                                          const double& clearance) {
    if (cutter == nullptr || target == nullptr) return false;
    return subtractWithClearance(*cutter, *target, clearance);
}

bool DbxUtils::offsetBodyAndSubtractSolid(AcDbObjectId cutter, VantrelSteelComponent* target, const double& clearance) {
    if (!cutter.isValid() || target == nullptr) return false;
    const AcDbObjectPointer<VantrelSteelComponent> member(cutter, AcDb::kForRead);
    if (!member) return false;
    return subtractWithClearance(*member, *target, clearance);
}
