// The parts of the section data record that belong to one kind of section, chosen by the stored section type.

#include "host/database/AcDbDwgFiler.h"
#include "vantrel/datamodel/SteelComponentData.h"

namespace {

bool hasTypePart(const int& type) {
    return type == kPlate || type == kGrating || type == kDeck || type == kWallRectangle || type == kWallTee ||
           type == kWallTaperedTee;
}

}  // namespace

void SteelComponentData::writeTypePart(AcDbDwgFiler* /*filer*/) const {
    // TODO(#6): the plate's create type and its point or curve list, the grating's boundary, the deck's draw mode
    // and boundary, the walls' origin curves. Data of those types that is not of their class has no part to write,
    // and the reader refuses it.
}

void SteelComponentData::readTypePart(AcDbDwgFiler* filer) {
    if (!hasTypePart(section_type)) return;
    // TODO(#6): read the part into the plate, grating, deck or wall. Data whose class is not the one that the
    // stored type names cannot take the part, and what follows it cannot be read: the record is kept as a proxy.
    filer->setFilerStatus(Acad::eMakeMeProxy);
}
