#include "app/frm_about_kvl.h"

#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {
constexpr Single kBase = 4000;  // base size of the page, twips
}

frmAboutKvl::frmAboutKvl(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name), Pic1(add<PictureBox>("Pic1")), program_(program) {
  setBorderStyle(vbFixedSingle);
  setBackColor(RGB(255, 255, 255));
  // The page is printed once per activation; the window keeps it when the
  // screen repaints.
  setAutoRedraw(true);
  Pic1.setBorderStyle(0);
  // Without a persistent image of its own, the box paints its picture again
  // whenever the screen repaints it.
  Pic1.Paint = [this] { PaintAboutPicture(); };
}

void frmAboutKvl::Form_Load() {
  setCaption("AboutKvl");
  if (Form* main = windows().loadedForm(win::FormH)) setIcon(main->Icon());
}

void frmAboutKvl::Form_Activate() { DrawAboutPage(); }

void frmAboutKvl::PaintAboutPicture() {
  if (!pPicture.isNull()) Pic1.PaintPicture(pPicture, 0, 0, kBase, kBase);
}

void frmAboutKvl::DrawAboutPage() {
  const FolderState& folders = program_.folders();
  const HeadingState& headings = program_.headings();
  SkipOnError([&] { Pic1.setAutoRedraw(false); });
  SkipOnError([&] {
    setWidth(kBase);
    setHeight(static_cast<Single>(1.7 * kBase));
  });
  Pic1.setTop(800);
  Pic1.setHeight(static_cast<Single>(0.5 * kBase));
  Pic1.setWidth(kBase - 400);
  Pic1.setLeft((ScaleWidth() - Pic1.Width()) / 2);
  const Single x = static_cast<Single>(CLng(Pic1.Left()));
  Pic1.setPicture(kv::Image());
  Pic1.Cls();

  // The picture is scaled to B x B whatever its proportions; the box shows
  // its upper left part. A missing picture is reported once; the lines are
  // printed all the same.
  pPicture = kv::Image();
  if (!SkipOnError([&] { pPicture = LoadPicture(folders.gDocAboutPicture); })) {
    if (!pMissingShown) {
      pMissingShown = true;
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 31), vbOKOnly);
    }
  }
  PaintAboutPicture();

  auto printLines = [&](Color color, Single top, std::initializer_list<std::string> lines) {
    setFont(FontStyle{"ms sans serif", 8, false});
    setForeColor(color);
    setCurrentY(top);
    for (const std::string& line : lines) {
      setCurrentX(x);
      Print(line);
    }
  };
  auto about = [&](int n) -> std::string { return program_.txt(Tbl::gTxtAbout, n); };
  printLines(RGB(0, 0, 0), static_cast<Single>(0.45 * Height()), {about(13), about(14), about(15), about(16), about(17)});
  printLines(RGB(0, 0, 255), static_cast<Single>(0.7 * Height()),
             {about(9) + headings.gVersionTag, about(11), about(12), about(18)});
}

}  // namespace kv
