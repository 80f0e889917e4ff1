#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/graphics/AcDbGripData.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/AssemblyConnection.h"
#include "vantrel/assemblies/AssemblyTypeCode.h"

class AcDbCurve;
class AcGiViewportDraw;
class AcGiWorldDraw;
class SteelAssemblyComponentData;
class SteelComponentData;

/// The drawing object of every assembly and connection. It owns one assembly data object, whose class follows the
/// assembly type, and refers to the member entities of the assembly by id. It draws nothing of its own but the
/// symbol of a plain connection.
///
/// The entity frees its data when it is destroyed or its data replaced; a copy of the entity gets its own copy of
/// the data. Operations on an entity without data answer their neutral values and change nothing.
class VANTREL_API ProxyAssemblyComponent : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(ProxyAssemblyComponent);
    static AcRxObject* createOdObjectImp(const ACHAR* className) { return AcDbEntity::createOdObjectImp(className); }

    /// Entity version 2016, members erased with the entity, no data.
    ProxyAssemblyComponent();
    /// New data of the type's class, stamped with that class's current version; no data for a code without a class.
    explicit ProxyAssemblyComponent(const long& type);
    /// Adopts the data (null allowed) and stamps it with its class's current version.
    explicit ProxyAssemblyComponent(SteelAssemblyComponentData* data);
    ProxyAssemblyComponent(const ProxyAssemblyComponent& other);
    ProxyAssemblyComponent& operator=(const ProxyAssemblyComponent& other);
    ~ProxyAssemblyComponent() override;

    // Data, type and versions.

    /// The data, which stays the entity's; null without data.
    SteelAssemblyComponentData* get_steel_data_for_read() const;
    /// Asserts write access only when asked to.
    SteelAssemblyComponentData* get_steel_data_for_write(bool assertWrite);
    /// -1 without data.
    long getAssemblyType() const;
    /// Changes the code only; the data keeps its class.
    void setAssemblyType(const long& type);
    long GetVersion() const;
    void SetVersion(const long& version);
    /// Whether erasing the entity lets the data erase the member entities.
    void SetAcceptRemoveElement(const bool& on);
    /// Has no effect.
    void set_jig_mode(const bool& mode);
    /// Replaces the data by a new object of the code's class; a code without a class changes nothing.
    void InitAssemblyByType(const long& type);

    // The record: the entity version and the base fields in the drawing's order, the assembly type, the data.
    // Reading refuses with eMakeMeProxy (301) what this module cannot read whole.

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Member references and member entities. Element type -1 stands for every type.

    AcArray<AcDbObjectId> elementIds(const long& type) const;
    AcArray<AcDbObjectId> allElementIds() const;
    long ElementType(const AcDbObjectId& id) const;
    AcDbObjectId AliasElementId(const long& type) const;
    /// Refuses a null id, an erased object and an id already referenced.
    bool AppenElement(const AcDbObjectId& id, const long& type);
    /// The section data of the member template of the slot, owned by the data; null when none.
    SteelComponentData* GetMemberDataAt(const int& slot) const;
    /// Appends a new member entity around the data (which the member then owns) to model space of the working
    /// drawing and references it; the null id when the data is null or the append fails (the data is then freed
    /// with the member).
    AcDbObjectId createNewMemmber(SteelComponentData* data, const int& type);
    /// Brings the members of the element type to the count: existing ones take copies of the template, surplus
    /// ones are erased, missing ones are created. The template stays the caller's. False only for a null template.
    bool UpdateNumberMember(SteelComponentData* tpl, const int& type, const int& count);
    /// The member takes the data, which it then owns; a member that does not open leaves the data the caller's.
    void UpdateMember(const AcDbObjectId& member, SteelComponentData* data);
    bool RemoveElement(const AcDbObjectId& id, const bool& erase);
    /// Drops the reference; always an empty list.
    AcArray<AcDbObjectId> RemoveElementElementId(AcDbObjectId& id) const;
    bool RemoveAllElementSameKind(const long& type, const bool& erase);
    bool RemoveEntities(const long& type);
    /// Points every member that opens back to this entity; false while the entity is in no database.
    bool MakeRelationShip();
    /// Lets the data build its members.
    bool CreateGroup();

    // Connection records and feature ids.

    bool AddConnection(const AcDbObjectId& id, const long& kind, const CString& name);
    AcArray<AssemblyConnection> GetConnectionAt(const long& kind) const;
    AssemblyConnection GetConnectionWith(const AcDbObjectId& id) const;
    bool RemoveConnection(const AcDbObjectId& id, const long& kind);
    AcDbObjectId getIdPlateConnection() const;
    bool addFeatureId(const AcDbObjectId& id);
    bool removeFeatureId(const AcDbObjectId& id);
    void removeAllFeatureIds();
    AcArray<AcDbObjectId> getFeatureIds() const;
    void setFeatureIds(const AcArray<AcDbObjectId>& ids);
    /// The outline curves of the features that open. The curves stay their features': do not delete them, and use
    /// them only while the features are alive.
    AcArray<AcDbCurve*> GetOpeningRegionFromFeature() const;

    // Forwarding accessors: without data a getter answers its neutral value and a setter does nothing.

    /// A new GUID on every call without data.
    CString GetAssemblyGUID() const;
    void SetAssemblyGUID(const CString& value);
    AcDbObjectId GetAssemblyId() const;
    /// True, also without data.
    bool SetAssemblyID(const AcDbObjectId& id);
    CString GetDescription() const;
    void SetDescription(const CString& value);
    CString GetLongAnnotation() const;
    void SetLongAnnotation(const CString& value);
    CString GetShortAnnotation() const;
    void SetShortAnnotation(const CString& value);
    CString GetPartNumber() const;
    void SetPartNumber(const CString& value);
    CString GetTagFiled() const;
    void SetTagFiled(const CString& value);
    CString get_assem_group_name() const;
    void set_assem_group_name(const CString& value);
    CString GetAssemTemplateName() const;
    void SetAssemTemplateName(const CString& value);
    CString getLibraryName() const;
    void setLibaryName(const CString& value);
    CString get_specification_GUID() const;
    void set_specification_GUID(const CString& value);
    CString getModified() const;
    void setModified(const CString& value);
    AcDbObjectId GetCenterLayer() const;
    void SetCenterLayer(const AcDbObjectId& id);
    AcDbObjectId GetCenterLineType() const;
    void SetCenterLineType(const AcDbObjectId& id);
    /// 192 without data.
    Adesk::Int32 GetCenterLineColor() const;
    void SetCenterLineColor(const Adesk::Int32& colour);
    AcGePoint3d GetStartPoint() const;
    void SetStartPoint(const AcGePoint3d& point);
    AcGePoint3d GetEndPoint() const;
    /// Through the data's own end-point setter, from which its class derives further values.
    void SetEndPoint(const AcGePoint3d& point);
    /// The X axis without data.
    AcGeVector3d GetDirection() const;
    void SetDirection(const AcGeVector3d& direction);
    /// The Z axis without data.
    AcGeVector3d getNormal() const;
    void SetNormal(const AcGeVector3d& normal);
    /// The Y axis without data.
    AcGeVector3d GetVecSide() const;
    void SetVecSide(const AcGeVector3d& side);
    double GetRotateAngle() const;
    void setRotateAngle(const double& angle);

    bool GetBoolValueAtField(const CString& key) const;
    double GetDoubleDataValueAtField(const CString& key) const;
    /// -1 without data or key.
    int GetIntegerValueAtField(const CString& key) const;
    CString GetStringValueAtField(const CString& key) const;
    void SetBoolValueAtField(const CString& key, const bool& value);
    void SetDoubleDataValueAtField(const CString& key, const double& value);
    void SetIntegerValueAtField(const CString& key, const int& value);
    void SetStringValueAtField(const CString& key, const CString& value);

    // Copies and display helpers.

    /// A new entity in no database with a copy of the data's store, versions, type, connection records and member
    /// templates, a new assembly GUID and no members; null without data, and an entity without data for a type
    /// whose class this module does not have. The caller owns it.
    ProxyAssemblyComponent* Proxy_Assembly_Component_Clone() const;
    /// Gives the traits the null layer and colour 200; nothing for a null context.
    void setCenterLineColorLinetypeLayer(AcGiWorldDraw* draw) const;
    /// Always empty.
    AcGePoint3dArray GetGripPointsProxy() const;

    // Host operations.

    /// A plain connection draws its symbol and asks for the viewport draw; everything else draws nothing.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    void subViewportDraw(AcGiViewportDraw* draw) override;
    /// Renews "MODIFIED" and moves the data (not for a plain connection); never the members. Always eOk.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    /// With the erase-members flag, the data erases the members first.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    /// Produces nothing; eOk.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    /// Clears the assembly grip records when the grip edit is done.
    void subGripStatus(AcDb::GripStat status) override;
    /// The data's grips; marks the assembly grips as computed. Always eOk.
    Acad::ErrorStatus subGetGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize, int gripSize,
                                       const AcGeVector3d& viewDirection, int flags) const override;
    /// A move that the data hands off goes to the application (a landing's to its managed wrapper); one that it
    /// answers with a whole move translates the data. Nothing before grips were computed, or again after a hand-off.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                          int flags) override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcArray<AcGePoint3d>& points) const override;
    /// Only while `pFnUpdate` is set: the data moves its stretch points and the application is told.
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

private:
    void replaceData(SteelAssemblyComponentData* data);
    Acad::ErrorStatus moveGrip(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset, int selector);
    /// Gives the member this entity as its assembly and this entity's colour and layer.
    void adoptMember(AcDbEntity& member) const;

    Adesk::Int32 version_ = 2016;
    bool eraseMembers_ = true;
    SteelAssemblyComponentData* data_ = nullptr;
};
