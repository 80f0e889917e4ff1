#include "trials/KernelCheck.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>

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

}  // namespace trials
