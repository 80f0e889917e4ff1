#include <algorithm>
#include <array>

#include "DrawingFixtures.h"
#include "host/database/tables/AcDbViewport.h"
#include "host/geometry/AcGeMatrix3d.h"

namespace {

using namespace drawing_test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using Segment = std::array<AcGePoint3d, 2>;

std::vector<Segment> worldLines(const std::vector<AcGiPrimitive>& primitives) {
    std::vector<Segment> lines;
    for (const AcGiPrimitive& line : ofKind(primitives, AcGiPrimitive::kWorldLine)) {
        lines.push_back({line.points.at(0), line.points.at(1)});
    }
    return lines;
}

TEST(DrawingDisplay, ARepresentationDrawsADotAtItsLocation) {
    RepresentationEntity item;
    item.SetLocation({4, -2, 1});
    AcGiRecordingWorldDraw mode;
    mode.display(&item);
    ASSERT_THAT(mode.primitives(), SizeIs(1));
    EXPECT_EQ(mode.primitives()[0].kind, AcGiPrimitive::kPolygon);
    EXPECT_THAT(mode.primitives()[0].points,
                ElementsAre(IsPoint(AcGePoint3d(4, -2, 1)), IsPoint(AcGePoint3d(4, -2, 1))));

    AcArray<AcGePoint3d> snaps;
    AcDbIntArray geometryIds;
    EXPECT_EQ(item.getOsnapPoints(AcDb::kOsModeEnd, Adesk::GsMarker{}, {4, -2, 1}, {4, -2, 1}, AcGeMatrix3d::kIdentity,
                                  snaps, geometryIds),
              Acad::eOk);
    EXPECT_EQ(snaps.length(), 0);
}

TEST(DrawingDisplay, AViewNameStandsCentredUnderTheViewWidth) {
    RepresentationView view;
    view.SetOrigin({10, 20, 0});
    view.SetWidth(40);
    view.SetScale(0.5);
    view.SetTextHeight(2.5);
    view.SetViewName(L"PLAN");
    view.setColorIndex(3);
    AcGiRecordingWorldDraw mode;
    mode.display(&view);
    const auto texts = ofKind(mode.primitives(), AcGiPrimitive::kText);
    ASSERT_THAT(texts, SizeIs(1));
    // Location (10 + 40 * 0.5 * 0.5, 20 - 2 * 2.5) = (20, 15), bottom centre of a text 4 * 2.5 wide.
    EXPECT_THAT(texts[0].points.at(0), IsPoint(AcGePoint3d(15, 15, 0)));
    EXPECT_EQ(texts[0].text, L"PLAN");
    EXPECT_EQ(texts[0].height, 2.5);
    EXPECT_EQ(texts[0].traits.color, 3);

    // An empty store gives an empty name, which draws nothing.
    RepresentationView fresh;
    mode.clear();
    mode.display(&fresh);
    EXPECT_THAT(mode.primitives(), IsEmpty());
}

TEST(DrawingDisplay, AViewBoxDrawsTwelveAxisEdgesInModelSpaceOnly) {
    StructureViewBox box;
    box.SetStartPoint({0, 0, 0});
    box.SetEndPoint({2, 3, 4});
    AcGiRecordingViewportDraw model;
    EXPECT_FALSE(model.display(&box));
    const AcGePoint3d s(0, 0, 0), a(2, 0, 0), b(2, 3, 0), c(0, 3, 0), d(2, 0, 4), e(2, 3, 4), f(0, 0, 4), g(0, 3, 4);
    const std::vector<Segment> expected = {{s, a}, {a, b}, {b, c}, {s, c}, {d, e}, {e, g},
                                           {g, f}, {d, f}, {s, f}, {a, d}, {b, e}, {c, g}};
    EXPECT_EQ(worldLines(model.primitives()), expected);

    // Corners swapped give the same box.
    StructureViewBox swapped;
    swapped.SetStartPoint({2, 3, 4});
    swapped.SetEndPoint({0, 0, 0});
    AcGiRecordingViewportDraw other;
    other.display(&swapped);
    const auto sorted = [](std::vector<Segment> lines) {
        for (Segment& line : lines) {
            std::sort(line.begin(), line.end(), [](const AcGePoint3d& p, const AcGePoint3d& q) {
                return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
            });
        }
        std::sort(lines.begin(), lines.end(), [](const Segment& p, const Segment& q) {
            return std::tie(p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z) <
                   std::tie(q[0].x, q[0].y, q[0].z, q[1].x, q[1].y, q[1].z);
        });
        return lines;
    };
    EXPECT_EQ(sorted(worldLines(other.primitives())), sorted(expected));

    // Coinciding corners still give twelve edges, each of no length.
    StructureViewBox flat;
    flat.SetStartPoint({1, 1, 1});
    flat.SetEndPoint({1, 1, 1});
    AcGiRecordingViewportDraw point;
    point.display(&flat);
    EXPECT_EQ(worldLines(point.primitives()), std::vector<Segment>(12, Segment{{{1, 1, 1}, {1, 1, 1}}}));

    AcDbDatabase database(false);
    const AcDbObjectId viewport = addClosed(database, new AcDbViewport());
    AcGiRecordingViewportDraw layout;
    layout.setViewportObjectId(viewport);
    layout.display(&box);
    EXPECT_THAT(worldLines(layout.primitives()), IsEmpty());
}

TEST(DrawingDisplay, SectionMarkersAndViewsDrawNothingOfTheirOwn) {
    StructureSection section;
    section.SetOrigin({0, 0, 0});
    section.SetEndpoint({5, 5, 0});
    StructureView view;
    AcGiRecordingWorldDraw mode;
    mode.display(&section);
    mode.display(&view);
    EXPECT_THAT(mode.primitives(), IsEmpty());
}

}  // namespace
