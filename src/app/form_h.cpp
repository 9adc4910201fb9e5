#include "app/form_h.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "calc/pocket/pocket_state.h"
#include "common/documents.h"
#include "common/folder_hold.h"
#include "common/shown_stores.h"
#include "common/folder_state.h"
#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/help_pages.h"
#include "common/layout_state.h"
#include "common/line_text.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/smart_hosting.h"
#include "common/store_left_lines.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// The shell's own messages, after gTxtMsg(1) "Error! ".
constexpr const char* kFolderNotCreated = "The folder could not be created:";
constexpr const char* kWindowNotOpened = "The window could not be opened:";
constexpr const char* kSettingsNotReset = "The settings folder could not be reset:";

// Black, so that the resting version label (black, its dot in the window's
// colour) cannot be seen, and the white heading stands out.
constexpr Color kMainBackColor = RGB(0, 0, 0);

std::string Framed(const std::string& text) { return "<      " + text + "      >"; }

// Folder paths lose doubled separators (a Documents folder at a root joins
// to "//KVLsys"); the copies gDeckFolder and gDataFolder keep them.
std::string RepairFolderPath(std::string path) {
  path = Replace(path, ":\\\\", ":\\");
  path = Replace(path, "\\\\", "\\");
  while (InStr(path, "//") > 0) path = Replace(path, "//", "/");
  return path;
}

}  // namespace

FormH::FormH(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      Text1(add<TextBox>("Text1")),
      Label1(add<Label>("Label1")),
      Label2(add<Label>("Label2")),
      cmdLabel2Malen(add<CommandButton>("cmdLabel2Malen")),
      cmdfRechner(add<CommandButton>("cmdfRechner")),
      cmdFkt(add<CommandButton>("cmdFkt")),
      cmdMatrizen(add<CommandButton>("cmdMatrizen")),
      cmdLGL(add<CommandButton>("cmdLGL")),
      cmdInterPo(add<CommandButton>("cmdInterPo")),
      cmdZins(add<CommandButton>("cmdZins")),
      cmdTRechner(add<CommandButton>("cmdTRechner")),
      cmdMalen(add<CommandButton>("cmdMalen")),
      mnuZusatzpro(add<Menu>("mnuZusatzpro")),
      mnuReset(add<Menu>("mnuReset")),
      mnuResetAll(add<Menu>("mnuResetAll")),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuEnd(add<Menu>("mnuEnd")),
      program_(program) {
  // The window design.
  setBackColor(kMainBackColor);
  Text1.setVisible(false);
  Label1.setBackStyle(0);
  Label1.Move(614, 3475, 6000, 285);
  Label1.setFont(FontStyle{"MS Sans Serif", 9.75f, true});
  Label1.setForeColor(RGB(255, 255, 255));
  Label2.setVisible(false);
  cmdLabel2Malen.setVisible(false);
  cmdfRechner.setCaption("Universalrechner");
  cmdFkt.setCaption("Plotten");
  cmdMatrizen.setCaption("Matrizen");
  cmdLGL.setCaption("Lineare Gleichungssysteme");
  cmdInterPo.setCaption("Interpolation");
  cmdZins.setCaption("Zinsrechnung");
  cmdTRechner.setCaption("Taschenrechner");
  cmdMalen.setCaption("Malen");
  for (CommandButton* b : {&cmdInterPo, &cmdZins, &cmdTRechner, &cmdMalen}) b->setVisible(false);
  mnuZusatzpro.setCaption("Zusatzprogramme");
  mnuReset.setCaption("&Reset");
  mnuResetAll.setCaption("Reset&All");
  mnuHelp.setCaption("&Hilfe");
  mnuInfo.setCaption("&Info");
  mnuAboutKVL.setCaption("&About");
  mnuEnd.setCaption("&Ende");

  cmdfRechner.Click = [this] { cmdfRechner_Click(); };
  cmdFkt.Click = [this] { cmdFkt_Click(); };
  cmdMatrizen.Click = [this] { cmdMatrizen_Click(); };
  cmdLGL.Click = [this] { cmdLGL_Click(); };
  cmdInterPo.Click = [this] { cmdInterPo_Click(); };
  cmdZins.Click = [this] { cmdZins_Click(); };
  cmdTRechner.Click = [this] { cmdTRechner_Click(); };
  cmdMalen.Click = [this] { cmdMalen_Click(); };
  cmdLabel2Malen.Click = [this] { cmdLabel2Malen_Click(); };
  Label2.DblClick = [this] { Label2_DblClick(); };
  mnuZusatzpro.Click = [this] { mnuZusatzpro_Click(); };
  mnuReset.Click = [this] { mnuReset_Click(); };
  mnuResetAll.Click = [this] { mnuResetAll_Click(); };
  mnuInfo.Click = [this] { mnuInfo_Click(); };
  mnuAboutKVL.Click = [this] { mnuAboutKVL_Click(); };
  mnuEnd.Click = [this] { mnuEnd_Click(); };
  ShowInfoPagefrmH = [this] { kv::ShowInfoPagefrmH(program_); };
}

FormH::Placement FormH::StartPlacement(Single screenWidth, Single screenHeight, Single baseWidth, Single baseHeight,
                                       Single top, Single left) {
  Placement p{top, left, static_cast<Single>(baseHeight * 0.92), baseWidth};
  if (screenWidth < 12200) {
    p.height = static_cast<Single>(baseHeight * 0.77);
    p.width = static_cast<Single>(baseWidth * 0.85);
  }
  if (screenHeight - p.height > 0) p.top = static_cast<Single>((screenHeight - p.height) * 0.25);
  if (screenWidth - p.width > 0) p.left = (screenWidth - p.width) / 2;
  return p;
}

// ---- start-up ----

void FormH::Form_Load() {
  FolderState& folders = program_.folders();
  LayoutState& layout = program_.layout();
  NavigationState& navigation = program_.navigation();
  PocketState& pocket = program_.part<PocketState>();
  SmartHandOverState& handOver = program_.smartHandOver();

  // The folders come first, before any other window loads, so that no
  // settings file is written before the folder paths exist.
  SkipOnError([&] { pDocBuffer = services().folders->DocumentsFolder(); });
  layout.gListRefWidth = 12000;
  SkipOnError([&] {
    std::string path = Trim(pDocBuffer);
    path = path.substr(0, path.find('\0'));
    Text1.setText(path);
  });
  const std::string documents = Trim(Text1.Text());
  folders.gSysFolder = documents + "/" + "KVLsys";
  folders.gUserFolder = documents + "/" + "KVLuser";
  folders.gDataFolder = folders.gUserFolder;
  folders.gDeckFolder = folders.gSysFolder;
  Text1.setVisible(false);
  // Before any file of the folder is read or written.
  if (!TakeFolderLock(documents)) return;
  InstallFolder();
  // A first start writes the defaults it gives every window, nothing the
  // user chose: they need not wait for the disk.
  std::shared_ptr<DefaultRecordsWritten> defaults;
  if (navigation.gFirstStartflag == 0) defaults = std::make_shared<DefaultRecordsWritten>(program_);
  // A save cut off before its rename (the program ended in its middle)
  // leaves a hidden temporary copy as large as the file; it goes now. A
  // store's may hold lines another program wrote: they go back into it.
  for (const std::string* folder : {&folders.gSysFolder, &folders.gUserFolder}) {
    SkipOnError([&] { RemoveStaleTempFiles(program_, *folder); });
    SkipOnError([&] { TakeInLeftStoreLines(program_, *folder); });
  }

  // The universal calculator's edit windows load hidden at start-up.
  for (WindowId<Form> name : {win::frmUniEdit1, win::frmUniEdit2}) {
    if (windows().isRegistered(name)) SkipOnError([&] { windows().form(name).setVisible(false); });
  }

  Label2.setVisible(false);
  cmdLabel2Malen.setVisible(false);
  program_.FillTextTables();
  SkipOnError([&] { setCaption(program_.txt(Tbl::gTxtCap, 18)); });
  SkipOnError([&] { SetHeadingLines(program_); });
  SkipOnError([&] { SetDocPaths(program_); });

  layout.gBoxBackColor = RGB(255, 255, 255);
  layout.gWinBackColor = RGB(180, 180, 180);
  layout.gListBackColor = RGB(255, 255, 255);
  layout.gInfoBackColor = RGB(255, 255, 255);
  pocket.gTRechnerFromHflag = 0;
  navigation.gFmTabFromUniflag = 0;
  navigation.gFmTabFromZRflag = 0;
  setScaleMode(vbTwips);
  layout.gScaleX = 1.0;
  layout.gScaleY = 1.0;
  for (CommandButton* b : {&cmdTRechner, &cmdMalen, &cmdZins, &cmdInterPo}) b->setVisible(true);

  auto txt = [&](Tbl t, int n) -> const std::string& { return program_.txt(t, n); };
  mnuHelp.setCaption(txt(Tbl::gTxtMenu, 58));
  mnuInfo.setCaption(txt(Tbl::gTxtMenu, 58));
  mnuAboutKVL.setCaption(txt(Tbl::gTxtMenu, 63));
  mnuEnd.setCaption(txt(Tbl::gTxtMenu, 1));
  mnuReset.setCaption(txt(Tbl::gTxtMenu, 9));
  mnuResetAll.setCaption(txt(Tbl::gTxtMenu, 32));

  cmdTRechner.setCaption(txt(Tbl::gTxtModuleName, 3));
  cmdZins.setCaption(txt(Tbl::gTxtModuleName, 4));
  cmdLGL.setCaption(txt(Tbl::gTxtModuleName, 5));
  cmdMatrizen.setCaption(txt(Tbl::gTxtModuleName, 6));
  cmdFkt.setCaption(txt(Tbl::gTxtModuleName, 7));
  cmdfRechner.setCaption(txt(Tbl::gTxtModuleName, 8));
  cmdInterPo.setCaption(txt(Tbl::gTxtModuleName, 16));

  pModuleCaption[5] = cmdfRechner.Caption();
  pModuleCaption[6] = cmdFkt.Caption();
  pModuleCaption[7] = cmdMatrizen.Caption();
  pModuleCaption[8] = cmdLGL.Caption();
  pModuleCaption[9] = cmdZins.Caption();
  pModuleCaption[10] = cmdTRechner.Caption();
  pModuleCaption[4] = cmdInterPo.Caption();

  cmdfRechner.setToolTipText(txt(Tbl::gTxtModuleTip, 1));
  cmdFkt.setToolTipText(txt(Tbl::gTxtModuleTip, 2));
  cmdLGL.setToolTipText(txt(Tbl::gTxtModuleTip, 3));
  cmdMalen.setToolTipText(txt(Tbl::gTxtModuleTip, 4));
  cmdMatrizen.setToolTipText(txt(Tbl::gTxtModuleTip, 5));
  cmdZins.setToolTipText(txt(Tbl::gTxtModuleTip, 6));
  cmdTRechner.setToolTipText(txt(Tbl::gTxtModuleTip, 7));
  cmdInterPo.setToolTipText(txt(Tbl::gTxtModuleTip, 8));

  layout.gBaseWidth = 11900;
  layout.gBaseHeight = 9000;
  pRefHeight = 9000;
  pRefWidth = CInt(layout.gBaseWidth);

  const IScreen& screen = *services().screen;
  const Placement start = StartPlacement(screen.Width(), screen.Height(), layout.gBaseWidth, layout.gBaseHeight, Top(), Left());
  SkipOnError([&] { setHeight(start.height); });
  SkipOnError([&] { setWidth(start.width); });
  RestingVersionLabel(static_cast<Single>(layout.gBaseHeight * 0.5426));
  SkipOnError([&] { setTop(start.top); });
  SkipOnError([&] { setLeft(start.left); });

  cmdfRechner.setTabIndex(0);
  cmdFkt.setTabIndex(1);
  cmdMatrizen.setTabIndex(2);
  cmdLGL.setTabIndex(3);
  cmdInterPo.setTabIndex(4);
  cmdZins.setTabIndex(5);
  cmdTRechner.setTabIndex(6);

  Show();
  // The hidden windows prepared beside the smart calculator are not needed
  // to draw this one: they follow once it is drawn, still writing only
  // defaults, and before anything may read what they write.
  if (handOver.gSmartInitflag == 0 && InitSmartAtHosts)
    windows().afterDrawn([prepare = InitSmartAtHosts, defaults] { SkipOnError([&] { prepare(); }); });
}

bool FormH::TakeFolderLock(const std::string& documents) {
  // The lock is on the Documents folder itself, which the program never
  // deletes: no file of a lock stands in the settings folder, so nothing in
  // its place keeps the lock off, and Reset All leaves the lock alone. A
  // missing Documents folder is made now with the settings folder, so that
  // the lock comes before the stores are touched; InstallFolder names the
  // folder where it cannot be made.
  const std::string folder = documents.empty() ? "/" : documents;
  if (!FolderExists(folder) && !FolderBarred(folder))
    SkipOnError([&] { CreateFolder(program_, RepairFolderPath(program_.folders().gSysFolder)); });
  if (HoldDocumentsFolder(program_, folder)) {
    OnFolderMadeAnew(program_, TakeShownStores);
    return true;
  }
  windows().End(1);
  return false;
}

void FormH::InstallFolder() {
  FolderState& folders = program_.folders();
  NavigationState& navigation = program_.navigation();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  folders.gUserFolder = RepairFolderPath(folders.gUserFolder);
  folders.gSysFolder = RepairFolderPath(folders.gSysFolder);

  // A folder that cannot be created is reported once; the start-up goes on,
  // and a first run still gets its defaults.
  std::vector<std::string> notCreated;
  if (!FolderExists(folders.gSysFolder)) {
    if (!SkipOnError([&] { CreateFolder(program_, folders.gSysFolder); })) notCreated.push_back(folders.gSysFolder);
  }
  if (FolderExists(folders.gUserFolder)) {
    navigation.gFirstStartflag = 1;
    handOver.gSmartInitflag = 1;
    // Until the smart calculator reads a host's state, it has the settings
    // its first activation gives on a first start: a matrix window's hidden
    // evaluator, and the smart calculator beside a window that keeps no
    // state for it, use them meanwhile (not a font of no size, no decimals).
    settings.gFontSizeSmart = kSmartFirstSettings.fontSize;
    settings.gDecimalPlacesSmart = kSmartFirstSettings.decimalPlaces;
  } else {
    settings.gDecimalPlaces = 4;
    settings.gDecimalPlacesSmart = 4;
    navigation.gFirstStartflag = 0;
    handOver.gSmartInitflag = 0;
    settings.gSmartAngleMode = 2;
    settings.gDEGflag = -1;
    settings.gPlottGradmass = 1;
    settings.gPolarflag = 0;
    settings.gGrupeOrdNum = 4;
    if (!SkipOnError([&] { CreateFolder(program_, folders.gUserFolder); })) notCreated.push_back(folders.gUserFolder);
  }
  // In a folder that may not be entered nothing could be made, as the start
  // has said.
  if (notCreated.empty() || InBarredFolder(program_, folders.gUserFolder)) return;
  for (const std::string& folder : notCreated) NoteFolderNotMade(program_, folder);
  std::string text = program_.txt(Tbl::gTxtMsg, 1) + kFolderNotCreated;
  for (const std::string& folder : notCreated) text += "\n\r" + FramedFilePath(folder);
  program_.MsgBox(text + "\n\r" + "(ErrFormH001)", vbOKOnly);
}

// ---- position ----

void FormH::DeckHoldOnfrmH() {
  WriteDeckRecord(program_, program_.folders().gDeckFolder + "/DeckfrmH.BIN", StoredPlaceOf(*this));
}

void FormH::DeckoptionfrmH() {
  const FolderState& folders = program_.folders();
  const LayoutState& layout = program_.layout();
  const DeckRecord r = ReadDeckRecord(folders.gDeckFolder + "/DeckfrmH.BIN", *this);
  const IScreen& screen = *services().screen;
  if (DeckRecordUsable(r, screen)) {
    ApplyDeckRecord(*this, r);
    return;
  }
  SkipOnError([&] { setTop(static_cast<Single>(0.1 * screen.Height())); });
  SkipOnError([&] { setLeft(static_cast<Single>(0.1 * screen.Width())); });
  SkipOnError([&] { setHeight(layout.gBaseHeight); });
  SkipOnError([&] { setWidth(layout.gBaseWidth); });
}

// ---- layout ----

std::array<FormH::ModuleCaption, 7> FormH::ModuleCaptions() {
  return {{{&cmdfRechner, 5, 10}, {&cmdFkt, 6, 11}, {&cmdMatrizen, 7, 12}, {&cmdLGL, 8, 13}, {&cmdZins, 9, 14},
           {&cmdTRechner, 10, 15}, {&cmdInterPo, 4, 17}}};
}

void FormH::SetModuleCaptions(bool longCaptions) {
  for (const ModuleCaption& c : ModuleCaptions())
    c.button->setCaption(longCaptions ? pModuleCaption[c.element] : program_.txt(Tbl::gTxtModuleName, c.shortName));
}

void FormH::ShortenCaptionsThatDoNotFit() {
  const ITextMetrics* metrics = services().textMetrics.get();
  if (!metrics) return;
  // The caption keeps clear of the button's raised edge on either side.
  const Single edge = 12 * services().screen->TwipsPerPixelX();
  for (const ModuleCaption& c : ModuleCaptions()) {
    CommandButton& b = *c.button;
    if (metrics->TextWidth(b.Caption(), b.Font()) + edge > b.Width())
      b.setCaption(program_.txt(Tbl::gTxtModuleName, c.shortName));
  }
}

void FormH::Form_Resize() {
  // A window too small for the compact widths ends the pass where a size
  // would turn negative; the buttons keep what they had.
  SkipOnError([&] {
    const Single t = TextWidth(cmdfRechner.Caption());
    if (static_cast<Single>(1.65 * t) > Width())
      SetModuleCaptions(false);
    else if (4 * TextWidth(pModuleCaption[5]) < Width())
      SetModuleCaptions(true);

    Cls();

    const double w0 = pRefWidth, h0 = pRefHeight;
    auto place = [](CommandButton& b, bool bold, Single size, double height, double width, double left, double top) {
      b.setFontBold(bold);
      b.setFontSize(size);
      b.setHeight(static_cast<Single>(height));
      b.setWidth(static_cast<Single>(width));
      b.setLeft(static_cast<Single>(left));
      b.setTop(static_cast<Single>(top));
    };
    auto below = [](const Control& c, double gap) { return c.Top() + c.Height() + gap; };
    auto rightOf = [](const Control& c) { return c.Left() + c.Width() + 50; };

    // Reference layout: fixed positions from the reference size.
    place(cmdfRechner, true, 14, 0.075 * h0, 1.35 * (0.6 * w0), CInt(0.06 * w0 - 100), 0.1 * h0);
    place(cmdFkt, false, 8, 0.07 * h0, (cmdfRechner.Width() - 100) / 4, cmdfRechner.Left(), below(cmdfRechner, 100));
    place(cmdMatrizen, false, 8, 0.07 * h0, cmdFkt.Width(), rightOf(cmdFkt), cmdFkt.Top());
    place(cmdLGL, false, 8, 0.07 * h0, cmdFkt.Width(), rightOf(cmdMatrizen), cmdFkt.Top());
    place(cmdInterPo, false, 8, 0.07 * h0, cmdFkt.Width(), rightOf(cmdLGL), cmdFkt.Top());
    Label1.setBackStyle(0);
    Label1.setCaption(program_.txt(Tbl::gTxtModuleName, 1));
    Label1.setTop(static_cast<Single>(below(cmdLGL, 0.13 * h0)));
    Label1.setLeft(CInt(0.06 * w0 - 100));
    Label1.setFontBold(true);
    Label1.setBackColor(RGB(100, 100, 100));
    Label1.setForeColor(RGB(255, 255, 255));
    Label1.setVisible(true);
    place(cmdZins, false, 8, 0.6 * (0.07 * h0), cmdFkt.Width(), cmdFkt.Left(), below(Label1, 100));
    place(cmdTRechner, false, 8, 0.6 * (0.07 * h0), cmdFkt.Width(), cmdZins.Left(), below(cmdZins, 100));

    // Compact layout when the window is small against the screen.
    const IScreen& screen = *services().screen;
    if (static_cast<Single>(0.6 * screen.Width()) > Width() || static_cast<Single>(0.6 * screen.Height()) > Height()) {
      const double w = Width();
      cmdfRechner.setFontBold(true);
      cmdfRechner.setFontSize(10);
      cmdfRechner.setWidth(static_cast<Single>(w - 2 * (0.01 * w) - 100));
      cmdfRechner.setLeft(static_cast<Single>(0.01 * w));
      cmdfRechner.setTop(50);
      place(cmdFkt, false, 8, 0.07 * h0, (cmdfRechner.Width() - 100) / 3, cmdfRechner.Left(), below(cmdfRechner, 100));
      place(cmdMatrizen, false, 8, 0.07 * h0, cmdFkt.Width(), rightOf(cmdFkt), cmdFkt.Top());
      place(cmdLGL, false, 8, 0.07 * h0, cmdFkt.Width(), rightOf(cmdMatrizen), cmdFkt.Top());
      Label1.setVisible(false);
      place(cmdZins, false, 8, cmdFkt.Height(), (cmdfRechner.Width() - 100) / 3, cmdFkt.Left(), below(cmdFkt, 50));
      place(cmdTRechner, false, 8, cmdZins.Height(), cmdZins.Width(), rightOf(cmdZins), cmdZins.Top());
      place(cmdInterPo, false, 8, cmdZins.Height(), cmdFkt.Width(), rightOf(cmdTRechner), cmdZins.Top());
    }
  });
  // The reference widths measured the window's font; a long caption that the
  // button's own font makes wider than the button takes the short name.
  SkipOnError([&] { ShortenCaptionsThatDoNotFit(); });
  cmdMalen.setVisible(false);
}

// ---- activation, click and end ----

void FormH::Form_Activate() {
  const std::string path = program_.folders().gDeckFolder + "/DeckfrmH.BIN";
  if (pActivationPlace.Take(*this, path, *services().screen)) DeckoptionfrmH();
}

void FormH::Form_Click() { Cls(); }

void FormH::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)unloadMode;
  if (!ProgramMayEnd(program_)) {
    cancel = 1;
    return;
  }
  DeckHoldOnfrmH();
  EndProgram(program_);
}

void FormH::mnuEnd_Click() { Unload(vbFormCode); }

// ---- navigation ----

void FormH::ShowOpenFailure(const std::string& what) {
  program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kWindowNotOpened + "\n\r" + Framed(what) + "\n\r" + "(ErrFormH002)",
                  vbOKOnly);
  SkipOnError([&] { Show(); });
}

template <class F>
void FormH::OpenModule(WindowId<Form> window, F&& show) {
  try {
    show(windows().form(window));
  } catch (const std::exception&) {
    ShowOpenFailure(window.name);
  }
}

void FormH::cmdfRechner_Click() {
  DeckHoldOnfrmH();
  Hide();
  OpenModule(win::form4, [&](Form& calculator) {
    calculator.Show();
    if (windows().isRegistered(win::smallfrm4)) windows().form(win::smallfrm4).Hide();
    if (auto* input = calculator.findControl(host::form4::rText1.control)) {
      input->SetFocus();
      // Empty, not blanks: a line typed after a click into the field would
      // otherwise be stored with the blanks in front.
      input->setText("");
    }
  });
}

void FormH::cmdFkt_Click() {
  SkipOnError([&] { DeckHoldOnfrmH(); });
  SkipOnError([&] { Hide(); });
  OpenModule(win::frmPlott, [&](Form& plot) {
    plot.setVisible(true);
    if (auto* variable = plot.findControl(host::frmPlott::TextLVari.control)) SkipOnError([&] { variable->SetFocus(); });
  });
}

void FormH::cmdMatrizen_Click() {
  DeckHoldOnfrmH();
  OpenModule(win::formMatrixDeck, [&](Form& menu) {
    menu.setVisible(true);
    Hide();
  });
}

void FormH::cmdLGL_Click() {
  DeckHoldOnfrmH();
  Hide();
  OpenModule(win::frmLGS, [](Form& f) { f.Show(); });
}

void FormH::cmdInterPo_Click() {
  DeckHoldOnfrmH();
  Hide();
  OpenModule(win::frmInterPo, [](Form& f) { f.setVisible(true); });
}

void FormH::cmdZins_Click() {
  DeckHoldOnfrmH();
  Hide();
  OpenModule(win::FormZR, [](Form& f) { f.Show(); });
}

void FormH::cmdTRechner_Click() {
  DeckHoldOnfrmH();
  program_.part<PocketState>().gTRechnerKey = "Deckfrm100";
  Hide();
  program_.part<PocketState>().gTRechnerFromHflag = 1;
  OpenModule(win::form1, [](Form& f) { f.Show(); });
}

void FormH::cmdMalen_Click() {
  DeckHoldOnfrmH();
  Hide();
  OpenModule(win::Form3, [](Form& f) { f.Show(); });
}

// ---- menus ----

void FormH::mnuInfo_Click() {
  SkipOnError([&] { windows().form(win::frmInfo).Hide(); });
  if (ShowInfoPagefrmH) ShowInfoPagefrmH();
}

void FormH::mnuAboutKVL_Click() {
  Form& about = windows().form(win::frmAboutKvl);
  about.ZOrder(vbBringToFront);
  ZOrder(vbSendToBack);
  about.setVisible(true);
}

void FormH::mnuReset_Click() {
  const FolderState& folders = program_.folders();
  const LayoutState& layout = program_.layout();
  SkipOnError([&] { DeleteFile(program_, folders.gDeckFolder + "/DeckfrmH.BIN"); });
  SkipOnError([&] { setWindowState(vbNormal); });
  SkipOnError([&] { setWidth(layout.gBaseWidth); });
  SkipOnError([&] { setHeight(static_cast<Single>(layout.gBaseHeight * 0.92)); });
  const IScreen& screen = *services().screen;
  if (screen.Height() - Height() > 0) SkipOnError([&] { setTop(static_cast<Single>(screen.Height() * 0.1)); });
  if (screen.Width() - Width() > 0) SkipOnError([&] { setLeft(static_cast<Single>(screen.Width() * 0.1)); });
}

void FormH::mnuResetAll_Click() {
  const std::string& folder = program_.folders().gDeckFolder;
  // A folder another program holds is left to it, said at every click.
  const UserAction action(program_);
  if (!MayWriteForUser(program_, folder)) return;
  bool done = true;
  if (FolderExists(folder)) done = SkipOnError([&] { DeleteFolder(program_, folder); });
  // Created again even when the deletion stopped part way.
  if (!FolderExists(folder)) done = SkipOnError([&] { CreateFolder(program_, folder); }) && done;
  if (!done)
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kSettingsNotReset + "\n\r" + FramedFilePath(folder) + "\n\r" +
                        "(ErrFormH003)",
                    vbOKOnly);
}

// ---- version label and supplementary programs ----

void FormH::RestingVersionLabel(Single top) {
  const LayoutState& s = program_.layout();
  Label2.setTop(top);
  Label2.setLeft(static_cast<Single>(s.gBaseWidth - s.gBaseWidth * 0.0708));
  Label2.setHeight(20);
  Label2.setBackColor(RGB(0, 0, 0));
  Label2.setForeColor(BackColor());
  Label2.setFontSize(8);
  Label2.setAutoSize(true);
  Label2.setVisible(true);
  Label2.setCaption(".");
}

void FormH::Label2_DblClick() {
  pLabelClicks = static_cast<Integer>(pLabelClicks + 1);
  if (pLabelClicks >= 1) {
    std::string text = "\r    Korvilon Version " + program_.headings().gVersionTag + "     \r\r";
    for (int n = 13; n <= 16; ++n) text += "    " + program_.txt(Tbl::gTxtAbout, n) + "\r";
    Label2.setCaption(text);
    Label2.setTop(static_cast<Single>(Height() * 0.5));
    Label2.setLeft(static_cast<Single>(Width() * 0.5));
    Label2.setAutoSize(true);
    Label2.setBackColor(RGB(200, 0, 0));
    Label2.setForeColor(RGB(0, 0, 0));
    Label2.setFontSize(8);
    cmdLabel2Malen.setBackColor(Label2.BackColor());
    cmdLabel2Malen.setCaption(program_.txt(Tbl::gTxtModuleName, 2));
    cmdLabel2Malen.setFontBold(false);
    cmdLabel2Malen.setFontSize(8);
    cmdLabel2Malen.setHeight(static_cast<Single>(Label2.Height() * 0.1));
    cmdLabel2Malen.setWidth(static_cast<Single>(Label2.Width() * 0.25));
    cmdLabel2Malen.setTop(Label2.Top() + Label2.Height() - cmdLabel2Malen.Height());
    cmdLabel2Malen.setLeft(Label2.Left() + Label2.Width() - cmdLabel2Malen.Width());
    cmdLabel2Malen.setVisible(true);
    pLabelClicks = -1;
  }
  if (pLabelClicks == 0) {
    RestingVersionLabel(4500);
    cmdLabel2Malen.setVisible(false);
  }
}

void FormH::cmdLabel2Malen_Click() {
  Hide();
  RestingVersionLabel(4500);
  cmdLabel2Malen.setVisible(false);
  OpenModule(win::Form3, [](Form& f) { f.Show(); });
}

void FormH::mnuZusatzpro_Click() {
  DeckHoldOnfrmH();
  // The layout does not place the Paint button; its design place lies on
  // the universal calculator's button. It goes below the lowest of the
  // supplementary buttons, in their column and of their size.
  SkipOnError([&] {
    const Single bottom = std::max(cmdZins.Top() + cmdZins.Height(), cmdTRechner.Top() + cmdTRechner.Height());
    cmdMalen.Move(cmdZins.Left(), bottom + 100, cmdZins.Width(), cmdZins.Height());
  });
  for (CommandButton* b : {&cmdTRechner, &cmdZins, &cmdMalen}) b->setVisible(true);
}

}  // namespace kv
