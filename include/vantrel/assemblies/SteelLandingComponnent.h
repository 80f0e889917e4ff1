#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"

class AcDbCurve;

/// Keys of the landing's store. Stored drawings rely on each text as it stands, misspellings included.
namespace landingkey {

inline const CString kWidth(L"LANDING_WIDTH");
inline const CString kLength(L"LANDING_LENGTH");
inline const CString kHeight(L"LANDING_HEIGHT");
inline const CString kPosition(L"LANDING_POSITION");
inline const CString kInteriorCount(L"NUMBER_INTERIOR_BEAM");
inline const CString kPlatformType(L"PLATFORM_TYPE");
inline const CString kHasHandrail(L"LANDING_HAS_HANDRAIL");
inline const CString kHasColumns(L"HAS_LADING_COLUMN");

}  // namespace landingkey

/// The data of a rectangular landing (assembly type 3). From its frame it lays out the rectangle of its side frame,
/// its interior joists and its corner columns, and makes the four side-frame lines into member entities of element
/// types 0 to 3; joists, columns and platform are laid out but build no members.
///
/// The frame: S the start point, D the direction, P = perp(D), W, L and H the keyed width, length and height. The
/// start edge runs across the width at S' = S - P W/2 for "LANDING_POSITION" 0, S + P W/2 for 2, S otherwise; the
/// rectangle reaches L along D. Member template slots: 0 platform, 1 side frame, 2 second joist, 3 column.
class VANTREL_API SteelLandingComponnent : public SteelAssemblyComponentData {
public:
    /// Type 3.
    SteelLandingComponnent();
    SteelLandingComponnent(const SteelLandingComponnent& other) = default;
    SteelLandingComponnent& operator=(const SteelLandingComponnent& other) = default;
    ~SteelLandingComponnent() override = default;

    /// The assembly data record alone; a failed record is answered at once, else the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    int get_assembly_comp_version() const override;
    int get_current_assembly_comp_version() const override;
    /// Grips 30 at S', 31 at S' + P W/2 + D L/2, 32 at S' + D L and 33 at S' - P W/2 + D L/2; eOk. The grip move
    /// hands none of them to the application, so dragging one moves the whole landing.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    /// Makes or updates one member along each edge of the side frame; true when any was updated.
    bool CreateElements(ProxyAssemblyComponent* assembly) override;
    /// The base transform; eOk.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& transform) override;
    SteelAssemblyComponentData* duplicate() const override;

    // Skeletons, from the top point; the bottom point is not used. New lines, owned by the caller.

    /// The side frame: [0] the start edge from +P to -P, [1] the -P side, [2] the far edge, [3] the +P side.
    AcArray<AcDbCurve*> CreateSkeletonSideFrame(const AcGePoint3d& top, const AcGePoint3d& bottom) const;
    /// "NUMBER_INTERIOR_BEAM" joists across the width at equal steps along the length; none for fewer than one.
    AcArray<AcDbCurve*> CreateSkeletonInterior(const AcGePoint3d& top, const AcGePoint3d& bottom) const;
    /// Four columns down by H from the corners, in the order +P start, +P far, -P far, -P start.
    AcArray<AcDbCurve*> CreateSkeletonColumn(const AcGePoint3d& top, const AcGePoint3d& bottom) const;

    // Members.

    /// Brings the members of the element type to one per curve and lays member i along curve i: its insertion
    /// point at the start, its normal and path along the curve, its body rebuilt. False without curves, without a
    /// side-frame template or for an entity that is no assembly; otherwise whether any member was updated.
    bool UpdateForSideFrame(ProxyAssemblyComponent* assembly, const AcArray<AcDbCurve*>& curves, const int& type);
    /// Changes nothing; false.
    bool UpdateForColumn(ProxyAssemblyComponent* assembly);
    /// Changes nothing; false.
    bool UpdatePlatForm(ProxyAssemblyComponent* assembly);
    /// Changes nothing; false.
    bool UpdateForSecondJoist(ProxyAssemblyComponent* assembly);
    /// Changes nothing.
    void UpdateStairApply(ProxyAssemblyComponent* assembly);
    /// Reads the members of element type 2 and changes nothing.
    void UpdateHandrailApplyIntoLanding(ProxyAssemblyComponent* assembly);

    // Points.

    AcGePoint3d GetFrontPoint() const { return start_point; }
    AcGePoint3d GetRightPoint() const { return start_point; }
    /// S + D L/2 - (D x N) W/2 + N H, with N the normal; without the position rule.
    AcGePoint3d GetLeftPoint() const;
    /// The width of the stair assembly of the id (its "WIDTH"); 0 when it does not open as an assembly or has no
    /// data.
    double get_width_stair_on_landing(const AcDbObjectId& stair) const;
    /// The pick location of a main joist by section type; -1 for a type without one.
    int getDefaulInsertLocationForMainJoist(const int& sectionType) const;
    /// Coordinates below 1e-5 in size become 0; a point with a coordinate that is not a number becomes the origin.
    static void process_point_for_tolerance(AcGePoint3d& point);

    // Keyed values.

    double GetPlateWidth() const { return GetDoubleValueAtField(landingkey::kWidth); }
    double GetPlateLength() const { return GetDoubleValueAtField(landingkey::kLength); }
    double GetColumnHeight() const { return GetDoubleValueAtField(landingkey::kHeight); }
    /// 0, 1 or 2; see the class comment.
    int GetInsertionPosition() const { return GetIntegerValueAtField(landingkey::kPosition); }
    int GetInteriorNumber() const { return GetIntegerValueAtField(landingkey::kInteriorCount); }
    int GetPlatformType() const { return GetIntegerValueAtField(landingkey::kPlatformType); }
    bool GetHandrailRequire() const { return GetBoolValueAtField(landingkey::kHasHandrail); }
    bool HasColumnLanding() const { return GetBoolValueAtField(landingkey::kHasColumns); }

    // Member templates; each is the landing's, null for an empty slot.

    SteelComponentData* GetPlatformMember() const { return getMemberDataAt(kPlatformSlot); }
    SteelComponentData* GetSideFrameMember() const { return getMemberDataAt(kSideFrameSlot); }
    SteelComponentData* getLandingSecondJoistMember() const { return getMemberDataAt(kSecondJoistSlot); }
    SteelComponentData* getLandingPostMember() const { return getMemberDataAt(kPostSlot); }

    static constexpr int kPlatformSlot = 0;
    static constexpr int kSideFrameSlot = 1;
    static constexpr int kSecondJoistSlot = 2;
    static constexpr int kPostSlot = 3;

private:
    /// S' by the position rule.
    AcGePoint3d skeletonStart() const;
    /// P, the perpendicular of the direction.
    AcGeVector3d across() const;
};
