// A user's keys, clicks and pastes in an edit window's text on the real
// screen, chosen at random from a seed: after every step the text box shows
// exactly the lines its text holds and the selection it holds, and no line
// break of the text has come apart. A short store shows in a text document,
// a store of over 20,000 lines in the long view.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/model/text_box.h"
#include "platform/qt/long_text_view.h"
#include "platform/qt/presenter_input.h"
#include "platform/services/files.h"
#include "real_program.h"
#include "support/shown_lines.h"
#include "user_input.h"

namespace kv::test {
namespace {

unsigned EnvNumber(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

// Counts the keys (other than Shift, Ctrl and the like) and mouse buttons
// released in the program's windows, so that a step is over once the
// program has taken all of it.
class Releases : public QObject {
 public:
  Releases() { QApplication::instance()->installEventFilter(this); }
  ~Releases() override { QApplication::instance()->removeEventFilter(this); }
  long keys = 0, buttons = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // Each event reaches the window first, then its widgets.
    if (!qobject_cast<QWindow*>(o)) return false;
    if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat() &&
        !IsModifierKey(static_cast<QKeyEvent*>(e)->key()))
      ++keys;
    if (e->type() == QEvent::MouseButtonRelease) ++buttons;
    return false;
  }
};

// A position between the CR and the LF of a line break.
bool InsideBreak(const std::string& text, long pos) {
  return pos > 0 && pos < static_cast<long>(text.size()) && text[pos - 1] == '\r' && text[pos] == '\n';
}

// What is wrong with the box's view of the model, or "".
std::string Mismatch(QWidget* view, const TextBox& box) {
  const std::string& text = box.Text();
  std::ostringstream out;
  // No CR or LF alone: the text began without one and the user typed none.
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((text[i] == '\r') != (i + 1 < text.size() && text[i + 1] == '\n') ||
        (text[i] == '\n') != (i > 0 && text[i - 1] == '\r')) {
      out << "a CR or LF alone at " << i << "; ";
      break;
    }
  const long start = box.SelStart(), end = start + box.SelLength();
  if (InsideBreak(text, start) || InsideBreak(text, end))
    out << "the selection " << start << "-" << end << " parts a line break; ";
  if (auto* v = dynamic_cast<LongTextView*>(view)) {
    const std::vector<long> starts = LineStarts(text);
    if (v->lineCount() != static_cast<long>(starts.size()))
      out << "the view has " << v->lineCount() << " lines, the text " << starts.size() << "; ";
    const std::vector<QString> painted = v->paintedLines();
    const std::vector<QString> shown = ShownLines(text, v->topLine(), painted.size());
    if (painted.empty()) out << "the view paints no line; ";
    for (std::size_t k = 0; k < painted.size(); ++k) {
      const long line = v->topLine() + static_cast<long>(k);
      if (k >= shown.size()) {
        out << "the view paints line " << line << " that the text lacks; ";
        break;
      }
      if (painted[k] != shown[k]) {
        out << "line " << line << " painted \"" << painted[k].toStdString() << "\", the text holds \""
            << shown[k].toStdString() << "\"; ";
        break;
      }
    }
    if (v->selectionStart() != start || v->selectionEnd() != end)
      out << "the view selects " << v->selectionStart() << "-" << v->selectionEnd() << ", the box " << start << "-"
          << end << "; ";
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(view)) {
    if (p->toPlainText() != ShownText(text, true)) out << "the document's text is not the box's; ";
    const QTextCursor c = p->textCursor();
    if (c.selectionStart() != ShownIndex(text, start, true) || c.selectionEnd() != ShownIndex(text, end, true))
      out << "the document selects " << c.selectionStart() << "-" << c.selectionEnd() << ", the box " << start << "-"
          << end << " (model positions); ";
  } else {
    out << "no multi-line view; ";
  }
  return out.str();
}

struct Store {
  const char* name;
  int lines;
  bool longView;
};
void PrintTo(const Store& s, std::ostream* os) { *os << s.name; }

class EditCaret : public ::testing::TestWithParam<Store> {};

TEST_P(EditCaret, RandomKeysClicksAndTypingShowTheTextAsItIs) {
  const Store& store = GetParam();
  const unsigned seed = EnvNumber("KV_CARET_SEED", 1);
  const unsigned steps = EnvNumber("KV_CARET_STEPS", 150);
  std::cout << "seed " << seed << ", " << steps << " steps (KV_CARET_SEED, KV_CARET_STEPS)" << std::endl;
  SCOPED_TRACE("replay with KV_CARET_SEED=" + std::to_string(seed) + " KV_CARET_STEPS=" + std::to_string(steps));
  RealProgram p([&](const std::filesystem::path& documents) {
    std::filesystem::create_directories(documents / "KVLuser");
    std::vector<std::string> lines;
    // Short lines of a few lengths, most of them sums: a "+" to double-click on.
    for (int k = 1; k <= store.lines; ++k)
      lines.push_back(std::to_string(k) + (k % 3 ? "+" + std::to_string(k % 7) : std::string("*2")));
    WriteLines((documents / "KVLuser" / "UniEquations.txt").string(), lines);
  });
  p.press(p.main(), "cmdfRechner");
  Form& uni = p.windows().form("form4");
  ASSERT_TRUE(p.settled(uni));
  p.press(uni, "cmdEdit1");
  Form& edit = p.windows().form("frmUniEdit1");
  QWidget* window = p.settled(edit);
  ASSERT_TRUE(window);
  auto& box = static_cast<TextBox&>(edit.namedControl("Text1"));
  ASSERT_TRUE(Holds(p, box, "\r\n"));
  QWidget* view = p.presenter().widgetOf(box);
  ASSERT_TRUE(view);
  ASSERT_EQ(dynamic_cast<LongTextView*>(view) != nullptr, store.longView);
  QWidget* surface = store.longView ? static_cast<LongTextView*>(view)->viewport()
                                    : qobject_cast<QPlainTextEdit*>(view)->viewport();
  Releases releases;
  ASSERT_TRUE(ClickAt(surface->mapToGlobal(QPoint(surface->width() - 4, 6))));
  ASSERT_TRUE(Focused(p, box));

  std::mt19937 rng(seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto somewhere = [&] {
    // Two points of three past the ends of the short lines.
    const int x = pick(3) ? surface->width() / 3 + pick(surface->width() * 2 / 3 - 4) : 2 + pick(surface->width() / 3);
    return surface->mapToGlobal(QPoint(x, 2 + pick(surface->height() - 4)));
  };
  const std::vector<std::string> moves = {"Left",       "Right",       "shift+Left", "shift+Right", "Home",
                                          "End",        "End",         "ctrl+Home",  "ctrl+End",    "Up",
                                          "Down",       "shift+Up",    "shift+Down", "shift+Home",  "shift+End"};
  const std::vector<std::string> edits = {"y", "7", "plus", "Return", "BackSpace", "Delete", "@paste"};
  const std::vector<QString> pastes = {QStringLiteral("p\rq"), QStringLiteral("m\nn"), QStringLiteral("a\r\nb"),
                                       QStringLiteral("z")};
  std::string trail;
  unsigned atLineEnds = 0;  // steps that began with the caret at a line's end
  for (unsigned step = 0; step < steps; ++step) {
    if (box.Text().compare(static_cast<std::size_t>(box.caret()), 2, "\r\n") == 0) ++atLineEnds;
    const long keysBefore = releases.keys, buttonsBefore = releases.buttons;
    long keys = 0, buttons = 0;
    std::string what;
    const int kind = pick(10);
    if (kind < 5) {
      what = moves[static_cast<std::size_t>(pick(static_cast<int>(moves.size())))];
      // At a line's end, mostly Right or a character next.
      if (what == "End" && pick(2)) what = "End Right";
      keys = what == "End Right" ? 2 : 1;
    } else if (kind < 8) {
      what = edits[static_cast<std::size_t>(pick(static_cast<int>(edits.size())))];
      keys = 1;
    } else {
      const int mouse = pick(3);
      what = mouse == 0 ? "@click" : mouse == 1 ? "@double" : "@drag";
      buttons = mouse == 1 ? 2 : 1;
    }
    trail += what + "; ";
    if (what == "@paste") {
      const QString paste = pastes[static_cast<std::size_t>(pick(static_cast<int>(pastes.size())))];
      QGuiApplication::clipboard()->setText(paste);
      Key("ctrl+v");
    } else if (what == "@click" || what == "@double") {
      ClickAt(somewhere(), static_cast<int>(buttons));
    } else if (what == "@drag") {
      const QPoint from = somewhere(), to = somewhere();
      Tool("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1",
                       "mousemove", QString::number(to.x()), QString::number(to.y()), "mouseup", "1"});
    } else {
      Tool("xdotool", QStringList{"key", "--delay", "20"} + QString::fromStdString(what).split(' '));
    }
    ASSERT_TRUE(WaitUntil([&] {
      return releases.keys >= keysBefore + keys && releases.buttons >= buttonsBefore + buttons;
    }))
        << "step " << step << " (" << what << ") did not arrive; " << trail;
    p.presenter().flush();
    QCoreApplication::processEvents();
    ASSERT_EQ(p.presenter().widgetOf(box), view) << trail;
    const std::string wrong = Mismatch(view, box);
    ASSERT_EQ(wrong, "") << "after step " << step << ": " << trail;
  }
  std::cout << atLineEnds << " steps began at a line's end" << std::endl;
  EXPECT_GT(atLineEnds, steps / 20);
  Shot(std::string("edit-caret-") + store.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Stores, EditCaret,
                         ::testing::Values(Store{"Short", 30, false}, Store{"Long", 20'500, true}),
                         [](const ::testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
