#pragma once

#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/system/CString.h"

class AcGiWorldDraw;

namespace vantrel {

/// What the jig-time dimension beside a member is drawn from. The member and the dimension entity fill it from
/// their own fields.
struct DynamicDimensionInput {
    AcGePoint3d start;
    AcGePoint3d end;
    /// Unit normal of the dimension plane.
    AcGeVector3d normal;
    /// Unit vector in the plane that decides which way the text reads.
    AcGeVector3d inPlane;
    CString text;
    /// The dimension line lies (offsetWidth + 1) away from the measured points.
    double offsetWidth = 0.0;
    /// 2 counts the text's characters in inches.
    int systemValue = 1;
    double textHeight = 1.0;
};

/// Draws the dimension line, two extension lines and the text with the traits in force, and sets the text position;
/// nothing at all without a draw context.
void drawDynamicDimension(AcGiWorldDraw* draw, const DynamicDimensionInput& input, AcGePoint3d& textPosition);

}  // namespace vantrel
