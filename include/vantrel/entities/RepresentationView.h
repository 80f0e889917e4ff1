#pragma once

#include <memory>

#include "host/database/AcDbEntity.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

/// One generated drawing view: origin, width, height, scale, text height, name, orientation, projection direction,
/// the view box it was made from, its item ids and a minimum point. It draws its name centred under its width.
/// Copying is withheld: the host copies it through its record.
class VANTREL_API RepresentationView : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(RepresentationView);

    RepresentationView();
    RepresentationView(const RepresentationView&) = delete;
    RepresentationView& operator=(const RepresentationView&) = delete;
    ~RepresentationView() override;

    AcGePoint3d GetOrigin() const;
    void SetOrigin(const AcGePoint3d& origin);
    double GetWidth() const;
    void SetWidth(const double& width);
    double GetHeight() const;
    void SetHeight(const double& height);
    double GetScale() const;
    void SetScale(const double& scale);
    double GetTextHeight() const;
    void SetTextHeight(const double& height);
    int GetType() const;
    void SetType(const int& type);
    CString GetViewName() const;
    void SetViewName(const CString& name);
    AcGeVector3d GetProjectDirection() const;
    void SetProjectDirection(const AcGeVector3d& direction);
    AcDbObjectId GetViewBoxId() const;
    void SetViewBoxId(const AcDbObjectId& id);
    AcArray<AcDbObjectId> GetRepItemIds() const;
    /// Appends a valid id that the list does not hold yet; anything else changes nothing.
    void AddRepresentationId(const AcDbObjectId& id);
    AcGePoint3d GetMinpoint() const;
    void SetMinPoint(const AcGePoint3d& point);

    /// Remembers a non-null entity, which stays the caller's: it is neither filed, drawn nor deleted.
    void AddEntity(AcDbEntity* entity);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The entity fields, then the store record.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// Moves the stored points, vectors and point lists.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

private:
    std::unique_ptr<ComponentDataField> store_;
    AcArray<AcDbEntity*> entities_;
};
