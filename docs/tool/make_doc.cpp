// Builds the documents delivered with the program from their sources in the
// repository, at build time and without a display (QT_QPA_PLATFORM=offscreen):
//   kv_make_doc pdf SOURCE.md OUT.pdf [PICTURES]
//                                            a manual on A4 pages, its first
//                                            heading as the document's title;
//                                            its pictures (![...](NAME.png))
//                                            are read from PICTURES
//   kv_make_doc picture ICON.png OUT.jpg     the About window's picture
#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>
#include <QTextFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

int Fail(const QString& why) {
  std::fprintf(stderr, "kv_make_doc: %s\n", qPrintable(why));
  return 1;
}

// The page: A4 with the margins a printer leaves (mm), and the text inside
// them 2.6 cm further in on either side, as wide as the manuals' text always
// was; a window's picture takes the printer's whole width.
constexpr double kPageSide = 12, kPageTopBottom = 16, kTextSide = 26, kTextTopBottom = 20;
constexpr double Px96(double mm) { return mm / 25.4 * 96; }

// The worked examples stand in fenced blocks marked "kvl" (read by the test
// that runs them); on paper they are plain fixed-width blocks.
QString ForPaper(const QString& source) {
  QStringList lines = source.split('\n');
  bool example = false;
  for (QString& line : lines) {
    if (line.startsWith("```kvl")) {
      line = "```";
      example = true;
    } else if (line.startsWith("```")) {
      example = false;
    } else if (example && line.endsWith(" |")) {
      line.chop(2);  // the input of a run, which has no result of its own
    }
  }
  return lines.join('\n');
}

// The manual's pieces as the Markdown source holds them: paragraphs, lists,
// tables, headings and fenced blocks, each ending in a blank line. A
// picture, ![caption](NAME.png), takes its caption along in a line of its
// own below it.
QStringList Chunks(const QString& markdown) {
  QStringList chunks{QString()};
  bool fence = false, blank = false;
  for (const QString& line : markdown.split('\n')) {
    const bool empty = !fence && line.trimmed().isEmpty();
    if (line.startsWith("```")) fence = !fence;
    if (!empty && blank && !chunks.back().trimmed().isEmpty()) chunks.push_back(QString());
    blank = empty;
    chunks.back() += line + '\n';
  }
  for (QString& chunk : chunks) {
    const QString t = chunk.trimmed();
    if (t.startsWith("![") && t.contains("](") && t.endsWith(".png)") && !t.contains('\n'))
      chunk = t + "\n\n*" + t.mid(2, t.indexOf("](") - 2) + "*\n";
    if (!chunk.endsWith("\n\n")) chunk += '\n';
  }
  return chunks;
}

// A heading of a manual and where it stands: its page (from 0) and its top
// on that page in the writer's pixels, from the top of the printable area.
struct Section {
  int level;
  QString title;
  int page;
  qreal top;
};

// What the page breaks treat as one piece: a heading, which stays with what
// follows it; a worked example, a table or a picture with its caption, never
// split; or a paragraph, split only where at least two of its lines stand on
// either page.
struct Unit {
  enum Kind { Heading, Whole, Text, Picture } kind;
  std::vector<QTextBlock> blocks;
  std::vector<qreal> lines;  // the top of each line in document coordinates
};

bool IsPicture(const QTextBlock& block) {
  return block.begin() != block.end() && block.begin().fragment().charFormat().isImageFormat();
}

std::vector<Unit> Units(QTextDocument& doc) {
  QAbstractTextDocumentLayout& layout = *doc.documentLayout();
  std::vector<Unit> units;
  QTextTable* lastTable = nullptr;
  bool caption = false;  // the block after a picture
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat format = block.blockFormat();
    QTextTable* table = QTextCursor(block).currentTable();
    const bool example = format.hasProperty(QTextFormat::BlockCodeFence);
    const bool picture = IsPicture(block);
    const Unit::Kind kind = format.headingLevel() > 0 ? Unit::Heading
                            : picture || caption  ? Unit::Picture
                            : (example || table)  ? Unit::Whole
                                                  : Unit::Text;
    const bool joins = !units.empty() && ((caption && units.back().kind == Unit::Picture) ||
                                          (kind == Unit::Whole && units.back().kind == Unit::Whole &&
                                           (table ? table == lastTable : (example && !lastTable))));
    caption = picture;
    if (!joins) units.push_back(Unit{kind, {}, {}});
    lastTable = table;
    Unit& unit = units.back();
    unit.blocks.push_back(block);
    const qreal top = layout.blockBoundingRect(block).top();
    const QTextLayout* lines = block.layout();
    for (int i = 0; i < lines->lineCount(); ++i) unit.lines.push_back(top + lines->lineAt(i).y());
  }
  // Blocks without a line (an empty table cell) do not count.
  std::erase_if(units, [](const Unit& u) { return u.lines.empty(); });
  return units;
}

// The first block of a unit that is to begin a new page, found in reading
// order; an invalid block when every break is good. A heading goes along
// with what it stands over, and a line ending in a colon or a section's
// short opening with the example or table after it.
QTextBlock BadBreak(const std::vector<Unit>& units, qreal pageHeight) {
  const auto pageOf = [pageHeight](qreal y) { return static_cast<int>(y / pageHeight); };
  const auto move = [&](std::size_t i) -> QTextBlock {
    const bool wholeUnit = units[i].kind == Unit::Whole || units[i].kind == Unit::Picture;
    while (i > 0) {
      const Unit& before = units[i - 1];
      // A line ending in a colon leads into the example under it, as does
      // the short opening of a section into its table or example.
      const bool opening = i >= 2 && units[i - 2].kind == Unit::Heading && before.lines.size() <= 3;
      const bool lead = before.kind == Unit::Text && wholeUnit &&
                        (before.blocks.back().text().trimmed().endsWith(':') || opening);
      if (before.kind != Unit::Heading && !lead) break;
      --i;
    }
    // A unit that already opens a page cannot move further.
    if (i == 0 || pageOf(units[i - 1].lines.back()) != pageOf(units[i].lines.front())) return {};
    return units[i].blocks.front();
  };
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    const int first = pageOf(u.lines.front()), last = pageOf(u.lines.back());
    QTextBlock b;
    if (u.kind == Unit::Heading) {
      // Three lines of its section stand under a heading, an example whole.
      qreal needed = u.lines.back();
      std::size_t count = 0;
      // (A picture is no line of its section: the text goes on past it.)
      for (std::size_t j = i + 1;
           j < units.size() && units[j].kind != Unit::Heading && units[j].kind != Unit::Picture && count < 3; ++j) {
        const Unit& n = units[j];
        const std::size_t take =
            n.kind == Unit::Text ? std::min(n.lines.size(), 3 - count) : n.lines.size();
        needed = n.lines[take - 1];
        count += take;
      }
      if (pageOf(needed) != last) b = move(i);
    } else if ((u.kind == Unit::Whole || u.kind == Unit::Picture) && first != last) {
      b = move(i);
    } else if (u.kind == Unit::Text && first != last) {
      const auto onFirst = std::count_if(u.lines.begin(), u.lines.end(), [&](qreal y) { return pageOf(y) == first; });
      if (onFirst < 2 || u.lines.size() - onFirst < 2) b = move(i);
    } else if (u.kind == Unit::Text && i + 1 < units.size() && units[i + 1].kind == Unit::Whole &&
               pageOf(units[i + 1].lines.front()) != last && u.blocks.back().text().trimmed().endsWith(':')) {
      b = move(i);  // a line ending in a colon stands on the page of its example
    }
    if (b.isValid()) return b;
  }
  // The last page holds more than a single line.
  if (units.size() > 1) {
    const int lastPage = pageOf(units.back().lines.back());
    int onLast = 0;
    std::size_t i = units.size();
    while (i > 0 && pageOf(units[i - 1].lines.front()) == lastPage) onLast += static_cast<int>(units[--i].lines.size());
    if (lastPage > 0 && onLast < 2 && i > 0) return move(i - 1);
  }
  return {};
}

// A window's picture at the size the screen shows it (96 pixels an inch),
// narrowed where it is wider than the printer's width and centred on the
// page, a little apart from the example above it; its caption centred in
// small italics below it.
QString ShowPictures(QTextDocument& doc, const QString& pictureDir) {
  constexpr double kPictureWidth = Px96(210 - 2 * kPageSide);
  QTextCursor cursor(&doc);
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (!IsPicture(block)) continue;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat image = fragment.charFormat().toImageFormat();
      const QImage picture(pictureDir + "/" + image.name());
      if (picture.isNull()) return pictureDir + "/" + image.name();
      doc.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
      const double scale = std::min(1.0, kPictureWidth / picture.width());
      image.setWidth(picture.width() * scale);
      image.setHeight(picture.height() * scale);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(image);
    }
    QTextBlockFormat format = block.blockFormat();
    format.setTopMargin(10);
    format.setAlignment(Qt::AlignHCenter);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
    const QTextBlock caption = block.next();
    if (!caption.isValid()) continue;
    QTextBlockFormat captionFormat = caption.blockFormat();
    captionFormat.setAlignment(Qt::AlignHCenter);
    captionFormat.setTopMargin(3);
    captionFormat.setBottomMargin(10);
    cursor.setPosition(caption.position());
    cursor.setBlockFormat(captionFormat);
    cursor.setPosition(caption.position() + caption.length() - 1, QTextCursor::KeepAnchor);
    QTextCharFormat small;
    small.setFontPointSize(9);
    small.setFontItalic(true);
    cursor.mergeCharFormat(small);
  }
  return {};
}

// The page height and the text frame of the writer's pages, as the layout
// takes them.
void SetPages(QTextDocument& doc, QPdfWriter& writer) {
  doc.documentLayout()->setPaintDevice(&writer);
  QTextFrameFormat frame = doc.rootFrame()->frameFormat();
  frame.setLeftMargin(0);
  frame.setRightMargin(0);
  frame.setTopMargin(Px96(kTextTopBottom));
  frame.setBottomMargin(Px96(kTextTopBottom));
  doc.rootFrame()->setFrameFormat(frame);
  doc.setPageSize(QSizeF(writer.width(), writer.height()));
}

// A picture that does not fit on the rest of its page would leave that rest
// empty: the text after it flows up before it, a piece at a time (a heading
// with the piece under it), while the piece fits there and until a chapter
// (a heading "##") begins. The picture's chunk that is to move on, and past
// how many chunks; none when every picture stands where it may.
struct Move {
  int chunk = -1, past = 0;
};

Move PictureToMove(QTextDocument& doc, const QStringList& chunks, qreal pageHeight) {
  const std::vector<Unit> units = Units(doc);
  QAbstractTextDocumentLayout& layout = *doc.documentLayout();
  const auto pageOf = [pageHeight](qreal y) { return static_cast<int>(y / pageHeight); };
  int picture = -1;
  for (std::size_t i = 1; i + 1 < units.size(); ++i) {
    if (units[i].kind != Unit::Picture || !IsPicture(units[i].blocks.front())) continue;
    ++picture;
    const qreal end = layout.blockBoundingRect(units[i - 1].blocks.back()).bottom();
    const int page = pageOf(units[i].lines.front());
    if (page == pageOf(end)) continue;  // it stands on the page of the text before it
    const qreal room = page * pageHeight - end;
    if (room < pageHeight / 6) continue;
    // What would flow up: the next piece's first lines, or all of it; a
    // heading with the piece under it.
    std::size_t next = i + 1;
    int past = 1;
    if (units[next].kind == Unit::Heading) {
      if (units[next].blocks.front().blockFormat().headingLevel() <= 2 || next + 1 >= units.size()) continue;
      ++next;
      ++past;
    }
    const Unit& piece = units[next];
    if (piece.kind == Unit::Heading || piece.kind == Unit::Picture) continue;
    const std::size_t lines = piece.kind == Unit::Text ? std::min<std::size_t>(2, piece.lines.size()) : piece.lines.size();
    const qreal bottom = lines < piece.lines.size() ? piece.lines[lines] : layout.blockBoundingRect(piece.blocks.back()).bottom();
    if (bottom - units[i + 1].lines.front() > room) continue;
    // The picture's chunk in the source: the picture-th one with a picture.
    int seen = -1;
    for (int c = 0; c < chunks.size(); ++c)
      if (chunks[c].trimmed().startsWith("![") && ++seen == picture)
        return c + past < chunks.size() ? Move{c, past} : Move{};
    return {};
  }
  return {};
}

// Moves to the next page what a break would cut badly.
void FixBreaks(QTextDocument& doc, qreal pageHeight) {
  for (int pass = 0; pass < 200; ++pass) {
    const QTextBlock bad = BadBreak(Units(doc), pageHeight);
    if (!bad.isValid()) break;
    // A table begins a page as a whole, not in its first cell.
    if (QTextTable* table = QTextCursor(bad).currentTable()) {
      QTextTableFormat format = table->format();
      format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      table->setFormat(format);
      continue;
    }
    QTextBlockFormat format = bad.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(bad).setBlockFormat(format);
  }
}

// Prints the pages of a document laid out for the writer, with their
// numbers, and gives back where each heading stands.
std::vector<Section> PrintPaginated(QTextDocument& doc, QPdfWriter& writer) {
  const QSizeF page(writer.width(), writer.height());
  const qreal side = kTextSide / 25.4 * writer.resolution(), bottom = kTextTopBottom / 25.4 * writer.resolution();
  std::vector<Section> sections;
  QAbstractTextDocumentLayout& layout = *doc.documentLayout();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level < 2) continue;
    const qreal top = layout.blockBoundingRect(block).top();
    const int at = static_cast<int>(top / page.height());
    sections.push_back(Section{level, block.text().trimmed(), at, top - at * page.height()});
  }

  QPainter painter(&writer);
  const QFont numberFont(doc.defaultFont(), &writer);
  const QFontMetricsF metrics(numberFont);
  for (int i = 0; i < doc.pageCount(); ++i) {
    if (i > 0) writer.newPage();
    const QRectF view(0, i * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    layout.draw(&painter, context);
    painter.restore();
    const QString number = QString::number(i + 1);
    painter.setFont(numberFont);
    painter.drawText(QPointF(page.width() - side - metrics.horizontalAdvance(number),
                             page.height() - bottom + metrics.ascent() + 5 * writer.resolution() / 72.0),
                     number);
  }
  return sections;
}

qint64 NumberAfter(const QByteArray& text, const QByteArray& key, qsizetype from) {
  const qsizetype at = text.indexOf(key, from);
  if (at < 0) return -1;
  qsizetype i = at + key.size();
  while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r')) ++i;
  qint64 value = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, any = true) value = value * 10 + (text[i] - '0');
  return any ? value : -1;
}

QByteArray PdfText(const QString& text) {
  QByteArray out = "<FEFF";
  for (const QChar c : text) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return out + ">";
}

// The sections as the PDF's outline (bookmarks), added as an update at the
// end of the file that Qt wrote: the outline's objects and a catalogue that
// points to them and opens the viewer with the outline shown.
// Gives back what stopped it, or nothing.
const char* AddOutline(const QString& path, const std::vector<Section>& sections, const QPdfWriter& writer) {
  if (sections.empty()) return nullptr;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return "the PDF does not open";
  const QByteArray pdf = file.readAll();
  const qsizetype trailer = pdf.lastIndexOf("trailer");
  const qint64 size = NumberAfter(pdf, "/Size", trailer), root = NumberAfter(pdf, "/Root", trailer),
               info = NumberAfter(pdf, "/Info", trailer),
               oldXref = NumberAfter(pdf, "startxref", pdf.lastIndexOf("startxref"));
  if (trailer < 0 || size < 0 || root < 0 || oldXref < 0) return "the PDF's trailer does not read";
  const qsizetype catalog = pdf.indexOf("\n" + QByteArray::number(root) + " 0 obj");
  const qsizetype dictOpen = pdf.indexOf("<<", catalog), dictClose = pdf.indexOf(">>", dictOpen);
  if (catalog < 0 || dictOpen < 0 || dictClose < 0) return "the PDF's catalogue is not found";
  const QByteArray catalogBody = pdf.mid(dictOpen + 2, dictClose - dictOpen - 2).trimmed();
  const qint64 pagesObject = NumberAfter(pdf, "/Pages", dictOpen);
  const qsizetype pages = pdf.indexOf("\n" + QByteArray::number(pagesObject) + " 0 obj");
  const qsizetype kids = pdf.indexOf("[", pdf.indexOf("/Kids", pages)), kidsEnd = pdf.indexOf("]", kids);
  if (pages < 0 || kids < 0 || kidsEnd < 0) return "the PDF's page tree is not found";
  std::vector<qint64> pageObjects;
  const QList<QByteArray> words = pdf.mid(kids + 1, kidsEnd - kids - 1).simplified().split(' ');
  for (qsizetype i = 0; i + 2 < words.size(); i += 3) pageObjects.push_back(words[i].toLongLong());

  // The tree: each section under the nearest one above it of a lower level.
  const std::size_t n = sections.size();
  std::vector<long> parent(n, -1), first(n, -1), last(n, -1), prev(n, -1), next(n, -1), count(n, 0);
  long rootFirst = -1, rootLast = -1;
  std::vector<std::size_t> stack;
  for (std::size_t i = 0; i < n; ++i) {
    while (!stack.empty() && sections[stack.back()].level >= sections[i].level) stack.pop_back();
    const long up = stack.empty() ? -1 : static_cast<long>(stack.back());
    parent[i] = up;
    long& sibling = up < 0 ? rootLast : last[up];
    if (sibling >= 0) {
      next[sibling] = static_cast<long>(i);
      prev[i] = sibling;
    } else {
      (up < 0 ? rootFirst : first[up]) = static_cast<long>(i);
    }
    sibling = static_cast<long>(i);
    for (long a = up; a >= 0; a = parent[a]) ++count[a];
    stack.push_back(i);
  }
  const qint64 outlines = size;
  const auto object = [&](long i) { return QByteArray::number(i < 0 ? outlines : outlines + 1 + i) + " 0 R"; };
  const QRectF full = writer.pageLayout().fullRectPoints(), paint = writer.pageLayout().paintRectPoints();
  const qreal toPoints = 72.0 / writer.resolution();

  QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
  std::vector<std::pair<qint64, qint64>> offsets;  // object, offset
  const auto add = [&](qint64 number, const QByteArray& body) {
    offsets.emplace_back(number, pdf.size() + update.size());
    update += QByteArray::number(number) + " 0 obj\n<<\n" + body + "\n>>\nendobj\n";
  };
  add(root, catalogBody + "\n/Outlines " + object(-1) + "\n/PageMode /UseOutlines");
  add(outlines, "/Type /Outlines\n/First " + object(rootFirst) + "\n/Last " + object(rootLast) + "\n/Count " +
                    QByteArray::number(static_cast<qint64>(n)));
  for (std::size_t i = 0; i < n; ++i) {
    const Section& s = sections[i];
    const qint64 pageObject = pageObjects.at(std::min<std::size_t>(s.page, pageObjects.size() - 1));
    const qreal y = full.height() - (paint.top() + s.top * toPoints);
    QByteArray body = "/Title " + PdfText(s.title) + "\n/Parent " + object(parent[i]) + "\n/Dest [" +
                      QByteArray::number(pageObject) + " 0 R /XYZ null " + QByteArray::number(y, 'f', 1) + " null]";
    if (prev[i] >= 0) body += "\n/Prev " + object(prev[i]);
    if (next[i] >= 0) body += "\n/Next " + object(next[i]);
    if (first[i] >= 0) body += "\n/First " + object(first[i]) + "\n/Last " + object(last[i]) + "\n/Count " +
                               QByteArray::number(count[i]);
    add(outlines + 1 + static_cast<qint64>(i), body);
  }
  const qint64 xref = pdf.size() + update.size();
  update += "xref\n0 1\n0000000000 65535 f \n";
  std::sort(offsets.begin(), offsets.end());
  for (std::size_t i = 0; i < offsets.size();) {
    std::size_t j = i;
    while (j + 1 < offsets.size() && offsets[j + 1].first == offsets[j].first + 1) ++j;
    update += QByteArray::number(offsets[i].first) + " " + QByteArray::number(static_cast<qint64>(j - i + 1)) + "\n";
    for (; i <= j; ++i) update += QByteArray::number(offsets[i].second).rightJustified(10, '0') + " 00000 n \n";
  }
  update += "trailer\n<<\n/Size " + QByteArray::number(outlines + 1 + static_cast<qint64>(n)) + "\n/Root " +
            QByteArray::number(root) + " 0 R\n" + (info >= 0 ? "/Info " + QByteArray::number(info) + " 0 R\n" : "") +
            "/Prev " + QByteArray::number(oldXref) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  if (!file.seek(pdf.size()) || file.write(update) != update.size() || !file.flush()) return "the outline is not written";
  return nullptr;
}

// A table's columns share its width by what they hold: a column's longest
// word stands on one line, and its longer texts get more room.
QList<QTextLength> ColumnShares(QTextTable& table) {
  std::vector<double> weight(static_cast<std::size_t>(table.columns()), 1);
  for (int c = 0; c < table.columns(); ++c) {
    double longestWord = 0, total = 0;
    for (int r = 0; r < table.rows(); ++r) {
      const QTextTableCell cell = table.cellAt(r, c);
      QString text;
      for (auto it = cell.begin(); !it.atEnd(); ++it) text += it.currentBlock().text() + ' ';
      for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
        longestWord = std::max<double>(longestWord, word.size());
      total += text.size();
    }
    weight[static_cast<std::size_t>(c)] = longestWord + 0.5 * total / std::max(1, table.rows());
  }
  double sum = 0;
  for (double w : weight) sum += w;
  QList<QTextLength> shares;
  for (double w : weight) shares.push_back(QTextLength(QTextLength::PercentageLength, 100 * w / sum));
  return shares;
}

// The manual as a document: its Markdown, its pictures, room above the
// headings, the examples on a light ground, and code in the fixed-pitch
// font the package depends on, small enough for an 80-character line. An
// empty string, or the picture that is missing.
QString Compose(QTextDocument& doc, const QString& markdown, const QString& pictureDir, int resolution) {
  doc.setDefaultFont(QFont("Liberation Sans", 10));
  doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  QTextCursor cursor(&doc);
  QTextCharFormat code;
  code.setFontFamilies({QStringLiteral("Liberation Mono")});
  code.setFontPointSize(8.5);
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    const bool fence = format.hasProperty(QTextFormat::BlockCodeFence);
    if (format.headingLevel() > 1) format.setTopMargin(14);
    if (fence) format.setBackground(QColor(0xee, 0xf2, 0xf6));
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fence && !fragment.charFormat().fontFixedPitch()) continue;
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(code);
    }
  }
  if (const QString missing = ShowPictures(doc, pictureDir); !missing.isEmpty()) return missing;
  // Everything but the pictures keeps to the text's width. The layout takes
  // a block's margins in the writer's pixels, a frame's in those of 96 per
  // inch.
  const qreal side = kTextSide / 25.4 * resolution;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (QTextTable* table = QTextCursor(block).currentTable()) {
      QTextTableFormat format = table->format();
      if (format.leftMargin() >= Px96(kTextSide)) continue;
      format.setLeftMargin(Px96(kTextSide));
      format.setRightMargin(Px96(kTextSide));
      format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
      format.setColumnWidthConstraints(ColumnShares(*table));
      table->setFormat(format);
      continue;
    }
    if (IsPicture(block)) continue;
    QTextBlockFormat format = block.blockFormat();
    format.setLeftMargin(format.leftMargin() + side);
    format.setRightMargin(format.rightMargin() + side);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
  }
  return {};
}

int MakePdf(const QString& sourcePath, const QString& outPath, const QString& pictureDir) {
  QFile file(sourcePath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return Fail("cannot read " + sourcePath);
  const QString source = QString::fromUtf8(file.readAll());
  QString title;
  for (const QString& line : source.split('\n'))
    if (line.startsWith("# ")) {
      title = line.mid(2).trimmed();
      break;
    }
  if (title.isEmpty()) return Fail(sourcePath + " has no title line (# ...)");

  QPdfWriter writer(outPath);
  writer.setTitle(title);
  writer.setCreator("Korvilon");
  writer.setResolution(300);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(kPageSide, kPageTopBottom, kPageSide, kPageTopBottom),
                                   QPageLayout::Millimeter));
  // Pictures that do not fit where they stand let the text after them flow
  // up, one piece after the other.
  // A document is composed afresh for each try: formats set on one laid out
  // for the writer would lay it out again at each change.
  QStringList chunks = Chunks(ForPaper(source));
  std::unique_ptr<QTextDocument> doc;
  for (int pass = 0;; ++pass) {
    doc = std::make_unique<QTextDocument>();
    if (const QString missing = Compose(*doc, chunks.join(QString()), pictureDir, writer.resolution());
        !missing.isEmpty())
      return Fail("no picture " + missing);
    SetPages(*doc, writer);
    FixBreaks(*doc, writer.height());
    const Move move = pass < 400 ? PictureToMove(*doc, chunks, writer.height()) : Move{};
    if (move.chunk < 0) break;
    std::rotate(chunks.begin() + move.chunk, chunks.begin() + move.chunk + 1, chunks.begin() + move.chunk + 1 + move.past);
  }
  const std::vector<Section> sections = PrintPaginated(*doc, writer);
  if (!QFile::exists(outPath)) return Fail("no PDF written to " + outPath);
  const char* failed = AddOutline(outPath, sections, writer);
  return failed ? Fail(QString("cannot add the outline to %1: %2 (%3 bytes)")
                           .arg(outPath, failed)
                           .arg(QFileInfo(outPath).size()))
                : 0;
}

// The About window scales its picture to a square of 4000 twips (267 pixels
// on a 96-dpi screen) and shows its upper left 3600 x 2000 twips: the icon
// and the name stand there; the rest carries a curve in the same colours.
int MakePicture(const QString& iconPath, const QString& outPath) {
  if (!QImageWriter::supportedImageFormats().contains("jpeg")) return Fail("Qt has no JPEG writer (imageformats plugin)");
  const QImage icon(iconPath);
  if (icon.isNull()) return Fail("cannot read " + iconPath);
  constexpr int kSide = 267, kShownWidth = 240, kShownHeight = 133;
  QImage picture(kSide, kSide, QImage::Format_RGB32);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kSide);
  sky.setColorAt(0, QColor(0x2f, 0x4f, 0x6f));
  sky.setColorAt(1, QColor(0x1b, 0x2e, 0x42));
  p.fillRect(picture.rect(), sky);
  p.drawImage(QRect(10, 12, 104, 104), icon);

  p.setPen(QColor(255, 255, 255));
  QFont name("Liberation Sans", 1, QFont::Bold);
  name.setPixelSize(27);
  p.setFont(name);
  p.drawText(QRect(118, 26, kShownWidth - 118, 36), Qt::AlignLeft | Qt::AlignVCenter, "Korvilon");
  QFont line("Liberation Sans");
  line.setPixelSize(12);
  p.setFont(line);
  p.setPen(QColor(0xdf, 0xe6, 0xee));
  p.drawText(QRect(120, 64, kShownWidth - 120, 48), Qt::AlignLeft | Qt::AlignTop,
             "Calculator suite\nfor mathematics\nand finance");
  p.setPen(QPen(QColor(0xf0, 0xa0, 0x30), 3));
  p.drawLine(12, kShownHeight - 10, kShownWidth - 12, kShownHeight - 10);

  QPainterPath curve;
  for (int x = 0; x <= kSide; ++x) {
    const double y = kShownHeight + 70 - 45 * std::sin(x / 24.0) * std::exp(-x / 300.0);
    if (x == 0) curve.moveTo(x, y);
    else curve.lineTo(x, y);
  }
  p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(curve);
  p.end();

  QImageWriter writer(outPath, "jpeg");
  writer.setQuality(92);
  if (!writer.write(picture)) return Fail("cannot write " + outPath + ": " + writer.errorString());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if ((args.size() == 4 || args.size() == 5) && args[1] == "pdf")
    return MakePdf(args[2], args[3], args.size() == 5 ? args[4] : QString());
  if (args.size() == 4 && args[1] == "picture") return MakePicture(args[2], args[3]);
  return Fail("usage: kv_make_doc pdf SOURCE.md OUT.pdf [PICTURES] | picture ICON.png OUT.jpg");
}
