#pragma once

#include <memory>

#include "host/Export.h"

namespace modeler {
struct Shape;
}

namespace AcDb {
/// How a Boolean combines two bodies.
enum BoolOperType {
    kBoolUnite = 0,
    kBoolIntersect = 1,
    kBoolSubtract = 2,
};
}  // namespace AcDb

/// The boundary representation that a region, surface or solid holds, by value. A copy is cheap: bodies are
/// never changed in place, only replaced. The representation itself stays inside the host.
class HOST_API ModelerBody {
public:
    ModelerBody();
    ModelerBody(const ModelerBody& other);
    ModelerBody& operator=(const ModelerBody& other);
    ~ModelerBody();

    explicit ModelerBody(const modeler::Shape& shape);
    /// True when there is no body.
    bool isNull() const;
    void setNull();
    const modeler::Shape& shape() const { return *shape_; }

private:
    std::unique_ptr<modeler::Shape> shape_;
};
