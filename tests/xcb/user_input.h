// The user's pointer and keyboard on the real screen (xdotool), and the
// answers a user gives to the dialogs and message boxes that come up.
#pragma once

#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "platform/model/editable_control.h"
#include "platform/model/flex_grid.h"
#include "real_program.h"

namespace kv::test {

// The middle of a control's widget on the screen; (-1, -1) when it is not shown.
inline QPoint Middle(RealProgram& p, Control& c) {
  p.takeSentInput();
  QWidget* w = p.presenter().widgetOf(c);
  if (!w || !w->isVisible()) return {-1, -1};
  return w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2));
}

// Clicks a point of a widget (in its own pixels) with the real pointer,
// `times` times in a row (2: a double click).
inline bool ClickAt(QWidget& onto, QPoint local, int times = 1) { return RealProgram::click(onto, local, 1, times); }

// The point of a widget nearest its middle that no popup or dialog hides;
// none when they hide all of it.
inline std::optional<QPoint> InSight(const QWidget& w) {
  auto near = [](int from, int size) {
    std::vector<int> at{from};
    for (int d = 4; from - d >= 1 || from + d < size - 1; d += 4) {
      if (from + d < size - 1) at.push_back(from + d);
      if (from - d >= 1) at.push_back(from - d);
    }
    return at;
  };
  const QPoint middle = w.rect().center();
  for (int y : near(middle.y(), w.height()))
    for (int x : near(middle.x(), w.width()))
      if (!HiddenOver(w, QPoint(x, y))) return QPoint(x, y);
  return std::nullopt;
}

// Turns the real wheel down by `notches` over the middle of a widget.
inline bool WheelDown(QWidget& w, int notches) { return RealProgram::wheelDown(w, notches); }

// Clicks the point of the screen with the real pointer, on the program's
// widget Qt has there; false when there is none.
inline bool ClickScreen(QPoint global, int times = 1) {
  QWidget* w = QApplication::widgetAt(global);
  return w && ClickAt(*w, w->mapFromGlobal(global), times);
}

// Clicks a control where it is in sight, with the real pointer, `times`
// times in a row; false when it does not show.
inline bool ClickOn(RealProgram& p, Control& c, int times = 1) {
  p.takeSentInput();
  QWidget* w = p.presenter().widgetOf(c);
  if (!w || !w->isVisible()) return false;
  const std::optional<QPoint> at = InSight(*w);
  return at && ClickAt(*w, *at, times);
}

// Clicks the middle of a grid's cell, `times` times in a row.
inline bool ClickCell(RealProgram& p, FlexGrid& g, Long row, Long col, int times = 1,
                      const std::function<bool()>& putBack = {}) {
  p.takeSentInput();
  QWidget* w = p.presenter().widgetOf(g);
  if (!w || !w->isVisible()) return false;
  const float tx = p.windows().twipsPerPixelX(), ty = p.windows().twipsPerPixelY();
  const int x = static_cast<int>((g.columnLeft(col) + g.ColWidth(col) / 2) / tx);
  const int y = static_cast<int>((g.rowTop(row) + g.RowHeight(row) / 2) / ty);
  return RealProgram::click(*w, QPoint(x, y), 1, times, putBack);
}

// Clicks (`times` times in a row) a free part of an area, away from the
// controls on it.
inline bool ClickFreePart(QWidget* area, int times = 1) {
  if (!area || !area->isVisible()) return false;
  for (int y = area->height() - 8; y > 8; y -= 8)
    for (int x = area->width() - 8; x > 8; x -= 8)
      if (!area->childAt(x, y)) return ClickAt(*area, QPoint(x, y), times);
  return false;
}

// Clicks a free part of a window's inner area, away from its controls.
inline bool ClickBackground(RealProgram& p, Form& form) { return ClickFreePart(p.presenter().clientOf(form)); }

// "--": a text that begins with "-" is typed, not taken for an option.
inline bool Type(const std::string& text) {
  return SendKeys({"type", "--delay", "30", "--", QString::fromStdString(text)});
}
inline bool Key(const char* key) { return SendKeys({"key", key}); }

// Types the keys, with "~" Return, "<" Backspace, "|" End, "^" Shift+Tab
// and a tab character Tab.
inline bool TypeKeys(const std::string& keys) {
  std::string run;
  for (const char ch : keys) {
    const char* key = ch == '~' ? "Return" : ch == '<' ? "BackSpace" : ch == '|' ? "End" : ch == '^' ? "shift+Tab"
                                                                                   : ch == '\t' ? "Tab" : nullptr;
    if (!key) {
      run += ch;
      continue;
    }
    if (!run.empty() && !Type(run)) return false;
    run.clear();
    if (!Key(key)) return false;
  }
  return run.empty() || Type(run);
}

// The field holds the text within `ms` milliseconds.
inline bool Holds(RealProgram& p, const EditableControl& field, const std::string& text, int ms = kWaitMs) {
  return WaitUntil(
      [&] {
        p.presenter().flush();
        return field.Text().find(text) != std::string::npos;
      },
      ms);
}

// The control has the focus within `ms` milliseconds.
inline bool Focused(RealProgram& p, const Control& c, int ms = 3000) {
  return WaitUntil(
      [&] {
        p.presenter().flush();
        return c.hasFocus();
      },
      ms);
}

// A picture of the whole screen into the folder KV_SHOT_DIR names, if any,
// once the program has drawn what changed.
inline void Shot(const std::string& name) {
  const char* dir = std::getenv("KV_SHOT_DIR");
  if (!dir) return;
  QTest::qWait(200);
  Tool("import", {"-window", "root", QString::fromStdString(std::string(dir) + "/" + name)});
}

// Answers the dialogs and message boxes that come up: each one runs a loop
// of its own inside the handler that opened it, so it is answered from a
// timer. One the test asked for (arm) gets its answer; any other is noted
// and sent away with Escape.
class Answerer {
 public:
  Answerer() {
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || !m->isVisible() || !m->windowHandle() || !m->windowHandle()->isExposed()) return;
      if (m == answered_) return;  // still going
      answered_ = m;
      HasKeyboard(*m);
      if (!armed_) {
        unexpected_ += " \"" + m->windowTitle().toStdString() + "\"";
        std::cerr << "unexpected dialog " << m->metaObject()->className() << std::endl;
        Key("Escape");
        return;
      }
      armed_ = --times_ > 0;
      seen_ = !armed_;
      answer_();
    });
    timer_.start();
  }
  // The next `times` dialogs get this answer.
  void arm(std::function<void()> answer, int times = 1) {
    seen_ = false;
    armed_ = true;
    times_ = times;
    answer_ = std::move(answer);
  }
  // The dialogs showed and were answered.
  bool done(int ms = kWaitMs) {
    const bool ok = WaitUntil([&] { return seen_ && !QApplication::activeModalWidget(); }, ms);
    armed_ = false;
    return ok;
  }
  const std::string& unexpected() const { return unexpected_; }

 private:
  QTimer timer_;
  QPointer<QWidget> answered_;
  bool seen_ = false, armed_ = false;
  int times_ = 0;
  std::function<void()> answer_;
  std::string unexpected_;
};

// Answers every message box that comes up on the screen with the Return key,
// as the user does, and keeps what the messages said.
class MessageAnswerer {
 public:
  MessageAnswerer() {
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start();
  }
  std::string said;
  // The keys that answer the next boxes, front first; Return where none.
  std::deque<const char*> keys;

 private:
  void answer() {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || !m->windowHandle() || !m->windowHandle()->isExposed()) return;
    timer_.stop();
    HasKeyboard(*m);
    auto* label = m->findChild<QLabel*>("qt_msgbox_label");
    QString text = label ? label->text() : m->windowTitle();
    said += text.remove(QChar(0x200B)).toStdString() + "|";  // the path may break anywhere
    Shot("message-" + std::to_string(++shown_) + ".png");
    const char* key = keys.empty() ? "Return" : keys.front();
    if (!keys.empty()) keys.pop_front();
    SendKeys({"key", key});
    WaitUntil([m] { return QApplication::activeModalWidget() != m; });
    timer_.start();
  }
  QTimer timer_;
  int shown_ = 0;
};

// How often the messages said so far hold the text.
inline std::size_t Count(const std::string& said, const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = said.find(text); at != std::string::npos; at = said.find(text, at + 1)) ++n;
  return n;
}

// Types a file path into the file dialog that has the keyboard and confirms it.
inline std::function<void()> TypePath(const std::string& path) {
  return [path] {
    Key("ctrl+a");
    SendKeys({"type", "--delay", "5", QString::fromStdString(path)});
    Key("Return");
  };
}
inline std::function<void()> Escape() {
  return [] { Key("Escape"); };
}

// The message box's default button clicked with the real pointer.
inline std::function<void()> ClickDefaultButton() {
  return [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QPushButton* b = box ? box->defaultButton() : nullptr;
    if (b) RealProgram::click(*b);
  };
}

}  // namespace kv::test
