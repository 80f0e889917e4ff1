#pragma once

#include "host/AcArray.h"
#include "host/geometry/AcGePlane.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/CustomData.h"
#include "vantrel/datamodel/DataField.h"
#include "vantrel/datamodel/SteelComponentData.h"

#include <vector>

class AcGiViewportDraw;
class AcGiWorldDraw;

/// A steel member: a solid entity that owns one section data object. The body is never filed; a member read from
/// a drawing has none until `updateSolid` builds it from the data.
class VANTREL_API VantrelSteelComponent : public AcDb3dSolid {
public:
    ACRX_DECLARE_MEMBERS(VantrelSteelComponent);

    /// An empty member: no data.
    VantrelSteelComponent();
    /// Adopts the data (null allowed).
    explicit VantrelSteelComponent(SteelComponentData* data);
    /// New data of the section type with the fields merged into its store; the fields stay the caller's.
    VantrelSteelComponent(const long& sectionType, AcArray<DataField*> fields);
    /// The copy gets its own clone of the source's data (new GUID, no feature ids) and the source's body.
    VantrelSteelComponent(const VantrelSteelComponent& other);
    VantrelSteelComponent& operator=(const VantrelSteelComponent& other);
    ~VantrelSteelComponent() override;

    // Data replacement.

    /// Deletes the current data and makes new data of the type with the fields merged; true when the member now
    /// has data. The fields stay the caller's.
    bool createNewGeoParam(const long& type, AcArray<DataField*> fields);
    /// New data of the type for a member that has none; earlier data is not deleted. True when data was made.
    bool initSteelData(int type);
    /// The new data takes over the old data's relations, member type and GUID, then the old data is deleted. Its
    /// path is detached first and never deleted, since the new data may share it: when it does not, the caller
    /// frees the old path (take it with `getExtrudePath` beforehand). Handing in the current data is a no-op.
    void ChangeSteelData(SteelComponentData* data);
    /// Copies the source's component id, keyed fields, description formats and table name; the member keeps its
    /// own GUID.
    void UpdateDataField(SteelComponentData* source);
    /// Looks the class up; always true.
    static bool createNewClass(VantrelSteelComponent* member);

    // The record. Reading refuses with eMakeMeProxy (301) what this module cannot read whole.

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Display.

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    void subViewportDraw(AcGiViewportDraw* draw) override;
    void setCenterLineColorLinetypeLayer(AcGiWorldDraw* draw) const;
    void setCenterLineColorLinetypeLayer(AcGiViewportDraw* draw) const;
    void saveAs(AcGiWorldDraw* draw, AcDb::SaveType type) override;
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;

    // Body and copies. Solids and members handed out belong to the caller.

    /// Rebuilds the body from the data; false without data or when the build failed. The colour is capped at 256.
    bool updateSolid();
    /// The data's tapered body; false without data.
    bool updateSolidTapred(double& value);
    /// A plain solid holding a copy of the body; null without data.
    AcDb3dSolid* CreateNativeSolid();
    /// The host's plain clone of the whole member, body included.
    AcRxObject* CloneSolid();
    /// A member with a clone of the data, the jig mode, colour and body; null without data.
    AcRxObject* clone() const override;
    /// As `clone`, but with the layer and colour and no body.
    VantrelSteelComponent* Vantrel_Steel_Component_Clone();

    // Host pass-throughs.

    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    /// The base's explode status.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    void subList() const override;
    /// Both intersect the path, not the body; eNotApplicable without data or path.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projectionPlane,
                                       AcArray<AcGePoint3d>& points, Adesk::GsMarker thisMarker,
                                       Adesk::GsMarker otherMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcArray<AcGePoint3d>& points,
                                       Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker marker,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewTransform,
                                                  int& pathCount, AcDbFullSubentPath*& paths, int insertCount,
                                                  AcDbObjectId* insertStack) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                  AcArray<Adesk::GsMarker>& markers) const override;
    /// Null without data.
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& path) const override;
    void subObjModified(const AcDbObject* object) override;
    Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& path, bool highlightAll) const override;
    Acad::ErrorStatus getSubentClassId(const AcDbFullSubentPath& path, GUID* classId) const override;
    /// Succeeds and adds nothing.
    Acad::ErrorStatus getExplodeEndtities(AcDbVoidPtrArray& entities);
    /// Empties the list.
    void getListConnections(AcArray<AcDbObjectId>& connections);

    // Editing.

    /// Moves data, connections' start points and the host's entity level; never the body.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
    /// Start and end for every section but plates.
    Acad::ErrorStatus subGetStretchPoints(AcArray<AcGePoint3d>& points) const override;
    /// Only a member in no assembly, and only while `pFnUpdate` is set, which is then told of the stretch. A stretch
    /// that the data refuses, its body not rebuilt, leaves the member as it was, answers the data's status and is
    /// not told.
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    /// Snap modes 1 to 8 and 10 only: the data's points, then, unless `sOsnapToggle` is set, the entity level's.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                        const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                        AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geometryIds) const override;
    /// Both forms mark the member's grips as computed; one grip edit of one member at a time.
    Acad::ErrorStatus subGetGripPoints(AcArray<AcDbGripData*>& grips, double viewUnitSize, int gripSize,
                                       const AcGeVector3d& viewDirection, int flags) const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geometryIds) const override;
    /// Empties the grip records when the grip edit is done.
    void subGripStatus(AcDb::GripStat status) override;
    /// A move that the data hands off goes to the application's grip command; one that it answers with a whole
    /// move translates the member. Nothing happens before grips were computed, or again after a hand-off.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                          int flags) override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    /// When the path is a line, sets its ends.
    void updateExtrudePathWhenJig(const AcGePoint3d& start, const AcGePoint3d& end);
    /// Moves the path, the insertion point and every feature that opens for write by the offset; nothing without a
    /// path.
    void updateExtrudePathWhenMove(const AcGeVector3d& offset);
    /// Moves every feature that opens for write by the offset; the int is not read.
    void updateShapeCutWhenJig(const AcGeVector3d& offset, int /*unused*/);
    /// Asks each assembly of the member's constraint list that opens for write to build its members again; ids
    /// that do not open are skipped. False without data or for a member of an assembly, else true.
    bool UpdateConstrains();

    /// Calls the export that the hand-off record's mode and sub-mode choose, in a sibling library that is already
    /// loaded; nothing when it is not.
    static void InvokeMemberGripCommand(const COMP_GRIP_INFOR& info);

    // Jig-time settings, kept in memory only.

    void set_jig_mode(const bool& mode);
    bool get_jig_mode() const;
    void setAcadSettings(const AcGeVector3d& normal, const AcDbObjectId& layer, const long& colour, const CString& text,
                         const CString& secondText, const bool& flag);
    /// Draws the jig-time dimension beside the member, from the section's width, system of measure and unit; nothing
    /// without data or a draw context.
    void DrawDynamicDimension(AcGiWorldDraw* draw);
    void UpdateDynamicDimensions(const AcGeVector3d& direction, const double& offset, const AcGePoint3d& start,
                                 const AcGePoint3d& end, const AcGePoint3d& textPosition);
    void setShowDimColor(const bool& show, const long& colour, const long& secondColour, const long& thirdColour);
    Adesk::Int32 get_flag_status() const;
    void set_flag_status(const Adesk::Int32& flags);
    Adesk::Int32 GetVersion() const;
    void SetVersion(const Adesk::Int32& version);

    // Compass: only the switch, the value and the angles are kept; the compass draws nothing.

    void set_is_draw_compass(const bool& draw);
    bool get_is_draw_compass() const;
    void setDrawCompass(const AcGePoint3d& center, const AcGeVector3d& first, const AcGeVector3d& second,
                        const AcGeVector3d& third, const double& value, const AcArray<double>& angles);
    double getCompassRadius() const;
    void setCompassLocation(const AcGePoint3d& location);
    void getCompassLocation(AcGePoint3d& location) const;
    void getCompassCenter(AcGePoint3d& center) const;
    void setShowCompassColor(const bool& show, const long& colour);
    void moveCompassToPoint(const AcGePoint3d& point);
    void CompassTransformBy(const AcGeMatrix3d& transform);
    void updateAngleDimension();
    void updateLineDimension();
    void setGeoDataValueAt(const int& index, const double& value);
    void InitializeSpares();
    void DrawCompass(AcGiWorldDraw* draw);
    void DrawCompass(AcGiViewportDraw* draw);

    // Geometry helpers. New solids and curves belong to the caller.

    AcDb3dSolid* CreateBoundarySolid(const double& ext);
    AcDb3dSolid* MakeProfileSolidExtend(const double& ext);
    AcDb3dSolid* MakeProfileSolidExtendByPolyline3DSwepSolid(const double& ext);
    /// Both slices keep the side of second x first and need the member open for write to cut its body; without
    /// data or path (or, for the surface slice, a 3-D polyline path) they answer eOk and change nothing.
    Acad::ErrorStatus GetSliceBy(const AcGePoint3d& point, const AcGeVector3d& first, const AcGeVector3d& second,
                                 double ext);
    Acad::ErrorStatus GetSliceBySurfaceForPolyline3d(const AcGePoint3d& point, const AcGeVector3d& first,
                                                     const AcGeVector3d& second, double ext);
    AcDbCurve* getPathExtrudeAtTopSurface();
    void GetPlaneCutWhenCoping(const AcGePoint3d& start, const AcGePoint3d& end, bool& nearFirst,
                               AcArray<AcGePlane>& planes);
    bool GetPlaneIntersectWithLine(const AcGePoint3d& start, const AcGePoint3d& end, AcGePlane& plane,
                                   AcGePoint3d& point);
    bool IsColumn();
    bool IsHorizontalBeam();
    bool IsSlopped();
    bool IsBracing();
    int GetElementType();
    // Connection questions: the member's connection list names connection assembly entities; ids that do not open
    // for read, and entities without data, are skipped.

    /// Some connection has connection type 1.
    bool HasMiterConnection();
    /// Some connection has connection type 2.
    bool HasCopeConnection();
    /// With a miter or cope connection, some connection (of any type) starts at the point, within the global
    /// tolerance; false without one.
    bool HasConnectionAtPos(const AcGePoint3d& point);
    /// Whether a connection of the type (-1 any) joins this member with the other. Connections of types 3 and 4
    /// that were not asked for are looked at from the other member's connections; any other connection counts
    /// when one of its joints holds the other member and, if that member opens, its bounds hold the connection's
    /// start point.
    bool HasConnectionWith(const AcDbObjectId& other, const int& type);
    /// The assembly type of the member's assembly; -1 in none or when it does not open.
    int GetAssemblyType();
    /// Whether one of the member's features that opens for read cuts its opening with the solid.
    bool HasOpeningWith(const AcDbObjectId& solidId);

    // Accessors: without data a getter answers its neutral default and a setter does nothing.

    SteelComponentData* get_steel_data_for_read() const;
    SteelComponentData* get_steel_data_for_write();

    CString GetMaterial() const;
    void SetMaterial(const CString& value);
    /// A new GUID on every call without data.
    CString GetMemberGUID() const;
    void SetMemberGUID(const CString& value);
    CString getMemberSize() const;
    void setMemberSize(const CString& value);
    CString getModified() const;
    void setModified(const CString& value);
    CString getSpecification() const;
    void setSpecification(const CString& value);
    CString get_specification_GUID() const;
    void set_specification_GUID(const CString& value);
    CString get_long_description_format() const;
    void set_long_description_format(const CString& value);
    CString get_short_description_format() const;
    void set_short_description_format(const CString& value);
    CString get_part_number_format() const;
    void set_part_number_format(const CString& value);
    CString get_tag_description_format() const;
    void set_tag_description_format(const CString& value);
    CString getDataTableName() const;
    void setDataTableName(const CString& value);
    CString getSteelGroup() const;
    void setSteelGroup(const CString& value);
    CString getUserGroup() const;
    void setUserGroup(const CString& value);

    int getSectionType() const;
    void setSectionType(const int& value);
    /// -1 without data.
    int getSteelType() const;
    int getComponentID() const;
    void setComponentID(const int& value);
    void setComponentVersion(const int& value);
    int getDataUnit() const;
    void setDataUnit(const int& value);
    int getSystemMeasure() const;
    void setSystemMeasure(const int& value);
    int getCenterColor() const;
    void setCenterColor(const int& value);
    int getCenterLinePosition() const;
    void setCenterLinePosition(const int& value);
    int getNeutralAxisFlag() const;
    int getInsertLocation() const;
    void setInsertLocation(const int& value);
    int getProgramCode() const;
    int GetSteelMemberType() const;
    void SetSteelMemberType(const int& value);
    int GetBracingType() const;
    void SetBracingType(const int& value);
    int GetBracingTypeByPlane() const;
    void SetBracingTypeByPlane(const int& value);

    bool getMinnor() const;
    void setMinnor(const bool& value);
    bool getIsFireProtection() const;
    void setIsFireProtection(const bool& value);
    bool getIsSymbolMode() const;
    void setIsSymbolMode(const bool& value);
    /// True without data.
    bool HasSymbolModel() const;

    double GetDepthSteel() const;
    void SetDepthSteel(double value);
    double GetWidthSteel() const;
    void SetWidthSteel(double value, int side);
    double GetXbarSteel() const;
    double GetYbarSteel() const;
    double getPlateThickVal() const;
    double GetPerimeter() const;
    double GetPlateArea() const;
    double getLength() const;
    double getWidth() const;
    double getRotateAngle() const;
    void setRotateAngle(const double& value);
    double getOffsetX() const;
    void setOffsetX(const double& value);
    double getOffsetY() const;
    void setOffsetY(const double& value);
    double GetDensityMaterial() const;
    void SetDensityMaterial(const double& value);
    double getThickValue() const;
    void setThickValue(const double& value);
    double GetHeightCompOfFooting() const;
    double GetStartWPoffsetBracing() const;
    void SetStartWPOffset(const double& value);
    double GetEndWPoffsetBracing() const;
    void SetEndWPOffset(const double& value);
    double get_trim_start_length() const;
    void set_trim_start_length(const double& value);
    double get_trim_end_length() const;
    void set_trim_end_length(const double& value);
    double get_trim_middle_length() const;
    void set_trim_middle_length(const double& value);
    double MaxDistanceInPoints() const;
    /// The wide flange's flange and web thickness; 0 for every other section.
    double GetFlgThk() const;
    double GetWebThk() const;
    /// The double angle's gap; 0 for every other section.
    double GetGap() const;
    /// Always 0.
    double getGeoDataValueAt(const int& index) const;

    AcGePoint3d getStartPoint() const;
    AcGePoint3d getEndPoint() const;
    AcGePoint3d getMiddlePoint() const;
    AcGePoint3d getInsertionPoint() const;
    void setInsertionPoint(const AcGePoint3d& point);
    AcGePoint3d GetBasePointToDrawFromInsertPoint() const;
    AcGePoint3d get_trim_middle_point() const;
    void set_trim_middle_point(const AcGePoint3d& point);
    AcGeVector3d getNormal() const;
    void setNormal(const AcGeVector3d& normal);
    AcGeVector3d getDirection() const;
    AcGeVector3d getVVertical() const;
    /// Always the X axis.
    AcGeVector3d getVside() const;
    void getBoundingProfile(AcGePoint3d& lower, AcGePoint3d& upper) const;
    void GetCenterLineBottomPoint(AcGePoint3d& start, AcGePoint3d& end) const;
    void getCenterLinePointFromBaseDrawPoint(AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& mid,
                                             const bool& byConnection) const;
    void GetStartEndBaseDrawPt(AcGePoint3d& start, AcGePoint3d& end) const;

    /// The data's own path, not a copy.
    AcDbCurve* getExtrudePath() const;
    AcDbCurve* GetPathExtrude() const;
    /// The data takes the curve and deletes its previous path.
    void setExtrudePath(AcDbCurve* curve);
    AcDbCurve* GetPathExtrudeTransToBottom() const;
    AcDbCurve* GetPathExtrudeTransToTop() const;
    AcDbCurve* getPathExtrudeTransToBaseDrawPt() const;
    AcDbCurve* GetPathExtrudeTransToTopByCardinalPoint() const;

    AcDbObjectId get_assembly_id() const;
    void set_assembly_id(const AcDbObjectId& id);
    AcArray<AcDbObjectId> get_connection_ids() const;
    AcArray<AcDbObjectId> get_bracing_connection_ids() const;
    /// Appends the id, duplicates included.
    void set_connection_ids(const AcDbObjectId& id);
    void assignIntoConnection(const AcDbObjectId& id);
    void RemoveConnectionId(const AcDbObjectId& id);
    void RemoveAllConnectionIds();
    AcArray<AcDbObjectId> GetConstraintIds() const;
    void AddConstraintId(const AcDbObjectId& id);
    void RemoveConstraintId(const AcDbObjectId& id);
    void RemoveAllConstraint();
    AcArray<AcDbObjectId> GetBracingConstraintIds() const;
    void AddBracingConstraint(const AcDbObjectId& id);
    void AddBracingConstraints(const AcArray<AcDbObjectId>& ids);
    void RemoveBracingConstraint(const AcDbObjectId& id);
    void RemoveBracingConstraints();
    AcArray<AcDbObjectId> getFeatureIds() const;
    void setFeatureIds(const AcArray<AcDbObjectId>& ids);
    bool addFeatureId(const AcDbObjectId& id);
    bool removeFeatureId(const AcDbObjectId& id);
    void removeAllFeatureIds();
    AcArray<AcDbObjectId> GetGussetObjectList() const;
    void SetGussetObjectList(const AcArray<AcDbObjectId>& ids);
    void RemoveGussetObject(const AcDbObjectId& id);
    /// Only a valid id.
    void AddGussetObjectIntoList(AcDbObjectId id);
    AcDbObjectId GetMemberIdBracingAttach(const int& end) const;
    void SetMemberIdBracingAttach(const int& end, const AcDbObjectId& id);
    void AddMemberIdToBracing(const int& end, const AcDbObjectId& id);
    void RemoveMemberIdFromBracing(const int& end);
    AcDbObjectId GetMemberIdFromBracing(const int& position) const;
    AcDbObjectId getCenterLayer() const;
    void setCenterLayer(const AcDbObjectId& id);
    AcDbObjectId getCenterLineType() const;
    void setCenterLineType(const AcDbObjectId& id);
    std::vector<CustomData> GetCustomDatas() const;
    void SetCustomDatas(const std::vector<CustomData>& data);
    AcDbObjectId GetLeftIdNeighbour() const;
    void SetLeftIdNeighbour(const AcDbObjectId& id);
    AcDbObjectId GetRightIdNeighbour() const;
    void SetRightIdNeighbour(const AcDbObjectId& id);

    /// Stored under "DRAWINGFILE" for a user-shape member only.
    void setDwgUserShape(const CString& file);
    /// The stored "DRAWINGFILE" of a user-shape member; empty otherwise.
    CString getDwgUserShape() const;
    CString getSubDirecUserShape() const;
    void setSubDirectUserShape(const CString& folder);
    void setJigEntitiesForUserShape(AcArray<AcDbEntity*> entities);
    void setRegionForUserShape(AcArray<AcDbRegion*> regions);

private:
    void InitializeDataMembers();
    void copyMemberFields(const VantrelSteelComponent& other);
    void drawBody(AcGiWorldDraw* draw);
    Adesk::UInt16 drawColour() const;
    AcDb3dSolid* profileSolid(const double& ext, bool boundary);
    AcDb3dSolid* sweptPolyline3dSolid(const double& ext);
    Acad::ErrorStatus moveGrip(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset, int flags);

    SteelComponentData* data_ = nullptr;
    Adesk::Int32 flagStatus_ = 4097;
    Adesk::Int32 version_ = 2016;
    Adesk::Int32 dimensionColour_ = 0;
    CString dimensionText_;
    double storedOffset_ = 0.0;
    bool showDimension_ = true;
    AcGePoint3d dimensionStart_;
    AcGePoint3d dimensionEnd_;
    AcGePoint3d textPosition_;
    AcGeVector3d dimensionDirection_{0, 0, 1};
    AcGeVector3d unitNormal_{0, 0, 1};
    AcGeVector3d inPlanePerpendicular_{1, 0, 0};
    AcGeVector3d normal_{1, 0, 0};
    bool jigMode_ = false;
    bool drawCompass_ = false;
    AcArray<double> compassAngles_;
    double compassValue_ = 0.0;
};
