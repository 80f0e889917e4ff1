/*
 * Registers the custom entity classes with the host's runtime class system and removes them again.
 * Both functions walk the same table, so a class added there is covered by loading and unloading
 * alike. The table order matters at registration, because a class can only be attached to a parent
 * that is already known.
 */
#include <array>

#include "frame/ClassRegistration.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/entities/RepresentationEntity.h"
#include "vantrel/entities/RepresentationView.h"
#include "vantrel/entities/StructureAnotation.h"
#include "vantrel/entities/StructureClashEntity.h"
#include "vantrel/entities/StructureDataTable.h"
#include "vantrel/entities/StructureDim.h"
#include "vantrel/entities/StructureFeature.h"
#include "vantrel/entities/StructureSection.h"
#include "vantrel/entities/StructureTag.h"
#include "vantrel/entities/StructureView.h"
#include "vantrel/entities/StructureViewBox.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLCurveEntity.h"
#include "vantrel/entities/VTLFloorBoundaryEntity.h"
#include "vantrel/entities/VTLGridSystemEntity.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/entities/VantrelSteelDimension.h"

namespace vantrel {

namespace {

// The runtime functions of one class, held as plain pointers so that one loop can serve unrelated
// classes. desc is a function rather than its result because the descriptor does not exist until
// rxInit has run. The array size must match the entries, since a missing one would leave null
// pointers for the loops to call.
struct RegisteredClass {
    void (*rxInit)();
    AcRxClass* (*desc)();
};

// The entity classes in the order of registration and of removal; each comes after its parent.
constexpr std::array<RegisteredClass, 18> kEntityClasses = {{
    {&VantrelSteelComponent::rxInit, &VantrelSteelComponent::desc},
    {&ProxyAssemblyComponent::rxInit, &ProxyAssemblyComponent::desc},
    {&StructureFeature::rxInit, &StructureFeature::desc},
    {&VTLFloorBoundaryEntity::rxInit, &VTLFloorBoundaryEntity::desc},
    {&VTLCurveEntity::rxInit, &VTLCurveEntity::desc},
    {&VTLGridSystemEntity::rxInit, &VTLGridSystemEntity::desc},
    {&VTLAxisEntity::rxInit, &VTLAxisEntity::desc},
    {&VantrelSteelDimension::rxInit, &VantrelSteelDimension::desc},
    {&StructureClashEntity::rxInit, &StructureClashEntity::desc},
    {&RepresentationEntity::rxInit, &RepresentationEntity::desc},
    {&RepresentationView::rxInit, &RepresentationView::desc},
    {&StructureSection::rxInit, &StructureSection::desc},
    {&StructureViewBox::rxInit, &StructureViewBox::desc},
    {&StructureView::rxInit, &StructureView::desc},
    {&StructureTag::rxInit, &StructureTag::desc},
    {&StructureAnotation::rxInit, &StructureAnotation::desc},
    {&StructureDim::rxInit, &StructureDim::desc},
    {&StructureDataTable::rxInit, &StructureDataTable::desc},
}};

}  // namespace

void registerEntityClasses() {
    for (const RegisteredClass& entityClass : kEntityClasses) entityClass.rxInit();
    // One call after the loop is enough: it links all the newly registered classes into the
    // runtime tree.
    acrxBuildClassHierarchy();
}

void removeEntityClasses() {
    for (const RegisteredClass& entityClass : kEntityClasses) deleteAcRxClass(entityClass.desc());
}

}  // namespace vantrel
