// A program with the shell's windows on headless services, started on a
// fake screen with a temporary Documents folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/form_h.h"
#include "app/shell.h"
#include "common/program.h"
#include "platform/model/window_system.h"
#include "platform/testing/headless.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace kv::test {

inline std::string Bytes(std::initializer_list<int> bytes) { return ByteString(bytes); }

inline void Touch(const std::string& path, const std::string& bytes = "x") { WriteFileBytes(path, bytes); }

struct Shell {
  TestProgram tp;
  Program& p = *tp.program;

  explicit Shell(float screenWidth = 28800, float screenHeight = 16200) {
    tp.screen().width = screenWidth;
    tp.screen().height = screenHeight;
    RegisterProgramWindows(p);
  }

  FormH& start() {
    StartProgram(p);
    return main();
  }
  FormH& main() { return p.windows().form<FormH>("FormH"); }
  Form& window(const std::string& name) { return p.windows().form(name); }

  std::string sys() const { return tp.documents + "/KVLsys"; }
  std::string user() const { return tp.documents + "/KVLuser"; }
  const std::string& txt(Tbl t, int n) { return p.txt(t, n); }
};

// A program started on a Documents folder of the test's choosing, as a
// second program on the folder of another starts. It runs until destroyed,
// holding what it took.
struct ProgramOn {
  HeadlessFakes fakes;
  std::unique_ptr<Program> program;

  ProgramOn(const std::string& documents, const std::string& programFolder) {
    HeadlessServices h = MakeHeadless(documents, programFolder);
    fakes = h.fakes;
    program = std::make_unique<Program>(std::move(h.services));
    RegisterProgramWindows(*program);
    StartProgram(*program);
  }
  // The messages it showed so far.
  std::vector<std::string> said() const {
    std::vector<std::string> out;
    for (const auto& call : fakes.messageBox->calls) out.push_back(call.prompt);
    return out;
  }
};

}  // namespace kv::test
