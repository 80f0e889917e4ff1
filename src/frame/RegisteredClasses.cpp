#include <array>

#include "frame/ClassRegistration.h"

namespace vantrel {

namespace {

struct RegisteredClass {
    void (*rxInit)();
    AcRxClass* (*desc)();
};

// The entity classes in the order of registration and of removal; each comes after its parent.
constexpr std::array<RegisteredClass, 0> kEntityClasses = {};

}  // namespace

void registerEntityClasses() {
    for (const RegisteredClass& entityClass : kEntityClasses) entityClass.rxInit();
    acrxBuildClassHierarchy();
}

void removeEntityClasses() {
    for (const RegisteredClass& entityClass : kEntityClasses) deleteAcRxClass(entityClass.desc());
}

}  // namespace vantrel
