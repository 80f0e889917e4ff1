#pragma once

// Where points lie from a body, read off the nearest crossings of lines through them with its faces. The kernel's
// classifier works out, for every point it is asked, a projection onto faces and the line's distance from every edge
// whose box the line meets, and over B-spline faces of hundreds of spans each of those takes milliseconds. The faces
// here are prepared once for all the points.

#include <TopAbs_State.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt.hxx>

#include <memory>
#include <optional>
#include <vector>

namespace modeler {

class RayClassifier {
public:
    explicit RayClassifier(const TopoDS_Shape& body);
    ~RayClassifier();
    RayClassifier(RayClassifier&&) noexcept;
    RayClassifier& operator=(RayClassifier&&) noexcept;

    /// Where the point lies from the body's solids: IN one of them, else ON the boundary of one, else OUT. ON only
    /// where a crossing inside a face lies within the tolerance of the point; IN or OUT only where the nearest
    /// crossings ahead and behind the point along a line both cross the face squarely enough, inside it, and say the
    /// same. None where no line of a few tells: the kernel's classifier must say.
    std::optional<TopAbs_State> state(const gp_Pnt& point, double tolerance);

    /// Whether a line through the point crosses the inside of a face of the body's solids within the tolerance of it.
    /// False says nothing: the point may still lie that close to a face.
    bool touches(const gp_Pnt& point, double tolerance);

private:
    struct Face;
    struct Solid;
    struct Crossing {
        double at;     // along the line from the point
        bool clear;    // across the inside of the face, squarely enough
        bool outward;  // along the face's outward normal
        bool inside;   // inside its face, not on the face's boundary
    };
    std::optional<std::vector<Crossing>> crossings(Solid& solid, const gp_Lin& line, double tolerance);
    std::optional<TopAbs_State> solidState(Solid& solid, const gp_Pnt& point, double tolerance);
    std::optional<TopAbs_State> alongLine(Solid& solid, const gp_Pnt& point, int direction, double tolerance);
    std::vector<Solid> solids_;
};

}  // namespace modeler
