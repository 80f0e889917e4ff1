/*
 * Draws recorded graphics primitives as an isometric SVG picture and puts it on disk. The entry
 * point at the end first has collect sort the primitives: bodies, shells and meshes go to the
 * modeler in one call for hidden-line removal, while curves and texts are projected straight onto
 * the picture plane. The resulting Picture holds plane coordinates with y up; svgOf measures it,
 * fits a Page to it and converts to page coordinates with y down as it writes. The finished text
 * then goes to a temporary file that is renamed over the target, so a failure at any step leaves
 * an existing picture as it was.
 */
#include "host/graphics/AcGiPicture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <sstream>

#include "modeler/HiddenLines.h"
#include "system/Utf.h"

namespace {

constexpr double kMargin = 24;
// Segments in a full turn; shorter arcs get a proportional share.
constexpr int kArcSegments = 48;

/// The isometric view: toward the viewer (1, -1, 1), right (1, 1, 0), up the rest.
modeler::ParallelView isometricView() {
    // The two directions are perpendicular (1·1 - 1·1 + 1·0 = 0) and of unit length, which the dot
    // products in Projection need to yield true lengths.
    return {AcGeVector3d(1, -1, 1).normal(), AcGeVector3d(1, 1, 0).normal()};
}

// Drops world geometry onto the picture plane. The initialiser of up reads view, so view must stay
// declared first. Here up comes out as (-1, 1, 2)/√6.
struct Projection {
    modeler::ParallelView view = isometricView();
    AcGeVector3d up = view.towardViewer.crossProduct(view.right);

    // The world origin lands on the plane's origin. A unit step along x gives about (0.707,
    // -0.408) and one along z gives (0, 0.816), so lengths are foreshortened and not corrected.
    AcGePoint2d operator()(const AcGePoint3d& point) const {
        const AcGeVector3d p = point.asVector();
        return {p.dotProduct(view.right), p.dotProduct(up)};
    }
    AcGeVector2d operator()(const AcGeVector3d& vector) const {
        return {vector.dotProduct(view.right), vector.dotProduct(up)};
    }
};

/// One stroke or text of the picture, on the picture plane (y up), with its colour.
struct Stroke {
    std::vector<AcGePoint2d> points;
    std::string colour;
    bool closed = false;
};

struct Label {
    AcGePoint2d position;
    double angle = 0;   // degrees, anticlockwise on the picture plane
    double height = 0;  // on the picture plane, before scaling to the page
    // Set when the text was turned round to stay readable; the position then marks the end of the
    // text, not its start.
    bool fromEnd = false;
    std::string text;
    std::string colour;
};

struct Picture {
    std::vector<Stroke> hidden;  // the seen lines of bodies and shells
    std::vector<Stroke> curves;
    std::vector<Label> labels;
};

std::string hexColour(int red, int green, int blue) {
    // Room for '#', six digits and the terminator. The masks keep each channel to two digits, so
    // the text cannot be cut short.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", red & 0xFF, green & 0xFF, blue & 0xFF);
    return text;
}

std::string colourOf(const AcGiRecordedTraits& traits) {
    // A true colour wins over the index. Indices without a case of their own, 7 among them, fall
    // to the near-black default, which shows on the white page.
    if (traits.hasTrueColor) return hexColour(traits.trueColor.red, traits.trueColor.green, traits.trueColor.blue);
    switch (traits.color) {
        case 1: return "#d62728";
        case 2: return "#b89b00";
        case 3: return "#2ca02c";
        case 4: return "#1393a8";
        case 5: return "#1f4fd6";
        case 6: return "#b0259c";
        case 8: return "#6e6e6e";
        case 9: return "#a8a8a8";
        default: return "#202020";
    }
}

/// Points of an arc about the centre from the start vector, turning anticlockwise about the normal.
std::vector<AcGePoint3d> arcPoints(const AcGePoint3d& centre, double radius, const AcGeVector3d& normal,
                                   const AcGeVector3d& start, double sweep) {
    const AcGeVector3d axis = normal.normal();
    // Taking away the part of start along the axis leaves x in the arc's plane, and normalising it
    // means that the radius alone sets the size. The start vector must therefore not be parallel
    // to the normal.
    const AcGeVector3d x = (start - axis * start.dotProduct(axis)).normal(), y = axis.crossProduct(x);
    // A sweep of 1 radian gives 48 / 6.283 = 7.64, rounded up to 8 segments and so 9 points. The
    // absolute value lets a negative sweep through, which then turns clockwise, and the minimum of
    // 2 keeps a tiny arc from having no segments to divide by.
    const int count = std::max(2, static_cast<int>(std::ceil(kArcSegments * std::abs(sweep) / (2 * std::numbers::pi))));
    std::vector<AcGePoint3d> points;
    for (int i = 0; i <= count; ++i) {
        const double angle = sweep * i / count;
        points.push_back(centre + (x * std::cos(angle) + y * std::sin(angle)) * radius);
    }
    return points;
}

AcGeVector3d anyPerpendicular(const AcGeVector3d& normal) {
    // Crossing with an axis nearly parallel to the normal would give a vector close to zero, so a
    // unit normal near z is crossed with x instead. The result is not of unit length; arcPoints
    // normalises it.
    const AcGeVector3d other = std::abs(normal.z) < 0.9 ? AcGeVector3d::kZAxis : AcGeVector3d::kXAxis;
    return normal.crossProduct(other);
}

/// The curve a primitive draws, in world points; empty for primitives that are no curve.
std::vector<AcGePoint3d> curveOf(const AcGiPrimitive& primitive, bool& closed) {
    // Settles closed for all kinds but the circular arc, whose case below overwrites it from the
    // arc type.
    closed = primitive.kind == AcGiPrimitive::kPolygon || primitive.kind == AcGiPrimitive::kCircle;
    switch (primitive.kind) {
        case AcGiPrimitive::kPolyline:
        case AcGiPrimitive::kPolygon:
        case AcGiPrimitive::kWorldLine: return primitive.points;
        case AcGiPrimitive::kCircle:
            // Any start direction serves, as the sweep is a full turn.
            return arcPoints(primitive.center, primitive.radius, primitive.normal, anyPerpendicular(primitive.normal),
                             2 * std::numbers::pi);
        case AcGiPrimitive::kCircularArc: {
            std::vector<AcGePoint3d> points = arcPoints(primitive.center, primitive.radius, primitive.normal,
                                                        primitive.startVector, primitive.sweepAngle);
            // A sector runs back through its centre. An arc that is neither simple nor a sector is
            // closed straight from its last point to its first.
            if (primitive.arcType == kAcGiArcSector) points.push_back(primitive.center);
            closed = primitive.arcType != kAcGiArcSimple;
            return points;
        }
        // An empty result has fewer than two points, so collect drops the primitive.
        default: return {};
    }
}

// Gives one list of corner points per face. Whatever is not a shell is read as a mesh, so callers
// must pass one of these two kinds.
modeler::ShellFaces shellFaces(const AcGiPrimitive& primitive) {
    modeler::ShellFaces faces;
    if (primitive.kind == AcGiPrimitive::kShell) {
        // The face list holds a corner count followed by that many point indices. With {4, 0, 1,
        // 2, 3, 3, 0, 1, 4} the position goes 0, 5, 9, giving a quadrilateral and a triangle.
        for (size_t at = 0; at < primitive.faces.size();) {
            const auto count = static_cast<size_t>(primitive.faces[at]);
            std::vector<AcGePoint3d>& face = faces.emplace_back();
            for (size_t k = 1; k <= count; ++k) face.push_back(primitive.points[primitive.faces[at + k]]);
            at += count + 1;
        }
        return faces;
    }
    const Adesk::UInt32 rows = primitive.rows, columns = primitive.columns;
    // Comparing row + 1 with rows, rather than row with rows - 1, keeps the unsigned values from
    // wrapping when a mesh has no rows. A mesh of 3 rows and 4 columns gives 2 · 3 = 6 faces,
    // their corners taken in order round the cell.
    for (Adesk::UInt32 row = 0; row + 1 < rows; ++row) {
        for (Adesk::UInt32 column = 0; column + 1 < columns; ++column) {
            const auto at = [&](Adesk::UInt32 r, Adesk::UInt32 c) { return primitive.points[r * columns + c]; };
            faces.push_back({at(row, column), at(row, column + 1), at(row + 1, column + 1), at(row + 1, column)});
        }
    }
    return faces;
}

// The primitive must have at least one point, its insertion point.
Label labelOf(const AcGiPrimitive& primitive, const Projection& project) {
    Label label;
    label.position = project(primitive.points[0]);
    const AcGeVector2d along = project(primitive.direction.normal());
    // The text's upward direction, projected to find how much the view shortens its height. For
    // text along x in the xy plane it becomes (0.707, 0.408), of length 0.816, so a height of 10
    // becomes 8.16.
    const AcGeVector2d rise = project(primitive.normal.normal().crossProduct(primitive.direction.normal()));
    label.height = primitive.height * rise.length();
    // Text running straight along the line of sight has no direction on the plane and is set
    // level.
    double angle = along.isZeroLength() ? 0 : std::atan2(along.y, along.x) * 180 / std::numbers::pi;
    // Keeps text from reading upside down. Text along -x projects to 150 degrees; it is turned to
    // -30 and anchored at its end, so that it still covers the same side of its position.
    if (angle > 90 || angle < -90) {
        angle += angle > 0 ? -180 : 180;
        label.fromEnd = true;
    }
    label.angle = angle;
    label.text = host::toUtf8(primitive.text);
    label.colour = colourOf(primitive.traits);
    return label;
}

/// Sorts the record into what the modeler hides, what is drawn over it and the texts.
bool collect(const std::vector<AcGiPrimitive>& primitives, Picture& picture, std::wstring& error) {
    const Projection project;
    std::vector<ModelerBody> bodies;
    std::vector<modeler::ShellFaces> shells;
    // Kept in step with bodies and shells, index for index, because the modeler's result carries
    // no colours.
    std::vector<std::string> bodyColours, shellColours;
    for (const AcGiPrimitive& primitive : primitives) {
        if (primitive.kind == AcGiPrimitive::kBody) {
            bodies.push_back(primitive.body);
            bodyColours.push_back(colourOf(primitive.traits));
        } else if (primitive.kind == AcGiPrimitive::kShell || primitive.kind == AcGiPrimitive::kMesh) {
            shells.push_back(shellFaces(primitive));
            shellColours.push_back(colourOf(primitive.traits));
        } else if (primitive.kind == AcGiPrimitive::kText) {
            if (!primitive.text.empty()) picture.labels.push_back(labelOf(primitive, project));
        } else {
            Stroke stroke;
            for (const AcGePoint3d& point : curveOf(primitive, stroke.closed)) stroke.points.push_back(project(point));
            stroke.colour = colourOf(primitive.traits);
            // A single point makes no line, and kinds that are no curve arrive here with no points
            // at all.
            if (stroke.points.size() >= 2) picture.curves.push_back(std::move(stroke));
        }
    }
    std::vector<modeler::PictureLines> seen;
    if (!modeler::visibleLines(bodies, shells, project.view, seen)) {
        error = L"the modeler could not remove the hidden lines";
        return false;
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        // The results come back with the bodies first and the shells after them. With 2 bodies and
        // 3 shells, seen[3] takes shellColours[1].
        const std::string& colour = i < bodies.size() ? bodyColours[i] : shellColours[i - bodies.size()];
        for (std::vector<AcGePoint2d>& line : seen[i]) picture.hidden.push_back({std::move(line), colour, false});
    }
    return true;
}

/// The picture's bounds on the plane; a unit square about the origin when it holds nothing.
void boundsOf(const Picture& picture, AcGePoint2d& low, AcGePoint2d& high) {
    constexpr double kHuge = std::numeric_limits<double>::max();
    // The bounds start inside out, so the first point added sets both corners. If nothing is added
    // they stay that way, which the last test detects.
    low = {kHuge, kHuge};
    high = {-kHuge, -kHuge};
    const auto add = [&](const AcGePoint2d& p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    };
    for (const auto* strokes : {&picture.hidden, &picture.curves}) {
        for (const Stroke& stroke : *strokes) std::for_each(stroke.points.begin(), stroke.points.end(), add);
    }
    // A label counts by its position alone, not by the space its characters take.
    for (const Label& label : picture.labels) add(label.position);
    if (low.x > high.x) low = {-0.5, -0.5}, high = {0.5, 0.5};
}

// Makes text fit for XML. It can work byte by byte because the four characters replaced are ASCII,
// and no byte of a longer UTF-8 sequence equals one of them.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Maps the picture plane to the page. The corner (low.x, high.y) lands at (kMargin, kMargin), and
// y is measured down from high because SVG's y axis points down.
struct Page {
    AcGePoint2d low, high;
    double scale = 1, width = 0, height = 0;

    double x(const AcGePoint2d& p) const { return kMargin + (p.x - low.x) * scale; }
    double y(const AcGePoint2d& p) const { return kMargin + (high.y - p.y) * scale; }
};

void writeStroke(std::ostringstream& out, const Page& page, const Stroke& stroke) {
    // A polygon joins its last point to its first by itself. Line width and the absence of a fill
    // come from the enclosing group.
    out << "<" << (stroke.closed ? "polygon" : "polyline") << " points=\"";
    for (const AcGePoint2d& p : stroke.points) out << page.x(p) << ',' << page.y(p) << ' ';
    out << "\" stroke=\"" << stroke.colour << "\"/>\n";
}

void writeLabel(std::ostringstream& out, const Page& page, const Label& label) {
    const double x = page.x(label.position), y = page.y(label.position);
    // Text that would be too small to read after scaling is raised to the minimum size.
    const double size = std::max(kAcGiPictureMinimumTextSize, label.height * page.scale);
    out << "<text x=\"" << x << "\" y=\"" << y << "\" font-size=\"" << size << "\" fill=\"" << label.colour << "\""
        << (label.fromEnd ? " text-anchor=\"end\"" : "") << " transform=\"rotate(" << -label.angle << ' ' << x << ' '
        << y << ")\">" << escaped(label.text) << "</text>\n";
}

std::string svgOf(const Picture& picture) {
    Page page;
    boundsOf(picture, page.low, page.high);
    const double extent = std::max(page.high.x - page.low.x, page.high.y - page.low.y);
    // The longer side fills the page width less both margins, and the other side follows in
    // proportion, so neither page dimension exceeds kAcGiPictureWidth. The lower limit prevents
    // division by zero when everything lies on one point; the page is then 48 by 48, margins
    // alone.
    page.scale = (kAcGiPictureWidth - 2 * kMargin) / std::max(extent, 1e-9);
    page.width = (page.high.x - page.low.x) * page.scale + 2 * kMargin;
    page.height = (page.high.y - page.low.y) * page.scale + 2 * kMargin;
    std::ostringstream out;
    // Five significant digits, not decimals: 123.456 is written as 123.46.
    out.precision(5);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << page.width << "\" height=\"" << page.height
        << "\" viewBox=\"0 0 " << page.width << ' ' << page.height << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-width=\"1.1\">\n";
    // SVG paints in document order, so curves lie over the body lines and labels over both.
    for (const Stroke& stroke : picture.hidden) writeStroke(out, page, stroke);
    // Curves are not hidden by the bodies, so they are drawn light: centre lines show through what stands before them.
    out << "</g>\n<g fill=\"none\" stroke-width=\"0.6\" stroke-opacity=\"0.55\">\n";
    for (const Stroke& stroke : picture.curves) writeStroke(out, page, stroke);
    out << "</g>\n<g font-family=\"sans-serif\">\n";
    for (const Label& label : picture.labels) writeLabel(out, page, label);
    out << "</g>\n</svg>\n";
    return out.str();
}

bool writeBeside(const std::wstring& fileName, const std::string& text, std::wstring& error) {
    const std::string target = host::toUtf8(fileName);
    // Lies in the target's own directory because rename cannot cross file systems. mkstemp
    // replaces the six X's in this string, which afterwards names the real file.
    std::string temporary = target + ".writing-XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        error = L"cannot write \"" + fileName + L"\": no file can be made beside it";
        return false;
    }
    // mkstemp makes a file that its owner alone can use. The mask can be read only by setting it,
    // so it is set to 0 and put back at once; a mask of 022 then gives the usual 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    size_t written = 0;
    while (written < text.size()) {
        // One call may take part of the text, so the loop goes on from what was written. An
        // interrupted call is repeated; any other failure ends the loop and shows as a short count
        // below.
        const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        written += static_cast<size_t>(count);
    }
    // Closed before the rename and whatever the outcome of the writing, since some write errors
    // are reported at closing.
    const bool closed = ::close(descriptor) == 0;
    // The rename is reached only after a full write and a good close, so an incomplete file never
    // replaces the target.
    if (written != text.size() || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = L"cannot write \"" + fileName + L"\": the file could not be written";
        return false;
    }
    return true;
}

}  // namespace

bool acgiWriteIsometricPicture(const std::vector<AcGiPrimitive>& primitives, const std::wstring& fileName,
                               std::wstring& error) {
    Picture picture;
    std::wstring why;
    // The reason is gathered apart so that the file name can be put before it; writeBeside words
    // its own messages in full.
    if (!collect(primitives, picture, why)) {
        error = L"cannot draw \"" + fileName + L"\": " + why;
        return false;
    }
    return writeBeside(fileName, svgOf(picture), error);
}
