// What a window's fields, lists and grids hold, to tell which of them a
// user's keys changed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/model/editable_control.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"

namespace kv::test {

// Each text field, combo box and grid cell of the window by name
// ("Grid1(2,3)" a grid's cell): what a user's keys can change.
inline std::map<std::string, std::string> FieldValues(const Form& f) {
  std::map<std::string, std::string> v;
  for (const auto& c : f.controls()) {
    std::string name = c->Name();
    if (c->Index() >= 0) name += "(" + std::to_string(c->Index()) + ")";
    if (auto* e = dynamic_cast<const EditableControl*>(c.get())) {
      v[name] = e->Text();
    } else if (auto* g = dynamic_cast<const FlexGrid*>(c.get())) {
      for (Long r = 0; r < g->Rows(); ++r)
        for (Long col = 0; col < g->Cols(); ++col)
          if (const std::string_view t = g->TextMatrix(r, col); !t.empty())
            v[name + "(" + std::to_string(r) + "," + std::to_string(col) + ")"] = t;
    }
  }
  return v;
}

// The names whose values differ between two readings, each with both values.
inline std::string ChangedValues(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::string changed;
  auto note = [&](const std::string& name, const std::string& was, const std::string& is) {
    changed += " " + name + ": \"" + was + "\" -> \"" + is + "\";";
  };
  for (const auto& [name, was] : before) {
    auto it = after.find(name);
    if (it == after.end()) note(name, was, "");
    else if (it->second != was) note(name, was, it->second);
  }
  for (const auto& [name, is] : after)
    if (!before.count(name)) note(name, "", is);
  return changed;
}

}  // namespace kv::test
