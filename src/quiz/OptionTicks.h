#pragma once

#include <array>

namespace zr {

/// Number of options a question can have: A to F.
inline constexpr int kOptionCount = 6;

/// Ticked state of options A to F, in letter order.
using OptionTicks = std::array<bool, kOptionCount>;

}  // namespace zr
