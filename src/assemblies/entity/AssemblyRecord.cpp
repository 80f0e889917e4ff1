// Construction, the type factory, registration and the record of the assembly entity.

#include <iterator>
#include <memory>

#include "assemblies/entity/EntitySupport.h"
#include "frame/ClassRegistration.h"
#include "frame/RecordDrawing.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbDwgFiler.h"
#include "vantrel/assemblies/AnchorBoltConnection.h"
#include "vantrel/assemblies/ClipAngleConnection.h"
#include "vantrel/assemblies/FootingComponnent.h"
#include "vantrel/assemblies/PileSystemComponnent.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/ShearConnection.h"
#include "vantrel/assemblies/SpliceConnection.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/assemblies/SteelConnection.h"
#include "vantrel/assemblies/SteelHandRailComponent.h"
#include "vantrel/assemblies/SteelLadderComponnent.h"
#include "vantrel/assemblies/SteelLandingComponnent.h"
#include "vantrel/assemblies/SteelStairComponnent.h"
#include "vantrel/assemblies/StiffenerConnection.h"
#include "vantrel/assemblies/StraightBoltConnection.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/frame/Switches.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

// Stored drawings and the dialogs of hosts without the module show this text as it stands.
constexpr const ACHAR* kProxyNotice =
    L"VANTRELSTRUCTURE | To disable this dialog from appearing| set PROXYNOTICE to 0.| Drawings created with Vantrel "
    L"Steel can| be viewed in plain AutoCAD by loading| an Object Enabler (Velmarix.dbx)";

constexpr Adesk::Int32 kNoData = -1;

using MakeData = SteelAssemblyComponentData* (*)();
using IsInstance = bool (*)(const SteelAssemblyComponentData*);

template <class T>
SteelAssemblyComponentData* make() {
    return new T();
}

template <class T>
bool isInstance(const SteelAssemblyComponentData* data) {
    return dynamic_cast<const T*>(data) != nullptr;
}

/// How the factory and the reader treat one assembly type code.
struct AssemblyClass {
    /// Null for a code whose class this module does not have: such a code makes nothing.
    MakeData make;
    /// Whether data is of the code's class or of one derived from it.
    IsInstance holds;
    /// Whether a copy or clone (the id-translation filer) makes a fresh object rather than reading into the data
    /// that the entity already holds.
    bool freshUnderIdTranslation;
};

// Indexed by the assembly type code, 0 to 16.
constexpr AssemblyClass kAssemblyClasses[] = {
    {&make<SteelLadderComponnent>, &isInstance<SteelLadderComponnent>, false},
    {&make<SteelHandRailComponent>, &isInstance<SteelHandRailComponent>, false},
    {&make<SteelStairComponnent>, &isInstance<SteelStairComponnent>, false},
    {&make<SteelLandingComponnent>, &isInstance<SteelLandingComponnent>, true},
    {nullptr, nullptr, false},  // 4 has no class
    {&make<SteelConnection>, &isInstance<SteelConnection>, false},
    {nullptr, nullptr, false},  // 6 grating area: TODO(#8)
    {nullptr, nullptr, false},  // 7 decking area: TODO(#8)
    {nullptr, nullptr, false},  // 8 concrete slab area: TODO(#8)
    {&make<FootingComponnent>, &isInstance<FootingComponnent>, false},
    {&make<PileSystemComponnent>, &isInstance<PileSystemComponnent>, false},
    {&make<ClipAngleConnection>, &isInstance<ClipAngleConnection>, true},
    {&make<SpliceConnection>, &isInstance<SpliceConnection>, true},
    {&make<StiffenerConnection>, &isInstance<StiffenerConnection>, true},
    {&make<AnchorBoltConnection>, &isInstance<AnchorBoltConnection>, false},
    {&make<ShearConnection>, &isInstance<ShearConnection>, true},
    {&make<StraightBoltConnection>, &isInstance<StraightBoltConnection>, true},
};

const AssemblyClass* assemblyClassOf(long type) {
    if (type < 0 || type >= static_cast<long>(std::size(kAssemblyClasses))) return nullptr;
    const AssemblyClass& entry = kAssemblyClasses[type];
    return entry.make == nullptr ? nullptr : &entry;
}

void stampCurrentVersion(SteelAssemblyComponentData* data) {
    if (data != nullptr) data->set_assembly_comp_version(data->get_current_assembly_comp_version());
}

/// Whether a stored data version is one that this module cannot read: newer than the class's current one.
bool isNewer(int stored, int current) {
    return stored != -1 && current != -1 && current < stored;
}

/// Whether the data or one of its member templates carries a version newer than its class's.
bool holdsNewerVersion(SteelAssemblyComponentData& data) {
    if (isNewer(data.get_assembly_comp_version(), data.get_current_assembly_comp_version())) return true;
    for (SteelElementData* tpl : data.GetAllMemberData()) {
        SteelComponentData* section = tpl == nullptr ? nullptr : tpl->get_data();
        if (section != nullptr && isNewer(section->get_version_comp(), section->get_current_version_comp())) {
            return true;
        }
    }
    return false;
}

/// The entity version and the base fields, in the order that the drawing's age and the convert switch ask for.
Acad::ErrorStatus readHead(AcDbEntity& entity, AcDbDwgFiler* filer, bool versionFirst, Adesk::Int32& version) {
    const auto readVersion = [&]() { return filer->readInt32(&version) == Acad::eOk && version != 0; };
    if (versionFirst && !readVersion()) return Acad::eMakeMeProxy;
    if (entity.AcDbEntity::dwgInFields(filer) != Acad::eOk) return Acad::eMakeMeProxy;
    if (!versionFirst && !readVersion()) return Acad::eMakeMeProxy;
    return Acad::eOk;
}

}  // namespace

bool vantrel::holdsClassOfType(const SteelAssemblyComponentData* data, long type) {
    const AssemblyClass* assemblyClass = assemblyClassOf(type);
    return data != nullptr && assemblyClass != nullptr && assemblyClass->holds(data);
}

VANTREL_DEFINE_MEMBERS(ProxyAssemblyComponent, AcDbEntity, L"ProxyAssemblyComponent", kProxyNotice)

ProxyAssemblyComponent::ProxyAssemblyComponent() = default;

ProxyAssemblyComponent::ProxyAssemblyComponent(const long& type) {
    InitAssemblyByType(type);
    stampCurrentVersion(data_);
}

ProxyAssemblyComponent::ProxyAssemblyComponent(SteelAssemblyComponentData* data) : data_(data) {
    stampCurrentVersion(data_);
}

ProxyAssemblyComponent::ProxyAssemblyComponent(const ProxyAssemblyComponent& other)
    : AcDbEntity(other),
      version_(other.version_),
      eraseMembers_(other.eraseMembers_),
      data_(other.data_ == nullptr ? nullptr : other.data_->duplicate()) {}

ProxyAssemblyComponent& ProxyAssemblyComponent::operator=(const ProxyAssemblyComponent& other) {
    if (this == &other) return *this;
    AcDbEntity::operator=(other);
    version_ = other.version_;
    eraseMembers_ = other.eraseMembers_;
    replaceData(other.data_ == nullptr ? nullptr : other.data_->duplicate());
    return *this;
}

ProxyAssemblyComponent::~ProxyAssemblyComponent() {
    delete data_;
}

void ProxyAssemblyComponent::replaceData(SteelAssemblyComponentData* data) {
    if (data == data_) return;
    delete data_;
    data_ = data;
}

SteelAssemblyComponentData* ProxyAssemblyComponent::get_steel_data_for_read() const {
    assertReadEnabled();
    return data_;
}

SteelAssemblyComponentData* ProxyAssemblyComponent::get_steel_data_for_write(bool assertWrite) {
    if (assertWrite) assertWriteEnabled();
    return data_;
}

long ProxyAssemblyComponent::getAssemblyType() const {
    assertReadEnabled();
    return data_ == nullptr ? kNoData : data_->get_assembly_type();
}

void ProxyAssemblyComponent::setAssemblyType(const long& type) {
    assertWriteEnabled();
    if (data_ != nullptr) data_->set_assembly_type(static_cast<int>(type));
}

long ProxyAssemblyComponent::GetVersion() const {
    assertReadEnabled();
    return version_;
}

void ProxyAssemblyComponent::SetVersion(const long& version) {
    assertWriteEnabled();
    version_ = static_cast<Adesk::Int32>(version);
}

void ProxyAssemblyComponent::SetAcceptRemoveElement(const bool& on) {
    eraseMembers_ = on;
}

void ProxyAssemblyComponent::set_jig_mode(const bool& /*mode*/) {}

void ProxyAssemblyComponent::InitAssemblyByType(const long& type) {
    if (const AssemblyClass* assemblyClass = assemblyClassOf(type)) replaceData(assemblyClass->make());
}

Acad::ErrorStatus ProxyAssemblyComponent::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (filer == nullptr) return Acad::eFilerError;
    AcDbDatabase* drawing = record::recordDrawing(*this, *filer);
    if (drawing == nullptr) return Acad::eNoDatabase;

    const bool versionFirst = DbxUtils::CheckOlder2020Verion(drawing);
    Acad::ErrorStatus status = Acad::eOk;
    if (versionFirst && (status = filer->writeInt32(version_)) != Acad::eOk) return status;
    if ((status = AcDbEntity::dwgOutFields(filer)) != Acad::eOk) return status;
    if (!versionFirst && (status = filer->writeInt32(version_)) != Acad::eOk) return status;

    if (data_ == nullptr) {
        if ((status = filer->writeInt32(kNoData)) != Acad::eOk) return status;
        return filer->filerStatus();
    }
    data_->set_assembly_id(objectId());
    if ((status = filer->writeInt32(data_->get_assembly_type())) != Acad::eOk) return status;
    if ((status = data_->dwgOut(filer)) != Acad::eOk) return status;
    return filer->filerStatus();
}

Acad::ErrorStatus ProxyAssemblyComponent::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (filer == nullptr) return Acad::eFilerError;
    AcDbDatabase* drawing = record::recordDrawing(*this, *filer);
    if (drawing == nullptr) return Acad::eMakeMeProxy;

    const bool versionFirst = DbxUtils::CheckOlder2020Verion(drawing) && !sConvertMode;
    Adesk::Int32 version = 0;
    if (readHead(*this, filer, versionFirst, version) != Acad::eOk) return Acad::eMakeMeProxy;
    version_ = version;

    Adesk::Int32 type = kNoData;
    if (filer->readInt32(&type) != Acad::eOk) return Acad::eMakeMeProxy;
    const AssemblyClass* assemblyClass = assemblyClassOf(type);
    if (assemblyClass == nullptr) return Acad::eMakeMeProxy;

    // A copy or clone reads the record again into the data that the entity holds, unless its class is one that is
    // always made afresh. The data is replaced only by a record read whole.
    const bool reuse = filer->filerType() == AcDb::kIdXlateFiler && !assemblyClass->freshUnderIdTranslation;
    if (reuse && data_ == nullptr) return Acad::eMakeMeProxy;
    std::unique_ptr<SteelAssemblyComponentData> fresh(reuse ? nullptr : assemblyClass->make());
    SteelAssemblyComponentData& data = reuse ? *data_ : *fresh;
    data.set_assembly_id(objectId());
    data.set_assembly_type(type);
    if (data.dwgIn(filer) != Acad::eOk || filer->filerStatus() != Acad::eOk) return Acad::eMakeMeProxy;
    if (holdsNewerVersion(data)) return Acad::eMakeMeProxy;
    if (fresh != nullptr) replaceData(fresh.release());
    return filer->filerStatus();
}
