// The application object that pictures and fonts need, made once, and the
// program of each input, made afresh on a Documents folder laid as the first
// start left it (headless) and gone with the input's end; and the processor
// time one input may take.
#include <QGuiApplication>

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_program.h"

namespace {

namespace fs = std::filesystem;

// The Documents folder after a first start: its folders and its files with
// their bytes, by their paths inside it.
struct LaidFolder {
  std::vector<fs::path> folders;
  std::vector<std::pair<fs::path, std::string>> files;
};

LaidFolder* laid = nullptr;
std::unique_ptr<kv::fuzz::FuzzProgram>* session = nullptr;

// An input is judged by the processor time it takes, not by the wall-clock
// time libFuzzer's -timeout counts: on a loaded machine an input of half a
// second waits for its turn longer than that, and load alone must not fail
// a run. The timer counts this process's processor time from the start of
// each input to its end; what libFuzzer does between inputs (mutating,
// checking for leaks, reading and writing its corpus, ending the run) is no
// input's. When one input has used the budget (KV_FUZZ_CPU_SECONDS, 2 s
// unless set), the run ends through abort(), and libFuzzer keeps the input
// as crash-* with the message below in its log.
timer_t* cpuTimer = nullptr;
itimerspec cpuBudget{};

void SetCpuTimer(const itimerspec& to) {
  if (cpuTimer) timer_settime(*cpuTimer, 0, &to, nullptr);
}

void OnCpuBudgetSpent(int) {
  static const char msg[] = "\n==FUZZ== one input took more processor time than KV_FUZZ_CPU_SECONDS (2 s unless set)\n";
  const ssize_t ignored = write(STDERR_FILENO, msg, sizeof msg - 1);
  (void)ignored;
  std::abort();
}

double BudgetSeconds() {
  return static_cast<double>(cpuBudget.it_value.tv_sec) + static_cast<double>(cpuBudget.it_value.tv_nsec) / 1e9;
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void StartCpuBudget() {
  static timer_t timer;
  const char* text = std::getenv("KV_FUZZ_CPU_SECONDS");
  const double seconds = text && std::atof(text) > 0 ? std::atof(text) : 2.0;
  cpuBudget.it_value.tv_sec = static_cast<time_t>(seconds);
  cpuBudget.it_value.tv_nsec = static_cast<long>((seconds - static_cast<double>(cpuBudget.it_value.tv_sec)) * 1e9);
  struct sigaction action {};
  action.sa_handler = OnCpuBudgetSpent;
  sigemptyset(&action.sa_mask);
  sigaction(SIGXCPU, &action, nullptr);
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGXCPU;
  if (timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &timer) == 0) cpuTimer = &timer;
}

}  // namespace

kv::fuzz::FuzzProgram& kv::fuzz::FreshSession() {
  session->reset();
  *session = std::make_unique<FuzzProgram>();
  const fs::path documents = (*session)->documents();
  for (const fs::path& folder : laid->folders) fs::create_directories(documents / folder);
  for (const auto& [file, bytes] : laid->files) test::WriteFileBytes((documents / file).string(), bytes);
  (*session)->Start();
  return **session;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each input starts with the whole budget; the teardown of its program
  // and folder is its own time too.
  const double started = ProcessSeconds();
  SetCpuTimer(cpuBudget);
  kv::fuzz::OneInput(data, size);
  session->reset();
  SetCpuTimer(itimerspec{});
  // The kernel looks at the timer at its ticks while the process runs; an
  // input that spent its budget between two, on a busy machine, is caught
  // here.
  if (ProcessSeconds() - started > BudgetSeconds()) OnCpuBudgetSpent(0);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(*argc, *argv);
  static LaidFolder folder;
  static std::unique_ptr<kv::fuzz::FuzzProgram> program;
  {
    kv::fuzz::FuzzProgram first;
    first.Start();
    const fs::path documents = first.documents();
    for (const auto& e : fs::recursive_directory_iterator(documents)) {
      const fs::path inside = fs::relative(e.path(), documents);
      if (e.is_directory()) folder.folders.push_back(inside);
      else if (e.is_regular_file()) folder.files.emplace_back(inside, kv::test::FileBytes(e.path().string()));
    }
  }
  laid = &folder;
  session = &program;
  StartCpuBudget();
  return 0;
}
