#pragma once

#include <memory>

#include "host/database/AcDbEntity.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

/// A view record: view type, option, scale, viewport id, component ids, entity ids and the modification stamps of
/// the components. It draws nothing of its own. Copying is withheld: the host copies it through its record.
class VANTREL_API StructureView : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(StructureView);

    StructureView();
    StructureView(const StructureView&) = delete;
    StructureView& operator=(const StructureView&) = delete;
    ~StructureView() override;

    int GetViewType() const;
    void SetViewType(const int& type);
    int GetOption() const;
    void SetOption(const int& option);
    double GetScale() const;
    void SetScale(const double& scale);
    AcDbObjectId GetViewPortId() const;
    void SetViewPortId(const AcDbObjectId& id);
    AcArray<AcDbObjectId> GetComponentIds() const;
    void SetComponentIds(const AcArray<AcDbObjectId>& ids);
    AcArray<AcDbObjectId> GetEntityIds() const;
    void SetEntityIds(const AcArray<AcDbObjectId>& ids);
    /// Fills `stamps` with the stored list; without one `stamps` stays as it is.
    void GetComponenttModifyIds(CStringArray& stamps) const;
    void SetComponentModifyIds(const CStringArray& stamps);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The entity fields, then the store record.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// Moves the stored points and vectors.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

private:
    std::unique_ptr<ComponentDataField> store_;
};
