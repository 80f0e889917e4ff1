#pragma once

#include <vector>

#include "host/AcArray.h"
#include "host/ErrorStatus.h"
#include "host/database/AcDb.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/graphics/AcDbGripData.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"
#include "vantrel/datamodel/CustomData.h"
#include "vantrel/datamodel/SectionType.h"

class AcDb3dSolid;
class AcDbCurve;
class AcDbDwgFiler;
class AcDbRegion;
class AcDbSurface;
class AcDbEntity;
class AcDbGripData;
class AcDbObject;
class AcGiViewportDraw;
class AcGiWorldDraw;

/// One grip record of the process-wide grip list: the grip's owner, its code (`MemberGripCode`), the view
/// direction it was made for, the point handed on when it is moved and the grip point itself. A record is free when
/// its code is -1 and its owner null.
struct VANTREL_API grip_data {
    AcDbObjectId objectId;
    Adesk::Int32 gripCode = -1;
    AcGeVector3d viewDirection;
    AcGePoint3d referencePoint;
    AcGePoint3d gripPoint;
    Adesk::Int32 unusedIndex = -1;
    bool unusedFlag = false;
    bool isHot = false;
    Adesk::Int32 unusedTail = -1;
};

/// The codes of member grips.
enum MemberGripCode : Adesk::Int32 {
    kGripStart = 0,
    kGripEnd = 1,
    kGripMiddle = 2,
    kGripStartExtension = 4,
    kGripEndExtension = 5,
    kGripLateral = 6,
    kGripOuterPlusV = 7,
    kGripOuterMinusV = 8,
    kGripOuterPlusD = 9,
    kGripOuterMinusD = 10,
    kGripPlateEdge = 11,
    kGripChamferMiddle = 12,
    kGripChamferAlongD = 13,
    kGripChamferAlongV = 14,
    kGripEdgePlusV = 15,
    kGripEdgeMinusV = 16,
    kGripEdgePlusD = 17,
    kGripEdgeMinusD = 18,
    kGripHandrail = 1000,
    kGripHandrailEndPost = 1001,
    kGripHandrailPostSide = 1002,
    kGripHandrailEndPostPlain = 1003,
};

/// What a grip move answers: 10 hands the move to the application's grip command, 1 moves the whole member.
enum GripMoveResult : int { kGripMoveWhole = 1, kGripMoveByCommand = 10 };

/// The grip hand-off record between a member and the application's grip command.
struct VANTREL_API COMP_GRIP_INFOR {
    Adesk::Int32 flag = 0;
    Adesk::Int32 sectionType = 0;
    Adesk::Int32 mode = 0;
    Adesk::Int32 subMode = 0;
    AcGePoint3d point;
    AcDbObjectId firstId;
    AcDbObjectId secondId;
    Adesk::Int32 tail = -1;
};

/// The section data of a member: its placement frame (normal, direction, vertical, rotation, mirror), insertion
/// point, extrusion path, catalogue strings, relations to other objects and, through the keyed store, the
/// dimensions that each section class keeps. Every section class derives from it.
///
/// The frame rule: direction = -perp(normal), negated when mirrored, turned by the rotation about the normal;
/// vertical = direction x normal, negated when mirrored. So a computed frame that is not mirrored is left-handed
/// (direction x vertical = -normal). The construction defaults (1,0,0) and (0,1,0) are not computed by the rule.
class VANTREL_API SteelComponentData : public ComponentDataField {
public:
    // Construction, copying and comparison.

    /// All members at their defaults; the store holds only "MEMGUId" with a new GUID.
    SteelComponentData();
    /// Copies every member, each keyed field and the path curve; the copy shares nothing with the source.
    SteelComponentData(const SteelComponentData& other);
    SteelComponentData& operator=(const SteelComponentData& other);
    ~SteelComponentData() override;

    /// A new object of the class that names the section type, with its current data version in
    /// "VER_STEEL_COMP" and the type set; null for a code that names no class. The caller owns it.
    static SteelComponentData* CreateDataFromType(const int& type);

    /// Same section type and the same catalogue name (case-sensitive); false for null.
    bool Equal(SteelComponentData* other);

    // The filing record. Both answer the filer's final status; a data version of 0 writes only that integer and
    // answers eFilerError (53).

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// Empties the text, then reads one string into it when a filer is given.
    static void filerReadString(CString& text, AcDbDwgFiler* filer);
    static void filerWriteString(const CString& text, AcDbDwgFiler* filer);

    // Placement and the section class's answers. The virtual operations keep the class's fixed order: the
    // application calls them by their entries in the table of virtual operations.

    virtual void set_insertion_point(const AcGePoint3d& point);
    virtual void set_thefirst_insertion_point(const AcGePoint3d& point);
    /// Builds the member's body into the solid; on failure the solid keeps its old body.
    virtual bool create3DSolid(AcDb3dSolid* solid);
    /// Moves the data with the member: keyed points and vectors, path, insertion point and frame.
    virtual void transformBy(const AcGeMatrix3d& transform);
    // The application reaches every virtual operation by its entry, so the grip and stretch operations stand here,
    // after `transformBy`, and not with the rest of the grips below.

    /// Appends the member's grips; always eOk.
    virtual Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips,
                                            double viewUnitSize, int gripSize, const AcGeVector3d& viewDirection,
                                            int flags);
    /// Fills the hand-off record from the hot grip; answers a `GripMoveResult`.
    virtual Acad::ErrorStatus moveGripPointsAt(AcDbObject* entity, const AcArray<void*>& appData,
                                               const AcGeVector3d& offset, int flags, COMP_GRIP_INFOR& info);
    /// Moves the path's grips by the offset and places the member on the new path, whose body it rebuilds. Where
    /// the rebuild is refused, the record and the body stay as they were and the answer is eGeneralModelingFailure.
    virtual Acad::ErrorStatus moveStretchPointsAt(AcDbObject* entity, const AcArray<int>& indices,
                                                  const AcGeVector3d& offset);

    // Section dimensions, answered by the section classes.

    virtual double getDepthSteel() const;
    virtual void setDepthSteel(double depth);
    /// The keyed double "TW".
    virtual double getWebThickSteel() const;
    virtual double getYbarSteel() const;
    virtual double getXbarSteel() const;
    virtual double getWidthSteel() const;
    virtual void setSteelWidth(double width, int side);
    /// The keyed double "TDES".
    virtual double getPlateThickness() const;
    /// The perimeter of the first region; 0 without one.
    virtual double get_perimeter();
    /// The area of a plate, footing or pile cap; 0 for other sections.
    virtual double get_platearea();
    /// A new object of the same section class with the same data and a new GUID; null when the factory makes no
    /// object for the section type. The caller owns it.
    virtual SteelComponentData* clone();
    /// Profiles add the planes that cope a member meeting this one; nothing here.
    virtual void GetPlaneCutWhenCoping(const AcGePoint3d& start, const AcGePoint3d& end, bool& nearFirst,
                                       AcArray<AcGePlane>& planes);
    /// True, setting nothing.
    virtual bool GetPlaneIntersectWithLine(const AcGePoint3d& start, const AcGePoint3d& end, AcGePlane& plane,
                                           AcGePoint3d& point);
    virtual void set_pick_location(const int& location);
    virtual int get_pick_location() const;
    /// Profiles: the section's extents either side of the draw base point; empty here.
    virtual AcArray<double> CalculateHalfFlg();
    /// The stored data version, keyed int "VER_STEEL_COMP".
    virtual int get_version_comp() const = 0;
    /// The class's current data version.
    virtual int get_current_version_comp() const = 0;
    /// Appends the cross-section region(s) in the member frame; the caller owns them (a custom section lends its
    /// stored one, so every caller here works on copies). True on success.
    virtual bool createRegions(AcArray<void*>* regions) = 0;
    virtual int getNumberCollectionMesh() = 0;
    /// Fills loop i and answers 1; -1 for an index the class does not have.
    virtual int getCollectionMeshAt(const int& index, AcGePoint3dArray& points) = 0;
    virtual AcGePoint3d getBasePointToDrawFromInsertPoint() = 0;
    virtual AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) = 0;
    virtual int getProgramCode() = 0;

    // Members.

    int get_component_version() const { return component_version; }
    void set_component_version(const int& value) { component_version = value; }
    int get_section_type() const { return section_type; }
    void set_section_type(const int& value) { section_type = value; }
    int get_system_mesure() const { return system_mesure; }
    void set_system_mesure(const int& value) { system_mesure = value; }
    /// 1 means inches, any other value millimetres.
    int get_data_unit() const { return data_unit; }
    void set_data_unit(const int& value) { data_unit = value; }
    int get_data_units() const { return data_unit; }
    void set_data_units(const int& value) { data_unit = value; }
    AcGeVector3d get_normal() const { return normal; }
    /// Stores the normal and recomputes direction and vertical.
    void set_normal(const AcGeVector3d& value);
    AcGeVector3d getDirection() const { return direction; }
    void setDirection(const AcGeVector3d& value) { direction = value; }
    AcGeVector3d getVertical() const { return vertical; }
    void setVertical(const AcGeVector3d& value) { vertical = value; }
    int get_center_line_color() const { return center_line_color; }
    void set_center_line_color(const int& value) { center_line_color = value; }
    AcDbObjectId get_center_layer() const { return center_layer; }
    void set_center_layer(const AcDbObjectId& value) { center_layer = value; }
    AcDbObjectId get_center_line_type() const { return center_line_type; }
    void set_center_line_type(const AcDbObjectId& value) { center_line_type = value; }
    CString get_member() const { return member; }
    void set_member(const CString& value) { member = value; }
    CString get_specification_name() const { return specification_name; }
    void set_specification_name(const CString& value) { specification_name = value; }
    CString get_table_name() const { return table_name; }
    void set_table_name(const CString& value) { table_name = value; }
    int get_component_id() const { return component_id; }
    void set_component_id(const int& value) { component_id = value; }
    CString get_project_name() const { return project_name; }
    void set_project_name(const CString& value) { project_name = value; }
    CString get_specification_GUID() const { return specification_GUID; }
    void set_specification_GUID(const CString& value) { specification_GUID = value; }
    CString get_long_description_format() const { return long_description_format; }
    void set_long_description_format(const CString& value) { long_description_format = value; }
    CString get_short_description_format() const { return short_description_format; }
    void set_short_description_format(const CString& value) { short_description_format = value; }
    CString get_tag_description_format() const { return tag_description_format; }
    void set_tag_description_format(const CString& value) { tag_description_format = value; }
    CString get_part_number_format() const { return part_number_format; }
    void set_part_number_format(const CString& value) { part_number_format = value; }
    /// The data's own path; null without one.
    AcDbCurve* get_path_extrude() const { return path_extrude; }
    /// The curve becomes the path (nothing when it already is). With `deleteOld` the previous path is deleted,
    /// otherwise it passes to the caller.
    void set_path_extrude(AcDbCurve* curve, const bool& deleteOld = true);
    int get_center_line_pos() const { return center_line_pos; }
    void set_center_line_pos(const int& value) { center_line_pos = value; }
    AcGePoint3d get_insertion_point() const { return insertion_point; }
    AcGePoint3d get_thefirst_insertion_point() const { return thefirst_insertion_point; }
    /// Radians about the normal. Stores the angle and recomputes direction and vertical.
    double get_rotate_angle() const { return rotate_angle; }
    void set_rotate_angle(const double& value);
    bool get_is_mirror() const { return is_mirror; }
    /// Stores the flag and recomputes direction and vertical.
    void set_is_mirror(const bool& value);
    double get_offset_x() const { return offset_x; }
    void set_offset_x(const double& value) { offset_x = value; }
    double get_offset_y() const { return offset_y; }
    void set_offset_y(const double& value) { offset_y = value; }
    int get_neutral_axis_flag() const { return neutral_axis_flag; }
    void set_neutral_axis_flag(const int& value) { neutral_axis_flag = value; }
    bool get_is_insect_with() const { return is_insect_with; }
    AcDbObjectId get_assembly_id() const { return assembly_id; }
    void set_assembly_id(const AcDbObjectId& value) { assembly_id = value; }
    int get_part_type_in_assembly() const { return part_type_in_assembly; }
    void set_part_type_in_assembly(const int& value) { part_type_in_assembly = value; }
    /// False only while the body is built in the member's local frame.
    bool getTransformData() const { return TransformData; }
    void setTransformData(const bool& value) { TransformData = value; }
    /// Recomputes direction and vertical from normal, rotation and mirror.
    void CalculatedVectorForComponent();

    // Keyed fields of the base class. A missing integer reads -1.

    CString get_member_GUID() const;
    void set_member_GUID(const CString& guid);
    void set_version_comp(const int& version);
    std::vector<CustomData> GetCustomDatas() const;
    void SetCustomDatas(const std::vector<CustomData>& data);
    CString getSteelGroup() const;
    void setSteelGroup(const CString& group);
    CString getUserGroup() const;
    void setUserGroup(const CString& group);
    CString get_material() const;
    void set_material(const CString& material);
    CString get_modified_time() const;
    void set_modified_time(const CString& time);
    bool get_is_fire_protection() const;
    void set_is_fire_protection(const bool& value);
    double getThickValue() const;
    void setThickValue(const double& value);
    /// Symbol (path-only) display.
    bool get_is_symbol_model() const;
    void set_is_symbol_model(const bool& value);
    double get_density_material() const;
    void set_density_material(const double& value);
    /// Member type 3 keeps the body in world coordinates while it is built.
    int get_steel_member_type() const;
    void set_steel_member_type(const int& type);
    int get_bracing_type() const;
    void set_bracing_type(const int& type);
    int get_bracing_type_by_plane() const;
    void set_bracing_type_by_plane(const int& type);
    double get_start_WPoffset_bracing() const;
    void set_start_WPoffset_bracing(const double& offset);
    double get_end_WPoffset_bracing() const;
    void set_end_WPoffset_bracing(const double& offset);
    /// Trims of the body at the path's start and end, and a gap of length "TRIM_M" centred on "TRIM_M_PT".
    double get_trim_start() const;
    void set_trim_start(const double& trim);
    double get_trim_end() const;
    void set_trim_end(const double& trim);
    double get_trim_middle() const;
    void set_trim_middle(const double& length);
    AcGePoint3d get_trim_middle_pt() const;
    void set_trim_middle_pt(const AcGePoint3d& point);

    // Relations. No id is checked unless said so.

    /// Appended when not present.
    void AddFeatureId(const AcDbObjectId& id);
    /// The first occurrence.
    void RemoveFeatureId(const AcDbObjectId& id);
    void RemoveAllFeatureIds();
    AcArray<AcDbObjectId> get_feature_ids() const { return feature_ids; }
    void set_feature_ids(const AcArray<AcDbObjectId>& ids) { feature_ids = ids; }
    void AddConstraint(const AcDbObjectId& id);
    void RemoveConstraint(const AcDbObjectId& id);
    void RemoveAllConstraintIds();
    AcArray<AcDbObjectId> get_constraint_ids() const { return constraint_ids; }
    /// The connections (assembly entities) that hold the member. Appended when not present.
    void assignIntoConnection(const AcDbObjectId& id);
    void RemoveConnectionId(const AcDbObjectId& id);
    void RemoveAllConnectionIds();
    AcArray<AcDbObjectId> get_connection_ids() const { return connection_ids; }
    void set_connection_ids(const AcArray<AcDbObjectId>& ids) { connection_ids = ids; }
    /// A valid id, appended to "BR_IDS" when not present; the field exists afterwards.
    void add_bracing_constraint(const AcDbObjectId& id);
    void remove_bracing_constraint(const AcDbObjectId& id);
    /// Removes the field "BR_IDS".
    void remove_bracing_constraints();
    /// Does nothing.
    void add_bracing_constraints(const AcArray<AcDbObjectId>& ids);
    /// Appended without any check, duplicates included.
    void add_gusset_id(const AcDbObjectId& id);
    void remove_gusset_id(const AcDbObjectId& id);
    AcArray<AcDbObjectId> get_gusset_ids() const;
    void set_gusset_ids(const AcArray<AcDbObjectId>& ids);
    /// A valid id not yet present; otherwise the field stays as it was.
    void add_end_plate_connection_id(const AcDbObjectId& id);
    AcArray<AcDbObjectId> get_end_plate_connection_ids() const;
    /// End 0 the brace's start ("S_IDS"), 1 its end ("E_IDS"); a valid id only; other ends do nothing.
    void add_member_id_to_bracing(const int& end, const AcDbObjectId& id);
    void remove_member_id_to_bracing(const int& end);
    void set_member_id_bracing_attach(const int& end, const AcDbObjectId& id);
    /// The null id for an end other than 0 and 1.
    AcDbObjectId get_member_id_bracing_attach(const int& end) const;
    /// The connections of type 3 among `connection_ids`, in order; ids that do not open as a connection are
    /// skipped.
    AcArray<AcDbObjectId> get_bracing_connection_ids();
    /// The secondary id of each joint of each connection of type 3, in order; duplicates stay.
    AcArray<AcDbObjectId> get_bracing_constraint_ids();
    /// The primary id of the first joint of a type-3 connection whose secondary is `id` at `pos`; null otherwise.
    AcDbObjectId get_member_id_from_bracing(const AcDbObjectId& id, const int& pos);
    /// Takes over the other's missing constraint ids, its assembly id and its connection and feature ids.
    void UpdateConstraints(SteelComponentData* other);

    // Frame, centre line and cardinal points. Curves handed out belong to the caller.

    /// The draw base point for a centre-line point of the current row.
    AcGePoint3d calculateBaseDrawPtFromCenterLinePoint(AcGePoint3d& point);
    /// Start, end and middle of the centre line; nothing is set without a path.
    void calculateCenterLinePointFromBaseDrawPoint(AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& mid,
                                                   const bool& byConnection);
    /// The centre line of the given row; the stored row is left as it was.
    void GetCenterLinePoint(AcGePoint3d& start, AcGePoint3d& end, const int& row);
    void GetCenterLineBottomPoint(AcGePoint3d& start, AcGePoint3d& end);
    /// The draw base point B and B + (path end - insertion point).
    AcGePoint3dArray GetStartEndBaseDrawPt();
    /// The path's end point; the origin without a path.
    AcGePoint3d GetEndPoint();
    /// 0 the insertion point, 1 the middle, 2 the path's end (its start when the end is the insertion point).
    AcGePoint3d getConnectionPoint(const int& which);
    /// The middle of the path; the origin without one.
    AcGePoint3d getMiddlePoint();
    double getLength();
    double getWidth();
    /// Two opposite corners of the section's bounding rectangle; nothing is set without a path.
    void getBoundingProfile(AcGePoint3d& lower, AcGePoint3d& upper);
    /// A copy of the path through the draw base point; null without a path.
    AcDbCurve* get_path_at_base_pt();
    /// A copy of `get_path_at_base_pt` moved half the height of outline loop 0 down or up along world z.
    AcDbCurve* get_path_extrude_trans_to_bottom();
    AcDbCurve* get_path_extrude_trans_to_top();
    /// A copy of the path moved to the top of the section above the insertion point.
    AcDbCurve* get_path_extrude_trans_to_top_by_cardinal_point();
    /// The length of the path; 0 without one.
    double getHeightComponentOfFooting();
    /// When the path is a line, sets its start or end point; otherwise nothing.
    void UpdateStartPointOfExtrudePath(const AcGePoint3d& point);
    void UpdateEndPointOfExtrudePath(const AcGePoint3d& point);
    /// Does nothing.
    void GetCenterLinePointHasMitter(AcGePoint3d& start, AcGePoint3d& end);

    // The body.

    /// Regions (appended to `regions`) from the closed loops of the curves; the caller owns them.
    bool createRegionFromEntities(AcArray<void*>* curves, AcArray<void*>* regions);
    /// Subtracts a copy of `tool` from `target`.
    void CopeTwoSolid(AcDb3dSolid* target, AcDb3dSolid* tool);
    /// The surface where the plane cuts a body built from the first region; null when there is none.
    AcDbSurface* GetSteelSurfaces(AcGePlane plane);
    /// The largest distance between two points of the outline loops; 0 for fewer than two points.
    double MaxDistanceInPoints();
    /// These take a solid and do nothing.
    void CustomCutting(AcDb3dSolid* solid);
    void CylinderCutting(AcDb3dSolid* solid);
    void CylinderCutting2(AcDb3dSolid* solid);
    void PolygonCutting(AcDb3dSolid* solid);
    void MiterTwoSolid(AcDb3dSolid* solid);
    void processShapeCutting(AcDb3dSolid* solid);
    /// Draws nothing and answers true.
    bool drawArcWhenJiging(AcGiWorldDraw* draw);

    // Lofted and spherical bodies. Each builds apart and replaces the solid's body only on success.

    /// Types 300, 302 and 307: consecutive station regions lofted pairwise and united.
    bool create3dSolidForTaperedHaunchWideFlangeMember(AcDb3dSolid* solid);
    /// Types 301 and 303: the lofted outer chain minus the lofted inner chain.
    bool create3dSolidForTaperedHaunchCircularMember(AcDb3dSolid* solid);
    /// A loft along the path from the first region scaled by `scale` about the path's start to the unscaled region
    /// at the path's end.
    bool CreateSolidTapered(AcDb3dSolid* solid, double& scale);

    // Display. Nothing here changes drawing traits; curves appended to a list belong to the list's owner.

    /// Draws the centre line, or without a context appends a new line from the insertion point to the path's end.
    /// Always 1.
    int centerLine3D(AcGiWorldDraw* draw, AcArray<void*>* curves);
    /// Draws the centre line in one viewport, or without a context appends a copy of the path. Always 1.
    int DrawCenterLineInViewPort(AcGiViewportDraw* draw, AcArray<void*>* curves);
    /// Draws one curve through the viewport geometry; 0 for no curve.
    int DrawEntityInViewPort(AcGiViewportDraw* draw, AcDbCurve* curve);
    /// Draws the preview mesh of the body along a line path, setting the normal along the line.
    bool drawWhenJigging(AcGiWorldDraw* draw);

    // Grips. The record list is shared by every member of the process and used from the host's thread only.

    static AcArray<grip_data> msAppData;
    /// Gives an empty list four free records; a list that holds records stays as it is. Answers the first record.
    static grip_data* putAppData();
    /// The first free record; null when none is free.
    static grip_data* currentAppData();
    /// Removes the fifth record of a list longer than four, then frees every record; the hot flags stay.
    static void deleteAppData();
    /// The first record in use whose grip point is `point`; null when none.
    static void getGripAppDataForGripWorldDraw(const AcGePoint3d& point, grip_data*& record);
    /// Adds one grip of the member with a record; `drawMarker` gives it the marker drawing callback. The grip
    /// carries no application data: records are found by their grip point. `tag` is not read.
    void addGripPoint(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, const AcGePoint3d& point,
                      const AcGeVector3d& vector, const int& code, const AcGePoint3d& reference, const bool& drawMarker,
                      int tag);
    /// The point form: the list becomes the grip points of the records in use, in record order.
    static void addGripPoint(AcGePoint3dArray& points);
    static bool gripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                              AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    /// Marks hot every record in use whose grip point is the grip's, and clears the others.
    static AcDbGripOperations::ReturnValue hotGripfunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                       int contextFlags);
    /// The grip's own record when the list's first entry is one, otherwise the first hot record in use, or null.
    static void getGripAppDataForMoving(const AcArray<void*>& appData, grip_data*& record);
    /// Snap points of the path, and with `sOsnapToggle` clear those of the centre line first; 10 unless the
    /// switch is set, then the host's answer for the path; 10 without a path.
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsMarker, const AcGePoint3d& pickPoint,
                                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                     AcGePoint3dArray& snapPoints, AcArray<int>& geometryIds,
                                     const AcGeMatrix3d& insertionTransform, AcGePoint3dArray& extra);

protected:
    /// Steps of `clone` after the factory: copies into a fresh object of this section class everything that a
    /// clone carries (not the project name, the first insertion point, the feature ids or `TransformData`) and
    /// gives it a new GUID.
    void copyCloneData(SteelComponentData& target) const;

private:
    /// The matrix from the member frame at the insertion point to the world frame at the origin.
    AcGeMatrix3d calculateTransform() const;
    bool isTransformType(const int& sectionType, const int& memberType) const;
    bool drawCrossSection(AcDb3dSolid* solid, const bool& inLocalFrame, const AcGeMatrix3d& toLocal);
    bool createSolidExtrude(AcDb3dSolid* solid, AcDbRegion* region, AcDbCurve* path, const AcGePoint3d& base,
                            const AcGeMatrix3d& toLocal);
    void writeTypePart(AcDbDwgFiler* filer) const;
    void readTypePart(AcDbDwgFiler* filer);
    // A refused stretch puts the record back through the same copies as a clone takes.
    friend class StretchRollback;
    void copyTypeData(SteelComponentData& target) const;
    void transformTypeData(const AcGeMatrix3d& transform);
    void copyMembers(const SteelComponentData& other);
    bool drawSphereConnection(AcDb3dSolid* solid);
    bool drawShapePreview(AcGiWorldDraw* draw, double length);
    bool drawStationPreview(AcGiWorldDraw* draw);
    void addPathGrips(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, const AcGeVector3d& viewDirection);
    void addGussetGrips(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, const AcGeVector3d& viewDirection);
    void addBasePlateGrips(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, const AcGeVector3d& viewDirection);
    /// The four edge middles then the four outer handles (+v, -v, +d, -d); the references of both are the first
    /// four points of `unshifted`.
    struct PlateEdgePoints {
        AcGePoint3d points[8];
    };
    void addPlateEdgeGrips(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, const AcGeVector3d& viewDirection,
                           const PlateEdgePoints& shifted, const PlateEdgePoints& unshifted);

    int component_version = 2019;
    int section_type = 0;
    int system_mesure = 1;
    int data_unit = 1;
    AcGeVector3d normal{0, 0, 1};
    AcGeVector3d direction{1, 0, 0};
    AcGeVector3d vertical{0, 1, 0};
    int center_line_color = 256;
    AcDbObjectId center_layer;
    AcDbObjectId center_line_type;
    CString member;
    CString specification_name;
    CString table_name;
    int component_id = -1;
    CString project_name;
    CString specification_GUID;
    CString long_description_format;
    CString short_description_format;
    CString tag_description_format;
    CString part_number_format;
    AcDbCurve* path_extrude = nullptr;
    int pick_location = 0;
    int center_line_pos = 0;
    AcGePoint3d insertion_point;
    AcGePoint3d thefirst_insertion_point;
    double rotate_angle = 0.0;
    bool is_mirror = false;
    double offset_x = 0.0;
    double offset_y = 0.0;
    int neutral_axis_flag = 10;
    AcArray<AcDbObjectId> connection_ids;
    bool is_insect_with = false;
    AcArray<AcDbObjectId> feature_ids;
    AcArray<AcDbObjectId> constraint_ids;
    AcDbObjectId assembly_id;
    int part_type_in_assembly = -1;
    bool TransformData = true;
};
