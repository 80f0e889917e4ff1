#pragma once

// A plane outline of straight edges offset in its plane by hand, for the outlines whose offset the kernel refuses.

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

namespace modeler {

/// The face, bounded by one loop of straight edges, grown in its plane by the signed distance with sharp corners:
/// each edge moved along its normal, away from the face for a positive distance, to meet its neighbours where their
/// moved lines cross. Only an offset that keeps every edge, each running its old way, and leaves the loop clear of
/// itself is drawn; null for any other, and for a face bounded otherwise.
TopoDS_Shape mitredOutline(const TopoDS_Face& face, double distance);

}  // namespace modeler
