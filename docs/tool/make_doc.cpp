// Builds the documents delivered with the program from their sources in the
// repository, at build time and without a display (QT_QPA_PLATFORM=offscreen):
//   kv_make_doc pdf SOURCE.md OUT.pdf [PICTURES]
//                                            a manual on A4 pages, its first
//                                            heading as the document's title;
//                                            its pictures (![...](NAME.png))
//                                            are read from PICTURES
//   kv_make_doc picture ICON.png OUT.jpg     the About window's picture
#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>
#include <QTextFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int Fail(const QString& why) {
  std::fprintf(stderr, "kv_make_doc: %s\n", qPrintable(why));
  return 1;
}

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

// A window's picture at the size the screen shows it (96 pixels an inch),
// narrowed to the text's width where it is wider, a little apart from the
// example above it. The text's width is the A4 page's less the page margins
// and the 2 cm that printing a document keeps on either side.
QString ShowPictures(QTextDocument& doc, const QString& pictureDir) {
  constexpr double kTextWidth = (210 - 2 * 18 - 2 * 20) / 25.4 * 96;
  QTextCursor cursor(&doc);
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    bool shown = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat image = fragment.charFormat().toImageFormat();
      const QImage picture(pictureDir + "/" + image.name());
      if (picture.isNull()) return pictureDir + "/" + image.name();
      doc.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
      const double scale = std::min(1.0, kTextWidth / picture.width());
      image.setWidth(picture.width() * scale);
      image.setHeight(picture.height() * scale);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(image);
      shown = true;
    }
    if (shown) {
      QTextBlockFormat format = block.blockFormat();
      format.setTopMargin(8);
      cursor.setPosition(block.position());
      cursor.setBlockFormat(format);
    }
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

  QTextDocument doc;
  doc.setDefaultFont(QFont("Liberation Sans", 10));
  doc.setMarkdown(ForPaper(source), QTextDocument::MarkdownDialectGitHub);
  if (const QString missing = ShowPictures(doc, pictureDir); !missing.isEmpty()) return Fail("no picture " + missing);
  // Room above the headings, the examples on a light ground, and code in
  // the fixed-pitch font the package depends on, small enough for an
  // 80-character line.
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

  QPdfWriter writer(outPath);
  writer.setTitle(title);
  writer.setCreator("Korvilon");
  writer.setResolution(300);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                   QPageLayout::Millimeter));
  doc.print(&writer);
  return QFile::exists(outPath) ? 0 : Fail("no PDF written to " + outPath);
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
