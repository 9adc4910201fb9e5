/*
 * Builds the Qt side of windows, canvases, frames, buttons, grids and lists, and paints them from
 * state held in the model. On a paint the widgets read a Surface, FlexGrid or ListBox through a
 * pointer set beforehand, and with a null pointer they draw a plain background or nothing. User
 * actions go the other way: event handlers report to PresenterEvents, mostly after the Qt base
 * class has handled the event. Where code itself moves a scroll bar or sets a palette, a flag
 * stops the resulting signal or event from being taken for a new one. GridWidget::setGrid and a
 * changed list do not refresh anything themselves, so syncScrollBars or ListRowsModel::follow has
 * to be called afterwards.
 */
#include "platform/qt/presenter_widgets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWheelEvent>

#include "platform/model/flex_grid.h"
#include "platform/model/list_box.h"
#include "platform/model/surface.h"
#include "platform/model/window_image.h"
#include "platform/model/window_system.h"
#include "platform/services/font_families.h"
#include "platform/qt/menu_row.h"
#include "platform/qt/presenter_input.h"

namespace kv {

namespace {

// Event filter that rewrites the field's highlight colours whenever focus or palette changes.
// applying_ marks the time in which it sets the palette itself.
class SelectionWithFocus : public QObject {
 public:
  // The field is the parent, so the filter is destroyed with it and nobody needs to keep the
  // pointer. The first apply covers the state the field is already in, since no focus event may
  // come for a while.
  explicit SelectionWithFocus(QWidget& field) : QObject(&field) {
    field.installEventFilter(this);
    apply(field);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      // A palette set from elsewhere would bring a visible highlight back to an unfocused field,
      // so it is corrected here too.
      case QEvent::PaletteChange:
        apply(*static_cast<QWidget*>(watched));
        break;
      default:
        break;
    }
    // False lets the event go on to the field, which still needs it for its own focus and palette
    // handling.
    return false;
  }

 private:
  void apply(QWidget& field) {
    // setPalette sends a PaletteChange to the field before it returns, which lands in eventFilter
    // and here again. Without this check the calls would nest.
    if (applying_) return;
    applying_ = true;
    QPalette p = field.palette();
    // The focused look comes from the application's palette for this kind of widget, because the
    // field's own highlight has been overwritten while it was unfocused. A highlight colour set on
    // the field itself is therefore not kept.
    const QPalette standard = QApplication::palette(&field);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
      if (field.hasFocus()) {
        p.setBrush(g, QPalette::Highlight, standard.brush(g, QPalette::Highlight));
        p.setBrush(g, QPalette::HighlightedText, standard.brush(g, QPalette::HighlightedText));
      } else {
        // The selection stays in the field and is merely painted invisibly: no background, and its
        // text in the normal text brush. Getting the focus back shows the same selection again.
        p.setColor(g, QPalette::Highlight, Qt::transparent);
        p.setBrush(g, QPalette::HighlightedText, p.brush(g, QPalette::Text));
      }
    }
    // Setting an equal palette is skipped, so a focus change that alters nothing causes no further
    // work.
    if (p != field.palette()) field.setPalette(p);
    applying_ = false;
  }
  bool applying_ = false;
};

}  // namespace

void HideSelectionWithoutFocus(QWidget& field) {
  // Once for a field: the filter is no class the meta-object system knows.
  constexpr const char* kMark = "kvSelectionWithFocus";
  if (field.property(kMark).toBool()) return;
  field.setProperty(kMark, true);
  new SelectionWithFocus(field);
}

QColor ToQColor(Color c) {
  // Must come before the bytes are split, as the shifts below expect a plain colour with red in
  // the lowest byte. A resolved 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF, that is
  // QColor(0, 128, 255).
  c = ResolveColor(c);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QFont ToQFont(const FontStyle& f) {
  QFont font(QString::fromStdString(Cp1252ToUtf8(InstalledFontFamily(f.name))));
  // setPointSizeF needs a size above zero; for zero or less the font keeps Qt's default size.
  if (f.size > 0) font.setPointSizeF(f.size);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  return font;
}

// ---- buttons ----

void ButtonWidget::setGraphical(bool graphical) {
  if (graphical_ == graphical) return;
  graphical_ = graphical;
  update();
}

QPalette PalettePool::same(const QPalette& p) {
  // Few distinct looks in a run; a pool grown past them starts over.
  constexpr std::size_t kMostKept = 64;
  // QPalette's comparison ignores the current colour group, so palettes that differ just in that
  // share one entry.
  auto kept = std::find(kept_.begin(), kept_.end(), p);
  if (kept == kept_.end()) {
    // With 64 palettes kept, the next new one empties the pool and becomes its sole entry.
    // Clearing and push_back both invalidate iterators, which is why kept is set anew below.
    if (kept_.size() >= kMostKept) kept_.clear();
    kept_.push_back(p);
    kept = kept_.end() - 1;
  }
  QPalette shared = *kept;
  // The group is set on the copy handed out, not on the kept entry, which other buttons in another
  // state may share.
  shared.setCurrentColorGroup(p.currentColorGroup());
  return shared;
}

void ButtonWidget::paintEvent(QPaintEvent* e) {
  // Three ways to paint: a standard button with a pool goes through the style with a shared
  // palette, a standard one without a pool is left to QPushButton, and a graphical one is drawn by
  // hand below.
  if (!graphical_ && palettes_) {
    // As QPushButton paints itself, with the palette its look shares.
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Has to follow initStyleOption, which fills in the button's own palette and would overwrite
    // this one.
    option.palette = palettes_->same(option.palette);
    p.drawControl(QStyle::CE_PushButton, option);
    return;
  }
  if (!graphical_) return QPushButton::paintEvent(e);
  QPainter p(this);
  const QRect r = rect();
  const QPalette& pal = palette();
  p.fillRect(r, pal.color(QPalette::Button));
  // A checked button, such as a graphical option button that is chosen, looks the same as one held
  // down.
  const bool down = isDown() || isChecked();
  if (down)
    DrawSunkenEdge(p, r, 2);
  else
    DrawRaisedEdge(p, r);
  // A pressed face moves its contents a pixel down and right.
  const QRect face = r.adjusted(3, 3, -3, -3).translated(down ? 1 : 0, down ? 1 : 0);
  if (!icon().isNull()) {
    const QPixmap pm = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // The pixmap may hold more device pixels than its logical size on a scaled display, so it is
    // centred by its device independent size.
    p.drawPixmap(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, pm.deviceIndependentSize().toSize(), face),
                 pm);
  }
  if (!text().isEmpty()) {
    p.setFont(font());
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(face, Qt::AlignCenter | Qt::TextShowMnemonic, text());
  }
  if (hasFocus()) {
    p.setPen(QPen(pal.color(QPalette::ButtonText), 1, Qt::DotLine));
    // An outline drawn with a one pixel pen covers one pixel more than the rectangle's width and
    // height, so the rectangle is made one smaller to stay on the face.
    p.drawRect(face.adjusted(0, 0, -1, -1));
  }
}

// ---- canvas ----

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  // Every pixel comes from the surface images or the back colour.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The widget is marked opaque, so Qt does not erase it first. Each branch has to cover the whole
  // area, or stale pixels would remain.
  if (!surface_) {
    p.fillRect(rect(), back_);
    return;
  }
  // A plain surface needs one fill in its own back colour, and neither image is asked for.
  if (surface_->plain()) {
    p.fillRect(rect(), surface_->backQColor());
    surface_->clearDirty();
    return;
  }
  const QImage& persistent = surface_->persistentImage();
  const QImage& overlay = surface_->overlayImage();
  // Widget and images may differ in size; only the part they share is copied.
  const int w = std::min(width(), persistent.width()), h = std::min(height(), persistent.height());
  p.drawImage(QPoint(0, 0), persistent, QRect(0, 0, w, h));
  p.drawImage(QPoint(0, 0), overlay, QRect(0, 0, w, h));
  // The rest is filled in two strips that do not overlap. For a 100 by 80 widget and a 60 by 50
  // image, the right strip is 40 by 80 at x = 60 and the lower one 60 by 30 at y = 50.
  if (w < width()) p.fillRect(QRect(w, 0, width() - w, height()), back_);
  if (h < height()) p.fillRect(QRect(0, h, w, height() - h), back_);
  surface_->clearDirty();
}

bool SameActions(const QList<QAction*>& a, const QList<QAction*>& b) {
  // The sizes are compared first because std::equal with three iterators would read past the end
  // of a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// ---- window ----

FormWindow::FormWindow(PresenterEvents& events, FormView* view)
    : QWidget(nullptr), events_(events), view_(view), bars_{new MenuRow(this)}, client_(new CanvasWidget(this)) {
  // Keeps the bar inside the window on platforms that would otherwise move it to a menu bar shared
  // by the desktop; layOut counts on it taking up space here.
  bars_.front()->setNativeMenuBar(false);
  bars_.front()->setFont(ToQFont(FontStyle{}));
  bars_.front()->hide();
}

void FormWindow::setMenuRows(const std::vector<QList<QAction*>>& rows, int rowHeight) {
  // Bars are added as needed but not removed. Surplus ones are emptied and hidden below and used
  // again when the rows grow, and the first one exists from the constructor on, so menuBar() has a
  // bar to return.
  while (bars_.size() < rows.size()) {
    auto* bar = new MenuRow(this);
    bar->setNativeMenuBar(false);
    bar->setFont(bars_.front()->font());
    bars_.push_back(bar);
  }
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    QMenuBar* bar = bars_[i];
    const QList<QAction*> want = i < rows.size() ? rows[i] : QList<QAction*>();
    // Bars whose actions are unchanged are left alone, which avoids rebuilding them on every call.
    if (!SameActions(bar->actions(), want)) {
      // actions() returns a list of its own, so removing from the bar does not disturb the loop.
      for (QAction* a : bar->actions()) bar->removeAction(a);
      bar->addActions(want);
    }
    bar->setVisible(i < rows.size());
  }
  const int height = static_cast<int>(rows.size()) * rowHeight;
  // Same total and same row height mean the same number of rows, so the geometry still fits. Two
  // rows of 20 pixels give 40, and a change to one row of 40 is still noticed by the row height.
  if (height == menuHeight_ && rowHeight == rowHeight_) return;
  rowHeight_ = rowHeight;
  menuHeight_ = height;
  layOut();
}

void FormWindow::layOut() {
  for (std::size_t i = 0; i < bars_.size(); ++i)
    bars_[i]->setGeometry(0, static_cast<int>(i) * rowHeight_, width(), rowHeight_);
  // The canvas gets what the menu rows leave. A window lower than its menu gives a height of zero
  // rather than a negative one.
  client_->setGeometry(0, menuHeight_, width(), std::max(0, height() - menuHeight_));
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // The model decides: QueryUnload and Unload may keep the window open.
  e->ignore();
  // After detach() there is no view to report to; the close is still ignored, so whoever owns the
  // window has to hide or delete it.
  if (view_) events_.windowCloseRequested(*view_);
}

void FormWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The canvas is resized before the event is sent, so the presenter already finds its new size.
  layOut();
  if (view_) events_.windowGeometryChanged(*view_);
}

void FormWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (view_) events_.windowGeometryChanged(*view_);
}

void FormWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // The cast holds because Qt sends this event type as a QWindowStateChangeEvent. The old state is
  // passed along since the window itself already reports the new one.
  if (e->type() == QEvent::WindowStateChange && view_)
    events_.windowStateChanged(*view_, static_cast<QWindowStateChangeEvent*>(e)->oldState());
}

bool FormWindow::event(QEvent* e) {
  const bool result = QWidget::event(e);
  if (e->type() == QEvent::WindowActivate && view_) events_.windowActivated(*view_);
  return result;
}

// ---- picture box ----

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent), canvas_(new CanvasWidget(this)) {}

void PictureWidget::setBorder(int pixels) {
  if (pixels == border_) return;
  border_ = pixels;
  // A new border does not resize the box, so no resizeEvent would come to move the canvas.
  canvas_->setGeometry(rect().adjusted(border_, border_, -border_, -border_));
  update();
}

void PictureWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  canvas_->setGeometry(rect().adjusted(border_, border_, -border_, -border_));
}

void PictureWidget::paintEvent(QPaintEvent*) {
  // Just the edge is painted here; the canvas child covers everything inside it.
  if (border_ <= 0) return;
  // A sunken edge: shadow above and left, light below and right.
  QPainter p(this);
  const QRect r = rect();
  DrawSunkenEdge(p, r, border_);
  if (border_ > 1) {
    // The inner ring's lower right in the face colour.
    const QRect in = r.adjusted(1, 1, -1, -1);
    p.setPen(QColor(212, 208, 200));
    p.drawLine(in.bottomLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomRight());
  }
}

// ---- frame ----

FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) {}

void FrameWidget::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

void FrameWidget::setBorder(bool border) {
  if (border == border_) return;
  border_ = border;
  update();
}

void FrameWidget::paintEvent(QPaintEvent*) {
  if (!border_) return;
  QPainter p(this);
  const QFontMetrics fm(font());
  // The upper border line runs through the middle of the caption's height: a font 16 pixels high
  // puts it at y = 8.
  const int top = fm.height() / 2;
  // One pixel is left free at the right and bottom for the white outline, which lies one pixel
  // further. At a width of 100 the grey outline covers x 0 to 98 and the white one 1 to 99.
  const QRect r(0, top, width() - 1, height() - top - 1);
  p.setPen(QColor(128, 128, 128));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setPen(QColor(255, 255, 255));
  p.drawRect(r.adjusted(1, 1, 0, 0));
  if (caption_.isEmpty()) return;
  // The ampersand marks the access key and is not drawn, so it is left out of the width.
  const int textWidth = fm.horizontalAdvance(QString(caption_).remove(u'&'));
  const QRect textRect(8, 0, textWidth + 4, fm.height());
  // Wipes out the border line behind the caption, with 2 pixels to spare on either side of the
  // text. It has to come after the border and before the text.
  p.fillRect(textRect, palette().color(QPalette::Window));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption_);
}

// ---- grid ----

GridWidget::GridWidget(PresenterEvents& events, QWidget* parent)
    : QWidget(parent), events_(events), vbar_(new QScrollBar(Qt::Vertical, this)),
      hbar_(new QScrollBar(Qt::Horizontal, this)) {
  vbar_->hide();
  hbar_->hide();
  QObject::connect(vbar_, &QScrollBar::valueChanged, this, [this] { scrolled(); });
  QObject::connect(hbar_, &QScrollBar::valueChanged, this, [this] { scrolled(); });
}

void GridWidget::scrolled() {
  // Changes made by syncScrollBars come from the model and must not be reported back to it as the
  // user's scrolling.
  if (!syncing_) events_.gridScrolled(*this, vbar_->value(), hbar_->value());
}

QRect GridWidget::cellArea() const {
  QRect r = rect().adjusted(2, 2, -2, -2);
  // isVisibleTo asks whether the bar would show together with the grid, so the area is also right
  // while the grid itself is still hidden.
  if (vbar_->isVisibleTo(this)) r.setRight(r.right() - vbar_->sizeHint().width());
  if (hbar_->isVisibleTo(this)) r.setBottom(r.bottom() - hbar_->sizeHint().height());
  return r;
}

void GridWidget::syncScrollBars() {
  if (!grid_) return;
  const FlexGrid& g = *grid_;
  const QRect inner = rect().adjusted(2, 2, -2, -2);
  // The model decides which bars show, so that a cell it scrolls into view
  // is not under one.
  const bool needV = g.showsVerticalBar(), needH = g.showsHorizontalBar();
  // Both setRange and setValue can emit valueChanged, so the flag spans all of them.
  syncing_ = true;
  const int vw = vbar_->sizeHint().width(), hh = hbar_->sizeHint().height();
  vbar_->setVisible(needV);
  hbar_->setVisible(needH);
  // QRect::right() is the last pixel inside, hence the + 1. In a grid 200 wide, inner ends at 197
  // and a bar 16 wide starts at 182. Where both bars show, each stops short of the corner.
  vbar_->setGeometry(inner.right() + 1 - vw, inner.top(), vw, inner.height() - (needH ? hh : 0));
  hbar_->setGeometry(inner.left(), inner.bottom() + 1 - hh, inner.width() - (needV ? vw : 0), hh);
  // The bar counts rows, not pixels: 10 rows with 1 fixed give the range 1 to 9. The max keeps the
  // range from turning round when there are no rows besides the fixed ones.
  vbar_->setRange(static_cast<int>(g.FixedRows()), static_cast<int>(std::max(g.FixedRows(), g.Rows() - 1)));
  hbar_->setRange(static_cast<int>(g.FixedCols()), static_cast<int>(std::max(g.FixedCols(), g.Cols() - 1)));
  // The value is set after the range, since a scroll bar clamps it to the range it has at that
  // moment.
  vbar_->setValue(static_cast<int>(g.TopRow()));
  hbar_->setValue(static_cast<int>(g.LeftCol()));
  syncing_ = false;
}

void GridWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  syncScrollBars();
}

void GridWidget::wheelEvent(QWheelEvent* e) {
  if (!vbar_->isVisible()) return;
  // A wheel notch is 120 units, and each moves three rows. An angle of -240 gives -2 steps and
  // moves the bar 6 rows down; less than a notch rounds to zero and moves nothing.
  const int steps = e->angleDelta().y() / 120;
  // Goes through the bar, whose signal then reports the scrolling to the presenter.
  if (steps != 0) vbar_->setValue(vbar_->value() - 3 * steps);
  e->accept();
}

void GridWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!grid_) return;
  const FlexGrid& g = *grid_;
  const float tppX = g.windows().twipsPerPixelX(), tppY = g.windows().twipsPerPixelY();
  p.fillRect(rect(), ToQColor(g.BackColorBkg()));
  // Sunken border.
  p.setPen(QColor(128, 128, 128));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(QColor(64, 64, 64));
  p.drawRect(rect().adjusted(1, 1, -2, -2));
  const QRect area = cellArea();
  p.setClipRect(area);
  const QFont baseFont = ToQFont(g.Font());
  for (Long r = 0; r < g.Rows(); ++r) {
    const Single top = g.rowTop(r);
    // A negative top marks a row that is not drawn at the present scroll position; columns are
    // treated alike below.
    if (top < 0) continue;
    // The model measures in twips. At 15 twips per pixel a top of 300 gives y = 20.
    const int y = static_cast<int>(std::lround(top / tppY));
    if (y > area.bottom()) {
      // The first movable row below the area ends the loop, as those after it lie no higher. A
      // fixed row is merely skipped, so the loop goes on to the rest.
      if (r >= g.FixedRows()) break;
      continue;
    }
    const int h = static_cast<int>(std::lround(g.RowHeight(r) / tppY));
    if (h <= 0) continue;
    for (Long c = 0; c < g.Cols(); ++c) {
      const Single left = g.columnLeft(c);
      if (left < 0) continue;
      const int x = static_cast<int>(std::lround(left / tppX));
      if (x > area.right()) {
        if (c >= g.FixedCols()) break;
        continue;
      }
      const int w = static_cast<int>(std::lround(g.ColWidth(c) / tppX));
      if (w <= 0) continue;
      const FlexGrid::Cell& cell = g.cellAt(r, c);
      const GridCellColors look = GridCellColorsAt(g, r, c);
      const Color fore = look.fore;
      const bool current = look.current;
      // The last pixel column and row of the cell are left for the grid lines. A cell at x = 40
      // and 64 wide has its box from 40 to 102 and its line at 103.
      const QRect box(x, y, w - 1, h - 1);
      p.fillRect(box, ToQColor(look.back));
      p.setPen(look.fixed ? QColor(128, 128, 128) : ToQColor(g.GridColor()));
      p.drawLine(box.topRight() + QPoint(1, 0), box.bottomRight() + QPoint(1, 1));
      p.drawLine(box.bottomLeft() + QPoint(0, 1), box.bottomRight() + QPoint(1, 1));
      if (!cell.text.empty()) {
        QFont font = baseFont;
        // Bold, size and font name are optional per cell; what a cell leaves unset comes from the
        // grid's font.
        if (cell.format.bold) font.setBold(*cell.format.bold);
        if (cell.format.size && *cell.format.size > 0) font.setPointSizeF(*cell.format.size);
        if (cell.format.fontName) font.setFamily(QString::fromStdString(Cp1252ToUtf8(*cell.format.fontName)));
        p.setFont(font);
        p.setPen(ToQColor(fore));
        const Integer align = cell.format.alignment ? *cell.format.alignment : g.ColAlignment(c);
        p.save();
        // Keeps long text inside its cell. setClipRect replaces the earlier clip, so the area is
        // intersected again, and restore brings the old clip back for the next cell.
        p.setClipRect(box.intersected(area));
        p.drawText(box.adjusted(2, 0, -2, 0), GridCellAlignment(align, cell.text) | Qt::TextSingleLine,
                   QString::fromStdString(Cp1252ToUtf8(cell.text)));
        p.restore();
      }
      if (current && hasFocus()) {
        QPen pen(ToQColor(fore));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(box.adjusted(0, 0, -1, -1));
      }
    }
  }
}

// ---- combo box ----

ComboWidget::ComboWidget(PresenterEvents& events, QWidget* parent) : QComboBox(parent), events_(events) {}

void ComboWidget::showPopup() {
  // DropDown runs first, so that its handler can fill the list.
  QPointer<ComboWidget> self(this);
  events_.comboDropDown(*this);
  if (self && isVisible() && isEnabled()) QComboBox::showPopup();
}

// ---- list items ----

namespace {

QString ShownLine(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

void ListView::resizeEvent(QResizeEvent* e) {
  QListView::resizeEvent(e);
  events_.listViewportResized(*this);
}

bool ListRowsModel::follow(const ListBox* list) {
  const int rows = list ? list->ListCount() : 0;
  const std::uint64_t revision = list ? list->itemsRevision() : 0;
  // The revision catches lines that were replaced while their number stayed the same. The old list
  // is compared by address and not read, as it may be gone.
  if (list == list_ && rows == rows_ && revision == revision_) return false;
  // The fields change between begin and end, as Qt requires, so the view does not see a new row
  // count with the old list.
  beginResetModel();
  list_ = list;
  rows_ = rows;
  revision_ = revision;
  endResetModel();
  return true;
}

// The list is flat: a valid parent is a line, and lines have no children.
int ListRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant ListRowsModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !list_ || !index.isValid() || index.row() >= rows_) return {};
  // A line removed since the last follow reads empty until the view hears of it.
  return ShownLine(list_->List(index.row()));
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem o(option);
  initStyleOption(&o, index);
  // Qt makes the first line current when the list takes the focus; the
  // model's selection is all that shows, so no unselected line looks chosen.
  if (!(o.state & QStyle::State_Selected)) o.state &= ~QStyle::State_HasFocus;
  const QString text = o.text;
  // With the text taken out, the style draws the background and selection alone; the text follows
  // below, part by part at its tab stops.
  o.text.clear();
  const QWidget* widget = o.widget;
  QStyle* style = widget ? widget->style() : nullptr;
  if (!style) return;
  style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
  const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &o, widget);
  const bool selected = (o.state & QStyle::State_Selected) != 0;
  painter->save();
  painter->setFont(o.font);
  painter->setPen(o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setClipRect(r);
  const QFontMetrics fm(o.font);
  // Only what the viewport shows of a line is laid out: a part that reaches
  // past its right edge is drawn as far as the edge (and a few characters
  // beyond, where kerning could still shift a glyph), and nothing after it.
  // A prefix lays its glyphs out where the whole part would.
  const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
  const int visibleRight = std::min(r.right(), area ? area->viewport()->width() : r.right());
  // At least 1, as it divides below.
  const int avg = std::max(1, fm.averageCharWidth());
  const QStringList parts = text.split(u'\t');
  int x = 0;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    // A tab stands before each part but the first, so an empty first part still moves the second
    // one to a stop.
    if (i > 0) x = NextTabStop(x, stops_, fm.averageCharWidth());
    const int left = r.left() + x;
    if (left > visibleRight) break;
    const QString& part = parts[i];
    const int needed = visibleRight - left + 1;
    // First guess at how many characters fill the space: 100 pixels at 7 on average give 14 + 8 =
    // 22. While the part without the last 4 of these still fits the space, the number is doubled,
    // up to the whole part.
    qsizetype shown = std::min<qsizetype>(part.size(), needed / avg + 8);
    while (shown < part.size() && fm.horizontalAdvance(part.left(shown - 4)) <= needed) shown = std::min(part.size(), 2 * shown);
    const bool cut = shown < part.size();
    painter->drawText(QRect(left, r.top(), r.width() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      cut ? part.left(shown) : part);
    // A cut part already reaches past the visible edge, so no later part could show, and its full
    // width is not needed for x.
    if (cut) break;
    x += fm.horizontalAdvance(part);
  }
  painter->restore();
}

// Steps through the parts as paint does, so that the measured width matches what is drawn; a
// change to the tab handling belongs in both.
int TabStopDelegate::lineWidth(const QString& text, const QFontMetrics& fm) const {
  const QStringList parts = text.split(u'\t');
  int x = 0;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) x = NextTabStop(x, stops_, fm.averageCharWidth());
    x += fm.horizontalAdvance(parts[i]);
  }
  return x;
}

int TabStopDelegate::widestLine(const ListBox& list, const QFont& font) const {
  const QFontMetricsF fm(font);
  const int tab = QFontMetrics(font).averageCharWidth();
  std::array<qreal, 256> advance{};
  // One advance for each byte value, measured once, makes every line a sum of table look-ups.
  for (int c = 0; c < 256; ++c) advance[static_cast<std::size_t>(c)] = fm.horizontalAdvance(ShownLine(std::string(1, static_cast<char>(c))));
  qreal widest = 0;
  int widestRow = -1;
  const std::vector<std::string>& lines = list.items();
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const std::string& line = lines[static_cast<std::size_t>(row)];
    qreal x = 0, part = 0;
    if (line.find('\t') == std::string::npos) {
      // A line without tabs, the most of a long list, in a loop of its own
      // (summed in the same order).
      for (const char c : line) part += advance[static_cast<unsigned char>(c)];
    } else {
      for (const char c : line) {
        if (c == '\t') {
          // Tab stops work in whole pixels, so the position is rounded up first: 40 + 12.3 becomes
          // 53.
          x = NextTabStop(static_cast<int>(std::ceil(x + part)), stops_, tab);
          part = 0;
        } else {
          part += advance[static_cast<unsigned char>(c)];
        }
      }
    }
    // The second condition takes the first row even if it is empty, so widestRow stays negative
    // only for an empty list. Of equally wide lines the first is kept.
    if (x + part > widest || widestRow < 0) {
      widest = x + part;
      widestRow = row;
    }
  }
  if (widestRow < 0) return 0;
  return std::max(static_cast<int>(std::ceil(widest)), lineWidth(ShownLine(list.List(widestRow)), QFontMetrics(font)));
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  // A height of 0 means none was set, and the style's own height stands.
  if (rowHeight_ > 0) s.setHeight(rowHeight_);
  // The text's margins as the style lays out an item: 3 pixels each side plus the focus frame.
  s.setWidth(std::max(s.width(), widest_ + 8));
  return s;
}

}  // namespace kv
