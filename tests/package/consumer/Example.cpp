/*
 * Builds one steel beam in a new drawing, prints its length and volume, and saves the drawing. The
 * module is loaded first, then the working database is set, and the body is built from section
 * sizes and path before it is measured. A failed step ends the program with exit code 1.
 */
#include <cstdio>
#include <string>

#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "host/runtime/AcRxModule.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/ProfileKeys.h"

int main() {
    // The host loads the module, which registers its classes.
    std::string error;
    const auto module = AcRxLoadedModule::load(VELMARIX_PATH, error);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Declared after the module, so it is destroyed first, while the module is still held.
    AcDbDatabase drawing;
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);

    // A beam 4 m along x: a wide flange 300 deep, flanges 150 x 10, web 6.
    const AcGePoint3d start(0, 0, 0), end(4000, 0, 0);
    auto* beam = new VantrelSteelComponent(kWideFlange, AcArray<DataField*>());
    SteelComponentData* data = beam->get_steel_data_for_write();
    data->SetDoubleValueAtField(profilekey::kDepth, 300);
    data->SetDoubleValueAtField(profilekey::kWidth, 150);
    data->SetDoubleValueAtField(profilekey::kFlangeThickness, 10);
    data->SetDoubleValueAtField(profilekey::kWebThickness, 6);
    data->set_normal((end - start).normal());
    data->set_insertion_point(start);
    data->set_pick_location(4);  // the section's centre on the path
    data->set_path_extrude(new AcDbLine(start, end));
    if (!beam->updateSolid()) {
        std::fprintf(stderr, "the beam has no body\n");
        delete beam;
        return 1;
    }

    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    beam->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents);
    // Flanges of 2 x 150 x 10 and a web of 280 x 6 make 4680 mm2, so with square corners 4000 mm
    // gives 18720000 mm3.
    std::printf("length %.0f mm, volume %.0f mm3\n", beam->getLength(), volume);

    // The drawing owns the beam once it is appended.
    AcDbObjectId id;
    DbxUtils::appendEnt(beam, id);
    if (id.isNull()) {
        delete beam;
        return 1;
    }
    beam->close();
    const bool saved = drawing.saveAs(L"beam.vdw") == Acad::eOk;
    // The drawing is a local, so its pointer is withdrawn here before it is destroyed.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    return saved ? 0 : 1;
}
