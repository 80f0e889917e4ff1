#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "host/curves/AcDb2dPolyline.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbJoinEntityPE.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/AcDbRecordingFiler.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<AcGePoint3d> vertices(const AcDbCurve& curve) {
    AcGePoint3dArray points;
    curve.getStretchPoints(points);
    return {points.begin(), points.end()};
}

void expectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].distanceTo(expected[i]), 0, 1e-9);
    }
}

AcDbJoinEntityPE* joiner(const AcDbEntity& entity) {
    return AcDbJoinEntityPE::cast(entity.queryX(AcDbJoinEntityPE::desc()));
}

TEST(CurveJoin, TakesPiecesInAnyOrderAndSenseAndKeepsTheDirection) {
    AcDbPolyline primary;
    primary.addVertexAt(0, AcGePoint2d(0, 0));
    primary.addVertexAt(1, AcGePoint2d(10, 0));
    // Given in the wrong order: the arc meets only the far end of the line, which meets the primary reversed.
    AcDbArc arc(AcGePoint3d(10, 15, 0), 5, 3 * kPi / 2, kPi / 2);  // from (10,10) through (15,15) to (10,20)
    AcDbLine back(AcGePoint3d(10, 10, 0), AcGePoint3d(10, 0, 0));
    AcDbLine far(AcGePoint3d(50, 0, 0), AcGePoint3d(60, 0, 0));
    AcDbCircle loop(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1);
    AcArray<AcDbEntity*> others;
    others.append(&arc);
    others.append(&far);
    others.append(&back);
    others.append(&loop);
    AcGeIntArray used;
    AcDbJoinEntityPE* extension = joiner(primary);
    ASSERT_NE(extension, nullptr);
    ASSERT_EQ(extension->joinEntities(&primary, others, used), Acad::eOk);
    EXPECT_EQ(used, (AcGeIntArray{2, 0}));
    expectPoints(vertices(primary), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {10, 20, 0}});
    double bulge = 0;
    primary.getBulgeAt(2, bulge);
    EXPECT_NEAR(bulge, 1, 1e-12);  // anticlockwise about the centre on its left
    EXPECT_FALSE(primary.isClosed());
    // The secondaries are untouched.
    EXPECT_EQ(back.startPoint(), AcGePoint3d(10, 10, 0));

    AcDbLine nothing(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0));
    EXPECT_EQ(extension->joinEntity(&primary, &nothing), Acad::eInvalidInput);
    EXPECT_EQ(primary.numVerts(), 4u);
}

TEST(CurveJoin, RingEndsClosedWithoutARepeatedVertex) {
    AcGePoint3dArray start;
    start.append(AcGePoint3d(0, 0, 0));
    start.append(AcGePoint3d(5, 0, 0));
    AcDb3dPolyline primary(AcDb::k3dSimplePoly, start);
    AcDbLine up(AcGePoint3d(5, 0, 0), AcGePoint3d(5, 0, 5));
    AcDbLine home(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 5));  // runs the other way round
    AcArray<AcDbEntity*> others;
    others.append(&home);
    others.append(&up);
    AcGeIntArray used;
    ASSERT_EQ(joiner(primary)->joinEntities(&primary, others, used), Acad::eOk);
    EXPECT_EQ(used.length(), 2);
    EXPECT_TRUE(primary.isClosed());
    expectPoints(vertices(primary), {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}});
    double length = 0, end = 0;
    primary.getEndParam(end);
    primary.getDistAtParam(end, length);
    EXPECT_NEAR(length, 10 + 5 * std::sqrt(2.0), 1e-9);

    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    EXPECT_EQ(joiner(line), nullptr);
}

TEST(CurvePolylines, VerticesGetIdsInADatabaseAndStayWithTheirPolyline) {
    AcDbDatabase database;
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(3, 0, 0));
    points.append(AcGePoint3d(3, 4, 0));
    auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, true);
    AcDbObjectId id;
    ASSERT_EQ(database.addAcDbObject(id, polyline), Acad::eOk);
    std::unique_ptr<AcDbObjectIterator> iterator(polyline->vertexIterator());
    std::vector<AcGePoint3d> seen;
    for (iterator->start(); !iterator->done(); iterator->step()) {
        AcDb3dPolylineVertex* vertex = nullptr;
        ASSERT_EQ(acdbOpenObject(vertex, iterator->objectId(), AcDb::kForRead), Acad::eOk);
        seen.push_back(vertex->position());
        vertex->close();
    }
    expectPoints(seen, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    // Moving the polyline moves the vertices that the database holds.
    ASSERT_EQ(polyline->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2))), Acad::eOk);
    polyline->close();
    AcDb3dPolylineVertex* first = nullptr;
    iterator->start();
    ASSERT_EQ(acdbOpenObject(first, iterator->objectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(first->position(), AcGePoint3d(0, 0, 2));
    first->close();
    // Erasing the polyline erases its vertices, and unerasing brings them back.
    AcDbObjectId vertexId = iterator->objectId();
    ASSERT_EQ(acdbOpenObject(polyline, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(polyline->erase(), Acad::eOk);
    EXPECT_NE(acdbOpenObject(first, vertexId, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(polyline->erase(false), Acad::eOk);
    polyline->close();
    ASSERT_EQ(acdbOpenObject(first, vertexId, AcDb::kForRead), Acad::eOk);
    first->close();
}

TEST(CurvePolylines, TwoDimensionalPolylineSkipsSplineFramesAndOffsetsLikeTheLightweightOne) {
    AcGePoint3dArray points;
    for (const auto& p : {AcGePoint3d(0, 0, 9), AcGePoint3d(10, 0, 9), AcGePoint3d(10, 10, 9)}) points.append(p);
    AcDb2dPolyline polyline(AcDb::k2dSimplePoly, points, 2);
    auto* frame = new AcDb2dVertex(AcGePoint3d(50, 50, 2));
    frame->setVertexType(AcDb::k2dSplineCtlVertex);
    ASSERT_EQ(polyline.appendVertex(frame), Acad::eOk);
    double end = 0;
    polyline.getEndParam(end);
    EXPECT_EQ(end, 2);
    AcDbVoidPtrArray offsets;
    ASSERT_EQ(polyline.getOffsetCurves(1, offsets), Acad::eOk);
    ASSERT_EQ(offsets.length(), 1);
    std::unique_ptr<AcDb2dPolyline> offset(AcDb2dPolyline::cast(static_cast<AcDbEntity*>(offsets[0])));
    ASSERT_NE(offset, nullptr);
    // Right of travel: below the first leg and right of the second, the corner mitred at (11,-1).
    expectPoints(vertices(*offset), {{0, -1, 2}, {11, -1, 2}, {11, 10, 2}});

    AcDbPolyline light;
    AcDbEntity* source = &polyline;
    ASSERT_EQ(light.convertFrom(source, false), Acad::eOk);
    EXPECT_EQ(light.numVerts(), 3u);
    EXPECT_EQ(light.elevation(), 2);
}

TEST(CurvePolylines, ThreeDimensionalPolylineSkipsItsRepeatedVertexAndOffsetsInItsPlane) {
    // A closed triangle whose first vertex is repeated at the end, as a filed closed polyline comes back.
    AcGePoint3dArray points;
    for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 4, 0), AcGePoint3d(0, 4, 3), AcGePoint3d(0, 0, 0)}) {
        points.append(p);
    }
    const AcDb3dPolyline triangle(AcDb::k3dSimplePoly, points, true);
    AcDbVoidPtrArray lines;
    ASSERT_EQ(triangle.explode(lines), Acad::eOk);
    EXPECT_EQ(lines.length(), 3);
    for (void* line : lines) delete static_cast<AcDbEntity*>(line);
    double area = 0;
    ASSERT_EQ(triangle.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 6, 1e-9);

    // In the plane x = 0, whose normal is +X by the z, y, x rule; the offset keeps all four vertices.
    AcDbVoidPtrArray offsets;
    ASSERT_EQ(triangle.getOffsetCurves(1, offsets), Acad::eOk);
    ASSERT_EQ(offsets.length(), 1);
    std::unique_ptr<AcDb3dPolyline> offset(AcDb3dPolyline::cast(static_cast<AcDbEntity*>(offsets[0])));
    ASSERT_NE(offset, nullptr);
    const std::vector<AcGePoint3d> moved = vertices(*offset);
    ASSERT_EQ(moved.size(), 4u);
    for (const AcGePoint3d& p : moved) EXPECT_NEAR(p.x, 0, 1e-12);
    // Seen from +X the triangle runs anticlockwise (along y, then up z), so right of travel is outside. Its
    // inradius is (3 + 4 - 5) / 2 = 1, so moving every side out by 1 doubles it: four times the area.
    double outer = 0;
    ASSERT_EQ(offset->getArea(outer), Acad::eOk);
    EXPECT_NEAR(outer, 24, 1e-9);
    EXPECT_NEAR(moved[0].distanceTo(moved[3]), 0, 1e-9);

    AcGePoint3dArray twisted = points;
    twisted[3] = AcGePoint3d(1, 0, 5);
    const AcDb3dPolyline skew(AcDb::k3dSimplePoly, twisted, false);
    AcDbVoidPtrArray none;
    EXPECT_EQ(skew.getOffsetCurves(1, none), Acad::eNonPlanarEntity);
    EXPECT_EQ(none.length(), 0);
}

TEST(CurvePolylines, SegmentTypesAndSegments) {
    AcDbPolyline polyline;
    polyline.addVertexAt(0, AcGePoint2d(0, 0), 1);
    polyline.addVertexAt(1, AcGePoint2d(2, 0));
    polyline.addVertexAt(2, AcGePoint2d(2, 0));
    polyline.addVertexAt(3, AcGePoint2d(2, 5));
    EXPECT_EQ(polyline.segType(0), AcDbPolyline::kArc);
    EXPECT_EQ(polyline.segType(1), AcDbPolyline::kCoincident);
    EXPECT_EQ(polyline.segType(2), AcDbPolyline::kLine);
    EXPECT_EQ(polyline.segType(3), AcDbPolyline::kPoint);
    EXPECT_EQ(AcDbPolyline().segType(0), AcDbPolyline::kEmpty);
    AcGeCircArc3d arc;
    ASSERT_EQ(polyline.getArcSegAt(0, arc), Acad::eOk);
    EXPECT_NEAR(arc.radius(), 1, 1e-12);
    EXPECT_NEAR(arc.center().distanceTo(AcGePoint3d(1, 0, 0)), 0, 1e-12);
    AcGeLineSeg3d line;
    EXPECT_EQ(polyline.getLineSegAt(0, line), Acad::eNotApplicable);
    ASSERT_EQ(polyline.getLineSegAt(2, line), Acad::eOk);
    EXPECT_EQ(line.endPoint(), AcGePoint3d(2, 5, 0));
    double width = 7;
    polyline.setWidthsAt(1, 0.5, 0.5);
    EXPECT_EQ(polyline.getConstantWidth(width), Acad::eInvalidInput);
    EXPECT_EQ(width, 7);
}

/// Every curve class, filed out and read back through a new object made by its class name.
TEST(CurveFiling, EveryClassFilesItselfAndCanBeMadeByName) {
    AcDbPolyline light;
    light.addVertexAt(0, AcGePoint2d(1, 2), 0.5, 0.1, 0.2, 7);
    light.addVertexAt(1, AcGePoint2d(3, 4));
    light.setClosed(true);
    light.setElevation(10);
    light.setNormal(AcGeVector3d(0, 1, 0));
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 2, 3));
    points.append(AcGePoint3d(4, 5, 6));
    AcDb3dPolyline space(AcDb::k3dSimplePoly, points, true);
    AcDb2dPolyline flat(AcDb::k2dFitCurvePoly, points, 4, false, 0.5, 0.25);
    AcDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    AcDbArc arc(AcGePoint3d(1, 1, 1), AcGeVector3d(1, 0, 0), 2, 0.5, 1.5);
    AcDbCircle circle(AcGePoint3d(1, 1, 1), AcGeVector3d(0, 0, -1), 3);
    AcDbEllipse ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 4, 0), 0.25, 0.5, 2);
    AcGePoint3dArray fit = points;
    fit.append(AcGePoint3d(0, 9, 1));
    AcDbSpline spline(fit, 3);
    line.setColorIndex(3);
    const AcDbCurve* curves[] = {&line, &arc, &circle, &ellipse, &light, &space, &flat, &spline};
    for (const AcDbCurve* curve : curves) {
        SCOPED_TRACE(curve->isA()->name());
        AcDbRecordingFiler filer;
        ASSERT_EQ(curve->dwgOutFields(&filer), Acad::eOk);
        AcRxClass* descriptor = acrxFindClass(curve->isA()->name());
        ASSERT_NE(descriptor, nullptr);
        std::unique_ptr<AcRxObject> made(descriptor->create());
        AcDbCurve* copy = AcDbCurve::cast(made.get());
        ASSERT_NE(copy, nullptr);
        filer.rewind();
        ASSERT_EQ(copy->dwgInFields(&filer), Acad::eOk);
        AcDbRecordingFiler again;
        copy->dwgOutFields(&again);
        EXPECT_EQ(again.items(), filer.items());
        // A cut-off record is an error and leaves the object as it was.
        AcDbRecordingFiler cut;
        for (size_t i = 0; i + 1 < filer.items().size(); ++i) cut.append(filer.items()[i]);
        std::unique_ptr<AcRxObject> fresh(descriptor->create());
        EXPECT_NE(AcDbCurve::cast(fresh.get())->dwgInFields(&cut), Acad::eOk);
    }
    std::unique_ptr<AcRxObject> cloned(line.clone());
    ASSERT_NE(AcDbLine::cast(cloned.get()), nullptr);
    EXPECT_EQ(AcDbLine::cast(cloned.get())->endPoint(), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(AcDbLine::cast(cloned.get())->colorIndex(), 3);
}

TEST(CurveFiling, DrawingWithEveryCurveClassIsSavedAndOpenedEqual) {
    std::vector<AcDbCurve*> curves;
    curves.push_back(new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)));
    curves.push_back(new AcDbArc(AcGePoint3d(1, 1, 1), AcGeVector3d(0, 1, 0), 2, 0.5, 4));
    curves.push_back(new AcDbCircle(AcGePoint3d(0, 0, 7), AcGeVector3d(0, 0, 1), 1.25));
    curves.push_back(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0), 0.5));
    auto* light = new AcDbPolyline();
    light->addVertexAt(0, AcGePoint2d(0, 0), 0.25);
    light->addVertexAt(1, AcGePoint2d(5, 0));
    light->addVertexAt(2, AcGePoint2d(5, 5));
    light->setClosed(true);
    curves.push_back(light);
    AcGePoint3dArray points;
    for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3), AcGePoint3d(4, 0, 1)}) points.append(p);
    curves.push_back(new AcDb3dPolyline(AcDb::k3dSimplePoly, points, true));
    curves.push_back(new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 1.5));
    curves.push_back(new AcDbSpline(points));

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("curve-drawing-" + std::to_string(::getpid()) + ".vdw");
    std::vector<AcDbHandle> handles;
    std::vector<std::vector<AcDbFilerItem>> records;
    {
        AcDbDatabase saved(false);
        for (AcDbCurve* curve : curves) {
            AcDbObjectId id;
            ASSERT_EQ(saved.addAcDbObject(id, curve), Acad::eOk);
            AcDbRecordingFiler filer;
            curve->dwgOutFields(&filer);
            records.push_back(filer.items());
            handles.push_back(id.handle());
            curve->close();
        }
        ASSERT_EQ(saved.saveAs(path.wstring().c_str()), Acad::eOk);
    }
    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(path.wstring().c_str()), Acad::eOk);
    std::filesystem::remove(path);
    for (size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(i);
        AcDbObjectId id;
        ASSERT_EQ(read.getAcDbObjectId(id, false, handles[i]), Acad::eOk);
        AcDbCurve* curve = nullptr;
        ASSERT_EQ(acdbOpenObject(curve, id, AcDb::kForRead), Acad::eOk);
        AcDbRecordingFiler filer;
        curve->dwgOutFields(&filer);
        EXPECT_EQ(filer.items(), records[i]);
        curve->close();
    }
}

TEST(CurveFiling, VertexObjectsComeBackWithTheirPolylineOnce) {
    const std::filesystem::path first =
        std::filesystem::temp_directory_path() / ("curve-vertices-1-" + std::to_string(::getpid()) + ".vdw");
    const std::filesystem::path second =
        std::filesystem::temp_directory_path() / ("curve-vertices-2-" + std::to_string(::getpid()) + ".vdw");
    AcGePoint3dArray points;
    for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3), AcGePoint3d(4, 0, 1)}) points.append(p);
    AcDbHandle handle;
    {
        AcDbDatabase saved(false);
        auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points);
        AcDbObjectId id;
        saved.addAcDbObject(id, polyline);
        delete polyline->vertexIterator();
        polyline->close();
        handle = id.handle();
        ASSERT_EQ(saved.objectIds().length(), 4);
        ASSERT_EQ(saved.saveAs(first.wstring().c_str()), Acad::eOk);
    }
    // Opened, walked and saved again, the drawing still holds the polyline and its three vertices.
    for (const auto& [from, to] : {std::make_pair(first, second), std::make_pair(second, first)}) {
        AcDbDatabase read(false);
        ASSERT_EQ(read.readDwgFile(from.wstring().c_str()), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(read.getAcDbObjectId(id, false, handle), Acad::eOk);
        AcDb3dPolyline* polyline = nullptr;
        ASSERT_EQ(acdbOpenObject(polyline, id, AcDb::kForRead), Acad::eOk);
        std::unique_ptr<AcDbObjectIterator> iterator(polyline->vertexIterator());
        std::vector<AcGePoint3d> seen;
        for (iterator->start(); !iterator->done(); iterator->step()) {
            AcDb3dPolylineVertex* vertex = nullptr;
            ASSERT_EQ(acdbOpenObject(vertex, iterator->objectId(), AcDb::kForRead), Acad::eOk);
            seen.push_back(vertex->position());
            vertex->close();
        }
        polyline->close();
        expectPoints(seen, {points.begin(), points.end()});
        EXPECT_EQ(read.objectIds().length(), 4);
        ASSERT_EQ(read.saveAs(to.wstring().c_str()), Acad::eOk);
    }
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

}  // namespace
