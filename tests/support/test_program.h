// A fresh program on headless services in a temporary folder, for tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/program.h"
#include "platform/testing/headless.h"
#include "support/temp_dir.h"

namespace kv::test {

// A program whose Documents folder is <temp>/Documents and whose program
// folder is <temp>/Program (both exist); the fakes stay reachable for scripting.
struct TestProgram {
  TempDir root;
  std::string documents = root / "Documents";
  std::string programFolder = root / "Program";
  HeadlessFakes fakes;
  std::unique_ptr<Program> program;

  TestProgram() {
    std::filesystem::create_directories(documents);
    std::filesystem::create_directories(programFolder);
    HeadlessServices headless = MakeHeadless(documents, programFolder);
    fakes = headless.fakes;
    program = std::make_unique<Program>(std::move(headless.services));
  }

  Program& operator*() { return *program; }
  Program* operator->() { return program.get(); }

  ScriptedMessageBox& messageBox() { return *fakes.messageBox; }
  ScriptedInputBox& inputBox() { return *fakes.inputBox; }
  FakeCommonDialog& commonDialog() { return *fakes.commonDialog; }
  FakePrinter& printer() { return *fakes.printer; }
  FakeScreen& screen() { return *fakes.screen; }
  FixedFolders& folders() { return *fakes.folders; }
  FakeClock& clock() { return *fakes.clock; }
  FixedTextMetrics& textMetrics() { return *fakes.textMetrics; }
  RecordingProgramControl& programControl() { return *fakes.programControl; }
};

}  // namespace kv::test
