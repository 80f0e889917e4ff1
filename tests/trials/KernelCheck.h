#pragma once

// Judgements of a body made by the kernel itself, not by the host's own answers: the tests use them to check what
// the host reports.

#include <vector>

#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/modeler/ModelerBody.h"

namespace trials {

/// Whether the kernel's checker finds the body sound; false for no body.
bool kernelValid(const ModelerBody& body);
/// The number of solids in the body.
int kernelSolids(const ModelerBody& body);
/// The number of faces in the body.
int kernelFaces(const ModelerBody& body);
/// The body's volume, integrated adaptively to a set relative precision of 1e-10; -1 for no body. Over B-spline faces
/// of many spans the kernel's estimate of its error can miss, and the volume with it, by 1e-7.
double kernelVolume(const ModelerBody& body);
/// The area of the body's faces, integrated adaptively to a set relative precision of 1e-12; -1 for no body.
double kernelArea(const ModelerBody& body);
/// The body's volume by the kernel's fixed rule where its adaptive integration to 1e-12 agrees with it within 1e-9,
/// else by that adaptive integration; -1 for no body. It takes several times as long as `kernelVolume`.
double kernelVolumeClosely(const ModelerBody& body);
/// The body's volume worked out about the point (x, y, z), to 1e-10; -1 for no body. A body that does not close up
/// gives another volume about another point.
double kernelVolumeAbout(const ModelerBody& body, double x, double y, double z);
/// How far the body reaches past the plane through `from` square to each unit direction, negative where it lies
/// wholly behind the plane: the farthest node of a mesh of its faces within `deflection` of them, so short of the
/// truth by no more than about the deflection, never over it; not taken from a box, which the kernel bounds loosely
/// round a curved face trimmed aslant. NaN for no body.
std::vector<double> kernelReaches(const ModelerBody& body, const AcGePoint3d& from,
                                  const std::vector<AcGeVector3d>& directions, double deflection);
/// How far the body's farthest vertex lies past the plane through `from` square to the unit direction: exact, where
/// a mesh's reach is not, so that a cut made a little off its plane shows. -infinity for a body without vertices,
/// NaN for no body.
double kernelVertexReach(const ModelerBody& body, const AcGePoint3d& from, const AcGeVector3d& direction);
/// The largest tolerance that the body's edges and vertices carry; 0 for no body.
double kernelLargestTolerance(const ModelerBody& body);
/// Whether any face of the body carries a triangulation.
bool kernelMeshed(const ModelerBody& body);
/// The most elementary motions that make up the placement of any face of the body, as the kernel finds it; 0 for
/// no body.
int kernelLongestPlacement(const ModelerBody& body);

}  // namespace trials
