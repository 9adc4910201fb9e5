// The widgets the presenter builds for windows and controls that Qt has no
// ready widget for: the window frame with its menu bar and drawing area,
// drawing surfaces, frames, grids, combo boxes that report their drop-down,
// and list items with tab stops. They draw from the model and report the
// user's actions to the presenter through PresenterEvents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QComboBox>
#include <QList>
#include <QPalette>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QWidget>

#include "platform/model/control.h"

class QAction;
class QMenuBar;
class QScrollBar;

namespace kv {

class FlexGrid;
class ListBox;
class Surface;
struct FormView;

QColor ToQColor(Color c);
QFont ToQFont(const FontStyle& font);
// Whether two lists hold the same actions in the same order. Qt's own
// comparison hands an emptied list and a list never filled to memcmp with a
// null pointer (undefined, however short).
bool SameActions(const QList<QAction*>& a, const QList<QAction*>& b);

// What the widgets tell the presenter. The presenter looks the widget up
// again before it acts, so a widget that outlives its model object is harmless.
class PresenterEvents {
 public:
  virtual ~PresenterEvents() = default;
  virtual void windowCloseRequested(FormView& view) = 0;
  virtual void windowGeometryChanged(FormView& view) = 0;
  virtual void windowStateChanged(FormView& view, Qt::WindowStates old) = 0;
  virtual void windowActivated(FormView& view) = 0;
  virtual void comboDropDown(QWidget& combo) = 0;
  virtual void gridScrolled(QWidget& grid, int topRow, int leftCol) = 0;
  // A list's viewport changed its size: its horizontal scroll bar may have come or gone.
  virtual void listViewportResized(QWidget& list) = 0;
};

// A text field's selection shows only while the field has the focus, as the
// design's text boxes hide theirs when the focus leaves them: unfocused, the
// field paints its selection as plain text. Installs itself on the widget.
void HideSelectionWithoutFocus(QWidget& field);

// A drawing surface: the persistent image with the overlay on top, the rest
// in the back colour. Painting clears the surface's dirty mark.
class CanvasWidget : public QWidget {
 public:
  explicit CanvasWidget(QWidget* parent);
  void setSurface(Surface* surface) { surface_ = surface; }
  Surface* surface() const { return surface_; }
  void setBackColor(const QColor& c) { back_ = c; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Surface* surface_ = nullptr;
  QColor back_{212, 208, 200};
};

// A top-level window: menu bar on top, the inner area (a canvas) below.
class FormWindow : public QWidget {
 public:
  FormWindow(PresenterEvents& events, FormView* view);
  void detach() { view_ = nullptr; }
  QMenuBar* menuBar() const { return bars_.front(); }  // its first row
  const std::vector<QMenuBar*>& menuBarRows() const { return bars_; }
  CanvasWidget* client() const { return client_; }
  // The menu bar's rows, each a bar of its own rowHeight pixels high, as
  // the window's menu bar wraps; no rows, no menu bar. Lays the window out.
  void setMenuRows(const std::vector<QList<QAction*>>& rows, int rowHeight);
  int menuBarHeight() const { return menuHeight_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void layOut();

  PresenterEvents& events_;
  FormView* view_;
  std::vector<QMenuBar*> bars_;
  CanvasWidget* client_;
  int rowHeight_ = 0;
  int menuHeight_ = 0;
};

// Palettes equal in every colour, handed out as one: the style keeps the
// faces of buttons it has drawn by the palette's identity (besides size and
// state), and every control's palette set from the model is an identity of
// its own, so buttons that look alike would each have their face drawn anew.
class PalettePool {
 public:
  // A palette equal to `p` (with p's current colour group) that is the same
  // for every equal palette asked for.
  QPalette same(const QPalette& p);

 private:
  std::vector<QPalette> kept_;
};

// A command button or graphical option button. A graphical one is painted
// here, in exactly its back colour, fore colour and font with a plain bevel,
// as the style would tint or shade the colour; a standard one keeps the
// desktop's look.
class ButtonWidget : public QPushButton {
 public:
  // `palettes`, where given, outlives the button.
  explicit ButtonWidget(QWidget* parent, PalettePool* palettes = nullptr)
      : QPushButton(parent), palettes_(palettes) {}
  void setGraphical(bool graphical);
  bool graphical() const { return graphical_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  PalettePool* palettes_;
  bool graphical_ = false;
};

// A picture box: an optional sunken border around a canvas that also holds
// the box's child controls.
class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent);
  CanvasWidget* canvas() const { return canvas_; }
  void setBorder(int pixels);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  CanvasWidget* canvas_;
  int border_ = 2;
};

// A frame: an etched border with the caption at its top left; border
// style 0 shows neither.
class FrameWidget : public QWidget {
 public:
  explicit FrameWidget(QWidget* parent);
  void setCaption(const QString& caption);
  const QString& caption() const { return caption_; }
  void setBorder(bool border);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString caption_;
  bool border_ = true;
};

// A flex grid drawn from the model, with scroll bars when the cells do not fit.
class GridWidget : public QWidget {
 public:
  GridWidget(PresenterEvents& events, QWidget* parent);
  void setGrid(FlexGrid* grid) { grid_ = grid; }
  FlexGrid* grid() const { return grid_; }
  // Scroll bars from the model's size, scroll position and ScrollBars.
  void syncScrollBars();
  QScrollBar* verticalBar() const { return vbar_; }
  QScrollBar* horizontalBar() const { return hbar_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void scrolled();
  QRect cellArea() const;

  PresenterEvents& events_;
  FlexGrid* grid_ = nullptr;
  QScrollBar* vbar_;
  QScrollBar* hbar_;
  bool syncing_ = false;
};

// A combo box that reports the opening of its list before it opens.
class ComboWidget : public QComboBox {
 public:
  ComboWidget(PresenterEvents& events, QWidget* parent);
  void showPopup() override;

 private:
  PresenterEvents& events_;
};

// A list box's view, which reports the changes of its viewport's size.
class ListView : public QListView {
 public:
  ListView(PresenterEvents& events, QWidget* parent) : QListView(parent), events_(events) {}

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  PresenterEvents& events_;
};

// The lines of a list box as a list view reads them: a row's text is taken
// from the list box when the row is drawn, so that a list of half a million
// lines costs neither a copy of its lines nor an object per line.
class ListRowsModel : public QAbstractListModel {
 public:
  explicit ListRowsModel(QObject* parent) : QAbstractListModel(parent) {}
  // Shows the list's lines (none for nullptr, once it is gone). The rows
  // change only here: when the lines changed since the last call, or it is
  // another list, the view hears that every row changed; true then.
  bool follow(const ListBox* list);
  const ListBox* list() const { return list_; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const ListBox* list_ = nullptr;
  int rows_ = 0;
  std::uint64_t revision_ = 0;
};

// List items whose tabs go to the list's tab stops, in rows of one height.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  explicit TabStopDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  void setTabStops(std::vector<int> stops) {
    if (stops != stops_) measured_ = false;
    stops_ = std::move(stops);
  }
  void setRowHeight(int pixels) { rowHeight_ = pixels; }
  // The width of a line with its tab stops expanded, in pixels.
  int lineWidth(const QString& text, const QFontMetrics& fm) const;
  // The width of the list's widest line, as lineWidth would give it. Each
  // line is summed from the advances of its characters, and only the widest
  // so found is shaped and measured: shaping every line of a long list
  // would take seconds. A sum leaves out kerning, which mostly narrows a
  // line; the larger of the two is taken.
  int widestLine(const ListBox& list, const QFont& font) const;
  // Every row is as wide as the widest line, so that the list scrolls
  // sideways to a line longer than it is wide.
  void setWidestLine(int pixels, const QFont& font) {
    widest_ = pixels;
    font_ = font;
    measured_ = true;
  }
  bool measuredWith(const QFont& font) const { return measured_ && font == font_; }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::vector<int> stops_;
  int rowHeight_ = 0;
  int widest_ = 0;
  QFont font_;
  bool measured_ = false;
};

}  // namespace kv
