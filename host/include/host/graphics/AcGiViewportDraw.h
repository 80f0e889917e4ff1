#pragma once

#include "host/graphics/AcGiWorldDraw.h"

class HOST_API AcGiViewportGeometry : public AcGiGeometry {};

/// The picture of one viewport.
class HOST_API AcGiViewportDraw : public AcGiCommonDraw {
public:
    virtual AcGiViewportGeometry& geometry() const = 0;
    /// The id of the viewport entity being drawn; the null id for a view of model space.
    virtual AcDbObjectId viewportObjectId() const = 0;
};
