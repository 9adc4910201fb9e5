// Every built window, shown by the presenter at its default and at its
// minimum size: each visible caption, label, button and menu title fits its
// control, measured with the fonts the presenter draws with. A window added
// to the registry later gets the same check without a line here.
#include <gtest/gtest.h>

#include <cstdio>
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
    // The heading over the loan plan's grid leads with 55 blanks, then the
    // notice, the version and the time stamp; the frame is as wide as the
    // window's top band, so the end of the time stamp falls past its edge.
    {"Form27", "Grid2Frame", "default", "caption longer than the frame the layout gives it"},
    {"Form27", "Grid2Frame", "minimum", "caption longer than the frame the layout gives it"},
    // Reported to the window's author: the run button of the four-matrix
    // product is 2 pixels narrower than its caption.
    {"FormMatrixKM4", "Command1", "default", "caption 2 px wider than the button; not fixed here"},
    {"FormMatrixKM4", "Command1", "minimum", "caption 2 px wider than the button; not fixed here"},
};

struct Misfit {
  std::string window, control, size, text;
  int missing = 0;  // pixels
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
    for (const auto& owned : f.controls()) {
      Control* c = owned.get();
      QWidget* w = presenter_.widgetOf(*c);
      if (!w || !w->isVisibleTo(top)) continue;
      // A control that the window cuts off has no room in this size.
      const QRect inClient(w->mapTo(client, QPoint(0, 0)), w->size());
      if (!client->rect().contains(inClient) || w->width() <= 0 || w->height() <= 0) continue;
      check(*c, *w);
    }
    if (auto* fw = dynamic_cast<FormWindow*>(top)) checkMenus(*fw);
    return misfits_;
  }

 private:
  void note(const std::string& control, const QString& text, int missing) {
    if (missing > 0) misfits_.push_back({window_, control, size_, WithoutAccessKey(text).toStdString(), missing});
  }

  // Width and height the text needs against what the control gives it.
  void fit(const std::string& control, const QString& text, QSize need, QSize room) {
    note(control, text, std::max(need.width() - room.width(), need.height() - room.height()));
  }

  void check(Control& c, QWidget& w) {
    const std::string name = c.Name() + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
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
    if (m.window == d.window && m.control == d.control && m.size == d.size) return &d;
  return nullptr;
}

TEST(LayoutAudit, EveryCaptionOfEveryBuiltWindowFitsAtDefaultAndMinimumSize) {
  std::vector<std::string> classes;
  {
    test::Shell probe;
    classes = probe.p.windows().registeredClasses();
  }
  std::vector<Misfit> found;
  int audited = 0;
  for (const std::string& name : classes) {
    test::Shell shell;
    // Measure as the presenter draws, so that the windows' own text layout
    // (wrapped labels, widths from TextWidth) matches what shows.
    shell.p.services().textMetrics = std::make_unique<QtTextMetrics>();
    shell.start();
    Presenter presenter(shell.p.windows());
    presenter.setQuitWhenNoWindowLoaded(false);
    Form& f = shell.window(name);
    if (dynamic_cast<ModuleStandIn*>(&f)) continue;  // not built yet
    ++audited;
    f.Show();
    presenter.flush();
    for (const Misfit& m : Auditor(presenter, name, "default").audit(f)) found.push_back(m);
    // The smallest size the window's own resize handling allows.
    f.Move(f.Left(), f.Top(), 15, 15);
    presenter.flush();
    for (const Misfit& m : Auditor(presenter, name, "minimum").audit(f)) found.push_back(m);
    QApplication::processEvents();
  }
  EXPECT_GT(audited, 10);
  int failures = 0;
  for (const Misfit& m : found) {
    const DesignMisfit* listed = Listed(m);
    std::printf("%s %s [%s] %s: \"%s\" lacks %d px%s%s\n", listed ? "listed" : "MISFIT", m.window.c_str(),
                m.size.c_str(), m.control.c_str(), m.text.c_str(), m.missing, listed ? ": " : "",
                listed ? listed->reason : "");
    if (!listed) ++failures;
  }
  EXPECT_EQ(failures, 0) << "captions that do not fit their controls; see the lines above";
}

}  // namespace
}  // namespace kv
