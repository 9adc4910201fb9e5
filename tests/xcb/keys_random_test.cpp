// A seeded random run of a restless user on the real screen: clicks into
// fields and grid cells of a window and of the smart calculator beside it,
// typed characters, Return, Tab and Shift+Tab, drop-downs opened (by the
// pointer, Alt or F10) and closed with Escape after letters no item takes,
// messages raised and answered with OK, Return or Escape, clicks on the bare
// window. After every step the test checks where the keys went:
// - typed characters change the field the user works in (a grid with its
//   cell editor counts as one) and nothing else;
// - Return, Tab and Shift+Tab change nothing outside the window he works in,
//   and Tab and Shift+Tab in a grid stay in that grid;
// - with a drop-down open no key changes anything;
// - once a dialog has gone, the window whose action raised it is active.
// KV_RANDOM_SEED replays a run; each run prints its seed and, on a finding,
// the steps that led to it; KV_RANDOM_TRACE prints each step as it goes.
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "field_values.h"
#include "matrix/matrix_window.h"
#include "menu_bar.h"
#include "platform/model/combo_box.h"
#include "platform/model/flex_grid.h"
#include "platform/model/text_box.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

// The window the user works in, opened and prepared as he does it; the
// smart calculator beside it where it has a title for it.
struct World {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, button) pressed to open the window
  const char* window;
  const char* smartMenu;                             // nullptr: none beside it
  std::function<void(RealProgram&, Form&)> prepare;  // what the user does first
};

std::function<void(RealProgram&, Form&)> Typed(const char* keys) {
  return [keys](RealProgram&, Form&) { TypeKeys(keys); };
}

// The annuity loan's plan run and its extra-payment panel shown.
void ExtraPayments(RealProgram& p, Form& loan) {
  for (const auto& [field, value] : {std::pair{"Text3", "100000"}, {"Text4", "5"}, {"Text5", "2"}}) {
    ClickOn(p, loan.namedControl(field));
    Type(value);
    Key("Return");
  }
  ClickOn(p, loan.namedControl("cmdRun"));
  WaitUntil([&] {
    p.presenter().flush();
    return !static_cast<TextBox&>(loan.namedControl("Text1")).Text().empty();
  });
  Key("F10");
  Key("t");
  WaitUntil([&] {
    p.presenter().flush();
    QWidget* g = p.presenter().widgetOf(loan.namedControl("Grid1"));
    return g && g->isVisible();
  });
}

const World kWorlds[] = {
    {"Universal", {{"FormH", "cmdfRechner"}}, "form4", "mnusmartRechner", Typed("")},
    {"Plot", {{"FormH", "cmdFkt"}}, "frmPlott", "mnusmartRechner", Typed("")},
    {"EquationSystem", {{"FormH", "cmdLGL"}}, "frmLGS", "mnusmartRechner", Typed("2~")},
    {"Inversion",
     {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrixInv"}},
     "FormMatrixInv",
     "mnuKonstante",
     Typed("2~")},
    {"FourMatrices",
     {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM4"}},
     "FormMatrixKM4",
     "mnuKonstante",
     Typed("1~2~1~1~1~")},
    {"AnnuityLoan", {{"FormH", "cmdZins"}, {"FormZR", "CmdTilgungsD"}}, "Form27", nullptr, ExtraPayments},
};

// Each run of a world is a test of its own, from its own seed, within a
// test's time.
constexpr int kRounds = 3;
constexpr int kSteps = 20;

struct Run {
  const World* world;
  int round;
};

void PrintTo(const Run& r, std::ostream* os) { *os << r.world->name << r.round; }

std::vector<Run> Runs() {
  std::vector<Run> runs;
  for (const World& w : kWorlds)
    for (int r = 1; r <= kRounds; ++r) runs.push_back({&w, r});
  return runs;
}


unsigned SeedOf(const Run& run) {
  if (const char* s = std::getenv("KV_RANDOM_SEED")) return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  unsigned seed = 20261215u + static_cast<unsigned>(run.round) * 7919u;
  for (const char* c = run.world->name; *c; ++c) seed = seed * 31 + static_cast<unsigned char>(*c);
  return seed;
}

class RandomKeys : public ::testing::TestWithParam<Run> {
 protected:
  RealProgram p;
  std::mt19937 rng;
  std::ostringstream trail;
  std::size_t traced = 0;
  Form* host = nullptr;
  Form* smart = nullptr;
  // Where the user works: the window, and the control the keys go to there.
  Form* window = nullptr;

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  void Settle() {
    for (int i = 0; i < 3; ++i) {
      QTest::qWait(60);
      p.presenter().flush();
    }
  }

  // The windows whose values count.
  std::vector<Form*> Windows() const { return smart ? std::vector<Form*>{host, smart} : std::vector<Form*>{host}; }
  std::map<std::string, std::string> Values() const {
    std::map<std::string, std::string> all;
    for (Form* f : Windows())
      for (auto& [name, value] : FieldValues(*f)) all[f->ClassName() + "." + name] = value;
    return all;
  }

  // The control and what belongs with it: a grid and its cell editor are one.
  std::set<std::string> Group(const Control* c) const {
    std::set<std::string> names;
    if (!c) return names;
    const std::string w = c->owner().ClassName() + ".";
    names.insert(w + c->Name());
    auto pair = [&](const Control* grid, const Control* editor) {
      if (c == grid || c == editor) {
        names.insert(w + grid->Name());
        names.insert(w + editor->Name());
      }
    };
    if (auto* m = dynamic_cast<const MatrixWindow*>(&c->owner()))
      for (std::size_t i = 0; i < m->grids.size(); ++i) pair(m->grids[i], m->editors[i]);
    if (c->owner().ClassName() == "frmLGS" || c->owner().ClassName() == "Form27")
      pair(&c->owner().namedControl("Grid1"), &c->owner().namedControl("Text2"));
    return names;
  }
  static bool InGroup(const std::set<std::string>& group, const std::string& valueName) {
    for (const std::string& g : group)
      if (valueName == g || valueName.rfind(g + "(", 0) == 0) return true;
    return false;
  }
  static std::string Outside(const std::map<std::string, std::string>& before,
                             const std::map<std::string, std::string>& after,
                             const std::function<bool(const std::string&)>& allowed) {
    std::map<std::string, std::string> b, a;
    for (auto& [k, v] : before)
      if (!allowed(k)) b[k] = v;
    for (auto& [k, v] : after)
      if (!allowed(k)) a[k] = v;
    return ChangedValues(b, a);
  }

  // Whether the user sees the widget at that point of the screen: a window
  // beside another may lie partly under it.
  static bool Seen(QWidget* w, QPoint at) {
    QWidget* top = QApplication::widgetAt(at);
    return top && (top == w || w->isAncestorOf(top));
  }

  // Every field the user can click into where he sees it: shown, enabled
  // text fields and editable combo boxes, and data cells of shown grids.
  struct Target {
    Control* control;
    QPoint at;
    Long row = -1, col = -1;  // a grid's cell
  };
  std::vector<Target> Targets() {
    std::vector<Target> t;
    const float tx = p.windows().twipsPerPixelX(), ty = p.windows().twipsPerPixelY();
    for (Form* f : Windows())
      for (const auto& c : f->controls()) {
        QWidget* w = p.presenter().widgetOf(*c);
        if (!w || !w->isVisible() || !c->effectivelyVisible() || !c->Enabled()) continue;
        if (auto* g = dynamic_cast<FlexGrid*>(c.get())) {
          for (Long r = std::max(g->FixedRows(), g->TopRow()); r < g->Rows() && r < g->TopRow() + 3; ++r)
            for (Long col = std::max(g->FixedCols(), g->LeftCol()); col < g->Cols() && col < g->LeftCol() + 3;
                 ++col) {
              const QPoint at = w->mapToGlobal(QPoint(static_cast<int>((g->columnLeft(col) + g->ColWidth(col) / 2) / tx),
                                                      static_cast<int>((g->rowTop(r) + g->RowHeight(r) / 2) / ty)));
              if (Seen(w, at)) t.push_back({g, at, r, col});
            }
          continue;
        }
        const bool field = [&] {
          // A grid's cell editor is reached through its cell.
          if (auto* tb = dynamic_cast<TextBox*>(c.get())) return !tb->Locked() && Group(tb).size() == 1;
          auto* cb = dynamic_cast<ComboBox*>(c.get());
          return cb && cb->Style() != vbComboDropdownList;
        }();
        const QPoint at = w->mapToGlobal(w->rect().center());
        if (field && Seen(w, at)) t.push_back({c.get(), at});
      }
    return t;
  }

  // A point of the window's bare inner area that the user sees.
  std::optional<QPoint> BarePoint(Form& f) {
    QWidget* area = p.presenter().clientOf(f);
    if (!area || !area->isVisible()) return std::nullopt;
    for (int y = area->height() - 8; y > 8; y -= 8)
      for (int x = area->width() - 8; x > 8; x -= 8)
        if (!area->childAt(x, y) && Seen(area, area->mapToGlobal(QPoint(x, y)))) return area->mapToGlobal(QPoint(x, y));
    return std::nullopt;
  }

  // Answers each dialog that comes up: OK clicked, Return or Escape, as the
  // user likes; a file dialog is cancelled. A dialog runs a loop of its own
  // inside the handler that opened it, so it is answered from a timer.
  int answered = 0;
  QTimer answerer;
  QPointer<QWidget> answering;
  void StartAnswering() {
    answerer.setInterval(30);
    QObject::connect(&answerer, &QTimer::timeout, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || m == answering || !m->isVisible() || !m->windowHandle() || !m->windowHandle()->isExposed()) return;
      if (QGuiApplication::focusWindow() != m->windowHandle()) return;  // not yet with the keyboard
      answering = m;
      ++answered;
      auto* box = qobject_cast<QMessageBox*>(m);
      const int how = box ? Pick(3) : 2;
      trail << "    dialog \"" << m->windowTitle().toStdString() << "\" answered with "
            << (how == 0 ? "OK clicked" : how == 1 ? "Return" : "Escape") << "\n";
      if (how == 0 && box && box->defaultButton()) {
        QPushButton* b = box->defaultButton();
        RealProgram::click(*b);
      } else {
        Key(how == 1 ? "Return" : "Escape");
      }
    });
    answerer.start();
  }
  // Lets the step's dialogs come and be answered; how many there were.
  int AnswerDialogs() {
    const int before = answered;
    int quiet = 0;
    WaitUntil([&] {
      p.presenter().flush();
      quiet = QApplication::activeModalWidget() ? 0 : quiet + 1;
      return quiet >= 15;
    });
    return answered - before;
  }

  // A window the step brought up besides the two (a result window): the
  // user closes it with its close box; the one behind takes the keys.
  void CloseOthers() {
    for (int i = 0; i < 3; ++i) {
      Form* a = p.windows().activeForm();
      if (!a || a == host || a == smart) return;
      trail << "    closes " << a->ClassName() << "\n";
      QWidget* w = p.presenter().windowOf(*a);
      if (!w) return;
      Tool("wmctrl", {"-i", "-c", WindowId(*w)});
      WaitUntil([&] {
        p.presenter().flush();
        return p.windows().activeForm() != a;
      });
      AnswerDialogs();
      Settle();
      window = p.windows().activeForm();
    }
  }
};

TEST_P(RandomKeys, EveryKeyGoesWhereTheUserGoesOn) {
  const World& world = *GetParam().world;
  const unsigned seed = SeedOf(GetParam());
  rng.seed(seed);
  std::cout << "seed " << seed << " (KV_RANDOM_SEED replays it)" << std::endl;
  for (const auto& [w, button] : world.path) p.press(p.windows().form(w), button);
  host = &p.windows().form(world.window);
  QWidget* hostWindow = p.settled(*host);
  ASSERT_TRUE(hostWindow);
  ASSERT_TRUE(HasKeyboard(*hostWindow));
  world.prepare(p, *host);
  Settle();
  if (world.smartMenu) {
    ASSERT_TRUE(ClickTitle(p, static_cast<Menu&>(host->namedControl(world.smartMenu))));
    ASSERT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return p.loaded("smallfrm4") && p.loaded("smallfrm4")->Visible();
    }));
    smart = p.loaded("smallfrm4");
    ASSERT_TRUE(p.settled(*smart));
  }
  StartAnswering();
  window = p.windows().activeForm();
  const char* chars = "0123456789+-*/.";
  for (int step = 0; step < kSteps; ++step) {
    Settle();
    // A message that came up late is answered before the user goes on.
    AnswerDialogs();
    CloseOthers();
    window = p.windows().activeForm();
    ASSERT_TRUE(window == host || window == smart) << trail.str();
    // KV_RANDOM_TRACE: each step as it goes, for a run that does not end.
    if (std::getenv("KV_RANDOM_TRACE")) {
      std::cerr << trail.str().substr(traced);
      traced = trail.str().size();
    }
    Control* field = window->ActiveControl();
    const auto before = Values();
    const int kind = Pick(12);
    std::string finding;
    if (kind <= 2) {
      // A click into a field or a cell.
      const std::vector<Target> targets = Targets();
      if (targets.empty()) continue;
      const Target t = targets[static_cast<std::size_t>(Pick(static_cast<int>(targets.size())))];
      trail << step << ": click on " << t.control->owner().ClassName() << "." << t.control->Name();
      if (t.row >= 0) trail << "(" << t.row << "," << t.col << ")";
      trail << "\n";
      ClickScreen(t.at);
      Settle();
      AnswerDialogs();
      Settle();
      Form& clicked = t.control->owner();
      // A click changes nothing outside the window clicked into, which
      // takes the keys.
      finding = Outside(before, Values(), [&](const std::string& k) { return k.rfind(clicked.ClassName() + ".", 0) == 0; });
      if (!WaitUntil([&] {
            p.presenter().flush();
            return p.windows().activeForm() == &clicked;
          }, 5000))
        finding += " the window clicked into is not the active one;";
    } else if (kind <= 6) {
      // Characters typed.
      std::string text;
      for (int n = Pick(3) + 1; n > 0; --n) text += chars[Pick(15)];
      trail << step << ": types \"" << text << "\" into " << window->ClassName() << "."
            << (field ? field->Name() : "(none)") << "\n";
      Form* in = window;
      Type(text);
      Settle();
      const int dialogs = AnswerDialogs();
      Settle();
      const std::set<std::string> group = Group(field);
      finding = Outside(before, Values(), [&](const std::string& k) { return InGroup(group, k); });
      if (dialogs > 0 && p.windows().activeForm() != in) finding += " the keys left the window after its message;";
    } else if (kind <= 8) {
      // Return, Tab or Shift+Tab.
      const char* key = kind == 7 ? "Return" : Pick(2) ? "Tab" : "shift+Tab";
      trail << step << ": " << key << " in " << window->ClassName() << "." << (field ? field->Name() : "(none)")
            << "\n";
      Form* in = window;
      Key(key);
      Settle();
      AnswerDialogs();
      Settle();
      Form* after = p.windows().activeForm();
      const bool another = after && after != host && after != smart;
      CloseOthers();
      if (!another && p.windows().activeForm() != in) finding += " the keys left the window;";
      finding += Outside(before, Values(), [&](const std::string& k) { return k.rfind(in->ClassName() + ".", 0) == 0; });
      // Tab and Shift+Tab go from cell to cell, on from a matrix's last cell
      // to the next matrix or the Run button, never into a field whose keys
      // would change a size or a factor.
      if (std::string(key) != "Return" && Group(field).size() > 1) {
        Control* now = in->ActiveControl();
        const bool aField = dynamic_cast<EditableControl*>(now) && Group(now).size() == 1;
        if (!now || aField)
          finding += std::string(" ") + key + " left the grid for " + (now ? now->Name() : "(none)") + ";";
      }
    } else if (kind == 9) {
      // A drop-down opened, letters no item takes, Escape twice.
      std::vector<Menu*> titles;
      for (const auto& [m, row] : window->menuBarRows())
        if (m->Enabled() && HasItems(*m)) titles.push_back(m);
      if (titles.empty()) continue;
      Menu& title = *titles[static_cast<std::size_t>(Pick(static_cast<int>(titles.size())))];
      const int how = Pick(3);
      trail << step << ": drop-down " << window->ClassName() << "." << title.Name() << " by "
            << (how == 0 ? "a click" : how == 1 ? "Alt and the arrows" : "F10 and the arrows") << ", then letters\n";
      if (how == 0) {
        ClickTitle(p, title);
      } else {
        Key(how == 1 ? "alt" : "F10");
        // The first title is marked: Right walks to the one chosen, Down drops it.
        for (const auto& [m, row] : window->menuBarRows()) {
          if (m == &title) break;
          if (m->Enabled()) Key("Right");
        }
        Key("Down");
      }
      QMenu* drop = DropDown();
      if (drop) {
        std::string taken;
        for (const QAction* a : drop->actions()) {
          const QString t = a->text();
          const qsizetype amp = t.indexOf(u'&');
          if (amp >= 0 && amp + 1 < t.size()) taken += static_cast<char>(t.at(amp + 1).toLower().toLatin1());
        }
        std::string letters;
        for (char c : std::string("zqxjwvky"))
          if (taken.find(c) == std::string::npos && letters.size() < 2) letters += c;
        Type(letters + "7");
        QTest::qWait(150);
      }
      Key("Escape");
      Key("Escape");
      Settle();
      AnswerDialogs();
      Settle();
      finding = ChangedValues(before, Values());
    } else if (kind == 10) {
      // A message of the smart calculator, answered.
      if (!smart) continue;
      auto& line = static_cast<TextBox&>(smart->namedControl("smrText1"));
      QWidget* lineWidget = p.presenter().widgetOf(line);
      const QPoint at = lineWidget->mapToGlobal(lineWidget->rect().center());
      if (!Seen(lineWidget, at)) continue;
      trail << step << ": 1/0 and Return in the smart calculator\n";
      ClickScreen(at);
      Settle();
      line.setText("");
      p.presenter().flush();
      const auto ready = Values();
      Type("1/0");
      Key("Return");
      AnswerDialogs();
      Settle();
      finding = Outside(ready, Values(), [&](const std::string& k) { return k.rfind("smallfrm4.", 0) == 0; });
      if (p.windows().activeForm() != smart) finding += " the smart calculator lost the keys after its message;";
    } else {
      // A click on the bare window.
      Form& f = *Windows()[static_cast<std::size_t>(Pick(static_cast<int>(Windows().size())))];
      const std::optional<QPoint> at = BarePoint(f);
      if (!at) continue;
      trail << step << ": click on the bare " << f.ClassName() << "\n";
      ClickScreen(*at);
      Settle();
      AnswerDialogs();
      Settle();
      finding = Outside(before, Values(), [&](const std::string& k) { return k.rfind(f.ClassName() + ".", 0) == 0; });
    }
    ASSERT_EQ(finding, "") << "seed " << seed << ", steps:\n" << trail.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Worlds, RandomKeys, ::testing::ValuesIn(Runs()), [](const ::testing::TestParamInfo<Run>& info) {
  return std::string(info.param.world->name) + std::to_string(info.param.round);
});

}  // namespace
}  // namespace kv::test
