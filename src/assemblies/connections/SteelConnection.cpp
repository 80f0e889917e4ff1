#include <memory>

#include "assemblies/AssemblyKeys.h"
#include "datamodel/Filing.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbOpen.h"
#include "host/graphics/AcGiViewportDraw.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "host/modeler/AcDb3dSolid.h"
#include "vantrel/assemblies/ConstraintCoping.h"
#include "vantrel/assemblies/ConstraintMiter.h"
#include "vantrel/assemblies/ConstraintPosition.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/frame/Switches.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

/// The values of "CONNECTION_SYMBOL_TYPE".
enum SymbolSwitch : int {
    kSymbolNone = 0,
    kSymbolWithTypeOne = 1,
    kSymbolWithTypeTwo = 2,
    kSymbolAlways = 3,
    kSymbolAlwaysToo = 4,
};

/// The connection types that place the symbol.
enum SymbolPlacement : int { kAtStart = 1, kTowardsSecondary = 2 };

constexpr Adesk::UInt16 kColourByLayer = 256;

/// The middle of a member's start and end and its section width; the origin and 0 when it does not open.
void memberPlace(const AcDbObjectId& id, AcGePoint3d& middle, double& width) {
    AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForRead);
    if (!member) return;
    const AcGePoint3d start = member->getStartPoint();
    const AcGePoint3d end = member->getEndPoint();
    middle = start + (end - start) / 2.0;
    width = member->GetWidthSteel();
}

}  // namespace

SteelConnection::SteelConnection() {
    assembly_type = kAssemblyConnection;
    SetIntegerValueAtField(asmkey::kSymbolType, kSymbolNone);
}

SteelConnection::SteelConnection(const SteelConnection& other)
    : SteelAssemblyComponentData(other), connection_type(other.connection_type) {
    copyJoints(other);
}

SteelConnection& SteelConnection::operator=(const SteelConnection& other) {
    if (this == &other) return *this;
    SteelAssemblyComponentData::operator=(other);
    connection_type = other.connection_type;
    deleteJoints();
    copyJoints(other);
    return *this;
}

SteelConnection::~SteelConnection() {
    deleteJoints();
    delete symbol_solid;
}

void SteelConnection::deleteJoints() {
    for (SteelJoint* joint : joints) delete joint;
    joints.setLogicalLength(0);
}

void SteelConnection::copyJoints(const SteelConnection& other) {
    for (const SteelJoint* joint : other.joints) joints.append(joint->clone());
}

SteelAssemblyComponentData* SteelConnection::duplicate() const {
    return new SteelConnection(*this);
}

Acad::ErrorStatus SteelConnection::dwgOut(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eFilerError;
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgOut(filer);
    if (status != Acad::eOk) return status;
    filer->writeInt32(connection_type);
    filer->writeInt32(joints.length());
    for (const SteelJoint* joint : joints) {
        filer->writeInt32(joint->get_joint_detail_type());
        joint->dwgOutFields(filer);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus SteelConnection::dwgIn(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eFilerError;
    const Acad::ErrorStatus status = SteelAssemblyComponentData::dwgIn(filer);
    if (status != Acad::eOk) return status;
    filer->readInt32(&connection_type);
    deleteJoints();
    filing::readEach(filer, filing::readCount(filer), [&] {
        Adesk::Int32 detailType = -1;
        filer->readInt32(&detailType);
        std::unique_ptr<SteelJoint> joint(intJointByType(detailType));
        // A joint of a type without a class is read all the same, so that the next entry starts in its place.
        if (joint == nullptr) joint = std::make_unique<ConstraintCoping>();
        if (joint->dwgInFields(filer) != Acad::eOk) return false;
        if (detailType >= kJointPosition && detailType <= kJointCopingAlternate) joints.append(joint.release());
        return true;
    });
    return filer->filerStatus();
}

int SteelConnection::get_assembly_comp_version() const {
    return GetIntegerValueAtField(asmkey::kDataVersion);
}

int SteelConnection::get_current_assembly_comp_version() const {
    return 1;
}

Acad::ErrorStatus SteelConnection::getGripPoints(const AcDbObject* /*entity*/, AcArray<AcDbGripData*>& /*grips*/,
                                                 double /*viewUnitSize*/, int /*gripSize*/,
                                                 const AcGeVector3d& /*viewDirection*/, int /*flags*/) {
    return Acad::eOk;
}

bool SteelConnection::CreateElements(ProxyAssemblyComponent* /*assembly*/) {
    return true;
}

long SteelConnection::get_type_connection_symbol() const {
    return GetIntegerValueAtField(asmkey::kSymbolType);
}

void SteelConnection::set_type_connection_symbol(long type) {
    SetIntegerValueAtField(asmkey::kSymbolType, static_cast<int>(type));
}

void SteelConnection::addJoint(SteelJoint* joint) {
    if (joint != nullptr && !joints.contains(joint)) joints.append(joint);
}

void SteelConnection::RemoveJoint(SteelJoint* joint) {
    if (joint != nullptr) joints.remove(joint);
}

SteelJoint* SteelConnection::intJointByType(const int& detailType) {
    switch (detailType) {
        case kJointPosition: return new ConstraintPosition();
        case kJointMiter: return new ConstraintMiter();
        case kJointCoping: return new ConstraintCoping();
        case kJointCopingAlternate: {
            auto* joint = new ConstraintCoping();
            joint->set_joint_detail_type(kJointCopingAlternate);
            return joint;
        }
        default: return nullptr;
    }
}

bool SteelConnection::isContain(const AcDbObjectId& id) const {
    for (const SteelJoint* joint : joints) {
        if (joint->HasContained(id)) return true;
    }
    return false;
}

bool SteelConnection::UpdateToComponent(AcDbEntity* member, double copeOffset1, double copeOffset2) {
    for (SteelJoint* joint : joints) {
        if (joint->get_type_cope() == 1) joint->set_distance_offset_cope(copeOffset1);
        if (joint->get_type_cope() == 2) joint->set_distance_offset_cope(copeOffset2);
        joint->UpdateForComponent(member);
    }
    return true;
}

bool SteelConnection::UpdateCopePosition(AcDbObjectId /*id*/, AcGeVector3d /*offset*/) {
    return true;
}

void SteelConnection::UpdateMiterPosition(AcDbObjectId /*id*/, AcGeVector3d /*offset*/) {}

void SteelConnection::CalculateInfoConnectionSymbol(AcGePoint3d& centre, double& radius) {
    AcGePoint3d primaryMiddle, secondaryMiddle;
    double primaryWidth = 0.0, secondaryWidth = 0.0;
    if (!joints.isEmpty() && joints.first() != nullptr) {
        memberPlace(joints.first()->get_primary_id(), primaryMiddle, primaryWidth);
        memberPlace(joints.first()->get_secondary_id(), secondaryMiddle, secondaryWidth);
    }
    const AcGePoint3d start = get_start_point();
    radius = (primaryWidth + secondaryWidth) / 5.0;
    if (connection_type == kAtStart) centre = start;
    if (connection_type == kTowardsSecondary) centre = start + (secondaryMiddle - start).normal() * radius;
}

bool SteelConnection::symbolShown() const {
    if (!gbConnectionSymbolToggle) return false;
    switch (get_type_connection_symbol()) {
        case kSymbolWithTypeOne:
        case kSymbolWithTypeTwo: return get_type_connection_symbol() == connection_type;
        case kSymbolAlways:
        case kSymbolAlwaysToo: return true;
        default: return false;
    }
}

bool SteelConnection::makeSymbol() {
    AcGePoint3d centre;
    double radius = 0.0;
    CalculateInfoConnectionSymbol(centre, radius);
    if (!symbolShown()) return false;
    delete symbol_solid;
    symbol_solid = nullptr;
    DbxUtils::CreateDefpointsLayer();
    symbol_solid = new AcDb3dSolid();
    const bool made = symbol_solid->createSphere(radius) == Acad::eOk;
    symbol_solid->transformBy(AcGeMatrix3d::translation(centre - AcGePoint3d::kOrigin));
    symbol_solid->setLayer(L"Defpoints", true);
    symbol_solid->setColorIndex(kColourByLayer, true);
    return made;
}

void SteelConnection::DrawConnection(AcGiWorldDraw* draw) {
    if (makeSymbol() && draw != nullptr) symbol_solid->worldDraw(draw);
}

void SteelConnection::DrawConnection(AcGiViewportDraw* draw) {
    if (!symbolShown()) return;
    makeSymbol();
    if (draw != nullptr) draw->geometry().draw(symbol_solid);
}
