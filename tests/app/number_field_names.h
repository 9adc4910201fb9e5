// The names of the number fields the field table tries, each as its row
// names it: the inventory of the places that read a number names a field
// by one of them.
#pragma once

#include <string>
#include <vector>

namespace kv::test {

std::vector<std::string> NumberFieldNames();

}  // namespace kv::test
