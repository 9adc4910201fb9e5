// The plot window's equation line: the first line of the input is the
// function, the next ones, where given, the variable, start, end and step;
// then the run.
#include "fuzz/fuzz_program.h"
#include "plot/frm_plott.h"

void kv::fuzz::OneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines = kv::fuzz::InputLines(data, size, 5);
  if (lines.empty()) return;
  const char* const defaults[] = {"", "x", "-5", "5", "0.1"};
  for (std::size_t i = lines.size(); i < 5; ++i) lines.push_back(defaults[i]);
  kv::fuzz::FuzzProgram& f = kv::fuzz::FreshSession();
  auto& w = dynamic_cast<kv::frmPlott&>(f.Show("frmPlott"));
  kv::fuzz::Act("frmPlott fields", [&] {
    w.TextLVari.setText(lines[1]);
    w.TextAW.setText(lines[2]);
    w.TextEW.setText(lines[3]);
    w.TextStep.setText(lines[4]);
    w.rText1.setText(lines[0]);
  });
  f.Click("frmPlott", "cmdRun");
}
