// A program for a benchmark's steps: every window registered, the real
// presenter showing them on the offscreen platform, and the process's
// processor time and memory, shared by the benchmarks that time what a user
// does with the screen's update.
#pragma once

#include <QCoreApplication>

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <string>

#include "app/shell.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"

namespace kv::bench {

inline double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Processor time of the process so far, user and system.
inline double ProcessorSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return Seconds(u.ru_utime) + Seconds(u.ru_stime);
}

// The process's peak memory so far (ru_maxrss), in MB.
inline double PeakMb() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The process's memory now, in MB.
inline double ResidentMb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// How a benchmark's program starts on root/Documents, as the user starts
// it: the first start lays out its folders and attaches the smart
// calculator to its hosts; a later start finds what an earlier one left
// (StartAndEnd before it, in a process of its own).
enum class Start { First, Later };
inline const char* StartName(Start start) { return start == Start::First ? "first start" : "later start"; }

// Starts the program on root/Documents and ends it as the user does (its
// main window closed), so that the next start there is a later one. Run in
// a process of its own with an application object: a start holds the
// folder until its process ends.
inline void StartAndEnd(const std::string& root) {
  HeadlessServices headless = MakeHeadless(root + "/Documents", root + "/Program");
  Program program(std::move(headless.services));
  RegisterProgramWindows(program);
  StartProgram(program);
  program.windows().form("FormH").userClose();
}

// The program with every window registered and the presenter showing them,
// its settings and user folders under root/Documents: set there, or, with
// a Start, as the program's start lays them out.
struct PresentedSession {
  std::string documents;
  HeadlessFakes fakes;
  Program program;
  Presenter presenter;
  PresentedSession(const std::string& root, HeadlessServices headless)
      : documents(root + "/Documents"), fakes(headless.fakes), program(std::move(headless.services)),
        presenter(program.windows()) {
    FolderState& f = program.folders();
    f.gSysFolder = f.gDeckFolder = documents + "/sys";
    f.gUserFolder = f.gDataFolder = documents + "/user";
    RegisterProgramWindows(program);
  }
  PresentedSession(const std::string& root, HeadlessServices headless, Start)
      : documents(root + "/Documents"), fakes(headless.fakes), program(std::move(headless.services)),
        presenter(program.windows()) {
    RegisterProgramWindows(program);
    StartProgram(program);
  }
  std::string file(const std::string& name) const { return documents + "/" + name; }
  // The last message shown, on one line, its first `most` characters; ""
  // where none was shown (with onlyNew: none since the last call).
  std::string lastMessage(std::size_t most = std::string::npos, bool onlyNew = false) {
    const std::size_t shown = fakes.messageBox->calls.size();
    if (shown == 0 || (onlyNew && shown == seen_)) return "";
    seen_ = shown;
    std::string s = fakes.messageBox->calls.back().prompt.substr(0, most);
    for (char& c : s)
      if (c == '\r' || c == '\n') c = ' ';
    return s;
  }
  // Until the presenter has applied every change and the windows painted.
  void screen() {
    presenter.flush();
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

 private:
  std::size_t seen_ = 0;
};

}  // namespace kv::bench
