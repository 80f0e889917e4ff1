#pragma once

#include <memory>

#include "host/runtime/AcRxObject.h"

class AcRxDictionary;

/// The create function of a class: a new default object, owned by the caller.
using AcRxCreateFunction = AcRxObject* (*)();

/// The descriptor of a class: its name, its parent, how to create an object of it, and what a drawing written
/// without the class shows in its place (the application name, which for proxies is the proxy notice).
class HOST_API AcRxClass : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxClass);
    ~AcRxClass() override;

    const ACHAR* name() const;
    const ACHAR* dxfName() const;
    const ACHAR* appName() const;
    /// The parent descriptor; null for the root and while the parent is not yet registered.
    AcRxClass* myParent() const;
    /// True for this class itself and for every class it derives from.
    bool isDerivedFrom(const AcRxClass* other) const;
    /// A new object made by the create function, owned by the caller; null when the class has none.
    AcRxObject* create() const;
    /// The drawing version; the maintenance version goes to the argument.
    int getClassVersion(int& maintenanceVersion) const;
    int proxyFlags() const;
    AppNameChangeFuncPtr appNameCallbackPtr() const;
    /// Registers an object that adds the protocol of `protocolClass` to this class and its descendants, and
    /// answers the one it replaced. The class does not own extensions.
    AcRxObject* addX(const AcRxClass* protocolClass, AcRxObject* extension);
    /// This class's own extension of the protocol, or null.
    AcRxObject* getX(const AcRxClass* protocolClass) const;
    /// Removes this class's own extension and answers it.
    AcRxObject* delX(const AcRxClass* protocolClass);
    /// The extension of this class or of its nearest parent that has one.
    AcRxObject* queryX(const AcRxClass* protocolClass) const;

    /// The pseudo-constructor hook that was set while the class was registered, or null.
    AcRxCreateFunction pseudoConstructor() const;

    struct Data;
    explicit AcRxClass(std::unique_ptr<Data> data);

private:
    friend class AcRxClassRegistry;
    std::unique_ptr<Data> data_;
};

/// Set by a module around its `newAcRxClass` call; the new descriptor keeps the value.
extern HOST_API AcRxCreateFunction s_fpOdPseudoConstructor;

/// Creates a descriptor and enters it in the class dictionary under its name. A parent that is not registered
/// yet is linked by `acrxBuildClassHierarchy`. When the dictionary already holds the name, that descriptor is
/// answered unchanged. Null for a null or empty class name. The host owns the descriptor.
HOST_API AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion = 0,
                                 int maintenanceVersion = 0, int proxyFlags = 0,
                                 AcRxCreateFunction createFunction = nullptr, const ACHAR* dxfName = nullptr,
                                 const ACHAR* appName = nullptr, AppNameChangeFuncPtr callback = nullptr,
                                 void* userData = nullptr);
/// Takes the descriptor out of the class dictionary. The descriptor itself stays valid until the process ends,
/// so classes derived from it and objects of it keep working. Null, or a descriptor removed before, is harmless.
HOST_API void deleteAcRxClass(AcRxClass* classObj);
/// Links every registered descriptor to its parent by name.
HOST_API void acrxBuildClassHierarchy();
/// The descriptor registered under the name, or null.
HOST_API AcRxClass* acrxFindClass(const ACHAR* className);

/// The host's system registry: "ClassDictionary" (the classes by name) and "DynamicLinker".
HOST_API AcRxDictionary* acrxSysRegistry();
/// The class dictionary, the entry "ClassDictionary" of the system registry.
HOST_API AcRxDictionary* acrxClassDictionary();

/// Receives the message of `acrx_abort`. A handler that returns lets the process end.
using AcRxAbortHandler = void (*)(const ACHAR* message);
/// Installs a handler for `acrx_abort` and answers the previous one; null restores the default, which prints the
/// message and ends the process.
HOST_API AcRxAbortHandler acrxSetAbortHandler(AcRxAbortHandler handler);
/// Stops the host with a message formatted as by swprintf.
[[noreturn]] HOST_API void acrx_abort(const ACHAR* format, ...);

/// Defines the members that ACRX_DECLARE_MEMBERS declares. `desc` answers the registered descriptor, registering
/// the class on first use; `rxInit` registers it, keeps a descriptor that the dictionary still holds under the
/// name, and stops the host with "Class mismatch" when the dictionary holds another.
#define ACRX_DEFINE_MEMBERS_WITH(CLASS_NAME, PARENT_CLASS, CREATE, DWG_VERSION, MAINT_VERSION, PROXY_FLAGS, DXF_NAME, \
                                 APP_NAME)                                                                            \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                                                          \
    AcRxClass* CLASS_NAME::desc() {                                                                                   \
        if (gpDesc == nullptr) gpDesc = acrxFindClass(L"" #CLASS_NAME);                                               \
        if (gpDesc == nullptr) rxInit();                                                                              \
        return gpDesc;                                                                                                \
    }                                                                                                                 \
    AcRxClass* CLASS_NAME::isA() const {                                                                              \
        return CLASS_NAME::desc();                                                                                    \
    }                                                                                                                 \
    void CLASS_NAME::rxInit() {                                                                                       \
        rxInit(nullptr);                                                                                              \
    }                                                                                                                 \
    void CLASS_NAME::rxInit(AppNameChangeFuncPtr callback) {                                                          \
        if (gpDesc != nullptr) {                                                                                      \
            const AcRxClass* registered = acrxFindClass(L"" #CLASS_NAME);                                             \
            if (registered == gpDesc) return;                                                                         \
            if (registered != nullptr) acrx_abort(L"Class mismatch");                                                 \
        }                                                                                                             \
        PARENT_CLASS::desc();                                                                                         \
        gpDesc = newAcRxClass(L"" #CLASS_NAME, L"" #PARENT_CLASS, DWG_VERSION, MAINT_VERSION, PROXY_FLAGS, CREATE,    \
                              DXF_NAME, APP_NAME, callback);                                                          \
    }

/// The text of a name that a define macro was given as bare words; `nullptr` stands for no name.
constexpr const ACHAR* acrxMacroName(const ACHAR* words) {
    const ACHAR* none = L"nullptr";
    int i = 0;
    while (words[i] != L'\0' && words[i] == none[i]) ++i;
    return words[i] == L'\0' && none[i] == L'\0' ? L"" : words;
}

/// A class with a create function that default-constructs it, a DXF name and an application name, both written
/// as bare words.
#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINT_VERSION, PROXY_FLAGS, DXF_NAME, APP_NAME) \
    ACRX_DEFINE_MEMBERS_WITH(                                                                                          \
        CLASS_NAME, PARENT_CLASS, []() -> AcRxObject* { return new CLASS_NAME(); }, DWG_VERSION, MAINT_VERSION,        \
        PROXY_FLAGS, acrxMacroName(L"" #DXF_NAME), acrxMacroName(L"" #APP_NAME))

/// A class with a create function that default-constructs it.
#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERSION) \
    ACRX_DEFINE_MEMBERS_WITH(                                       \
        CLASS_NAME, PARENT_CLASS, []() -> AcRxObject* { return new CLASS_NAME(); }, VERSION, 0, 0, nullptr, nullptr)

/// A class that cannot be created by name.
#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS) \
    ACRX_DEFINE_MEMBERS_WITH(CLASS_NAME, PARENT_CLASS, nullptr, 0, 0, 0, nullptr, nullptr)

/// Registers a host class when the host library is loaded, so that a module can name it as a parent.
#define HOST_REGISTER_CLASS(CLASS_NAME) \
    [[maybe_unused]] static const bool CLASS_NAME##Registered = (CLASS_NAME::desc() != nullptr)
