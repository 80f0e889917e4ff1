#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/sections/ShapeKeys.h"

/// Keys of the stair's store. Stored drawings rely on each text as it stands, misspellings included.
namespace stairkey {

inline const CString kWidth(L"WIDTH");
inline const CString kRise(L"RISE");
inline const CString kRun(L"RUN");
inline const CString kTotalRise(L"TOTAL_RISE");
inline const CString kMaxRise(L"TOTAL_MAX_RISE");
inline const CString kFirstRise(L"FIRST_TREAD");
inline const CString kTopFloorThickness(L"TOP_FLOOR_THICK");
inline const CString kBottomFloorThickness(L"BOTTOM_FLOOR_THICK");
inline const CString kOffset(L"OFFSET");
inline const CString kHorizontalOffset(L"HOR_OFFSET");
inline const CString kTopExtend(L"DOG_LEG_TOP");
inline const CString kBottomExtend(L"DOG_LEG_BOTTOM");
inline const CString kTopLanding(L"STAIR_TOP_LANDING");
inline const CString kBottomLanding(L"STAIR_BOTTOM_LANDING");
inline const CString kLandingLength(L"LANDING_LENGTH");
inline const CString kLandingThickness(L"LANDING_THICKNESS");
inline const CString kLandingVerticalSpacing(L"LANDING_VERTICAL_SPACING");
inline const CString kLandingNumber(L"LANDING_NUMBER");
inline const CString kBraceHeight(L"BRACE_HEIGHT");
// Stored drawings spell "plate" as "place" in the two toe-plate keys.
inline const CString kToePlateHeight(L"TOE_PLACE_HEIGHT");
inline const CString kToePlateThickness(L"TOE_PLACE_THICKNESS");
inline const CString kNosingLineOffset(L"OFFSET_NOSING_LINE");
inline const CString kPosition(L"POSITION_STAIR");
inline const CString kCopeType(L"STAIR_COPING_TYPE");
inline const CString kCopeDistance(L"STAIR_COPING_DISTANCE");
inline const CString kBottomSphereType(L"TYPE_STAIR_AT_BOTTOM_SHPERE");
inline const CString kTopSphereOffset(L"OF_HE_TOP_SHR");
inline const CString kSphereSurfaceOffset(L"OF_SUR_SHR");
inline const CString kCenterPostDiameter(L"CENTER_POST_DIAMETER");
inline const CString kOutsideSweepAngle(L"OUTISDE_SWEEP_ANGLE");
inline const CString kCylinderBottom(L"STAIR_CYLINDER_BOTTOM_VEC");
inline const CString kCylinderTop(L"STAIR_CYLINDER_TOP_VEC");
inline const CString kCylinderDirection(L"STAIR_CYLINDER_DIR_VECTOR");
inline const CString kTreadTapered(L"TREAD_TAPERED");
inline const CString kPanTread(L"HAS_PAN_TREAD");
inline const CString kCenterPost(L"STAIR_IS_CENTER_POST");
inline const CString kExitPoint(L"STAIR_IS_EXIT_POINT");
inline const CString kLanding(L"STAIR_IS_LANDING");
inline const CString kIsTopLanding(L"STAIR_IS_TOP_LANDING");
inline const CString kIsBottomLanding(L"STAIR_IS_BOTTOM_LANDING");
inline const CString kToePlate(L"STAIR_IS_TOE_PLATE");
inline const CString kBrace(L"STAIR_IS_BRACE");

}  // namespace stairkey

/// How a stair is laid out.
enum StairType : Adesk::Int32 {
    kStairStraight = 0,  ///< along its direction, offset across by its position
    kStairCylinder = 1,  ///< a spiral about the axis through its end point
    kStairByPoints = 2,  ///< straight from its start point to its end point; no grips, no handrail lines
};

/// The data of a stair (assembly type 2). The application builds and sizes the members; the stair answers with its
/// parameters, the quantities derived from them, its layout line, the handrail lines of a straight stair, two grips
/// and two stretch points. Its record is the assembly data record followed by the stair type, the landing mask and
/// the rear-landing flags.
///
/// Member template slots: 0 tread, 1 stringer, 2 pan tread, 3 toe plate, 5 brace, 6 landing, 7 centre post. The
/// store starts empty, so a double reads 0, an integer -1 and a flag false until the application sets it. Lengths
/// are in drawing units, angles in radians.
class VANTREL_API SteelStairComponnent : public SteelAssemblyComponentData {
public:
    /// Type 2; landing mask 0, rear-landing flags 29, a straight stair.
    SteelStairComponnent();
    SteelStairComponnent(const SteelStairComponnent& other) = default;
    SteelStairComponnent& operator=(const SteelStairComponnent& other) = default;
    ~SteelStairComponnent() override = default;

    /// The assembly data record, then the tail. A failed record is answered at once and leaves the tail fields;
    /// otherwise the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    int get_assembly_comp_version() const override;
    int get_current_assembly_comp_version() const override;
    /// Grip 2001 at the first and 2002 at the last point of the layout line; none for a stair laid out by its points
    /// or without a layout line. Always eOk.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    /// The start point, then the end point; eOk.
    Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points) override;
    /// Moves both the start and the end point by the offset, whatever the indices; eOk.
    Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset) override;
    /// The base transform; eOk.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;
    SteelAssemblyComponentData* duplicate() const override;

    // Landings: a mask whose bit 1 is the top landing and bit 2 the bottom one; other bits are kept as they are.

    void AddPosLanding(const int& bits) { landing_positions |= bits; }
    /// Every bit of `bits` is set.
    bool FindPosLanding(const int& bits) const { return (landing_positions & bits) == bits; }
    /// Clears the bits only when every one of them is set.
    void RemovePosLanding(const int& bits);
    /// Bits 1 and 4 extend the bottom landing, 8 and 16 the top one.
    int get_rear_landing() const { return rear_landing; }
    void set_rear_landing(const int& flags) { rear_landing = flags; }
    /// A `StairType`; other values lay out nothing.
    int get_stair_type() const { return stair_type; }
    void set_stair_type(const int& type) { stair_type = type; }
    /// A top landing with a top extension flag (8 or 16).
    bool HasTopExtend() const;
    /// A bottom landing with a bottom extension flag (1 or 4).
    bool HasBottomExtend() const;

    // Derived quantities.

    /// "TOTAL_RISE" / "RISE" truncated toward zero; 0 when the quotient is not a finite 32-bit number.
    int getRiserCount() const;
    /// ("TOTAL_RISE" + "TOP_FLOOR_THICK") x "RUN" / "RISE"; 0 for a "RISE" of at most 0.0001.
    double getTotalRun() const;
    /// With a centre post, the depth of its template (0 without one); otherwise "CENTER_POST_DIAMETER".
    double getCenterPostDiameter() const;
    /// The plate thickness of the tread in use; 0 without one.
    double getCylinderTreadThickness() const;
    /// "OUTISDE_SWEEP_ANGLE", capped to 4 asin(RUN / 2r), r the outside radius of the treads ("WIDTH" plus half the
    /// centre post); uncapped where the arcsine is undefined.
    double getOutsideSeepAngle() const;
    /// A tapered tread: the outside sweep times r; otherwise the arc over the chord "RUN" at radius r. 0 for an r of
    /// at most 0.0001 and for a chord longer than the diameter.
    double GetLengthArcOfTread() const;
    /// The sweep of a cylinder stair from its bottom to its top vector, the direction vector telling the sense; the
    /// axis is set to the turning axis. 0 without an exit point.
    double GetAngleStartEndCylinderStair(AcGeVector3d& axis) const;

    // How the application turns and mirrors the stringer and tread sections.

    double getRotateAngleForStringer() const;
    double getRotateAngleForTread() const;
    /// Side 0 mirrors an unmirrored template, any other side a mirrored one.
    bool getMirrorForStringer(const int& side) const;
    bool getMirrorForTread() const;

    // Lines.

    /// Straight: the start and end point moved across by half the width to the side that "POSITION_STAIR" names
    /// (empty without a direction). Cylinder: the axis foot level with the start, and the end point. By points: the
    /// start and end point. Any other type: empty.
    AcGePoint3dArray getListPointByLayout() const;
    /// A straight stair's two handrail lines, on its two sides half the width from the layout line; empty for any
    /// other stair.
    AcArray<AcGePoint3dArray> GetListPointForHandrail() const;

    // Member templates; each is the stair's, null for an empty slot.

    /// The pan tread (slot 2) with "HAS_PAN_TREAD", else the tread (slot 0).
    SteelComponentData* getTreadMember() const;
    SteelComponentData* getStringerMember() const { return getMemberDataAt(kStringerSlot); }
    SteelComponentData* getToePlateMember() const { return getMemberDataAt(kToePlateSlot); }
    SteelComponentData* GetBraceMember() const { return getMemberDataAt(kBraceSlot); }
    SteelComponentData* GetLandingMember() const { return getMemberDataAt(kLandingSlot); }
    SteelComponentData* getCenterPostMember() const { return getMemberDataAt(kCenterPostSlot); }

    // The pan tread's values, read from its template's store; 0 without that template.

    double GetPanTreadWidth() const { return panTreadValue(shapekey::kWidth); }
    double GetPanTreadDepth() const { return panTreadValue(shapekey::kDepth); }
    double GetPanTreadThickness() const { return panTreadValue(shapekey::kPanThickness); }
    double GetPanTreadAngle() const { return panTreadValue(shapekey::kPanAngle); }
    double GetPanTreadNosing() const { return panTreadValue(shapekey::kPanNosing); }

    // Keyed parameters.

    double getWidth() const { return GetDoubleValueAtField(stairkey::kWidth); }
    double getRiseTread() const { return GetDoubleValueAtField(stairkey::kRise); }
    void SetRiseTread(double rise) { SetDoubleValueAtField(stairkey::kRise, rise); }
    double getRunTread() const { return GetDoubleValueAtField(stairkey::kRun); }
    void SetRunTread(const double& run) { SetDoubleValueAtField(stairkey::kRun, run); }
    double getTotalRise() const { return GetDoubleValueAtField(stairkey::kTotalRise); }
    void SetTotalRise(const double& rise) { SetDoubleValueAtField(stairkey::kTotalRise, rise); }
    double getMaxRise() const { return GetDoubleValueAtField(stairkey::kMaxRise); }
    double getFirstRise() const { return GetDoubleValueAtField(stairkey::kFirstRise); }
    double GetTopFloorThickness() const { return GetDoubleValueAtField(stairkey::kTopFloorThickness); }
    double GetBottomFloorThickness() const { return GetDoubleValueAtField(stairkey::kBottomFloorThickness); }
    double getStairOffset() const { return GetDoubleValueAtField(stairkey::kOffset); }
    double getHorizontalOffset() const { return GetDoubleValueAtField(stairkey::kHorizontalOffset); }
    double getTopExtend() const { return GetDoubleValueAtField(stairkey::kTopExtend); }
    double getBottomExtend() const { return GetDoubleValueAtField(stairkey::kBottomExtend); }
    double getTopLanding() const { return GetDoubleValueAtField(stairkey::kTopLanding); }
    double getBottomLanding() const { return GetDoubleValueAtField(stairkey::kBottomLanding); }
    double GetLandingLength() const { return GetDoubleValueAtField(stairkey::kLandingLength); }
    double GetLandingThickness() const { return GetDoubleValueAtField(stairkey::kLandingThickness); }
    double GetLandingVerticalSpacing() const { return GetDoubleValueAtField(stairkey::kLandingVerticalSpacing); }
    int GetLandingNumber() const { return GetIntegerValueAtField(stairkey::kLandingNumber); }
    double GetBraceHeight() const { return GetDoubleValueAtField(stairkey::kBraceHeight); }
    double GetToePlateHeight() const { return GetDoubleValueAtField(stairkey::kToePlateHeight); }
    double GetToePlateThickness() const { return GetDoubleValueAtField(stairkey::kToePlateThickness); }
    /// Never negative: a negative stored offset reads 0.
    double GetNosingLineOffset() const;
    int getPositionStair() const { return GetIntegerValueAtField(stairkey::kPosition); }
    int GetStairPosition() const { return GetIntegerValueAtField(stairkey::kPosition); }
    int GetTypeCopeStairWithBeam() const { return GetIntegerValueAtField(stairkey::kCopeType); }
    void SetTypeCopeStairWithBeam(int type) { SetIntegerValueAtField(stairkey::kCopeType, type); }
    double GetDistanceCopeStairWithBeam() const { return GetDoubleValueAtField(stairkey::kCopeDistance); }
    void SetDistanceCopeStairWithBeam(double distance) { SetDoubleValueAtField(stairkey::kCopeDistance, distance); }
    int GetTypeStairAtBottomSphere() const { return GetIntegerValueAtField(stairkey::kBottomSphereType); }
    void SetTypeStairAtBottomSphere(int type) { SetIntegerValueAtField(stairkey::kBottomSphereType, type); }
    double GetOffsetHeightAtTopSphere() const { return GetDoubleValueAtField(stairkey::kTopSphereOffset); }
    void SetOffsetHeightAtTopSphere(const double& offset) { SetDoubleValueAtField(stairkey::kTopSphereOffset, offset); }
    double GetOffsetSurfaceOfSphere() const { return GetDoubleValueAtField(stairkey::kSphereSurfaceOffset); }
    void SetOffsetSurfaceOfSphere(const double& offset) {
        SetDoubleValueAtField(stairkey::kSphereSurfaceOffset, offset);
    }
    AcGeVector3d GetCylinderBottomVector() const { return GetVector3dAtField(stairkey::kCylinderBottom); }
    void SetCylinderBottomVector(AcGeVector3d& vector) { SetVector3dAtField(stairkey::kCylinderBottom, vector); }
    AcGeVector3d GetCylinderTopVector() const { return GetVector3dAtField(stairkey::kCylinderTop); }
    void SetCylinderTopVector(AcGeVector3d& vector) { SetVector3dAtField(stairkey::kCylinderTop, vector); }
    AcGeVector3d GetCylinderDirVector() const { return GetVector3dAtField(stairkey::kCylinderDirection); }
    bool GetIsTreadTapered() const { return GetBoolValueAtField(stairkey::kTreadTapered); }
    bool IsPanTread() const { return GetBoolValueAtField(stairkey::kPanTread); }
    bool IsCenterPost() const { return GetBoolValueAtField(stairkey::kCenterPost); }
    bool IsSelectEnd() const { return GetBoolValueAtField(stairkey::kExitPoint); }
    bool IsLanding() const { return GetBoolValueAtField(stairkey::kLanding); }
    bool IsTopLanding() const { return GetBoolValueAtField(stairkey::kIsTopLanding); }
    bool IsBottomLanding() const { return GetBoolValueAtField(stairkey::kIsBottomLanding); }
    bool IsToePlate() const { return GetBoolValueAtField(stairkey::kToePlate); }
    bool IsBrace() const { return GetBoolValueAtField(stairkey::kBrace); }

    static constexpr int kTreadSlot = 0;
    static constexpr int kStringerSlot = 1;
    static constexpr int kPanTreadSlot = 2;
    static constexpr int kToePlateSlot = 3;
    static constexpr int kBraceSlot = 5;
    static constexpr int kLandingSlot = 6;
    static constexpr int kCenterPostSlot = 7;

private:
    double panTreadValue(const CString& key) const;
    /// The outside radius of the treads: "WIDTH" plus half the centre post.
    double outsideRadius() const;

    Adesk::Int32 landing_positions = 0;
    Adesk::Int32 rear_landing = 29;
    Adesk::Int32 stair_type = kStairStraight;
};
