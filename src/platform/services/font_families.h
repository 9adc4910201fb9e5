// The installed font family that shows a font named in a window design.
//
// The designs were measured for narrow Windows fonts; where Debian has a
// font with the same character widths (the Liberation fonts), that font
// stands in, so that captions fit the controls the designs give them.
// Other names pass through unchanged for the font system to resolve.
#pragma once

#include <string>

namespace kv {

// "Arial" and the default "MS Sans Serif" give "Liberation Sans", "Times New
// Roman" gives "Liberation Serif", "Courier New" gives "Liberation Mono";
// names are compared without regard to letter case.
std::string InstalledFontFamily(const std::string& designName);

}  // namespace kv
