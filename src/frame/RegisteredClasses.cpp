#include <array>

#include "frame/ClassRegistration.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLCurveEntity.h"
#include "vantrel/entities/VTLFloorBoundaryEntity.h"
#include "vantrel/entities/VTLGridSystemEntity.h"
#include "vantrel/entities/VantrelSteelComponent.h"

namespace vantrel {

namespace {

struct RegisteredClass {
    void (*rxInit)();
    AcRxClass* (*desc)();
};

// The entity classes in the order of registration and of removal; each comes after its parent.
constexpr std::array<RegisteredClass, 5> kEntityClasses = {{
    {&VantrelSteelComponent::rxInit, &VantrelSteelComponent::desc},
    {&VTLFloorBoundaryEntity::rxInit, &VTLFloorBoundaryEntity::desc},
    {&VTLCurveEntity::rxInit, &VTLCurveEntity::desc},
    {&VTLGridSystemEntity::rxInit, &VTLGridSystemEntity::desc},
    {&VTLAxisEntity::rxInit, &VTLAxisEntity::desc},
}};

}  // namespace

void registerEntityClasses() {
    for (const RegisteredClass& entityClass : kEntityClasses) entityClass.rxInit();
    acrxBuildClassHierarchy();
}

void removeEntityClasses() {
    for (const RegisteredClass& entityClass : kEntityClasses) deleteAcRxClass(entityClass.desc());
}

}  // namespace vantrel
