#pragma once

#include "host/AcArray.h"
#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/HandrailElementType.h"
#include "vantrel/assemblies/HandrailKeys.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"

class AcDbCurve;
class AcDbDwgFiler;
class ProxyAssemblyComponent;

/// The data of a handrail (assembly type 1): a path curve, keyed parameters, member templates and the working
/// lists that the application keeps while it builds the rails, posts and fittings, which are member entities.
///
/// The handrail owns its path and the curves of its segment list; a copy holds its own clones of both. The path
/// offset and the standard segments stay their caller's, and copies share them. Only the side vector and the path
/// are filed after the assembly data record; the lists, points and id lists live in memory only.
class VANTREL_API SteelHandRailComponent : public SteelAssemblyComponentData {
public:
    /// Assembly type 1; no path, no lists, a zero side vector and no key of its own in the store.
    SteelHandRailComponent();
    SteelHandRailComponent(const SteelHandRailComponent& other);
    SteelHandRailComponent& operator=(const SteelHandRailComponent& other);
    ~SteelHandRailComponent() override;

    // Virtual operations of the assembly data.

    /// Stores the end point and derives the frame: direction unit(end - start), side its perpendicular, normal
    /// direction x side, and the length start to end.
    void set_end_point(const AcGePoint3d& point) override;
    /// True for another handrail of exactly this class with the same height, "MAX_POST_SPACING" within 0.0001,
    /// the same grab-bar, filler-rod and kick-plate switches, the same "SPACING_DIS" list and equal templates.
    bool Equal(SteelAssemblyComponentData* other) override;
    /// The assembly data record, the side vector and, when a class name follows, the path. A record that ends after
    /// the side vector, or names no curve class, leaves the handrail without a path. Under id translation the path
    /// held stays. A failed base read is answered at once; otherwise the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    /// The assembly data record, the side vector, then for a path its class name and its fields (a 3-D polyline
    /// as its point list, the first point repeated when closed).
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    int get_assembly_comp_version() const override;
    int get_current_assembly_comp_version() const override;
    /// No grips: the members offer them.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    /// The path's own stretch points; none without a path.
    Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points) override;
    /// Moves the path's stretch points; eOk and nothing without a path.
    Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset) override;
    /// Builds nothing; true.
    bool CreateElements(ProxyAssemblyComponent* assembly) override;
    /// The assembly data's transform, then the path's. The side vector stays as it was.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;
    SteelAssemblyComponentData* duplicate() const override;

    // Path and working lists.

    /// The handrail's own path, not a copy; null without one.
    AcDbCurve* get_hand_rail_p_curve() const { return path_; }
    /// The path becomes a clone of the curve (the caller keeps the curve, which may be the held path itself); a
    /// null curve leaves the handrail without a path. The previous path is deleted.
    void set_hand_rail_p_curve(AcDbCurve* curve);
    /// The caller's curve, never deleted by the handrail; null when none was given.
    AcDbCurve* get_hand_rail_path_offset() const { return pathOffset_; }
    /// A null curve leaves the held one.
    void set_hand_rail_path_offset(AcDbCurve* curve);
    AcGePoint3dArray get_handrail_points() const { return points_; }
    void set_handrail_points(const AcGePoint3dArray& points) { points_ = points; }
    /// The zero vector means no side.
    AcGeVector3d get_vector_side_angle() const { return side_; }
    void set_vector_side_angle(const AcGeVector3d& side) { side_ = side; }
    AcArray<double> get_offset_curve_transition_list() const { return transitionOffsets_; }
    void set_offset_curve_transition_list(const AcArray<double>& offsets) { transitionOffsets_ = offsets; }
    /// The segment curves, still the handrail's.
    AcArray<AcDbCurve*> get_arr_segment() const { return segments_; }
    /// The handrail owns the curves of the new list; those of the old list are not deleted here.
    void set_arr_segment(const AcArray<AcDbCurve*>& segments) { segments_ = segments; }
    /// Deletes every segment curve and empties the list.
    void RemoveArrSegment();
    /// The standard segments, which stay their caller's until `RemovePIPStandardArrSegment`.
    AcArray<AcDbCurve*> get_PIPStandard_arr_segment() const { return standardSegments_; }
    void set_PIPStandardarr_segment(const AcArray<AcDbCurve*>& segments) { standardSegments_ = segments; }
    /// Deletes every standard segment curve and empties the list.
    void RemovePIPStandardArrSegment();

    // Member templates by slot; the section data stays the handrail's, null for an empty slot.

    SteelComponentData* get_bottom_rail_data() const { return getMemberDataAt(0); }
    SteelComponentData* get_top_rail_data() const { return getMemberDataAt(1); }
    /// The end forms take the top rail's section.
    SteelComponentData* get_end_form_data() const { return getMemberDataAt(1); }
    SteelComponentData* get_intermediate_rail_data() const { return getMemberDataAt(2); }
    SteelComponentData* get_post_data() const { return getMemberDataAt(3); }
    SteelComponentData* get_grab_bar_data() const { return getMemberDataAt(5); }
    SteelComponentData* get_filler_rod_data() const { return getMemberDataAt(6); }
    SteelComponentData* get_kick_plate_data() const { return getMemberDataAt(7); }
    SteelComponentData* get_base_plate_connection_data() const { return getMemberDataAt(8); }
    SteelComponentData* get_angle_connection_data() const { return getMemberDataAt(9); }

    // Keyed parameters, lengths in drawing units. Absent keys read 0.0, -1, false or an empty list.

    double get_handrail_height() const { return GetDoubleValueAtField(handrailkey::kHeight); }
    double get_post_length() const { return get_handrail_height(); }
    double get_top_distance() const { return get_handrail_height(); }
    void set_handrail_height(const double& value) { SetDoubleValueAtField(handrailkey::kHeight, value); }
    double get_horizontal_offset() const { return GetDoubleValueAtField(handrailkey::kHorizontalOffset); }
    void set_horizontal_offset(const double& value) { SetDoubleValueAtField(handrailkey::kHorizontalOffset, value); }
    double get_offset_start() const { return GetDoubleValueAtField(handrailkey::kOffsetStart); }
    void set_offset_start(const double& value) { SetDoubleValueAtField(handrailkey::kOffsetStart, value); }
    double get_offset_end() const { return GetDoubleValueAtField(handrailkey::kOffsetEnd); }
    void set_offset_end(const double& value) { SetDoubleValueAtField(handrailkey::kOffsetEnd, value); }
    double get_start_end_offset() const { return GetDoubleValueAtField(handrailkey::kStartEndOffset); }
    double GetMinLengthValidOfHandrail() const { return get_start_end_offset(); }
    void set_start_end_offset(const double& value) { SetDoubleValueAtField(handrailkey::kStartEndOffset, value); }
    double get_CornerParameter_offset() const { return GetDoubleValueAtField(handrailkey::kCornerParameter); }
    void set_CornerParameter_offset(const double& value) {
        SetDoubleValueAtField(handrailkey::kCornerParameter, value);
    }
    double get_radius_curve_transition() const { return GetDoubleValueAtField(handrailkey::kTransitionRadius); }
    double get_top_to_mid_rail() const { return GetDoubleValueAtField(handrailkey::kTopToMidRail); }
    AcArray<double> get_list_distance_rail() const { return doubleList(handrailkey::kRailSpacings); }
    AcArray<double> get_spacing_list() const { return get_list_distance_rail(); }
    void set_list_distance_rail(AcArray<double>& spacings) {
        SetDoubleArrayAtField(handrailkey::kRailSpacings, spacings);
    }
    AcArray<double> get_max_post_spacing() const { return doubleList(handrailkey::kMaxPostSpaces); }
    void set_max_post_spacing(const AcArray<double>& spacings) {
        SetDoubleArrayAtField(handrailkey::kMaxPostSpaces, spacings);
    }
    double get_filler_rod_spacing() const { return GetDoubleValueAtField(handrailkey::kFillerRodSpacing); }
    void set_filler_rod_spacing(const double& value) { SetDoubleValueAtField(handrailkey::kFillerRodSpacing, value); }
    double get_width_kick_plate() const { return GetDoubleValueAtField(handrailkey::kKickPlateHeight); }
    double get_dis_kick_plate_to_top() const { return GetDoubleValueAtField(handrailkey::kKickPlateToTop); }
    double get_height_grabbar() const { return GetDoubleValueAtField(handrailkey::kGrabBarHeight); }
    double get_left_distance_grabbar() const { return GetDoubleValueAtField(handrailkey::kGrabBarFromLeft); }
    double get_height_end_form() const { return GetDoubleValueAtField(handrailkey::kEndFormHeight); }
    double get_height2_end_form() const { return GetDoubleValueAtField(handrailkey::kEndFormType4Height); }
    double get_length_end_form() const { return GetDoubleValueAtField(handrailkey::kEndFormLength); }
    double get_radius_en_form() const { return GetDoubleValueAtField(handrailkey::kEndFormRadius); }
    double get_length_base_plate_connection() const { return GetDoubleValueAtField(handrailkey::kBasePlateLength); }
    double get_width_base_plate_connection() const { return GetDoubleValueAtField(handrailkey::kBasePlateWidth); }
    double get_offset_connection() const { return GetDoubleValueAtField(handrailkey::kPostConnectionOffset); }
    double get_offset_connection_bplate() const { return GetDoubleValueAtField(handrailkey::kPlateConnectionOffset); }
    double get_angle_bracket() const { return GetDoubleValueAtField(handrailkey::kAngleBracket); }
    double get_angle_top() const { return GetDoubleValueAtField(handrailkey::kAngleTop); }
    double get_length_extend_post_connection_support_shapes() const {
        return GetDoubleValueAtField(handrailkey::kSupportExtension);
    }
    double get_radius_post_connection_support_shapes() const {
        return GetDoubleValueAtField(handrailkey::kSupportRadius);
    }
    /// Always 0.0, whatever "POST_BELOW_PLATFORM" holds.
    double get_below_platform() const { return 0.0; }
    void set_below_platform(const double& value) { SetDoubleValueAtField(handrailkey::kBelowPlatform, value); }
    /// `HandrailTransition`: 401 or 402 as stored; a stored -1 and an absent key read 400.
    int get_type_transition() const;
    void set_type_transition(const int& type) { SetIntegerValueAtField(handrailkey::kTransition, type); }
    /// A stored -1 and an absent key read 1.
    int get_type_connection() const;
    void set_type_connection(const int& type) { SetIntegerValueAtField(handrailkey::kPostConnection, type); }
    int get_type_post_spacing_type() const { return GetIntegerValueAtField(handrailkey::kPostSpacingType); }
    void set_type_post_spacing_type(const int& type) { SetIntegerValueAtField(handrailkey::kPostSpacingType, type); }
    int get_type_post_trim() const { return GetIntegerValueAtField(handrailkey::kPostTrim); }
    int get_type_end_form() const { return GetIntegerValueAtField(handrailkey::kEndFormType); }
    int get_endform_state() const { return GetIntegerValueAtField(handrailkey::kEndFormState); }
    void set_endform_state(const int& state) { SetIntegerValueAtField(handrailkey::kEndFormState, state); }
    int condition_post_top() const { return GetIntegerValueAtField(handrailkey::kConditionTop); }
    int condition_post_rail() const { return GetIntegerValueAtField(handrailkey::kConditionRail); }
    bool is_on_grab_bar() const { return GetBoolValueAtField(handrailkey::kHasGrabBar); }
    void set_is_on_grab_bar(const bool& on) { SetBoolValueAtField(handrailkey::kHasGrabBar, on); }
    bool is_on_filler_rod() const { return GetBoolValueAtField(handrailkey::kHasFillerRod); }
    void set_is_on_filler_rod(bool on) { SetBoolValueAtField(handrailkey::kHasFillerRod, on); }
    bool is_on_kick_plate() const { return GetBoolValueAtField(handrailkey::kHasKickPlate); }
    void set_is_on_kick_plate(bool on) { SetBoolValueAtField(handrailkey::kHasKickPlate, on); }
    bool get_side_angle() const { return GetBoolValueAtField(handrailkey::kSideAngle); }
    void set_side_angle(const bool& on) { SetBoolValueAtField(handrailkey::kSideAngle, on); }
    bool continous_extension() const { return GetBoolValueAtField(handrailkey::kContinuousExtension); }
    bool get_ex_continuoustype5() const { return GetBoolValueAtField(handrailkey::kContinuousType5); }
    bool get_apply_end_form_to_inner() const { return GetBoolValueAtField(handrailkey::kEndFormToInner); }
    bool GetHandRailIsOnStair() const { return GetBoolValueAtField(handrailkey::kOnStair); }
    void SetHandRailIsOnStair(const bool& on) { SetBoolValueAtField(handrailkey::kOnStair, on); }

    // Member id lists by `HandrailElementType`, kept for the application and never filed. Getters answer copies.

    AcArray<AcDbObjectId> GetTopIds() const { return idsOf(kHandrailTopRail); }
    void SetTopIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailTopRail, ids); }
    AcArray<AcDbObjectId> GetRailIds() const { return idsOf(kHandrailRail); }
    void SetRailIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailRail, ids); }
    AcArray<AcDbObjectId> GetPostIds() const { return idsOf(kHandrailPost); }
    void SetPostIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailPost, ids); }
    AcArray<AcDbObjectId> GetGrabbarIds() const { return idsOf(kHandrailGrabBar); }
    void SetGrabbarIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailGrabBar, ids); }
    AcArray<AcDbObjectId> GetEndformLeftIds() const { return idsOf(kHandrailEndFormLeft); }
    void SetEndformLeftIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailEndFormLeft, ids); }
    AcArray<AcDbObjectId> GetEndformRightIds() const { return idsOf(kHandrailEndFormRight); }
    void SetEndformRightIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailEndFormRight, ids); }
    AcArray<AcDbObjectId> GetFillerRodIds() const { return idsOf(kHandrailFillerRod); }
    void SetFillerRodIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailFillerRod, ids); }
    AcArray<AcDbObjectId> GetToePlateIds() const { return idsOf(kHandrailToePlate); }
    void SetToePlateIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailToePlate, ids); }
    AcArray<AcDbObjectId> GetConnetionIds() const { return idsOf(kHandrailPostBasePlate); }
    void SetConnetionIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailPostBasePlate, ids); }
    AcArray<AcDbObjectId> GetSphereTopIds() const { return idsOf(kHandrailSphereTop); }
    void SetSphereTopIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailSphereTop, ids); }
    AcArray<AcDbObjectId> GetSphereMidIds() const { return idsOf(kHandrailSphereMid); }
    void SetSphereMidIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailSphereMid, ids); }
    AcArray<AcDbObjectId> GetGrabSupportIds() const { return idsOf(kHandrailGrabSupport); }
    void SetGrabSupportIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailGrabSupport, ids); }
    AcArray<AcDbObjectId> GetConnectionSideMount3Ids() const { return idsOf(kHandrailSideMount); }
    void SetConnectionSideMount3Ids(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailSideMount, ids); }
    AcArray<AcDbObjectId> GetConnectionAngleIds() const { return idsOf(kHandrailAngleConnection); }
    void SetConnectionAngleIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailAngleConnection, ids); }
    AcArray<AcDbObjectId> GetPieceConnectorIds() const { return idsOf(kHandrailPieceConnector); }
    void SetPieceConnectorIds(const AcArray<AcDbObjectId>& ids) { setIdsOf(kHandrailPieceConnector, ids); }

    /// Groups of members coped together.
    AcArray<AcArray<AcDbObjectId>> GetCopeIdsList() const { return copeGroups_; }
    void SetCopeIdsList(const AcArray<AcArray<AcDbObjectId>>& groups) { copeGroups_ = groups; }
    void AppendCopeIds(const AcArray<AcDbObjectId>& group) { copeGroups_.append(group); }
    void RemoveCopeList() { copeGroups_.removeAll(); }

    /// Fills every id list with the entity's member ids of its element type; nothing for a null entity.
    void GetAllIdsForAllComponent(ProxyAssemblyComponent* assembly);
    /// Drops each id's reference from this data, erases the entity and empties the list.
    void FreeRemainId(AcArray<AcDbObjectId>& ids);
    /// Frees the rails, toe plates, top rails, grab bars, filler rods and grab supports (kept on a bent handrail,
    /// transition 402, read from the store), then always the posts, end forms, piece connectors, base-plate
    /// connections, spheres, side mounts and angle connections.
    void FreeAllIdsComponent();

    // Checks.

    /// Some connection record of kind 10 (a supporting member).
    bool HasSupportMember() const;
    /// Whether the first supporting member that belongs to an assembly belongs to a cylinder stair (stair type 1 or
    /// 2); `stairType` receives the stair's type when that assembly is a stair, and stays otherwise.
    bool CheckIsHandrailOnCylinderStair(int& stairType) const;
    /// Appends the valid kind-10 record ids of the entity (when given) to `supports`, answers whether the list is
    /// then not empty, sets `onStraightStair` from the last support that belongs to a stair, and puts the level
    /// supports before the sloped ones. Supports that do not open or have no path are dropped.
    bool CheckConditionPostTrim(ProxyAssemblyComponent* assembly, AcArray<AcDbObjectId>& supports,
                                bool& onStraightStair) const;
    /// Whether the post of segment `index` may stand off its corner.
    bool IsAllowOffsetPostAtCorner(int index) const;
    /// Top rail and post templates are both angles.
    bool IsAngleSectionForTopPost() const;
    /// Intermediate rail and post templates are both angles.
    bool IsAngleSectionForRailPost() const;
    bool Is_angle_for_post_and_mid_rail() const;
    /// "START_END_OFFSET" above 0.0001 without "CONTINUOUS_EXTENSION".
    bool IsCreatePieConnector() const;

    // Geometric and derived answers.

    /// The unit direction at the start of the path; the zero vector without a path.
    AcGeVector3d get_v_dir_first_segment() const;
    /// The angle of the stand-off side about the direction, in radians; 0.0 without a side vector.
    double get_offset_side_angle(const AcGeVector3d& direction) const;
    /// The same about the start direction of the segment with the given side; 0.0 for a null segment.
    double get_offset_side_angle_one_segment(AcDbCurve* segment, const AcGeVector3d& side) const;
    /// -pi/2 when the segment's side angle lies in [0, pi], else pi/2.
    double get_rotate_angle_end_form_one_segment(AcDbCurve* segment, const AcGeVector3d& side) const;
    /// Where the centre of a rail or post of the section type stands for the point: an angle moves it by half its
    /// second leg and its y bar; other types 130 to 141 answer the point; the origin without data or another type.
    AcGePoint3d GetCenterPointSteel(int sectionType, const AcGePoint3d& point, SteelComponentData* data) const;
    /// Twice the post template's depth; 4.0 without a post template.
    double get_diameter_sphere_connection() const;
    /// A new sphere node for the posts when "CONDITION_TOP" is 5 or "CONDITION_RAIL" is 6; else null. The caller
    /// owns it.
    SteelComponentData* get_sphere_data() const;
    /// "IDS_HANDRAIL_TOP_MID_RAIL" less the rail spacings; 0.0 when that is negative.
    double get_top_to_last_mid_rail() const;
    /// The default pick location of a rail or post section: 130 gives 6, 133 gives 5, 131, 134 and 136 give 4,
    /// every other type 0.
    int GetDefaultInsertLocation(int sectionType) const;
    /// 1 for every type.
    int GetDefaultCenterLineLocation(int sectionType) const;
    /// The points offset in their plane (Z kept per point) so that the line through the first point runs through
    /// the insertion point, then moved by the insertion point less its projection. The input unchanged when the
    /// offset fails.
    AcGePoint3dArray OffsetInsertPointToCenterLinePoint(const AcGePoint3d& insertPoint, const AcGePoint3dArray& points,
                                                        const AcGeVector3d& direction, bool flip) const;
    /// On a bent handrail (402, read from the store) with three handrail points: the points projected onto the
    /// plane of the first three handrail points; otherwise a copy.
    AcGePoint3dArray ValidateOffsetPointHandrail(const AcGePoint3dArray& points) const;
    /// Transforms every member entity of the entity that opens for write.
    void TransfromComponent(ProxyAssemblyComponent* assembly, const AcGeMatrix3d& transform) const;
    /// The identity.
    AcGeMatrix3d CreateMatrixTransformPointList(const AcGePoint3d& point) const;

private:
    AcArray<double> doubleList(const CString& key) const;
    AcArray<AcDbObjectId> idsOf(HandrailElementType type) const;
    void setIdsOf(HandrailElementType type, const AcArray<AcDbObjectId>& ids);
    AcArray<AcDbObjectId>* listOf(int type);
    void copyOwned(const SteelHandRailComponent& other);
    void deleteOwned();

    static constexpr int kIdListCount = 15;

    AcDbCurve* path_ = nullptr;
    AcDbCurve* pathOffset_ = nullptr;
    AcGePoint3dArray points_;
    AcGeVector3d side_{0, 0, 0};
    AcArray<double> transitionOffsets_;
    AcArray<AcDbCurve*> segments_;
    AcArray<AcDbCurve*> standardSegments_;
    AcArray<AcDbObjectId> idLists_[kIdListCount];
    AcArray<AcArray<AcDbObjectId>> copeGroups_;
};
