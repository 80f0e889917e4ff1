#pragma once

#include "host/modeler/ModelerBody.h"

namespace graphics {

/// Geometry that can take a body whole, in place of the polylines of its edges.
class BodySink {
public:
    virtual ~BodySink() = default;
    /// True when the body was taken; false asks the caller to draw its edges as usual.
    virtual bool takeBody(const ModelerBody& body) = 0;
};

}  // namespace graphics
