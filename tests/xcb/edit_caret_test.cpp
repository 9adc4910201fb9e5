// A user's keys, clicks and pastes in an edit window's text on the real
// screen, chosen at random from a seed: after every step the text box shows
// exactly the lines its text holds and the selection it holds, no line
// break of the text has come apart, and the word and row keys (Ctrl+Left,
// Ctrl+Right, Home, End, with Shift or not) put the caret where Qt's own
// text box puts it at the width of the view. A short store shows in a text
// document, a store of over 20,000 lines in the long view; some lines wrap.
// And the edit windows of the three calculators take the word and row keys
// as a text box does.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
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
#include "support/caret_reference.h"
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

// The key and modifiers of a step that is one key ("shift+ctrl+Left").
std::optional<std::pair<int, Qt::KeyboardModifiers>> MoveKey(const std::string& what) {
  const QStringList parts = QString::fromStdString(what).split('+');
  if (what.find(' ') != std::string::npos || parts.isEmpty()) return std::nullopt;
  Qt::KeyboardModifiers modifiers;
  for (qsizetype k = 0; k + 1 < parts.size(); ++k)
    modifiers |= parts[k] == "shift" ? Qt::ShiftModifier : Qt::ControlModifier;
  const QString name = parts.last();
  const int key = name == "Left"    ? Qt::Key_Left
                  : name == "Right" ? Qt::Key_Right
                  : name == "Home"  ? Qt::Key_Home
                  : name == "End"   ? Qt::Key_End
                                    : 0;
  if (!key) return std::nullopt;
  return std::make_pair(key, modifiers);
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
    // Lines of a few lengths, most of them sums (a "+" to double-click on):
    // two of three go on as long sums that wrap at a blank, every thirteenth
    // is a long number that wraps inside it.
    for (int k = 1; k <= store.lines; ++k) {
      std::string line = std::to_string(k) + (k % 3 ? "+" + std::to_string(k % 7) : std::string("*2"));
      if (k % 3 != 1)
        for (int t = 1; line.size() < static_cast<std::size_t>(50 + k % 40); ++t) line += " + " + std::to_string(t * 37);
      if (k % 13 == 0) line = std::to_string(k) + "*" + std::string(60, '7');
      lines.push_back(line);
    }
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
  ASSERT_TRUE(ClickAt(*surface, QPoint(surface->width() - 4, 6)));
  ASSERT_TRUE(WaitUntil([&] { return releases.buttons > 0; }));
  ASSERT_TRUE(Focused(p, box));

  std::mt19937 rng(seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto somewhere = [&] {
    // Two points of three past the ends of the short lines.
    const int x = pick(3) ? surface->width() / 3 + pick(surface->width() * 2 / 3 - 4) : 2 + pick(surface->width() / 3);
    return QPoint(x, 2 + pick(surface->height() - 4));
  };
  const std::vector<std::string> moves = {"Left",       "Right",       "shift+Left",      "shift+Right",
                                          "Home",       "End",         "End",             "ctrl+Home",
                                          "ctrl+End",   "Up",          "Down",            "shift+Up",
                                          "shift+Down", "shift+Home",  "shift+End",       "ctrl+Left",
                                          "ctrl+Right", "ctrl+Right",  "shift+ctrl+Left", "shift+ctrl+Right"};
  const std::vector<std::string> edits = {"y", "7", "plus", "Return", "BackSpace", "Delete", "@paste"};
  const std::vector<QString> pastes = {QStringLiteral("p\rq"), QStringLiteral("m\nn"), QStringLiteral("a\r\nb"),
                                       QStringLiteral("z")};
  QtCaret qt(view->font(), surface->width());
  std::string trail;
  unsigned atLineEnds = 0;  // steps that began with the caret at a line's end
  unsigned inRows = 0;      // Home and End on a line that wraps
  for (unsigned step = 0; step < steps; ++step) {
    if (box.Text().compare(static_cast<std::size_t>(box.caret()), 2, "\r\n") == 0) ++atLineEnds;
    const long anchorBefore = box.anchor(), caretBefore = box.caret();
    const std::string textBefore = box.Text();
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
      ClickAt(*surface, somewhere(), static_cast<int>(buttons));
    } else if (what == "@drag") {
      const QPoint from = somewhere(), to = surface->mapToGlobal(somewhere());
      RealProgram::pointAt(*surface, from);
      Tool("xdotool", {"mousedown", "1", "mousemove", QString::number(to.x()), QString::number(to.y()), "mouseup", "1"});
    } else {
      SendKeys(QStringList{"key", "--delay", "20"} + QString::fromStdString(what).split(' '));
    }
    ASSERT_TRUE(WaitUntil([&] {
      return releases.keys >= keysBefore + keys && releases.buttons >= buttonsBefore + buttons;
    }))
        << "step " << step << " (" << what << ") did not arrive; " << trail;
    p.presenter().flush();
    QCoreApplication::processEvents();
    ASSERT_EQ(p.presenter().widgetOf(box), view) << trail;
    std::string wrong = Mismatch(view, box);
    // A word or row key: where Qt's own text box puts the caret.
    if (const auto key = MoveKey(what)) {
      const auto expected = qt.move(textBefore, anchorBefore, caretBefore, key->first, key->second);
      if (expected && (expected->first != box.anchor() || expected->second != box.caret()))
        wrong += what + " from " + std::to_string(anchorBefore) + "-" + std::to_string(caretBefore) + " took " +
                 std::to_string(box.anchor()) + "-" + std::to_string(box.caret()) + ", a text box " +
                 std::to_string(expected->first) + "-" + std::to_string(expected->second) + "; ";
      // The line wraps where Home or End stops inside it.
      if (expected && (key->first == Qt::Key_Home || key->first == Qt::Key_End) &&
          !(key->second & Qt::ControlModifier)) {
        const std::vector<long> starts = LineStarts(textBefore);
        const auto line = std::upper_bound(starts.begin(), starts.end(), caretBefore) - 1;
        const long lineEnd = line + 1 == starts.end() ? static_cast<long>(textBefore.size()) : *(line + 1) - 2;
        const auto home = qt.move(textBefore, caretBefore, caretBefore, Qt::Key_Home, Qt::NoModifier);
        const auto end = qt.move(textBefore, caretBefore, caretBefore, Qt::Key_End, Qt::NoModifier);
        if (home->second != *line || end->second != lineEnd) ++inRows;
      }
    }
    ASSERT_EQ(wrong, "") << "after step " << step << ": " << trail;
  }
  std::cout << atLineEnds << " steps began at a line's end, " << inRows << " Home and End on a line that wraps"
            << std::endl;
  EXPECT_GT(atLineEnds, steps / 20);
  EXPECT_GT(inRows, steps / 100);
  Shot(std::string("edit-caret-") + store.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Stores, EditCaret,
                         ::testing::Values(Store{"Short", 30, false}, Store{"Long", 20'500, true}),
                         [](const ::testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

// An edit window of each calculator, opened from its calculator on a store
// of a few lines.
struct EditWindow {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // window, button or menu
  const char* window;
  const char* store;
};
void PrintTo(const EditWindow& w, std::ostream* os) { *os << w.name; }

class EditKeys : public ::testing::TestWithParam<EditWindow> {};

// Ctrl+Right goes to the next word, not the next character; Home and End
// go to the ends of the caret's row on a line that wraps (a line of 62
// characters in the edit window), with Shift selecting to them.
TEST_P(EditKeys, WordsAndRowsAsInATextBox) {
  const EditWindow& w = GetParam();
  const std::string sum = "333+333";
  const std::string wrapped = "1 + 22 + 333 + 4444 + 55555 + 666666 + 7777777 + 88888888 + 99";
  ASSERT_EQ(wrapped.size(), 62u);
  RealProgram p([&](const std::filesystem::path& documents) {
    std::filesystem::create_directories(documents / "KVLuser");
    WriteLines((documents / "KVLuser" / w.store).string(), {"1+1", sum, wrapped, "2*2"});
  });
  for (const auto& [form, control] : w.path) {
    Form& from = p.windows().form(form);
    ASSERT_TRUE(p.settled(from)) << form;
    p.press(from, control);
  }
  Form& edit = p.windows().form(w.window);
  ASSERT_TRUE(p.settled(edit));
  auto& box = static_cast<TextBox&>(edit.namedControl("Text1"));
  ASSERT_TRUE(Holds(p, box, wrapped));
  auto* view = qobject_cast<QPlainTextEdit*>(p.presenter().widgetOf(box));
  ASSERT_TRUE(view);
  // The click is over before code puts the caret elsewhere.
  Releases releases;
  ASSERT_TRUE(ClickAt(*view->viewport(), QPoint(view->viewport()->width() - 4, 6)));
  ASSERT_TRUE(WaitUntil([&] { return releases.buttons > 0; }));
  ASSERT_TRUE(Focused(p, box));
  QtCaret qt(view->font(), view->viewport()->width());
  // The caret where code puts it, the keys through the screen, and the
  // selection the box then holds and shows.
  auto selects = [&](long anchor, long caret) {
    return WaitUntil([&] {
      p.presenter().flush();
      return box.anchor() == anchor && box.caret() == caret && Mismatch(view, box).empty();
    });
  };
  auto keysFrom = [&](long at, const char* keys) {
    box.setSelStart(at);
    p.presenter().flush();
    QCoreApplication::processEvents();
    return SendKeys(QStringList{"key", "--delay", "40"} + QString(keys).split(' '));
  };

  // The caret at the start of "333+333", Ctrl+Right, X.
  const long at = static_cast<long>(box.Text().find(sum));
  ASSERT_TRUE(keysFrom(at, "ctrl+Right"));
  ASSERT_TRUE(selects(at + 3, at + 3)) << box.anchor() << "-" << box.caret();
  ASSERT_TRUE(Type("X"));
  ASSERT_TRUE(Holds(p, box, "333X+333")) << box.Text();
  ASSERT_TRUE(keysFrom(at + 4, "shift+ctrl+Left ctrl+Right ctrl+Right"));
  ASSERT_TRUE(selects(at + 5, at + 5)) << box.anchor() << "-" << box.caret();

  // The line of 62 characters shows on two rows or more.
  const std::string& text = box.Text();
  const long line = static_cast<long>(text.find(wrapped)), lineEnd = line + static_cast<long>(wrapped.size());
  const auto firstRowEnd = qt.move(text, line, line, Qt::Key_End, Qt::NoModifier);
  const auto lastRowStart = qt.move(text, lineEnd, lineEnd, Qt::Key_Home, Qt::NoModifier);
  ASSERT_TRUE(firstRowEnd && lastRowStart);
  ASSERT_LT(firstRowEnd->second, lineEnd) << "the line does not wrap in a viewport " << view->viewport()->width()
                                          << " pixels wide";
  ASSERT_GT(lastRowStart->second, line);
  // End on the first row, Home on the last, each with Shift too.
  ASSERT_TRUE(keysFrom(line + 2, "End"));
  EXPECT_TRUE(selects(firstRowEnd->second, firstRowEnd->second)) << box.caret();
  ASSERT_TRUE(keysFrom(line + 2, "shift+End"));
  EXPECT_TRUE(selects(line + 2, firstRowEnd->second)) << box.anchor() << "-" << box.caret();
  ASSERT_TRUE(keysFrom(lineEnd - 1, "Home"));
  EXPECT_TRUE(selects(lastRowStart->second, lastRowStart->second)) << box.caret();
  ASSERT_TRUE(keysFrom(lineEnd - 1, "shift+Home"));
  EXPECT_TRUE(selects(lineEnd - 1, lastRowStart->second)) << box.anchor() << "-" << box.caret();
  // What is typed after Home stands at the start of the row.
  ASSERT_TRUE(keysFrom(lineEnd - 1, "Home"));
  ASSERT_TRUE(Type("Z"));
  ASSERT_TRUE(Holds(p, box, wrapped.substr(0, static_cast<std::size_t>(lastRowStart->second - line)) + "Z"))
      << box.Text();
  Shot(std::string("edit-keys-") + w.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EditKeys,
    ::testing::Values(EditWindow{"Uni", {{"FormH", "cmdfRechner"}, {"form4", "cmdEdit1"}}, "frmUniEdit1",
                                 "UniEquations.txt"},
                      EditWindow{"Smart",
                                 {{"FormH", "cmdfRechner"}, {"form4", "mnusmartRechner"}, {"smallfrm4", "cmdEdit1"}},
                                 "frmSmartEdit1",
                                 "SmartEquations.txt"},
                      EditWindow{"Plot", {{"FormH", "cmdFkt"}, {"frmPlott", "cmdPlottEdit1"}}, "frmPlottEdit1",
                                 "PlotEquations.txt"}),
    [](const ::testing::TestParamInfo<EditWindow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
