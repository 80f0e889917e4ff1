#pragma once

#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "host/Export.h"

class AcRxClass;
class AcRxObject;

/// Called when a class's application name is asked for while saving; may replace the name.
using AppNameChangeFuncPtr = void (*)(const AcRxClass* classObj, ACHAR*& newAppName, int saveVersion);

/// Declares the run-time class members of a class derived from `AcRxObject`: its descriptor `gpDesc`, `desc`,
/// `cast`, `isA` and the two forms of `rxInit`. The definitions come from one of the define macros of AcRxClass.h.
#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                       \
    static AcRxClass* gpDesc;                                                  \
    static AcRxClass* desc();                                                  \
    static CLASS_NAME* cast(const AcRxObject* object) {                        \
        return object != nullptr && object->isKindOf(CLASS_NAME::desc())       \
                   ? static_cast<CLASS_NAME*>(const_cast<AcRxObject*>(object)) \
                   : nullptr;                                                  \
    }                                                                          \
    AcRxClass* isA() const override;                                           \
    static void rxInit();                                                      \
    static void rxInit(AppNameChangeFuncPtr callback)

/// The root of every class that the run-time class system knows.
class HOST_API AcRxObject {
public:
    AcRxObject() = default;
    AcRxObject(const AcRxObject&) = default;
    AcRxObject& operator=(const AcRxObject&) = default;
    virtual ~AcRxObject();

    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* object) { return const_cast<AcRxObject*>(object); }
    virtual AcRxClass* isA() const;
    static void rxInit();
    static void rxInit(AppNameChangeFuncPtr callback);

    /// True when this object's class is the given class or derives from it; false for a null class.
    bool isKindOf(const AcRxClass* other) const;

    /// The protocol extension of that class registered for this object's class or its nearest parent, or null.
    AcRxObject* queryX(const AcRxClass* protocolClass) const;
    AcRxObject* x(const AcRxClass* protocolClass) const { return queryX(protocolClass); }

    /// A new object of the same class holding a copy of this one, owned by the caller; null when the class cannot
    /// be copied.
    virtual AcRxObject* clone() const;
    /// Makes this object a copy of the other; `eNotApplicable` when the classes differ or copying is not possible.
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
};
