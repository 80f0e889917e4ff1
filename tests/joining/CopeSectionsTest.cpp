#include <gtest/gtest.h>

#include <string>

#include "CopeFixture.h"

namespace {

/// A cutting member along world X through the origin: its direction D is -Y and its vertical V is +Z.
const AcGePoint3d kCutterStart(0, 0, 0), kCutterEnd(1000, 0, 0);

const Keys kBeamKeys = {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}};

struct CutterCase {
    const char* name;
    int type;
    Keys keys;
};

const CutterCase kCutters[] = {
    {"wide flange", kWideFlange, {{L"DEPTH", 300}, {L"WIDTH", 150}, {L"TF", 10}, {L"TW", 6}}},
    {"channel", kChannel, {{L"DEPTH", 200}, {L"BF", 80}, {L"TF", 10}, {L"TW", 6}, {L"XBAR", 20}}},
    {"angle", kAngle, {{L"DEPTH", 100}, {L"WIDTH", 80}, {L"TF", 10}, {L"XBAR", 20}, {L"YBAR ", 30}}},
    {"tee", kTee, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TF", 10}, {L"TW", 8}, {L"YBAR ", 50}}},
    {"tube", kStructuralTubing, {{L"DEPTH", 200}, {L"WIDTH", 100}, {L"TDES", 10}}},
    {"flat bar", kFlatBar, {{L"WIDTH", 100}, {L"TDES", 10}}},
    {"Z", kZShape, {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}}},
    {"lipped Z", kZShape, {{L"DEPTH", 200}, {L"TDES", 3}, {L"LEG1", 75}, {L"LEG2", 65}, {L"LIP1", 20}}},
    {"double angle", kDoubleAngle, {{L"DEPTH", 100}, {L"WIDTH", 75}, {L"TF", 8}, {L"S", 10}}},
    {"lipped channel", kChannelLip, {{L"DEPTH", 200}, {L"WIDTH", 75}, {L"TF", 2}, {L"LIP1", 20}, {L"XBAR", 25}}},
    {"lipped angle",
     kAngleLip,
     {{L"DEPTH", 100}, {L"WIDTH", 60}, {L"TDES", 2}, {L"LIP1", 15}, {L"XBAR", 20}, {L"YBAR ", 40}}},
    {"concrete rectangle", kConcreteRectangular, {{L"DEPTH", 400}, {L"WIDTH", 300}}},
};

/// The coped beam ends on the cutter's axis, coming from one side of it.
struct Approach {
    const char* name;
    AcGePoint3d start;
};

const Approach kApproaches[] = {
    {"minus side", {500, 900, 0}},
    {"plus side", {500, -900, 0}},
    {"first face", {500, 0, 900}},
    {"second face", {500, 0, -900}},
};

struct Allowance {
    double gap, setback;
};

const Allowance kAllowances[] = {{0, 0}, {5, 0}, {0, 8}, {5, 8}};

/// Cases whose cut keeps some of the cutter's steel inside the beam, by the outline rules themselves.
bool leavesSteel(const CutterCase& cutter, const Approach& approach) {
    const std::string name = cutter.name, side = approach.name;
    // The lipped Z's side cuts stop at the inner face of the flange that carries the lip.
    if (name == "lipped Z") return side == "minus side" || side == "plus side";
    return false;
}

class CopeSections : public MemberTest {};

TEST_F(CopeSections, EveryCutterSideLeavesAValidBodyClearOfTheCutter) {
    for (const CutterCase& cutter : kCutters) {
        auto b = memberOf(cutter.type, cutter.keys, kCutterStart, kCutterEnd);
        ASSERT_TRUE(b);
        for (const Approach& approach : kApproaches) {
            for (const Allowance& allowance : kAllowances) {
                SCOPED_TRACE(std::string(cutter.name) + ", " + approach.name + ", gap " +
                             std::to_string(allowance.gap) + ", setback " + std::to_string(allowance.setback));
                auto a = memberOf(kWideFlange, kBeamKeys, approach.start, {500, 0, 0});
                const double before = massOf(*a).volume;
                const CopeResult result = cope(*a, *b, allowance.gap, allowance.setback);
                EXPECT_EQ(result.surfaces.size(), result.dirs.length());
                ASSERT_FALSE(result.solids.empty());
                const auto coped = copedBody(*a, result);
                ASSERT_TRUE(coped);
                const double after = massOf(*coped).volume;
                EXPECT_GT(after, 0.0);
                if (leavesSteel(cutter, approach)) continue;
                EXPECT_LT(after, before - 1.0);
                EXPECT_LT(sharedVolume(*coped, *b), 1e-3);
            }
        }
    }
}

}  // namespace
