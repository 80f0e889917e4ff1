/*
 * Checks the DbxUtils functions that file curves, comparing exact sequences of items. The write
 * tests run a writer against a recording filer and compare its item list with an expected one. The
 * read tests fill a filer with such a list, run a reader and inspect the curve it makes. The
 * records hold bare values without field names, so the order of the items is the format, and a
 * changed order breaks both directions.
 */
#include <gmock/gmock.h>

#include <memory>

#include "Records.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "vantrel/geometry/DbxUtils.h"

using namespace records;

namespace {

using Reader = void (*)(AcDbDwgFiler*, AcDbCurve*&);

// Readers return nothing: the curve comes back through the reference and success or failure
// through the filer's status, which is compared with the expected one here. The pointer starts as
// null, so a reader that makes no curve yields an empty result. The caller owns the curve.
std::unique_ptr<AcDbCurve> readFrom(const Items& items, Reader read, Acad::ErrorStatus expected = Acad::eOk) {
    AcDbRecordingFiler filer;
    fill(filer, items);
    AcDbCurve* curve = nullptr;
    read(&filer, curve);
    // EXPECT and not ASSERT, because the fatal gtest macros only compile in functions returning
    // void.
    EXPECT_EQ(filer.filerStatus(), expected);
    return std::unique_ptr<AcDbCurve>(curve);
}

// Turns the vertices into point items, so they can be compared directly with a slice of a record.
Items vertexPoints(const AcDb3dPolyline& polyline) {
    Items points;
    for (const AcGePoint3d& p : polyline.vertexPoints()) points.push_back(point(p.x, p.y, p.z));
    return points;
}

}  // namespace

TEST(CurveFiling, LinesCirclesArcsAndEllipsesAreWrittenFieldByField) {
    AcDbLine line({1, 2, 3}, {4, 5, 6});
    AcDbCircle circle({1, 1, 0}, {0, 0, -1}, 2.5);
    AcDbArc arc({0, 0, 1}, {0, 0, 1}, 3, 0.5, 2.0);
    // The last two arguments, 0.5 and 3.0, limit the ellipse to an arc. They have no item in the
    // expected list, whose last real is the radius ratio.
    AcDbEllipse ellipse({0, 0, 0}, {0, 0, 1}, {4, 0, 0}, 0.5, 0.5, 3.0);
    AcDbRecordingFiler filer;
    AcDbDwgFiler* out = &filer;
    DbxUtils::WriteLine(out, &line);
    DbxUtils::WriteCircle(out, &circle);
    DbxUtils::WriteArc(out, &arc);
    DbxUtils::WriteEllipse(out, &ellipse);
    // One filer collects all four curves, 2 + 3 + 5 + 4 items. Circle and arc file the radius
    // before the normal, while the ellipse files its normal straight after the centre.
    EXPECT_EQ(filer.items(), (Items{point(1, 2, 3), point(4, 5, 6), point(1, 1, 0), real(2.5), vector(0, 0, -1),
                                    point(0, 0, 1), real(3), vector(0, 0, 1), real(0.5), real(2.0), point(0, 0, 0),
                                    vector(0, 0, 1), vector(4, 0, 0), real(0.5)}));
}

TEST(CurveFiling, WritersOfOneClassWriteNothingForAnother) {
    AcDbArc arc({0, 0, 0}, 1, 0, 1);
    AcDbLine line({0, 0, 0}, {1, 0, 0});
    AcDbRecordingFiler filer;
    AcDbDwgFiler* out = &filer;
    DbxUtils::WriteCircle(out, &arc);
    DbxUtils::WriteEllipse(out, &line);
    DbxUtils::WritePolyline(out, &arc);
    DbxUtils::WriteLine(out, nullptr);
    DbxUtils::WriteArc(out, nullptr);
    EXPECT_TRUE(filer.items().empty());
    // Unlike the other writers, this one files something for null: a count of 0. The list holds
    // just that item because the five calls before it added nothing.
    DbxUtils::writePolyLine3d(nullptr, &filer);
    EXPECT_EQ(filer.items(), Items{int32(0)});
}

TEST(CurveFiling, ReadersRebuildTheCurves) {
    const auto line = readFrom({point(1, 2, 3), point(4, 5, 6)}, DbxUtils::ReadLine);
    // The cast gives null for a curve of another class, so the ASSERT guards the dereference on
    // the next line.
    ASSERT_NE(AcDbLine::cast(line.get()), nullptr);
    EXPECT_TRUE(AcDbLine::cast(line.get())->endPoint().isEqualTo({4, 5, 6}));

    const auto circle = readFrom({point(1, 1, 0), real(2.5), vector(0, 0, -1)}, DbxUtils::ReadCircle);
    ASSERT_NE(AcDbCircle::cast(circle.get()), nullptr);
    EXPECT_EQ(AcDbCircle::cast(circle.get())->radius(), 2.5);
    EXPECT_TRUE(AcDbCircle::cast(circle.get())->normal().isEqualTo({0, 0, -1}));

    const auto arc = readFrom({point(0, 0, 1), real(3), vector(0, 0, 1), real(0.5), real(2.0)}, DbxUtils::ReadArc);
    const AcDbArc* readArc = AcDbArc::cast(arc.get());
    ASSERT_NE(readArc, nullptr);
    EXPECT_EQ(readArc->radius(), 3);
    EXPECT_DOUBLE_EQ(readArc->startAngle(), 0.5);
    EXPECT_DOUBLE_EQ(readArc->endAngle(), 2.0);

    const auto ellipse = readFrom({point(0, 0, 0), vector(0, 0, 1), vector(4, 0, 0), real(0.5)}, DbxUtils::ReadEllipse);
    const AcDbEllipse* readEllipse = AcDbEllipse::cast(ellipse.get());
    ASSERT_NE(readEllipse, nullptr);
    EXPECT_EQ(readEllipse->radiusRatio(), 0.5);
    EXPECT_EQ(readEllipse->startParam(), 0.0);  // an elliptical arc comes back whole
    // One full turn, 2 pi: the record holds no parameters to limit the ellipse.
    EXPECT_DOUBLE_EQ(readEllipse->endParam(), 6.283185307179586);
}

TEST(CurveFiling, LightweightPolylineKeepsBulgesNormalElevationAndFlag) {
    AcDbPolyline polyline;
    polyline.addVertexAt(0, {0, 0});
    polyline.addVertexAt(1, {10, 0}, 0.5);
    polyline.addVertexAt(2, {10, 10});
    polyline.setClosed(true);
    polyline.setNormal({0, 0, 1});
    polyline.setElevation(10);
    AcDbRecordingFiler filer;
    AcDbDwgFiler* out = &filer;
    DbxUtils::WritePolyline(out, &polyline);
    // The count comes first, then the bulge and point of each vertex, bulge before point, then
    // normal, elevation and closed flag. Three vertices make 1 + 3 * 2 + 3 = 10 items. Widths are
    // not filed.
    const Items record{int32(3), real(0),         point2d(0, 0),   real(0.5), point2d(10, 0),
                       real(0),  point2d(10, 10), vector(0, 0, 1), real(10),  boolean(true)};
    EXPECT_EQ(filer.items(), record);

    const auto read = readFrom(record, DbxUtils::ReadPolyline);
    const AcDbPolyline* copy = AcDbPolyline::cast(read.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->numVerts(), 3u);
    // The widths start at 7 and the defaults at 8, so a getWidthsAt that left its outputs alone
    // would fail the comparisons below instead of passing by chance.
    double bulge = 0, startWidth = 7, endWidth = 7, defaultStart = 8, defaultEnd = 8;
    copy->getBulgeAt(1, bulge);
    copy->getWidthsAt(1, startWidth, endWidth);
    polyline.getWidthsAt(1, defaultStart, defaultEnd);
    EXPECT_EQ(bulge, 0.5);
    EXPECT_EQ(startWidth, defaultStart);  // the host's default width
    EXPECT_EQ(endWidth, defaultEnd);
    EXPECT_TRUE(copy->isClosed());
    EXPECT_EQ(copy->elevation(), 10);

    // With a count of 0 the normal, elevation and flag still follow, and the reader still makes a
    // polyline.
    const auto empty = readFrom({int32(0), vector(0, 0, 1), real(0), boolean(false)}, DbxUtils::ReadPolyline);
    ASSERT_NE(AcDbPolyline::cast(empty.get()), nullptr);
    EXPECT_EQ(AcDbPolyline::cast(empty.get())->numVerts(), 0u);
}

TEST(CurveFiling, AClosedPolylineInSpaceRepeatsItsFirstPoint) {
    const AcGePoint3dArray corners{{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}};
    AcDb3dPolyline closed(AcDb::k3dSimplePoly, corners, true);
    AcDbRecordingFiler filer;
    DbxUtils::writePolyLine3d(&closed, &filer);
    // There is no closed flag in this record. Four corners give a count of 5, and the repeated
    // first point is what marks the ring as closed.
    const Items record{int32(5), point(0, 0, 0), point(1, 0, 0), point(1, 1, 1), point(0, 1, 1), point(0, 0, 0)};
    EXPECT_EQ(filer.items(), record);

    filer.rewind();
    AcDb3dPolyline read;
    DbxUtils::readPolyLine3d(&read, &filer);
    EXPECT_TRUE(read.isClosed());
    // The repeated point stays as a vertex: the polyline read has five vertices where the one
    // written had four. The slice from begin() + 1 skips the count.
    EXPECT_EQ(vertexPoints(read), Items(record.begin() + 1, record.end()));

    // An open polyline whose fifth vertex equals its first. It gives the same record as the closed
    // one, so the difference is lost in filing.
    AcGePoint3dArray ring = corners;
    ring.append(corners.first());
    AcDb3dPolyline open(AcDb::k3dSimplePoly, ring, false);
    filer.clear();
    DbxUtils::writePolyLine3d(&open, &filer);
    EXPECT_EQ(filer.items(), record);  // written as it is, and read back closed
    filer.rewind();
    AcDb3dPolyline reread;
    DbxUtils::readPolyLine3d(&reread, &filer);
    EXPECT_TRUE(reread.isClosed());
}

TEST(CurveFiling, CutOffRecordsGiveTheCurveReadSoFar) {
    // The count promises 0x7fffffff vertices but only one bulge and point follow. The reader has
    // to stop on the filer's status and must not size anything by the count; the vertex already
    // read is kept.
    const auto polyline =
        readFrom({int32(0x7fffffff), real(0), point2d(1, 2)}, DbxUtils::ReadPolyline, Acad::eEndOfFile);
    ASSERT_NE(AcDbPolyline::cast(polyline.get()), nullptr);
    EXPECT_EQ(AcDbPolyline::cast(polyline.get())->numVerts(), 1u);

    // Only the centre is present, yet a circle still comes back along with the error status.
    const auto circle = readFrom({point(1, 1, 0)}, DbxUtils::ReadCircle, Acad::eEndOfFile);
    EXPECT_NE(AcDbCircle::cast(circle.get()), nullptr);

    AcDbRecordingFiler filer;
    fill(filer, {int32(0x7fffffff), point(1, 0, 0), point(2, 0, 0)});
    AcDb3dPolyline read;
    DbxUtils::readPolyLine3d(&read, &filer);
    EXPECT_EQ(filer.filerStatus(), Acad::eEndOfFile);
    EXPECT_EQ(read.vertexPoints().length(), 2);
    // The two points read differ, so the cut-off list does not count as a ring.
    EXPECT_FALSE(read.isClosed());
}
