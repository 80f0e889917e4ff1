#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/datamodel/ComponentDataField.h"

/// Keys of the ladder's store. Stored drawings rely on each text as it stands, misspellings included.
namespace ladderkey {

inline const CString kHasAbovePlatform(L"HAS_ABOVE_PLATEFORM");
inline const CString kAbovePlatform(L"ABOVE_PLATFORM");
inline const CString kTopHoopOpen(L"TOP_HOOP_OPEN");
inline const CString kTopFloorElevation(L"TOP_FLOOR_ELEVATION");
inline const CString kBottomFloorThickness(L"BOTTOM_FLOOR_THICKNESS");
inline const CString kBendLength(L"BEND_LEN");
inline const CString kBendWidth(L"BEND_WID");
inline const CString kBendOverlap(L"BEND_OVERLAP");
inline const CString kExitExtend(L"EXTEND_LADDER_EXITS");
inline const CString kExitHeight(L"HEIGHT_LADDER_EXITS");
inline const CString kOutletExtend(L"OUT_EXT");
inline const CString kOutletWidth(L"OUT_WIDTH");
inline const CString kRungWidth(L"RUNG_WIDTH");
inline const CString kRungTopWidth(L"RUNG_TOP_WIDTH");
inline const CString kRungSpacing(L"RUNG_SPACE");
inline const CString kFirstRung(L"FIRST_RUNG");
// A missing key of this name reads true.
inline const CString& kFollowRungSpacing = fieldkey::kFollowRungSpacing;
inline const CString kDistanceToMiddle(L"DISTANCE_TO_MID");
inline const CString kCurved(L"IS_CURVED");
inline const CString kHasCage(L"HAS_CAGE");
inline const CString kCageBarContinuous(L"LD_CB_CONT");
inline const CString kCageBarSpacing(L"CAGE_BAR_SPACE");
inline const CString kMaxHoopSpacing(L"MAX_HOOP_SPACE");
inline const CString kTopHoopRadius(L"TOP_HOOP_RAD");
inline const CString kIntermediateHoopRadius(L"INT_HOOP_RAD");
inline const CString kBottomHoopRadius(L"BOTTOM_HOOP_RAD");
inline const CString kSmallTopHoopRadius(L"SMALL_TOP_HOOP_RAD");
inline const CString kSmallHoopRadius(L"SMALL_HOOP_RAD");
inline const CString kSmallBottomHoopRadius(L"SMALL_BOT_HOOP_RAD");
inline const CString kBottomHoopClearance(L"BOTTOM_HOOP_CLEARANCE");
inline const CString kHasBottomConnection(L"HAS_BOT_CONC");
inline const CString kConnectionDistance(L"CONN_DISTANCE");
inline const CString kConnectionWidth(L"CONN_WIDTH");
inline const CString kHasWallSupport(L"HAS_WALL_SUPPORT");
inline const CString kWallOffset(L"OFFSET");
inline const CString kSupportLength(L"SUPPORT_LEN");
inline const CString kSupportOverlap(L"SUPPORT_OVERLAP");
inline const CString kSupportSpacings(L"SUPPORT_SPACES");

}  // namespace ladderkey

/// The data of a fixed ladder with an optional safety cage (assembly type 0). The application builds and sizes the
/// members; the ladder answers with its parameters, a few derived values, how to mirror, turn and place its bars,
/// hoops, cage bars and rungs, and two stretch points. It has no grips and builds nothing. Its record is the assembly
/// data record followed by one point; the cage counts, the hoop spacing and the hoop count are not filed and read
/// 0 after a drawing is opened.
///
/// Member template slots: 0 side bar, 1 hoop, 2 cage bar, 3 rung, 4 hoop of index 1, 5 hoop of index 0, 6 bottom
/// connection, 7 wall support. Lengths are in drawing units, angles in radians.
class VANTREL_API SteelLadderComponnent : public SteelAssemblyComponentData {
public:
    /// Type 0; zero counts, spacing and point.
    SteelLadderComponnent();
    SteelLadderComponnent(const SteelLadderComponnent& other) = default;
    SteelLadderComponnent& operator=(const SteelLadderComponnent& other) = default;
    ~SteelLadderComponnent() override = default;

    /// Stores the end point; the length becomes the distance to the start plus the above-platform height.
    void set_end_point(const AcGePoint3d& point) override;
    /// Stores the angle and sets the frame: normal along the ladder, direction its perpendicular turned by the angle
    /// about the normal, side normal x direction.
    void set_rotate_angle(const double& angle) override;
    /// The assembly data record, then the point. A failed record is answered at once; otherwise the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    int get_assembly_comp_version() const override;
    int get_current_assembly_comp_version() const override;
    /// No grips; eOk.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    /// The start point, then the end point; eOk.
    Acad::ErrorStatus GetStretchPoints(AcGePoint3dArray& points) override;
    /// Moves both the start and the end point by the offset, whatever the indices; eOk.
    Acad::ErrorStatus MoveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset) override;
    SteelAssemblyComponentData* duplicate() const override;

    // Derived values.

    /// The distance from start to end, plus the above-platform height and "TOP_FLOOR_ELEVATION". Hides the base's
    /// stored length.
    double GetLadderLength() const;
    /// The start moved towards the end by "BOTTOM_FLOOR_THICKNESS".
    AcGePoint3d GetPointsBottomFloorThickness() const;
    /// The bottom-hoop clearance measured to the hoop's far face: plus the hoop's depth for a pick location in the
    /// top row (6 to 8), half of it in the middle row (3 to 5).
    double getRealBottomHoopClearance() const;
    /// "TOP_HOOP_RAD" above a platform, else "INT_HOOP_RAD".
    double getTopHoopRadius() const;
    /// "RUNG_TOP_WIDTH" above a platform with a closed top hoop, else "RUNG_WIDTH".
    double getRailTopWidth() const;

    // How the application mirrors, turns and places the members; a missing template answers false, 0 or 0.

    /// The template's mirror flag, inverted on side 0 for a section that is not symmetric.
    bool getMirrorForLadderBar(const int& side) const;
    /// Hoop index 0 is slot 5, 1 slot 4, any other slot 1; inverted for a section that is not symmetric.
    bool getMirrorForLadderHoop(const int& hoop) const;
    bool getMirrorForLadderCage() const;
    bool getMirrorForLadderRung() const;
    double getRotateAngleForLadderBar() const;
    double getRotateAngleForLadderHoop(const int& hoop) const;
    double getRotateAngleForLadderCage() const;
    double getRotateAngleForLadderRung() const;
    /// The bar template's pick location, mirrored across the section for side 0 by the bar's section type.
    int getPickLocationForLadderBar(const int& side) const;
    /// The pick location a new member of the section type starts with; -1 for a type without one.
    int getDefaulInsertLocation(const int& sectionType) const;

    // Member templates; each is the ladder's, null for an empty slot.

    SteelComponentData* getBarMember() const { return getMemberDataAt(kBarSlot); }
    /// The template of the slot given, whatever it is.
    SteelComponentData* getHoopMember(int slot) const { return getMemberDataAt(slot); }
    SteelComponentData* getCageBarMember() const { return getMemberDataAt(kCageBarSlot); }
    SteelComponentData* getRungMember() const { return getMemberDataAt(kRungSlot); }
    SteelComponentData* getBottomConnectMember() const { return getMemberDataAt(kBottomConnectionSlot); }
    SteelComponentData* getWallSupportMember() const { return getMemberDataAt(kWallSupportSlot); }

    // Fields kept in memory only.

    long getNumCageInArcOfInterHoop() const { return cage_in_inter_hoop; }
    void setNumCageInArcOfInterHoop(const long& count) { cage_in_inter_hoop = static_cast<Adesk::Int32>(count); }
    long getNumCageInArcOfTopHoop() const { return cage_in_top_hoop; }
    void setNumCageInArcOfTopHoop(const long& count) { cage_in_top_hoop = static_cast<Adesk::Int32>(count); }
    long getNumCageInArcOfBottomHoop() const { return cage_in_bottom_hoop; }
    void setNumCageInArcOfBottomHoop(const long& count) { cage_in_bottom_hoop = static_cast<Adesk::Int32>(count); }
    double getSpacingRealForHoop() const { return hoop_spacing; }
    void setSpacingRealForHoop(const double& spacing) { hoop_spacing = spacing; }
    int getNumberHoop() const { return hoop_count; }
    void setNumberHoop(const int& count) { hoop_count = count; }

    // Keyed parameters.

    bool getHasAbovePlatform() const { return GetBoolValueAtField(ladderkey::kHasAbovePlatform); }
    /// 0 unless the ladder rises above a platform.
    double getAboveFlatform() const;
    void setAboveFlatform(const double& height) { SetDoubleValueAtField(ladderkey::kAbovePlatform, height); }
    /// 0 unless the ladder rises above a platform.
    int getOpenMode() const;
    void setOpenMode(const int& mode) { SetIntegerValueAtField(ladderkey::kTopHoopOpen, mode); }
    double getBendLength() const { return GetDoubleValueAtField(ladderkey::kBendLength); }
    double getBendWidth() const { return GetDoubleValueAtField(ladderkey::kBendWidth); }
    double getOverlap() const { return GetDoubleValueAtField(ladderkey::kBendOverlap); }
    double getExtendLengthLadderExits() const { return GetDoubleValueAtField(ladderkey::kExitExtend); }
    double getHeightLadderExits() const { return GetDoubleValueAtField(ladderkey::kExitHeight); }
    double getSideOutletExtend() const { return GetDoubleValueAtField(ladderkey::kOutletExtend); }
    double getSideOutletWidth() const { return GetDoubleValueAtField(ladderkey::kOutletWidth); }
    double getRailWidth() const { return GetDoubleValueAtField(ladderkey::kRungWidth); }
    double getRungSpacing() const { return GetDoubleValueAtField(ladderkey::kRungSpacing); }
    double getDistanceToFirstRung() const { return GetDoubleValueAtField(ladderkey::kFirstRung); }
    void setDistanceToFirstRung(const double& distance) { SetDoubleValueAtField(ladderkey::kFirstRung, distance); }
    /// True when the key is absent.
    bool isCalculatedFollowRungSpacing() const { return GetBoolValueAtField(ladderkey::kFollowRungSpacing); }
    double getDistanceToMiddle() const { return GetDoubleValueAtField(ladderkey::kDistanceToMiddle); }
    bool getCurved() const { return GetBoolValueAtField(ladderkey::kCurved); }
    void setCuved(const bool& curved) { SetBoolValueAtField(ladderkey::kCurved, curved); }
    bool getHasCaged() const { return GetBoolValueAtField(ladderkey::kHasCage); }
    bool cagebarIscontinuous() const { return GetBoolValueAtField(ladderkey::kCageBarContinuous); }
    double getCageBarSpacing() const { return GetDoubleValueAtField(ladderkey::kCageBarSpacing); }
    double getMaxHoopSpacing() const { return GetDoubleValueAtField(ladderkey::kMaxHoopSpacing); }
    double getIntermediateHopRadius() const { return GetDoubleValueAtField(ladderkey::kIntermediateHoopRadius); }
    double getBottomRadius() const { return GetDoubleValueAtField(ladderkey::kBottomHoopRadius); }
    double getSmallTopHoopRadius() const { return GetDoubleValueAtField(ladderkey::kSmallTopHoopRadius); }
    double getSmallHoopRadius() const { return GetDoubleValueAtField(ladderkey::kSmallHoopRadius); }
    double getSmallBottomHoopRadius() const { return GetDoubleValueAtField(ladderkey::kSmallBottomHoopRadius); }
    double getBottomHoopClearance() const { return GetDoubleValueAtField(ladderkey::kBottomHoopClearance); }
    void setBottomHoopClearance(const double& clearance) {
        SetDoubleValueAtField(ladderkey::kBottomHoopClearance, clearance);
    }
    bool getHasBottomConnection() const { return GetBoolValueAtField(ladderkey::kHasBottomConnection); }
    double getConnectionDistance() const { return GetDoubleValueAtField(ladderkey::kConnectionDistance); }
    double getConnectionWidth() const { return GetDoubleValueAtField(ladderkey::kConnectionWidth); }
    bool getHasWallSupport() const { return GetBoolValueAtField(ladderkey::kHasWallSupport); }
    double getWallOffset() const { return GetDoubleValueAtField(ladderkey::kWallOffset); }
    double getWallSupportLen() const { return GetDoubleValueAtField(ladderkey::kSupportLength); }
    double getWallSupportOverlap() const { return GetDoubleValueAtField(ladderkey::kSupportOverlap); }
    AcArray<double> getWallSupportSpacings() { return GetListValueAtField(ladderkey::kSupportSpacings); }
    void setWallSupportSpacings(const AcArray<double>& spacings) {
        SetListValueAtField(ladderkey::kSupportSpacings, spacings);
    }

    static constexpr int kBarSlot = 0;
    static constexpr int kHoopSlot = 1;
    static constexpr int kCageBarSlot = 2;
    static constexpr int kRungSlot = 3;
    static constexpr int kSecondHoopSlot = 4;
    static constexpr int kFirstHoopSlot = 5;
    static constexpr int kBottomConnectionSlot = 6;
    static constexpr int kWallSupportSlot = 7;

private:
    /// The template of a hoop index: 0 slot 5, 1 slot 4, any other slot 1.
    SteelComponentData* hoopOfIndex(int hoop) const;

    Adesk::Int32 cage_in_inter_hoop = 0;
    Adesk::Int32 cage_in_top_hoop = 0;
    Adesk::Int32 cage_in_bottom_hoop = 0;
    AcGePoint3d ladderPoint;
    double hoop_spacing = 0.0;
    Adesk::Int32 hoop_count = 0;
};
