#include "trials/KernelCheck.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>

#include <algorithm>

#include "modeler/Shape.h"

namespace trials {

bool kernelValid(const ModelerBody& body) {
    if (body.isNull()) return false;
    try {
        return BRepCheck_Analyzer(modeler::shapeOf(body)).IsValid();
    } catch (const Standard_Failure&) {
        return false;
    }
}

int kernelSolids(const ModelerBody& body) {
    if (body.isNull()) return 0;
    int count = 0;
    for (TopExp_Explorer solids(modeler::shapeOf(body), TopAbs_SOLID); solids.More(); solids.Next()) ++count;
    return count;
}

double kernelVolume(const ModelerBody& body) {
    if (body.isNull()) return -1;
    try {
        GProp_GProps properties;
        BRepGProp::VolumeProperties(modeler::shapeOf(body), properties, 1e-10);
        return properties.Mass();
    } catch (const Standard_Failure&) {
        return -1;
    }
}

double kernelLargestTolerance(const ModelerBody& body) {
    if (body.isNull()) return 0;
    double largest = 0;
    const TopoDS_Shape& shape = modeler::shapeOf(body);
    for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next())
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Edge(edges.Current())));
    for (TopExp_Explorer vertices(shape, TopAbs_VERTEX); vertices.More(); vertices.Next())
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Vertex(vertices.Current())));
    return largest;
}

int kernelLongestPlacement(const ModelerBody& body) {
    if (body.isNull()) return 0;
    int longest = 0;
    for (TopExp_Explorer faces(modeler::shapeOf(body), TopAbs_FACE); faces.More(); faces.Next()) {
        int motions = 0;
        for (TopLoc_Location at = faces.Current().Location(); !at.IsIdentity(); at = at.NextLocation()) ++motions;
        longest = std::max(longest, motions);
    }
    return longest;
}

}  // namespace trials
