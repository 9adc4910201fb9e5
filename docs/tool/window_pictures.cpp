// Draws the window of each module example of a manual, at build time and
// without a display (QT_QPA_PLATFORM=offscreen):
//   kv_window_pictures MANUAL.md OUTDIR
// The program starts as at its first start on a Documents folder of its own,
// the examples are typed into its windows in the manual's order, and each
// module window is drawn as the screen shows it into OUTDIR/NAME.png, with
// the result window the example brought up below it, for each picture the
// manual shows.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "example_picture.h"
#include "module_examples.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"

namespace {

int Fail(const QString& why) {
  std::fprintf(stderr, "kv_window_pictures: %s\n", qPrintable(why));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) return Fail("usage: kv_window_pictures MANUAL.md OUTDIR");
  const kv::doc::ManualExamples manual = kv::doc::ReadModuleExamples(args[1].toStdString());
  if (!manual.problems.empty()) return Fail(QString::fromStdString(manual.problems.front()));
  if (manual.examples.empty()) return Fail(args[1] + " has no module example");
  if (!QDir().mkpath(args[2])) return Fail("cannot make " + args[2]);

  QTemporaryDir documents;
  if (!documents.isValid()) return Fail("no temporary folder");
  kv::doc::ExampleProgram program(documents.path().toStdString());
  kv::Presenter presenter(program.program().windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  int failed = 0;
  for (const kv::doc::ModuleExample& example : manual.examples) {
    program.backToMain();
    presenter.flush();
    const kv::doc::ExampleRun run = program.run(example, manual);
    const bool shown = std::find(manual.pictures.begin(), manual.pictures.end(), example.name + ".png") !=
                       manual.pictures.end();
    for (const std::string& p : run.problems) std::fprintf(stderr, "kv_window_pictures: %s\n", p.c_str());
    // A result the window does not show is the test's to fail; here it is said.
    for (const std::string& m : run.missing) std::fprintf(stderr, "kv_window_pictures: %s\n", m.c_str());
    if (!run.window) std::fprintf(stderr, "kv_window_pictures: %s: no module window in front\n", example.name.c_str());
    if (!run.problems.empty() || !run.window) {
      ++failed;
      continue;
    }
    if (!shown) continue;  // an example the manual shows no picture of
    const QImage picture = kv::doc::ExamplePicture(presenter, run);
    const QString out = args[2] + "/" + QString::fromStdString(example.name) + ".png";
    if (picture.isNull() || !picture.save(out, "PNG")) {
      ++failed;
      std::fprintf(stderr, "kv_window_pictures: cannot write %s\n", qPrintable(out));
    }
  }
  return failed ? Fail(QString::number(failed) + " window(s) not drawn") : 0;
}
