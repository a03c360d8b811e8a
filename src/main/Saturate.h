#pragma once

#include <algorithm>
#include <limits>

/// A 64-bit result held to the range of int. Configured numbers may be any int: sums and
/// differences of them saturate there instead of overflowing.
inline int saturateToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}
