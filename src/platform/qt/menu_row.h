// One row of a window's menu bar. A bar too wide for its window wraps onto
// rows of their own, and Qt's menu bar walks only its own titles: the rows
// of one window hand the keyboard on to each other, so that Alt, F10, the
// arrow keys and the access keys go over every title of every row in order,
// as over a bar of one row. The bar shows one title marked at most, and
// only while the keyboard is in it or the title drops down.
#pragma once

#include <vector>

#include <QMenuBar>
#include <QSet>

namespace kv {

class MenuRow : public QMenuBar {
 public:
  explicit MenuRow(QWidget* window);

  // The rows shown in a window, top down.
  static std::vector<MenuRow*> rowsOf(const QWidget& window);
  // F10 in the window: the first title of the first row is marked, as Alt
  // marks it.
  static void enterBar(const QWidget& window);
  // The marked title's drop-down is open, or the row opens the next title's
  // as the keyboard walks on (a title without items marked in between).
  bool droppingDown() const;
  // Marks the first title and takes the keyboard, as the bar does at Alt.
  void takeKeyboard();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::vector<MenuRow*> rows() const;
  QAction* firstTitle() const;
  QAction* lastTitle() const;
  bool reachable(QAction* a) const;
  // No title marked, no drop-down, the keyboard given back, as at Escape.
  void rest();
  // Left or Right at the row's end: the next title in the next row.
  bool stepOut(int step);
  // A title's access key pressed with the keyboard in this row that the row
  // does not take itself: its title in another row, or in any row.
  bool accessKeyElsewhere(QKeyEvent* e);
  void handOver(MenuRow& to, QAction* title, QKeyEvent* accessKey);
  // A title's letter typed with the keyboard in the bar that several titles
  // share: the first of them is chosen, as Alt with the letter chooses it.
  // False when the letter is no shared one.
  bool sharedAccessKey(QKeyEvent* e);
  // After a key or the pointer: a title without items marked as the bar
  // goes from drop-down to drop-down holds the keyboard in its row; reached
  // by its access letter, it runs.
  void settle(bool accessLetter);

  // Keys pressed while the bar held the keys that it took for nothing,
  // until they are released.
  QSet<int> held_;
};

}  // namespace kv
