// The application object that pictures and fonts need, and the program of
// the session, both made once before the first input (headless).
#include <QGuiApplication>

#include <cstdlib>

#include "fuzz/fuzz_program.h"

namespace {
kv::fuzz::FuzzProgram* session = nullptr;
}

kv::fuzz::FuzzProgram& kv::fuzz::Session() { return *session; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(*argc, *argv);
  static kv::fuzz::FuzzProgram program;
  program.Start();
  session = &program;
  return 0;
}
