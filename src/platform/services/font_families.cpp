/*
 * Looks the design's font name up, folded to lower case, in a fixed table of whole names.
 */
#include "platform/services/font_families.h"

#include <algorithm>
#include <cctype>

namespace kv {

std::string InstalledFontFamily(const std::string& designName) {
  std::string key = designName;
  // The unsigned char keeps bytes above 127 from reaching std::tolower as negative values, which
  // is undefined.
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Design names must be in lower case here, or the folded key never equals them.
  static constexpr struct {
    const char* design;
    const char* installed;
  } kFamilies[] = {
      {"ms sans serif", "Liberation Sans"},   {"arial", "Liberation Sans"},
      {"microsoft sans serif", "Liberation Sans"},
      {"times new roman", "Liberation Serif"}, {"ms serif", "Liberation Serif"},
      {"courier new", "Liberation Mono"},      {"courier", "Liberation Mono"},
  };
  for (const auto& f : kFamilies)
    if (key == f.design) return f.installed;
  // Gives back the caller's own spelling, not the folded key.
  return designName;
}

}  // namespace kv
