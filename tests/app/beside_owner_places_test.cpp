// Windows that open beside the window they belong to (the graph window, the
// value and extrema lists, the value table, the edit windows, the docked
// smart calculator, the result windows), opened the way a user opens them on
// a small and on a large screen: none covers a command button, input field
// or used grid cell of its owner where a place of its size allows, each lies
// wholly on the screen, and a window the user moved stays where the user
// put it. What is covered is measured twice: by the model's control places
// and by the widgets the presenter lays out.
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/smart_hosting.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "finance/finance_window.h"
#include "finance/interest_menu.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_windows.h"
#include "platform/model/command_button.h"
#include "platform/model/editable_control.h"
#include "platform/model/flex_grid.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "platform/qt/presenter.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "shell_fixture.h"
#include "smart_hosts.h"
#include "support/screen_cover.h"

namespace kv::test {
namespace {

struct Opened {
  Form* window = nullptr;
  Form* owner = nullptr;
};

// Types into a field and confirms with Return.
void Type(TextBox& box, const std::string& text) {
  box.setText("");
  box.userType(text);
  box.userKey(13, 0, 13);
}

// Types a plot definition into the plot window and runs it.
frmPlott& PlotRun(Shell& s) {
  s.main().cmdFkt.userClick();
  auto& plot = s.p.windows().form<frmPlott>(kPlotWindow);
  PlotXSquared(plot);
  return plot;
}

// A run of X^2 over X from 1 to 10 in the universal calculator.
form4& UniRun(Shell& s) {
  s.main().cmdfRechner.userClick();
  auto& uni = s.p.windows().form<form4>("form4");
  uni.rText1.setText("X^2");
  uni.cmdDefineVari.userClick();
  auto& vari = s.p.windows().form<frmUniVari>("frmUniVari");
  Type(vari.TextVari, "X");
  Type(vari.TextAnfW, "1");
  Type(vari.TextEndW, "10");
  Type(vari.TextStep, "1");
  vari.cmdVariRun.userClick();
  return uni;
}

// The equation system opened from the main window.
frmLGS& Lgs(Shell& s) {
  s.main().cmdLGL.userClick();
  return s.p.windows().form<frmLGS>("frmLGS");
}

// Types and solves x + y = 3, x - y = 1.
void SolveTwoByTwo(frmLGS& lgs) {
  Type(lgs.Text1, "2");
  for (const char* cell : {"1", "1", "3", "1", "-1", "1"}) Type(lgs.Text2, cell);
  lgs.cmdRun.userClick();
}

Form& Named(Shell& s, const char* name) { return s.p.windows().form(name); }

struct Case {
  const char* what;
  std::function<Opened(Shell&)> open;
  // On the small screen the plot, universal calculator and final-capital
  // windows leave no place of the window's size free of their buttons and
  // used grid cells: what it covers at the least covering place.
  std::vector<std::string> coveredOnSmallScreen = {};
};

const Case kCases[] = {
    {"graph window",
     [](Shell& s) {
       frmPlott& plot = PlotRun(s);
       return Opened{&plot.GraphWindow(), &plot};
     },
     {"rText2", "cmdVzeileUP"}},
    {"plot value list",
     [](Shell& s) {
       frmPlott& plot = PlotRun(s);
       plot.findMenu("mnuShowList").userClick();
       return Opened{&Named(s, "frmPlottList"), &plot};
     },
     // It leaves the graph window beside it in view: one more button instead.
     {"rText2", "cmdPlottEdit2", "cmdVariLoeschen", "cmdUnDo2"}},
    {"plot extrema list",
     [](Shell& s) {
       frmPlott& plot = PlotRun(s);
       plot.findMenu("mnuPunktExtreme").userClick();
       return Opened{&Named(s, "frmPlottExtrList"), &plot};
     },
     {"rText2", "cmdPlottEdit1", "cmdPlottEdit2", "cmdVzeileUP", "cmdVzeileDown", "cmdVariLoeschen", "cmdUnDo2"}},
    {"plot edit window",
     [](Shell& s) {
       frmPlott& plot = PlotRun(s);
       plot.cmdPlottEdit1.userClick();
       return Opened{&Named(s, "frmPlottEdit1"), &plot};
     }},
    {"value table",
     [](Shell& s) {
       form4& uni = UniRun(s);
       return Opened{&Named(s, "frmUniList"), &uni};
     },
     {"rText2", "cmdVzeileUP", "cmdVzeileDown"}},
    {"universal extrema list",
     [](Shell& s) {
       form4& uni = UniRun(s);
       uni.mnuPunktExtreme.userClick();
       return Opened{&Named(s, "frmUniExtrList"), &uni};
     },
     {"cmdEdit1", "rText2", "cmdVzeileUP", "cmdVzeileDown", "cmdVariLoeschen", "cmdUnDo2", "cmdEdit2"}},
    {"universal edit window",
     [](Shell& s) {
       s.main().cmdfRechner.userClick();
       auto& uni = s.p.windows().form<form4>("form4");
       uni.cmdEdit1.userClick();
       return Opened{&Named(s, "frmUniEdit1"), &uni};
     }},
    {"smart calculator beside the equation system",
     [](Shell& s) {
       s.main().cmdLGL.userClick();
       auto& lgs = s.p.windows().form<frmLGS>("frmLGS");
       lgs.mnusmartRechner.userClick();
       return Opened{&Named(s, "smallfrm4"), &lgs};
     }},
    {"smart calculator beside the final-capital window",
     [](Shell& s) {
       s.main().cmdZins.userClick();
       s.p.windows().form<FormZR>("FormZR").cmdZZ.userClick();
       Form& finance = Named(s, "Form2");
       dynamic_cast<FinanceWindow&>(finance).mnuRechner2.userClick();
       return Opened{&Named(s, "smallfrm4"), &finance};
     },
     {"Grid1"}},
    {"equation-system result window",
     [](Shell& s) {
       frmLGS& lgs = Lgs(s);
       SolveTwoByTwo(lgs);
       return Opened{&Named(s, "frmLGSResultMatrix"), &lgs};
     }},
    {"inversion result window",
     [](Shell& s) {
       s.main().cmdMatrizen.userClick();
       Named(s, "formMatrixDeck").control<CommandButton>("cmdMatrixInv").userClick();
       auto& inv = s.p.windows().form<FormMatrixInv>("FormMatrixInv");
       Type(*inv.sizeFields[0], "3");
       for (const char* cell : {"2", "0", "0", "0", "2", "0", "0", "0", "2"})
         Type(*inv.editors[static_cast<std::size_t>(inv.pEditing)], cell);
       inv.Command1.userClick();
       return Opened{&Named(s, "frmInvResultMatrix"), &inv};
     }},
    {"smart edit window",
     [](Shell& s) {
       s.main().cmdLGL.userClick();
       s.p.windows().form<frmLGS>("frmLGS").mnusmartRechner.userClick();
       auto& smart = s.p.windows().form<smallfrm4>("smallfrm4");
       smart.cmdEdit1.userClick();
       return Opened{&Named(s, "frmSmartEdit1"), &smart};
     }},
};

// The names of the owner's buttons and input fields shown as widgets that
// the window's outer rectangle meets, measured on the widgets as the
// presenter lays them out (screen pixels).
std::vector<std::string> CoveredWidgets(const Presenter& presenter, const Form& window, const Form& owner) {
  const QRect outer(static_cast<int>(window.Left() / 15), static_cast<int>(window.Top() / 15),
                    static_cast<int>(window.Width() / 15), static_cast<int>(window.Height() / 15));
  std::vector<std::string> covered;
  for (const auto& c : owner.controls()) {
    // A grid's widget is wider than the cells it uses, which alone are kept clear.
    if (dynamic_cast<const FlexGrid*>(c.get())) continue;
    if (!dynamic_cast<const CommandButton*>(c.get()) && !dynamic_cast<const EditableControl*>(c.get())) continue;
    const QWidget* w = presenter.widgetOf(*c);
    if (!w || !w->isVisible()) continue;
    if (outer.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))) covered.push_back(c->Name());
  }
  return covered;
}

// The owner's command buttons, input fields and grids.
std::vector<const Control*> KeptClear(const Form& owner) {
  std::vector<const Control*> kept;
  for (const auto& c : owner.controls())
    if (dynamic_cast<const CommandButton*>(c.get()) || dynamic_cast<const EditableControl*>(c.get()) ||
        dynamic_cast<const FlexGrid*>(c.get()))
      kept.push_back(c.get());
  return kept;
}

TEST(BesideOwnerPlaces, EachWindowLeavesItsOwnersControlsInViewAndLiesOnTheScreen) {
  const struct {
    float width, height;
  } screens[] = {{1024 * 15.0f, 768 * 15.0f}, {1920 * 15.0f, 1080 * 15.0f}};
  for (const auto& screen : screens) {
    const bool small = screen.width < 20000;
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(static_cast<int>(screen.width / 15)));
      Shell s(screen.width, screen.height);
      s.start();
      Presenter presenter(s.p.windows());
      presenter.setQuitWhenNoWindowLoaded(false);
      const Opened o = c.open(s);
      presenter.flush();
      EXPECT_TRUE(o.window->Visible());
      EXPECT_TRUE(o.owner->Visible());
      const std::vector<std::string> covered = small ? c.coveredOnSmallScreen : std::vector<std::string>{};
      EXPECT_EQ(CoveredControls(*o.window, *o.owner, KeptClear(*o.owner)), covered);
      std::vector<std::string> buttonsAndFields;
      for (const std::string& name : covered)
        if (!dynamic_cast<const FlexGrid*>(o.owner->findControl(name))) buttonsAndFields.push_back(name);
      EXPECT_EQ(CoveredWidgets(presenter, *o.window, *o.owner), buttonsAndFields);
      // On the screen with the frame drawn around it (the platform's, here
      // thinner than the window's own).
      const EdgeAllowance edges = o.window->screenEdgeAllowance();
      EXPECT_GE(o.window->Left(), -edges.left);
      EXPECT_GE(o.window->Top(), -edges.top);
      EXPECT_LE(o.window->Left() + o.window->Width(), screen.width + edges.right);
      EXPECT_LE(o.window->Top() + o.window->Height(), screen.height + edges.bottom);
    }
  }
}

bool Overlap(const Form& a, const Form& b) {
  return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
         b.Top() < a.Top() + a.Height();
}

// Two windows beside one owner, opened one after the other the way a user
// opens them: the second leaves the first in view as well as the owner's
// buttons, fields, lists and used grid cells. On 1024 x 768 the two lists
// beside the plot window or the universal calculator find no such place
// (the extrema list is 754 pixels wide and 420 high, the value list's
// buttons stand 350 pixels from the screen's top): there it is the large
// screen only.
TEST(BesideOwnerPlaces, AWindowLeavesTheOwnersOtherWindowInView) {
  const struct {
    const char* what;
    bool roomOnSmallScreen;
    // Opens the first window and then the second; gives the second, the
    // first and the owner.
    std::function<std::array<Form*, 3>(Shell&)> open;
  } cases[] = {
      {"plot extrema list beside the value list", false,
       [](Shell& s) {
         frmPlott& plot = PlotRun(s);
         plot.findMenu("mnuShowList").userClick();
         plot.findMenu("mnuPunktExtreme").userClick();
         return std::array<Form*, 3>{&Named(s, "frmPlottExtrList"), &Named(s, "frmPlottList"), &plot};
       }},
      {"universal extrema list beside the value table", false,
       [](Shell& s) {
         form4& uni = UniRun(s);
         uni.mnuKurveExtreme.userClick();
         return std::array<Form*, 3>{&Named(s, "frmUniExtrList"), &Named(s, "frmUniList"), &uni};
       }},
      {"equation-system result window beside the docked smart calculator", true,
       [](Shell& s) {
         frmLGS& lgs = Lgs(s);
         lgs.mnusmartRechner.userClick();
         SolveTwoByTwo(lgs);
         return std::array<Form*, 3>{&Named(s, "frmLGSResultMatrix"), &Named(s, "smallfrm4"), &lgs};
       }},
      {"smart calculator docked beside the equation system's result window", true,
       [](Shell& s) {
         frmLGS& lgs = Lgs(s);
         SolveTwoByTwo(lgs);
         lgs.mnusmartRechner.userClick();
         return std::array<Form*, 3>{&Named(s, "smallfrm4"), &Named(s, "frmLGSResultMatrix"), &lgs};
       }},
  };
  for (const auto& screen : {QSize(1024, 768), QSize(1920, 1080)}) {
    for (const auto& c : cases) {
      if (screen.width() < 1920 && !c.roomOnSmallScreen) continue;
      SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(screen.width()));
      Shell s(screen.width() * 15.0f, screen.height() * 15.0f);
      s.start();
      const std::array<Form*, 3> w = c.open(s);
      for (const auto& box : s.tp.messageBox().calls) ADD_FAILURE() << box.prompt;
      ASSERT_TRUE(w[0]->Visible());
      ASSERT_TRUE(w[1]->Visible());
      EXPECT_FALSE(Overlap(*w[0], *w[1]));
      EXPECT_EQ(CoveredControls(*w[0], *w[2], KeptClear(*w[2])), std::vector<std::string>{});
      EXPECT_EQ(CoveredControls(*w[0], *w[1], KeptClear(*w[1])), std::vector<std::string>{});
      EXPECT_GE(w[0]->Left(), 0);
      EXPECT_GE(w[0]->Top(), 0);
      EXPECT_LE(w[0]->Left() + w[0]->Width(), screen.width() * 15.0f);
      EXPECT_LE(w[0]->Top() + w[0]->Height(), screen.height() * 15.0f);
    }
  }
}

// The variable window opens clear of the universal calculator's lines,
// lists and buttons, and stays in front of the calculator when the user
// clicks into it: the window manager keeps a window in front of the one it
// is transient for.
TEST(BesideOwnerPlaces, TheVariableWindowOpensBesideTheUniversalCalculatorAndStaysInFront) {
  for (const auto& screen : {QSize(1024, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(screen.width());
    Shell s(screen.width() * 15.0f, screen.height() * 15.0f);
    s.start();
    Presenter presenter(s.p.windows());
    presenter.setQuitWhenNoWindowLoaded(false);
    s.main().cmdfRechner.userClick();
    auto& uni = s.p.windows().form<form4>("form4");
    uni.cmdDefineVari.userClick();
    presenter.flush();
    Form& vari = Named(s, "frmUniVari");
    ASSERT_TRUE(vari.Visible());
    std::vector<const Control*> kept = KeptClear(uni);
    kept.push_back(&uni.EqList);
    kept.push_back(&uni.KonstList);
    EXPECT_EQ(CoveredControls(vari, uni, kept), std::vector<std::string>{});
    EXPECT_EQ(CoveredWidgets(presenter, vari, uni), std::vector<std::string>{});
    EXPECT_EQ(vari.ActiveControl(), vari.findControl("TextVari"));

    QWidget* window = presenter.windowOf(vari);
    QWidget* owner = presenter.windowOf(uni);
    ASSERT_TRUE(window && owner && window->windowHandle() && owner->windowHandle());
    EXPECT_EQ(window->windowHandle()->transientParent(), owner->windowHandle());
    // A click into the calculator's input line leaves it shown, in front.
    uni.rText1.userMouseDown(vbLeftButton, 0, 5, 5);
    uni.rText1.userMouseUp(vbLeftButton, 0, 5, 5);
    presenter.flush();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowHandle()->transientParent(), owner->windowHandle());
  }
}

// A result window grows with its matrix up to a share of the screen and then
// stands against the screen's lower edge: it still lies wholly on the
// screen, its outer rectangle in the model and the frame the window manager
// draws around its widget alike (that frame may be thicker than the model's
// border), and keeps its owner's buttons and fields clear.
TEST(BesideOwnerPlaces, ResultWindowsOfLargeMatricesLieOnTheScreen) {
  constexpr long n = 40;
  std::vector<std::string> entries;
  for (long k = 0; k < n * n; ++k) entries.push_back(k % (n + 1) == 0 ? "2" : "0.125");
  std::vector<std::string> column(static_cast<std::size_t>(n), "1");
  const struct {
    const char* what;
    const char* button;  // in the matrix menu; none for the equation system
    const char* window;
    const char* result;
  } cases[] = {
      {"sum", "cmdMatrizenPM", "FormMatrixABPM", "frmPMResultMatrix"},
      {"product", "cmdMatrizenKM2", "FormMatrixKM2", "frmKM2ResultMatrix"},
      {"three-matrix chain", "cmdMatrizenKM3", "FormMatrixKM3", "frmKM3ResultMatrix"},
      {"four-matrix chain", "cmdMatrizenKM4", "FormMatrixKM4", "frmKM4ResultMatrix"},
      {"inversion", "cmdMatrixInv", "FormMatrixInv", "frmInvResultMatrix"},
      {"equation system", nullptr, "frmLGS", "frmLGSResultMatrix"},
  };
  const struct {
    int width, height;
  } screens[] = {{1024, 768}, {1920, 1080}};
  for (const auto& screen : screens) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(screen.width));
      Shell s(screen.width * 15.0f, screen.height * 15.0f);
      s.start();
      Presenter presenter(s.p.windows());
      presenter.setQuitWhenNoWindowLoaded(false);
      FrameMetrics thin = s.p.windows().frameMetrics();
      thin.sizableBorder = thin.fixedBorder = 1;
      s.p.windows().setFrameMetrics(thin);
      const std::string square = s.tp.documents + "/square.txt", rhs = s.tp.documents + "/column.txt";
      WriteLines(square, MatrixFileLines("h", "s", "t", n, n, entries));
      WriteLines(rhs, MatrixFileLines("h", "s", "t", n, 1, column));
      if (!c.button) {
        s.main().cmdLGL.userClick();
        auto& lgs = s.p.windows().form<frmLGS>(c.window);
        s.tp.commonDialog().ChooseFile(square);
        lgs.mnuKoeffizientenMatrixladen.userClick();
        s.tp.commonDialog().ChooseFile(rhs);
        lgs.mnuSpaltenvektorladen.userClick();
        lgs.cmdRun.userClick();
      } else {
        s.main().cmdMatrizen.userClick();
        Named(s, "formMatrixDeck").control<CommandButton>(c.button).userClick();
        auto& w = s.p.windows().form<MatrixWindow>(c.window);
        for (TextBox* size : w.sizeFields)
          if (size) Type(*size, std::to_string(n));
        for (std::size_t k = 0; k < w.grids.size(); ++k) {
          s.tp.commonDialog().ChooseFile(square);
          w.LoadMatrix(static_cast<int>(k));
        }
        w.Command1.userClick();
      }
      presenter.flush();
      const Form& owner = Named(s, c.window);
      const Form& result = Named(s, c.result);
      for (const auto& box : s.tp.messageBox().calls) ADD_FAILURE() << box.prompt;
      ASSERT_TRUE(result.Visible());
      EXPECT_GE(result.Left(), 0);
      EXPECT_GE(result.Top(), 0);
      EXPECT_LE(result.Left() + result.Width(), screen.width * 15.0f);
      EXPECT_LE(result.Top() + result.Height(), screen.height * 15.0f);
      // The frame the platform draws (2 pixels a side) is thicker below than
      // the model's border here and still ends on the screen with the window
      // (beside it, thicker on both sides, it can keep only its left edge in).
      ASSERT_EQ(presenter.windowOf(result)->windowHandle()->frameMargins(), QMargins(2, 2, 2, 2));
      const QRect frame = presenter.windowOf(result)->frameGeometry();
      EXPECT_GE(frame.top(), 0);
      EXPECT_LE(frame.top() + frame.height(), screen.height);
      EXPECT_GE(frame.left(), 0);
      EXPECT_EQ(CoveredWidgets(presenter, result, owner), std::vector<std::string>{});
      // The result shows from its first element, not from the last one written.
      for (const auto& c : result.controls())
        if (const auto* grid = dynamic_cast<const FlexGrid*>(c.get())) {
          EXPECT_EQ(grid->TopRow(), grid->FixedRows());
          EXPECT_EQ(grid->LeftCol(), grid->FixedCols());
        }
    }
  }
}

// Places worked out from the window designs. On 1024 x 768 (15360 x 11520
// twips) the plot window stands at 5 % of the screen (768, 576) and is 8500
// high; its edit window's default place is 100 below and right of it, at
// (868, 9176), 4500 high, so its lower part lies beyond the screen's edge
// and moves up onto it: top 11520 - 4500 = 7020, where it covers nothing. On
// 1920 x 1080 the value table (6600 x 6750, top 0.2 x 9000 = 1800) goes to
// the right of the universal calculator: 1440 + 12165 = 13605.
TEST(BesideOwnerPlaces, PlacesWorkedOutFromTheDesigns) {
  {
    Shell s(1024 * 15.0f, 768 * 15.0f);
    s.start();
    const Opened o = kCases[3].open(s);
    ASSERT_EQ(o.window->ClassName(), "frmPlottEdit1");
    EXPECT_EQ(o.owner->Left(), 768);
    EXPECT_EQ(o.owner->Top(), 576);
    EXPECT_EQ(o.window->Left(), 868);
    EXPECT_EQ(o.window->Top(), 7020);
  }
  {
    Shell s(1920 * 15.0f, 1080 * 15.0f);
    s.start();
    form4& uni = UniRun(s);
    Form& table = Named(s, "frmUniList");
    EXPECT_EQ(uni.Left(), 1440);
    EXPECT_EQ(uni.Width(), 12165);
    EXPECT_EQ(table.Left(), 13605);
    EXPECT_EQ(table.Top(), 1800);
  }
}

// Where the user puts such a window, it opens again, also over the owner's
// buttons.
TEST(BesideOwnerPlaces, AWindowTheUserMovedStaysWhereTheUserPutIt) {
  Shell s(1024 * 15.0f, 768 * 15.0f);
  s.start();
  frmPlott& plot = PlotRun(s);
  FormP1& graph = plot.GraphWindow();
  graph.userMoveResize(plot.Left(), plot.Top(), graph.Width(), graph.Height());
  graph.userClose();
  plot.cmdRun.userClick();
  FormP1& again = plot.GraphWindow();
  ASSERT_TRUE(again.Visible());
  EXPECT_EQ(again.Left(), plot.Left());
  EXPECT_EQ(again.Top(), plot.Top());

  plot.findMenu("mnuShowList").userClick();
  Form& list = Named(s, "frmPlottList");
  list.userMoveResize(1000, 1200, list.Width(), list.Height());
  list.userClose();
  plot.findMenu("mnuShowList").userClick();
  ASSERT_TRUE(list.Visible());
  EXPECT_EQ(list.Left(), 1000);
  EXPECT_EQ(list.Top(), 1200);
}

// Back in the transposition window leaves the smart calculator open, beside
// the matrix menu the user goes back to: it gives way to the menu's buttons,
// also where the user had put it over the place where they show.
TEST(BesideOwnerPlaces, AfterBackTheSmartCalculatorLeavesTheMatrixMenusButtonsInView) {
  Shell s(1024 * 15.0f, 768 * 15.0f);
  s.start();
  s.main().cmdMatrizen.userClick();
  Form& menu = s.window("formMatrixDeck");
  ASSERT_TRUE(menu.Visible());
  menu.control<CommandButton>("cmdTransponieren").userClick();
  Form& transposition = s.window("frmMtransposition");
  ASSERT_TRUE(transposition.Visible());
  transposition.control<Menu>("mnuKonstante").userClick();
  auto& smart = s.p.windows().form<smallfrm4>("smallfrm4");
  ASSERT_TRUE(smart.Visible());
  smart.userMoveResize(menu.Left(), menu.Top(), smart.Width(), smart.Height());
  transposition.control<Menu>("mnuZurueck").userClick();
  ASSERT_TRUE(menu.Visible());
  ASSERT_TRUE(smart.Visible());
  std::vector<const Control*> buttons;
  for (const auto& c : menu.controls())
    if (dynamic_cast<const CommandButton*>(c.get())) buttons.push_back(c.get());
  ASSERT_FALSE(buttons.empty());
  EXPECT_EQ(CoveredControls(smart, menu, buttons), std::vector<std::string>{});
}

// A place the user gave the smart calculator beside the equation system,
// kept in its place file, is where it opens at the next start, over the
// equation system's buttons as the user left it; the default place that the
// first start writes into that file still keeps them clear.
TEST(BesideOwnerPlaces, ThePlaceTheUserGaveStaysFromOneStartToTheNext) {
  const std::string file = SmartDeckFileName("SmartatLGS");
  std::string kept;
  Single left = 0, top = 0;
  {
    Shell s(1024 * 15.0f, 768 * 15.0f);
    s.start();
    s.main().cmdLGL.userClick();
    auto& lgs = s.p.windows().form<frmLGS>("frmLGS");
    lgs.mnusmartRechner.userClick();
    Form& smart = Named(s, "smallfrm4");
    ASSERT_TRUE(smart.Visible());
    left = lgs.Left() + 3000;
    top = lgs.Top() + 600;
    smart.userMoveResize(left, top, smart.Width(), smart.Height());
    lgs.mnuZurueck.userClick();
    kept = FileBytes(s.sys() + "/" + file);
    ASSERT_FALSE(kept.empty());
  }
  Shell s(1024 * 15.0f, 768 * 15.0f);
  s.start();
  Touch(s.sys() + "/" + file, kept);
  s.main().cmdLGL.userClick();
  auto& lgs = s.p.windows().form<frmLGS>("frmLGS");
  lgs.mnusmartRechner.userClick();
  Form& smart = Named(s, "smallfrm4");
  EXPECT_EQ(smart.Left(), left);
  EXPECT_EQ(smart.Top(), top);
  EXPECT_NE(CoveredControls(smart, lgs, KeptClear(lgs)), std::vector<std::string>{});
}

}  // namespace
}  // namespace kv::test
