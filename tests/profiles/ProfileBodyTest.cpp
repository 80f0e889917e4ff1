#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ProfileFixture.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGePoint2d.h"
#include "vantrel/profiles/CWideFlangeSection.h"

namespace {

const AcGePoint3d kStart(10, 20, 30), kEnd(40, 60, 150);  // a skew line of length 130
constexpr double kLength = 130;

/// A profile's keys, its area and its centroid seen from an insertion point at pick location 2 (bottom right):
/// `along` on the direction axis, `up` on the vertical axis. All worked out by hand from the outline.
struct BodyCase {
    const char* name;
    int type;
    Keys keys;
    double area;
    double along;
    double up;
};

const BodyCase kCases[] = {
    // 2 flanges 150 x 10 and a web 280 x 6, symmetric about B at (75, 150).
    {"wide flange", kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}, 4680, -75, 150},
    // Flanges 1600 at x 40, web 180 x 6 at x 3.
    {"channel",
     kChannel,
     {{L"DEPTH", 200}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}, {L"XBAR", 20}},
     2680,
     67240.0 / 2680 - 80,
     100},
    // Legs 10 x 100 at (5, 50) and 70 x 10 at (45, 5).
    {"angle",
     kAngle,
     {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}, {L"XBAR", 20}, {L"YBAR ", 30}},
     1700,
     36500.0 / 1700 - 80,
     53500.0 / 1700},
    // Flange 1000 at y 195, stem 190 x 8 at y 95; the pick grid's bottom row lies 100 below B, which is 150 up.
    {"tee",
     kTee,
     {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 8}, {L"YBAR ", 50}},
     2520,
     -50,
     339400.0 / 2520 - 50},
    {"tube", kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TDES", 10}}, 200 * 100 - 180 * 80, -50, 100},
    {"round bar", kRoundBar, {{L"DEPTH", 100}}, kPi * 50 * 50, -50, 50},
    {"flat bar", kFlatBar, {{L"WIDTH", 100}, {L"TDES", 10}}, 1000, -5, 50},
    {"pipe", kStructuralPipe, {{L"DEPTH", 100}, {L"TDES", 5}}, kPi*(50 * 50 - 45 * 45), -50, 50},
    // Top flange 75 x 3 at (37.5, 198.5), web 3 x 194 at (73.5, 100), bottom flange 65 x 3 at (104.5, 1.5).
    {"Z",
     kZShape,
     {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}},
     1002,
     71592.0 / 1002 - 137,
     103155.0 / 1002},
    // Web 2 x 200 at x 1, flanges 73 x 2 at x 38.5, lips 2 x 18 at x 74.
    {"lipped channel",
     kChannelLip,
     {{L"DEPTH", 200}, {L"WIDTH", 75}, {L"TF", 2}, {L"LIP1", 20}},
     764,
     16970.0 / 764 - 75,
     100},
    // Leg 1 2 x 100 at (1, 50), leg 2 58 x 2 at (31, 99), lips 2 x 13 at (59, 91.5) and 13 x 2 at (8.5, 1).
    {"lipped angle",
     kAngleLip,
     {{L"DEPTH", 100}, {L"WIDTH", 60}, {L"TDES", 2}, {L"LIP1", 15}, {L"XBAR", 20}, {L"YBAR ", 40}},
     368,
     5551.0 / 368 - 60,
     23889.0 / 368},
};

std::unique_ptr<SteelComponentData> onSkewLine(const BodyCase& c, double rotation, bool mirror) {
    auto data = profileOf(c.type, c.keys);
    data->set_normal((kEnd - kStart).normal());
    data->set_rotate_angle(rotation);
    data->set_is_mirror(mirror);
    data->set_insertion_point(kStart);
    data->set_pick_location(2);
    data->set_path_extrude(new AcDbLine(kStart, kEnd));
    return data;
}

AcGeVector3d centroidOffset(const SteelComponentData& data, const BodyCase& c) {
    return data.getDirection() * c.along + data.getVertical() * c.up;
}

Mass built(SteelComponentData& data) {
    AcDb3dSolid solid;
    EXPECT_TRUE(data.create3DSolid(&solid));
    return massOf(solid);
}

TEST(ProfileBody, VolumeAndCentroidOnASkewLine) {
    const AcGePoint3d middle = kStart + (kEnd - kStart) / 2;
    for (const BodyCase& c : kCases) {
        for (const auto& [rotation, mirror] : {std::pair{0.7, false}, std::pair{2.5, true}}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << rotation << " " << mirror);
            const auto data = onSkewLine(c, rotation, mirror);
            const Mass mass = built(*data);
            EXPECT_NEAR(mass.volume, c.area * kLength, 1e-6 * c.area * kLength);
            expectNear(mass.centroid, middle + centroidOffset(*data, c), 1e-6);
        }
    }
}

TEST(ProfileBody, VolumeOnAnArcAndAPolyline) {
    for (const BodyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A quarter arc of radius 500 about the origin from (500, 0, 0): the centroid sweeps a quarter circle whose
        // radius grows by its outward (+x) offset at the start.
        auto onArc = profileOf(c.type, c.keys);
        onArc->set_normal({0, 1, 0});
        onArc->set_insertion_point({500, 0, 0});
        onArc->set_pick_location(2);
        onArc->set_path_extrude(new AcDbArc({0, 0, 0}, {0, 0, 1}, 500, 0, kPi / 2));
        const double outward = centroidOffset(*onArc, c).x;
        EXPECT_NEAR(built(*onArc).volume, c.area * (500 + outward) * kPi / 2, 1e-6 * c.area * 1000);

        // An open L with a mitred corner: each leg's centroid line is 400 plus the offset outward (-y at the start).
        auto onPolyline = profileOf(c.type, c.keys);
        auto* path = new AcDbPolyline();
        const AcGePoint2d corners[] = {{0, 0}, {400, 0}, {400, 400}};
        for (unsigned int i = 0; i < 3; ++i) path->addVertexAt(i, corners[i]);
        onPolyline->set_normal({1, 0, 0});
        onPolyline->set_pick_location(2);
        onPolyline->set_path_extrude(path);
        const double outside = -centroidOffset(*onPolyline, c).y;
        EXPECT_NEAR(built(*onPolyline).volume, c.area * 2 * (400 + outside), 1e-6 * c.area * 1000);
    }
}

TEST(ProfileBody, RebuildingGivesTheSameBodyAndLeavesTheData) {
    for (const BodyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto data = onSkewLine(c, 0.7, true);
        // The round bar's centre line runs through its centre once it is built, whatever the pick location.
        if (c.type == kRoundBar) data->set_center_line_pos(1);
        AcDbRecordingFiler before, after;
        data->dwgOutFields(&before);
        AcDb3dSolid solid;
        ASSERT_TRUE(data->create3DSolid(&solid));
        const Mass first = massOf(solid);
        ASSERT_TRUE(data->create3DSolid(&solid));
        const Mass second = massOf(solid);
        data->dwgOutFields(&after);
        EXPECT_EQ(after.items(), before.items());
        EXPECT_NEAR(second.volume, first.volume, 1e-9 * first.volume);
        expectNear(second.centroid, first.centroid, 1e-9);
    }
}

TEST(ProfileBody, ReadBackBuildsTheSameBody) {
    for (const BodyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto data = onSkewLine(c, 2.5, true);
        data->set_trim_end(4);
        AcDbRecordingFiler filer;
        ASSERT_EQ(data->dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        const std::unique_ptr<SteelComponentData> read(SteelComponentData::CreateDataFromType(c.type));
        ASSERT_EQ(read->dwgInFields(&filer), Acad::eOk);
        const Mass expected = built(*data), actual = built(*read);
        EXPECT_NEAR(actual.volume, c.area * (kLength - 4), 1e-6 * c.area * kLength);
        EXPECT_NEAR(actual.volume, expected.volume, 1e-9 * expected.volume);
        expectNear(actual.centroid, expected.centroid, 1e-9);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(actual.products[i], expected.products[i], 1e-6 * std::abs(expected.products[i]) + 1e-6);
    }
}

TEST(ProfileBody, RebuiltAfterAMoveIsTheMovedBody) {
    const AcGeMatrix3d turn = AcGeMatrix3d().setToRotation(1.1, AcGeVector3d(1, 2, 3).normal(), {4, 5, 6});
    const AcGeMatrix3d mirror = AcGeMatrix3d().setToMirroring(AcGePlane({1, 2, 3}, AcGeVector3d(3, -1, 2).normal()));
    const struct {
        const char* name;
        AcGeMatrix3d matrix;
    } moves[] = {{"turn", turn}, {"mirror", mirror}, {"mirror then turn", turn * mirror}};
    for (const BodyCase& c : kCases) {
        for (const auto& move : moves) {
            SCOPED_TRACE(testing::Message() << c.name << " " << move.name);
            const auto data = onSkewLine(c, 0.7, false);
            AcDb3dSolid old;
            ASSERT_TRUE(data->create3DSolid(&old));
            old.transformBy(move.matrix);
            data->transformBy(move.matrix);
            AcDb3dSolid rebuilt;
            ASSERT_TRUE(data->create3DSolid(&rebuilt));
            const Mass expected = massOf(old), actual = massOf(rebuilt);
            EXPECT_NEAR(actual.volume, expected.volume, 1e-6 * expected.volume);
            expectNear(actual.centroid, expected.centroid, 1e-6);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(actual.products[i], expected.products[i], 1e-6 * std::abs(expected.products[i]) + 1e-3);
            }
        }
    }
}

TEST(ProfileBody, FactoryMakesEachProfileWithItsCodes) {
    const struct {
        int type, programCode, loops;
    } cases[] = {{kWideFlange, 501, 1},       {kChannel, 502, 1},    {kAngle, 503, 1},   {kTee, 504, 1},
                 {kStructuralTubing, 505, 2}, {kRoundBar, 506, 1},   {kFlatBar, 507, 1}, {kStructuralPipe, 508, 1},
                 {kZShape, 509, 1},           {kChannelLip, 512, 1}, {kAngleLip, 513, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::unique_ptr<SteelComponentData> data(SteelComponentData::CreateDataFromType(c.type));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->get_section_type(), c.type);
        EXPECT_EQ(data->get_version_comp(), 1);
        EXPECT_EQ(data->getProgramCode(), c.programCode);
        EXPECT_EQ(data->getNumberCollectionMesh(), c.loops);
        data->SetDoubleValueAtField(L"DEPTH", 42);
        const std::unique_ptr<SteelComponentData> copy(data->clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getProgramCode(), c.programCode);
        EXPECT_EQ(copy->GetDoubleValueAtField(L"DEPTH"), 42);
    }
    EXPECT_EQ(CWideFlangeSection().get_version_comp(), -1);  // made outside the factory: no version stored
}

}  // namespace
