#include <array>

#include "frame/ClassRegistration.h"
#include "vantrel/entities/VantrelSteelComponent.h"

namespace vantrel {

namespace {

struct RegisteredClass {
    void (*rxInit)();
    AcRxClass* (*desc)();
};

// The entity classes in the order of registration and of removal; each comes after its parent.
constexpr std::array<RegisteredClass, 1> kEntityClasses = {{
    {&VantrelSteelComponent::rxInit, &VantrelSteelComponent::desc},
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
