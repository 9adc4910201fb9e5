/*
 * Paints a window and its controls from the model into an image. ComposeWindowImage lays down the
 * back colour and the window's two surfaces, then hands the painter to a Composer, which walks the
 * controls and comes back to the same walk for frames and picture boxes, with a new origin and a
 * clip no wider than before. Positions turn from twips to pixels on the way, and text from code
 * page 1252 to Unicode just before it is drawn. The edge, tab stop and grid cell functions need no
 * Composer and keep no state.
 */
#include "platform/model/window_image.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "platform/model/check_box.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/option_button.h"
#include "platform/model/painted_font.h"
#include "platform/model/picture_box.h"
#include "platform/model/text_box.h"
#include "platform/model/timer.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

// Bevel shades of the classic look the presenter's widgets draw too.
const QColor kShadow(128, 128, 128);
const QColor kDark(64, 64, 64);
const QColor kLight(255, 255, 255);

// Once resolved, the low byte is red and the third one blue: 0x336699 gives red 153, green 102 and
// blue 51.
QColor ToColor(Color c) {
  c = ResolveColor(c);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QString Shown(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// CR LF, CR and LF each break a line.
QString Lines(const std::string& cp1252) {
  QString s = Shown(cp1252);
  // The pairs go first: were each CR turned into an LF before them, a CR LF would come out as two
  // breaks.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(u'\r', u'\n');
  return s;
}

Qt::Alignment Horizontal(Integer alignment) {
  return alignment == vbRightJustify ? Qt::AlignRight : alignment == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}

// Scans blanks, a sign, digits with a point, an exponent and blanks again, and accepts the text
// only if the scan reaches its end. " -1.5 " passes; "1,234" stops at the comma, and "-" or "."
// fails for want of a digit.
bool LooksNumeric(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  }
  if (digits && i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  }
  while (i < n && text[i] == ' ') ++i;
  return digits && i == n;
}

class Composer {
 public:
  Composer(Form& form, QPainter& painter)
      : form_(form), p_(painter), tx_(form.windows().twipsPerPixelX()), ty_(form.windows().twipsPerPixelY()) {}

  // The controls held by a container (nullptr: the window), placed from
  // origin and clipped to clip.
  void children(const Control* container, QPoint origin, const QRect& clip) {
    // Drawn in the order of the list, so a later control covers an earlier one where they overlap.
    for (const auto& owned : form_.controls()) {
      Control& c = *owned;
      if (c.Container() != container || !c.Visible()) continue;
      if (dynamic_cast<Menu*>(&c) || dynamic_cast<Timer*>(&c)) continue;
      const QRect r(origin.x() + px(c.Left(), tx_), origin.y() + px(c.Top(), ty_), px(c.Width(), tx_),
                    px(c.Height(), ty_));
      // setClipRect replaces the painter's clip, so the container's clip must already be part of
      // area; with r alone a control would paint beyond its container.
      const QRect area = r.intersected(clip);
      if (area.isEmpty()) continue;
      // The draw methods leave pen, brush, font and clip changed; the restore keeps that from the
      // next control.
      p_.save();
      p_.setClipRect(area);
      draw(c, r, area);
      p_.restore();
    }
  }

 private:
  // Rounds to the nearest pixel, each position and size by itself: at 15 twips per pixel, 100
  // twips give 6.67 and so 7.
  static int px(Single twips, float tpp) { return static_cast<int>(std::lround(twips / tpp)); }

  // The control's font at the screen's resolution, rendered as the surfaces
  // print.
  QFont font(const FontStyle& f) const { return PaintedFont(f, f.size * 20.0 / ty_, *p_.device()); }

  // flags: Qt alignment and text flags.
  void text(const QRect& r, int flags, const QString& s, const FontStyle& f, Color fore) {
    if (s.isEmpty()) return;
    // A point is 20 twips, so a size of 12 at 15 twips per pixel asks for 12 * 20 / 15 = 16
    // pixels.
    p_.setFont(font(f));
    p_.setPen(ToColor(fore));
    p_.drawText(r, flags, s);
  }

  void sunken(const QRect& r, int width) { DrawSunkenEdge(p_, r, width); }

  void raised(const QRect& r) { DrawRaisedEdge(p_, r); }

  // A push button face: the back colour, a bevel, the picture and the
  // caption centred.
  void button(const QRect& r, Color back, bool pressed, const Image& picture, const std::string& caption,
              const FontStyle& f, Color fore) {
    p_.fillRect(r, ToColor(back));
    if (pressed)
      sunken(r, 2);
    else
      raised(r);
    if (!picture.isNull()) {
      const QImage& img = picture.qimage();
      // Drawn at its own size, never scaled; the caption comes after it and lies on top.
      p_.drawImage(QPoint(r.center().x() - img.width() / 2, r.center().y() - img.height() / 2), img);
    }
    text(r.adjusted(2, 2, -2, -2), Qt::AlignCenter, Lines(CaptionWithoutAccessKey(caption)), f, fore);
  }

  // The first type that matches draws the control; one that matches none shows as a plain area of
  // its back colour. Only frames and picture boxes take area as well, since they pass it on as the
  // clip of their children.
  void draw(Control& c, const QRect& r, const QRect& area) {
    if (auto* l = dynamic_cast<Label*>(&c)) return drawLabel(*l, r);
    if (auto* b = dynamic_cast<CommandButton*>(&c)) {
      // A standard button shows the button face; only a graphical one its back colour.
      return button(r, b->Style() == 1 ? b->BackColor() : vbButtonFace, false, b->Picture(), b->Caption(), b->Font(),
                    b->ForeColor());
    }
    if (auto* o = dynamic_cast<OptionButton*>(&c)) {
      // The graphical style has no circle: the chosen option shows as a pressed button.
      if (o->Style() == 1) return button(r, o->BackColor(), o->Value(), Image(), o->Caption(), o->Font(), o->ForeColor());
      return drawToggle(c, r, o->Caption(), o->Value() ? 1 : 0, true);
    }
    if (auto* k = dynamic_cast<CheckBox*>(&c)) return drawToggle(c, r, k->Caption(), k->Value(), false);
    if (auto* t = dynamic_cast<TextBox*>(&c)) return drawTextBox(*t, r);
    if (auto* cb = dynamic_cast<ComboBox*>(&c)) return drawCombo(*cb, r);
    if (auto* lb = dynamic_cast<ListBox*>(&c)) return drawList(*lb, r);
    if (auto* fr = dynamic_cast<Frame*>(&c)) return drawFrame(*fr, r, area);
    if (auto* pb = dynamic_cast<PictureBox*>(&c)) return drawPicture(*pb, r, area);
    if (auto* g = dynamic_cast<FlexGrid*>(&c)) return drawGrid(*g, r);
    p_.fillRect(r, ToColor(c.BackColor()));
  }

  void drawLabel(Label& l, const QRect& r) {
    if (l.BackStyle() == 1) p_.fillRect(r, ToColor(l.BackColor()));
    int inset = 0;
    if (l.BorderStyle() != 0) {
      sunken(r, 2);
      inset = 2;
    }
    const QFont f = font(l.Font());
    // Measured for the painter's own device, so that the line step fits the text as it is drawn
    // there.
    const int lineHeight = QFontMetrics(f, p_.device()).height();
    int y = r.top() + inset;
    for (const std::string& line : l.displayLines()) {
      text(QRect(r.left() + inset, y, r.width() - 2 * inset, lineHeight), Horizontal(l.Alignment()) | Qt::AlignTop,
           Shown(line), l.Font(), l.ForeColor());
      y += lineHeight;
    }
  }

  // Serves option buttons (round, value 0 or 1) and check boxes, whose value may also be vbGrayed:
  // a grey box with a grey tick.
  void drawToggle(Control& c, const QRect& r, const std::string& caption, Integer value, bool round) {
    p_.fillRect(r, ToColor(c.BackColor()));
    const int size = 13;
    const QRect box(r.left(), r.top() + (r.height() - size) / 2, size, size);
    p_.setRenderHint(QPainter::Antialiasing, false);
    if (round) {
      p_.setPen(kShadow);
      p_.setBrush(kLight);
      // An outline one pixel wide reaches a pixel beyond the rectangle's size, so one of 12 fills
      // the 13 pixels of the box.
      p_.drawEllipse(box.adjusted(0, 0, -1, -1));
      if (value != 0) {
        p_.setPen(Qt::NoPen);
        p_.setBrush(QColor(0, 0, 0));
        // Without a pen the dot keeps its size: 13 less 4 on either side leaves 5 pixels.
        p_.drawEllipse(box.adjusted(4, 4, -4, -4));
      }
      p_.setBrush(Qt::NoBrush);
    } else {
      p_.fillRect(box, value == vbGrayed ? QColor(212, 208, 200) : kLight);
      sunken(box, 2);
      if (value != vbUnchecked) {
        p_.setPen(QPen(value == vbGrayed ? kShadow : QColor(0, 0, 0), 2));
        p_.drawLine(box.left() + 3, box.top() + 6, box.left() + 5, box.top() + 9);
        p_.drawLine(box.left() + 5, box.top() + 9, box.left() + 10, box.top() + 3);
      }
    }
    // right() is the last pixel inside a QRect. For a control from 0 to 99 the box ends at 12, and
    // the label starts at 17 and is 83 wide, so it ends at 99 too.
    const QRect label(box.right() + 5, r.top(), r.right() - box.right() - 4, r.height());
    text(label, Qt::AlignLeft | Qt::AlignVCenter, Lines(CaptionWithoutAccessKey(caption)), c.Font(), c.ForeColor());
  }

  void drawTextBox(TextBox& t, const QRect& r) {
    p_.fillRect(r, ToColor(t.BackColor()));
    // One pixel of margin, plus the two of the sunken edge where there is a border.
    int inset = 1;
    if (t.BorderStyle() != 0) {
      sunken(r, 2);
      inset = 3;
    }
    std::string shown = t.Text();
    // Masked while still one byte per character, so the count stays right: "abc" with "*" gives
    // "***". Only this copy changes, not the control's text.
    if (!t.PasswordChar().empty()) shown.assign(shown.size(), t.PasswordChar()[0]);
    const QRect in = r.adjusted(inset, inset, -inset, -inset);
    if (t.MultiLine())
      text(in, Horizontal(t.Alignment()) | Qt::AlignTop, Lines(shown), t.Font(), t.ForeColor());
    else
      text(in, Horizontal(t.Alignment()) | Qt::AlignVCenter | Qt::TextSingleLine, Shown(shown), t.Font(),
           t.ForeColor());
  }

  void drawCombo(ComboBox& cb, const QRect& r) {
    p_.fillRect(r, ToColor(cb.BackColor()));
    sunken(r, 2);
    QRect in = r.adjusted(3, 2, -2, -2);
    // A simple combo has no button, and its text may use the full width.
    if (cb.Style() != vbComboSimple) {
      // The drop-down button at the right edge.
      const int w = std::min(16, in.width());
      // Leaves the two pixels of the sunken edge free: with r from 0 to 99 and w 16, the button
      // covers 82 to 97.
      const QRect arrow(r.right() - 1 - w, r.top() + 2, w, r.height() - 4);
      p_.fillRect(arrow, ToColor(vbButtonFace));
      raised(arrow);
      const QPoint c = arrow.center();
      p_.setPen(QColor(0, 0, 0));
      // Four lines of 7, 5, 3 and 1 pixels, one below the other, make a triangle pointing down.
      for (int i = 0; i < 4; ++i) p_.drawLine(c.x() - 3 + i, c.y() - 1 + i, c.x() + 3 - i, c.y() - 1 + i);
      in.setRight(arrow.left() - 1);
    }
    text(in, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Shown(cb.Text()), cb.Font(), cb.ForeColor());
  }

  void drawList(ListBox& lb, const QRect& r) {
    p_.fillRect(r, ToColor(lb.BackColor()));
    sunken(r, 2);
    const QRect in = r.adjusted(2, 2, -2, -2);
    // At least one pixel, so that y moves on with each row and the loop below can end at the lower
    // edge.
    const int rowHeight = std::max(1, px(lb.itemHeight(), ty_));
    const QFont f = font(lb.Font());
    const QFontMetrics fm(f, p_.device());
    p_.save();
    // Intersected, not replaced: the clip set by children must go on holding, or the rows would
    // show outside the container.
    p_.setClipRect(in, Qt::IntersectClip);
    int y = in.top();
    // Starts at the first row scrolled into view; a row that only partly fits at the bottom is
    // still drawn and cut by the clip.
    for (int i = std::max(0, lb.TopIndex()); i < lb.ListCount() && y <= in.bottom(); ++i, y += rowHeight) {
      // A list of single choice marks its ListIndex; otherwise each row has a selected state of
      // its own.
      const bool selected = lb.MultiSelect() == 0 ? i == lb.ListIndex() : lb.Selected(i);
      const QRect row(in.left(), y, in.width(), rowHeight);
      if (selected) p_.fillRect(row, ToColor(vbHighlight));
      const Color fore = selected ? vbHighlightText : lb.ForeColor();
      // Tabs jump to the list's tab stops.
      const QStringList parts = Shown(lb.List(i)).split(u'\t');
      int x = 0;
      for (qsizetype k = 0; k < parts.size(); ++k) {
        // x is where the part before the tab ended, counted from the start of the text. The stop
        // lies strictly beyond it, so parts never overlap.
        if (k > 0) x = NextTabStop(x, lb.tabStops(), fm.averageCharWidth());
        text(QRect(row.left() + 2 + x, row.top(), row.width() - 2 - x, row.height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[k], lb.Font(), fore);
        x += fm.horizontalAdvance(parts[k]);
      }
    }
    p_.restore();
  }

  void drawFrame(Frame& fr, const QRect& r, const QRect& area) {
    p_.fillRect(r, ToColor(fr.BackColor()));
    if (fr.BorderStyle() != 0) {
      const QFont f = font(fr.Font());
      const QFontMetrics fm(f, p_.device());
      // Half the caption's height, so that the frame's upper line runs through the middle of the
      // caption.
      const int top = fm.height() / 2;
      const QRect edge(r.left(), r.top() + top, r.width() - 1, r.height() - top - 1);
      p_.setPen(kShadow);
      p_.drawRect(edge.adjusted(0, 0, -1, -1));
      p_.setPen(kLight);
      // The same rectangle one pixel further right and down, in the light shade, makes the line
      // look like a groove.
      p_.drawRect(edge.adjusted(1, 1, 0, 0));
      const QString caption = Shown(CaptionWithoutAccessKey(fr.Caption()));
      if (!caption.isEmpty()) {
        const QRect label(r.left() + 8, r.top(), fm.horizontalAdvance(caption) + 4, fm.height());
        // Wipes out the groove behind the caption, so it must come after the lines and before the
        // text. The 4 extra pixels leave 2 on each side.
        p_.fillRect(label, ToColor(fr.BackColor()));
        text(label.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption, fr.Font(),
             fr.ForeColor());
      }
    }
    // Children count from the frame's outer corner, whatever its border, and come last so that
    // they lie over the groove.
    children(&fr, r.topLeft(), area);
  }

  void drawPicture(PictureBox& pb, const QRect& r, const QRect& area) {
    p_.fillRect(r, ToColor(pb.BackColor()));
    const int border = pb.BorderStyle() != 0 ? 2 : 0;
    if (border) sunken(r, 2);
    const QRect in = r.adjusted(border, border, -border, -border);
    p_.save();
    p_.setClipRect(in, Qt::IntersectClip);
    p_.drawImage(in.topLeft(), pb.persistentImage());
    // The overlay goes over the persistent image, as it does for the window itself.
    p_.drawImage(in.topLeft(), pb.overlayImage());
    p_.restore();
    // Unlike in a frame, children count from inside the border. The clip takes in area too, so
    // that a picture box cut off by its own container cuts off its children as well.
    children(&pb, in.topLeft(), in.intersected(area));
  }

  void drawGrid(FlexGrid& g, const QRect& r) {
    p_.fillRect(r, ToColor(g.BackColorBkg()));
    sunken(r, 2);
    const QRect in = r.adjusted(2, 2, -2, -2);
    p_.save();
    p_.setClipRect(in, Qt::IntersectClip);
    // Goes through rows and columns alike: one with a negative position or no size is passed over,
    // and the first scrolling one beyond the edge ends the loop, which relies on the later ones
    // not lying nearer. A fixed one beyond the edge is only skipped.
    for (Long row = 0; row < g.Rows(); ++row) {
      const Single top = g.rowTop(row);
      if (top < 0) continue;
      // Cell positions count from the control's outer corner r, not from inside the edge; in
      // serves only as the clip and the limit.
      const int y = r.top() + px(top, ty_);
      if (y > in.bottom()) {
        if (row >= g.FixedRows()) break;
        continue;
      }
      const int h = px(g.RowHeight(row), ty_);
      if (h <= 0) continue;
      for (Long col = 0; col < g.Cols(); ++col) {
        const Single left = g.columnLeft(col);
        if (left < 0) continue;
        const int x = r.left() + px(left, tx_);
        if (x > in.right()) {
          if (col >= g.FixedCols()) break;
          continue;
        }
        const int w = px(g.ColWidth(col), tx_);
        if (w <= 0) continue;
        const FlexGrid::Cell& cell = g.cellAt(row, col);
        const GridCellColors look = GridCellColorsAt(g, row, col);
        const Color fore = look.fore;
        // One pixel short each way, to leave room for the grid lines: a cell at x 10 with a width
        // of 64 fills 10 to 72, and its line stands at 73.
        const QRect box(x, y, w - 1, h - 1);
        p_.fillRect(box, ToColor(look.back));
        p_.setPen(look.fixed ? kShadow : ToColor(g.GridColor()));
        p_.drawLine(box.topRight() + QPoint(1, 0), box.bottomRight() + QPoint(1, 1));
        p_.drawLine(box.bottomLeft() + QPoint(0, 1), box.bottomRight() + QPoint(1, 1));
        if (cell.text.empty()) continue;
        // Starts as a copy of the grid's font; the cell replaces just what its format sets, and a
        // size of zero or less does not count.
        FontStyle f = g.Font();
        if (cell.format.bold) f.bold = *cell.format.bold;
        if (cell.format.size && *cell.format.size > 0) f.size = *cell.format.size;
        if (cell.format.fontName) f.name = *cell.format.fontName;
        const Integer align = cell.format.alignment ? *cell.format.alignment : g.ColAlignment(col);
        p_.save();
        // Keeps a long text from running into the next cell; the restore below opens the clip
        // again for the rest of the grid.
        p_.setClipRect(box, Qt::IntersectClip);
        text(box.adjusted(2, 0, -2, 0), GridCellAlignment(align, cell.text) | Qt::TextSingleLine, Shown(cell.text), f,
             fore);
        p_.restore();
      }
    }
    p_.restore();
  }

  Form& form_;
  QPainter& p_;
  float tx_, ty_;
};

}  // namespace

Image ComposeWindowImage(Form& form) {
  // At least one pixel each way: a QImage without size is null, and a QPainter cannot paint on it.
  QImage out(std::max(form.pixelWidth(), 1), std::max(form.pixelHeight(), 1), QImage::Format_RGB32);
  out.fill(ToColor(form.BackColor()));
  {
    // Ends with its block, since the painter must let go of the image before it is moved out.
    QPainter p(&out);
    p.drawImage(0, 0, form.persistentImage());
    p.drawImage(0, 0, form.overlayImage());
    Composer(form, p).children(nullptr, QPoint(0, 0), out.rect());
  }
  return Image(std::move(out));
}

// Returns the first stop strictly beyond x, in pixels, from stops in dialog units, a quarter of
// the average character width each. At a width of 6 a unit is 1.5 pixels.
int NextTabStop(int x, const std::vector<int>& stops, double averageCharWidth) {
  const double unit = averageCharWidth / 4.0;  // one dialog unit in pixels
  auto px = [&](double dlu) { return static_cast<int>(std::lround(dlu * unit)); };
  if (stops.size() <= 1) {
    // With no stop or a single one, the distance repeats: 32 units at 1.5 are 48 pixels, so x 50
    // goes to 96, and so does x 48, being on a stop already.
    const int every = std::max(1, px(stops.empty() ? 32 : std::max(1, stops.front())));
    return (x / every + 1) * every;
  }
  // Takes the first match and so counts on ascending stops: 20 and 60 units stand at 30 and 90
  // pixels, and x 40 goes to 90.
  for (int s : stops)
    if (px(s) > x) return px(s);
  // Past the last stop the last gap repeats: 40 units are 60 pixels, so x 100 goes from 90 on to
  // 150. The minimum of 1 lets the loop end even where the last two stops are equal.
  const int interval = std::max(1, px(stops.back() - stops[stops.size() - 2]));
  int stop = px(stops.back());
  while (stop <= x) stop += interval;
  return stop;
}

namespace {

// One ring along the inside of r: upperLeft above and left, lowerRight
// below and right.
void DrawRing(QPainter& painter, const QRect& r, const QColor& upperLeft, const QColor& lowerRight) {
  painter.setPen(upperLeft);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  // Drawn second, so the lower right colour takes the two corners that both pairs of lines share.
  painter.setPen(lowerRight);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

void DrawSunkenEdge(QPainter& painter, const QRect& r, int width) {
  DrawRing(painter, r, kShadow, kLight);
  // The second ring has only its upper and left lines; the light side stays one pixel wide.
  if (width > 1) {
    const QRect in = r.adjusted(1, 1, -1, -1);
    painter.setPen(kDark);
    painter.drawLine(in.topLeft(), in.topRight());
    painter.drawLine(in.topLeft(), in.bottomLeft());
  }
}

void DrawRaisedEdge(QPainter& painter, const QRect& r) { DrawRing(painter, r, kLight, kDark); }

GridCellColors GridCellColorsAt(const FlexGrid& grid, Long row, Long col) {
  // The selection may run either way from the current cell: Row 5 with RowSel 2 covers rows 2 to
  // 5.
  const Long rowLo = std::min(grid.Row(), grid.RowSel()), rowHi = std::max(grid.Row(), grid.RowSel());
  const Long colLo = std::min(grid.Col(), grid.ColSel()), colHi = std::max(grid.Col(), grid.ColSel());
  GridCellColors look;
  look.fixed = row < grid.FixedRows() || col < grid.FixedCols();
  look.current = row == grid.Row() && col == grid.Col();
  // Fixed cells and the current cell never count as selected, even inside the range, so the
  // current one keeps its normal colours.
  const bool selected = !look.fixed && !look.current && row >= rowLo && row <= rowHi && col >= colLo && col <= colHi;
  look.back = look.fixed ? grid.BackColorFixed() : selected ? grid.BackColorSel() : grid.BackColor();
  look.fore = look.fixed ? grid.ForeColorFixed() : selected ? grid.ForeColorSel() : grid.ForeColor();
  const FlexGrid::Cell& cell = grid.cellAt(row, col);
  // A cell's own colours win over those of the grid, the fixed ones included, but not over the
  // selection's.
  if (cell.format.back && !selected) look.back = *cell.format.back;
  if (cell.format.fore && !selected) look.fore = *cell.format.fore;
  return look;
}

Qt::Alignment GridCellAlignment(Integer alignment, std::string_view text) {
  if (alignment == flexAlignGeneral) return (LooksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  static constexpr Qt::AlignmentFlag kH[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static constexpr Qt::AlignmentFlag kV[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  // The values run down the columns, three for each side: 7 gives 7 / 3 = 2, right, and 7 % 3 = 1,
  // centred vertically. The clamp keeps other values inside the tables.
  const int i = std::clamp<int>(alignment, 0, 8);
  return kH[i / 3] | kV[i % 3];
}

}  // namespace kv
