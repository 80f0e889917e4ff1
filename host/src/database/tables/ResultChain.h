#pragma once

#include <memory>

#include "host/database/tables/ResultBuffer.h"

namespace host {

/// A deep copy of the chain from `chain` on; null for null. A null text becomes an empty one.
resbuf* duplicateChain(const resbuf* chain);

struct ChainRelease {
    void operator()(resbuf* chain) const { acutRelRb(chain); }
};
/// A result-buffer chain that frees itself.
using ChainPtr = std::unique_ptr<resbuf, ChainRelease>;

}  // namespace host
