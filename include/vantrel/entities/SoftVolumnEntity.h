#pragma once

#include <memory>

#include "host/modeler/AcDb3dSolid.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

/// A soft (clearance) volume around another object. The module never registers the class, so the host neither
/// creates one from a drawing nor knows its descriptor. Copying is withheld.
class VANTREL_API SoftVolumnEntity : public AcDb3dSolid {
public:
    ACRX_DECLARE_MEMBERS(SoftVolumnEntity);

    SoftVolumnEntity();
    SoftVolumnEntity(const SoftVolumnEntity&) = delete;
    SoftVolumnEntity& operator=(const SoftVolumnEntity&) = delete;
    ~SoftVolumnEntity() override;

    AcDbObjectId GetOrginalObject() const;
    void SetOrginalObject(const AcDbObjectId& id);
    int GetType() const;
    void SetType(const int& type);
    CString GetVolumeName() const;
    void SetVolumeName(const CString& name);

    /// The entity fields, then the store record; no body and no version.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::unique_ptr<ComponentDataField> store_;
};
