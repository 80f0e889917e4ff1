#include "host/runtime/AcRxClass.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "runtime/ClassRegistry.h"

namespace {

AcRxAbortHandler abortHandler = nullptr;

/// A parent chain longer than this is a cycle.
constexpr int kMaxDepth = 1000;

bool wouldCycle(const AcRxClass* descriptor, const AcRxClass* parent) {
    int depth = 0;
    for (const AcRxClass* c = parent; c != nullptr && depth < kMaxDepth; c = c->myParent(), ++depth) {
        if (c == descriptor) return true;
    }
    return depth >= kMaxDepth;
}

std::wstring textOf(const ACHAR* text) {
    return text == nullptr ? std::wstring() : std::wstring(text);
}

}  // namespace

AcRxCreateFunction s_fpOdPseudoConstructor = nullptr;

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxClass, AcRxObject)
HOST_REGISTER_CLASS(AcRxClass);

AcRxClass::AcRxClass(std::unique_ptr<Data> data) : data_(std::move(data)) {}
AcRxClass::~AcRxClass() = default;

const ACHAR* AcRxClass::name() const {
    return data_->name.c_str();
}
const ACHAR* AcRxClass::dxfName() const {
    return data_->dxfName.c_str();
}
const ACHAR* AcRxClass::appName() const {
    return data_->appName.c_str();
}
AcRxClass* AcRxClass::myParent() const {
    return data_->parent;
}
int AcRxClass::proxyFlags() const {
    return data_->proxyFlags;
}
AppNameChangeFuncPtr AcRxClass::appNameCallbackPtr() const {
    return data_->callback;
}
AcRxCreateFunction AcRxClass::pseudoConstructor() const {
    return data_->pseudoConstructor;
}

int AcRxClass::getClassVersion(int& maintenanceVersion) const {
    maintenanceVersion = data_->maintenanceVersion;
    return data_->dwgVersion;
}

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
    if (other == nullptr) return false;
    int depth = 0;
    for (const AcRxClass* c = this; c != nullptr && depth < kMaxDepth; c = c->myParent(), ++depth) {
        if (c == other) return true;
    }
    return false;
}

AcRxObject* AcRxClass::addX(const AcRxClass* protocolClass, AcRxObject* extension) {
    if (protocolClass == nullptr) return nullptr;
    AcRxObject*& entry = data_->extensions[protocolClass];
    AcRxObject* previous = entry;
    entry = extension;
    if (extension == nullptr) data_->extensions.erase(protocolClass);
    return previous;
}

AcRxObject* AcRxClass::getX(const AcRxClass* protocolClass) const {
    const auto found = data_->extensions.find(protocolClass);
    return found == data_->extensions.end() ? nullptr : found->second;
}

AcRxObject* AcRxClass::delX(const AcRxClass* protocolClass) {
    return addX(protocolClass, nullptr);
}

AcRxObject* AcRxClass::queryX(const AcRxClass* protocolClass) const {
    int depth = 0;
    for (const AcRxClass* c = this; c != nullptr && depth < kMaxDepth; c = c->myParent(), ++depth) {
        if (AcRxObject* extension = c->getX(protocolClass)) return extension;
    }
    return nullptr;
}

AcRxObject* AcRxClass::create() const {
    return data_->create == nullptr ? nullptr : data_->create();
}

AcRxClassRegistry& AcRxClassRegistry::instance() {
    static AcRxClassRegistry registry;
    return registry;
}

AcRxClassRegistry::AcRxClassRegistry() {
    systemRegistry_.atPut(L"ClassDictionary", &classDictionary_);
    systemRegistry_.atPut(L"DynamicLinker", &dynamicLinker_);
}

AcRxClass* AcRxClassRegistry::find(const std::wstring& name) const {
    // The class dictionary holds descriptors only; asking their class here would need the dictionary itself.
    return static_cast<AcRxClass*>(classDictionary_.at(name.c_str()));
}

namespace {

bool sameRegistration(const AcRxClass::Data& a, const AcRxClass::Data& b) {
    return a.name == b.name && a.parentName == b.parentName && a.dxfName == b.dxfName && a.appName == b.appName &&
           a.dwgVersion == b.dwgVersion && a.maintenanceVersion == b.maintenanceVersion && a.proxyFlags == b.proxyFlags;
}

}  // namespace

AcRxClass* AcRxClassRegistry::add(std::unique_ptr<AcRxClass::Data> data) {
    const std::wstring name = data->name;
    // A class registered again exactly as before after it was removed, as a module does each time it is loaded, takes
    // back its earlier descriptor: descriptors are never freed, so making a new one each time would grow without end.
    // The descriptor keeps its texts, which callers may still hold, and takes everything that points into the
    // registering module afresh; extensions added to it before belong to the earlier registration and are dropped,
    // as a new descriptor would have none. A different registration under the name gets a descriptor of its own.
    for (const auto& earlier : descriptors_) {
        AcRxClass::Data& kept = *earlier->data_;
        if (!sameRegistration(kept, *data) || find(kept.name) == earlier.get()) continue;
        kept.parent = data->parent;
        kept.create = data->create;
        kept.pseudoConstructor = data->pseudoConstructor;
        kept.callback = data->callback;
        kept.userData = data->userData;
        kept.extensions.clear();
        classDictionary_.atPut(name.c_str(), earlier.get());
        return earlier.get();
    }
    descriptors_.push_back(std::make_unique<AcRxClass>(std::move(data)));
    AcRxClass* descriptor = descriptors_.back().get();
    classDictionary_.atPut(name.c_str(), descriptor);
    return descriptor;
}

void AcRxClassRegistry::remove(AcRxClass* descriptor) {
    if (classDictionary_.at(descriptor->name()) == descriptor) classDictionary_.remove(descriptor->name());
}

void AcRxClassRegistry::buildHierarchy() {
    for (const auto& descriptor : descriptors_) {
        if (find(descriptor->name()) != descriptor.get() || descriptor->data_->parentName.empty()) continue;
        AcRxClass* parent = find(descriptor->data_->parentName);
        if (parent != nullptr && !wouldCycle(descriptor.get(), parent)) descriptor->data_->parent = parent;
    }
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion, int maintenanceVersion,
                        int proxyFlags, AcRxCreateFunction createFunction, const ACHAR* dxfName, const ACHAR* appName,
                        AppNameChangeFuncPtr callback, void* userData) {
    if (className == nullptr || *className == L'\0') return nullptr;
    AcRxClassRegistry& registry = AcRxClassRegistry::instance();
    if (AcRxClass* existing = registry.find(className)) return existing;

    auto data = std::make_unique<AcRxClass::Data>();
    data->name = className;
    data->parentName = textOf(parentClassName);
    data->dxfName = textOf(dxfName);
    data->appName = textOf(appName);
    data->parent = data->parentName.empty() ? nullptr : registry.find(data->parentName);
    data->create = createFunction;
    data->pseudoConstructor = s_fpOdPseudoConstructor;
    data->dwgVersion = dwgVersion;
    data->maintenanceVersion = maintenanceVersion;
    data->proxyFlags = proxyFlags;
    data->callback = callback;
    data->userData = userData;
    return registry.add(std::move(data));
}

void deleteAcRxClass(AcRxClass* classObj) {
    if (classObj != nullptr) AcRxClassRegistry::instance().remove(classObj);
}

void acrxBuildClassHierarchy() {
    AcRxClassRegistry::instance().buildHierarchy();
}

AcRxClass* acrxFindClass(const ACHAR* className) {
    return className == nullptr ? nullptr : AcRxClassRegistry::instance().find(className);
}

AcRxDictionary* acrxSysRegistry() {
    return &AcRxClassRegistry::instance().systemRegistry();
}
AcRxDictionary* acrxClassDictionary() {
    return &AcRxClassRegistry::instance().classDictionary();
}

AcRxAbortHandler acrxSetAbortHandler(AcRxAbortHandler handler) {
    const AcRxAbortHandler previous = abortHandler;
    abortHandler = handler;
    return previous;
}

void acrx_abort(const ACHAR* format, ...) {
    ACHAR message[1024] = L"";
    if (format != nullptr) {
        va_list arguments;
        va_start(arguments, format);
        std::vswprintf(message, sizeof message / sizeof message[0], format, arguments);
        va_end(arguments);
    }
    if (abortHandler != nullptr) abortHandler(message);
    std::fprintf(stderr, "host stopped: %ls\n", message);
    std::abort();
}
