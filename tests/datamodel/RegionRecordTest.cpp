/*
 * Region fields are written to a recording filer and read back, and the rebuilt regions are
 * compared with what went in. The record holds a name, a count and then, for each boundary curve,
 * its class name and data; reading makes a new region from these curves. Helpers build regions
 * from curves, combine them and pass them on by unique_ptr until the field takes them over. Shapes
 * are mostly compared by area, which doesn't depend on how the edges are ordered or split, and the
 * last tests feed in records written by hand.
 */
#include <gmock/gmock.h>

#include <memory>
#include <numbers>
#include <vector>

#include "Records.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/DataField.h"

using namespace records;

namespace {

using Curves = std::vector<std::unique_ptr<AcDbCurve>>;

// The curves are only borrowed, while the region made from them belongs to the caller. Pointers
// pass through the void arrays as AcDbEntity*, so both directions cast through that type. The
// result is null if no region was made.
std::unique_ptr<AcDbRegion> regionOf(const Curves& curves) {
    AcDbVoidPtrArray segments, made;
    for (const auto& curve : curves) segments.append(static_cast<AcDbEntity*>(curve.get()));
    EXPECT_EQ(AcDbRegion::createFromCurves(segments, made), Acad::eOk);
    EXPECT_EQ(made.length(), 1);
    // Surplus regions have already failed the length check, but they are still owned here and
    // would leak.
    for (int i = 1; i < made.length(); ++i) delete static_cast<AcDbEntity*>(made[i]);
    return std::unique_ptr<AcDbRegion>(made.isEmpty() ? nullptr : static_cast<AcDbRegion*>(made[0]));
}

/// An axis-parallel square of the given side about the centre, as one closed polyline.
std::unique_ptr<AcDbRegion> square(double cx, double cy, double side) {
    auto outline = std::make_unique<AcDbPolyline>();
    const double h = side / 2;
    // Counter-clockwise from the lower left: square(5, 5, 10) gives h = 5 and the corners (0,0),
    // (10,0), (10,10), (0,10).
    const AcGePoint2d corners[] = {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
    for (unsigned int i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);
    Curves curves;
    curves.push_back(std::move(outline));
    return regionOf(curves);
}

std::unique_ptr<AcDbRegion> disc(const AcGePoint3d& centre, double radius) {
    Curves curves;
    curves.push_back(std::make_unique<AcDbCircle>(centre, AcGeVector3d::kZAxis, radius));
    return regionOf(curves);
}

std::unique_ptr<AcDbRegion> combined(std::unique_ptr<AcDbRegion> first, AcDb::BoolOperType operation,
                                     std::unique_ptr<AcDbRegion> second) {
    // The result is left in first; second stays owned by its parameter and is freed on return.
    EXPECT_EQ(first->booleanOper(operation, second.get()), Acad::eOk);
    return first;
}

// Gives -1, which no real area can be, for a null region or a failed query, so a comparison fails
// instead of crashing.
double areaOf(const AcDbRegion* region) {
    double area = -1;
    if (region == nullptr || region->getArea(area) != Acad::eOk) return -1;
    return area;
}

/// The region filed in a type-14 field and read back into a new one.
std::unique_ptr<DataField> roundTrip(std::unique_ptr<AcDbRegion> region, Items* record = nullptr) {
    DataField field(L"Shape", kFieldRegion);
    // The field takes over the region here, so the unique_ptr must let go of it.
    field.SetRegionValue(region.release());
    AcDbRecordingFiler filer;
    EXPECT_EQ(field.dwgOutFields(&filer), Acad::eOk);
    if (record != nullptr) *record = filer.items();
    // Writing leaves the filer at its end, so it goes back to the start before the read.
    filer.rewind();
    auto read = std::make_unique<DataField>(CString(), kFieldRegion);
    EXPECT_EQ(read->dwgInFields(&filer), Acad::eOk);
    // The read has to use up exactly what was written; a leftover item would be taken for the next
    // field's data.
    EXPECT_TRUE(filer.atEndOfRecord());
    return read;
}

constexpr double pi = std::numbers::pi;

}  // namespace

TEST(RegionRecord, ASquareIsItsFourEdgesAsLines) {
    Items record;
    const auto read = roundTrip(square(5, 5, 10), &record);
    // Name and count, then three items for each edge: 2 + 4 * 3 = 14. The last line runs back to
    // the first corner.
    EXPECT_EQ(record, (Items{text(L"Shape"), int32(4), text(L"AcDbLine"), point(0, 0, 0), point(10, 0, 0),
                             text(L"AcDbLine"), point(10, 0, 0), point(10, 10, 0), text(L"AcDbLine"), point(10, 10, 0),
                             point(0, 10, 0), text(L"AcDbLine"), point(0, 10, 0), point(0, 0, 0)}));
    EXPECT_NEAR(areaOf(read->GetRegionValue()), 100, 1e-9);
}

TEST(RegionRecord, HolesAndSeparatePiecesSurviveTheRoundTrip) {
    const struct {
        const char* what;
        // A plain function pointer, so a region is built only when its case runs and failures
        // inside the helpers carry the case's trace.
        std::unique_ptr<AcDbRegion> (*make)();
        double area;
    } cases[] = {
        {"round hole",
         [] {
             return combined(square(5, 5, 10), AcDb::kBoolSubtract, disc({5, 5, 0}, 2));
         },
         100 - 4 * pi},
        {"two pieces", [] { return combined(square(0, 0, 2), AcDb::kBoolUnite, square(10, 0, 4)); }, 4 + 16},
        {"island in a hole",
         [] {
             // The frame has 100 - 36 = 64; the island lies within the hole without touching it
             // and brings the area to 68.
             auto frame = combined(square(0, 0, 10), AcDb::kBoolSubtract, square(0, 0, 6));
             return combined(std::move(frame), AcDb::kBoolUnite, square(0, 0, 2));
         },
         100 - 36 + 4},
        {"two holes",
         [] {
             auto plate = combined(square(0, 0, 10), AcDb::kBoolSubtract, disc({-2.5, 0, 0}, 1));
             return combined(std::move(plate), AcDb::kBoolSubtract, disc({2.5, 0, 0}, 1));
         },
         100 - 2 * pi},
        {"tilted with a hole",
         [] {
             auto plate = combined(square(5, 5, 10), AcDb::kBoolSubtract, disc({5, 5, 0}, 2));
             // A turn of 30 degrees about an axis that doesn't pass through the origin takes the
             // plate out of the XY plane but keeps its area.
             plate->transformBy(AcGeMatrix3d::rotation(pi / 6, AcGeVector3d(1, 1, 0).normal(), {3, 0, 7}));
             return plate;
         },
         100 - 4 * pi},
        {"mirrored with a hole",
         [] {
             auto plate = combined(square(5, 5, 10), AcDb::kBoolSubtract, disc({5, 5, 0}, 2));
             // The mirror takes (x, y, 0) to (0, y, -x), so the plate ends up in the plane x = 0
             // with its handedness reversed.
             plate->transformBy(AcGeMatrix3d::mirroring(AcGePlane({0, 0, 0}, AcGeVector3d(1, 0, 1).normal())));
             return plate;
         },
         100 - 4 * pi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<AcDbRegion> region = c.make();
        // Checked before the region is given away, so that a wrong area further down points to the
        // filing and not to the construction.
        ASSERT_NEAR(areaOf(region.get()), c.area, 1e-6);
        const auto read = roundTrip(std::move(region));
        EXPECT_NEAR(areaOf(read->GetRegionValue()), c.area, 1e-6);
    }
}

TEST(RegionRecord, AnEllipticalEdgeComesBackWhole) {
    Curves curves;
    curves.push_back(
        std::make_unique<AcDbEllipse>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5));
    Items record;
    const auto read = roundTrip(regionOf(curves), &record);
    // Name, count and class name take three items, which leaves four for the ellipse itself. The
    // test must stop here if the record is shorter, because record[2] is read next.
    ASSERT_EQ(record.size(), 7u);
    EXPECT_EQ(record[2], text(L"AcDbEllipse"));
    // The major radius is 4 and the ratio 0.5, so the minor radius is 2 and the area 8 * pi.
    EXPECT_NEAR(areaOf(read->GetRegionValue()), pi * 4 * 2, 1e-6);
}

TEST(RegionRecord, ReadingRebuildsFromHandWrittenCurvesOrLeavesNoValue) {
    AcDbRecordingFiler filer;
    fill(filer, {text(L"T"), int32(1), text(L"AcDbCircle"), point(1, 1, 0), real(1), vector(0, 0, 1)});
    DataField field(CString(), kFieldRegion);
    EXPECT_EQ(field.dwgInFields(&filer), Acad::eOk);
    EXPECT_NEAR(areaOf(field.GetRegionValue()), pi, 1e-9);

    // The field still holds the circle's region, so the null below also shows that a read discards
    // the old value. The record itself is well formed, hence the status eOk.
    fill(filer, {text(L"T"), int32(1), text(L"AcDbLine"), point(0, 0, 0), point(1, 0, 0)});  // no loop
    EXPECT_EQ(field.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(field.GetRegionValue(), nullptr);
    EXPECT_EQ(field.type, kFieldRegion);
}

TEST(RegionRecord, AClassThatIsNoCurveStopsTheReadAsAProxy) {
    // One name is no class at all, the other is a real class that isn't a curve; both have to end
    // the same way.
    for (const wchar_t* name : {L"NoSuchCurve", L"AcDbRegion"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        AcDbRecordingFiler filer;
        fill(filer, {text(L"T"), int32(2), text(name), int32(1), text(L"AcDbLine"), point(0, 0, 0), point(1, 0, 0)});
        DataField field(CString(), kFieldRegion);
        EXPECT_EQ(field.dwgInFields(&filer), Acad::eMakeMeProxy);
        // Name, count and class name have been read; the items after them are left untouched.
        EXPECT_EQ(filer.position(), 3u);
        EXPECT_EQ(field.GetRegionValue(), nullptr);
    }
}

TEST(RegionRecord, AnyOtherCurveClassFilesItself) {
    AcDb3dPolyline triangle(AcDb::k3dSimplePoly, {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, true);
    AcDbRecordingFiler own;
    ASSERT_EQ(triangle.dwgOutFields(&own), Acad::eOk);
    AcDbRecordingFiler filer;
    // The polyline's own output is placed behind the class name, so this test needs no knowledge
    // of its items. The first list has to be spelled as Items, since a bare braced list can't be
    // an operand of +.
    fill(filer, Items{text(L"T"), int32(1), text(L"AcDb3dPolyline")} + own.items());
    DataField field(CString(), kFieldRegion);
    EXPECT_EQ(field.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEndOfRecord());
    // The closing edge from (0,3) to (0,0) comes from the closed flag; the right triangle has the
    // area 4 * 3 / 2 = 6.
    EXPECT_NEAR(areaOf(field.GetRegionValue()), 6, 1e-9);
}
