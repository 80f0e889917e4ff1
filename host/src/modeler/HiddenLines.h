#pragma once

#include <vector>

#include "host/geometry/AcGePoint2d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/modeler/ModelerBody.h"

namespace modeler {

/// A parallel view: the direction toward the viewer and the direction that is to the right on the picture; up is
/// their cross product, toward x right. Both must be unit vectors and square to each other.
struct ParallelView {
    AcGeVector3d towardViewer;
    AcGeVector3d right;
};

/// What one body or shell looks like on the picture plane: its visible edges and outlines, each a polyline of
/// picture points (x right, y up).
using PictureLines = std::vector<std::vector<AcGePoint2d>>;

/// A shell as its faces, each a closed outline of three or more points.
using ShellFaces = std::vector<std::vector<AcGePoint3d>>;

/// Removes the hidden lines of the bodies and shells seen together: the answer holds, for each body and then
/// each shell, in the order given, the lines of it that are seen. A body or shell hidden behind the others, or
/// one whose faces cannot be built, has no lines. Answers false, with nothing filled, when the kernel fails.
bool visibleLines(const std::vector<ModelerBody>& bodies, const std::vector<ShellFaces>& shells,
                  const ParallelView& view, std::vector<PictureLines>& lines);

}  // namespace modeler
