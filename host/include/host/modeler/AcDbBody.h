#pragma once

#include "host/database/AcDbEntity.h"
#include "host/modeler/ModelerBody.h"

/// Any body of the modeler, solid or sheet, held as it is: a way to hand one body to the boundary traversal.
class HOST_API AcDbBody : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbBody);

    AcDbBody();
    AcDbBody(const AcDbBody& other);
    AcDbBody& operator=(const AcDbBody& other);
    ~AcDbBody() override;

    bool isNull() const;

    /// Draws the body's edges.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    /// Faces as regions (planar) and surfaces (curved).
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    const ModelerBody& body() const { return body_; }
    void setBody(const ModelerBody& body);

protected:
    /// The body, so that it is copied even when a derived class does not file it.
    void copyHostFields(const AcDbObject& source) override;

private:
    ModelerBody body_;
};
