// The first start as the screen shows it: the module windows it prepares
// hidden cost no widgets until they show, and the widgets change nothing of
// what the start writes.
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "calc/universal/form4.h"
#include "common/window_names.h"
#include "platform/qt/presenter.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Every file under the Documents folder, by its path there, with its bytes.
std::map<std::string, std::string> DocumentFiles(const Shell& shell) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(shell.tp.documents))
    if (e.is_regular_file()) files[fs::relative(e.path(), shell.tp.documents).string()] = FileBytes(e.path().string());
  return files;
}

int WindowsNamed(const char* className) {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QString::fromLatin1(className)) ++n;
  return n;
}

TEST(FirstStartPresenter, PreparedHostsGetTheirWidgetsOnlyWhenTheyShow) {
  Shell shell;
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  FormH& main = shell.start();
  presenter.flush();
  // The first start loaded and prepared the hosts without showing them.
  for (WindowId<Form> host : {win::form4, win::frmPlott, win::frmLGS, win::FormMatrixKM2, win::smallfrm4}) {
    ASSERT_NE(shell.p.windows().loadedForm(host), nullptr) << host.name;
    EXPECT_EQ(WindowsNamed(host.name), 0) << host.name;
  }
  EXPECT_EQ(WindowsNamed(win::FormH.name), 1);

  // Changed while it had no widgets, the calculator shows as it stands.
  form4& uni = shell.p.windows().form(form4::kWindow);
  uni.Label1.setCaption("changed while hidden");
  main.cmdfRechner_Click();
  presenter.flush();
  ASSERT_EQ(WindowsNamed(win::form4.name), 1);
  QWidget* window = presenter.windowOf(uni);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), uni.Caption());
  QWidget* label = presenter.widgetOf(uni.Label1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->property("text").toString().toStdString(), "changed while hidden");
}

TEST(FirstStartPresenter, WidgetsChangeNoFileTheStartWrites) {
  Shell shown;
  Presenter presenter(shown.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  shown.start();
  presenter.flush();
  // A hidden window's widgets are made as it is asked for: all of them now.
  for (Form* f : shown.p.windows().allForms())
    if (f->IsLoaded()) presenter.windowOf(*f);
  presenter.flush();

  // The same start on the model alone, with the frame the widgets measured.
  Shell alone;
  alone.p.windows().setFrameMetrics(shown.p.windows().frameMetrics());
  alone.start();

  const std::map<std::string, std::string> withWidgets = DocumentFiles(shown), without = DocumentFiles(alone);
  EXPECT_GT(withWidgets.size(), 30u);
  EXPECT_TRUE(withWidgets.count("KVLsys/SmartatUni.BIN") && withWidgets.count("KVLsys/DeckUni.BIN"));
  EXPECT_EQ(withWidgets, without);
}

}  // namespace
}  // namespace kv::test
