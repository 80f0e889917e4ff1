#include "frame/ClassRegistration.h"

#include "host/runtime/AcRxDictionary.h"

namespace vantrel {

namespace {

constexpr int kDwgVersion = 31;
constexpr int kMaintenanceVersion = 125;

/// The descriptor that the class dictionary holds under the name; null when any step of the lookup finds nothing.
AcRxObject* registeredUnder(const ACHAR* name) {
    AcRxDictionary* registry = acrxSysRegistry();
    if (registry == nullptr) return nullptr;
    auto* classes = AcRxDictionary::cast(registry->at(L"ClassDictionary"));
    return classes == nullptr ? nullptr : classes->at(name);
}

}  // namespace

void registerClass(AcRxClass*& descriptor, const ClassSpec& spec) {
    if (descriptor != nullptr) {
        const AcRxObject* registered = registeredUnder(spec.name);
        if (registered == descriptor) return;
        if (registered != nullptr) acrx_abort(L"Class mismatch");
    }
    s_fpOdPseudoConstructor = spec.create;
    descriptor = newAcRxClass(spec.name, spec.parent, kDwgVersion, kMaintenanceVersion, 0, spec.create, spec.dxfName,
                              spec.proxyNotice, nullptr, nullptr);
    s_fpOdPseudoConstructor = nullptr;
}

}  // namespace vantrel
