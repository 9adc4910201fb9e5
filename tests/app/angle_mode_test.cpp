// The angle mode of the equation-system window and the six matrix windows,
// started as a user starts the program: what a fresh start shows, that the
// smart calculator opened beside a window takes the window's mode instead of
// switching it, and that a user's switch is kept for the next start.
#include <gtest/gtest.h>

#include <string>

#include "app/form_h.h"
#include "app/shell.h"
#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/program.h"
#include "common/smart_hosting.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_menu.h"
#include "matrix/matrix_window.h"
#include "platform/model/window_system.h"
#include "platform/testing/headless.h"
#include "shell_fixture.h"

namespace kv {
namespace {

using test::Shell;

// One of the seven windows with angle buttons, as a user reaches it.
struct AngleHost {
  const char* window;
  const char* smartKey;
  CommandButton& (*menuButton)(formMatrixDeck&);  // nullptr: the main window's own button
};

const AngleHost kHosts[] = {
    {"frmLGS", "SmartatLGS", nullptr},
    {"FormMatrixABPM", "SmartatAB", [](formMatrixDeck& m) -> CommandButton& { return m.cmdMatrizenPM; }},
    {"FormMatrixKM2", "SmartatKM2", [](formMatrixDeck& m) -> CommandButton& { return m.cmdMatrizenKM2; }},
    {"FormMatrixKM3", "SmartatKM3", [](formMatrixDeck& m) -> CommandButton& { return m.cmdMatrizenKM3; }},
    {"FormMatrixKM4", "SmartatKM4", [](formMatrixDeck& m) -> CommandButton& { return m.cmdMatrizenKM4; }},
    {"FormMatrixInv", "SmartatInv", [](formMatrixDeck& m) -> CommandButton& { return m.cmdMatrixInv; }},
    {"frmMtransposition", "SmartatTrans",
     [](formMatrixDeck& m) -> CommandButton& { return m.cmdTransponieren; }},
};

// A running program with the seven windows reachable as a user reaches them.
class Session {
 public:
  explicit Session(Program& p) : p_(p) {}

  Form& Open(const AngleHost& h) {
    FormH& main = p_.windows().form<FormH>("FormH");
    if (!h.menuButton) {
      main.cmdLGL.userClick();
    } else {
      main.cmdMatrizen.userClick();
      h.menuButton(p_.windows().form<formMatrixDeck>("formMatrixDeck")).userClick();
    }
    Form& w = p_.windows().form(h.window);
    EXPECT_TRUE(w.Visible()) << h.window;
    return w;
  }

  smallfrm4& OpenSmart(const AngleHost& h, Form& w) {
    if (auto* lgs = dynamic_cast<frmLGS*>(&w)) lgs->mnusmartRechner.userClick();
    else dynamic_cast<MatrixWindow&>(w).mnuKonstante.userClick();
    smallfrm4& smart = p_.windows().form<smallfrm4>("smallfrm4");
    EXPECT_TRUE(smart.Visible()) << h.window;
    return smart;
  }

  static void Back(Form& w) {
    if (auto* lgs = dynamic_cast<frmLGS*>(&w)) lgs->mnuZurueck.userClick();
    else dynamic_cast<MatrixWindow&>(w).mnuZurueck.userClick();
  }

  // "Degree" or "Radian": the button the window shows in bold.
  static std::string Shown(Form& w) {
    auto* grad = w.findControl("cmdGrad");
    auto* rad = w.findControl("cmdRad");
    if (grad->FontBold() == rad->FontBold()) return "both or neither";
    return grad->FontBold() ? "Degree" : "Radian";
  }

  static std::string SmartResult(smallfrm4& smart, const std::string& line) {
    smart.smrText1.setText(line);
    smart.smrText1.userKey(13, 0, 13);
    return smart.cmdCBO1.Text();
  }

  // The window's first cell as the run computes it.
  std::string CellValue(Form& w, const std::string& cell) {
    auto enter = [](TextBox& box, const std::string& text) {
      box.setText("");
      box.userType(text);
      box.userKey(13, 0, 13);
    };
    if (auto* lgs = dynamic_cast<frmLGS*>(&w)) {
      // 1 * x1 = cell
      enter(lgs->Text1, "1");
      enter(lgs->Text2, "1");
      enter(lgs->Text2, cell);
      lgs->cmdRun.userClick();
      return std::string(p_.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix").GridR.TextMatrix(1, 1));
    }
    auto& m = dynamic_cast<MatrixWindow&>(w);
    for (TextBox* size : m.sizeFields) enter(*size, "1");
    enter(*m.editors[0], cell);
    for (std::size_t i = 1; i < m.editors.size(); ++i) enter(*m.editors[i], "1");
    m.Command1.userClick();
    return Str(m.pValues[0](1, 1));
  }

 private:
  Program& p_;
};

TEST(AngleModeOfTheMatrixWindows, TheSmartCalculatorTakesTheWindowsModeAndAUserSwitchIsKept) {
  for (const AngleHost& h : kHosts) {
    SCOPED_TRACE(h.window);
    Shell shell;
    shell.start();
    Session first(shell.p);
    Form& w = first.Open(h);
    EXPECT_EQ(Session::Shown(w), "Degree");

    smallfrm4& smart = first.OpenSmart(h, w);
    EXPECT_EQ(Session::Shown(w), "Degree");
    EXPECT_EQ(smart.LabelDEGRAD.Caption(), "Degrees are on");
    EXPECT_TRUE(smart.mnuGradmass.Checked());
    EXPECT_EQ(Session::SmartResult(smart, "SIN(30)+1.5"), " =  2");
    EXPECT_EQ(first.CellValue(w, "SIN(30)+1.5"), " 2");
    EXPECT_EQ(Session::Shown(w), "Degree");
    EXPECT_EQ(ReadSmartDeck(shell.sys() + "/" + h.smartKey + ".BIN").angleMode, 1);

    // The user switches to radians in the smart calculator.
    smart.mnuBogenmass.userClick();
    EXPECT_EQ(Session::Shown(w), "Radian");
    EXPECT_EQ(smart.LabelDEGRAD.Caption(), "Radians are on");
    EXPECT_EQ(ReadSmartDeck(shell.sys() + "/" + h.smartKey + ".BIN").angleMode, 2);
    EXPECT_EQ(first.CellValue(w, "SIN(PI/6)+1.5"), " 2");

    // The next start on the same folders, once this program has ended, comes
    // back in radians.
    shell.tp.program.reset();
    HeadlessServices again = MakeHeadless(shell.tp.documents, shell.tp.programFolder);
    Program second(std::move(again.services));
    RegisterProgramWindows(second);
    StartProgram(second);
    Session next(second);
    Form& w2 = next.Open(h);
    EXPECT_EQ(Session::Shown(w2), "Radian");
    smallfrm4& smart2 = next.OpenSmart(h, w2);
    EXPECT_EQ(Session::Shown(w2), "Radian");
    EXPECT_EQ(smart2.LabelDEGRAD.Caption(), "Radians are on");
    EXPECT_EQ(Session::SmartResult(smart2, "SIN(PI/6)+1.5"), " =  2");
    EXPECT_EQ(next.CellValue(w2, "SIN(PI/6)+1.5"), " 2");
  }
}

TEST(AngleModeOfTheMatrixWindows, TheSmartCalculatorBesideAnotherWindowLeavesThemAlone) {
  // The universal calculator starts in radians, and so does the smart
  // calculator beside it; the matrix windows keep their degrees.
  Shell shell;
  FormH& main = shell.start();
  main.cmdfRechner.userClick();
  form4& uni = shell.p.windows().form<form4>("form4");
  EXPECT_EQ(uni.LabelDEGRAD.Caption(), "Radians are on");
  uni.mnusmartRechner.userClick();
  smallfrm4& smart = shell.p.windows().form<smallfrm4>("smallfrm4");
  EXPECT_EQ(smart.LabelDEGRAD.Caption(), "Radians are on");
  uni.mnuBack.userClick();

  Session session(shell.p);
  for (const AngleHost& h : kHosts) {
    SCOPED_TRACE(h.window);
    Form& w = session.Open(h);
    EXPECT_EQ(Session::Shown(w), "Degree");
    session.OpenSmart(h, w);
    EXPECT_EQ(smart.LabelDEGRAD.Caption(), "Degrees are on");
    EXPECT_EQ(session.CellValue(w, "SIN(30)+1.5"), " 2");
    Session::Back(w);
  }
  // Back beside the universal calculator, the smart calculator is in its radians again.
  main.cmdfRechner.userClick();
  uni.mnusmartRechner.userClick();
  EXPECT_EQ(smart.LabelDEGRAD.Caption(), "Radians are on");
  EXPECT_EQ(Session::SmartResult(smart, "SIN(PI/6)+1.5"), " =  2");
}

}  // namespace
}  // namespace kv
