// The module sections of the manuals: every worked example runs in the
// program from a first start, in the order a reader meets it, and every
// result it prints is what the windows show; the picture beside it is its
// window as the program draws it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <filesystem>

#include "example_picture.h"
#include "module_examples.h"
#include "platform/qt/presenter.h"
#include "support/temp_dir.h"

namespace kv::test {
namespace {

const std::string kManual = std::string(KV_MANUALS_DIR) + "/KVLBase_GeneralInfo.md";
// The windows the manual shows, in the order it shows them.
const std::vector<std::string> kModules = {
    "universal",    "universal-again", "smart",        "inversion",      "product",        "product-abc",
    "product-abcd", "plus-minus",      "transposition", "lgs",           "interpolation",  "interpolation-spline",
    "plot-list",    "plot-pairs",      "final-capital", "duration",      "rate",           "start-capital",
    "daily",        "savings",         "yearly",       "instalments",    "loan",           "loan-extra",
    "annuity",      "formulae",        "pocket",       "pocket-menus",   "paint",          "sub-equations",
    "plot-sub-equations"};

std::vector<std::string> Names(const doc::ManualExamples& manual) {
  std::vector<std::string> names;
  for (const doc::ModuleExample& e : manual.examples) names.push_back(e.name);
  return names;
}

// Runs the manual's examples one after the other in one program; the
// problems and the results not shown, each with its example's line. The
// files the run leaves stay in `documents` when one is given.
std::vector<std::string> RunAll(const doc::ManualExamples& manual, const std::string& documents = "") {
  TempDir root;
  doc::ExampleProgram program(documents.empty() ? root / "Documents" : documents);
  std::vector<std::string> faults;
  for (const doc::ModuleExample& e : manual.examples) {
    program.backToMain();
    const doc::ExampleRun run = program.run(e, manual);
    for (const std::string& f : run.problems) faults.push_back("line " + std::to_string(e.line) + ": " + f);
    for (const std::string& f : run.missing) faults.push_back("line " + std::to_string(e.line) + ": " + f);
    if (!run.window) faults.push_back("line " + std::to_string(e.line) + ": no module window in front");
  }
  return faults;
}

TEST(ModuleExamples, EveryModuleHasAWorkedExampleWhoseResultsTheProgramShows) {
  const doc::ManualExamples manual = doc::ReadModuleExamples(kManual);
  EXPECT_EQ(manual.problems, std::vector<std::string>{});
  EXPECT_EQ(Names(manual), kModules);
  // Paint shows no text: its stroke is looked for in its picture.
  for (const doc::ModuleExample& e : manual.examples) {
    const auto results = std::count_if(e.steps.begin(), e.steps.end(), [](const std::string& s) { return s.rfind("=>", 0) == 0; });
    EXPECT_EQ(results > 0, e.name != "paint") << e.name;
  }
  // Every picture is of an example.
  for (const std::string& picture : manual.pictures)
    EXPECT_TRUE(std::any_of(manual.examples.begin(), manual.examples.end(),
                            [&](const doc::ModuleExample& e) { return e.name + ".png" == picture; }))
        << picture;
  EXPECT_EQ(RunAll(manual), std::vector<std::string>{});
}

TEST(ModuleExamples, AChangedResultIsNotShown) {
  // Every printed result with one digit changed: no example passes.
  doc::ManualExamples manual = doc::ReadModuleExamples(kManual);
  for (doc::ModuleExample& e : manual.examples)
    for (std::string& step : e.steps)
      if (step.rfind("=>", 0) == 0) {
        const auto digit = step.find_last_of("0123456789");
        if (digit != std::string::npos) step[digit] = step[digit] == '9' ? '8' : static_cast<char>(step[digit] + 1);
      }
  const std::vector<std::string> faults = RunAll(manual);
  for (const doc::ModuleExample& e : manual.examples) {
    const bool digits = std::any_of(e.steps.begin(), e.steps.end(), [](const std::string& s) {
      return s.rfind("=>", 0) == 0 && s.find_first_of("0123456789") != std::string::npos;
    });
    if (!digits) continue;
    const std::string at = "line " + std::to_string(e.line) + ": " + e.name + ": not shown";
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.rfind(at, 0) == 0; }))
        << e.name;
  }
}

// The steps are done as a reader does them: keys go where the cursor
// stands, and a result counts only where the window shows it.
TEST(ModuleExamples, StepsAReaderCannotDoOrResultsOutOfViewAreFound) {
  const std::vector<std::string> loan = {"[Interest calculations] [Amortisation by annuities]", "Debt: 100000",
                                         "Interest [%]: 4", "Initial Rep. [%]: 2", "[Run!]"};
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> examples;  // run one after the other; the last one is looked at
    const char* found;                               // in its problems or its results not shown
  } cases[] = {
      {"a grid row typed while the cursor stands on Run! (the window opened again)",
       {{"[Linear equation system]", "Enter number of equations: 2", "Row 1: 2  3  8", "Row 2: 1  -1  -1", "[Run!]"},
        {"[Linear equation system]", "Row 1: 2  3  8"}},
       "the cursor stands in no cell"},
      {"a plan's last year, below the rows in view",
       {[&] {
         auto steps = loan;
         steps.push_back("=> 29  65  0  65  65  65  168065");
         return steps;
       }()},
       "not shown: 29  65"},
      {"a field no label on the screen stands for", {{"[Pocket calculator]", "c: 3"}}, "no shown window has a field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    doc::ExampleProgram program(root / "Documents");
    doc::ManualExamples manual;
    doc::ExampleRun run;
    for (const std::vector<std::string>& steps : c.examples) {
      program.backToMain();
      run = program.run({"case", 0, 0, 0, 0, 0, steps}, manual);
    }
    std::string said;
    for (const std::string& s : run.problems) said += s + "\n";
    for (const std::string& s : run.missing) said += s + "\n";
    EXPECT_NE(said.find(c.found), std::string::npos) << said;
  }
}

// Distinct colours of a picture, up to a bound.
int Colours(const QImage& image, int bound) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height() && seen.size() < bound; ++y)
    for (int x = 0; x < image.width() && seen.size() < bound; ++x) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

TEST(ModuleExamples, EachPictureIsItsWindowWithTheExampleTypedIn) {
  const doc::ManualExamples manual = doc::ReadModuleExamples(kManual);
  ASSERT_FALSE(manual.examples.empty());
  TempDir root;
  doc::ExampleProgram program(root / "Documents");
  Presenter presenter(program.program().windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  for (const doc::ModuleExample& e : manual.examples) {
    SCOPED_TRACE(e.name);
    program.backToMain();
    const doc::ExampleRun run = program.run(e, manual);
    ASSERT_NE(run.window, nullptr);
    if (std::find(manual.pictures.begin(), manual.pictures.end(), e.name + ".png") == manual.pictures.end()) continue;
    const QImage window = doc::ExamplePicture(presenter, run);
    const QString path = QString::fromStdString(std::string(KV_PICTURE_DIR) + "/" + e.name + ".png");
    ASSERT_TRUE(std::filesystem::exists(path.toStdString())) << path.toStdString();
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), window.size()) << "the picture is not of its window's size";
    EXPECT_GT(Colours(picture, 16), 8) << "a blank picture";
    // The window as it shows the example: nearly every pixel the same (a
    // clock or a cursor may differ).
    long same = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) same += picture.pixel(x, y) == window.pixel(x, y);
    EXPECT_GE(same, 0.98 * picture.width() * picture.height()) << "the picture shows another window";
    if (e.name == "paint") {
      // The stroke in the brush's blue: a band of the brush's width along it.
      long blue = 0;
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) blue += picture.pixel(x, y) == qRgb(0, 0, 255);
      EXPECT_GT(blue, 360 * 10) << "no stroke in the paint window's picture";
    }
  }
}

}  // namespace
}  // namespace kv::test
