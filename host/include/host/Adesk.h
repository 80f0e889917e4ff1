#pragma once

#include <cstdint>

/// Wide characters of every host text.
using ACHAR = wchar_t;

/// The fixed-size types of the host's interfaces. A 32-bit item in a record is always `Adesk::Int32`.
namespace Adesk {
using Int8 = std::int8_t;
using UInt8 = std::uint8_t;
using Int16 = std::int16_t;
using UInt16 = std::uint16_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using IntPtr = std::intptr_t;
using UIntPtr = std::uintptr_t;
using Boolean = bool;
constexpr Boolean kFalse = false;
constexpr Boolean kTrue = true;

/// A selection marker: 64 bits, and a type of its own so that it never converts silently from `int`.
enum class GsMarker : Int64 {};
}  // namespace Adesk
