#include "host/database/AcDbEntity.h"
#include "host/system/CommandLine.h"

#if __has_include("host/graphics/AcGiWorldDraw.h")
#include "host/graphics/AcGiWorldDraw.h"
#define HOST_HAS_DRAW_TRAITS 1
#endif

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
#ifdef HOST_HAS_DRAW_TRAITS
    if (traits != nullptr) {
        traits->setColor(colorIndex());
        traits->setLayer(layerId_);
        traits->setLineType(linetypeId_);
        traits->setLineWeight(lineWeight_);
    }
#else
    static_cast<void>(traits);
#endif
    return 0;
}
