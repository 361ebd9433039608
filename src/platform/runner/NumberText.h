// Decimal numbers in the runner's own texts (command-line values, input-script lines), read
// the same way with every C++ library. Standard library only.
//
// Contract:
//  - parseDecimal accepts exactly "[-]digits[.digits][(e|E)[+|-]digits]" (".5" and "5." too),
//    nothing before or after it, and a finite result; anything else ("+1", " 1", "0x10",
//    "inf", "nan", "1e999") is refused and `out` is left as it was.
//  - The same texts are accepted with every C++ library: std::from_chars reads them where the
//    library has it for floating point; the Android NDK's libc++ has not, and there strtod does
//    (Android's C library has only the C locale, so its decimal point is always '.').
#pragma once

#include <string_view>

namespace engine {

bool parseDecimal(std::string_view text, double& out);

}  // namespace engine
