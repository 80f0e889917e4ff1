// Whether members may be connected, the links between an assembly and its beams, and where gusset plates sit.

#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/CDoubleAngleSection.h"
#include "vantrel/profiles/ProfileKeys.h"
#include "vantrel/sections/PlateKeys.h"

bool DbxUtils::CheckAllowConnection(VantrelSteelComponent* a, VantrelSteelComponent* b) {
    if (a == nullptr || b == nullptr) return false;
    const AcArray<AcDbObjectId> first = a->get_connection_ids(), second = b->get_connection_ids();
    for (const AcDbObjectId& id : first) {
        if (second.contains(id)) return false;
    }
    return true;
}

void DbxUtils::AddConstrainsAssemblyWithBeams(AcDbObjectId& assembly, const AcDbObjectId& beam) {
    if (!assembly.isValid() || !beam.isValid()) return;
    AcArray<AcDbObjectId> beams;
    beams.append(beam);
    AddConstrainsAssemblyWithBeams(assembly, beams);
}

void DbxUtils::AddConstrainsAssemblyWithBeams(AcDbObjectId& assembly, const AcArray<AcDbObjectId>& beams) {
    if (!assembly.isValid()) return;
    for (const AcDbObjectId& id : beams) {
        AcDbObjectPointer<VantrelSteelComponent> beam(id, AcDb::kForWrite);
        if (beam.openStatus() == Acad::eOk) beam->AddConstraintId(assembly);
    }
}

AcDbObjectId DbxUtils::findAsmIdFromList(AcArray<AcDbObjectId>& ids, int assemblyType) {
    for (const AcDbObjectId& id : ids) {
        const AcDbObjectPointer<ProxyAssemblyComponent> assembly(id, AcDb::kForRead);
        if (assembly.openStatus() == Acad::eOk && assembly->getAssemblyType() == assemblyType) return id;
    }
    return AcDbObjectId::kNull;
}

namespace {

/// The two placement corners and the six planes through them and the base point.
struct GussetFrame {
    AcGePoint3d base;
    AcGePoint3d pa, pb;
};

/// The normal turned to point along +x, else +y; a normal along z is kept.
AcGeVector3d orientedNormal(AcGeVector3d n) {
    for (const AcGeVector3d& axis : {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis}) {
        if (n.isPerpendicularTo(axis, DbxUtils::m_tol)) continue;
        if (!DbxUtils::ProjectVectorToVector(axis, n).isCodirectionalTo(axis)) n = -n;
        return n;
    }
    return n;
}

/// Planes at the two corners and the base point, square to each of the two directions, first then second.
AcArray<AcGePlane> planesOf(const GussetFrame& f, const AcGeVector3d& first, const AcGeVector3d& second) {
    AcArray<AcGePlane> planes;
    planes.append(AcGePlane(f.pa, first));
    planes.append(AcGePlane(f.base, first));
    planes.append(AcGePlane(f.pb, -first));
    planes.append(AcGePlane(f.pa, second));
    planes.append(AcGePlane(f.base, second));
    planes.append(AcGePlane(f.pb, -second));
    return planes;
}

/// Round sections: corners half the diameter out along both axes of the section plane.
AcArray<AcGePlane> roundPlanes(const SteelComponentData& data, const AcGePoint3d& base, const AcGeVector3d& normal) {
    const double d = data.GetDoubleValueAtField(profilekey::kDepth);
    const AcGeVector3d n = orientedNormal(normal);
    const AcGeVector3d p = n.perpVector(), q = p.crossProduct(n);
    const GussetFrame f{base, base + p * (d / 2) + q * (d / 2), base - p * (d / 2) - q * (d / 2)};
    return planesOf(f, q, p);
}

/// Flat-sided open sections: corners taken from the outline by type; the origin when it is too short.
AcArray<AcGePlane> flatSidedPlanes(const SteelComponentData& data, int type, const AcGePoint3dArray& outline,
                                   const AcGePoint3d& base, const AcGeVector3d& v, const AcGeVector3d& d) {
    GussetFrame f{base, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin};
    const int count = outline.length();
    if (type == kAngle && count >= 6) {
        f.pa = outline[1];
        f.pb = outline[5];
    } else if ((type == kChannel && count >= 8) || (type == kFlatBar && count >= 4)) {
        f.pa = outline[0];
        f.pb = outline[2];
    } else if (type == kTee && count >= 8) {
        f.pa = outline[0];
        f.pb = DbxUtils::ProjectPointToVector(outline[1], outline[4], d);
    } else if (type == kDoubleAngle && count >= 6) {
        const double width = data.GetDoubleValueAtField(profilekey::kWidth);
        const double gap = data.GetDoubleValueAtField(profilekey::kGap);
        f.pa = outline[1];
        f.pb = f.pa + d * (2 * width + gap) + v * data.GetDoubleValueAtField(profilekey::kDepth);
    }
    return planesOf(f, -v, -d);
}

/// Every other section: corners placed symmetrically about the base point, as far out along the section-plane
/// axes as the outline's corners (wide flange, tube) or the bounding profile's corners reach.
AcArray<AcGePlane> generalPlanes(const VantrelSteelComponent& member, int type, const AcGePoint3dArray& outline,
                                 const AcGePoint3d& base) {
    AcGePoint3d pa, pb;
    if (type == kWideFlange && outline.length() >= 12) {
        pa = outline[0];
        pb = outline[6];
    } else if (type == kStructuralTubing && outline.length() >= 4) {
        pa = outline[0];
        pb = outline[2];
    } else {
        // Corners at the origin would make the planes depend on where the member stands.
        member.getBoundingProfile(pa, pb);
    }
    const AcGeVector3d n = orientedNormal(member.getNormal());
    const AcGeVector3d p = n.perpVector(), q = p.crossProduct(n);
    const double hp = DbxUtils::ProjectPointToVector(pa, base, p.normal()).distanceTo(base);
    const double hq = DbxUtils::ProjectPointToVector(pb, base, q.normal()).distanceTo(base);
    const GussetFrame f{base, base + p * hp + q * hq, base - p * hp - q * hq};
    return planesOf(f, q, p);
}

}  // namespace

AcArray<AcGePlane> DbxUtils::GetPlaneToPlacementGussetplateForBracing(VantrelSteelComponent* member) {
    if (member == nullptr) return {};
    SteelComponentData* data = member->get_steel_data_for_read();
    if (data == nullptr) return {};
    const AcGePoint3d base = member->GetBasePointToDrawFromInsertPoint();
    AcGePoint3dArray outline;
    data->getCollectionMeshAt(0, outline);
    const int type = member->getSectionType();
    switch (type) {
        case kStructuralPipe:
        case kRoundBar: return roundPlanes(*data, base, member->getNormal());
        case kAngle:
        case kChannel:
        case kDoubleAngle:
        case kTee:
        case kFlatBar:
            return flatSidedPlanes(*data, type, outline, base, member->getVVertical(), member->getDirection());
        default: return generalPlanes(*member, type, outline, base);
    }
}

AcGePoint3d DbxUtils::GetPointplateInsert(VantrelSteelComponent* m1, VantrelSteelComponent* m2,
                                          VantrelSteelComponent* plate, AcGePoint3d p, AcGeVector3d v) {
    if (m1 == nullptr || m2 == nullptr || plate == nullptr || m2->get_steel_data_for_read() == nullptr) {
        return AcGePoint3d::kOrigin;
    }
    const double width = m1->GetWidthSteel(), depth = m1->GetDepthSteel();
    const double reach = depth > width ? depth : width;
    AcGePlane face;
    const bool found = GetNearestPlaneWithPoint(m2, p, v, reach, face);
    SteelComponentData* data = plate->get_steel_data_for_read();
    const bool onFace = found && m2->getSectionType() != kEndPlate;
    if (data == nullptr) return onFace ? face.pointOnPlane() : AcGePoint3d::kOrigin;
    const double drop = depth * 0.5 - data->GetDoubleValueAtField(platekey::kOffsetY) - data->getLength() * 0.5;
    const AcGeVector3d up = m1->getVVertical().normal();
    return (onFace ? face.pointOnPlane() : p) + up * drop;
}
