// The first start as the screen shows it: the module windows it prepares
// hidden cost no widgets until they show and are prepared once the main
// window is drawn, and neither changes anything of what the start writes.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "calc/universal/form4.h"
#include "common/folder_hold.h"
#include "common/smart_hosting.h"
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

// Processes the screen's events until the model's work after the first
// drawing is done (a bounded number of waits).
void UntilPrepared(Shell& shell) {
  for (int i = 0; i < 400 && shell.p.windows().workAfterDrawnWaiting(); ++i)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The first start draws the main window before it prepares the hidden
// windows beside the smart calculator, and leaves the same files as one
// that prepared them first (the model alone): after the start, after the
// user ends it, and after a second start on what each left. What the
// preparing writes are defaults, written without waiting for the disk;
// what is written once it is done waits as before.
TEST(FirstStartPresenter, DrawsTheMainWindowFirstAndLeavesTheSameFiles) {
  Shell drawn;
  Presenter presenter(drawn.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  const std::string smartAtUni = drawn.sys() + "/SmartatUni.BIN";
  bool drawnBefore = false;
  Landing preparedLanding = Landing::Waited;
  drawn.p.windows().registerClass(FormH::kWindow, [&](WindowSystem& ws) {
    auto main = std::make_unique<FormH>(drawn.p, ws);
    main->InitSmartAtHosts = [&, main = main.get()] {
      QWidget* window = presenter.windowOf(*main);
      drawnBefore = window && window->isVisible() && window->windowHandle()->isExposed();
      InitSmartAtHosts(drawn.p);
      preparedLanding = RecordLanding(drawn.p, smartAtUni);
    };
    return main;
  });
  drawn.start();
  EXPECT_EQ(drawn.p.windows().loadedForm(form4::kWindow), nullptr);
  EXPECT_FALSE(fs::exists(smartAtUni));
  UntilPrepared(drawn);
  ASSERT_FALSE(drawn.p.windows().workAfterDrawnWaiting());
  EXPECT_TRUE(drawnBefore);
  EXPECT_EQ(preparedLanding, Landing::Unwaited);
  EXPECT_EQ(RecordLanding(drawn.p, smartAtUni), Landing::Waited);
  EXPECT_EQ(RecordLanding(drawn.p, drawn.sys() + "/DeckfrmH.BIN"), Landing::Waited);

  Shell first;
  first.p.windows().setFrameMetrics(drawn.p.windows().frameMetrics());
  first.start();
  const auto before = DocumentFiles(first);
  EXPECT_GT(before.size(), 30u);
  EXPECT_EQ(DocumentFiles(drawn), before) << "after the start";

  drawn.main().mnuEnd.userClick();
  first.main().mnuEnd.userClick();
  EXPECT_EQ(DocumentFiles(drawn), DocumentFiles(first)) << "after the end";

  Shell drawnAgain, firstAgain;
  fs::copy(drawn.tp.documents, drawnAgain.tp.documents, fs::copy_options::recursive);
  fs::copy(first.tp.documents, firstAgain.tp.documents, fs::copy_options::recursive);
  drawnAgain.start();
  firstAgain.start();
  EXPECT_EQ(DocumentFiles(drawnAgain), DocumentFiles(firstAgain)) << "after a second start";
  EXPECT_TRUE(drawnAgain.p.windows().loadedForm(form4::kWindow) == nullptr);
}

// Whatever the program does before the main window is drawn, the hidden
// windows are prepared first: a key the user presses, a window opened.
TEST(FirstStartPresenter, WhatComesBeforeTheDrawingFindsTheHiddenWindowsPrepared) {
  const struct {
    const char* act;
    void (*run)(Presenter&, FormH&);
  } acts[] = {
      {"a key", [](Presenter& presenter, FormH& main) {
         QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
         QApplication::sendEvent(presenter.windowOf(main), &shift);
       }},
      {"the universal calculator opened", [](Presenter&, FormH& main) { main.cmdfRechner_Click(); }},
  };
  for (const auto& act : acts) {
    Shell shell;
    Presenter presenter(shell.p.windows());
    presenter.setQuitWhenNoWindowLoaded(false);
    FormH& main = shell.start();
    ASSERT_TRUE(shell.p.windows().workAfterDrawnWaiting()) << act.act;
    act.run(presenter, main);
    EXPECT_FALSE(shell.p.windows().workAfterDrawnWaiting()) << act.act;
    for (WindowId<Form> host : {win::form4, win::frmPlott, win::FormMatrixInv})
      EXPECT_NE(shell.p.windows().loadedForm(host), nullptr) << act.act << " " << host.name;
    EXPECT_EQ(FileBytes(shell.sys() + "/SmartatInv.BIN").size(), 32u) << act.act;
  }
}

}  // namespace
}  // namespace kv::test
