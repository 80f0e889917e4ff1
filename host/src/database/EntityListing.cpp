#include "host/database/AcDbEntity.h"
#include "host/system/CommandLine.h"

#include "host/graphics/AcGiWorldDraw.h"

void AcDbEntity::subList() const {
    const AcRxClass* own = isA();
    acutPrintf(L"\n%ls  Layer: \"%ls\"\n", own != nullptr ? own->name() : L"?", layer());
    acutPrintf(L"  Handle = %ls\n", handle().text().c_str());
    if (color_.isByLayer()) {
        acutPrintf(L"  Color: BYLAYER\n");
    } else if (color_.isByBlock()) {
        acutPrintf(L"  Color: BYBLOCK\n");
    } else {
        acutPrintf(L"  Color: %d\n", static_cast<int>(colorIndex()));
    }
    acutPrintf(L"  Linetype: \"%ls\"  Linetype scale: %g\n", linetype(), linetypeScale_);
    if (visibility_ == AcDb::kInvisible) acutPrintf(L"  Invisible\n");
}

Adesk::UInt32 AcDbEntity::subSetAttributes(AcGiDrawableTraits* traits) {
    if (traits != nullptr) {
        traits->setColor(colorIndex());
        traits->setLayer(layerId_);
        traits->setLineType(linetypeId_);
        traits->setLineWeight(lineWeight_);
    }
    return 0;
}
