#pragma once

#include "host/runtime/AcRxClass.h"

namespace vantrel {

/// What an entity class registers with the host: its names, its parent, its create function and the notice that a
/// drawing shows in place of its objects while the module is not loaded.
struct ClassSpec {
    const ACHAR* name;
    const ACHAR* parent;
    AcRxCreateFunction create;
    const ACHAR* dxfName;
    const ACHAR* proxyNotice;
};

/// The registration rule of every entity class. A class that holds a descriptor keeps it while the class dictionary
/// still holds that descriptor under the name, and stops the host with "Class mismatch" when it holds another;
/// otherwise a new descriptor is made (drawing version 31, maintenance version 125, proxy flags 0).
void registerClass(AcRxClass*& descriptor, const ClassSpec& spec);

/// Registers each entity class of the module, in its fixed order; then rebuilds the class hierarchy.
void registerEntityClasses();
/// Removes the descriptors of the entity classes in the same order. The classes keep their descriptor pointers.
void removeEntityClasses();

}  // namespace vantrel

/// Defines the run-time class members of an entity class that `ACRX_DECLARE_MEMBERS` declared: `desc` is the
/// descriptor that `rxInit` stored, and `rxInit` follows `vantrel::registerClass`.
#define VANTREL_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DXF_NAME, PROXY_NOTICE)                                    \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                                                        \
    AcRxClass* CLASS_NAME::desc() {                                                                                 \
        return gpDesc;                                                                                              \
    }                                                                                                               \
    AcRxClass* CLASS_NAME::isA() const {                                                                            \
        return desc();                                                                                              \
    }                                                                                                               \
    void CLASS_NAME::rxInit() {                                                                                     \
        rxInit(nullptr);                                                                                            \
    }                                                                                                               \
    void CLASS_NAME::rxInit(AppNameChangeFuncPtr) {                                                                 \
        vantrel::registerClass(gpDesc, {L"" #CLASS_NAME, L"" #PARENT_CLASS,                                         \
                                        []() -> AcRxObject* { return new CLASS_NAME(); }, DXF_NAME, PROXY_NOTICE}); \
    }
