#pragma once

#include <string>
#include <vector>

#include "host/Export.h"
#include "host/graphics/AcGiRecorder.h"

/// Writes recorded primitives as an isometric picture in SVG, seen from the side of (1, -1, 1) with world z up.
///
/// Bodies (record them with `setKeepBodies(true)`), shells and meshes are drawn with their hidden lines removed by
/// the modeler; polylines, polygons, circles, arcs and world lines are drawn over them, and texts over all, turned
/// to read from left to right and never smaller than `kAcGiPictureMinimumTextSize` picture units. Colours follow
/// the traits: a true colour as it is, an index by the standard palette, "by layer" and "by block" in black.
///
/// The picture is written beside the file and then renamed onto it, so that a failed write leaves an existing file
/// as it was. False, with a message naming the file, when the picture cannot be made or written; a record that
/// holds nothing drawable still gives a valid, empty picture.
HOST_API bool acgiWriteIsometricPicture(const std::vector<AcGiPrimitive>& primitives, const std::wstring& fileName,
                                        std::wstring& error);

/// The height of the smallest text, and the width of the picture, in picture units.
inline constexpr double kAcGiPictureMinimumTextSize = 14;
inline constexpr double kAcGiPictureWidth = 1200;
