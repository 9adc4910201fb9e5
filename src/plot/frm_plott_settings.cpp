// The plot window's settings file DeckfrmPlott.BIN, the graph window's
// place, the activation with its first-start defaults, the angle mode and
// the font sizes.
#include <cmath>

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_files.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "plot/plot_state.h"

namespace kv {

namespace {

// Both names begin with a backslash because they are appended directly to gDeckFolder.
constexpr const char* kSettingsFile = "\\DeckfrmPlott.BIN";
constexpr const char* kGraphPlaceFile = "\\DeckfrmP1.BIN";
// The length check counts four bytes for each value, so a file under 48 bytes is not read. A new
// setting needs this count, the reader's indices and the writer's list changed together.
constexpr int kSettingsCount = 12;
// First-start size; the width is also the least one accepted from the file.
constexpr Single kFirstWidth = 10800;
constexpr Single kFirstHeight = 8500;
constexpr Integer kDefaultFontSize = 12;

// Back colours of the window colour numbers 1 to 38; 0 leaves the colour.
constexpr std::array<Color, 39> kWindowColours = {
    0,
    RGB(146, 146, 3),   RGB(179, 179, 4),   RGB(200, 100, 100), RGB(255, 180, 100), RGB(179, 174, 125),
    RGB(255, 180, 100), RGB(200, 180, 100), RGB(220, 180, 100), RGB(122, 177, 128), RGB(141, 120, 180),
    RGB(164, 119, 181), RGB(181, 119, 167), RGB(182, 118, 134), RGB(199, 155, 101), RGB(187, 199, 101),
    RGB(120, 200, 100), RGB(100, 122, 200), RGB(200, 200, 200), RGB(200, 200, 220), RGB(204, 96, 125),
    RGB(200, 157, 60),  RGB(255, 0, 0),     RGB(255, 60, 60),   RGB(200, 150, 100), RGB(200, 150, 150),
    RGB(130, 130, 130), RGB(100, 100, 255), RGB(150, 150, 150), RGB(200, 200, 255), RGB(0, 255, 0),
    RGB(150, 150, 90),  RGB(0, 150, 0),     RGB(0, 200, 0),     RGB(70, 255, 70),   RGB(140, 5, 170),
    RGB(200, 12, 250),  RGB(230, 150, 250), RGB(158, 170, 5),
};

// The same sizes for which ApplyFontSize finds menu items, so an accepted size has an item to
// tick.
bool ValidFontSize(Integer size) { return size == 10 || size == 12 || size == 14 || size == 16 || size == 18 || size == 20; }

}  // namespace

PlotSettings ReadPlotSettings(const std::string& path, const IScreen& screen, const EdgeAllowance& edges) {
  PlotSettings s;
  // A missing or short file is a first start: every value takes its default.
  const bool whole = FileExists(path) && FileLength(path) >= 4 * kSettingsCount;
  // Filling with -1 fails each range check below, so a file that is absent or too short needs no
  // branch of its own.
  const std::vector<Integer> v = whole ? ReadDeckValues(path, kSettingsCount, screen, edges) : std::vector<Integer>(kSettingsCount, -1);
  // The order is top, left, height, width. The four stand or fall together: a width of 10799 drops
  // the stored top and left as well, while the later values are checked one by one.
  const DeckRecord place{v[0], v[1], v[2], v[3]};
  // A missing, short or damaged file gives the first-start defaults, value by value.
  if (DeckRecordUsable(place, screen) && place.width >= kFirstWidth && place.height >= 6500) {
    s.top = place.top;
    s.left = place.left;
    s.height = place.height;
    s.width = place.width;
  } else {
    // The default place lies a twentieth of the screen from the top and left; a screen 20000 wide
    // gives 1000.
    s.top = static_cast<Integer>(std::lround(0.05 * screen.Height()));
    s.left = static_cast<Integer>(std::lround(0.05 * screen.Width()));
    s.height = static_cast<Integer>(kFirstHeight);
    s.width = static_cast<Integer>(kFirstWidth);
  }
  s.fontSize = ValidFontSize(v[4]) ? v[4] : kDefaultFontSize;
  // The bounds are those of kWindowColours, so the number can serve as its index later. Anything
  // else becomes 0, which leaves the colour unchanged.
  s.colourNumber = v[5] >= 0 && v[5] <= 38 ? v[5] : 0;
  // Only 1 stands for degrees; any other value means radians.
  s.angleMode = v[6] == 1 ? 1 : 0;
  // Places from 0 to 22 are kept; -1 or 23 becomes 4.
  s.decimalPlaces = v[7] >= 0 && v[7] <= 22 ? v[7] : 4;
  s.smartDecimalPlaces = v[8] >= 0 && v[8] <= 22 ? v[8] : 4;
  s.groupOrder = v[9] >= 1 && v[9] <= 4 ? v[9] : 1;
  s.plotMode = v[10] == 2 ? 2 : 1;
  s.coordinateMode = v[11] == 2 ? 2 : 1;
  return s;
}

// The position in this list is the file format: it must match the indices v[0] to v[11] in
// ReadPlotSettings.
void WritePlotSettings(Program& program, const std::string& path, const PlotSettings& s) {
  WriteDeckValues(program, path,
                  {s.top, s.left, s.height, s.width, s.fontSize, s.colourNumber, s.angleMode, s.decimalPlaces,
                   s.smartDecimalPlaces, s.groupOrder, s.plotMode, s.coordinateMode});
}

std::string frmPlott::SettingsPath() const { return program_.folders().gDeckFolder + kSettingsFile; }

// Gathers the values from the window and the shared state as they are now, so a caller must change
// the state first and call this after it. An error is skipped and the caller goes on.
void frmPlott::DeckHoldOnfrmPlott() {
  PlotState& plot = program_.part<PlotState>();
  SettingsState& settings = program_.settings();
  SkipOnError([&] {
    PlotSettings s;
    s.top = DeckValue(Top());
    s.left = DeckValue(Left());
    s.height = DeckValue(Height());
    s.width = DeckValue(Width());
    s.fontSize = settings.gFontSizePlott;
    s.colourNumber = gWinColorNumPlott;
    s.angleMode = settings.gPlottGradmass;
    s.decimalPlaces = settings.gDecimalPlaces;
    s.smartDecimalPlaces = settings.gDecimalPlacesSmart;
    s.groupOrder = settings.gGrupeOrdNum;
    s.plotMode = plot.gOnLinePlotMode;
    s.coordinateMode = plot.gKoorSysMode;
    WritePlotSettings(program_, SettingsPath(), s);
  });
}

// Brings the file's values into the window and the shared state, then writes them back. If reading
// fails, it returns before anything is changed.
void frmPlott::DeckOptionfrmPlott() {
  PlotState& plot = program_.part<PlotState>();
  SettingsState& settings = program_.settings();
  PlotSettings s;
  bool whole = false;
  if (!SkipOnError([&] {
        s = ReadPlotSettings(SettingsPath(), *services().screen, screenEdgeAllowance());
        // Worked out separately because ReadPlotSettings returns defaults without saying that it
        // did.
        whole = FileExists(SettingsPath()) && FileLength(SettingsPath()) >= 4 * kSettingsCount;
      }))
    return;
  // Only the window's place depends on pActivationPlace; the other settings are applied at each
  // call.
  if (pActivationPlace.Take(*this, SettingsPath(), whole))
    SkipOnError([&] { ApplyDeckRecord(*this, DeckRecord{s.top, s.left, s.height, s.width}); });
  ApplyFontSize(s.fontSize);
  settings.gPlottGradmass = s.angleMode;
  settings.gDecimalPlaces = s.decimalPlaces;
  settings.gDecimalPlacesSmart = s.smartDecimalPlaces;
  settings.gGrupeOrdNum = s.groupOrder;
  TickGroupOrder(s.groupOrder);
  plot.gOnLinePlotMode = s.plotMode;
  if (s.plotMode == 2) mnuOnLinePlot_Click();
  else mnuOffLinePlot_Click();
  plot.gKoorSysMode = s.coordinateMode;
  if (s.coordinateMode == 2) mnuPolarCoorSyst_Click();
  else mnuCartesianCoorSyst_Click();
  gWinColorNumPlott = s.colourNumber;
  if (s.colourNumber > 0) setBackColor(kWindowColours[static_cast<std::size_t>(s.colourNumber)]);
  // Read after the colour number has been applied, so the controls get the colour now in force.
  const Color window = BackColor();
  for (Control* c : std::initializer_list<Control*>{&Label1, &Label2, &LabelCoorSys, &cmdDefineVari, &cmdCls2})
    c->setBackColor(window);
  (plot.gMultiPlotflag == -1 ? cmdMPon : cmdMPoff).setBackColor(kActiveModeColor);
  for (Control* c : std::initializer_list<Control*>{
           &Frame1, &Frame1b, &cmdRun, &Label3, &LAW, &LEW, &LStep, &cmdSkalierung, &cmdAutoOn, &cmdAutoOff, &cmdX,
           &LSKxmi, &LSKxp, &Lskymi, &Lskyp, &cmdG, &cmdLineUP, &cmdLineDown, &cmdGLloeschen, &cmdUnDo, &cmdG2,
           &cmdVzeileUP, &cmdVzeileDown, &cmdVariLoeschen, &cmdUnDo2})
    c->setBackColor(window);
  // Must follow the loop above, which has just given cmdAutoOn the window colour.
  if (plot.gAutoScaleflag == -1) cmdAutoOn.setBackColor(kAutoScaleOnColor);
  // Writes the checked values back, so one that was out of range is replaced by its default in the
  // file.
  DeckHoldOnfrmPlott();
}

void frmPlott::DeckOptionfrmP1() {
  FormP1& graph = GraphWindow();
  SkipOnError([&] {
    const DeckRecord r = ReadDeckRecord(program_.folders().gDeckFolder + kGraphPlaceFile, graph);
    // Same order as in the file: top 3500, left 6000, height and width 6000. It is used when the
    // stored top is 5 or less, the width is 0 or the record is not usable on this screen.
    const DeckRecord standard{3500, 6000, 6000, 6000};
    if (r.top <= 5 || r.width == 0 || !DeckRecordUsable(r, *services().screen)) {
      graph.Move(standard.left, standard.top, standard.width, standard.height);
    } else {
      ApplyDeckRecord(graph, r);
      // Any other place was the user's; the standard one is kept at every run.
      if (r != standard) graph.takePlaceAsUsers();
    }
    // Follows either branch, as both may change the window's size.
    graph.FitCanvasToWindow();
  });
}

// Sets colours, captions and the scaling frame back by hand and leaves the other defaults to the
// first-start branch of Form_Activate.
void frmPlott::mnuResetWindow_Click() {
  SkipOnError([&] { ReplaceFile(program_, SettingsPath(), ""); });
  SkipOnError([&] { setWindowState(vbNormal); });
  setBackColor(kPlotWindowColor);
  SkipOnError([&] {
    FormP1& graph = GraphWindow();
    graph.Move(5500, 3500, 7000, 7000);
    graph.FitCanvasToWindow();
  });
  const Color window = BackColor();
  for (Control* c : std::initializer_list<Control*>{&Label1, &Label2, &LabelCoorSys, &cmdDefineVari, &cmdMPon})
    c->setBackColor(window);
  cmdMPoff.setBackColor(kActiveModeColor);
  for (Control* c : std::initializer_list<Control*>{
           &Frame1, &Frame1b, &cmdRun, &cmdCls, &cmdCls2, &Label3, &LAW, &LEW, &LStep, &cmdSkalierung, &cmdAutoOn,
           &cmdAutoOff, &cmdX, &LSKxmi, &LSKxp, &Lskymi, &Lskyp, &cmdG, &cmdLineUP, &cmdLineDown, &cmdGLloeschen,
           &cmdUnDo, &cmdG2, &cmdVzeileUP, &cmdVzeileDown, &cmdVariLoeschen, &cmdUnDo2})
    c->setBackColor(window);
  // Must be cleared before Form_Activate: that stores the number and reads it back, so the old
  // colour would otherwise return.
  gWinColorNumPlott = 0;
  Frame1b.setVisible(false);
  cmdSkalierung.setVisible(true);
  cmdSkalierung.setCaption(program_.txt(Tbl::gTxtPlotCap, 20));
  for (const auto& [button, element] : std::initializer_list<std::pair<CommandButton*, int>>{
           {&cmdRun, 1}, {&cmdGLloeschen, 13}, {&cmdLineDown, 9}, {&cmdLineUP, 10}, {&cmdG, 21},
           {&cmdVariLoeschen, 13}, {&cmdVzeileDown, 9}, {&cmdVzeileUP, 10}, {&cmdG2, 21}})
    button->setCaption(program_.txt(Tbl::gTxtCap, element));
  // Zero makes the following Form_Activate take its first-start branch again.
  program_.navigation().gFirstStartflag = 0;
  Form_Activate();
}

void frmPlott::ApplyFontSize(Integer size) {
  SettingsState& st = program_.settings();
  st.gFontSizePlott = size;
  // Goes through 10, 12 and so on to 20 in both menus and ticks just the matching items; 12 ticks
  // mnuFontSize12 and mnuTovikFontSize12.
  for (int n = 10; n <= 20; n += 2) {
    findMenu("mnuFontSize" + std::to_string(n)).setChecked(n == size);
    findMenu("mnuTovikFontSize" + std::to_string(n)).setChecked(n == size);
  }
  rText1.setFontSize(size);
  rText2.setFontSize(size);
  // Measured after the new size is set. rText2 gets its height from rText1 in FitStoreLists.
  rText1.setHeight(services().textMetrics->TextHeight("X", rText1.Font()) + 150);
}

void frmPlott::mnuFontSize_Click(Integer size) {
  ApplyFontSize(size);
  DeckHoldOnfrmPlott();
  // The input line's height has changed and the rows below are placed from it, so the layout has
  // to run again.
  Form_Resize();
}

void frmPlott::TickGroupOrder(Integer order) {
  const char* items[4][2] = {{"mnuAufsteigendUndX", "mnuTovikAufsteigendUndX"},
                             {"mnuAbsteigendUndX", "mnuTovikAbsteigendUndX"},
                             {"mnuXUndAufsteigend", "mnuTovikXUndAufsteigend"},
                             {"mnuXUndAbsteigend", "mnuTovikXUndAbsteigend"}};
  // Orders count from 1 and the table from 0, so order 2 ticks the second pair and clears the
  // other three.
  for (int i = 0; i < 4; ++i)
    for (const char* name : items[i]) findMenu(name).setChecked(i + 1 == order);
}

void frmPlott::mnuGroupOrder_Click(Integer order) {
  program_.settings().gGrupeOrdNum = order;
  TickGroupOrder(order);
  DeckHoldOnfrmPlott();
}

void frmPlott::RaiseGradmassClick() { SetAngleMode(true); }

void frmPlott::RaiseBogenmassClick() { SetAngleMode(false); }

// Keeps menus, coordinate label and the two flags in step with the unit. It does not write the
// file; that is left to the caller.
void frmPlott::SetAngleMode(bool degrees) {
  SettingsState& st = program_.settings();
  st.gPlottGradmass = degrees ? 1 : 0;
  // The item of the unit in force says so; the other names its unit.
  const std::string degreeItem = program_.txt(Tbl::gTxtCap, degrees ? 33 : 5);
  const std::string radianItem = program_.txt(Tbl::gTxtCap, degrees ? 6 : 34);
  for (const char* n : {"mnuGradmass", "mnuTovikGradmass"}) findMenu(n).setCaption(degreeItem);
  // Polar coordinates decide the label's colour first; the unit matters only for Cartesian ones.
  const bool polar = st.gPolarflag == -1;
  ShowCoordinateLabel(polar, degrees, polar ? kPolarLabelColor : (degrees ? RGB(0, 0, 0) : kRadianLabelColor));
  for (const char* n : {"mnuBogenmass", "mnuTovikBogenmass"}) findMenu(n).setCaption(radianItem);
  for (const char* n : {"mnuGradmass", "mnuTovikGradmass"}) findMenu(n).setChecked(degrees);
  for (const char* n : {"mnuBogenmass", "mnuTovikBogenmass"}) findMenu(n).setChecked(!degrees);
  // The flags use -1 for true and 0 for false, and exactly one of them is set.
  st.gDEGflag = degrees ? -1 : 0;
  st.gRADflag = degrees ? 0 : -1;
}

void frmPlott::ShowCoordinateLabel(bool polar, bool degrees, Color colour) {
  LabelCoorSys.setForeColor(colour);
  // Built from four texts: the coordinate system, a slash, the unit and a closing word. Cartesian
  // with degrees takes elements 7, 2 and 4.
  LabelCoorSys.setCaption(program_.txt(Tbl::gTxtPlotCap, polar ? 38 : 7) + " / " +
                          program_.txt(Tbl::gTxtPlotCap, degrees ? 2 : 3) + " " + program_.txt(Tbl::gTxtPlotCap, 4));
  LabelCoorSys.setAutoSize(true);
}

// On a first start the defaults are set and stored before DeckOptionfrmPlott reads the file, so
// both cases then follow the same path. Each risky step is skipped on error by itself and does not
// hold up the rest.
void frmPlott::Form_Activate() {
  NavigationState& navigation = program_.navigation();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  ++pActivateCount;
  if (navigation.gFirstStartflag == 0) {
    navigation.gFirstStartflag = 1;
    settings.gDecimalPlaces = 4;
    SkipOnError([&] { mnuCartesianCoorSyst_Click(); });
    SkipOnError([&] { mnuOffLinePlot_Click(); });
    SkipOnError([&] { RaiseBogenmassClick(); });
    SkipOnError([&] { ApplyFontSize(kDefaultFontSize); });
    SkipOnError([&] { mnuGroupOrder_Click(1); });
    setBackColor(kPlotWindowColor);
    SkipOnError([&] {
      Move(static_cast<Single>(0.05 * services().screen->Width()), static_cast<Single>(0.05 * services().screen->Height()),
           kFirstWidth, kFirstHeight);
    });
    DeckHoldOnfrmPlott();
    handOver.gSmartHostKey = "SmartatPlott";
    if (Form* smart = windows().loadedForm(win::smallfrm4)) SkipOnError([&] { smart->setVisible(false); });
    DeckHoldOnfrmPlott();
  }
  DeckOptionfrmPlott();
  setBackColor(kPlotWindowColor);
  // DeckOptionfrmPlott only stores the angle mode; the captions, ticks and flags that go with it
  // are set here.
  if (settings.gPlottGradmass == 1) SkipOnError([&] { RaiseGradmassClick(); });
  else SkipOnError([&] { RaiseBogenmassClick(); });
  rText1.setFontName("Arial");
  rText1.setFontBold(true);
  if (Visible()) SkipOnError([&] { rText1.SetFocus(); });
  DeckHoldOnfrmPlott();
  // On the very first activation the focus goes on from rText1 to the variable's name field; later
  // ones leave it in the input line.
  if (pActivateCount == 1 && Visible()) SkipOnError([&] { TextLVari.SetFocus(); });
}

}  // namespace kv
