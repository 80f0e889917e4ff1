/*
 * Unites two sets of faces taken from the same solid into one set without repeats. Each set must
 * lie wholly within one solid of the shape that both name. The result pairs a copy of the united
 * faces with a record of the original solid and faces; no value comes back where the sets do not
 * belong together or the kernel throws.
 */
#include <BRepBuilderAPI_Copy.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// Whether every face of the shape is one of the faces mapped.
bool allFacesIn(const TopoDS_Shape& faces, const TopTools_IndexedMapOfShape& mapped) {
    for (TopExp_Explorer it(faces, TopAbs_FACE); it.More(); it.Next()) {
        // The map compares faces without regard to orientation, so a reversed face still matches.
        if (!mapped.Contains(it.Current())) return false;
    }
    return true;
}

/// The union of faces that name the same solid, as `unitedFacesOfSolid` gives it; throws where the kernel fails.
std::optional<UnitedFaces> unitedIn(const FacesOfSolid& one, const FacesOfSolid& two) {
    for (TopExp_Explorer solids(one.solid, TopAbs_SOLID); solids.More(); solids.Next()) {
        TopTools_IndexedMapOfShape ofSolid;
        TopExp::MapShapes(solids.Current(), TopAbs_FACE, ofSolid);
        // Both sets must lie in this same solid; two solids that each hold one set do not count.
        if (!allFacesIn(one.faces, ofSolid) || !allFacesIn(two.faces, ofSolid)) continue;
        BRep_Builder builder;
        TopoDS_Compound both;
        builder.MakeCompound(both);
        TopTools_IndexedMapOfShape added;
        for (const TopoDS_Shape* part : {&one.faces, &two.faces}) {
            for (TopExp_Explorer it(*part, TopAbs_FACE); it.More(); it.Next()) {
                const int before = added.Extent();
                // `Add` answers the old index for a face already mapped: with 3 mapped, a repeat
                // of the second gives 2, which is not above 3, so it is left out.
                if (added.Add(it.Current()) > before) builder.Add(both, it.Current());
            }
        }
        const TopoDS_Shape faces = facesOf(both);
        // The copy gets new topology but shares its geometry, as the false flag asks; the record
        // keeps the uncopied faces, which can still be matched against the solid.
        return UnitedFaces{BRepBuilderAPI_Copy(faces, Standard_False).Shape(), {one.solid, faces}};
    }
    return std::nullopt;
}

}  // namespace

std::optional<UnitedFaces> unitedFacesOfSolid(const FacesOfSolid& one, const FacesOfSolid& two) {
    if (one.solid.IsNull() || one.faces.IsNull() || two.faces.IsNull() || !one.solid.IsSame(two.solid))
        return std::nullopt;
    try {
        return unitedIn(one, two);
    } catch (const Standard_Failure&) {
        return std::nullopt;
    }
}

}  // namespace modeler
