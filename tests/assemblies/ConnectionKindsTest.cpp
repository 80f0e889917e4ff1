/*
 * Exercises the connection data classes from outside: type codes, joint ids, the key and stored
 * type behind each accessor, filing to a record and back, and copying. The accessors are tested by
 * table: a KeyedValue row pairs a key with a setter and a getter, and expectKeyedValues or
 * expectDoubleStore runs the rows against new connections. The two runners stand for two storage
 * rules, counts kept as integers or counts kept as doubles, so a row has to go to the runner that
 * matches its class. The filing test passes data through ProxyAssemblyComponent, which takes over
 * the data pointer and, on reading, builds the class from the filed type code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <typeinfo>

#include "assemblies/EntityFixture.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbRecordingFiler.h"
#include "vantrel/assemblies/AnchorBoltConnection.h"
#include "vantrel/assemblies/ClipAngleConnection.h"
#include "vantrel/assemblies/DoubleSideClipAngle.h"
#include "vantrel/assemblies/PostWithSupportDetailing.h"
#include "vantrel/assemblies/ShearConnection.h"
#include "vantrel/assemblies/SpliceConnection.h"
#include "vantrel/assemblies/StiffenerConnection.h"

namespace {

class ConnectionKinds : public EntityTest {
protected:
    /// A new line in model space; only its id matters.
    static AcDbObjectId someObject() { return append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); }
};

constexpr double kPi = 3.14159265358979323846;

/// One keyed accessor pair: the key it must reach, whether the store keeps an integer there, and how to set and
/// get it on a connection of class C.
template <class C>
struct KeyedValue {
    // Doubles as the trace text, so a failed expectation names the row it came from.
    const wchar_t* key;
    // Picks the neutral value (-1 or 0), the test value (7 or 12.5) and the typed store getter in
    // expectKeyedValues. expectDoubleStore does not look at it.
    bool integer;
    // Takes a double for integer accessors too, so that both sorts fit in one table; the integer
    // rows cast inside the lambda.
    std::function<void(C&, double)> set;
    std::function<double(const C&)> get;
};

/// Every getter answers the neutral value of its stored type on a new connection (-1 for an integer, 0 for a
/// double); each setter stores under its own key, with its own type, and its getter reads it back.
template <class C>
void expectKeyedValues(const std::vector<KeyedValue<C>>& values) {
    // Const and never written, so the first loop shows that the getters work on a const connection
    // and answer before any setter has run.
    const C fresh;
    for (const auto& value : values) {
        SCOPED_TRACE(testing::Message() << value.key);
        EXPECT_EQ(value.get(fresh), value.integer ? -1 : 0);
    }
    for (const auto& value : values) {
        SCOPED_TRACE(testing::Message() << value.key);
        // A new connection for each row: a setter that wrote under another row's key could
        // otherwise be hidden by a value left from an earlier row.
        C connection;
        // 7 differs from both neutral values. 12.5 has a fraction, so a path through an int would
        // give 12 and fail, and it is exact in binary, so comparing with EXPECT_EQ is sound.
        const double stored = value.integer ? 7 : 12.5;
        value.set(connection, stored);
        EXPECT_EQ(value.get(connection), stored);
        // The store is read by the literal key as well, because a setter and a getter that shared
        // the same wrong key would still agree with each other.
        if (value.integer) {
            EXPECT_EQ(connection.GetIntegerValueAtField(value.key), 7);
        } else {
            EXPECT_EQ(connection.GetDoubleValueAtField(value.key), 12.5);
            // The 0 differs from the -1 that an integer getter answers on a new connection: here
            // the key exists but holds another type.
            EXPECT_EQ(connection.GetIntegerValueAtField(value.key), 0);  // a double is there, not an integer
        }
    }
}

// Pastes Set and Get onto the name: INT_VALUE(C, L"B_COLOR", BoltColor) calls SetBoltColor and
// GetBoltColor. The casts join the int accessors to the double signatures of KeyedValue and lose
// nothing for the whole numbers that the runners pass to integer rows.
#define INT_VALUE(C, key, name)                                              \
    KeyedValue<C> {                                                          \
        key, true, [](C& c, double v) { c.Set##name(static_cast<int>(v)); }, \
            [](const C& c) { return static_cast<double>(c.Get##name()); }    \
    }
// Leaves the integer flag false. For expectDoubleStore, which ignores the flag, the choice between
// the two macros depends just on whether the accessor itself takes an int or a double.
#define DOUBLE_VALUE(C, key, name)                                                                   \
    KeyedValue<C> {                                                                                  \
        key, false, [](C& c, double v) { c.Set##name(v); }, [](const C& c) { return c.Get##name(); } \
    }

TEST_F(ConnectionKinds, EachKindCarriesItsTypeCodeAndOneJointId) {
    EXPECT_EQ(ClipAngleConnection().get_assembly_type(), kAssemblyClipAngle);
    EXPECT_EQ(SpliceConnection().get_assembly_type(), kAssemblySplice);
    EXPECT_EQ(StiffenerConnection().get_assembly_type(), kAssemblyStiffener);
    EXPECT_EQ(AnchorBoltConnection().get_assembly_type(), kAssemblyAnchorBolt);
    EXPECT_EQ(ShearConnection().get_assembly_type(), kAssemblyShear);
    // No code of its own: it answers the code of a plain connection, which is why the record test
    // below expects it to read back as SteelConnection.
    EXPECT_EQ(PostWithSupportDetailing().get_assembly_type(), kAssemblyConnection);
    // The numbers are pinned as well as the names, because the filed code decides which class is
    // made on reading. Renumbering the constants would turn stored records into other classes.
    EXPECT_EQ(kAssemblyClipAngle, 11);
    EXPECT_EQ(kAssemblySplice, 12);
    EXPECT_EQ(kAssemblyStiffener, 13);
    EXPECT_EQ(kAssemblyAnchorBolt, 14);
    EXPECT_EQ(kAssemblyShear, 15);

    const AcDbObjectId jointId = someObject();
    ClipAngleConnection clip;
    ShearConnection shear;
    SpliceConnection splice;
    StiffenerConnection stiffener;
    // The braced list holds the arrays by value, taken while the joint ids are still null. The
    // second loop therefore has to call getJoints again after the setters.
    for (const AcArray<AcDbObjectId>& ids :
         {clip.getJoints(), shear.getJoints(), splice.getJoints(), stiffener.getJoints()}) {
        // An unset joint still counts as one entry, with a null id. The assertion also stops the
        // test before ids[0] is read from an empty array.
        ASSERT_EQ(ids.length(), 1);
        EXPECT_TRUE(ids[0].isNull());
    }
    clip.set_steel_joint(jointId);
    shear.set_steel_joint(jointId);
    splice.set_steel_joint(jointId);
    stiffener.set_steel_joint(jointId);
    for (const AcArray<AcDbObjectId>& ids :
         {clip.getJoints(), shear.getJoints(), splice.getJoints(), stiffener.getJoints()}) {
        EXPECT_EQ(ids, AcArray<AcDbObjectId>({jointId}));
    }
    // The exception to the rule above: a new DoubleSideClipAngle lists no joint at all, not one
    // null id.
    EXPECT_TRUE(DoubleSideClipAngle().getJoints().isEmpty());
    for (SteelAssemblyComponentData* data :
         std::initializer_list<SteelAssemblyComponentData*>{&clip, &shear, &splice, &stiffener}) {
        // A null argument is accepted and answered with true by the four classes in the list.
        EXPECT_TRUE(data->CreateElements(nullptr));
        // The stored version and the current one are separate: a new connection answers -1 for the
        // first until something stores it, and 1 for the second.
        EXPECT_EQ(data->get_assembly_comp_version(), -1);
        EXPECT_EQ(data->get_current_assembly_comp_version(), 1);
    }
}

TEST_F(ConnectionKinds, ClipAngleValuesKeepTheirKeysAndTypes) {
    using C = ClipAngleConnection;
    // C is named because a braced list gives the compiler nothing to deduce it from. The counts
    // are integers in this class, so a new one answers -1 for them; the record test below relies
    // on that for the column count it leaves unset. Key and accessor name can differ, as with
    // COPE_GAP behind GapDistance, so renaming a key fails here even when setter and getter still
    // agree.
    expectKeyedValues<C>({
        INT_VALUE(C, L"B_COLOR", BoltColor),
        INT_VALUE(C, L"B_COL_COUNT", BoltColumnCount),
        DOUBLE_VALUE(C, L"B_COL_SPACE", BoltColumnSpacing),
        INT_VALUE(C, L"B_ROW_COUNT", BoltRowCount),
        DOUBLE_VALUE(C, L"B_ROW_SPACE", BoltRowSpacing),
        DOUBLE_VALUE(C, L"B_X_OFF", BoltXOffset),
        DOUBLE_VALUE(C, L"B_Y_OFF", BoltYOffset),
        DOUBLE_VALUE(C, L"CLIP_LENGTH", ClipAngleLength),
        INT_VALUE(C, L"CLIP_ANGLE_WELD_AT", ClipAngleWeldAt),
        DOUBLE_VALUE(C, L"ECC", DistaceFromCenter),
        DOUBLE_VALUE(C, L"COPE_GAP", GapDistance),
        INT_VALUE(C, L"LONG_SIDE", LongLegSide),
    });
}

/// Shear and splice connections store every value as a double, counts included: a new one answers 0 for all.
template <class C>
void expectDoubleStore(const std::vector<KeyedValue<C>>& values) {
    // The neutral value is 0 for counts too, because a getter that returns an int converts the 0.0
    // of a missing double. With integer storage the same count would answer -1.
    const C fresh;
    for (const auto& value : values) {
        SCOPED_TRACE(testing::Message() << value.key);
        EXPECT_EQ(value.get(fresh), 0);
        C connection;
        // A whole number passes through the int accessors unchanged, so one value serves both
        // sorts of row; 12.5 would come back from a count as 12.
        value.set(connection, 3);
        EXPECT_EQ(connection.GetDoubleValueAtField(value.key), 3.0);
        // A count stored as an integer would answer 3 here, so the 0 proves that the field holds a
        // double although its accessor takes an int.
        EXPECT_EQ(connection.GetIntegerValueAtField(value.key), 0);
        EXPECT_EQ(value.get(connection), 3);
    }
}

TEST_F(ConnectionKinds, ShearAndSpliceStoreEveryValueAsADouble) {
    using S = ShearConnection;
    // The gap is kept under "S" here and under "COPE_GAP" in the clip angle, so the same accessor
    // name does not mean the same key in both classes.
    expectDoubleStore<S>({
        INT_VALUE(S, L"B_COL_COUNT", BoltColumnCount),
        DOUBLE_VALUE(S, L"B_COL_SPACE", BoltColumnSpacing),
        INT_VALUE(S, L"B_ROW_COUNT", BoltRowCount),
        DOUBLE_VALUE(S, L"B_ROW_SPACE", BoltRowSpacing),
        DOUBLE_VALUE(S, L"B_X_OFF", BoltXOffset),
        DOUBLE_VALUE(S, L"B_Y_OFF", BoltYOffset),
        INT_VALUE(S, L"CONNECT_PLACE", ConnectionPlace),
        DOUBLE_VALUE(S, L"S", GapDistance),
        DOUBLE_VALUE(S, L"PLATE_HEI", PlateHeight),
        DOUBLE_VALUE(S, L"PLATE_LEN", PlateLength),
    });
    using P = SpliceConnection;
    // Each row pairs a flange value with its web counterpart. The keys are not formed by swapping
    // the prefix: F_X_OFF stands beside WEB_XOFFSET, but F_PLATE_X_OFF beside WEB_PLATE_X_OFF.
    // Deriving one key from the other would miss the stored field.
    expectDoubleStore<P>({
        INT_VALUE(P, L"F_COL_COUNT", FlangeColumnCount),       INT_VALUE(P, L"WEB_COL_COUNT", WebColumnCount),
        DOUBLE_VALUE(P, L"F_COL_SPACE", FlangeColumnSpacing),  DOUBLE_VALUE(P, L"WEB_COL_SPACE", WebColumnSpacing),
        INT_VALUE(P, L"F_ROW_COUNT", FlangeRowCount),          INT_VALUE(P, L"WEB_ROW_COUNT", WebRowCount),
        DOUBLE_VALUE(P, L"F_ROW_SPACE", FlangeRowSpacing),     DOUBLE_VALUE(P, L"WEB_ROW_SPACE", WebRowSpacing),
        DOUBLE_VALUE(P, L"F_X_OFF", FlangeBoltXOffset),        DOUBLE_VALUE(P, L"WEB_XOFFSET", WebBoltXOffset),
        DOUBLE_VALUE(P, L"F_Y_OFF", FlangeBoltYOffset),        DOUBLE_VALUE(P, L"WEB_YOFFSET", WebBoltYOffset),
        DOUBLE_VALUE(P, L"F_PLATE_LEN", FlangePlateLength),    DOUBLE_VALUE(P, L"WEB_PLATE_LEN", WebPlateLength),
        DOUBLE_VALUE(P, L"F_PLATE_WID", FlangePlateWidth),     DOUBLE_VALUE(P, L"WEB_PLATE_WID", WebPlateWidth),
        DOUBLE_VALUE(P, L"F_PLATE_X_OFF", FlangePlateXOffset), DOUBLE_VALUE(P, L"WEB_PLATE_X_OFF", WebPlateXOffset),
        DOUBLE_VALUE(P, L"F_PLATE_Y_OFF", FlangePlateYOffset), DOUBLE_VALUE(P, L"WEB_PLATE_Y_OFF", WebPlateYOffset),
    });
}

TEST_F(ConnectionKinds, StoredCountsReadBackTruncatedTowardZero) {
    // 2.9 gives 2 and -2.9 gives -2, so rounding (3 and -3) and rounding down (-3 for the second)
    // both fail. Converting a double that is out of range, or a NaN, to int is undefined in C++,
    // so the getters have to settle those values before any cast: 1e20 becomes the largest int,
    // -1e20 the smallest, and NaN 0.
    const struct {
        double stored;
        int count;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {0.5, 0},
                 // A damaged record holds values that no int can take: they read as the end of the range.
                 {1e20, std::numeric_limits<int>::max()},
                 {-1e20, std::numeric_limits<int>::min()},
                 {std::nan(""), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ShearConnection shear;
        // Written through the raw store, since SetBoltRowCount takes an int and could not put 2.9
        // or a NaN there.
        shear.SetDoubleValueAtField(L"B_ROW_COUNT", c.stored);
        EXPECT_EQ(shear.GetBoltRowCount(), c.count);
        SpliceConnection splice;
        splice.SetDoubleValueAtField(L"WEB_COL_COUNT", c.stored);
        EXPECT_EQ(splice.GetWebColumnCount(), c.count);
    }
}

/// The keyed values of a bolt pattern through a plate, the same keys in the anchor-bolt and straight-bolt classes.
template <class C>
std::vector<KeyedValue<C>> plateBoltValues() {
    // Written out by hand because these classes spell their accessors with a small set and get,
    // which the two macros cannot paste. The lambdas are generic in C, so a class fits if it has
    // the same accessor names.
    return {
        {L"BPL_CONT_NUM_COL", true, [](C& c, double v) { c.setPlateColumnCount(static_cast<int>(v)); },
         [](const C& c) { return static_cast<double>(c.getPlateColumnCount()); }},
        {L"BPL_CONT_NUM_ROW", true, [](C& c, double v) { c.setPlateRowCount(static_cast<int>(v)); },
         [](const C& c) { return static_cast<double>(c.getPlateRowCount()); }},
        {L"BPL_CONT_COL_SPACE", false, [](C& c, double v) { c.setPlateColumnSpacing(v); },
         [](const C& c) { return c.getPlateColumnSpacing(); }},
        {L"BPL_CONT_ROW_SPACE", false, [](C& c, double v) { c.setPlateRowSpacing(v); },
         [](const C& c) { return c.getPlateRowSpacing(); }},
        {L"BPL_CONT_DIA_HOLE", false, [](C& c, double v) { c.setPlateHoleDiameter(v); },
         [](const C& c) { return c.getPlateHoleDiameter(); }},
        {L"BPL_CONT_HOLE_ROT", false, [](C& c, double v) { c.setPlateHoleRotation(v); },
         [](const C& c) { return c.getPlateHoleRotation(); }},
        {L"BPL_CONT_HOLE_X_OFF", false, [](C& c, double v) { c.setPlateHoleXOffset(v); },
         [](const C& c) { return c.getPlateHoleXOffset(); }},
        {L"BPL_CONT_HOLE_Y_OFF", false, [](C& c, double v) { c.setPlateHoleYOffset(v); },
         [](const C& c) { return c.getPlateHoleYOffset(); }},
        {L"BPL_CONT_ROT", false, [](C& c, double v) { c.setPlateRotation(v); },
         [](const C& c) { return c.getPlateRotation(); }},
        {L"BPL_CONT_SLOTTED_LEN", false, [](C& c, double v) { c.setPlateSlottedLength(v); },
         [](const C& c) { return c.getPlateSlottedLength(); }},
        {L"BASE_PLATE_WEIGHT", false, [](C& c, double v) { c.setBasePlateWeight(v); },
         [](const C& c) { return c.getBasePlateWeight(); }},
    };
}

TEST_F(ConnectionKinds, BoltPatternsThroughAPlateShareTheirKeys) {
    auto anchor = plateBoltValues<AnchorBoltConnection>();
    // Added apart from the shared rows: both classes keep the direction under the same key, but
    // the accessor names carry the class's own word, so the template cannot name them.
    anchor.push_back({L"BPL_CONT_DIRECT_BOLT", true,
                      [](AnchorBoltConnection& c, double v) { c.setAnchorBoltDirection(static_cast<int>(v)); },
                      [](const AnchorBoltConnection& c) { return static_cast<double>(c.getAnchorBoltDirection()); }});
    // The class is deduced from the vector's element type, so it need not be named as for the
    // braced lists above.
    expectKeyedValues(anchor);
    auto straight = plateBoltValues<StraightBoltConnection>();
    straight.push_back(
        {L"BPL_CONT_DIRECT_BOLT", true,
         [](StraightBoltConnection& c, double v) { c.setStraightBoltDirection(static_cast<int>(v)); },
         [](const StraightBoltConnection& c) { return static_cast<double>(c.getStraightBoltDirection()); }});
    expectKeyedValues(straight);

    // The bolt angle is written only; the store gives it back.
    AnchorBoltConnection anchorBolt;
    anchorBolt.setAnchorBoltAngle(30.0);
    EXPECT_EQ(anchorBolt.GetDoubleValueAtField(L"BPL_CONT_BOLT_ANGLE"), 30.0);
    StraightBoltConnection straightBolt;
    straightBolt.setStraightBoltAngle(45.0);
    EXPECT_EQ(straightBolt.GetDoubleValueAtField(L"BPL_CONT_BOLT_ANGLE"), 45.0);
}

TEST_F(ConnectionKinds, AnAnchorBoltConnectionMovesWholeAndOffersNoGrips) {
    AnchorBoltConnection anchor;
    EXPECT_EQ(anchor.get_current_assembly_comp_version(), 1);
    EXPECT_EQ(anchor.GetAnchorBoltData(), nullptr);
    // Slot 0 is the one that GetAnchorBoltData reads. Until it is filled the getter answers null,
    // so callers have to check it.
    anchor.SetMemberDataAt(anchor.initElementByType(kFlatBar), 0);
    ASSERT_NE(anchor.GetAnchorBoltData(), nullptr);
    EXPECT_EQ(anchor.GetAnchorBoltData()->get_section_type(), kFlatBar);

    AcArray<AcDbGripData*> grips;
    // Having no grips counts as success: the status is eOk and the array stays empty. The entity
    // argument may be null.
    EXPECT_EQ(anchor.getGripPoints(nullptr, grips, 1, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_TRUE(grips.isEmpty());
    AcGePoint3dArray points;
    EXPECT_EQ(anchor.GetStretchPoints(points), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_TRUE(anchor.CreateElements(nullptr));

    anchor.set_start_point({1, 1, 1});
    anchor.set_end_point({2, 2, 2});
    // The index array is empty and both ends still move by the full offset: (1, 1, 1) becomes (11,
    // 1, 1) and (2, 2, 2) becomes (12, 2, 2).
    EXPECT_EQ(anchor.MoveStretchPointsAt(AcArray<int>(), {10, 0, 0}), Acad::eOk);
    EXPECT_EQ(anchor.get_start_point(), AcGePoint3d(11, 1, 1));
    EXPECT_EQ(anchor.get_end_point(), AcGePoint3d(12, 2, 2));
    anchor.set_v_direct(AcGeVector3d::kXAxis);
    // A quarter turn about z takes (x, y, z) to (-y, x, z): the start (11, 1, 1) goes to (-1, 11,
    // 1), and the x direction turns into y.
    EXPECT_EQ(anchor.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin)),
              Acad::eOk);
    // Compared with a tolerance because the cosine of kPi / 2 is not exactly zero in floating
    // point.
    expectNear(anchor.get_start_point(), {-1, 11, 1}, 1e-9);
    EXPECT_TRUE(anchor.get_v_direct().isEqualTo(AcGeVector3d::kYAxis));
}

TEST_F(ConnectionKinds, RecordsAreThePlainConnectionRecordAndReadBackIntoTheirClass) {
    // Each kind is filed exactly as a plain connection; its run-time ids are not filed.
    const AcDbObjectId jointId = someObject(), member = someObject();
    // Made on the heap because the entity below takes over the pointer.
    auto clip = std::make_unique<ClipAngleConnection>();
    clip->SetBoltRowCount(4);
    clip->SetClipAngleLength(230);
    // Slot 0 is read back as the clip angle data and slot 1 as the bolt data, so the two different
    // section types would reveal a swap.
    clip->SetMemberDataAt(clip->initElementByType(kAngle), 0);
    clip->SetMemberDataAt(clip->initElementByType(kFlatBar), 1);
    clip->set_steel_joint(jointId);
    // These ids are filled so that the comparison with the plain record below would show them if
    // they were filed.
    clip->SetClipAngleIds({member});
    clip->SetBotlIds({member, jointId});
    clip->set_steel_supportmember(member);
    clip->set_steel_objectmember(jointId);
    clip->set_connection_type(2);
    clip->addJoint(::joint(member, jointId));

    AcDbRecordingFiler written, plain;
    ASSERT_EQ(clip->dwgOut(&written), Acad::eOk);
    // The qualified call bypasses the override and writes the base record of the same object, so
    // equal items mean that ClipAngleConnection adds nothing of its own.
    ASSERT_EQ(clip->SteelConnection::dwgOut(&plain), Acad::eOk);
    EXPECT_EQ(written.items(), plain.items());

    // Through the assembly entity, whose factory makes the class of the filed code.
    ProxyAssemblyComponent entity(clip.release());
    AcDbRecordingFiler filer(AcDb::kFileFiler);
    ASSERT_EQ(entity.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    ProxyAssemblyComponent read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // The cast succeeds only if reading made a ClipAngleConnection, not a plain connection with
    // the same fields.
    const auto* back = dynamic_cast<const ClipAngleConnection*>(read.get_steel_data_for_read());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetBoltRowCount(), 4);
    EXPECT_EQ(back->GetClipAngleLength(), 230);
    // This count was not set before writing; it is still missing after the round trip and does not
    // turn into 0.
    EXPECT_EQ(back->GetBoltColumnCount(), -1);
    ASSERT_NE(back->get_clipangle_data(), nullptr);
    EXPECT_EQ(back->get_clipangle_data()->get_section_type(), kAngle);
    ASSERT_NE(back->get_bolt_data(), nullptr);
    EXPECT_EQ(back->get_bolt_data()->get_section_type(), kFlatBar);
    EXPECT_EQ(back->get_connection_type(), 2);
    ASSERT_EQ(back->get_joints().length(), 1);
    EXPECT_EQ(back->get_joints()[0]->get_primary_id(), member);
    // From here on the ids that were set before writing come back null or empty, while the joint
    // added with addJoint survives above because the joint list is part of the record. Code that
    // needs these ids after a read has to set them again.
    EXPECT_TRUE(back->get_steel_joint().isNull());
    EXPECT_TRUE(back->GetClipAngleIds().isEmpty());
    EXPECT_TRUE(back->GetBotlIds().isEmpty());
    EXPECT_TRUE(back->get_steel_supportmember().isNull());
    EXPECT_TRUE(back->get_steel_objectmember().isNull());

    const struct {
        SteelAssemblyComponentData* data;
        // Held by reference, since std::type_info cannot be copied.
        const std::type_info& type;
    } kinds[] = {{new SpliceConnection(), typeid(SpliceConnection)},
                 {new StiffenerConnection(), typeid(StiffenerConnection)},
                 {new AnchorBoltConnection(), typeid(AnchorBoltConnection)},
                 {new ShearConnection(), typeid(ShearConnection)},
                 {new PostWithSupportDetailing(), typeid(SteelConnection)}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.type.name());
        // The entity takes over the pointer from the table, so each row can be used just once.
        ProxyAssemblyComponent source(kind.data);
        AcDbRecordingFiler record(AcDb::kFileFiler);
        ASSERT_EQ(source.dwgOutFields(&record), Acad::eOk);
        record.rewind();
        ProxyAssemblyComponent target;
        ASSERT_EQ(target.dwgInFields(&record), Acad::eOk);
        ASSERT_NE(target.get_steel_data_for_read(), nullptr);
        // Compares exact classes. A dynamic_cast would also accept a derived class and could not
        // tell PostWithSupportDetailing from the plain connection it is read back as.
        EXPECT_EQ(dataClassOf(target), kind.type);
    }
}

TEST_F(ConnectionKinds, CopiesCarryTheRunTimeIdsAndOwnTheirTemplates) {
    const AcDbObjectId jointId = someObject(), member = someObject();
    ClipAngleConnection clip;
    clip.set_steel_joint(jointId);
    clip.SetClipAngleIds({member});
    clip.SetBotlIds({jointId});
    clip.set_steel_supportmember(member);
    clip.set_steel_objectmember(jointId);
    // A keyed value is set along with the ids, so the copy is checked for both the stored fields
    // and the run-time members.
    clip.SetGapDistance(12);
    clip.SetMemberDataAt(clip.initElementByType(kAngle), 0);

    // duplicate() returns a new object that the caller owns. Unlike a filed record, it carries the
    // run-time ids along.
    const std::unique_ptr<SteelAssemblyComponentData> copy(clip.duplicate());
    const auto* duplicate = dynamic_cast<const ClipAngleConnection*>(copy.get());
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(duplicate->get_steel_joint(), jointId);
    EXPECT_EQ(duplicate->GetClipAngleIds(), AcArray<AcDbObjectId>({member}));
    EXPECT_EQ(duplicate->GetBotlIds(), AcArray<AcDbObjectId>({jointId}));
    EXPECT_EQ(duplicate->get_steel_supportmember(), member);
    EXPECT_EQ(duplicate->get_steel_objectmember(), jointId);
    EXPECT_EQ(duplicate->GetGapDistance(), 12);
    ASSERT_NE(duplicate->get_clipangle_data(), nullptr);
    // The pointers have to differ: with a shared template, destroying one connection would leave
    // the other with a dangling pointer.
    EXPECT_NE(duplicate->get_clipangle_data(), clip.get_clipangle_data());

    ClipAngleConnection assigned;
    // Slot 1 is filled here and empty in clip, so the null bolt data afterwards shows that
    // assignment replaces the old templates and does not merge them.
    assigned.SetMemberDataAt(assigned.initElementByType(kFlatBar), 1);
    assigned = clip;
    EXPECT_EQ(assigned.get_bolt_data(), nullptr);
    EXPECT_EQ(assigned.get_steel_joint(), jointId);

    for (const SteelAssemblyComponentData* source : std::initializer_list<const SteelAssemblyComponentData*>{
             new ShearConnection(), new SpliceConnection(), new StiffenerConnection(), new AnchorBoltConnection(),
             new PostWithSupportDetailing()}) {
        // Takes ownership at the top of the loop body, so the source is freed even when an
        // expectation fails.
        const std::unique_ptr<const SteelAssemblyComponentData> owned(source);
        const std::unique_ptr<SteelAssemblyComponentData> made(source->duplicate());
        const SteelAssemblyComponentData& copy = *made;
        // typeid on these references gives the dynamic class, so a duplicate() inherited without
        // an override would show up as its base. PostWithSupportDetailing has to copy as itself,
        // although it reads back from a record as a plain connection.
        EXPECT_EQ(typeid(copy), typeid(*source));
    }
}

}  // namespace
