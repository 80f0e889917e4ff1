#pragma once

#include <memory>

#include "host/AcArray.h"
#include "host/database/AcDbEntity.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/graphics/AcDbGripData.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/SteelComponentData.h"

class AcDbCurve;
class ComponentDataField;

/// Plain values that the application keeps with a feature; the module does not read them.
class VANTREL_API FeatureInfo {
protected:
    CString name_;
    CString description_;
    CString note_;
    Adesk::Int32 kind_ = 0;
};

/// A coping: its type, extrusion length, normal and outline points.
class VANTREL_API CopingInfo : public FeatureInfo {
public:
    Adesk::Int32 get_type() const { return type_; }
    double get_length_extrude() const { return lengthExtrude_; }
    void set_length_extrude(const double& length) { lengthExtrude_ = length; }
    AcGeVector3d get_vNormal() const { return normal_; }
    void set_vector_normal(const AcGeVector3d& normal) { normal_ = normal; }
    /// A copy of the points.
    AcGePoint3dArray get_points() const { return points_; }
    void set_points(const AcGePoint3dArray& points) { points_ = points; }

private:
    Adesk::Int32 type_ = 0;
    double lengthExtrude_ = 0.0;
    AcGeVector3d normal_;
    AcGePoint3dArray points_;
};

/// A cut: a point, two cutting vectors and a position.
class VANTREL_API CuttingInfo : public FeatureInfo {
public:
    CuttingInfo() = default;
    CuttingInfo(const AcGePoint3d& point, const AcGeVector3d& first, const AcGeVector3d& second)
        : point_(point), first_(first), second_(second) {}

    AcGeVector3d get_vcutting1() const { return first_; }
    void set_v_cutting1(const AcGeVector3d& vector) { first_ = vector; }
    AcGeVector3d get_vcutting2() const { return second_; }
    void set_v_cutting2(const AcGeVector3d& vector) { second_ = vector; }
    AcGePoint3d get_cutting_point() const { return point_; }
    void set_cutting_pt(const AcGePoint3d& point) { point_ = point; }
    Adesk::Int32 get_cutting_pos() const { return position_; }
    void set_cutting_pos(const Adesk::Int32& position) { position_ = position; }
    /// Moves the point and both vectors.
    void TransFormBy(const AcGeMatrix3d& transform) {
        point_.transformBy(transform);
        first_.transformBy(transform);
        second_.transformBy(transform);
    }

private:
    AcGePoint3d point_;
    AcGeVector3d first_;
    AcGeVector3d second_;
    Adesk::Int32 position_ = 0;
};

/// One cut or opening of a member: a keyed store of its parameters and an ordered list of cutting curves. The
/// feature owns its store and its curves, including those handed to it, and deletes them with itself or when they
/// are replaced. It draws its curves only while `gbFeatureToggle` is set. Its one grip hands the drag to the
/// application's grip command. Copying is withheld; `clone` makes a deep copy.
class VANTREL_API StructureFeature : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(StructureFeature);
    /// The host-side object made under the class name, as the parent class makes it.
    static AcRxObject* createOdObjectImp(const ACHAR* className) { return AcDbEntity::createOdObjectImp(className); }

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    /// An empty store and no curves.
    StructureFeature();
    /// Takes the store and the curves when the store is given and the list is not empty; otherwise the feature
    /// has neither store nor curves, and what was handed in stays the caller's.
    StructureFeature(ComponentDataField* store, const AcArray<AcDbCurve*>& curves);
    StructureFeature(const StructureFeature&) = delete;
    StructureFeature& operator=(const StructureFeature&) = delete;
    ~StructureFeature() override;

    /// The feature takes the store, deleting the one it held unless it is the same.
    void ChangeSteelFeatureData(ComponentDataField* store);
    /// The store, still the feature's; null when it has none.
    ComponentDataField* get_steel_feature_data_for_read() const;
    ComponentDataField* get_steel_feature_data_for_write();

    // Store values; -1 for an absent integer key and the neutral value for the others. Without a store the getters
    // answer those defaults and the setters do nothing.

    double GetOffsetBoundary() const;
    void SetOffsetBoundary(const double& offset);
    double GetOpenDepth() const;
    void SetOpenDepth(const double& depth);
    int GetOpenMode() const;
    void SetOpenMode(const int& mode);
    int GetOpenRegionType() const;
    void SetOpenRegionType(const int& type);
    AcDbObjectId GetOpenningSolidId() const;
    void SetOpenningSolidId(const AcDbObjectId& id);
    AcDbObjectId GetParentId() const;
    void SetParentId(const AcDbObjectId& id);
    AcGeVector3d GetRegionProject() const;
    void SetRegionProject(const AcGeVector3d& direction);

    /// Appends and takes the curve; a null curve or one already in the list changes nothing.
    void AddCurveFeature(AcDbCurve* curve);
    /// The list becomes the given curves, which the feature takes; curves of the old list that are not in the new
    /// one are deleted.
    void SetListCurFeature(AcArray<AcDbCurve*> curves);
    /// The curves, still the feature's.
    AcArray<AcDbCurve*> GetListCurFeature() const;

    /// A deep copy; null without a store.
    AcRxObject* clone() const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    /// A newer class version, or a curve class the host cannot make, is `eMakeMeProxy`; a failed entity read is
    /// `eFilerError`. Reading stops at the first filer error; a curve that cannot be read is dropped.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    /// Moves the store's geometry and every curve; nothing without a store.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

    // Grips. The record list, the flag and the hand-off record are shared by every feature of the process and used
    // from the host's thread only.

    void subGripStatus(AcDb::GripStat status) override;
    /// One grip at the middle of the last curve's extents, unless the open mode is 0 or 2 or the region type -1.
    Acad::ErrorStatus subGetGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize, int gripSize,
                                       const AcGeVector3d& viewDirection, int flags) const override;
    using AcDbEntity::subGetGripPoints;
    /// The first move of a drag hands it to the application's grip command; a move without a picked grip
    /// translates the feature. Always eOk.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                          int flags) override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    /// Fills the hand-off record from the hot grip; answers a `GripMoveResult`.
    virtual int moveGripPointsAt(AcDbObject* object, const AcArray<void*>& appData, const AcGeVector3d& offset,
                                 int flags, COMP_GRIP_INFOR& info);
    using AcDbEntity::moveGripPointsAt;

    static AcArray<grip_data> msAppDataFeature;
    /// Adds one grip of a feature that has an id; `drawMarker` gives it the marker drawing callback. The grip
    /// carries no application data: records are found by their grip point. `tag` is not read.
    static void addGripPoint(const AcDbObject* object, AcArray<AcDbGripData*>& grips, const AcGePoint3d& point,
                             const AcGeVector3d& direction, const int& code, const AcGePoint3d& reference,
                             const bool& drawMarker, int tag);
    /// Marks hot every record in use whose grip point is the grip's, and clears the others.
    static AcDbGripOperations::ReturnValue hotGripfunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                       int contextFlags);
    /// Draws a filled square at the grip facing the view direction it was offered for; always true.
    static bool gripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                              AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    /// The first record in use whose grip point is `point`; null when none.
    static void getGripAppDataForGripWorldDraw(const AcGePoint3d& point, grip_data*& record);
    /// The first hot record in use; null when none.
    static void getGripAppDataForMoving(const AcArray<void*>& appData, grip_data*& record);
    /// The first free record; null when none is free.
    static grip_data* currentAppData();
    /// Frees every record; the list keeps its length.
    static void deleteAppData();

private:
    Acad::ErrorStatus moveGrip(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset, int flags);
    void deleteCurvesNotIn(const AcArray<AcDbCurve*>& kept);
    Acad::ErrorStatus readCurves(AcDbDwgFiler* filer);

    std::unique_ptr<ComponentDataField> store_;
    AcArray<AcDbCurve*> curves_;
};
