#pragma once

#include <memory>

#include "host/database/AcDbEntity.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

class AcDbMText;

/// A text annotation of a generated drawing, drawn as multi-line text at its end point; types 1 and 4 add a leader
/// that runs from its start point to its end point and on along the text for the text's width. Angles are radians.
/// Copying is withheld: the host copies it through its record.
class VANTREL_API StructureAnotation : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(StructureAnotation);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    StructureAnotation();
    StructureAnotation(const StructureAnotation&) = delete;
    StructureAnotation& operator=(const StructureAnotation&) = delete;
    ~StructureAnotation() override;

    CString GetLabel() const;
    void SetLabel(const CString& label);
    double GetAngle() const;
    void SetAngle(double angle);
    double GetTextHeight() const;
    void SetTextHeight(const double& height);
    /// The text attachment, 1 top left to 9 bottom right.
    int GetPositionText() const;
    void SetPositionText(const int& position);
    int GetType() const;
    void SetType(const int& type);
    AcGePoint3d GetOrigin() const;
    void SetOrigin(const AcGePoint3d& origin);
    /// Where the text stands.
    AcGePoint3d GetEndPoint() const;
    void SetEndpoint(const AcGePoint3d& end);
    AcGePoint3d GetLeaderStartPoint() const;
    void SetLeaderStartPoint(const AcGePoint3d& point);
    AcGePoint3d GetLeaderEndPoint() const;
    void SetLeaderEndPoint(const AcGePoint3d& point);
    AcDbObjectId GetDimensionStype() const;
    void SetDimensionStype(const AcDbObjectId& style);
    double GetArrowSize() const;
    /// A size of 0.0001 or less leaves the leader's arrow to its dimension style.
    void SetArrowSize(const double& size);
    CString GetDimBlockName() const;
    void SetDimBlockName(const CString& name);
    AcDbObjectId GetComponentId() const;
    void SetComponentId(const AcDbObjectId& id);
    int GetElevationType() const;
    void SetElevationType(const int& type);
    int GetJustify() const;
    void SetJustify(const int& justify);
    CString GetModifiedTimeAnnotation() const;
    void SetModifiedTimeAnnotation(const CString& time);
    int GetTypeInfoTextAnnotation() const;
    void SetTypeInfoTextAnnotation(const int& type);

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// The entity fields, the class version, then the store record. A newer version is `eMakeMeProxy`.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// Moves the stored points and vectors; angles and sizes stay.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    void subList() const override;
    using AcDbEntity::subGetOsnapPoints;
    /// Succeeds with no points. The host never calls this form, so the entity snaps as its base does.
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, int marker, const AcGePoint3d& pickPoint,
                                                const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                                AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds,
                                                const AcGeMatrix3d& insertionTransform) const;

private:
    /// Draws the text; answers its direction and its width.
    void DrawMText(AcGiWorldDraw* mode, AcGeVector3d& direction, double& width) const;
    void DrawLeader(AcGiWorldDraw* mode, const AcGePoint3d& lastVertex) const;

    std::unique_ptr<ComponentDataField> store_;
};
