#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/runtime/AcRxClass.h"
#include "host/runtime/AcRxDictionary.h"
#include "host/runtime/AcRxDynamicLinker.h"

/// What a class descriptor holds.
struct AcRxClass::Data {
    std::wstring name;
    std::wstring parentName;
    std::wstring dxfName;
    std::wstring appName;
    AcRxClass* parent = nullptr;
    AcRxCreateFunction create = nullptr;
    AcRxCreateFunction pseudoConstructor = nullptr;
    int dwgVersion = 0;
    int maintenanceVersion = 0;
    int proxyFlags = 0;
    AppNameChangeFuncPtr callback = nullptr;
    void* userData = nullptr;
    std::map<const AcRxClass*, AcRxObject*> extensions;
};

/// The host's run-time state: every descriptor ever made (removed ones too, so that they stay valid), the class
/// dictionary, the dynamic linker and the system registry that names them.
class AcRxClassRegistry {
public:
    static AcRxClassRegistry& instance();

    AcRxDictionary& systemRegistry() { return systemRegistry_; }
    AcRxDictionary& classDictionary() { return classDictionary_; }
    AcRxDynamicLinker& dynamicLinker() { return dynamicLinker_; }

    AcRxClass* find(const std::wstring& name) const;
    AcRxClass* add(std::unique_ptr<AcRxClass::Data> data);
    void remove(AcRxClass* descriptor);
    void buildHierarchy();

private:
    AcRxClassRegistry();

    AcRxDictionary systemRegistry_;
    AcRxDictionary classDictionary_;
    AcRxDynamicLinker dynamicLinker_;
    std::vector<std::unique_ptr<AcRxClass>> descriptors_;
};
