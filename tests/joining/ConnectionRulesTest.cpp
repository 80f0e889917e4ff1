/*
 * Checks the geometry and bookkeeping that DbxUtils applies when steel members are joined: gusset
 * planes, bolt grids, plate positions, shared connections, assembly constraints and the search for
 * an assembly by type. The geometric tests build members in memory and compare the results with
 * coordinates worked out by hand, many of them around one base point far from the origin, so that
 * a result tied to the world origin shows up. The tests about constraints and assembly types
 * append their objects first, because those functions work on object ids. Null or dataless input
 * is expected to give an empty array, false, a null id or the world origin, depending on the
 * function.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "CopeFixture.h"
#include "vantrel/assemblies/AssemblyTypeCode.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"

namespace {

// Members along world X, far from the origin: N is +X, D is -Y and V is +Z; the base point is the insertion point.
const AcGePoint3d kFar(12000, -7000, 3500);
// Added to a start point, this gives a member 1000 long whose end differs from its start in x
// alone.
const AcGeVector3d kAlong(1000, 0, 0);

// One plane as the caller should get it. The point is compared too, so a plane that coincides
// geometrically but reports another point on itself fails.
struct ExpectedPlane {
    AcGePoint3d point;
    AcGeVector3d normal;
};

// The array reference fixes the expected count at six when compiling. A wrong length ends only
// this helper, since ASSERT returns from the function it stands in, and the calling test carries
// on. Normals are compared with their sense, so a flipped one fails.
void expectPlanes(const AcArray<AcGePlane>& planes, const ExpectedPlane (&expected)[6]) {
    ASSERT_EQ(planes.length(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectNear(planes[i].pointOnPlane(), expected[i].point, 1e-6);
        EXPECT_TRUE(planes[i].normal().isEqualTo(expected[i].normal))
            << planes[i].normal().x << " " << planes[i].normal().y << " " << planes[i].normal().z;
    }
}

/// Assembly data of a given type code and nothing else.
class TypedAssembly : public SteelAssemblyComponentData {
public:
    explicit TypedAssembly(int type) { set_assembly_type(type); }
    int get_assembly_comp_version() const override { return 1; }
    int get_current_assembly_comp_version() const override { return 1; }
    Acad::ErrorStatus getGripPoints(const AcDbObject*, AcArray<AcDbGripData*>&, double, int, const AcGeVector3d&,
                                    int) override {
        return Acad::eOk;
    }
    // Copies as TypedAssembly, so the copy keeps these overrides instead of being cut down to the
    // base class.
    SteelAssemblyComponentData* duplicate() const override { return new TypedAssembly(*this); }
};

class ConnectionRules : public MemberTest {};

TEST_F(ConnectionRules, GussetPlanesOfAWideFlangeAndAPipeLieOnTheirOuterFaces) {
    // P = perp(N) = +Y and Q = P x N = -Z. The wide flange's corners lie 75 across and 150 up; the pipe's 100.
    const AcGeVector3d y = AcGeVector3d::kYAxis, z = AcGeVector3d::kZAxis;
    auto flange =
        memberOf(kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}, kFar, kFar + kAlong);
    // With kFar at (12000, -7000, 3500), pa is (12000, -6925, 3350) and pb is (12000, -7075,
    // 3650), which are diagonally opposite corners of the section.
    const AcGePoint3d pa = kFar + y * 75 - z * 150, pb = kFar - y * 75 + z * 150;
    // The order matters to the checks by index: three planes facing along Z, then three along Y,
    // and in each group first corner, base point, opposite corner. The base point plane shares the
    // normal of the first corner; the opposite corner faces the other way.
    expectPlanes(DbxUtils::GetPlaneToPlacementGussetplateForBracing(flange.get()),
                 {{pa, -z}, {kFar, -z}, {pb, z}, {pa, y}, {kFar, y}, {pb, -y}});
    // A tube 200 deep and 100 wide takes opposite corners of its outer outline: 50 across and 100 up.
    auto tube = memberOf(kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TDES", 8}}, kFar, kFar + kAlong);
    // The tube's corners are measured from the base point it reports, so nothing is assumed here
    // about where that lies relative to kFar.
    const AcGePoint3d t = tube->GetBasePointToDrawFromInsertPoint();
    const AcGePoint3d ta = t + y * 50 - z * 100, tb = t - y * 50 + z * 100;
    expectPlanes(DbxUtils::GetPlaneToPlacementGussetplateForBracing(tube.get()),
                 {{ta, -z}, {t, -z}, {tb, z}, {ta, y}, {t, y}, {tb, -y}});
    // A pipe running the other way has its normal turned to +X first: the same planes.
    const AcGePoint3d ends[] = {kFar, kFar + kAlong};
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        const AcGePoint3d start = ends[reversed ? 1 : 0], end = ends[reversed ? 0 : 1];
        auto pipe = memberOf(kStructuralPipe, {{L"DEPTH", 200}, {L"TDES", 8}}, start, end);
        const AcGePoint3d c = pipe->GetBasePointToDrawFromInsertPoint();
        expectNear(c, start, 1e-9);
        // The offsets are the same for both directions, while c moves from x = 12000 to x = 13000
        // in the reversed run. If N stayed at -X, the same P would give Q = +Z and the corners
        // would change sides.
        const AcGePoint3d ra = c + y * 100 - z * 100, rb = c - y * 100 + z * 100;
        expectPlanes(DbxUtils::GetPlaneToPlacementGussetplateForBracing(pipe.get()),
                     {{ra, -z}, {c, -z}, {rb, z}, {ra, y}, {c, y}, {rb, -y}});
    }
}

TEST_F(ConnectionRules, GussetPlanesOfFlatSidedSectionsReachTheirExtremes) {
    // One row per section type, each with the dimensions it is built from. L"YBAR " ends in a
    // space and is a different string from one without it, so trimming it would set another key.
    const struct {
        const char* name;
        int type;
        Keys keys;
    } cases[] = {
        {"angle", kAngle, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}, {L"XBAR", 20}, {L"YBAR ", 30}}},
        {"channel", kChannel, {{L"DEPTH", 200}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}, {L"XBAR", 20}}},
        {"flat bar", kFlatBar, {{L"WIDTH", 100}, {L"TDES", 10}}},
        {"tee", kTee, {{L"DEPTH", 150}, {L"WIDTH", 120}, {L"TF", 12}, {L"TW", 8}, {L"YBAR ", 40}}},
        {"double angle", kDoubleAngle, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}, {L"S", 12}, {L"YBAR ", 30}}},
    };
    const AcGeVector3d v = AcGeVector3d::kZAxis, d = -AcGeVector3d::kYAxis;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto member = memberOf(c.type, c.keys, kFar, kFar + kAlong);
        const AcArray<AcGePlane> planes = DbxUtils::GetPlaneToPlacementGussetplateForBracing(member.get());
        ASSERT_EQ(planes.length(), 6);
        // The same order as for the wide flange: -Z, -Z, +Z, then +Y, +Y, -Y.
        const AcGeVector3d normals[] = {-v, -v, v, -d, -d, d};
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(planes[i].normal().isEqualTo(normals[i])) << i;
        const AcGePoint3d base = member->GetBasePointToDrawFromInsertPoint();
        // Planes 1 and 4 pass through the base point and not through a corner, so they are left
        // out of the comparison with the extents below.
        expectNear(planes[1].pointOnPlane(), base, 1e-9);
        expectNear(planes[4].pointOnPlane(), base, 1e-9);
        // The two corners lie on opposite extremes of the section in both directions.
        const AcDbExtents box = massOf(*member).extents;
        // Which of the two corners is the lower one is left open, hence min and max. Two corners
        // on the same side would still fail one of the two checks.
        const double low = planes[0].pointOnPlane().z, high = planes[2].pointOnPlane().z;
        EXPECT_NEAR(std::min(low, high), box.minPoint().z, 1e-6);
        EXPECT_NEAR(std::max(low, high), box.maxPoint().z, 1e-6);
        const double first = planes[3].pointOnPlane().y, second = planes[5].pointOnPlane().y;
        EXPECT_NEAR(std::min(first, second), box.minPoint().y, 1e-6);
        EXPECT_NEAR(std::max(first, second), box.maxPoint().y, 1e-6);
    }
}

TEST_F(ConnectionRules, GussetPlanesOfOtherSectionsMoveWithTheMember) {
    // A Z shape 200 deep with legs of 75 and 65: its bounding profile places the corners, not the world origin.
    const Keys keys = {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}};
    // The two members differ only in position, so their planes may differ only by the shift kFar.
    auto near = memberOf(kZShape, keys, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + kAlong);
    auto far = memberOf(kZShape, keys, kFar, kFar + kAlong);
    const AcArray<AcGePlane> nearPlanes = DbxUtils::GetPlaneToPlacementGussetplateForBracing(near.get());
    const AcArray<AcGePlane> farPlanes = DbxUtils::GetPlaneToPlacementGussetplateForBracing(far.get());
    ASSERT_EQ(nearPlanes.length(), 6);
    ASSERT_EQ(farPlanes.length(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // A corner taken from the world origin would be the same for both members and miss this by
        // more than 14000.
        expectNear(farPlanes[i].pointOnPlane(), nearPlanes[i].pointOnPlane() + kFar.asVector(), 1e-6);
        EXPECT_TRUE(farPlanes[i].normal().isEqualTo(nearPlanes[i].normal()));
    }
    // The corners stand symmetrically about the base point, and not on it.
    const AcGePoint3d pa = farPlanes[0].pointOnPlane(), pb = farPlanes[2].pointOnPlane();
    expectNear(pa + (pb - pa) * 0.5, kFar, 1e-6);
    // Two corners that both fell on the base point would pass the midpoint check above, so their
    // distance from it is checked as well.
    EXPECT_GT(pa.distanceTo(kFar), 50);
}

TEST_F(ConnectionRules, GussetPlanesNeedASection) {
    EXPECT_TRUE(DbxUtils::GetPlaneToPlacementGussetplateForBracing(nullptr).isEmpty());
    // A component that exists but was built with null data must be treated like a null pointer: no
    // planes at all, instead of six meaningless ones.
    VantrelSteelComponent empty(nullptr);
    EXPECT_TRUE(DbxUtils::GetPlaneToPlacementGussetplateForBracing(&empty).isEmpty());
}

TEST_F(ConnectionRules, BoltGridFarFromTheOriginIsCentredOnIt) {
    AcGePoint3dArray points;
    // Three rows 100 apart run along Y and two columns 50 apart along X. The first point is 10000
    // - 50 / 2 = 9975 and -20000 - 2 * 100 / 2 = -20100; x changes fastest and z stays at 350.
    ASSERT_EQ(DbxUtils::CalculateBoltPatternPointPositions({10000, -20000, 350}, points, 0, 3, 100, 2, 50), 5100);
    const AcGePoint3d expected[] = {{9975, -20100, 350},  {10025, -20100, 350}, {9975, -20000, 350},
                                    {10025, -20000, 350}, {9975, -19900, 350},  {10025, -19900, 350}};
    ASSERT_EQ(points.length(), 6);
    for (int i = 0; i < 6; ++i) expectNear(points[i], expected[i], 1e-9);
}

TEST_F(ConnectionRules, MembersSharingAConnectionMayNotBeConnectedAgain) {
    auto a = wideFlangeMember({0, 0, 0}, {1000, 0, 0});
    auto b = wideFlangeMember({0, 0, 0}, {0, 1000, 0});
    // Members that have not been put into a connection may be joined, although they meet at the
    // same start point.
    EXPECT_TRUE(DbxUtils::CheckAllowConnection(a.get(), b.get()));
    EXPECT_FALSE(DbxUtils::CheckAllowConnection(a.get(), nullptr));
    EXPECT_FALSE(DbxUtils::CheckAllowConnection(nullptr, b.get()));
    const AcDbObjectId first = append(new ProxyAssemblyComponent());
    const AcDbObjectId second = append(new ProxyAssemblyComponent());
    a->get_steel_data_for_write()->assignIntoConnection(first);
    b->get_steel_data_for_write()->assignIntoConnection(second);
    // Being in a connection is no obstacle by itself, as long as the two members are in different
    // ones.
    EXPECT_TRUE(DbxUtils::CheckAllowConnection(a.get(), b.get()));
    // Now b has been assigned to the connection that a is in, and this turns the answer to false.
    b->get_steel_data_for_write()->assignIntoConnection(first);
    EXPECT_FALSE(DbxUtils::CheckAllowConnection(a.get(), b.get()));
}

TEST_F(ConnectionRules, BeamsTakeTheAssemblyAsAConstraintOnce) {
    // The release hands the raw pointer to append, so the unique_ptr no longer deletes an object
    // that is now reached by its id.
    const AcDbObjectId beam = append(wideFlangeMember({0, 0, 0}, {1000, 0, 0}).release());
    const AcDbObjectId other = append(wideFlangeMember({0, 0, 0}, {0, 1000, 0}).release());
    AcDbObjectId assembly = append(new ProxyAssemblyComponent(new TypedAssembly(kAssemblyLadder)));
    AcArray<AcDbObjectId> beams;
    beams.append(beam);
    beams.append(assembly);  // not a member: skipped
    beams.append(other);
    DbxUtils::AddConstrainsAssemblyWithBeams(assembly, beams);
    // The overload for a single beam repeats what the list call has done for this beam. The length
    // of 1 checked below shows that the second call adds no duplicate.
    DbxUtils::AddConstrainsAssemblyWithBeams(assembly, beam);
    for (const AcDbObjectId& id : {beam, other}) {
        // The pointer object closes the member at the end of each pass, so none stays open for the
        // calls that follow.
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForRead);
        ASSERT_EQ(member.openStatus(), Acad::eOk);
        const AcArray<AcDbObjectId> constraints = member->get_steel_data_for_read()->get_constraint_ids();
        ASSERT_EQ(constraints.length(), 1);
        EXPECT_EQ(constraints[0], assembly);
    }
    AcDbObjectId none;
    // A null assembly id must leave the beam as it was, with the one constraint it got above.
    DbxUtils::AddConstrainsAssemblyWithBeams(none, other);
    AcDbObjectPointer<VantrelSteelComponent> member(other, AcDb::kForRead);
    EXPECT_EQ(member->get_steel_data_for_read()->get_constraint_ids().length(), 1);
}

TEST_F(ConnectionRules, AnAssemblyIsFoundByItsType) {
    const AcDbObjectId beam = append(wideFlangeMember({0, 0, 0}, {1000, 0, 0}).release());
    const AcDbObjectId stairId = append(new ProxyAssemblyComponent(new TypedAssembly(kAssemblyStair)));
    const AcDbObjectId ladderId = append(new ProxyAssemblyComponent(new TypedAssembly(kAssemblyLadder)));
    AcArray<AcDbObjectId> ids;
    // The null id and the beam come first, so the search has to get past entries that are not
    // assemblies before it reaches a match.
    ids.append(AcDbObjectId::kNull);
    ids.append(beam);
    ids.append(stairId);
    ids.append(ladderId);
    EXPECT_EQ(DbxUtils::findAsmIdFromList(ids, kAssemblyLadder), ladderId);
    EXPECT_EQ(DbxUtils::findAsmIdFromList(ids, kAssemblyStair), stairId);
    // Both assemblies in the list are of other types, so the search ends without a match and gives
    // the null id.
    EXPECT_EQ(DbxUtils::findAsmIdFromList(ids, kAssemblyHandRail), AcDbObjectId::kNull);
}

/// A base plate (or an end plate) 300 long, set 20 down by its y offset; no path is needed for its length.
std::unique_ptr<VantrelSteelComponent> plateOfLength(int type) {
    auto plate = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
    // Half of this value, 150, enters the position worked out in the test below.
    plate->get_steel_data_for_write()->SetDoubleValueAtField(L"DEPTH", 300);
    plate->get_steel_data_for_write()->SetDoubleValueAtField(L"BASEPLATE_Y_OFFSET", 20);
    return plate;
}

TEST_F(ConnectionRules, APlateGoesOnTheFaceThatTheLineMeets) {
    // A beam 300 deep, its vertical +Z: the plate comes 150 - 20 - 300 / 2 = -20 along it.
    auto beam = memberOf(kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}, kFar, kFar + kAlong);
    // A column 300 deep along Y, flanges 150 wide along X, centred on (5000, 4000): its flanges' outer faces
    // stand at y = 3850 and 4150, and the line along +Y takes the farthest of them.
    const AcGePoint3d foot(5000, 4000, 0);
    auto column = memberOf(kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}, foot,
                           foot + AcGeVector3d(0, 0, 3000));
    // The face positions 3850 and 4150 hold only if the column's depth runs along Y, so the test
    // stops here if it does not.
    ASSERT_TRUE(column->getVVertical().isEqualTo(AcGeVector3d::kYAxis));
    auto plate = plateOfLength(kBasePlate);
    // The line at x = 5050 runs through the flanges, which reach from 4925 to 5075, but clear of
    // the 6 thick web around x = 5000. It starts at y = 3000, before the column, and z = 1500 lies
    // within its height.
    const AcGePoint3d p(5050, 3000, 1500);
    const AcGeVector3d y = AcGeVector3d::kYAxis;
    // The y comes from the farthest face, 4150, and z from the shift along the beam's vertical:
    // 1500 - 20 = 1480.
    expectNear(DbxUtils::GetPointplateInsert(beam.get(), column.get(), plate.get(), p, y), {5050, 4150, 1480}, 1e-6);
    // A line that meets nothing places the plate from the point itself.
    expectNear(DbxUtils::GetPointplateInsert(beam.get(), column.get(), plate.get(), p, AcGeVector3d::kXAxis),
               {5050, 3000, 1480}, 1e-6);
    // Against an end plate the point itself is used too.
    auto endPlate = plateOfLength(kEndPlate);
    expectNear(DbxUtils::GetPointplateInsert(beam.get(), endPlate.get(), plate.get(), p, y), {5050, 3000, 1480}, 1e-6);
    // A plate without data goes on the face point alone, else nowhere.
    VantrelSteelComponent bare(nullptr);
    // Without data there is neither length nor offset to apply, so z stays at 1500.
    expectNear(DbxUtils::GetPointplateInsert(beam.get(), column.get(), &bare, p, y), {5050, 4150, 1500}, 1e-6);
    // With no face point and no plate data the result is the world origin; the tolerance of 0 asks
    // for it exactly.
    expectNear(DbxUtils::GetPointplateInsert(beam.get(), endPlate.get(), &bare, p, y), AcGePoint3d::kOrigin, 0);
    // Each row spoils one argument: no second member, no first member, no plate, and a second
    // member without data. The casts give the null pointers the same type as the others, as the
    // rows must share one tuple type for the list to be deduced.
    for (const auto& [m1, m2, with] :
         {std::tuple{beam.get(), static_cast<VantrelSteelComponent*>(nullptr), plate.get()},
          std::tuple{static_cast<VantrelSteelComponent*>(nullptr), column.get(), plate.get()},
          std::tuple{beam.get(), column.get(), static_cast<VantrelSteelComponent*>(nullptr)},
          std::tuple{beam.get(), &bare, plate.get()}}) {
        expectNear(DbxUtils::GetPointplateInsert(m1, m2, with, p, y), AcGePoint3d::kOrigin, 0);
    }
}

}  // namespace
