// The services of the real program, on Qt: modal dialogs, the printer, the
// screen, the desktop's folders and document handler, the clock, font
// metrics and the end of the program. Text crosses to Qt as UTF-8 and comes
// back as Windows-1252.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <QString>
#include <QStringList>

#include "platform/services/services.h"

class QWidget;

class QPainter;
class QPrinter;

namespace kv {

// ---- helpers shared by the dialogs (exposed for tests) ----

// A Windows-1252 text for display: every CR LF, LF CR, lone CR and lone LF
// becomes one line break, and a zero-width space goes after every 64
// characters of a run without a blank, so that a label can wrap it. A line
// longer than 480 characters shows its first 480 and how many more there
// are; of more than 40 lines, the first 40 and how many more.
QString DisplayText(const std::string& text);
// The caption of a dialog: the given title, or the program's name when empty.
QString DialogTitle(const std::string& title);
// The name filters of a file dialog from "description|pattern|description|
// pattern": patterns split at ";" and "*.*" taken as every file. A missing
// last pattern gives "*".
QStringList FileDialogFilters(const std::string& filter);

// ---- the services ----

// The window that a dialog of the program belongs to, and so stays in front
// of and gives the activation back to when it closes: the window named by
// the presenter (the one active in the window model), else the active one.
class DialogOwner {
 public:
  // opening names the owner of a dialog that opens now; closed is told when
  // it has closed; place puts a dialog where it shows, once it has its size
  // and before the screen shows it. Empty functions: the active window owns
  // it, and it shows where the toolkit puts it.
  void setOwnerOf(std::function<QWidget*()> opening, std::function<void()> closed = {},
                  std::function<void(QWidget&)> place = {}) {
    opening_ = std::move(opening);
    closed_ = std::move(closed);
    place_ = std::move(place);
  }

 protected:
  // A dialog of the program open while it lives, with the window it belongs to.
  class Opened {
   public:
    explicit Opened(const DialogOwner& d);
    ~Opened();
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    QWidget* owner() const { return owner_; }
    const std::function<void(QWidget&)>& place() const { return place_; }

   private:
    std::function<void()> closed_;
    std::function<void(QWidget&)> place_;
    QWidget* owner_ = nullptr;
  };

 private:
  std::function<QWidget*()> opening_;
  std::function<void()> closed_;
  std::function<void(QWidget&)> place_;
};

class QtMessageBox : public IMessageBox, public DialogOwner {
 public:
  int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "") override;
};

class QtInputBox : public IInputBox, public DialogOwner {
 public:
  std::string InputBox(const std::string& prompt, const std::string& title = "",
                       const std::string& defaultText = "") override;
};

class QtCommonDialog : public ICommonDialog, public DialogOwner {
 public:
  bool ShowOpen(CommonDialogState& state) override { return ShowFile(state, false); }
  bool ShowSave(CommonDialogState& state) override { return ShowFile(state, true); }
  bool ShowColor(CommonDialogState& state) override;
  bool ShowFont(CommonDialogState& state) override;
  bool ShowPrinter(CommonDialogState& state) override;

 private:
  bool ShowFile(CommonDialogState& state, bool save);
};

// Prints to the system's default printer. A document begins with the first
// picture and goes to the printer at EndDoc; KillDoc drops it.
class QtPrinter : public IPrinter {
 public:
  QtPrinter();
  ~QtPrinter() override;

  int Orientation() const override;
  void setOrientation(int orientation) override;
  float Width() const override;
  float Height() const override;
  float ScaleWidth() const override;
  float ScaleHeight() const override;
  void PaintPicture(const Image& picture, float x, float y, float width, float height) override;
  void EndDoc() override;
  void KillDoc() override;

 private:
  QPrinter& printer() const;  // VbError(kErrPrinter) without a printer
  void finish();

  int orientation_ = 1;
  mutable std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
};

class QtScreen : public IScreen {
 public:
  ~QtScreen() override;
  float Width() const override;
  float Height() const override;
  float TwipsPerPixelX() const override;
  float TwipsPerPixelY() const override;
  int MousePointer() const override { return pointer_; }
  void setMousePointer(int shape) override;

 private:
  int pointer_ = vbDefault;
  bool overridden_ = false;
};

class QtFolders : public IFolders {
 public:
  std::string DocumentsFolder() const override;
  std::string ProgramFolder() const override;
  std::string DataFolder() const override;
  bool OpenDocument(const std::string& path) override;
};

class QtClock : public IClock {
 public:
  DateTime Now() const override;
};

// Widths are kept per font and text: the windows measure the same captions
// and menu titles again at every change of their layout, and shaping a text
// costs far more than looking it up.
class QtTextMetrics : public ITextMetrics {
 public:
  float TextWidth(const std::string& text, const FontStyle& font) const override;
  float TextHeight(const std::string& text, const FontStyle& font) const override;

 private:
  mutable std::unordered_map<std::string, float> widths_;
};

// Leaves every event loop and so ends the program; without a running loop
// the process exits at once.
class QtProgramControl : public IProgramControl {
 public:
  void EndNow(int exitCode = 0) override;
  bool Ended() const override { return ended_; }
  int exitCode() const { return exitCode_; }

 private:
  bool ended_ = false;
  int exitCode_ = 0;
};

Services MakeQtServices();

}  // namespace kv
