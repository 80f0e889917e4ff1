// The parts of the section data record that belong to one kind of section, chosen by the stored section type.

#include "host/database/AcDbDwgFiler.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/sections/CWallSection.h"

namespace {

bool hasTypePart(const int& type) {
    return type == kPlate || type == kGrating || type == kDeck || type == kWallRectangle || type == kWallTee ||
           type == kWallTaperedTee;
}

bool isWall(const int& type) {
    return type >= kWallRectangle && type <= kWallTaperedTee;
}

}  // namespace

void SteelComponentData::writeTypePart(AcDbDwgFiler* filer) const {
    // TODO(#6): the plate's create type and its point or curve list, the grating's boundary, the deck's draw mode
    // and boundary. Data of those types that is not of their class has no part to write, and the reader refuses it.
    if (isWall(section_type)) {
        if (const auto* wall = dynamic_cast<const CWallSection*>(this)) wall->createDwgOutFields(filer);
    }
}

void SteelComponentData::readTypePart(AcDbDwgFiler* filer) {
    if (!hasTypePart(section_type)) return;
    if (isWall(section_type)) {
        if (auto* wall = dynamic_cast<CWallSection*>(this)) {
            wall->createDwgInFields(filer);
            return;
        }
    }
    // TODO(#6): read the part into the plate, grating or deck. Data whose class is not the one that the
    // stored type names cannot take the part, and what follows it cannot be read: the record is kept as a proxy.
    filer->setFilerStatus(Acad::eMakeMeProxy);
}
