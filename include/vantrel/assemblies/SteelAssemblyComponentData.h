#pragma once

#include "host/AcArray.h"
#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/graphics/AcDbGripData.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/AssemblyConnection.h"
#include "vantrel/assemblies/AssemblyTypeCode.h"
#include "vantrel/assemblies/ElementInfo.h"
#include "vantrel/assemblies/SteelElementData.h"
#include "vantrel/datamodel/ComponentDataField.h"
#include "vantrel/datamodel/SteelComponentData.h"

class AcDbDwgFiler;
class AcDbEntity;
class AcDbObject;
class AcGiWorldDraw;
class ProxyAssemblyComponent;
class SteelConnection;

/// The data of an assembly or a connection: the keyed store, the member templates (section data per member
/// slot), the member references (ids of the member entities that belong to it), the connection records, the
/// nested connections and a placement frame. The assembly entity owns one such object, chosen by its assembly
/// type; the member entities stay in the database and are known by id only.
///
/// The data owns its templates (with their section data), its references and its nested connections; none of the
/// three lists holds a null entry. A copy duplicates everything it owns and shares nothing with its source.
/// Every concrete class sets its own assembly type in its constructor and answers "VER_ASSEM_COMP" and its current
/// version 1; the first virtual operations keep their fixed order, since the application reaches them by slot.
class VANTREL_API SteelAssemblyComponentData : public ComponentDataField {
public:
    /// Version 2019, type -1, empty lists, the frame at the origin with zero vectors, and a new GUID under
    /// "ASGUId".
    SteelAssemblyComponentData();
    /// Duplicates the store, the templates (cloned section data), the references, the records and the nested
    /// connections, and copies every other field.
    SteelAssemblyComponentData(const SteelAssemblyComponentData& other);
    SteelAssemblyComponentData& operator=(const SteelAssemblyComponentData& other);
    ~SteelAssemblyComponentData() override;

    // Virtual operations, in their fixed order after the store's three.

    virtual void set_end_point(const AcGePoint3d& point);
    /// Radians.
    virtual void set_rotate_angle(const double& angle);
    /// Compares the member templates only: the same number, and each template of this data equal to the first of
    /// the other's with its slot. False for no other data.
    virtual bool Equal(SteelAssemblyComponentData* other);
    /// Replaces templates, references, records, nested connections, frame and store by those of the record.
    /// Answers eOk, or the first failure: eFilerError (53) for a stored data version of 0 (nothing more is read),
    /// eMakeMeProxy (301) for a template whose section type names no class or for nesting deeper than the reader
    /// accepts, else the filer's error. A failed read leaves a mix of old and new content, never a part-read
    /// entry: the caller discards it.
    virtual Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    /// Writes the assembly data record; decking data (type 7) writes no nested connection. Answers the filer's
    /// status, or the first failure of a template's or a nested connection's record, where writing stops.
    virtual Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    /// The store's "VER_ASSEM_COMP" (-1 when absent) in every concrete class.
    virtual int get_assembly_comp_version() const = 0;
    /// 1 in every concrete class.
    virtual int get_current_assembly_comp_version() const = 0;
    /// Appends the class's grips, each through `addGripPoint`.
    virtual Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                            double viewUnitSize, int gripSize, const AcGeVector3d& viewDirection,
                                            int flags) = 0;
    /// eOk and no point.
    virtual Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points);
    /// eOk, changing nothing.
    virtual Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset);
    /// Builds the member entities of the assembly; here nothing, answering false.
    virtual bool CreateElements(ProxyAssemblyComponent* assembly);
    /// Transforms the store's points and vectors, the start and end point and the three vectors; the rotation angle
    /// stays. eOk.
    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform);
    /// When erasing, erases every member entity among `elementIds(-1)` that opens for write; ids that do not are
    /// skipped. Unerasing does nothing. eOk.
    virtual Acad::ErrorStatus subErase(bool erasing);
    /// A new object of this data's own class with a duplicate of everything it holds (the copy constructor of the
    /// class); the caller owns it.
    virtual SteelAssemblyComponentData* duplicate() const = 0;

    // Member references, by object id.

    /// False for a null id, an erased object and an id already referenced under any type; otherwise appends.
    bool AppendElement(const AcDbObjectId& id, const long& type);
    /// Removes the first reference of the id; false when there is none.
    bool RemoveElement(const AcDbObjectId& id);
    /// The non-null ids of the type (all types for -1), in list order.
    AcArray<AcDbObjectId> elementIds(const long& type) const;
    /// The type of the first reference of the id; -1 when it is not referenced.
    long elementType(const AcDbObjectId& id) const;
    /// The first non-null id of the type (any type for -1); null when there is none.
    AcDbObjectId AliasElementId(const long& type) const;

    // Member templates, by slot.

    /// The data passes to the template of the slot, whose previous data is deleted (unless it is the same object);
    /// without a template of the slot a new one is appended.
    void SetMemberDataAt(SteelComponentData* data, const int& index);
    /// The section data of the first template of the slot, still the template's; null when there is none.
    SteelComponentData* getMemberDataAt(const int& index) const;
    /// Deletes the first template of the slot with its data; nothing when there is none.
    void RemoveMemberDataAt(const int& index);
    /// The template pointers; the templates stay the data's.
    AcArray<SteelElementData*> GetAllMemberData() const { return element_datas; }
    /// New section data of the type, with the type set; null for a type that names no class. The caller owns it.
    SteelComponentData* initElementByType(const int& sectionType) const;
    /// Deletes every template and every reference; records, nested connections and store stay.
    void DeleteAll();

    // Connection records.

    /// False for an id that is not valid; otherwise appends a record (duplicates allowed).
    bool AddConnection(const AcDbObjectId& id, const long& kind, const CString& name);
    /// Removes the first record with a valid id equal to `id` and the kind; false when there is none.
    bool RemoveConnection(const AcDbObjectId& id, const long& kind);
    void RemoveAllConection();
    /// Copies of the records of the kind, in order.
    AcArray<AssemblyConnection> GetConnectionAt(const long& kind) const;
    /// A copy of the first record of the id; an empty record (null id, kind -1, no name) when there is none.
    AssemblyConnection GetConnectionWith(const AcDbObjectId& id) const;
    AcArray<AssemblyConnection> GetAllAssemConnection() const { return assem_connections; }

    // Nested connections.

    /// Takes over the connections of the list, leaving out nulls; old entries that are not in the new list are
    /// deleted.
    void set_internal_connections(const AcArray<SteelConnection*>& connections);
    /// The nested connections, still the data's.
    AcArray<SteelConnection*> get_internal_connections() const { return internal_connections; }

    // Whole-object operations.

    /// Into the target: clones of the store's fields, the assembly type and version, the connection records, and
    /// clones of the section data of every template under the same slot. Nothing else; nothing for no target.
    void CloneTo(SteelAssemblyComponentData* target) const;
    /// Always true, whatever "AUTO COPE" holds.
    bool IsAutoCope() const { return true; }
    void SetIsAutoCope(const bool& value);

    // Keyed values. Absent texts read empty, an absent list empty, an absent integer -1.

    CString GetAssemblyGUID() const;
    void SetAssemblyGUID(const CString& guid);
    CString GetDescription() const;
    void SetDescription(const CString& text);
    CString GetLongAnnotation() const;
    void SetLongAnnotation(const CString& text);
    CString GetShortAnnotation() const;
    void SetShortAnnotation(const CString& text);
    CString GetPartNumber() const;
    void SetPartNumber(const CString& text);
    CString GetTagField() const;
    void SetTagField(const CString& text);
    AcArray<AcDbObjectId> get_feature_ids() const;
    void set_feature_ids(const AcArray<AcDbObjectId>& ids);
    /// Appended when not in the list yet.
    void AddFeatureId(const AcDbObjectId& id);
    /// The first occurrence.
    void RemoveFeatureId(const AcDbObjectId& id);
    void RemoveAllFeatureIds();
    CString get_assem_group_name() const;
    void set_assem_group_name(const CString& name);
    CString get_assem_template_name() const;
    void set_assem_template_name(const CString& name);
    CString get_library_GUID() const;
    void set_library_GUID(const CString& guid);
    CString get_library_name() const;
    void set_library_name(const CString& name);
    /// The change stamp, a GUID text renewed on every transform of the entity.
    CString get_modified_time() const;
    void set_modified_time(const CString& stamp);
    void set_assembly_comp_version(const int& version);

    // Fields.

    int get_assembly_version() const { return assembly_version; }
    void set_assembly_version(const int& value) { assembly_version = value; }
    int get_assembly_type() const { return assembly_type; }
    void set_assembly_type(const int& value) { assembly_type = value; }
    AcArray<int> get_arr_element_type() const { return arr_element_type; }
    void set_arr_element_type(const AcArray<int>& types) { arr_element_type = types; }
    AcGePoint3d get_start_point() const { return start_point; }
    void set_start_point(const AcGePoint3d& point) { start_point = point; }
    AcGePoint3d get_end_point() const { return end_point; }
    double get_rotate_angle() const { return rotate_angle; }
    AcGeVector3d get_v_direct() const { return v_direct; }
    void set_v_direct(const AcGeVector3d& vector) { v_direct = vector; }
    AcGeVector3d get_v_normal() const { return v_normal; }
    void set_v_normal(const AcGeVector3d& vector) { v_normal = vector; }
    AcGeVector3d get_v_side() const { return v_side; }
    void set_v_side(const AcGeVector3d& vector) { v_side = vector; }
    void set_length(const double& value) { length = value; }
    /// The length that `set_length` stored.
    double GetLadderLength() const { return length; }
    /// The owning assembly entity; set by the entity, never filed.
    AcDbObjectId get_assembly_id() const { return assembly_id; }
    void set_assembly_id(const AcDbObjectId& id) { assembly_id = id; }
    AcDbObjectId get_center_layer() const { return center_layer; }
    void set_center_layer(const AcDbObjectId& id) { center_layer = id; }
    AcDbObjectId get_center_line_type() const { return center_line_type; }
    void set_center_line_type(const AcDbObjectId& id) { center_line_type = id; }
    int get_center_line_color() const { return center_line_color; }
    void set_center_line_color(const int& colour) { center_line_color = colour; }

    // Grips. Assemblies offer grips whose edits the application's grip command performs: one module-wide list of
    // records says, for each grip on the screen, which assembly and which grip code it stands for. The list is
    // used from the host's thread only, one grip edit at a time; records are reused, never freed, until unload.

    /// The records; the used part is the run before the first free record (grip code -1 and null id).
    /// `unusedIndex` holds the element index that the class supplied, `unusedTail` the assembly type.
    static AcArray<grip_data> asm_ms_app_data_;
    /// For an assembly entity: takes the first free record (or appends one), fills it and appends a host grip at
    /// the point with the hot-grip callback and, with `drawGrip`, the glyph callback. Nothing for another entity.
    void addGripPoint(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, const AcGePoint3d& point,
                      const AcGeVector3d& direction, const int& gripCode, const AcGePoint3d& basePoint,
                      const bool& drawGrip, int elementIndex) const;
    /// Marks hot every used record whose grip point is the grip's (`DbxUtils::m_tol`), and clears the others.
    static AcDbGripOperations::ReturnValue AsmHotGripfunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                          int contextFlags);
    /// Draws the glyph of the first used record at the grip's point, by the record's assembly type; always true.
    static bool gripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                              AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    /// The first used record whose grip point is the point; null when none.
    static void getGripAppDataForGripWorldDraw(const AcGePoint3d& point, grip_data*& record);
    /// The array's first pointer when it has one that is not null, else the first hot used record, else null.
    static void getGripAppDataForMoving(const AcArray<void*>& appData, grip_data*& record);
    /// Fills the hand-off record from the dragged grip's record (object id, element index, base point, mode) and
    /// answers kGripMoveByCommand (10) with the sub-mode and mode of the grip codes that the application's grip
    /// command edits for this assembly type; kGripMoveWhole (1) otherwise. Moves nothing itself.
    GripMoveResult moveGripPointsAt(AcDbObject* entity, const AcArray<void*>& appData, const AcGeVector3d& offset,
                                    int flags, COMP_GRIP_INFOR& info);
    /// Called after a grip edit: removes the fourth record of a list longer than three and frees every other
    /// record; the flags stay.
    static void deleteAppData();

protected:
    /// The position of the first free record, or the length of the list.
    static int AsmCurrentAppData();

    Adesk::Int32 assembly_version = 2019;
    Adesk::Int32 assembly_type = kAssemblyNone;
    AcArray<int> arr_element_type;
    AcArray<SteelElementData*> element_datas;
    AcArray<ElementInfo*> element_infos;
    AcArray<AssemblyConnection> assem_connections;
    AcArray<SteelConnection*> internal_connections;
    AcGePoint3d start_point;
    AcGePoint3d end_point;
    double rotate_angle = 0.0;
    AcGeVector3d v_direct{0, 0, 0};
    AcGeVector3d v_normal{0, 0, 0};
    AcGeVector3d v_side{0, 0, 0};
    double length = 0.0;
    AcDbObjectId assembly_id;
    AcDbObjectId center_layer;
    AcDbObjectId center_line_type;
    Adesk::Int32 center_line_color = 0;

private:
    void copyOwned(const SteelAssemblyComponentData& other);
    void deleteNested();
    Acad::ErrorStatus readTemplates(AcDbDwgFiler* filer);
    Acad::ErrorStatus readNested(AcDbDwgFiler* filer);
};
