#pragma once

/// Marks what the module exports.
#define VANTREL_API __attribute__((visibility("default")))
