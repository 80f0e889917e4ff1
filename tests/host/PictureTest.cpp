#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcGiPicture.h"
#include "host/graphics/AcGiRecorder.h"
#include "host/modeler/AcDb3dSolid.h"

namespace {

std::unique_ptr<AcDb3dSolid> cube(double side, const AcGeVector3d& offset = AcGeVector3d::kIdentity) {
    auto solid = std::make_unique<AcDb3dSolid>();
    EXPECT_EQ(solid->createBox(side, side, side), Acad::eOk);
    solid->transformBy(AcGeMatrix3d::translation(offset));
    return solid;
}

int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

/// Writes the picture in a scratch folder of this process and answers its text.
class Picture : public testing::Test {
protected:
    Picture() : folder_(std::filesystem::temp_directory_path() / ("picture-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~Picture() override { std::filesystem::remove_all(folder_); }

    std::string picture(const std::vector<AcGiPrimitive>& primitives) {
        const std::wstring file = (folder_ / "view.svg").wstring();
        std::wstring error;
        EXPECT_TRUE(acgiWriteIsometricPicture(primitives, file, error)) << std::string(error.begin(), error.end());
        std::ifstream in(folder_ / "view.svg");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// The strokes of the bodies: those before the group of curves.
    static int bodyStrokes(const std::string& svg) {
        return count(svg.substr(0, svg.find("stroke-opacity")), "<polyline");
    }

    std::filesystem::path folder_;
};

}  // namespace

TEST(PictureRecording, ASolidHandsOverItsBodyOnlyWhileBodiesAreKept) {
    const auto solid = cube(10);
    AcGiRecordingViewportDraw draw;
    draw.display(solid.get());
    ASSERT_EQ(draw.primitives().size(), 12u);  // the twelve edges of a cube
    EXPECT_EQ(draw.primitives()[0].kind, AcGiPrimitive::kPolyline);

    draw.clear();
    draw.setKeepBodies(true);
    draw.display(solid.get());
    ASSERT_EQ(draw.primitives().size(), 1u);
    EXPECT_EQ(draw.primitives()[0].kind, AcGiPrimitive::kBody);
    EXPECT_FALSE(draw.primitives()[0].body.isNull());
}

TEST_F(Picture, ACubeShowsNineEdgesAndOneHiddenBehindItNone) {
    // Seen along (1, -1, 1) a cube shows three faces and nine edges. A smaller cube straight behind it, away from
    // the viewer, falls wholly inside its outline.
    AcGiRecordingViewportDraw draw;
    draw.setKeepBodies(true);
    const auto front = cube(100);
    const auto behind = cube(50, AcGeVector3d(-1, 1, -1) * 300);
    draw.display(front.get());
    EXPECT_EQ(bodyStrokes(picture(draw.primitives())), 9);
    draw.display(behind.get());
    EXPECT_EQ(bodyStrokes(picture(draw.primitives())), 9);

    draw.clear();
    draw.display(behind.get());
    EXPECT_EQ(bodyStrokes(picture(draw.primitives())), 9);
}

TEST_F(Picture, ShellsAndMeshesHaveTheirHiddenLinesRemovedToo) {
    // The cube of side 100 at the origin as a shell of six square faces.
    const AcGePoint3d corners[] = {{0, 0, 0},   {100, 0, 0},   {100, 100, 0},   {0, 100, 0},
                                   {0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}};
    const Adesk::Int32 faces[] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                  4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
    AcGiRecordingViewportDraw draw;
    draw.geometry().shell(8, corners, 30, faces);
    EXPECT_EQ(bodyStrokes(picture(draw.primitives())), 9);

    // A flat mesh of 2 x 2 squares shows its outline, eight sides of squares; where two squares lie in one plane
    // there is no edge to see.
    const AcGePoint3d grid[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                {2, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}};
    draw.clear();
    draw.geometry().mesh(3, 3, grid);
    EXPECT_EQ(bodyStrokes(picture(draw.primitives())), 8);
}

TEST_F(Picture, CurvesAndTextsAreDrawnOverTheBodies) {
    AcGiRecordingViewportDraw draw;
    draw.setKeepBodies(true);
    const auto solid = cube(100);
    draw.display(solid.get());
    const AcGePoint3d line[] = {{-200, 0, 0}, {200, 0, 0}};
    draw.geometry().polyline(2, line);
    draw.geometry().circle({0, 0, 300}, 50, AcGeVector3d::kZAxis);
    draw.geometry().text({0, 0, 400}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0.001, 1, 0, L"A&B <1>");
    const std::string svg = picture(draw.primitives());
    EXPECT_EQ(bodyStrokes(svg), 9);
    const std::string over = svg.substr(svg.find("stroke-opacity"));
    EXPECT_EQ(count(over, "<polyline"), 1);
    EXPECT_EQ(count(over, "<polygon"), 1);  // the circle, closed
    // A text too small to read is drawn at the smallest readable size, its markup escaped.
    EXPECT_THAT(over, testing::HasSubstr("font-size=\"14\""));
    EXPECT_THAT(over, testing::HasSubstr(">A&amp;B &lt;1&gt;</text>"));
}

TEST_F(Picture, AnEmptyRecordGivesAnEmptyPicture) {
    const std::string svg = picture({});
    EXPECT_THAT(svg, testing::StartsWith("<?xml"));
    EXPECT_THAT(svg, testing::HasSubstr("</svg>"));
    EXPECT_EQ(count(svg, "<polyline"), 0);
}

TEST_F(Picture, AFileThatCannotBeWrittenIsAnErrorThatNamesIt) {
    const std::wstring file = (folder_ / "missing" / "view.svg").wstring();
    std::wstring error;
    EXPECT_FALSE(acgiWriteIsometricPicture({}, file, error));
    EXPECT_THAT(error, testing::HasSubstr(file));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}
