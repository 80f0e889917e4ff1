/*
 * Draws a linear dimension as three line segments and a text string, all placed from vectors
 * worked out from the two measured points. One offset vector carries the dimension line clear of
 * the points, and a character count decides whether the text sits between the extension lines or
 * beyond the second. The chosen text position goes back to the caller through the reference
 * parameter.
 */
#include "entities/dimension/DynamicDimension.h"

#include "host/graphics/AcGiWorldDraw.h"
#include "vantrel/geometry/DbxUtils.h"

namespace vantrel {

namespace {

constexpr double kMillimetresPerInch = 25.4;

void drawSegment(AcGiWorldDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to) {
    const AcGePoint3d points[2] = {from, to};
    draw->geometry().polyline(2, points);
}

}  // namespace

void drawDynamicDimension(AcGiWorldDraw* draw, const DynamicDimensionInput& input, AcGePoint3d& textPosition) {
    if (draw == nullptr) return;
    const AcGePoint3d& p1 = input.start;
    const AcGePoint3d& p2 = input.end;
    const AcGePoint3d middle = p1 + (p2 - p1) * 0.5;
    textPosition = middle;

    const AcGeVector3d along = (p2 - p1).normal(AcGeContext::gTol);
    // The cross product puts the line on one side of the points, so swapping start and end moves
    // it to the other side.
    const AcGeVector3d offset = input.normal.crossProduct(along).normal() * (input.offsetWidth + 1.0);
    AcGeVector3d textDirection = DbxUtils::ProjectVectorToVector(along, input.inPlane);
    // A direction square to inPlane projects to nothing, so the text then follows the dimension
    // line itself.
    if (textDirection.isZeroLength()) textDirection = along;
    const bool readsAlong = textDirection.isCodirectionalTo(along, DbxUtils::m_tol);

    const double length = p1.distanceTo(p2);
    // The character count stands in for the text's width: ten characters count as 10, or about
    // 0.39 when systemValue is 2.
    double textSize = input.text.GetLength();
    if (input.systemValue == 2) textSize /= kMillimetresPerInch;

    const AcGePoint3d lineStart = p1 + offset;
    AcGePoint3d lineEnd;
    if (textSize > length) {
        // The text does not fit between the extension lines: the dimension line runs on past the second one.
        lineEnd = p2 + offset + along * (0.8 * textSize);
        // With 12 characters over a length of 10, the line runs 9.6 past the second extension line
        // and the text starts 8.4 back from its end, 1.2 past that line.
        textPosition = readsAlong ? lineEnd - textDirection * (0.7 * textSize) + offset * 0.1
                                  : lineEnd - offset * 0.1 + along * (0.1 * textSize);
    } else {
        lineEnd = p2 + offset;
        textPosition = readsAlong ? middle + offset * 1.1 - along * (0.4 * textSize)
                                  : middle + offset * 0.9 + along * (0.4 * textSize);
    }
    drawSegment(draw, lineStart, lineEnd);
    drawSegment(draw, p1, p1 + offset * 1.2);
    drawSegment(draw, p2, p2 + offset * 1.2);
    draw->geometry().text(textPosition, input.normal, textDirection, input.textHeight, 1.0, 0.0,
                          input.text.GetString());
}

}  // namespace vantrel
