/*
 * Wraps a heap-held modeler::Shape that each constructor here allocates, so copying a body copies
 * the Shape object, not the pointer.
 */
#include "host/modeler/ModelerBody.h"

#include "modeler/Shape.h"

ModelerBody::ModelerBody() : shape_(std::make_unique<modeler::Shape>()) {}
ModelerBody::ModelerBody(const ModelerBody& other) : shape_(std::make_unique<modeler::Shape>(*other.shape_)) {}
ModelerBody& ModelerBody::operator=(const ModelerBody& other) {
    *shape_ = *other.shape_;
    return *this;
}
// Defaulted here because unique_ptr needs the complete Shape type to delete it.
ModelerBody::~ModelerBody() = default;
ModelerBody::ModelerBody(const modeler::Shape& shape) : shape_(std::make_unique<modeler::Shape>(shape)) {}

bool ModelerBody::isNull() const {
    return shape_->value.IsNull();
}

// Overwrites the held Shape rather than resetting the pointer, which isNull dereferences
// unchecked.
void ModelerBody::setNull() {
    *shape_ = modeler::Shape();
}
