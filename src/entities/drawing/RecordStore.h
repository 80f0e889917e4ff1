#pragma once

#include <memory>

#include "host/database/AcDbDwgFiler.h"
#include "host/modeler/AcDb3dSolid.h"
#include "vantrel/datamodel/ComponentDataField.h"

namespace vantrel::drawing {

/// Writes the store record when there is a store; the filer's status.
inline Acad::ErrorStatus writeStore(const ComponentDataField* store, AcDbDwgFiler* filer) {
    if (store != nullptr) store->dwgOutFields(filer);
    return filer->filerStatus();
}

/// Replaces the store by a new one and reads the store record into it; the filer's status.
inline Acad::ErrorStatus readStore(std::unique_ptr<ComponentDataField>& store, AcDbDwgFiler* filer) {
    store = std::make_unique<ComponentDataField>();
    store->dwgInFields(filer);
    return filer->filerStatus();
}

/// Reads a class version: the filer's error, or `eMakeMeProxy` for a version newer than `current`.
inline Acad::ErrorStatus readVersion(AcDbDwgFiler* filer, Adesk::UInt32 current) {
    Adesk::UInt32 version = 0;
    const Acad::ErrorStatus status = filer->readUInt32(&version);
    if (status != Acad::eOk) return status;
    return version > current ? Acad::eMakeMeProxy : Acad::eOk;
}

/// Reads a store value, or answers `fallback` without a store.
template <class Value, class Getter>
Value valueOr(const std::unique_ptr<ComponentDataField>& store, Getter getter, const CString& key, Value fallback) {
    return store ? ((*store).*getter)(key) : fallback;
}

/// Sets a store value; nothing without a store.
template <class Value, class Setter>
void assign(const std::unique_ptr<ComponentDataField>& store, Setter setter, const CString& key, const Value& value) {
    if (store) ((*store).*setter)(key, value);
}

}  // namespace vantrel::drawing
