#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "host/curves/AcDbArc.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "trials/KernelCheck.h"
#include "trials/Sections.h"
#include "trials/Trials.h"

// Faces of a solid taken apart and united again, as a cope takes the cutting side of its cutter.

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<std::unique_ptr<AcDbSurface>> facesOf(const AcDb3dSolid& solid) {
    AcDbSurface* raw = nullptr;
    EXPECT_EQ(AcDbSurface::createFrom(&solid, raw), Acad::eOk);
    const std::unique_ptr<AcDbSurface> whole(raw);
    std::vector<std::unique_ptr<AcDbSurface>> faces;
    AcDbVoidPtrArray pieces;
    if (whole == nullptr || whole->explode(pieces) != Acad::eOk) return faces;
    for (void* piece : pieces) {
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(piece));
        if (auto* surface = AcDbSurface::cast(entity.get())) {
            entity.release();
            faces.emplace_back(surface);
        } else if (auto* region = AcDbRegion::cast(entity.get())) {
            AcDbSurface* sheet = nullptr;
            EXPECT_EQ(AcDbSurface::createFrom(region, sheet), Acad::eOk);
            faces.emplace_back(sheet);
        }
    }
    return faces;
}

/// The faces united one at a time, in order; null where a union fails.
std::unique_ptr<AcDbSurface> unitedOneByOne(std::vector<std::unique_ptr<AcDbSurface>>& faces) {
    std::unique_ptr<AcDbSurface> answer = std::move(faces.front());
    for (size_t i = 1; i < faces.size(); ++i) {
        AcDbSurface* united = nullptr;
        if (answer->booleanUnion(faces[i].get(), united) != Acad::eOk || united == nullptr) return nullptr;
        answer.reset(united);
    }
    return answer;
}

std::unique_ptr<AcDb3dSolid> box(double x, double y, double z, const AcGeVector3d& at) {
    auto solid = std::make_unique<AcDb3dSolid>();
    EXPECT_EQ(solid->createBox(x, y, z), Acad::eOk);
    solid->transformBy(AcGeMatrix3d().setToTranslation(at));
    return solid;
}

double areaOf(const AcDbSurface& surface) {
    double area = -1;
    EXPECT_EQ(surface.getArea(area), Acad::eOk);
    return area;
}

}  // namespace

// An I 200 wide and 300 deep, flanges 20 and web 10 thick, lofted to itself round a quarter of an arc of radius 800 is
// the I turned about the arc's axis: each side is a side of the outline turned, of its length times the distance of
// its middle from the axis times the turn (Pappus), and the two ends are the I. Its twelve sides are B-spline faces
// that the kernel's Boolean met afresh along each shared edge, some seconds for the lot.
TEST(SurfaceUnion, FacesOfALoftUniteIntoItsWholeSurface) {
    constexpr double radius = 800, width = 200, depth = 300, flange = 20, web = 10, turn = kPi / 2;
    AcDbArc path({0, 0, 0}, {0, 0, 1}, radius, 0, turn);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    AcArray<AcDbEntity*> sections, guides;
    for (const double at : {0.0, turn}) {
        const AcGePoint3d onPath(radius * std::cos(at), radius * std::sin(at), 0);
        regions.push_back(trials::makeRegion(trials::iSection(depth, width, flange, web),
                                             {onPath, AcGeVector3d(std::cos(at), std::sin(at), 0), {0, 0, 1}}));
        ASSERT_NE(regions.back(), nullptr);
        sections.append(regions.back().get());
    }
    AcDbLoftOptions options;
    options.setNormal(AcDbLoftOptions::kNoNormal);
    AcDb3dSolid loft;
    ASSERT_EQ(loft.createLoftedSolid(sections, guides, &path, options), Acad::eOk);
    std::vector<std::unique_ptr<AcDbSurface>> faces = facesOf(loft);
    ASSERT_EQ(faces.size(), 14u);

    // The outline's sides as (count, length, distance of the middle from the axis), the width across the radius.
    const double halfWidth = width / 2, halfWeb = web / 2, webDepth = depth - 2 * flange;
    const double outstand = halfWidth - halfWeb, outstandMiddle = (halfWidth + halfWeb) / 2;
    const double sides[][3] = {
        {2, width, radius},               // the flanges' outer faces
        {2, flange, radius - halfWidth},  // the flanges' tips
        {2, flange, radius + halfWidth},
        {2, outstand, radius - outstandMiddle},  // the flanges' inner faces
        {2, outstand, radius + outstandMiddle},
        {1, webDepth, radius - halfWeb},  // the web's sides
        {1, webDepth, radius + halfWeb},
    };
    double expected = 2 * (2 * width * flange + web * webDepth);
    for (const auto& side : sides) expected += side[0] * side[1] * side[2] * turn;

    const double start = trials::threadSeconds();
    const std::unique_ptr<AcDbSurface> united = unitedOneByOne(faces);
    const double seconds = trials::threadSeconds() - start;
    ASSERT_NE(united, nullptr);
    EXPECT_EQ(trials::kernelFaces(united->body()), 14);
    EXPECT_NEAR(trials::kernelArea(united->body()), expected, 1e-8 * expected);
    EXPECT_LT(seconds, trials::sanitized() ? 2.0 : 0.5);
}

// Faces that are not of one solid are united as any others: the tops of two boxes 2 across, one a unit along the
// other, overlap by half, and a top moved along itself overlaps its own solid's top by half.
TEST(SurfaceUnion, FacesOfOtherSolidsOrMovedOffTheirsAreUnitedByTheirOverlap) {
    const auto one = box(2, 2, 2, {0, 0, 0}), two = box(2, 2, 2, {1, 0, 0});
    const auto topOf = [](std::vector<std::unique_ptr<AcDbSurface>>& faces) -> std::unique_ptr<AcDbSurface> {
        for (auto& face : faces) {
            AcDbExtents extents;
            if (face->getGeomExtents(extents) == Acad::eOk && extents.minPoint().z > 0.5) return std::move(face);
        }
        return nullptr;
    };
    auto ofOne = facesOf(*one), ofTwo = facesOf(*two), again = facesOf(*one);
    const auto top = topOf(ofOne), otherTop = topOf(ofTwo), movedTop = topOf(again);
    ASSERT_TRUE(top && otherTop && movedTop);
    ASSERT_EQ(movedTop->transformBy(AcGeMatrix3d().setToTranslation({1, 0, 0})), Acad::eOk);
    for (const AcDbSurface* other : {otherTop.get(), movedTop.get()}) {
        AcDbSurface* united = nullptr;
        ASSERT_EQ(top->booleanUnion(other, united), Acad::eOk);
        const std::unique_ptr<AcDbSurface> owned(united);
        EXPECT_NEAR(areaOf(*owned), 6, 1e-9);
    }
    // A face united with itself is that face.
    AcDbSurface* itself = nullptr;
    ASSERT_EQ(top->booleanUnion(top.get(), itself), Acad::eOk);
    const std::unique_ptr<AcDbSurface> owned(itself);
    EXPECT_NEAR(areaOf(*owned), 4, 1e-9);
    EXPECT_EQ(trials::kernelFaces(owned->body()), 1);
}

// Faces of a box turned and moved, united in any order with repeats, with the whole surface of the box or with the
// answer so far, hold each face picked once: as many faces as picked, weighing their sides' products, and exploding
// into as many.
TEST(SurfaceUnion, FacesOfOneSolidUnitedWithRepeatsHoldEachFaceOnce) {
    trials::Random random(0x5af3c0de11ull);
    for (int trial = 0; trial < 30; ++trial) {
        const double x = random.uniform(1, 50), y = random.uniform(1, 50), z = random.uniform(1, 50);
        const double angle = random.uniform(0, 6);
        const AcGeVector3d axis = random.direction();
        const double shift = random.uniform(-1e3, 1e3);
        SCOPED_TRACE(testing::Message() << "box " << x << " " << y << " " << z << " turned " << angle);
        const auto solid = box(x, y, z, {shift, 7, -3});
        solid->transformBy(AcGeMatrix3d::rotation(angle, axis, AcGePoint3d::kOrigin));
        AcDbSurface* raw = nullptr;
        ASSERT_EQ(AcDbSurface::createFrom(solid.get(), raw), Acad::eOk);
        const std::unique_ptr<AcDbSurface> whole(raw);
        auto faces = facesOf(*solid);
        ASSERT_EQ(faces.size(), 6u);
        std::vector<bool> picked(6, false);
        const int first = random.integer(0, 5);
        picked[first] = true;
        auto answer = std::make_unique<AcDbSurface>(*faces[first]);
        const int steps = random.integer(1, 10);
        for (int step = 0; step < steps; ++step) {
            const int pick = random.integer(0, 7);  // a face, the whole surface, or the answer itself
            const AcDbSurface* other = pick < 6 ? faces[pick].get() : pick == 6 ? whole.get() : answer.get();
            AcDbSurface* united = nullptr;
            ASSERT_EQ(answer->booleanUnion(other, united), Acad::eOk);
            answer.reset(united);
            if (pick < 6) picked[pick] = true;
            if (pick == 6) picked.assign(6, true);
        }
        double expected = 0;
        int count = 0;
        for (int face = 0; face < 6; ++face) {
            const double area = areaOf(*faces[face]);
            EXPECT_TRUE(std::abs(area - x * y) < 1e-9 * area || std::abs(area - y * z) < 1e-9 * area ||
                        std::abs(area - x * z) < 1e-9 * area);
            if (picked[face]) expected += area, ++count;
        }
        EXPECT_EQ(trials::kernelFaces(answer->body()), count);
        EXPECT_NEAR(areaOf(*answer), expected, 1e-9 * expected);
        if (count > 1) {
            AcDbVoidPtrArray pieces;
            ASSERT_EQ(answer->explode(pieces), Acad::eOk);
            EXPECT_EQ(pieces.length(), count);
            for (void* piece : pieces) delete static_cast<AcDbEntity*>(piece);
        }
    }
}
