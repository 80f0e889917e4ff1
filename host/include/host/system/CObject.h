#pragma once

#include "host/Export.h"
#include "host/system/Types.h"

class CArchive;
class CDumpContext;
class CObject;

/// What the class library knows of a class: its name, its archive schema, how to make one and its base. A class
/// declared with one of the macros below has one descriptor, named `class<Name>`, that stays registered by name
/// for as long as the library that defines it is loaded.
struct HOST_API CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF for a class that cannot be archived
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    /// A new default-made object of this class, owned by the caller; null when the class cannot be created.
    CObject* CreateObject() const;
    /// True for this class and every class derived from it.
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    /// The registered class of that exact name, or null.
    static CRuntimeClass* FromName(LPCSTR className);
    static CRuntimeClass* FromName(LPCWSTR className);
    /// A new object of the registered class of that name, owned by the caller; null when there is no such class or
    /// it cannot be created.
    static CObject* CreateObject(LPCSTR className);
    static CObject* CreateObject(LPCWSTR className);
};

/// Registers a descriptor by name while it lives. The macros make one for every class they implement; when two
/// libraries register the same name, the one loaded last answers until it is unloaded.
class HOST_API CRuntimeClassRegistration {
public:
    explicit CRuntimeClassRegistration(CRuntimeClass* runtimeClass);
    ~CRuntimeClassRegistration();
    CRuntimeClassRegistration(const CRuntimeClassRegistration&) = delete;
    CRuntimeClassRegistration& operator=(const CRuntimeClassRegistration&) = delete;

private:
    CRuntimeClass* runtimeClass_;
};

/// The root of the class library's classes: run-time class, archiving and diagnostics.
class HOST_API CObject {
public:
    static CRuntimeClass classCObject;

    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    /// Writes or reads the object's own data; the base has none.
    virtual void Serialize(CArchive& archive);
    virtual void AssertValid() const;
    /// Writes the class name and address of the object.
    virtual void Dump(CDumpContext& context) const;

    bool IsKindOf(const CRuntimeClass* runtimeClass) const;
    bool IsSerializable() const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

/// A serialisable class can also be read from an archive through a pointer (`archive >> pointer`).
#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name)  \
    friend CArchive& operator>>(CArchive& archive, class_name*& object);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                                           \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), schema, create, \
                                                   RUNTIME_CLASS(base_class_name)};                                   \
    static const CRuntimeClassRegistration registration##class_name(RUNTIME_CLASS(class_name));                       \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                                              \
        return RUNTIME_CLASS(class_name);                                                                             \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() {                \
        return new class_name;                           \
    }                                                    \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                             \
    CObject* class_name::CreateObject() {                                                 \
        return new class_name;                                                            \
    }                                                                                     \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject) \
    CArchive& operator>>(CArchive& archive, class_name*& object) {                        \
        object = static_cast<class_name*>(archive.ReadObject(RUNTIME_CLASS(class_name))); \
        return archive;                                                                   \
    }
