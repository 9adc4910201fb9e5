#include "platform/qt/qt_services.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include "platform/runtime/vb.h"
#include "platform/services/files.h"
#include "platform/services/folder_lock.h"
#include "platform/services/font_families.h"
#include "platform/services/image.h"

namespace kv {

namespace {

constexpr float kTwipsPerInch = 1440.0f;
constexpr float kTwipsPerPoint = 20.0f;

QString FromCp1252(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// Splits at CR LF, LF CR, lone CR and lone LF; "" is one empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      const char other = c == '\r' ? '\n' : '\r';
      if (i + 1 < text.size() && text[i + 1] == other) ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

QFont ToQFont(const std::string& name, float size, bool bold, bool italic, bool underline, bool strikeOut) {
  QFont font(FromCp1252(InstalledFontFamily(name)));
  if (size > 0) font.setPointSizeF(size);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStrikeOut(strikeOut);
  return font;
}

float LogicalDpiX() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  return dpi > 0 ? static_cast<float>(dpi) : 96.0f;
}

float LogicalDpiY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  return dpi > 0 ? static_cast<float>(dpi) : 96.0f;
}

int ResultOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbCancel;
  }
}

std::vector<QMessageBox::StandardButton> ButtonsOf(int style) {
  switch (style & 7) {
    case vbOKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case vbAbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case vbYesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case vbYesNo: return {QMessageBox::Yes, QMessageBox::No};
    case vbRetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
  }
}

QMessageBox::Icon IconOf(int style) {
  switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A pattern list "*.txt;*.TXT" in the form of a name filter; "*.*" means
// every file, also one without a point in its name.
QString Patterns(const std::string& patterns) {
  QStringList list = FromCp1252(patterns).split(';', Qt::SkipEmptyParts);
  for (QString& p : list) {
    p = p.trimmed();
    if (p == "*.*") p = "*";
  }
  list.removeAll(QString());
  if (list.isEmpty()) list << "*";
  return list.join(' ');
}

std::uint32_t ToBgr(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

QColor FromBgr(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Where a file dialog opens when the program names no folder: the user's
// own folder of stores and lists, else the Documents folder.
QString UserFolder() {
  const QString documents = FromCp1252(QtFolders().DocumentsFolder());
  const QString user = documents + QStringLiteral("/KVLuser");
  return QDir(user).exists() ? user : documents;
}

bool Cancelled(const CommonDialogState& state) {
  if (state.CancelError) throw VbError(kErrCancel, "Cancel was selected.");
  return false;
}

}  // namespace

// ---- helpers ----

// A run of more than kLongestRun characters without a blank (a number of
// 309 digits in a refusal) gets a zero-width space after every kLongestRun
// of them, where a dialog's label may wrap it instead of cutting it off.
constexpr int kLongestRun = 64;

QString BreakableRuns(const QString& line) {
  QString out;
  out.reserve(line.size());
  int run = 0;
  for (const QChar c : line) {
    if (c.isSpace()) {
      run = 0;
    } else if (run == kLongestRun) {
      out += QChar(0x200B);
      run = 0;
    }
    if (!c.isSpace()) ++run;
    out += c;
  }
  return out;
}

// What a box shows of a message at most (kMessageLineChars of a line,
// kMessageLines lines), so that the box and its buttons stay on the screen
// whatever input or file content the message quotes.
QString DisplayText(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  QStringList shown;
  for (std::size_t i = 0; i < lines.size() && i < kMessageLines; ++i) {
    const std::string& line = lines[i];
    if (line.size() <= kMessageLineChars) {
      shown << BreakableRuns(FromCp1252(line));
      continue;
    }
    shown << BreakableRuns(FromCp1252(line.substr(0, kMessageLineChars))) + QStringLiteral(" ... (") +
                 QString::number(line.size() - kMessageLineChars) + QStringLiteral(" more characters)");
  }
  if (lines.size() > kMessageLines)
    shown << QStringLiteral("... (") + QString::number(lines.size() - kMessageLines) + QStringLiteral(" more lines)");
  return shown.join('\n');
}

QString DialogTitle(const std::string& title) {
  if (!title.empty()) return FromCp1252(title);
  const QString name = QGuiApplication::applicationDisplayName();
  return name.isEmpty() ? QStringLiteral("Korvilon") : name;
}

QStringList FileDialogFilters(const std::string& filter) {
  QStringList filters;
  if (filter.empty()) return filters;
  std::vector<std::string> parts(1);
  for (char c : filter) {
    if (c == '|')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    const std::string pattern = i + 1 < parts.size() ? parts[i + 1] : "*";
    // The description is shown as written; the patterns in brackets are what
    // the dialog filters by and are hidden from view.
    filters << FromCp1252(parts[i]) + " (" + Patterns(pattern) + ")";
  }
  return filters;
}

// ---- message and input box ----

DialogOwner::Opened::Opened(const DialogOwner& d) : closed_(d.closed_), place_(d.place_) {
  QWidget* named = d.opening_ ? d.opening_() : nullptr;
  // A dialog opened from inside another stays in front of that one.
  if (QWidget* modal = QApplication::activeModalWidget())
    owner_ = modal;
  else
    owner_ = named ? named : QApplication::activeWindow();
}

DialogOwner::Opened::~Opened() {
  if (closed_) closed_();
}

namespace {

// A message box put in its place once it has its size, before it shows.
class PlacedMessageBox : public QMessageBox {
 public:
  PlacedMessageBox(QWidget* owner, const std::function<void(QWidget&)>& place) : QMessageBox(owner), place_(place) {}

 protected:
  void showEvent(QShowEvent* e) override {
    QMessageBox::showEvent(e);
    if (place_) place_(*this);
  }

 private:
  const std::function<void(QWidget&)>& place_;
};

}  // namespace

int QtMessageBox::MsgBox(const std::string& prompt, int style, const std::string& title) {
  const Opened open(*this);
  PlacedMessageBox box(open.owner(), open.place());
  box.setWindowTitle(DialogTitle(title));
  box.setTextFormat(Qt::PlainText);  // "<" and ">" in messages are text
  box.setText(DisplayText(prompt));
  box.setIcon(IconOf(style));
  const std::vector<QMessageBox::StandardButton> buttons = ButtonsOf(style);
  std::vector<QPushButton*> added;
  for (QMessageBox::StandardButton b : buttons) added.push_back(box.addButton(b));
  std::size_t defaultIndex = 0;
  if (style & vbDefaultButton3)
    defaultIndex = 2;
  else if (style & vbDefaultButton2)
    defaultIndex = 1;
  box.setDefaultButton(added[defaultIndex < added.size() ? defaultIndex : 0]);
  // A short message makes a box too narrow for its title beside the window
  // manager's buttons; a spacer row keeps room for the title.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int room = QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()) + 160;
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (!clicked) clicked = box.escapeButton();
  if (!clicked) return ResultOf(buttons.back());
  return ResultOf(box.standardButton(clicked));
}

std::string QtInputBox::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  const Opened open(*this);
  QInputDialog dialog(open.owner());
  dialog.setWindowTitle(DialogTitle(title));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setLabelText(DisplayText(prompt));
  for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  dialog.setTextValue(FromCp1252(defaultText));
  if (dialog.exec() != QDialog::Accepted) return "";
  return ToCp1252(dialog.textValue());
}

// ---- common dialog ----

bool QtCommonDialog::ShowFile(CommonDialogState& state, bool save) {
  const Opened open(*this);
  QFileDialog dialog(open.owner());
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save || !(state.Flags & cdlOFNFileMustExist) ? QFileDialog::AnyFile
                                                                   : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(state.Flags & cdlOFNOverwritePrompt));
  if (!state.DialogTitle.empty()) dialog.setWindowTitle(FromCp1252(state.DialogTitle));
  if (!state.DefaultExt.empty()) dialog.setDefaultSuffix(FromCp1252(state.DefaultExt));

  const QStringList filters = FileDialogFilters(state.Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = state.FilterIndex >= 1 && state.FilterIndex <= filters.size() ? state.FilterIndex : 1;
    dialog.selectNameFilter(filters[index - 1]);
  }
  const std::filesystem::path name = NativePath(state.FileName);
  if (!state.InitDir.empty())
    dialog.setDirectory(QString::fromStdString(NativePath(state.InitDir).string()));
  else if (!state.FileName.empty() && name.has_parent_path())
    dialog.setDirectory(QString::fromStdString(name.parent_path().string()));
  else
    dialog.setDirectory(UserFolder());
  if (!state.FileName.empty()) dialog.selectFile(QString::fromStdString(name.filename().string()));

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return Cancelled(state);
  state.FileName = ToCp1252(dialog.selectedFiles().front());
  if (!filters.isEmpty()) {
    // The dialog names the chosen filter as shown, without its hidden patterns.
    const QString chosen = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i) {
      if (filters[i] == chosen || (filters[i].startsWith(chosen) && filters[i].mid(chosen.size()).trimmed().startsWith('('))) {
        state.FilterIndex = static_cast<int>(i) + 1;
        break;
      }
    }
  }
  return true;
}

bool QtCommonDialog::ShowColor(CommonDialogState& state) {
  const Opened open(*this);
  const QColor color = QColorDialog::getColor(FromBgr(state.Color), open.owner(),
                                              state.DialogTitle.empty() ? QString() : FromCp1252(state.DialogTitle));
  if (!color.isValid()) return Cancelled(state);
  state.Color = ToBgr(color);
  return true;
}

bool QtCommonDialog::ShowFont(CommonDialogState& state) {
  const FontChoice& f = state.Font;
  bool ok = false;
  const Opened open(*this);
  const QFont chosen =
      QFontDialog::getFont(&ok, ToQFont(f.name, f.size, f.bold, f.italic, f.underline, f.strikethrough),
                           open.owner(), state.DialogTitle.empty() ? QString() : FromCp1252(state.DialogTitle));
  if (!ok) return Cancelled(state);
  state.Font.name = ToCp1252(chosen.family());
  state.Font.size = static_cast<float>(chosen.pointSizeF());
  state.Font.bold = chosen.bold();
  state.Font.italic = chosen.italic();
  state.Font.underline = chosen.underline();
  state.Font.strikethrough = chosen.strikeOut();
  return true;
}

bool QtCommonDialog::ShowPrinter(CommonDialogState& state) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(state.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setCopyCount(state.Copies > 0 ? state.Copies : 1);
  const Opened open(*this);
  QPrintDialog dialog(&printer, open.owner());
  if (!state.DialogTitle.empty()) dialog.setWindowTitle(FromCp1252(state.DialogTitle));
  if (dialog.exec() != QDialog::Accepted) return Cancelled(state);
  state.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  state.Copies = printer.copyCount();
  return true;
}

// ---- printer ----

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() {
  // A document never ended is dropped, not printed half-way.
  if (painter_ && painter_->isActive()) {
    printer_->abort();
    painter_->end();
  }
}

QPrinter& QtPrinter::printer() const {
  if (!printer_) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
      const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
      if (all.isEmpty()) throw VbError(kErrPrinter);
      info = all.front();
    }
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setPageOrientation(orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  return *printer_;
}

int QtPrinter::Orientation() const {
  printer();
  return orientation_;
}

void QtPrinter::setOrientation(int orientation) {
  if (orientation != 1 && orientation != 2) throw VbError(kErrInvalidPropertyValue);
  printer().setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  orientation_ = orientation;
}

float QtPrinter::Width() const {
  return static_cast<float>(printer().pageLayout().fullRect(QPageLayout::Point).width()) * kTwipsPerPoint;
}

float QtPrinter::Height() const {
  return static_cast<float>(printer().pageLayout().fullRect(QPageLayout::Point).height()) * kTwipsPerPoint;
}

float QtPrinter::ScaleWidth() const {
  return static_cast<float>(printer().pageLayout().paintRect(QPageLayout::Point).width()) * kTwipsPerPoint;
}

float QtPrinter::ScaleHeight() const {
  return static_cast<float>(printer().pageLayout().paintRect(QPageLayout::Point).height()) * kTwipsPerPoint;
}

void QtPrinter::PaintPicture(const Image& picture, float x, float y, float width, float height) {
  QPrinter& device = printer();
  if (!painter_) painter_ = std::make_unique<QPainter>();
  if (!painter_->isActive() && !painter_->begin(&device)) {
    finish();
    throw VbError(kErrPrinter);
  }
  // Twips from the top left corner of the printable area to device pixels.
  const double scale = device.resolution() / static_cast<double>(kTwipsPerInch);
  const QRectF target(x * scale, y * scale, width * scale, height * scale);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_->drawImage(target, picture.qimage());
}

void QtPrinter::EndDoc() {
  printer();
  const bool sent = !painter_ || !painter_->isActive() || painter_->end();
  finish();
  if (!sent) throw VbError(kErrPrinter);
}

void QtPrinter::KillDoc() {
  QPrinter& device = printer();
  if (painter_ && painter_->isActive()) {
    device.abort();
    painter_->end();
  }
  finish();
}

void QtPrinter::finish() {
  painter_.reset();
  printer_.reset();
}

// ---- screen ----

QtScreen::~QtScreen() {
  if (overridden_ && QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

float QtScreen::Width() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return static_cast<float>(screen ? screen->size().width() : 1920) * TwipsPerPixelX();
}

float QtScreen::Height() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return static_cast<float>(screen ? screen->size().height() : 1080) * TwipsPerPixelY();
}

float QtScreen::TwipsPerPixelX() const { return kTwipsPerInch / LogicalDpiX(); }
float QtScreen::TwipsPerPixelY() const { return kTwipsPerInch / LogicalDpiY(); }

void QtScreen::setMousePointer(int shape) {
  pointer_ = shape;
  if (!QGuiApplication::instance()) return;
  Qt::CursorShape cursor = Qt::ArrowCursor;
  switch (shape) {
    case vbDefault:
      if (overridden_) QGuiApplication::restoreOverrideCursor();
      overridden_ = false;
      return;
    case vbCrosshair: cursor = Qt::CrossCursor; break;
    case vbIbeam: cursor = Qt::IBeamCursor; break;
    case 5: cursor = Qt::SizeAllCursor; break;
    case 6: cursor = Qt::SizeBDiagCursor; break;
    case 7: cursor = Qt::SizeVerCursor; break;
    case 8: cursor = Qt::SizeFDiagCursor; break;
    case 9: cursor = Qt::SizeHorCursor; break;
    case 10: cursor = Qt::UpArrowCursor; break;
    case vbHourglass: cursor = Qt::WaitCursor; break;
    case 12: cursor = Qt::ForbiddenCursor; break;
    case 13: cursor = Qt::BusyCursor; break;
    case 14: cursor = Qt::WhatsThisCursor; break;
    case vbSizeAll: cursor = Qt::SizeAllCursor; break;
    default: cursor = Qt::ArrowCursor; break;
  }
  if (overridden_)
    QGuiApplication::changeOverrideCursor(QCursor(cursor));
  else
    QGuiApplication::setOverrideCursor(QCursor(cursor));
  overridden_ = true;
}

// ---- folders ----

std::string QtFolders::DocumentsFolder() const {
  // The Documents folder when it exists, else the home folder. Once the
  // program keeps its files in the home folder it stays there, so that a
  // Documents folder made later does not hide the stores kept so far.
  const QString home = QDir::homePath();
  QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const bool dataAtHome = QDir(home + "/KVLuser").exists() && !QDir(path + "/KVLuser").exists();
  if (path.isEmpty() || !QDir(path).exists() || dataAtHome) path = home;
  while (path.endsWith('/')) path.chop(1);
  return ToCp1252(path);
}

std::string QtFolders::ProgramFolder() const {
  QString path = QCoreApplication::applicationDirPath();
  while (path.endsWith('/')) path.chop(1);
  return ToCp1252(path);
}

std::string QtFolders::DataFolder() const {
  // The install layout's path from the program's folder to its data folder
  // (../share/korvilon), so that a package under /usr and an installation
  // under any other prefix each find their own.
  return ToCp1252(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" KV_DATA_FROM_PROGRAM));
}

bool QtFolders::OpenDocument(const std::string& path) {
  if (!FileExists(path)) return false;
  const QString file = QFileInfo(QString::fromStdString(ResolvePath(path).string())).absoluteFilePath();
  // Qt hands a document to xdg-open and reports success once it has
  // started, also when xdg-open then finds no program for the file. Its
  // exit status tells: without a viewer it fails at once; it may also keep
  // running as long as the viewer it started, which counts as opened. A
  // shell waits up to 1.5 s for that status and otherwise leaves xdg-open
  // running on its own, so that the viewer outlives this program.
  const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
  if (xdgOpen.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  constexpr const char* kWaitForOpener = (
      "\"$0\" \"$1\" </dev/null >/dev/null 2>&1 & pid=$!\n"
      "n=0\n"
      "while kill -0 $pid 2>/dev/null; do\n"
      "  [ $n -ge 15 ] && exit 0\n"
      "  sleep 0.1; n=$((n + 1))\n"
      "done\n"
      "wait $pid\n");
  QProcess opener;
  opener.start("/bin/sh", {"-c", QString::fromLatin1(kWaitForOpener), xdgOpen, file});
  if (!opener.waitForFinished(10000)) {
    opener.kill();
    opener.waitForFinished(1000);
    return false;
  }
  return opener.exitStatus() == QProcess::NormalExit && opener.exitCode() == 0;
}

// ---- clock ----

DateTime QtClock::Now() const {
  const QDateTime now = QDateTime::currentDateTime();
  return DateTime{now.date().year(), now.date().month(), now.date().day(),
                  now.time().hour(), now.time().minute(), now.time().second()};
}

// ---- text metrics ----

float QtTextMetrics::TextWidth(const std::string& text, const FontStyle& font) const {
  const float dpi = LogicalDpiX();
  // Long texts (list lines, user input) are seldom measured twice; they are not kept.
  constexpr std::size_t kLongestKept = 200, kMostKept = 8192;
  std::string key;
  if (text.size() <= kLongestKept) {
    key.reserve(text.size() + font.name.size() + 24);
    key.append(reinterpret_cast<const char*>(&dpi), sizeof dpi);
    key.append(reinterpret_cast<const char*>(&font.size), sizeof font.size);
    key += static_cast<char>((font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0));
    key += font.name;
    key += '\0';
    key += text;
    if (const auto kept = widths_.find(key); kept != widths_.end()) return kept->second;
  }
  const QFontMetricsF metrics(ToQFont(font.name, font.size, font.bold, font.italic, font.underline, false));
  qreal widest = 0;
  for (const std::string& line : Lines(text)) widest = std::max(widest, metrics.horizontalAdvance(FromCp1252(line)));
  const float width = static_cast<float>(widest) * kTwipsPerInch / dpi;
  if (!key.empty()) {
    if (widths_.size() >= kMostKept) widths_.clear();
    widths_.emplace(std::move(key), width);
  }
  return width;
}

float QtTextMetrics::TextHeight(const std::string& text, const FontStyle& font) const {
  const QFontMetricsF metrics(ToQFont(font.name, font.size, font.bold, font.italic, font.underline, false));
  return static_cast<float>(Lines(text).size() * metrics.height()) * kTwipsPerInch / LogicalDpiY();
}

// ---- program control ----

void QtProgramControl::EndNow(int exitCode) {
  ended_ = true;
  exitCode_ = exitCode;
  if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0) {
    QCoreApplication::exit(exitCode);  // leaves the main loop and any modal loop
    return;
  }
  std::exit(exitCode);
}

// ---- wiring ----

Services MakeQtServices() {
  Services s;
  s.messageBox = std::make_unique<QtMessageBox>();
  s.inputBox = std::make_unique<QtInputBox>();
  s.commonDialog = std::make_unique<QtCommonDialog>();
  s.printer = std::make_unique<QtPrinter>();
  s.screen = std::make_unique<QtScreen>();
  s.folders = std::make_unique<QtFolders>();
  s.clock = std::make_unique<QtClock>();
  s.textMetrics = std::make_unique<QtTextMetrics>();
  s.programControl = std::make_unique<QtProgramControl>();
  s.folderLock = std::make_unique<FileFolderLock>();
  return s;
}

}  // namespace kv
