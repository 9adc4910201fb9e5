/*
 * Drives the Qt side of the platform services, the message, input and file dialogs, printer,
 * screen, text metrics, folders and program end, through real widgets. Dialog calls block in their
 * own event loop, so a test first arms WhenModal with a handler, then makes the call. The handler
 * reads what the open dialog shows into the test's locals and closes it, and only then does the
 * call return and the checks run. Folder tests put a temporary home and search path into the
 * environment through EnvironmentOverride. Program end is tested in a child process.
 */
#include "platform/qt/qt_services.h"
#include "platform/services/image.h"

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/runtime/vb.h"
#include "platform/services/font_families.h"
#include "support/temp_dir.h"
#include "support/vb_error.h"
#include "support/waits.h"

namespace kv {
namespace {

// Runs handle on the first modal dialog of type D that appears, from inside
// its event loop; the test's watchdog catches a dialog that never shows.
template <class D>
void WhenModal(std::function<void(D*)> handle) {
  // The timer has to be started before the blocking call, since nothing after that call runs until
  // the dialog closes. It ticks every 5 ms inside the dialog's loop and keeps ticking while no
  // modal widget, or one of another type, is active. Handlers may capture the test's locals by
  // reference because the blocked call keeps them alive.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, handle] {
    if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
      // Stopped before the handler runs, so that a handler which lets events through is not
      // entered a second time. Deletion is deferred because the timer is still emitting the signal
      // that led here.
      timer->stop();
      timer->deleteLater();
      handle(dialog);
    }
  });
  timer->start();
}

using test::VbErrorOf;

// ---- text helpers ----

TEST(QtDialogText, EveryKindOfLineBreakShowsAsOneAndTextIsConverted) {
  struct Case {
    std::string in;
    QString shown;
  };
  // Breaks are paired from the left, so "\n\r\n\r" is two breaks and not three, while a lone CR or
  // LF is one. Runs of blanks stay as they are. The last case holds code page bytes: E4, 80 and DF
  // come out as a-umlaut, the euro sign and sharp s.
  const Case cases[] = {
      {"a\r\nb", "a\nb"},   {"a\n\rb", "a\nb"},         {"a\rb", "a\nb"},
      {"a\nb", "a\nb"},     {"a\r\n\r\nb", "a\n\nb"},   {"a\n\r\n\rb", "a\n\nb"},
      {"a\r\n", "a\n"},     {"<  1,5  >", "<  1,5  >"}, {"\xE4\x80\xDF", QString::fromUtf8("\xC3\xA4\xE2\x82\xAC\xC3\x9F")},
  };
  // PrintToString escapes control characters and high bytes, so a failing case can be told from
  // the others in the output.
  for (const Case& c : cases) EXPECT_EQ(DisplayText(c.in), c.shown) << testing::PrintToString(c.in);
}

// A message quoting a long input or a file's content (a matrix cell of
// 32,767 characters, a list of thousands of lines) shows a short piece of
// it, so that the box and its OK button stay on the screen.
TEST(QtDialogText, ALongMessageShowsItsBeginningAndSaysHowMuchMoreThereIs) {
  const std::string cell(32767, '7');
  const QString shown = DisplayText("Use < . > (dot) ... (" + cell + ")");
  EXPECT_TRUE(shown.startsWith("Use < . > (dot) ... (7777")) << shown.left(40).toStdString();
  // The text before the digits has 21 characters and one follows them: 21 + 32767 + 1 = 32789.
  // With 480 shown, 32309 are left over.
  EXPECT_TRUE(shown.endsWith(" ... (32309 more characters)")) << shown.right(40).toStdString();
  EXPECT_LT(shown.size(), 600);
  std::string many;
  for (int i = 1; i <= 1000; ++i) many += "line " + std::to_string(i) + "\r\n";
  const QStringList lines = DisplayText(many).split('\n');
  // The 1000th line also ends in a break, so splitting gives 1001 pieces, the last one empty. 40
  // are shown and 961 counted, and the count takes a line of its own: 40 + 1 = 41.
  ASSERT_EQ(lines.size(), 41);
  EXPECT_EQ(lines[39], "line 40");
  EXPECT_EQ(lines[40], "... (961 more lines)");

  QtMessageBox service;
  QSize size;
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    // Measured while the box is open, after the layout has given it its real size.
    size = box->size();
    box->button(QMessageBox::Ok)->click();
  });
  service.MsgBox("Use < . > (dot) instead of < , > (comma) for input ... (1," + cell + ")", vbOKOnly);
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  EXPECT_LE(size.height(), screen.height());
  EXPECT_LE(size.width(), screen.width());
}

TEST(QtDialogText, FileFiltersKeepDescriptionsAndTranslatePatterns) {
  struct Case {
    std::string filter;
    QStringList filters;
  };
  // Descriptions and patterns alternate between the bars. Semicolons become blanks, a blank after
  // a semicolon is dropped, and "*.*" turns into "*", because Qt would match "*.*" only against
  // names that contain a dot. A description without a pattern matches every file, and an empty
  // filter gives an empty list.
  const Case cases[] = {
      {"Text (*.txt)|*.txt|All files (*.*)|*.*", {"Text (*.txt) (*.txt)", "All files (*.*) (*)"}},
      {"Pictures|*.bmp;*.jpg; *.gif", {"Pictures (*.bmp *.jpg *.gif)"}},
      {"Only a description", {"Only a description (*)"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FileDialogFilters(c.filter), c.filters) << c.filter;
}

// ---- message and input box ----

TEST(QtMessageBox, ShowsTheButtonsOfTheStyleAndGivesTheClickedResult) {
  struct Case {
    int style;
    std::vector<QMessageBox::StandardButton> buttons;
    // Runs parallel to buttons: clicking buttons[i] has to give results[i]. defaultIndex points
    // into the same lists.
    std::vector<int> results;
    int defaultIndex;
  };
  const Case cases[] = {
      {vbOKOnly, {QMessageBox::Ok}, {vbOK}, 0},
      {vbOKCancel, {QMessageBox::Ok, QMessageBox::Cancel}, {vbOK, vbCancel}, 0},
      {vbAbortRetryIgnore | vbDefaultButton3,
       {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
       {vbAbort, vbRetry, vbIgnore},
       2},
      {vbYesNoCancel, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, {vbYes, vbNo, vbCancel}, 0},
      {vbYesNo | vbDefaultButton2 | vbQuestion, {QMessageBox::Yes, QMessageBox::No}, {vbYes, vbNo}, 1},
      {vbRetryCancel, {QMessageBox::Retry, QMessageBox::Cancel}, {vbRetry, vbCancel}, 0},
  };
  QtMessageBox service;
  for (const Case& c : cases) {
    // One click ends the dialog, so each button needs a call of its own; the three-button styles
    // are shown three times.
    for (std::size_t click = 0; click < c.buttons.size(); ++click) {
      QMessageBox::StandardButtons shown;
      QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
      WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->standardButtons();
        // The box hands out its default as a push button; translated back to the standard button,
        // it can be compared with the table.
        defaultButton = box->standardButton(box->defaultButton());
        box->button(c.buttons[click])->click();
      });
      EXPECT_EQ(service.MsgBox("?", c.style), c.results[click]) << c.style << " click " << click;
      QMessageBox::StandardButtons expected;
      for (auto b : c.buttons) expected |= b;
      // Equality of the whole set also fails on a button too many, not just on a missing one.
      EXPECT_EQ(shown, expected) << c.style;
      EXPECT_EQ(defaultButton, c.buttons[c.defaultIndex]) << c.style;
    }
  }
}

TEST(QtMessageBox, ShowsThePromptAsPlainTextWithTheTitleOrTheProgramName) {
  QtMessageBox service;
  QString text, title;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int width = 0;
  // Shared by both calls below, so the second one overwrites what the first left in the locals.
  // They are read before the click, while the box is still there.
  auto capture = [&](QMessageBox* box) {
    width = box->width();
    text = box->text();
    title = box->windowTitle();
    format = box->textFormat();
    icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  };
  WhenModal<QMessageBox>(capture);
  // The title literal is split because "f" is a hex digit: written in one piece, the escape would
  // go on into "fung" and no longer mean the single byte FC. The LF CR in the prompt has to arrive
  // as one line break, and the "<" and ">" must not be taken for markup.
  service.MsgBox("Error: <      1,5      >\n\r(ModErr001)", vbOKOnly | vbExclamation, "Pr\xFC" "fung");
  EXPECT_EQ(text, "Error: <      1,5      >\n(ModErr001)");
  EXPECT_EQ(title, QString::fromUtf8("Pr\xC3\xBC" "fung"));
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(icon, QMessageBox::Warning);

  WhenModal<QMessageBox>(capture);
  service.MsgBox("x");
  // No title was given, so the box falls back to what DialogTitle makes of an empty one.
  EXPECT_EQ(title, DialogTitle(""));
  EXPECT_FALSE(title.isEmpty());
  // A one-letter message still leaves room for the title beside the window
  // manager's buttons.
  EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(title) + 160);
  EXPECT_EQ(icon, QMessageBox::NoIcon);
}

// A refused number of 309 digits is shown whole: the box wraps it at the
// zero-width spaces between its pieces instead of cutting it off.
TEST(QtMessageBox, ALongRunWithoutBlanksWrapsInsteadOfBeingCut) {
  const std::string digits(309, '9');
  QtMessageBox service;
  QString text;
  int widestPiece = 0, labelWidth = 0;
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    // QMessageBox has no accessor for its text label, so it is looked up by the object name Qt
    // gives it.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    text = label->text();
    labelWidth = label->contentsRect().width();
    const QFontMetrics metrics(label->font());
    // Whitespace and the zero-width space are the places where the label can break a line. A piece
    // between two of them cannot be wrapped, so the widest piece has to fit the label's width.
    static const QRegularExpression breaks(QStringLiteral("[\\s\\x{200B}]"));
    for (const QString& piece : text.split(breaks)) widestPiece = std::max(widestPiece, metrics.horizontalAdvance(piece));
    box->button(QMessageBox::Ok)->click();
  });
  // The whole text has 354 characters, below the 480 at which a line is cut, so wrapping alone
  // decides whether it is all seen.
  service.MsgBox("Error at input of debt amount!   ***   " + digits + "   ***");
  EXPECT_LE(widestPiece, labelWidth);
  // With the zero-width spaces taken out, the text must equal the input exactly: the pieces lose,
  // add and reorder nothing.
  EXPECT_EQ(text.remove(QChar(0x200B)).toStdString(), "Error at input of debt amount!   ***   " + digits + "   ***");
}

TEST(QtInputBox, GivesTheTypedTextOrEmptyOnCancel) {
  QtInputBox service;
  QString label, shownDefault;
  WhenModal<QInputDialog>([&](QInputDialog* dialog) {
    label = dialog->labelText();
    shownDefault = dialog->textValue();
    // Typed as Unicode, the umlaut has to come back as the single code page byte E4, the reverse
    // of the conversion made for display.
    dialog->setTextValue(QString::fromUtf8("7 \xC3\xA4"));
    dialog->accept();
  });
  EXPECT_EQ(service.InputBox("Decimal places:\r\n(0 .. 14)", "Title", "4"), "7 \xE4");
  EXPECT_EQ(label, "Decimal places:\n(0 .. 14)");
  EXPECT_EQ(shownDefault, "4");

  // Neither the typed text nor the default "4" may come through when the dialog is rejected.
  WhenModal<QInputDialog>([](QInputDialog* dialog) {
    dialog->setTextValue("typed");
    dialog->reject();
  });
  EXPECT_EQ(service.InputBox("again", "", "4"), "");
}

// ---- file dialogs ----

TEST(QtCommonDialog, SaveDialogTakesAndGivesBackTheState) {
  test::TempDir dir;
  QtCommonDialog service;
  CommonDialogState state;
  state.DialogTitle = "Save the list";
  state.Filter = "Text (*.txt)|*.txt|All files (*.*)|*.*";
  // Filters count from 1, so 2 is "All files". The handler then picks the first one, and the state
  // must come back with 1.
  state.FilterIndex = 2;
  state.FileName = dir / "old.txt";
  state.Flags = cdlOFNOverwritePrompt;

  QString title, filter, directory;
  bool confirms = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    title = dialog->windowTitle();
    filter = dialog->selectedNameFilter();
    directory = dialog->directory().absolutePath();
    confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    // Everything shown has been read by now; from here on the handler acts as the user, choosing
    // another filter and another file than the state came with.
    dialog->selectNameFilter(dialog->nameFilters().front());
    dialog->selectFile(QString::fromStdString(dir / "new.txt"));
    static_cast<QDialog*>(dialog)->accept();  // the file dialog's own accept is not public
  });
  ASSERT_TRUE(service.ShowSave(state));
  EXPECT_EQ(title, "Save the list");
  EXPECT_EQ(filter, "All files (*.*)");  // shown as written, patterns hidden
  EXPECT_EQ(directory, QString::fromStdString(dir.str()));
  EXPECT_TRUE(confirms);
  EXPECT_EQ(state.FileName, dir / "new.txt");
  EXPECT_EQ(state.FilterIndex, 1);
}

// CancelError chooses how a cancelled dialog is reported: by false when it is off, by raising
// kErrCancel when it is on. The file name in the state stays untouched either way.
TEST(QtCommonDialog, CancelGivesFalseOrTheCancelError) {
  QtCommonDialog service;
  CommonDialogState state;
  state.FileName = "/kept.txt";
  WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_FALSE(service.ShowOpen(state));
  EXPECT_EQ(state.FileName, "/kept.txt");

  state.CancelError = true;
  WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(VbErrorOf([&] { service.ShowOpen(state); }), kErrCancel);
  EXPECT_EQ(state.FileName, "/kept.txt");
}

// ---- printer ----

TEST(QtPrinter, WithoutAnyPrinterEveryCallRaisesThePrinterError) {
  // The errors are expected only where no printer exists, so a machine that has one skips the
  // test.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
  // Constructed outside VbErrorOf, so creating the object must not raise; the error belongs to the
  // calls made on it.
  QtPrinter printer;
  const Image picture(QImage(4, 4, QImage::Format_RGB32));
  // Each call is wrapped by itself, so that one raising does not keep the next from being tried;
  // the index printed on failure tells which it was.
  const std::vector<std::function<void()>> calls{
      [&] { printer.Orientation(); },  [&] { printer.setOrientation(2); },
      [&] { printer.Width(); },        [&] { printer.Height(); },
      [&] { printer.ScaleWidth(); },   [&] { printer.ScaleHeight(); },
      [&] { printer.PaintPicture(picture, 0, 0, 100, 100); },
      [&] { printer.EndDoc(); },       [&] { printer.KillDoc(); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(VbErrorOf(calls[i]), kErrPrinter) << i;
}

// ---- screen, metrics, folders ----

TEST(QtScreen, MeasuresInTwipsOfTheLogicalResolution) {
  QtScreen screen;
  const QScreen* primary = QGuiApplication::primaryScreen();
  ASSERT_NE(primary, nullptr);
  // An inch has 1440 twips, so at 96 dots per inch a pixel is 1440 / 96 = 15 twips. The check
  // after this one holds at any resolution.
  if (primary->logicalDotsPerInchX() == 96) {
    EXPECT_FLOAT_EQ(screen.TwipsPerPixelX(), 15.0f);
  }
  EXPECT_FLOAT_EQ(screen.TwipsPerPixelX() * static_cast<float>(primary->logicalDotsPerInchX()), 1440.0f);
  EXPECT_FLOAT_EQ(screen.Width(), static_cast<float>(primary->size().width()) * screen.TwipsPerPixelX());
  EXPECT_FLOAT_EQ(screen.Height(), static_cast<float>(primary->size().height()) * screen.TwipsPerPixelY());

  // The override cursor belongs to the whole application. Setting the default pointer has to take
  // it off again, not put an arrow on top, or the null check at the end fails and later tests
  // inherit the cursor.
  screen.setMousePointer(vbHourglass);
  EXPECT_EQ(screen.MousePointer(), vbHourglass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  screen.setMousePointer(vbDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(QtTextMetrics, WidthGrowsWithTextAndBoldAndHeightWithLines) {
  QtTextMetrics metrics;
  FontStyle font;
  font.name = "DejaVu Sans";
  font.size = 10;
  FontStyle bold = font;
  bold.bold = true;

  const float one = metrics.TextWidth("M", font);
  EXPECT_GT(one, 0);
  // Compared with three widths and not exactly four, which leaves room for rounding and for
  // spacing between letters.
  EXPECT_GT(metrics.TextWidth("MMMM", font), 3 * one);
  EXPECT_GT(metrics.TextWidth("Width of a text", bold), metrics.TextWidth("Width of a text", font));
  // A text of several lines is as wide as its widest line, here the middle one.
  EXPECT_EQ(metrics.TextWidth("ab\r\nMMMMMM\nab", font), metrics.TextWidth("MMMMMM", font));

  // A 10 point line is somewhat more than 200 twips (10 x 20) high.
  const float line = metrics.TextHeight("x", font);
  EXPECT_GT(line, 200);
  EXPECT_LT(line, 400);
  // Empty text still takes the height of one line.
  EXPECT_EQ(metrics.TextHeight("", font), line);
  EXPECT_FLOAT_EQ(metrics.TextHeight("a\r\nb\n\rc", font), 3 * line);
}

// Widths are kept once measured: a text measured again, in any order and
// after other fonts, gives what a first measurement gives, font by font.
TEST(QtTextMetrics, AWidthMeasuredAgainIsThatOfItsOwnFontAndText) {
  // The other fonts each differ from this one in a single property, so a kept width that ignored
  // size, bold, italic, underline or name could be handed to the wrong font. Among the texts, "Wi"
  // and "iW" have the same letters in another order, and "Arial" is also a font's name.
  FontStyle base;
  base.name = "Arial";
  base.size = 10;
  std::vector<FontStyle> fonts(6, base);
  fonts[1].size = 14;
  fonts[2].bold = true;
  fonts[3].italic = true;
  fonts[4].underline = true;
  fonts[5].name = "Courier New";
  const std::vector<std::string> texts = {"", "W", "Wi", "iW", "Back", "End", std::string(260, 'W'),
                                          "Arial"};
  // Lives through both passes, so the second asks again for all 6 x 8 = 48 widths it has already
  // measured. The expected value comes each time from a newly made object.
  QtTextMetrics kept;
  for (int pass = 0; pass < 2; ++pass)
    for (const FontStyle& f : fonts)
      for (const std::string& t : texts) {
        QtTextMetrics fresh;
        EXPECT_EQ(kept.TextWidth(t, f), fresh.TextWidth(t, f)) << pass << " " << f.name << " " << f.size << " " << t;
      }
}

TEST(QtTextMetrics, DesignFontsAreMeasuredInTheirMetricCompatibleStandIns) {
  QtTextMetrics metrics;
  const std::string text = "Universal calculator 0123456789";
  const struct {
    const char* design;
    const char* installed;
  } cases[] = {
      {"MS Sans Serif", "Liberation Sans"},  {"ms sans serif", "Liberation Sans"},
      {"Arial", "Liberation Sans"},          {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
  };
  for (const auto& c : cases) {
    FontStyle design;
    design.name = c.design;
    // Copied before the name is changed, so that the two styles differ in nothing but the name.
    FontStyle installed = design;
    installed.name = c.installed;
    EXPECT_EQ(metrics.TextWidth(text, design), metrics.TextWidth(text, installed)) << c.design;
    EXPECT_EQ(metrics.TextHeight(text, design), metrics.TextHeight(text, installed)) << c.design;
  }
  // The narrow design font is not measured in the wider DejaVu Sans.
  FontStyle design, dejavu;
  // The other style, design, is left as constructed, so this comparison rests on the default
  // values of FontStyle.
  dejavu.name = "DejaVu Sans";
  EXPECT_LT(metrics.TextWidth(text, design), metrics.TextWidth(text, dejavu));
  // Courier New stays a fixed-width font.
  FontStyle mono;
  mono.name = "Courier New";
  // The narrowest and the widest letters take equal room only in a fixed-width font.
  EXPECT_EQ(metrics.TextWidth("iiiii", mono), metrics.TextWidth("WWWWW", mono));
  // Other names pass through to the font system.
  EXPECT_EQ(InstalledFontFamily("DejaVu Serif"), "DejaVu Serif");
}

// Sets an environment variable for the length of a scope and puts the earlier state back at its
// end. The name is kept as a bare pointer, so it has to outlive the object, as a string literal
// does. Declare it after the TempDir it points to, so that the variable is restored before the
// folder object is destroyed.
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const std::string& value) : name_(name) {
    // Copied into a string before setenv, which may invalidate the pointer getenv gave. When the
    // variable was not set, old_ stays without a value; that is not the same as set but empty, and
    // the destructor then removes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvironmentOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(QtFolders, DocumentsFolderFallsBackToHomeAndMissingDocumentsDoNotOpen) {
  test::TempDir home;
  EnvironmentOverride h("HOME", home.str());
  // Desktop settings under this folder can name another documents folder. Pointed into the
  // temporary home, the settings of whoever runs the test have no say.
  EnvironmentOverride x("XDG_CONFIG_HOME", home / ".config");
  // The same object answers throughout, so its answer has to follow the folders as they are
  // created. The order that comes out: Documents if it holds KVLuser, else home if that holds
  // KVLuser, else Documents if it exists, else home.
  QtFolders folders;
  EXPECT_EQ(folders.DocumentsFolder(), home.str());
  std::filesystem::create_directory(home / "Documents");
  EXPECT_EQ(folders.DocumentsFolder(), home / "Documents");
  // Files already kept in the home folder keep it in use.
  std::filesystem::create_directory(home / "KVLuser");
  EXPECT_EQ(folders.DocumentsFolder(), home.str());
  std::filesystem::create_directory(home.path() / "Documents" / "KVLuser");
  EXPECT_EQ(folders.DocumentsFolder(), home / "Documents");
  EXPECT_FALSE(folders.ProgramFolder().empty());
  // The path worked out below relies on this: parent_path of "/x/bin" is "/x", but of "/x/bin/" it
  // is only "/x/bin".
  EXPECT_NE(folders.ProgramFolder().back(), '/');
  // An installed program's data folder: share/korvilon beside its bin.
  EXPECT_EQ(folders.DataFolder(),
            std::filesystem::path(folders.ProgramFolder()).parent_path().string() + "/share/korvilon");

  // A file that does not exist is refused, and so is a folder, although that one exists.
  EXPECT_FALSE(folders.OpenDocument(home / "KVLDoc/Manual.pdf"));
  EXPECT_FALSE(folders.OpenDocument(home / "Documents"));
}

// A document goes to the desktop's xdg-open; the answer is whether a viewer
// took it: xdg-open failing (no program for PDF files) is a failure, one
// still running after a while (a viewer it waits for) is a success, and the
// answer does not wait for the viewer to end: the stand-in viewer runs a
// minute, twice what the test waits, however busy the machine.
TEST(QtFolders, DocumentsOpenThroughXdgOpenAndItsFailureIsReported) {
  test::TempDir dir;
  const std::string manual = dir / "Manual.pdf";
  std::ofstream(manual) << "%PDF-1.4";
  const std::string called = dir / "called";
  const std::string viewer = dir / "viewer.pid";
  struct Case {
    const char* name;
    std::string body;  // of the stand-in xdg-open
    bool opened;
  };
  // In the last case the shell writes its own process id and then exec puts sleep in its place
  // under the same id, so the file names the process that is left running.
  const Case cases[] = {
      {"a viewer takes it", "exit 0", true},
      {"no program for the file", "exit 3", false},
      {"the viewer runs in front of xdg-open", "echo $$ > '" + viewer + "'\nexec sleep 60", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Otherwise the argument recorded by the case before could pass for this one's.
    std::filesystem::remove(called);
    const std::filesystem::path bin = dir / c.name;
    std::filesystem::create_directory(bin);
    // The script records its first argument, without a line break, before it runs the case's body.
    // The temporary stream closes the file at the end of the statement, so it is complete before
    // anything runs it.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << called << "'\n" << c.body << "\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    EnvironmentOverride path("PATH", bin.string() + ":/usr/bin:/bin");
    QtFolders folders;
    test::MachineClock clock;
    EXPECT_EQ(folders.OpenDocument(manual), c.opened);
    EXPECT_LT(clock.elapsedMs(), test::kWaitMs);
    std::ifstream in(called);
    std::string argument;
    std::getline(in, argument);
    EXPECT_EQ(argument, manual);
  }
  // The viewer left running ends with the test.
  pid_t pid = 0;
  // Signalled only when a real id was read: with 0 or a negative number, kill would reach a whole
  // group of processes.
  if (std::ifstream(viewer) >> pid && pid > 0) ::kill(pid, SIGTERM);
}

TEST(QtCommonDialog, FileDialogsOpenInTheUserFolderUnlessTheProgramNamesOne) {
  test::TempDir home;
  EnvironmentOverride h("HOME", home.str());
  EnvironmentOverride x("XDG_CONFIG_HOME", home / ".config");
  std::filesystem::create_directories(home.path() / "Documents" / "KVLuser");
  std::filesystem::create_directories(home.path() / "elsewhere");
  const std::string user = home / "Documents/KVLuser";
  // A folder in InitDir or in the file name takes the place of the user folder; with neither, the
  // dialog opens in KVLuser below Documents.
  const struct {
    std::string initDir, fileName, expected;
  } cases[] = {
      {"", "", user},
      {"", "LIST.TXT", user},  // a bare name keeps the user folder
      {home / "elsewhere", "", home / "elsewhere"},
      {"", home / "elsewhere/LIST.TXT", home / "elsewhere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.initDir + " | " + c.fileName);
    QtCommonDialog service;
    CommonDialogState state;
    state.InitDir = c.initDir;
    state.FileName = c.fileName;
    QString directory;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      directory = dialog->directory().absolutePath();
      dialog->reject();
    });
    EXPECT_FALSE(service.ShowOpen(state));
    EXPECT_EQ(directory.toStdString(), c.expected);
  }
}

// ---- end of the program ----

TEST(QtProgramControlDeathTest, EndsTheEventLoopOrTheProcessWithTheCode) {
  // This style starts the test program anew for the child instead of going on from a bare fork,
  // which matters in a process where Qt may have started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QtProgramControl control;
        QTimer::singleShot(0, [&] {
          // The zero timer fires only once exec is running, so this call is made from inside the
          // event loop. The loop then has to return 7, which std::exit passes on. Should Ended not
          // report true at once, the child exits with 99 and the test fails.
          control.EndNow(7);
          if (!control.Ended()) std::exit(99);
        });
        std::exit(QApplication::exec());
      },
      testing::ExitedWithCode(7), "");
  // No event loop runs here, so EndNow itself has to end the process with the code.
  EXPECT_EXIT(QtProgramControl().EndNow(5), testing::ExitedWithCode(5), "");
}

// A line of the 480 characters a box shows, and 40 lines, show whole and
// without a count; one character or one line more is cut and counted.
TEST(QtDialogText, ALineOrMessageAtTheBoundShowsWholeWithoutACount) {
  std::string line480;
  // 48 times 10 characters give exactly 480. The last one is a blank, which the cut keeps: in the
  // expected text below it stands before the blank that begins the count.
  for (int i = 0; i < 48; ++i) line480 += "123456789 ";
  ASSERT_EQ(line480.size(), 480u);
  EXPECT_EQ(DisplayText(line480), QString::fromStdString(line480));
  EXPECT_EQ(DisplayText(line480 + "x"), QString::fromStdString(line480) + " ... (1 more characters)");
  std::string lines40, shown40;
  for (int i = 1; i <= 40; ++i) {
    // No break follows the 40th line: it would begin a 41st, empty line, and that would be counted
    // as one more.
    lines40 += "line " + std::to_string(i) + (i < 40 ? "\r\n" : "");
    shown40 += "line " + std::to_string(i) + (i < 40 ? "\n" : "");
  }
  EXPECT_EQ(DisplayText(lines40), QString::fromStdString(shown40));
  EXPECT_EQ(DisplayText(lines40 + "\r\nline 41"), QString::fromStdString(shown40) + "\n... (1 more lines)");
}

}  // namespace
}  // namespace kv
