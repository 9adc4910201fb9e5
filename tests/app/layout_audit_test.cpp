// Every built window, shown by the presenter at its default and at its
// minimum size, on a large and on a small screen: each visible caption,
// label, button and menu title fits its control, measured with the fonts the
// presenter draws with; no control covers another in the same container or
// is cut off by its container (at the minimum size the window's own edge
// may cut). A window added to the registry later gets the same check
// without a line here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include "app/shell.h"
#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/qt/presenter_widgets.h"
#include "platform/qt/qt_services.h"
#include "shell_fixture.h"

namespace kv {
namespace {

// Texts that the window's own design cannot fit, with the reason. An entry
// names the window class, the control ("menu" for the menu bar) and the size
// ("default" or "minimum").
struct DesignMisfit {
  const char* window;
  const char* control;
  const char* size;
  const char* reason;
};
const DesignMisfit kDesignMisfits[] = {
    // The canvas is as large as the whole window, frame and menu bar
    // included, so that a saved painting has the size of the screen; its
    // lower edge lies under the window's border.
    {"Form3", "Malen", "default", "canvas as large as the window's outer size"},
    // At its smallest the calculator's frame is lower than its rows of fixed
    // height; the frame cuts them off as the window would.
    {"form1", "*", "minimum", "rows of fixed height in a frame that follows the window"},
    // The smart calculator's edit buttons keep to the window's lower edge;
    // at the smallest height the formula store reaches below them. Unlike
    // the universal calculator it does not grow to fit: its hosts keep its
    // height in their window files, and its smallest height is half of
    // what its fixed rows need.
    {"smallfrm4", "*", "minimum", "edit buttons at the lower edge cover the formula store and its buttons"},
};

// Windows the program builds but never shows.
const char* const kNeverShown[] = {
    "smallfrm4b",  // the smart calculator's nested evaluator: its controls are its working fields
};

// A common screen, and the smallest the program's help page asks for.
const struct {
  float width, height;  // twips
  const char* name;
} kScreens[] = {{28800, 16200, "1920x1080"}, {15360, 11520, "1024x768"}};

struct Misfit {
  std::string window, control, size, text;
  int missing = 0;  // pixels
  std::string screen;
};

QString WithoutAccessKey(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

// The widest line and the height of the lines of a text in a widget's font.
QSize TextSize(const QWidget& w, const QString& text) {
  const QFontMetrics fm(w.font());
  int widest = 0;
  const QStringList lines = WithoutAccessKey(text).split(u'\n');
  for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
  return QSize(widest, static_cast<int>(lines.size()) * fm.height());
}

class Auditor {
 public:
  Auditor(Presenter& presenter, std::string window, std::string size)
      : presenter_(presenter), window_(std::move(window)), size_(std::move(size)) {}

  std::vector<Misfit> audit(Form& f) {
    QWidget* top = presenter_.windowOf(f);
    QWidget* client = presenter_.clientOf(f);
    if (!top || !client) return {};
    std::vector<Placed> shown;
    for (const auto& owned : f.controls()) {
      Control* c = owned.get();
      QWidget* w = presenter_.widgetOf(*c);
      if (!w || !w->isVisibleTo(top) || w->width() <= 0 || w->height() <= 0) continue;
      shown.push_back({NameOf(*c), w});
      checkClipped(shown.back(), client);
      // A control that the window cuts off has no room for its text either.
      const QRect inClient(w->mapTo(client, QPoint(0, 0)), w->size());
      if (client->rect().contains(inClient)) check(*c, *w);
    }
    checkOverlaps(shown);
    if (auto* fw = dynamic_cast<FormWindow*>(top)) checkMenus(*fw);
    return misfits_;
  }

 private:
  void note(const std::string& control, const QString& text, int missing) {
    if (missing > 0)
      misfits_.push_back({window_, control, size_, WithoutAccessKey(text).toStdString(), missing, ""});
  }

  // Width and height the text needs against what the control gives it.
  void fit(const std::string& control, const QString& text, QSize need, QSize room) {
    note(control, text, std::max(need.width() - room.width(), need.height() - room.height()));
  }

  struct Placed {
    std::string name;
    QWidget* widget;
  };

  static std::string NameOf(const Control& c) {
    return c.Name() + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
  }

  // The part of a frame that its caption covers, in the frame's pixels.
  static QRect CaptionRect(const FrameWidget& fr) {
    if (fr.caption().isEmpty()) return {};
    const QFontMetrics fm(fr.font());
    return QRect(8, 0, fm.horizontalAdvance(WithoutAccessKey(fr.caption())) + 4, fm.height());
  }

  // Every control lies inside what holds it (the window's inner area, a
  // picture box's drawing area, a frame) and keeps clear of a frame's caption.
  void checkClipped(const Placed& p, QWidget* client) {
    QWidget* holder = p.widget->parentWidget();
    if (!holder) return;
    const QRect g = p.widget->geometry();
    const QRect room = holder->rect();
    const int missing = std::max({room.left() - g.left(), room.top() - g.top(), g.right() - room.right(),
                                  g.bottom() - room.bottom()});
    // The windows neither scroll nor shrink their controls below a size of
    // their own; a window made smaller than that cuts them off at its edge,
    // as the user asked for.
    const bool windowEdge = holder == client;
    if (!(windowEdge && size_ == "minimum"))
      note(p.name, windowEdge ? QStringLiteral("(cut off by the window)") : QStringLiteral("(cut off by its container)"),
           missing);
    if (auto* fr = dynamic_cast<FrameWidget*>(holder)) {
      const QRect caption = CaptionRect(*fr);
      if (caption.intersects(g))
        note(p.name, QStringLiteral("(covers the frame caption)"), caption.intersected(g).height());
    }
  }

  // No two controls in one container cover each other; a frame or picture
  // box with controls of its own is their container, not a sibling.
  void checkOverlaps(const std::vector<Placed>& shown) {
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const Placed& a = shown[i];
        const Placed& b = shown[j];
        if (a.widget->parentWidget() != b.widget->parentWidget()) continue;
        const QRect both = a.widget->geometry().intersected(b.widget->geometry());
        if (both.isEmpty()) continue;
        note(a.name, QString::fromStdString("(overlaps " + b.name + ")"), std::min(both.width(), both.height()));
      }
  }

  void check(Control& c, QWidget& w) {
    const std::string name = NameOf(c);
    if (auto* l = qobject_cast<QLabel*>(&w)) {
      if (!l->text().isEmpty()) fit(name, l->text(), TextSize(w, l->text()), l->contentsRect().size());
    } else if (auto* b = qobject_cast<QAbstractButton*>(&w); b && !b->text().isEmpty()) {
      if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
        QStyleOptionButton o;
        o.initFrom(b);
        const bool check = qobject_cast<QCheckBox*>(b) != nullptr;
        const QRect text = b->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
        fit(name, b->text(), TextSize(w, b->text()), text.size());
      } else {
        // A push button's caption keeps clear of its raised edge.
        fit(name, b->text(), TextSize(w, b->text()) + QSize(6, 4), b->size());
      }
    } else if (auto* fr = dynamic_cast<FrameWidget*>(&w); fr && !fr->caption().isEmpty()) {
      // The caption sits in the top edge, 8 pixels in, 2 pixels clear each side.
      fit(name, fr->caption(), QSize(TextSize(w, fr->caption()).width() + 14, 0), QSize(w.width(), 0));
    }
  }

  void checkMenus(FormWindow& fw) {
    for (QMenuBar* bar : fw.menuBarRows()) {
      if (!bar->isVisibleTo(&fw)) continue;
      for (QAction* a : bar->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QRect g = bar->actionGeometry(a);
        const int missing = g.isEmpty() ? TextSize(*bar, a->text()).width() : g.right() - bar->rect().right();
        note("menu", a->text(), missing);
      }
      for (QToolButton* more : bar->findChildren<QToolButton*>())
        if (more->isVisibleTo(bar)) note("menu", QStringLiteral("(overflow button)"), more->width());
    }
  }

  Presenter& presenter_;
  std::string window_, size_;
  std::vector<Misfit> misfits_;
};

const DesignMisfit* Listed(const Misfit& m) {
  for (const DesignMisfit& d : kDesignMisfits)
    if (m.window == d.window && (m.control == d.control || std::string(d.control) == "*") && m.size == d.size)
      return &d;
  return nullptr;
}

TEST(LayoutAudit, EveryCaptionOfEveryBuiltWindowFitsAtDefaultAndMinimumSize) {
  std::vector<std::string> classes;
  {
    test::Shell probe;
    classes = probe.p.windows().registeredClasses();
  }
  // Many windows take their size from the screen's.
  std::vector<Misfit> found;
  int audited = 0;
  for (const auto& screen : kScreens) {
    for (const std::string& name : classes) {
      test::Shell shell(screen.width, screen.height);
      // Measure as the presenter draws, so that the windows' own text layout
      // (wrapped labels, widths from TextWidth) matches what shows.
      shell.p.services().textMetrics = std::make_unique<QtTextMetrics>();
      shell.start();
      Presenter presenter(shell.p.windows());
      presenter.setQuitWhenNoWindowLoaded(false);
      Form& f = shell.window(name);
      if (std::find(std::begin(kNeverShown), std::end(kNeverShown), name) != std::end(kNeverShown)) continue;
      ++audited;
      auto audit = [&](const char* size) {
        for (Misfit m : Auditor(presenter, name, size).audit(f)) {
          m.screen = screen.name;
          found.push_back(m);
        }
      };
      f.Show();
      // A second on, so that what the windows' timers lay out shows too.
      shell.p.windows().advance(1000);
      presenter.flush();
      audit("default");
      // The smallest size the window's own resize handling allows.
      f.Move(f.Left(), f.Top(), 15, 15);
      shell.p.windows().advance(1000);
      presenter.flush();
      audit("minimum");
      QApplication::processEvents();
    }
  }
  EXPECT_GT(audited, 10);
  int failures = 0;
  for (const Misfit& m : found) {
    const DesignMisfit* listed = Listed(m);
    std::printf("%s %s [%s, %s screen] %s: \"%s\" lacks %d px%s%s\n", listed ? "listed" : "MISFIT",
                m.window.c_str(), m.size.c_str(), m.screen.c_str(), m.control.c_str(), m.text.c_str(), m.missing,
                listed ? ": " : "", listed ? listed->reason : "");
    if (!listed) ++failures;
  }
  EXPECT_EQ(failures, 0) << "captions that do not fit their controls; see the lines above";
}

// Starts the program on each screen (`prepare` sets up its Documents folder
// first), opens the smart calculator beside the universal calculator, lets
// `act` work on it and audits it where it then stands.
void AuditSmartBesideUniversal(const std::string& path, const std::function<void(test::Shell&)>& prepare,
                               const std::function<void(test::Shell&, smallfrm4&)>& act) {
  for (const auto& screen : kScreens) {
    SCOPED_TRACE(std::string(screen.name) + ", " + path);
    test::Shell shell(screen.width, screen.height);
    shell.p.services().textMetrics = std::make_unique<QtTextMetrics>();
    prepare(shell);
    shell.start();
    Presenter presenter(shell.p.windows());
    presenter.setQuitWhenNoWindowLoaded(false);
    shell.main().cmdfRechner_Click();
    form4& universal = shell.p.windows().form<form4>(form4::kWindow);
    universal.mnusmartRechner_Click();
    auto& smart = shell.p.windows().form<smallfrm4>("smallfrm4");
    act(shell, smart);
    ASSERT_TRUE(smart.Visible());
    shell.p.windows().advance(1000);
    presenter.flush();
    for (const Misfit& m : Auditor(presenter, "smallfrm4", "default").audit(smart))
      ADD_FAILURE() << m.control << ": \"" << m.text << "\" lacks " << m.missing << " px";
    // Every control within reach: the window lies on the screen.
    EXPECT_GE(smart.Left(), 0);
    EXPECT_GE(smart.Top(), 0);
    EXPECT_LE(smart.Left() + smart.Width(), screen.width);
    EXPECT_LE(smart.Top() + smart.Height(), screen.height);
    QApplication::processEvents();
  }
}

// A later run: both folders exist.
void LaterRun(test::Shell& shell) {
  std::filesystem::create_directories(shell.sys());
  std::filesystem::create_directories(shell.user());
}

// The smart calculator opened in a first run, or in a later run whose file
// for it cannot be used (missing, empty, damaged), takes its default place
// at a size where its design fits: its edit buttons below the constant
// store, nothing covering anything.
TEST(LayoutAudit, TheSmartCalculatorWithoutAUsableRecordOpensAtASizeItsDesignFits) {
  AuditSmartBesideUniversal("first run", [](test::Shell&) {}, [](test::Shell&, smallfrm4&) {});
  const struct {
    const char* what;
    const char* bytes;  // nullptr: no file
    std::size_t length;
  } records[] = {
      {"missing", nullptr, 0},
      {"empty", "", 0},
      {"damaged", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
                  "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 32},
  };
  for (const auto& record : records) {
    AuditSmartBesideUniversal(
        std::string("SmartatUni.BIN ") + record.what,
        [&](test::Shell& shell) {
          LaterRun(shell);
          if (record.bytes) test::Touch(shell.sys() + "/SmartatUni.BIN", std::string(record.bytes, record.length));
        },
        [](test::Shell&, smallfrm4&) {});
  }
}

// Either Reset window command, and the window opened again from the file
// the reset leaves, give a size at which nothing covers anything.
TEST(LayoutAudit, TheSmartCalculatorAfterAResetKeepsItsDesignClear) {
  const struct {
    const char* what;
    void (*act)(test::Shell&, smallfrm4&);
  } resets[] = {
      {"Settings menu", [](test::Shell&, smallfrm4& smart) { smart.mnuReset_Click(); }},
      {"popup menu", [](test::Shell&, smallfrm4& smart) { smart.mnuTovikReset_Click(); }},
      {"Settings menu, Back, opened again",
       [](test::Shell& shell, smallfrm4& smart) {
         smart.mnuReset_Click();
         smart.mnuBack_Click();
         shell.p.windows().form<form4>(form4::kWindow).mnusmartRechner_Click();
       }},
  };
  for (const auto& reset : resets) AuditSmartBesideUniversal(reset.what, LaterRun, reset.act);
}

}  // namespace
}  // namespace kv
