// What the assembly entity draws: the symbol of a plain connection, and nothing of its own for other assemblies.

#include "assemblies/entity/EntitySupport.h"
#include "host/graphics/AcGiViewportDraw.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "vantrel/assemblies/ProxyAssemblyComponent.h"

namespace {

constexpr Adesk::UInt16 kCentreLineColour = 200;

}  // namespace

Adesk::Boolean ProxyAssemblyComponent::subWorldDraw(AcGiWorldDraw* draw) {
    assertReadEnabled();
    const Adesk::UInt16 colour = colorIndex();
    if (vantrel::isPlainConnection(data_)) {
        // The symbol's viewport form is drawn too: answering false asks the host for it.
        static_cast<SteelConnection*>(data_)->DrawConnection(draw);
        return false;
    }
    if (draw != nullptr) draw->subEntityTraits().setColor(colour);
    return AcDbEntity::subWorldDraw(draw);
}

void ProxyAssemblyComponent::subViewportDraw(AcGiViewportDraw* draw) {
    assertReadEnabled();
    if (vantrel::isPlainConnection(data_)) static_cast<SteelConnection*>(data_)->DrawConnection(draw);
    AcDbEntity::subViewportDraw(draw);
}

void ProxyAssemblyComponent::setCenterLineColorLinetypeLayer(AcGiWorldDraw* draw) const {
    if (draw == nullptr) return;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setLayer(AcDbObjectId());
    traits.setColor(kCentreLineColour);
}
