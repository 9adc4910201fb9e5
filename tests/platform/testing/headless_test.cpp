/*
 * Checks the scripted doubles that take the place of dialogs, printer, folders and text metrics
 * when no user or display is present. A test queues answers first, then makes the calls the
 * program would make, and reads back what the double recorded. Two kinds of failure are kept
 * apart: a call the script did not foresee throws std::logic_error, caught by LogicErrorOf, while
 * an error the program itself must handle, such as a cancelled dialog or an absent printer, is a
 * VB error number read through VbErrorOf. The last test ties the doubles to the service bundle
 * that owns them.
 */
#include "platform/services/image.h"
#include "platform/testing/headless.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/vb.h"
#include "support/temp_dir.h"
#include "support/vb_error.h"

namespace kv {
namespace {

// Gives "" when f returns normally, so a search for expected text in the result also fails if
// nothing was thrown. An exception not derived from std::logic_error passes through and fails the
// test.
std::string LogicErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}

using test::VbErrorOf;

// ---- message box ----

TEST(ScriptedMessageBox, RecordsPromptByteForByteWithStyleAndTitle) {
  ScriptedMessageBox box;
  // Mixes \n\r, \r\n, a lone \r and a byte that is not valid UTF-8 here, so normalizing line ends
  // or re-encoding the prompt would show as a difference.
  const std::string prompt = "Error: <      1,5      >\n\r(ModErr001)\r\n\xE4\r";
  // No answer is queued: a box with only an OK button returns vbOK by itself.
  EXPECT_EQ(box.MsgBox(prompt, vbOKOnly | vbExclamation, "Titel"), vbOK);
  EXPECT_EQ(box.MsgBox("second"), vbOK);
  ASSERT_EQ(box.calls.size(), 2u);
  EXPECT_EQ(box.calls[0].prompt, prompt);
  EXPECT_EQ(box.calls[0].style, vbOKOnly | vbExclamation);
  EXPECT_EQ(box.calls[0].title, "Titel");
  EXPECT_EQ(box.last().prompt, "second");
  EXPECT_EQ(box.last().title, "");
}

TEST(ScriptedMessageBox, AnswersFromTheScriptInOrder) {
  ScriptedMessageBox box;
  box.Answer(vbNo);
  box.Answer(vbCancel);
  box.Answer(vbRetry);
  // Answers leave the queue first in, first out, and each must be a button of its box. The icon
  // and default-button bits in the style play no part in that.
  EXPECT_EQ(box.MsgBox("delete?", vbYesNo | vbQuestion), vbNo);
  EXPECT_EQ(box.MsgBox("save?", vbYesNoCancel | vbDefaultButton2), vbCancel);
  EXPECT_EQ(box.MsgBox("again?", vbRetryCancel), vbRetry);
  EXPECT_TRUE(box.answers.empty());
}

TEST(ScriptedMessageBox, UnscriptedOrUnfittingAnswersFailLoudly) {
  struct Case {
    int style;
    std::vector<int> script;
    const char* message;
  };
  // The first three cases have an empty script for a box with a real choice; the last three queue
  // a button the box does not show, such as vbOK for vbYesNo.
  const Case cases[] = {
      {vbYesNo, {}, "unexpected message box: \"Q\""},
      {vbOKCancel | vbCritical, {}, "unexpected message box"},
      {vbAbortRetryIgnore, {}, "unexpected message box"},
      {vbYesNo, {vbOK}, "does not fit"},
      {vbOKOnly, {vbYes}, "does not fit"},
      {vbRetryCancel, {vbIgnore}, "does not fit"},
  };
  for (const Case& c : cases) {
    // A fresh box for each case, so no unused answer or earlier call reaches the next one.
    ScriptedMessageBox box;
    for (int a : c.script) box.Answer(a);
    const std::string what = LogicErrorOf([&] { box.MsgBox("Q", c.style); });
    EXPECT_NE(what.find(c.message), std::string::npos) << c.style << ": " << what;
    EXPECT_EQ(box.calls.size(), 1u);  // the failing box is on record too
  }
  // With no call recorded, last() throws instead of reading from an empty list.
  EXPECT_NE(LogicErrorOf([] { ScriptedMessageBox().last(); }), "");
}

// ---- input box ----

TEST(ScriptedInputBox, RecordsAndAnswersFromTheScriptThenFails) {
  ScriptedInputBox box;
  box.Answer("6");
  // An empty string is an answer like any other: the second box returns it, and only the third
  // finds the script used up.
  box.Answer("");
  EXPECT_EQ(box.InputBox("Decimal places:\r\n(0..14)", "Settings", "4"), "6");
  EXPECT_EQ(box.InputBox("again"), "");
  ASSERT_EQ(box.calls.size(), 2u);
  EXPECT_EQ(box.calls[0].prompt, "Decimal places:\r\n(0..14)");
  EXPECT_EQ(box.calls[0].title, "Settings");
  EXPECT_EQ(box.calls[0].defaultText, "4");
  EXPECT_NE(LogicErrorOf([&] { box.InputBox("third"); }).find("unexpected input box: \"third\""), std::string::npos);
}

// ---- common dialog ----

TEST(FakeCommonDialog, ConfirmedChoicesUpdateTheState) {
  FakeCommonDialog dialog;
  CommonDialogState state;
  state.Filter = "Text (*.txt)|*.txt|All (*.*)|*.*";
  state.FileName = "/old.txt";

  // The filter index counts description and pattern pairs from 1, so 2 selects "All (*.*)".
  dialog.ChooseFile("/docs/new.txt", 2);
  EXPECT_TRUE(dialog.ShowSave(state));
  EXPECT_EQ(state.FileName, "/docs/new.txt");
  EXPECT_EQ(state.FilterIndex, 2);
  ASSERT_EQ(dialog.calls.size(), 1u);
  EXPECT_EQ(dialog.calls[0].kind, FakeCommonDialog::Kind::Save);
  // The record is a copy taken before the choice is applied; the caller's state already holds
  // /docs/new.txt.
  EXPECT_EQ(dialog.calls[0].state.FileName, "/old.txt");  // as the dialog was opened

  dialog.ChooseColor(0x00FF8000);
  EXPECT_TRUE(dialog.ShowColor(state));
  EXPECT_EQ(state.Color, 0x00FF8000u);

  FontChoice arial;
  arial.name = "Arial";
  arial.size = 12;
  arial.bold = true;
  dialog.ChooseFont(arial);
  EXPECT_TRUE(dialog.ShowFont(state));
  EXPECT_EQ(state.Font.name, "Arial");
  EXPECT_TRUE(state.Font.bold);

  dialog.ChoosePrinter(2, 3);
  EXPECT_TRUE(dialog.ShowPrinter(state));
  EXPECT_EQ(state.Orientation, 2);
  EXPECT_EQ(state.Copies, 3);
}

TEST(FakeCommonDialog, CancelGivesFalseOrTheCancelErrorAndKeepsTheState) {
  FakeCommonDialog dialog;
  CommonDialogState state;
  state.FileName = "/kept.txt";
  dialog.Cancel();
  EXPECT_FALSE(dialog.ShowOpen(state));
  EXPECT_EQ(state.FileName, "/kept.txt");

  // The caller's state decides how a cancel arrives: as false by default, as kErrCancel once this
  // flag is set. The file name survives both.
  state.CancelError = true;
  dialog.Cancel();
  EXPECT_EQ(VbErrorOf([&] { dialog.ShowOpen(state); }), kErrCancel);
  EXPECT_EQ(state.FileName, "/kept.txt");
}

TEST(FakeCommonDialog, UnscriptedOrWrongKindFailsLoudly) {
  FakeCommonDialog dialog;
  CommonDialogState state;
  EXPECT_NE(LogicErrorOf([&] { dialog.ShowOpen(state); }).find("unexpected common dialog: ShowOpen"),
            std::string::npos);
  // A queued choice of another kind is refused rather than skipped or converted.
  dialog.ChooseColor(1);
  EXPECT_NE(LogicErrorOf([&] { dialog.ShowSave(state); }).find("does not fit ShowSave"), std::string::npos);
  EXPECT_EQ(state.FileName, "");
}

// ---- printer ----

TEST(FakePrinter, WithoutAPrinterEveryCallRaisesThePrinterError) {
  FakePrinter printer;
  printer.available = false;
  const Image picture(QImage(4, 3, QImage::Format_RGB32));
  // Wrapped in lambdas so that each call runs, and raises, inside VbErrorOf and not while the list
  // is built.
  const std::vector<std::function<void()>> calls{
      [&] { printer.Orientation(); },      [&] { printer.setOrientation(2); },
      [&] { printer.Width(); },            [&] { printer.Height(); },
      [&] { printer.ScaleWidth(); },       [&] { printer.ScaleHeight(); },
      [&] { printer.PaintPicture(picture, 0, 0, 1, 1); },
      [&] { printer.EndDoc(); },           [&] { printer.KillDoc(); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(VbErrorOf(calls[i]), kErrPrinter) << i;
  // EndDoc and KillDoc raise before they file a document.
  EXPECT_TRUE(printer.documents.empty());
}

TEST(FakePrinter, LandscapeSwapsThePageAndDocumentsCollectPictures) {
  FakePrinter printer;
  const float w = printer.Width(), h = printer.Height();
  // The page must start upright and not square, or the swap below would prove nothing.
  ASSERT_LT(w, h);
  EXPECT_LT(printer.ScaleWidth(), w);
  printer.setOrientation(2);
  EXPECT_EQ(printer.Width(), h);
  EXPECT_EQ(printer.Height(), w);
  // The height is now the old width, less one margin at each end.
  EXPECT_EQ(printer.ScaleHeight(), w - 2 * printer.margin);
  // The refused value leaves landscape in force, as the orientation recorded with the picture
  // below shows.
  EXPECT_EQ(VbErrorOf([&] { printer.setOrientation(3); }), kErrInvalidPropertyValue);

  const Image picture(QImage(4, 3, QImage::Format_RGB32));
  // Pictures gather in pending until EndDoc or KillDoc moves them into a document; a killed one is
  // filed too, only marked.
  printer.PaintPicture(picture, 10, 20, 300, 400);
  printer.EndDoc();
  printer.PaintPicture(picture, 0, 0, 1, 1);
  printer.KillDoc();
  ASSERT_EQ(printer.documents.size(), 2u);
  ASSERT_EQ(printer.documents[0].pictures.size(), 1u);
  EXPECT_EQ(printer.documents[0].pictures[0].image.qimage(), picture.qimage());
  EXPECT_EQ(printer.documents[0].pictures[0].height, 400);
  EXPECT_EQ(printer.documents[0].pictures[0].orientation, 2);
  EXPECT_FALSE(printer.documents[0].killed);
  EXPECT_TRUE(printer.documents[1].killed);
  EXPECT_TRUE(printer.pending.empty());
}

// ---- folders ----

TEST(FixedFolders, OpenDocumentOnlyForAnExistingFileWithAHandler) {
  test::TempDir dir;
  // The temporary stream closes at the end of the statement, so the file exists before it is
  // opened below.
  std::ofstream(dir / "Manual.pdf") << "%PDF";
  std::filesystem::create_directory(dir / "KVLDoc");
  FixedFolders folders(dir / "Documents", dir.str());
  EXPECT_EQ(folders.DocumentsFolder(), dir / "Documents");
  EXPECT_EQ(folders.ProgramFolder(), dir.str());

  EXPECT_TRUE(folders.OpenDocument(dir / "Manual.pdf"));
  EXPECT_FALSE(folders.OpenDocument(dir / "Missing.pdf"));
  EXPECT_FALSE(folders.OpenDocument(dir / "KVLDoc"));
  folders.handlerAvailable = false;
  EXPECT_FALSE(folders.OpenDocument(dir / "Manual.pdf"));
  // Refused requests are recorded as well: a missing file, a folder, and a file without a handler.
  EXPECT_EQ(folders.opened, (std::vector<std::string>{dir / "Manual.pdf", dir / "Missing.pdf", dir / "KVLDoc",
                                                      dir / "Manual.pdf"}));
}

// ---- text metrics ----

TEST(FixedTextMetrics, WidthFollowsTheWidestLineAndHeightTheLineCount) {
  FixedTextMetrics metrics;
  FontStyle font;
  // Each variant differs from the plain font in one property, so a wider result can come only from
  // that one.
  FontStyle bold = font;
  bold.bold = true;
  FontStyle big = font;
  big.size = 12;

  const float one = metrics.TextWidth("x", font);
  EXPECT_GT(one, 0);
  EXPECT_EQ(metrics.TextWidth("", font), 0);
  EXPECT_EQ(metrics.TextWidth("abcd", font), 4 * one);
  EXPECT_GT(metrics.TextWidth("abcd", bold), metrics.TextWidth("abcd", font));
  EXPECT_GT(metrics.TextWidth("abcd", big), metrics.TextWidth("abcd", font));

  const float line = metrics.TextHeight("x", font);
  // Empty text has no width but still takes one line.
  EXPECT_EQ(metrics.TextHeight("", font), line);
  // Both \r\n and \n\r count as one break, as do a lone \n or \r: ab, c, d, e, f make five lines.
  // Taking \n\r as two breaks would give six.
  EXPECT_EQ(metrics.TextHeight("ab\r\nc\nd\re\n\rf", font), 5 * line);
  EXPECT_EQ(metrics.TextWidth("ab\r\nabcdef\nabc", font), 6 * one);
  EXPECT_GT(metrics.TextHeight("x", big), line);
}

// ---- wiring ----

TEST(MakeHeadless, WiresEveryServiceAndFindsTheFakesAgain) {
  // The single path serves as both documents and program folder; MakeHeadlessServices below takes
  // them separately.
  HeadlessServices h = MakeHeadless("/tmp/Docs");
  EXPECT_EQ(h.services.folders->DocumentsFolder(), "/tmp/Docs");
  EXPECT_EQ(h.services.folders->ProgramFolder(), "/tmp/Docs");

  const Services& s = h.services;
  // The fakes are plain pointers into objects the services own, hence the comparison by address.
  const HeadlessFakes again = FakesOf(h.services);
  EXPECT_EQ(again.messageBox, s.messageBox.get());
  EXPECT_EQ(again.inputBox, s.inputBox.get());
  EXPECT_EQ(again.commonDialog, s.commonDialog.get());
  EXPECT_EQ(again.printer, s.printer.get());
  EXPECT_EQ(again.screen, s.screen.get());
  EXPECT_EQ(again.folders, s.folders.get());
  EXPECT_EQ(again.clock, s.clock.get());
  EXPECT_EQ(again.textMetrics, s.textMetrics.get());
  EXPECT_EQ(again.programControl, s.programControl.get());
  EXPECT_EQ(h.fakes.messageBox, s.messageBox.get());
  EXPECT_EQ(h.fakes.programControl, s.programControl.get());

  // Only records the exit code and returns, so the test process goes on.
  h.services.programControl->EndNow(3);
  EXPECT_TRUE(h.fakes.programControl->Ended());
  EXPECT_EQ(h.fakes.programControl->exitCodes, std::vector<int>{3});

  Services moved = MakeHeadlessServices("/d", "/p");
  EXPECT_EQ(moved.folders->ProgramFolder(), "/p");
  // A service that is absent makes FakesOf throw with its name in the message, not hand out a null
  // pointer.
  moved.clock.reset();
  EXPECT_NE(LogicErrorOf([&] { FakesOf(moved); }).find("clock"), std::string::npos);
}

}  // namespace
}  // namespace kv
