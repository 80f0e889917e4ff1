/*
 * Covers an axis entity apart from its drawing: derived points, transformation, intersection,
 * snapping and filing. set() and the extension setter compute the extended ends and bubble centres
 * from the two end points, and the accessors return those stored results. A record holds the
 * entity fields, a keyed store with its own version, then a class version and the axis's fields.
 * Two small subclasses help, one exposing the store and one writing a higher version. Round trips
 * through a drawing file show whether an axis comes back as itself or as a proxy.
 */
#include <cmath>

#include "GridFixtures.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbExtents.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "vantrel/datamodel/ComponentDataField.h"

namespace {

using namespace gridtest;

constexpr double kHalfPi = 1.57079632679489661923;

class AxisEntity : public GridTest {};

/// An axis as a newer release of the module files it: under the same class, with class version 2.
class NewerAxis : public VTLAxisEntity {
public:
    // Answering with the base class's descriptor files the object under that class's name, so a
    // reader meets a known class with an unknown version.
    AcRxClass* isA() const override { return VTLAxisEntity::desc(); }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        // The entity fields come first, as in an ordinary axis record. The 2 then stands where the
        // first version number is read, and the double after it is content that a reader of
        // version 1 has no rule for.
        AcDbEntity::dwgOutFields(filer);
        filer->writeUInt32(2);
        filer->writeDouble(7);
        return filer->filerStatus();
    }
};

TEST_F(AxisEntity, DerivesExtendedPointsAndBubbleCentresOnlyWhenSetOrExtended) {
    VTLAxisEntity axis;
    axis.SetCircleSize(2);
    axis.SetExtensionLength(1);
    // Elevation 3 replaces the z of both given points, 5 and 7. With extension 1 and circle size
    // 2, the extended ends are 0 - 1 = -1 and 10 + 1 = 11, and the centres 0 - 1 - 2 = -3 and 10 +
    // 1 + 2 = 13.
    axis.set({0, 0, 5}, {10, 0, 7}, 3, L"A", L"", AcDbObjectId());
    EXPECT_EQ(axis.GetStartPoint(), AcGePoint3d(0, 0, 3));
    EXPECT_EQ(axis.GetExtStartPt(), AcGePoint3d(-1, 0, 3));
    EXPECT_EQ(axis.GetExtEndPt(), AcGePoint3d(11, 0, 3));
    EXPECT_EQ(axis.GetCenterStartPt(), AcGePoint3d(-3, 0, 3));
    EXPECT_EQ(axis.GetCenterEndPt(), AcGePoint3d(13, 0, 3));

    // Changing the circle size alone leaves the centre at 13. The extension change after it
    // recomputes the centre with the new size, 10 + 0 + 4 = 14, so the order of the two setters
    // matters.
    axis.SetCircleSize(4);
    EXPECT_EQ(axis.GetCenterEndPt(), AcGePoint3d(13, 0, 3));
    axis.SetExtensionLength(0);
    EXPECT_EQ(axis.GetExtEndPt(), AcGePoint3d(10, 0, 3));
    EXPECT_EQ(axis.GetCenterEndPt(), AcGePoint3d(14, 0, 3));

    AcGePoint3d end;
    // As a curve the axis ends at the bubble centre, while the accessor of nearly the same name
    // gives the end without extension or bubble.
    EXPECT_EQ(axis.getEndPoint(end), Acad::eOk);
    EXPECT_EQ(end, AcGePoint3d(14, 0, 3));
    EXPECT_EQ(axis.GetEndPoint(), AcGePoint3d(10, 0, 3));

    // A new elevation also sets the z of the derived points and leaves their x and y alone.
    axis.SetElevation(-2);
    EXPECT_EQ(axis.GetCenterStartPt(), AcGePoint3d(-4, 0, -2));
    EXPECT_EQ(axis.GetExtStartPt(), AcGePoint3d(0, 0, -2));
}

TEST_F(AxisEntity, TransformMovesThePointsButNotTheElevation) {
    // The circle size is left unset and counts as 0 here, so the centres fall on the extended
    // ends.
    VTLAxisEntity axis;
    axis.SetExtensionLength(1);
    axis.set({0, 0, 0}, {10, 0, 0}, 2, L"A", L"", AcDbObjectId());
    ASSERT_EQ(axis.transformBy(AcGeMatrix3d::translation({0, 5, 1})), Acad::eOk);
    EXPECT_EQ(axis.GetStartPoint(), AcGePoint3d(0, 5, 3));
    EXPECT_EQ(axis.GetExtEndPt(), AcGePoint3d(11, 5, 3));
    EXPECT_EQ(axis.GetCenterEndPt(), AcGePoint3d(11, 5, 3));
    EXPECT_EQ(axis.GetElevation(), 2);

    AcDbExtents extents;
    ASSERT_EQ(axis.getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.minPoint(), AcGePoint3d(-1, 5, 3));
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(11, 5, 3));
}

/// An axis whose store a test can fill with values of any kind.
class StoredAxis : public VTLAxisEntity {
public:
    ComponentDataField& store() { return *dataStore(); }
};

TEST_F(AxisEntity, TransformMovesThePointsHeldInItsStore) {
    StoredAxis axis;
    axis.store().SetPoint3dAtField(L"P", {1, 0, 0});
    axis.store().SetVector3dAtField(L"V", {1, 0, 0});
    // A plain number, to show that the rotation changes points and vectors only.
    axis.SetGridCoordinate(4);
    ASSERT_EQ(axis.transformBy(AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kZAxis, AcGePoint3d(0, 0, 0))), Acad::eOk);
    EXPECT_TRUE(axis.store().GetPoint3dAtField(L"P").isEqualTo({0, 1, 0}));
    EXPECT_TRUE(axis.store().GetVector3dAtField(L"V").isEqualTo({0, 1, 0}));
    EXPECT_EQ(axis.GetGridCoordinate(), 4);

    // A copy holds a store of its own.
    StoredAxis copy(axis);
    copy.store().SetPoint3dAtField(L"P", {5, 5, 5});
    EXPECT_TRUE(axis.store().GetPoint3dAtField(L"P").isEqualTo({0, 1, 0}));
}

TEST_F(AxisEntity, IntersectsAlongItsLineBetweenTheEnds) {
    VTLAxisEntity axis, across, beyond;
    // The extended line reaches x = 15 and would cross the one at x = 12; the axis proper stops at
    // 10.
    axis.SetExtensionLength(5);
    axis.set({0, 0, 0}, {10, 0, 0}, 0, L"A", L"", AcDbObjectId());
    across.set({5, -5, 0}, {5, 5, 0}, 0, L"1", L"", AcDbObjectId());
    beyond.set({12, -5, 0}, {12, 5, 0}, 0, L"2", L"", AcDbObjectId());
    AcGePoint3d point;
    ASSERT_TRUE(axis.IntersectWith(&across, point));
    EXPECT_EQ(point, AcGePoint3d(5, 0, 0));
    // The extension does not count.
    EXPECT_FALSE(axis.IntersectWith(&beyond, point));
    EXPECT_TRUE(axis.IntersectWithAxis(point, {2, 1, 0}, {2, -1, 0}));
    EXPECT_EQ(point, AcGePoint3d(2, 0, 0));

    const AcDbLine line({7, -1, 0}, {7, 1, 0});
    AcGePoint3dArray points;
    EXPECT_EQ(axis.intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], AcGePoint3d(7, 0, 0));
    EXPECT_EQ(axis.intersectWith(nullptr, AcDb::kOnBothOperands, points), Acad::eNullEntityPointer);
}

TEST_F(AxisEntity, SnapsToItsLineAndItsExtendedEnds) {
    VTLAxisEntity axis;
    axis.SetExtensionLength(1);
    axis.set({0, 0, 0}, {10, 0, 0}, 0, L"A", L"", AcDbObjectId());
    // Each call gets empty arrays, so results do not pile up. The pick point serves the nearest
    // mode and the last point the perpendicular one.
    const auto snaps = [&](AcDb::OsnapMode mode, const AcGePoint3d& pick, const AcGePoint3d& last) {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        EXPECT_EQ(axis.getOsnapPoints(mode, {}, pick, last, AcGeMatrix3d(), points, ids), Acad::eOk);
        return std::vector<AcGePoint3d>(points.begin(), points.end());
    };
    using testing::ElementsAre;
    // The axis's own points come first, then those of its line.
    EXPECT_THAT(snaps(AcDb::kOsModeEnd, {}, {}),
                ElementsAre(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(-1, 0, 0), AcGePoint3d(11, 0, 0),
                            AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    EXPECT_THAT(snaps(AcDb::kOsModeMid, {}, {}), ElementsAre(AcGePoint3d(5, 0, 0), AcGePoint3d(5, 0, 0)));
    EXPECT_THAT(snaps(AcDb::kOsModePerp, {}, {4, 3, 0}), testing::Contains(AcGePoint3d(4, 0, 0)));
    EXPECT_THAT(snaps(AcDb::kOsModeNear, {7, 2, 5}, {}), testing::Contains(AcGePoint3d(7, 0, 0)));
    // Bubble centres are not offered as centre snaps, and the call still returns eOk.
    EXPECT_THAT(snaps(AcDb::kOsModeCen, {}, {}), testing::IsEmpty());
}

TEST_F(AxisEntity, FilesItsFieldsAfterTheStoreItemByItem) {
    VTLAxisEntity axis;
    axis.SetCircleSize(2);
    axis.SetExtensionLength(1);
    // The label is made longer than the record holds: of 300 characters, 255 are written.
    axis.set({0, 0, 0}, {10, 0, 0}, 4, std::wstring(300, L'x').c_str(), L"", AcDbObjectId());
    axis.SetTypeBubble(1);
    axis.SetLablePosition(6);
    axis.SetInsertionType(0);
    axis.SetUID(L"U-1");
    axis.SetDrawAnnotation(false);
    axis.SetLineGroup(L"L1");

    const AcDbObjectId none;
    // The store comes first: version 1, one field, code 1, key and text. The next uint32(1) is the
    // axis's own class version, followed by its fields in a fixed order. Derived points are filed
    // too, the centres -3 and 13 ahead of the extended ends -1 and 11, each with the elevation 4
    // as z.
    const Items record = entityFields(axis) + Items{uint32(1),
                                                    int32(1),
                                                    int32(1),
                                                    text(L"LINE_GROUP"),
                                                    text(L"L1"),
                                                    uint32(1),
                                                    point(0, 0, 4),
                                                    point(10, 0, 4),
                                                    text(std::wstring(255, L'x')),
                                                    softId(none),
                                                    real(4),
                                                    point(-3, 0, 4),
                                                    point(13, 0, 4),
                                                    point(-1, 0, 4),
                                                    point(11, 0, 4),
                                                    int32(1),
                                                    int32(6),
                                                    int32(0),
                                                    real(2),
                                                    real(1),
                                                    hardId(none),
                                                    hardId(none),
                                                    text(L"U-1"),
                                                    boolean(false)};
    EXPECT_EQ(written(axis), record);

    VTLAxisEntity read;
    ASSERT_EQ(readInto(read, record), Acad::eOk);
    EXPECT_EQ(written(read), record);
    EXPECT_EQ(read.GetLineGroup(), L"L1");
    EXPECT_EQ(read.GetCenterEndPt(), AcGePoint3d(13, 0, 4));

    // Here the record is both written and read with the id translation filer, then written once
    // more in the default way to compare it with the same items.
    VTLAxisEntity translated;
    ASSERT_EQ(readInto(translated, written(axis, AcDb::kIdXlateFiler), AcDb::kIdXlateFiler), Acad::eOk);
    EXPECT_EQ(written(translated), record);

    std::wstring className;
    auto* saved = new VTLAxisEntity(read);
    EXPECT_EQ(throughDrawingFile(saved, className), record);
    EXPECT_EQ(className, L"VTLAxisEntity");
}

TEST_F(AxisEntity, ReadsOnlyTheStoreOfVersionZeroAndRefusesNewerVersions) {
    VTLAxisEntity axis;
    axis.set({1, 2, 0}, {3, 4, 0}, 0, L"B", L"", AcDbObjectId());
    const Items head = entityFields(axis);

    // The copy already holds points. Class version 0 ends the read after the store, so the points
    // have to be unchanged while the line group is filled in.
    VTLAxisEntity old(axis);
    EXPECT_EQ(readInto(old, head + Items{uint32(0), int32(1), int32(1), text(L"LINE_GROUP"), text(L"G"), uint32(0)}),
              Acad::eOk);
    EXPECT_EQ(old.GetLineGroup(), L"G");
    EXPECT_EQ(old.GetStartPoint(), AcGePoint3d(1, 2, 0));

    VTLAxisEntity newer;
    // Both version numbers are checked: first the class's, behind an empty store of version 1,
    // then the store's own.
    EXPECT_EQ(readInto(newer, head + Items{uint32(1), int32(0), uint32(2)}), Acad::eMakeMeProxy);
    EXPECT_EQ(readInto(newer, head + Items{uint32(2)}), Acad::eMakeMeProxy);

    // A missing bubble type reads as -1; the read stops at the error.
    VTLAxisEntity cut;
    // Set to 1 beforehand, so the -1 found later must come from the read. The record stops right
    // after the four derived points, where the bubble type would follow.
    cut.SetTypeBubble(1);
    const Items truncated = head + Items{uint32(1),
                                         int32(0),
                                         uint32(1),
                                         point(0, 0, 0),
                                         point(1, 0, 0),
                                         text(L""),
                                         softId(AcDbObjectId()),
                                         real(0),
                                         point(0, 0, 0),
                                         point(1, 0, 0),
                                         point(0, 0, 0),
                                         point(1, 0, 0)};
    EXPECT_NE(readInto(cut, truncated), Acad::eOk);
    EXPECT_EQ(cut.GetTypeBubble(), -1);
}

TEST_F(AxisEntity, ANewerClassVersionInADrawingBecomesAProxy) {
    std::wstring className;
    // The record returned is the proxy's and not an axis's, so it is searched for two texts
    // instead of being compared whole.
    const Items record = throughDrawingFile(new NewerAxis(), className);
    EXPECT_EQ(className, L"AcDbProxyEntity");
    // The proxy keeps the class's name and notice.
    EXPECT_THAT(record, testing::Contains(text(L"VTLAxisEntity")));
    EXPECT_THAT(record, testing::Contains(text(VTLAxisEntity::desc()->appName())));
}

}  // namespace
