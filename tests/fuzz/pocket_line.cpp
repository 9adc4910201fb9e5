// The pocket calculator's operands as a user types them, a from the first
// line of the input and b from the second, then every operation.
#include "calc/pocket/form1.h"
#include "fuzz/fuzz_program.h"

void kv::fuzz::OneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines = kv::fuzz::InputLines(data, size, 2);
  lines.resize(2);
  kv::fuzz::FuzzProgram& f = kv::fuzz::FreshSession();
  auto& w = dynamic_cast<kv::form1&>(f.Show("form1"));
  kv::fuzz::Act("form1 operands", [&] {
    w.Text1.setText("");
    w.Text1.userType(lines[0]);
    w.Text2.setText("");
    w.Text2.userType(lines[1]);
  });
  for (const char* button : {"cmdPlus", "cmdminus", "cmdmuti", "cmddivide", "cmdSq", "cmdSqrt"})
    f.Click("form1", button);
  f.ChooseMenus("form1", {"cmd", "mnuArc", "mnuSinin", "mnuLb", "mnuEhocha", "mnuato", "mnubto", "mnuCHANGE"});
}
