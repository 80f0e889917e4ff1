#pragma once

#include <string>

#include "host/AcArray.h"
#include "host/database/AcCmColor.h"
#include "host/database/AcDbFullSubentPath.h"
#include "host/database/AcDbObject.h"

struct GUID;
class AcDbExtents;
class AcDbGripData;
class AcGeMatrix3d;
class AcGePlane;
class AcGePoint3d;
class AcGeVector3d;
class AcGiDrawableTraits;
class AcGiViewportDraw;
class AcGiWorldDraw;

/// An object that can be drawn: it has a layer, a colour, a linetype, a linetype scale, a lineweight and a
/// visibility, and the operations through which the host draws, snaps, grips, stretches and moves it.
///
/// The host calls the public operations; a class overrides the `sub` operations. At this level an entity has no
/// geometry: filing holds the common properties only, a transform moves nothing, explode is `eNotApplicable`.
class HOST_API AcDbEntity : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbEntity);

    /// Layer "0", colour and linetype by layer, linetype scale 1, lineweight by layer, visible.
    AcDbEntity();
    /// Copies the common properties; the copy is outside any database.
    AcDbEntity(const AcDbEntity& other);
    AcDbEntity& operator=(const AcDbEntity& other);
    ~AcDbEntity() override;

    AcCmColor color() const;
    Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
    Adesk::UInt16 colorIndex() const;
    /// 0 by block, 1 to 255, 256 by layer; others are `eInvalidInput`.
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index, bool doSubents = true);

    /// The layer's name, valid until the layer changes.
    const ACHAR* layer() const;
    AcDbObjectId layerId() const;
    /// By name: the database of the entity (or, outside one, the working database) must have the layer,
    /// else `eKeyNotFound`. Without any database, or one without a layer table, the name is kept and resolved
    /// when the entity is added. By id: a layer of the entity's own drawing, else `eInvalidInput`.
    Acad::ErrorStatus setLayer(const ACHAR* name, bool doSubents = true, bool allowHiddenLayer = false);
    Acad::ErrorStatus setLayer(AcDbObjectId layer, bool doSubents = true, bool allowHiddenLayer = false);

    /// The linetype's name, valid until the linetype changes.
    const ACHAR* linetype() const;
    AcDbObjectId linetypeId() const;
    /// By name, as for layers.
    Acad::ErrorStatus setLinetype(const ACHAR* name, bool doSubents = true);
    Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true);
    double linetypeScale() const;
    /// A scale that is not positive and finite is `eInvalidInput`.
    Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);

    AcDb::LineWeight lineWeight() const;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, bool doSubents = true);
    AcDb::Visibility visibility() const;
    Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true);

    /// Takes layer, colour, linetype, linetype scale, lineweight and visibility of the other entity.
    Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, bool doSubents = true);
    /// Layer "0", by-layer colour and linetype, scale 1, lineweight by layer, resolved in the database (the
    /// entity's own when null).
    void setDatabaseDefaults(AcDbDatabase* database = nullptr);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // What the host calls.
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode);
    void viewportDraw(AcGiViewportDraw* mode);
    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits);
    void list() const;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform);
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entities) const;
    Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcArray<AcGePoint3d>& points,
                                    Adesk::GsMarker thisMarker = {}, Adesk::GsMarker otherMarker = {}) const;
    Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projectionPlane,
                                    AcArray<AcGePoint3d>& points, Adesk::GsMarker thisMarker = {},
                                    Adesk::GsMarker otherMarker = {}) const;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                     AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds) const;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                     AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds,
                                     const AcGeMatrix3d& insertionTransform) const;
    Acad::ErrorStatus getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geometryIds) const;
    Acad::ErrorStatus getGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize, int gripSize,
                                    const AcGeVector3d& viewDirection, int flags) const;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    Acad::ErrorStatus moveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset, int flags);
    void gripStatus(AcDb::GripStat status);
    Acad::ErrorStatus getStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const;
    Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    Acad::ErrorStatus getSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker marker,
                                               const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewTransform,
                                               int& pathCount, AcDbFullSubentPath*& paths, int insertCount = 0,
                                               AcDbObjectId* insertStack = nullptr) const;
    Acad::ErrorStatus getGsMarkersAtSubentPath(const AcDbFullSubentPath& path, AcArray<Adesk::GsMarker>& markers) const;
    /// A new entity for the part, owned by the caller; null when there is none.
    AcDbEntity* subentPtr(const AcDbFullSubentPath& path) const;
    Acad::ErrorStatus highlight(const AcDbFullSubentPath& path = kNullSubent, bool highlightAll = false) const;
    Acad::ErrorStatus unhighlight(const AcDbFullSubentPath& path = kNullSubent, bool highlightAll = false) const;
    bool isHighlighted() const;

    // What a class overrides. The defaults are those of an entity without geometry.
    /// True when the entity is fully drawn and `subViewportDraw` need not be called. Draws nothing here.
    virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode);
    virtual void subViewportDraw(AcGiViewportDraw* mode);
    /// Hands layer, colour, linetype, linetype scale, lineweight and visibility to the traits.
    virtual Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits);
    /// Draws the entity for saving as a world drawing.
    virtual void saveAs(AcGiWorldDraw* mode, AcDb::SaveType type);
    /// Prints the class, the handle and the common properties on the command line.
    virtual void subList() const;
    /// Moves nothing and succeeds; needs write access.
    virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform);
    virtual Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const;
    virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                               AcArray<AcGePoint3d>& points, Adesk::GsMarker thisMarker,
                                               Adesk::GsMarker otherMarker) const;
    virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                               const AcGePlane& projectionPlane, AcArray<AcGePoint3d>& points,
                                               Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const;
    /// `eInvalidExtents` at this level.
    virtual Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const;
    /// The snap points of a body that the entity holds (see `getBodySnapPoints`).
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewTransform, AcArray<AcGePoint3d>& snapPoints,
                                                AcDbIntArray& geometryIds) const;
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewTransform, AcArray<AcGePoint3d>& snapPoints,
                                                AcDbIntArray& geometryIds,
                                                const AcGeMatrix3d& insertionTransform) const;
    /// No grip points at this level.
    virtual Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geometryIds) const;
    /// `eNotImplemented` at this level: the host then asks for grip points instead.
    virtual Acad::ErrorStatus subGetGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize, int gripSize,
                                               const AcGeVector3d& viewDirection, int flags) const;
    /// `eInvalidIndex` for any index, as there are no grips here; no index succeeds.
    virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    /// `eNotImplemented` at this level.
    virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                  int flags);
    virtual void subGripStatus(AcDb::GripStat status);
    /// The grip points.
    virtual Acad::ErrorStatus subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const;
    /// Moves the grip points.
    virtual Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    virtual Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker marker,
                                                          const AcGePoint3d& pickPoint,
                                                          const AcGeMatrix3d& viewTransform, int& pathCount,
                                                          AcDbFullSubentPath*& paths, int insertCount,
                                                          AcDbObjectId* insertStack) const;
    virtual Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                          AcArray<Adesk::GsMarker>& markers) const;
    virtual AcDbEntity* subSubentPtr(const AcDbFullSubentPath& path) const;
    virtual Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& path, bool highlightAll) const;
    virtual Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& path, bool highlightAll) const;

    /// The class of the part's own object; `eNotApplicable` at this level, which has no parts.
    virtual Acad::ErrorStatus getSubentClassId(const AcDbFullSubentPath& path, GUID* classId) const;

    static AcRxObject* createOdObjectImp(const ACHAR* className);

protected:
    void copyHostFields(const AcDbObject& source) override;
    /// The snap points that a body held by the entity offers in the mode; none at this level. A class that holds a
    /// body answers them here, so that the entity-level snap of a derived class includes them.
    virtual void getBodySnapPoints(AcDb::OsnapMode mode, const AcGePoint3d& pickPoint,
                                   AcArray<AcGePoint3d>& snapPoints) const;

private:
    friend class AcDbDatabase;
    void resolveSymbols(AcDbDatabase* database);

    AcCmColor color_;
    std::wstring layerName_ = L"0";
    AcDbObjectId layerId_;
    std::wstring linetypeName_ = L"ByLayer";
    AcDbObjectId linetypeId_;
    double linetypeScale_ = 1.0;
    AcDb::LineWeight lineWeight_ = AcDb::kLnWtByLayer;
    AcDb::Visibility visibility_ = AcDb::kVisible;
    mutable bool highlighted_ = false;
};
