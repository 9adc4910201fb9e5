// Where the keys go after a message box, on real widgets (offscreen): the
// box answered with the keyboard as the user does, the window manager's
// choice of a window as the box goes played by a key handed to another
// window's field.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_services.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

// Answers each message box that comes up with the key, from inside its loop,
// and keeps what it said.
class KeyAnswer {
 public:
  explicit KeyAnswer(Qt::Key key) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this, key] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      said += box->text().toStdString() + "|";
      QTest::keyClick(box, key);
    });
    poll_.start();
  }
  std::string said;

 private:
  QTimer poll_;
};

// The settings folder cannot be made (a file has its name): the start says
// so before any window of the program is shown or active. Return answers
// it, and the program goes on to its main window.
TEST(DialogKeys, AMessageBeforeAnyWindowIsActiveLeavesTheStartToGoOn) {
  Shell shell;
  Touch(shell.sys(), "");
  shell.p.services().messageBox = std::make_unique<QtMessageBox>();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  KeyAnswer answer(Qt::Key_Return);
  FormH& main = shell.start();
  presenter.flush();
  EXPECT_NE(answer.said.find("(ErrFormH001)"), std::string::npos) << answer.said;
  EXPECT_FALSE(shell.tp.programControl().Ended());
  EXPECT_TRUE(main.Visible());
  EXPECT_EQ(shell.p.windows().activeForm(), &main);
}

// A message of the smart calculator beside the universal calculator: a key
// the screen hands to the calculator as the box goes, before the smart
// calculator has the activation back, goes where the screen shows the
// focus: into the calculator, none into the smart calculator's line.
TEST(DialogKeys, AKeyHandedToTheWindowBesideAsTheMessageGoesIsThatWindows) {
  Shell shell;
  FormH& main = shell.start();
  shell.p.services().messageBox = std::make_unique<QtMessageBox>();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  main.cmdfRechner.userClick();
  form4& uni = shell.p.windows().form(form4::kWindow);
  uni.mnusmartRechner.userClick();
  smallfrm4& smart = shell.p.windows().form(smallfrm4::kWindow);
  presenter.flush();
  ASSERT_EQ(shell.p.windows().activeForm(), &smart);
  QWidget* smartLine = presenter.widgetOf(smart.smrText1);
  QWidget* uniLine = presenter.widgetOf(uni.rText1);
  ASSERT_TRUE(smartLine && uniLine);
  uni.rText1.setText("");
  smart.smrText1.setText("");
  presenter.flush();
  KeyAnswer answer(Qt::Key_Return);
  QTest::keyClicks(smartLine, "1/0");
  QTest::keyClick(smartLine, Qt::Key_Return);
  ASSERT_NE(answer.said, "") << "no message came up";
  ASSERT_EQ(shell.p.windows().activeForm(), &smart);
  smart.smrText1.setText("");
  QTest::keyClick(uniLine, Qt::Key_7);
  presenter.flush();
  EXPECT_EQ(smart.smrText1.Text(), "");
  EXPECT_EQ(uni.rText1.Text(), "7");
}

}  // namespace
}  // namespace kv::test
