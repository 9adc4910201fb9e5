// The plot window's controls, menus, load and texts.
#include "plot/frm_plott.h"

#include <filesystem>

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/heading_lines.h"
#include "common/owner_clearance.h"
#include "common/program_end.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/store_files.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "plot/graph_window.h"
#include "plot/plot_state.h"

namespace kv {

// Sets up the plot window and takes it down again. Constant tables list the menus and tie control
// names to entries of the program's text tables; the constructor creates the controls, builds the
// menus from those tables and wires the handlers. Form_Load then resets the plot state, lays out
// this window and the hidden graph window, fills the two store lists and applies the texts, with
// guarded blocks so that one failure does not stop the rest. The tables find controls by name at
// run time, so a renamed control has to be renamed there too. Form_QueryUnload saves, leaves the
// window and ends the program.
const std::array<Color, 27> kColourButtonColours = {
    0,
    RGB(120, 120, 0),  RGB(190, 190, 0),   RGB(255, 255, 0),   RGB(255, 255, 255), RGB(175, 163, 137),
    RGB(18, 132, 2),   RGB(100, 220, 100), RGB(174, 254, 163), RGB(122, 177, 128), RGB(181, 38, 163),
    RGB(234, 155, 224), RGB(255, 70, 70),  RGB(255, 140, 123), RGB(199, 155, 101), RGB(187, 199, 101),
    RGB(120, 200, 100), RGB(100, 122, 200), RGB(50, 100, 50),  RGB(180, 184, 231), RGB(204, 96, 125),
    RGB(200, 157, 60), RGB(255, 0, 0),     RGB(0, 0, 255),     RGB(0, 255, 0),     RGB(0, 0, 0),
    RGB(255, 255, 255),
};

namespace {

// One menu item to create. A parent's own row has to stand above the rows that name it, because
// BuildMenus adds the rows in order and looks the parent up among the menus already added:
// "mnuDatei" comes first, then "mnuHochformat" under it.
struct MenuRow {
  // Becomes the control's name, so it is also the key that findMenu and the other tables use.
  const char* name;
  const char* parent;  // nullptr for the menu bar
};

// The menu bar and the popup menu in the order of the window design.
constexpr MenuRow kMenus[] = {
    {"mnuDatei", nullptr},
    {"mnuHochformat", "mnuDatei"}, {"mnuQuerformat", "mnuDatei"},
    {"mnusaveFunktionsverlaufBMPFormat", "mnuDatei"}, {"mnuDruckFenster", "mnuDatei"},
    {"mnuNullGr", "mnuDatei"}, {"mnuFormelnspeichern", "mnuDatei"}, {"mnuKonstantespeichern", "mnuDatei"},
    {"mnuTeilgleichungSpeichern", "mnuDatei"}, {"mnusaveFunktionsDatenZahlenpaar", "mnuDatei"},
    {"mnuNullZ", "mnuDatei"}, {"mnuFormelnLaden", "mnuDatei"}, {"mnuKonstanteLaden", "mnuDatei"},
    {"mnuTeilgleichungLaden", "mnuDatei"}, {"mnuNull222", "mnuDatei"}, {"mnuFormelnfeldloeschen", "mnuDatei"},
    {"mnuKonstantenfeldloeschen", "mnuDatei"}, {"mnuHHH", "mnuDatei"},
    {"mnuEinstellungen", nullptr},
    {"mnuResetWindow", "mnuEinstellungen"}, {"mnuWindowColorFrame", "mnuEinstellungen"},
    {"mnuFavoriteLines", "mnuEinstellungen"}, {"mnuKommastelle", "mnuEinstellungen"},
    {"mnuNullZuer", "mnuEinstellungen"}, {"mnuOffLinePlot", "mnuEinstellungen"},
    {"mnuOnLinePlot", "mnuEinstellungen"}, {"mnuNullPl", "mnuEinstellungen"},
    {"mnuCartesianCoorSyst", "mnuEinstellungen"}, {"mnuPolarCoorSyst", "mnuEinstellungen"},
    {"mnuNullWC", "mnuEinstellungen"}, {"mnuGradmass", "mnuEinstellungen"}, {"mnuBogenmass", "mnuEinstellungen"},
    {"mnuNullBM", "mnuEinstellungen"}, {"mnuFontSize10", "mnuEinstellungen"},
    {"mnuFontSize12", "mnuEinstellungen"}, {"mnuFontSize14", "mnuEinstellungen"},
    {"mnuFontSize16", "mnuEinstellungen"}, {"mnuFontSize18", "mnuEinstellungen"},
    {"mnuFontSize20", "mnuEinstellungen"}, {"mnux11", "mnuEinstellungen"},
    {"mnuAufsteigendUndX", "mnuEinstellungen"}, {"mnuAbsteigendUndX", "mnuEinstellungen"},
    {"mnuXUndAufsteigend", "mnuEinstellungen"}, {"mnuXUndAbsteigend", "mnuEinstellungen"},
    {"mnuFixieren", nullptr},
    {"mnusettingsColorLine", nullptr},
    {"mnuFarbeUndStiftstaerke", "mnusettingsColorLine"}, {"mnu00", "mnusettingsColorLine"},
    {"mnuAchsenkreuzFarbeUndStiftstaerke", "mnusettingsColorLine"},
    {"mnuShowList", nullptr}, {"mnuPunktExtreme", nullptr}, {"mnuKurveExtreme", nullptr},
    {"mnuSpeichen", nullptr}, {"mnuLaden", nullptr}, {"mnuchangecolorForm", nullptr},
    {"mnuchangecolorfr", nullptr}, {"mnuVariList", nullptr}, {"mnuRechner", nullptr},
    {"mnuPlotDatenPaar", nullptr}, {"mnuRun", nullptr}, {"mnusmartRechner", nullptr}, {"mnuClear", nullptr},
    {"mnuTeilgleichungen", nullptr},
    {"mnuExtras", nullptr},
    {"mnuNullTeilg", "mnuExtras"}, {"mnuPlotDataSet", "mnuExtras"}, {"mnunull", "mnuExtras"},
    {"mnuPlotQurdraticSpline", "mnuExtras"}, {"mnuNull2", "mnuExtras"}, {"mnuPlotCubicSpline", "mnuExtras"},
    {"mnuPlotUniData", "mnuExtras"},
    {"mnuHelp", nullptr},
    {"mnuInfo", "mnuHelp"}, {"mnuInfoAlsPDF", "mnuHelp"}, {"mnuInfoFORerstAnwender", "mnuHelp"},
    {"mnuQuickStartGuide", "mnuHelp"}, {"mnuKvlFunktionen", "mnuHelp"}, {"mnuAboutKVL", "mnuHelp"},
    {"mnuBack", nullptr},
    {"mnuEnd", nullptr},
    {"mnuTovikPlott", nullptr},
    {"mnuaa0", "mnuTovikPlott"}, {"mnuTovikResetWindow", "mnuTovikPlott"}, {"mnull0", "mnuTovikPlott"},
    {"mnuTovikWindowColorFrame", "mnuTovikPlott"}, {"mnuTovikFarbeUndStiftstaerke", "mnuTovikPlott"},
    {"mnuTovikAchsenkreuzFarbeUndStiftstaerke", "mnuTovikPlott"}, {"mnuab00", "mnuTovikPlott"},
    {"mnuTovikOffLinePlot", "mnuTovikPlott"}, {"mnuTovikOnLinePlot", "mnuTovikPlott"},
    {"mnufff1", "mnuTovikPlott"}, {"mnuTovikCartesianCoorSyst", "mnuTovikPlott"},
    {"mnuTovikPolarCoorSyst", "mnuTovikPlott"}, {"mnudd1", "mnuTovikPlott"},
    {"mnuTovikGradmass", "mnuTovikPlott"}, {"mnuTovikBogenmass", "mnuTovikPlott"}, {"mnudd2", "mnuTovikPlott"},
    {"mnuTovikFontSize10", "mnuTovikPlott"}, {"mnuTovikFontSize12", "mnuTovikPlott"},
    {"mnuTovikFontSize14", "mnuTovikPlott"}, {"mnuTovikFontSize16", "mnuTovikPlott"},
    {"mnuTovikFontSize18", "mnuTovikPlott"}, {"mnuTovikFontSize20", "mnuTovikPlott"},
    {"mnuGr", "mnuTovikPlott"}, {"mnuTovikAufsteigendUndX", "mnuTovikPlott"},
    {"mnuTovikAbsteigendUndX", "mnuTovikPlott"}, {"mnuTovikXUndAufsteigend", "mnuTovikPlott"},
    {"mnuTovikXUndAbsteigend", "mnuTovikPlott"}, {"tappo1", "mnuTovikPlott"},
};

// Menus the window design hides and no procedure shows.
constexpr const char* kHiddenMenus[] = {
    "mnuDruckFenster", "mnusaveFunktionsDatenZahlenpaar", "mnuTeilgleichungLaden", "mnuWindowColorFrame",
    "mnuFavoriteLines", "mnuKommastelle", "mnu00", "mnuFixieren", "mnuPunktExtreme", "mnuKurveExtreme",
    "mnuSpeichen", "mnuLaden", "mnuchangecolorForm", "mnuchangecolorfr", "mnuVariList", "mnuRechner",
    "mnuPlotDatenPaar", "mnuRun", "mnuClear", "mnuPlotUniData", "mnuInfoAlsPDF", "mnuInfoFORerstAnwender",
    "mnuQuickStartGuide", "mnuTovikPlott", "mnuTovikWindowColorFrame",
};

// The store menus' Ctrl keys of the window design. A hidden item keeps its
// key, which does nothing while no procedure shows the item.
constexpr struct {
  // Has to match a name in kMenus, since BuildMenus looks it up after adding the menus.
  const char* menu;
  // The letters differ from row to row. Y and B stay out of this table because the window takes
  // Ctrl+Y and Ctrl+B itself in Form_KeyUp.
  char key;
} kShortcuts[] = {
    {"mnuFormelnspeichern", 'S'}, {"mnuKonstantespeichern", 'P'}, {"mnuTeilgleichungSpeichern", 'T'},
    {"mnuFormelnLaden", 'L'}, {"mnuKonstanteLaden", 'A'}, {"mnuTeilgleichungLaden", 'I'},
    {"mnuFormelnfeldloeschen", 'F'}, {"mnuKonstantenfeldloeschen", 'K'},
};

// Spacer items read as blank lines.
constexpr const char* kSpacerMenus[] = {
    "mnuNullGr", "mnuNullZ", "mnuNull222", "mnuHHH", "mnuNullZuer", "mnuNullPl", "mnuNullWC",
    "mnuNullBM", "mnux11", "mnu00", "mnuNullTeilg", "mnunull", "mnuNull2", "mnuaa0",
    "mnull0", "mnuab00", "mnufff1", "mnudd1", "mnudd2", "mnuGr", "tappo1",
};

// Ties a control to a place in the text tables instead of to words. The words are fetched when
// SetTexts runs, so a row stays right when the contents of the tables change.
struct TextRow {
  // Looked up by name at run time. In kMenuCaptions the name has to belong to a Menu, because that
  // table goes through findMenu; the other tables take any named control.
  const char* control;
  Tbl table;
  // Position within the table. Rows may share one: "cmdGLloeschen" and "cmdVariLoeschen" both show
  // element 13 of gTxtCap, so a change to that text changes both buttons.
  int element;
};

// The rows draw on two tables, so the element alone does not identify a text: element 5 of gTxtTip
// goes to "FunListVab", element 5 of gTxtPlotTip to "TextLVari". A control without a row gets no
// tip from SetTexts.
constexpr TextRow kToolTips[] = {
    {"cmdAutoOn", Tbl::gTxtPlotTip, 1}, {"cmdAutoOff", Tbl::gTxtPlotTip, 2}, {"rText1", Tbl::gTxtPlotTip, 3},
    {"rText2", Tbl::gTxtTip, 4}, {"PlottEqList", Tbl::gTxtPlotTip, 4}, {"FunListVab", Tbl::gTxtTip, 5},
    {"TextLVari", Tbl::gTxtPlotTip, 5}, {"TextAW", Tbl::gTxtPlotTip, 6}, {"TextEW", Tbl::gTxtPlotTip, 7},
    {"TextStep", Tbl::gTxtPlotTip, 10}, {"TextAx", Tbl::gTxtPlotTip, 11}, {"TextBx", Tbl::gTxtPlotTip, 12},
    {"TextAy", Tbl::gTxtPlotTip, 13}, {"TextBy", Tbl::gTxtPlotTip, 14},
    {"cmdChangeKoorSys", Tbl::gTxtPlotTip, 15}, {"cmdFormP1Show", Tbl::gTxtPlotTip, 16},
    {"cmdRad", Tbl::gTxtTip, 10}, {"cmdDEG", Tbl::gTxtTip, 9}, {"cmdMPon", Tbl::gTxtPlotTip, 19},
    {"cmdMPoff", Tbl::gTxtPlotTip, 20}, {"cmdGLloeschen", Tbl::gTxtPlotTip, 21},
    {"cmdVariLoeschen", Tbl::gTxtTip, 8}, {"cmdLineUP", Tbl::gTxtPlotTip, 23},
    {"cmdLineDown", Tbl::gTxtPlotTip, 22}, {"cmdVzeileUP", Tbl::gTxtTip, 6}, {"cmdVzeileDown", Tbl::gTxtTip, 7},
    {"cmdRun", Tbl::gTxtTip, 11}, {"cmdSaveK", Tbl::gTxtPlotTip, 17}, {"cmdGet", Tbl::gTxtPlotTip, 18},
    {"cmdG", Tbl::gTxtPlotTip, 8}, {"cmdG2", Tbl::gTxtTip, 12}, {"cmdUnDo", Tbl::gTxtPlotTip, 9},
    {"cmdUnDo2", Tbl::gTxtTip, 13}, {"cmdPlotUniData", Tbl::gTxtPlotTip, 24},
    {"cmdPlotDataSet", Tbl::gTxtPlotTip, 25}, {"cmdPlotSplineQuad", Tbl::gTxtPlotTip, 26},
    {"cmdPlotSplineCubic", Tbl::gTxtPlotTip, 27}, {"cmdCls", Tbl::gTxtTip, 19}, {"cmdCls2", Tbl::gTxtTip, 20},
    {"cmdSkalierung", Tbl::gTxtPlotTip, 2}, {"cmdPlottEdit1", Tbl::gTxtTip, 23},
    {"cmdPlottEdit2", Tbl::gTxtTip, 24}, {"cmdCol4", Tbl::gTxtPlotTip, 28},
};

// Spacer items are left out on purpose, as a row here would replace their "-". The font-size items
// and the popup twins are missing too, because SetTexts composes the former and copies the latter.
constexpr TextRow kMenuCaptions[] = {
    {"mnuDatei", Tbl::gTxtMenu, 53}, {"mnusaveFunktionsverlaufBMPFormat", Tbl::gTxtPlotMenu, 5},
    {"mnuFormelnspeichern", Tbl::gTxtPlotMenu, 6}, {"mnuKonstantespeichern", Tbl::gTxtMenu, 41},
    {"mnuTeilgleichungSpeichern", Tbl::gTxtMenu, 42}, {"mnuFormelnLaden", Tbl::gTxtPlotMenu, 9},
    {"mnuKonstanteLaden", Tbl::gTxtMenu, 43}, {"mnuFormelnfeldloeschen", Tbl::gTxtMenu, 50},
    {"mnuKonstantenfeldloeschen", Tbl::gTxtMenu, 51}, {"mnuDruckFenster", Tbl::gTxtPlotMenu, 2},
    {"mnuHochformat", Tbl::gTxtPlotMenu, 3}, {"mnuQuerformat", Tbl::gTxtPlotMenu, 4},
    {"mnuEinstellungen", Tbl::gTxtMenu, 54}, {"mnuResetWindow", Tbl::gTxtMenu, 55},
    {"mnuOffLinePlot", Tbl::gTxtPlotMenu, 17}, {"mnuOnLinePlot", Tbl::gTxtPlotMenu, 16},
    {"mnuCartesianCoorSyst", Tbl::gTxtPlotCap, 7}, {"mnuPolarCoorSyst", Tbl::gTxtPlotCap, 38},
    {"mnuFavoriteLines", Tbl::gTxtMenu, 31}, {"mnuKommastelle", Tbl::gTxtMenu, 64},
    {"mnuWindowColorFrame", Tbl::gTxtMenu, 56}, {"mnuAufsteigendUndX", Tbl::gTxtMenu, 71},
    {"mnuAbsteigendUndX", Tbl::gTxtMenu, 72}, {"mnuXUndAufsteigend", Tbl::gTxtMenu, 73},
    {"mnuXUndAbsteigend", Tbl::gTxtMenu, 74}, {"mnusettingsColorLine", Tbl::gTxtPlotMenu, 18},
    {"mnuFarbeUndStiftstaerke", Tbl::gTxtPlotMenu, 23}, {"mnuAchsenkreuzFarbeUndStiftstaerke", Tbl::gTxtPlotMenu, 24},
    {"mnuShowList", Tbl::gTxtMenu, 18}, {"mnusmartRechner", Tbl::gTxtMenu, 5}, {"mnuExtras", Tbl::gTxtPlotMenu, 25},
    {"mnuTeilgleichungen", Tbl::gTxtMenu, 45}, {"mnuPlotQurdraticSpline", Tbl::gTxtPlotMenu, 26},
    {"mnuPlotCubicSpline", Tbl::gTxtPlotMenu, 27}, {"mnuPlotDataSet", Tbl::gTxtPlotMenu, 28},
    {"mnuPlotUniData", Tbl::gTxtPlotMenu, 29}, {"mnuHelp", Tbl::gTxtMenu, 58}, {"mnuInfo", Tbl::gTxtMenu, 58},
    {"mnuInfoAlsPDF", Tbl::gTxtMenu, 59}, {"mnuInfoFORerstAnwender", Tbl::gTxtMenu, 60},
    {"mnuQuickStartGuide", Tbl::gTxtMenu, 61}, {"mnuKvlFunktionen", Tbl::gTxtMenu, 62},
    {"mnuAboutKVL", Tbl::gTxtMenu, 63}, {"mnuBack", Tbl::gTxtMenu, 2}, {"mnuEnd", Tbl::gTxtMenu, 1},
    {"mnuClear", Tbl::gTxtMenu, 49}, {"mnuSpeichen", Tbl::gTxtMenu, 11}, {"mnuLaden", Tbl::gTxtMenu, 12},
    {"mnuTeilgleichungLaden", Tbl::gTxtMenu, 44}, {"mnuPunktExtreme", Tbl::gTxtMenu, 47},
    {"mnuKurveExtreme", Tbl::gTxtMenu, 48},
};

// Each pair is the popup item first, then the menu item whose caption it copies. The second name
// needs a caption from kMenuCaptions or from the font-size loop, otherwise the twin copies
// whatever stood there before.
constexpr const char* kPopupTwins[][2] = {
    {"mnuTovikResetWindow", "mnuResetWindow"},
    {"mnuTovikWindowColorFrame", "mnuWindowColorFrame"},
    {"mnuTovikFarbeUndStiftstaerke", "mnuFarbeUndStiftstaerke"},
    {"mnuTovikAchsenkreuzFarbeUndStiftstaerke", "mnuAchsenkreuzFarbeUndStiftstaerke"},
    {"mnuTovikOffLinePlot", "mnuOffLinePlot"},
    {"mnuTovikOnLinePlot", "mnuOnLinePlot"},
    {"mnuTovikCartesianCoorSyst", "mnuCartesianCoorSyst"},
    {"mnuTovikPolarCoorSyst", "mnuPolarCoorSyst"},
    {"mnuTovikFontSize10", "mnuFontSize10"},
    {"mnuTovikFontSize12", "mnuFontSize12"},
    {"mnuTovikFontSize14", "mnuFontSize14"},
    {"mnuTovikFontSize16", "mnuFontSize16"},
    {"mnuTovikFontSize18", "mnuFontSize18"},
    {"mnuTovikFontSize20", "mnuFontSize20"},
    {"mnuTovikAufsteigendUndX", "mnuAufsteigendUndX"},
    {"mnuTovikAbsteigendUndX", "mnuAbsteigendUndX"},
    {"mnuTovikXUndAufsteigend", "mnuXUndAufsteigend"},
    {"mnuTovikXUndAbsteigend", "mnuXUndAbsteigend"},
};

// Captions for labels, buttons and frames, written through SetCaptionOf. The up, down, delete and
// undo buttons of the equation list and of the constant list share elements, for example 9 for
// both down buttons.
constexpr TextRow kCaptions[] = {
    {"LabelPlottEqList", Tbl::gTxtCap, 50}, {"LabelPlottFunListVab", Tbl::gTxtCap, 51},
    {"cmdVzeileDown", Tbl::gTxtCap, 9}, {"cmdGLloeschen", Tbl::gTxtCap, 13}, {"cmdVzeileUP", Tbl::gTxtCap, 10},
    {"cmdVariLoeschen", Tbl::gTxtCap, 13}, {"cmdLineDown", Tbl::gTxtCap, 9}, {"cmdLineUP", Tbl::gTxtCap, 10},
    {"LabelZustandanzeigen", Tbl::gTxtCap, 12}, {"Label2", Tbl::gTxtPlotCap, 5}, {"Label1", Tbl::gTxtUniCap, 4},
    {"Frame1", Tbl::gTxtPlotCap, 1}, {"cmdDEG", Tbl::gTxtCap, 5}, {"cmdRad", Tbl::gTxtCap, 6},
    {"LabelInfoONOFF", Tbl::gTxtPlotCap, 10}, {"cmdMPon", Tbl::gTxtPlotCap, 11},
    {"cmdMPoff", Tbl::gTxtPlotCap, 12}, {"cmdRun", Tbl::gTxtCap, 1}, {"cmdChangeKoorSys", Tbl::gTxtPlotCap, 14},
    {"cmdFormP1Show", Tbl::gTxtPlotCap, 15}, {"Label3", Tbl::gTxtCap, 14}, {"LAW", Tbl::gTxtCap, 15},
    {"LEW", Tbl::gTxtCap, 16}, {"LStep", Tbl::gTxtCap, 17}, {"Frame1b", Tbl::gTxtPlotCap, 20},
    {"LSKxp", Tbl::gTxtPlotCap, 21}, {"LSKxmi", Tbl::gTxtPlotCap, 22}, {"Lskyp", Tbl::gTxtPlotCap, 23},
    {"Lskymi", Tbl::gTxtPlotCap, 24}, {"cmdAutoOff", Tbl::gTxtPlotCap, 25}, {"cmdAutoOn", Tbl::gTxtPlotCap, 26},
    {"cmdGet", Tbl::gTxtPlotCap, 27}, {"cmdSaveK", Tbl::gTxtCap, 41}, {"Anzeige2", Tbl::gTxtCap, 11},
    {"LlinewidthforGraph", Tbl::gTxtPlotCap, 34}, {"LLinewidthforAxles", Tbl::gTxtPlotCap, 35},
    {"Command8", Tbl::gTxtCap, 2}, {"cmdUnDo", Tbl::gTxtCap, 28}, {"cmdUnDo2", Tbl::gTxtCap, 28},
    {"cmdPlotUniData", Tbl::gTxtPlotCap, 41}, {"cmdPlotDataSet", Tbl::gTxtPlotCap, 42},
    {"cmdPlotSplineQuad", Tbl::gTxtPlotCap, 43}, {"cmdPlotSplineCubic", Tbl::gTxtPlotCap, 44},
    {"cmdPlottEdit1", Tbl::gTxtCap, 43}, {"cmdPlottEdit2", Tbl::gTxtCap, 44},
};

// Finds the concrete kind of control by trying the casts in turn, since the tables only give a
// Control. A control that is none of the three kinds is left unchanged without an error, so a
// table row for a text box would have no effect.
void SetCaptionOf(Control& c, const std::string& text) {
  if (auto* l = dynamic_cast<Label*>(&c)) l->setCaption(text);
  else if (auto* b = dynamic_cast<CaptionedControl*>(&c)) b->setCaption(text);
  else if (auto* m = dynamic_cast<Menu*>(&c)) m->setCaption(text);
}

// Reads through the same three kinds that SetCaptionOf writes. The empty result is ambiguous: the
// control may have an empty caption or be of a kind without one.
std::string CaptionOf(const Control& c) {
  if (auto* l = dynamic_cast<const Label*>(&c)) return l->Caption();
  if (auto* b = dynamic_cast<const CaptionedControl*>(&c)) return b->Caption();
  if (auto* m = dynamic_cast<const Menu*>(&c)) return m->Caption();
  return "";
}

}  // namespace

// The reference members bind to controls that add creates under the same name, and those names are
// what the text tables look up. C++ initialises members in the order the header declares them, not
// in the order of this list; the two stores are declared after the list boxes and program_, so
// what they are given is already bound.
frmPlott::frmPlott(Program& program, WindowSystem& windows)
    : Form(windows, kPlotWindow),
      rText1(add<RichTextBox>("rText1")),
      rText2(add<RichTextBox>("rText2")),
      PlottEqList(add<ListBox>("PlottEqList")),
      FunListVab(add<ListBox>("FunListVab")),
      Label1(add<Label>("Label1")),
      Label2(add<Label>("Label2")),
      LabelPlottEqList(add<Label>("LabelPlottEqList")),
      LabelPlottFunListVab(add<Label>("LabelPlottFunListVab")),
      LabelCoorSys(add<Label>("LabelCoorSys")),
      LabelInfoONOFF(add<Label>("LabelInfoONOFF")),
      LabelZustandanzeigen(add<Label>("LabelZustandanzeigen")),
      Anzeige2(add<Label>("Anzeige2")),
      cmdRun(add<CommandButton>("cmdRun")),
      cmdChangeKoorSys(add<CommandButton>("cmdChangeKoorSys")),
      cmdFormP1Show(add<CommandButton>("cmdFormP1Show")),
      cmdMPon(add<CommandButton>("cmdMPon")),
      cmdMPoff(add<CommandButton>("cmdMPoff")),
      cmdDEG(add<CommandButton>("cmdDEG")),
      cmdRad(add<CommandButton>("cmdRad")),
      cmdPlotDataSet(add<CommandButton>("cmdPlotDataSet")),
      cmdPlotUniData(add<CommandButton>("cmdPlotUniData")),
      cmdPlotSplineQuad(add<CommandButton>("cmdPlotSplineQuad")),
      cmdPlotSplineCubic(add<CommandButton>("cmdPlotSplineCubic")),
      cmdSkalierung(add<CommandButton>("cmdSkalierung")),
      cmdPlottEdit1(add<CommandButton>("cmdPlottEdit1")),
      cmdPlottEdit2(add<CommandButton>("cmdPlottEdit2")),
      cmdG(add<CommandButton>("cmdG")),
      cmdG2(add<CommandButton>("cmdG2")),
      cmdLineUP(add<CommandButton>("cmdLineUP")),
      cmdLineDown(add<CommandButton>("cmdLineDown")),
      cmdGLloeschen(add<CommandButton>("cmdGLloeschen")),
      cmdUnDo(add<CommandButton>("cmdUnDo")),
      cmdVzeileUP(add<CommandButton>("cmdVzeileUP")),
      cmdVzeileDown(add<CommandButton>("cmdVzeileDown")),
      cmdVariLoeschen(add<CommandButton>("cmdVariLoeschen")),
      cmdUnDo2(add<CommandButton>("cmdUnDo2")),
      cmdSaveK(add<CommandButton>("cmdSaveK")),
      cmdGet(add<CommandButton>("cmdGet")),
      cmdCls(add<CommandButton>("cmdCls")),
      cmdCls2(add<CommandButton>("cmdCls2")),
      cmdDefineVari(add<CommandButton>("cmdDefineVari")),
      cmdCBO1(add<ComboBox>("cmdCBO1")),
      Frame1(add<Frame>("Frame1")),
      Label3(add<Label>("Label3")),
      LAW(add<Label>("LAW")),
      LEW(add<Label>("LEW")),
      LStep(add<Label>("LStep")),
      TextLVari(add<TextBox>("TextLVari")),
      TextAW(add<TextBox>("TextAW")),
      TextEW(add<TextBox>("TextEW")),
      TextStep(add<TextBox>("TextStep")),
      Frame1b(add<Frame>("Frame1b")),
      cmdAutoOn(add<CommandButton>("cmdAutoOn")),
      cmdAutoOff(add<CommandButton>("cmdAutoOff")),
      cmdX(add<CommandButton>("cmdX")),
      LSKxmi(add<Label>("LSKxmi")),
      LSKxp(add<Label>("LSKxp")),
      Lskyp(add<Label>("Lskyp")),
      Lskymi(add<Label>("Lskymi")),
      TextAx(add<TextBox>("TextAx")),
      TextBx(add<TextBox>("TextBx")),
      TextAy(add<TextBox>("TextAy")),
      TextBy(add<TextBox>("TextBy")),
      FrameColorLine(add<Frame>("FrameColorLine")),
      cmdCurveCol(add<CommandButton>("cmdCurveCol")),
      LabelX2(add<Label>("LabelX2")),
      LlinewidthforGraph(add<Label>("LlinewidthforGraph")),
      TextDW(add<TextBox>("TextDW")),
      LLinewidthforAxles(add<Label>("LLinewidthforAxles")),
      TextDkd(add<TextBox>("TextDkd")),
      Command8(add<CommandButton>("Command8")),
      WinColorFrame(add<Frame>("WinColorFrame")),
      cmdWinColor(add<CommandButton>("cmdWinColor")),
      cmdWinColorEND(add<CommandButton>("cmdWinColorEND")),
      cmdBack(add<CommandButton>("cmdBack")),
      FrameList1(add<Frame>("FrameList1")),
      cmdList1(add<CommandButton>("cmdList1")),
      List1(add<ListBox>("List1")),
      FrameList2(add<Frame>("FrameList2")),
      cmdList2(add<CommandButton>("cmdList2")),
      List2(add<ListBox>("List2")),
      program_(program),
      eqStore_(std::make_unique<CalcStore>(program, PlottEqList, kPlotEquationStore, [this] { ReloadEqListPlot(); })),
      constStore_(std::make_unique<CalcStore>(program, FunListVab, kPlotConstantStore, [this] { ReloadConstListPlot(); })) {
  // The user goes on typing in the function line when a panel goes and
  // after every button.
  setFocusHome({"rText1"});
  setButtonsHandKeysHome(true);
  // The colour buttons exist only as cmdCol1 to cmdCol26, so entry 0 of cmdCol stays null and a
  // loop over the array has to start at 1. The index matches kColourButtonColours, whose entry 0
  // is likewise unused by a button.
  for (int n = 1; n <= 26; ++n) {
    cmdCol[n] = &add<CommandButton>("cmdCol" + std::to_string(n));
    cmdCol[n]->setContainer(&FrameColorLine);
  }
  // The element type is spelled out because the addresses have different types, Label* and
  // TextBox*, and a bare braced list could not be deduced to one.
  for (Control* c : std::initializer_list<Control*>{&Label3, &LAW, &LEW, &LStep, &TextLVari, &TextAW, &TextEW,
                                                    &TextStep})
    c->setContainer(&Frame1);
  for (Control* c : std::initializer_list<Control*>{&cmdAutoOn, &cmdAutoOff, &cmdX, &LSKxmi, &LSKxp, &Lskyp,
                                                    &Lskymi, &TextAx, &TextBx, &TextAy, &TextBy})
    c->setContainer(&Frame1b);
  // These join the 26 colour buttons that the loop above has already put into the same frame.
  for (Control* c : std::initializer_list<Control*>{&cmdCurveCol, &LabelX2, &LlinewidthforGraph, &TextDW,
                                                    &LLinewidthforAxles, &TextDkd, &Command8})
    c->setContainer(&FrameColorLine);
  for (Control* c : std::initializer_list<Control*>{&cmdWinColor, &cmdWinColorEND, &cmdBack})
    c->setContainer(&WinColorFrame);
  // The window's buttons show their back colour (the mode switches, the colour
  // grid); the three of the window-colour frame keep the desktop's look.
  for (const auto& c : controls())
    if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b != &cmdWinColor && b != &cmdWinColorEND && b != &cmdCls2)
      b->setStyle(1);
  // Each report frame gets its own close button and list: this pair serves the constant store's
  // report, the FrameList2 pair the report on a file the user chose.
  cmdList1.setContainer(&FrameList1);
  List1.setContainer(&FrameList1);
  cmdList2.setContainer(&FrameList2);
  List2.setContainer(&FrameList2);
  // Design places of the controls that start-up does not move.
  rText1.Move(360, 360, 4044, 372);
  TextLVari.Move(96, 840, 972, 288);
  LabelZustandanzeigen.Move(9360, 6120, 3255, 240);
  Label2.Move(0, 3120, 4140, 195);
  LabelPlottEqList.Move(10680, 3360, 1575, 240);
  LabelPlottFunListVab.Move(10560, 3960, 1635, 240);
  // No text table has a row for this button, so SetTexts leaves the caption alone. Its counterpart
  // cmdList2 does take its caption from the text tables, in Form_Load.
  cmdList1.setCaption(kConstantReportClose);
  // Comes after the controls and before the wiring, so that by the time handlers are connected
  // every control and menu of the window exists. Before this call findMenu has no menus to find.
  BuildMenus();
  WireHandlers();
  WireDataSetHandlers();
  WireStoreHandlers();
}

// The members of this class are destroyed before the Form base, so the two stores go while the
// list boxes they were given still exist.
frmPlott::~frmPlott() = default;

// Works in passes: first the whole tree, then the changes by name, because findMenu can only reach
// menus already added. A menu may be in several tables; "mnu00" gets the "-" caption and is then
// hidden.
void frmPlott::BuildMenus() {
  for (const MenuRow& row : kMenus) {
    // Null puts the item on the menu bar. Otherwise the parent has to come from an earlier pass of
    // this loop, as "mnuEinstellungen" does for "mnuResetWindow".
    Menu* parent = row.parent ? &findMenu(row.parent) : nullptr;
    add<Menu>(row.name, -1, parent);
  }
  for (const char* name : kSpacerMenus) findMenu(name).setCaption("-");
  // Hidden items stay in the tree, so findMenu still reaches them and SetTexts can go on giving
  // them captions.
  for (const char* name : kHiddenMenus) findMenu(name).setVisible(false);
  for (const auto& s : kShortcuts) findMenu(s.menu).setShortcut(s.key);
  findMenu("mnuVariList").setCaption("VariList");  // the design's caption; no text table replaces it
}

// The cast is to a reference, so a name that belongs to another kind of control throws
// std::bad_cast instead of giving a null that callers would have to test.
Menu& frmPlott::findMenu(const std::string& name) { return dynamic_cast<Menu&>(namedControl(name)); }

// Writes tips and captions from the current text tables, overwriting what was there, so it can run
// again. The order matters in one place: the menu captions and font-size captions have to be set
// before the popup twins copy them.
void frmPlott::SetTexts() {
  auto text = [&](const TextRow& r) { return program_.txt(r.table, r.element); };
  for (const TextRow& r : kToolTips) namedControl(r.control).setToolTipText(text(r));
  for (const TextRow& r : kMenuCaptions) findMenu(r.control).setCaption(text(r));
  // Six items, 10 to 20 in steps of 2, share one word from the table and add their own number:
  // size 12 gives "mnuFontSize12" that word, a space and "12".
  for (int size = 10; size <= 20; size += 2)
    findMenu("mnuFontSize" + std::to_string(size))
        .setCaption(program_.txt(Tbl::gTxtMenu, 39) + " " + std::to_string(size));
  cmdX.setCaption(program_.txt(Tbl::gTxtCap, 2));
  // Copies from the menu itself, not from the text table, so a twin also follows captions that
  // were composed, such as those of the font sizes.
  for (const auto& twin : kPopupTwins) findMenu(twin[0]).setCaption(findMenu(twin[1]).Caption());
  for (const TextRow& r : kCaptions) {
    SetCaptionOf(namedControl(r.control), text(r));
    // Done right after the caption is set, so the label is sized for its new text. The name is
    // wrapped in std::string because comparing two char pointers would compare addresses, not
    // letters.
    if (std::string(r.control) == "Label1") Label1.setAutoSize(true);
  }
}

// Lists the names that the tables above rely on, grouped under a title for each table, so that a
// caller can check them against the real controls. It looks nothing up itself, and a new table
// needs its own line here to be included.
std::vector<Form::NameTable> frmPlott::DesignNameTables() const {
  std::vector<NameTable> tables;
  // Takes rows of any type; the function passed as name picks the control name out of a row, which
  // lets plain strings, pairs and structs share one loop.
  auto rows = [&](const char* table, const auto& rowsOf, auto name) {
    // The reference is used only until this call ends. The next emplace_back may move the vector's
    // elements and leave an older reference dangling.
    NameTable& t = tables.emplace_back(NameTable{table, {}});
    for (const auto& r : rowsOf) t.names.emplace_back(name(r));
  };
  rows("menus", kMenus, [](const MenuRow& r) { return r.name; });
  // Rows of the menu bar have no parent, and a std::string cannot be built from a null pointer.
  // They report the first menu's name instead, which exists, so the list keeps one valid entry for
  // each row.
  rows("menu parents", kMenus, [](const MenuRow& r) { return r.parent ? r.parent : kMenus[0].name; });
  rows("spacer menus", kSpacerMenus, [](const char* n) { return n; });
  rows("hidden menus", kHiddenMenus, [](const char* n) { return n; });
  rows("shortcut menus", kShortcuts, [](const auto& s) { return s.menu; });
  rows("tool tips", kToolTips, [](const TextRow& r) { return r.control; });
  rows("menu captions", kMenuCaptions, [](const TextRow& r) { return r.control; });
  rows("popup twins", kPopupTwins, [](const auto& twin) { return twin[0]; });
  rows("popup twins' models", kPopupTwins, [](const auto& twin) { return twin[1]; });
  rows("captions", kCaptions, [](const TextRow& r) { return r.control; });
  NameTable& sizes = tables.emplace_back(NameTable{"font size menus", {}});
  // Builds the names as SetTexts does. Both loops need the same bounds and step, or a size would
  // be captioned but not listed here.
  for (int size = 10; size <= 20; size += 2) sizes.names.push_back("mnuFontSize" + std::to_string(size));
  return tables;
}

// Gives "" for a control that has no caption, such as a text box, because CaptionOf knows only
// labels, captioned controls and menus.
std::string frmPlott::ControlCaption(const std::string& name) const { return CaptionOf(namedControl(name)); }

// Part one sets state and layout directly, and only the icon is guarded there. Part two runs in
// separate guarded blocks: a failure skips the rest of its own block, and the next block still
// runs. Steps that others depend on therefore belong early in a block or in part one.
void frmPlott::Form_Load() {
  FolderState& folders = program_.folders();
  PlotState& plot = program_.part<PlotState>();
  SettingsState& settings = program_.settings();
  StoreState& stores = program_.stores();
  // Part one: controls and defaults.
  cmdDefineVari.setVisible(false);
  // PlotState belongs to the program and not to this window, so a new window cannot count on its
  // initial values and sets them here.
  plot.gPlotDrawnflag = 0;
  pSplineQuadMark.clear();
  pSplineCubicMark.clear();
  pAusXYDat.clear();
  stores.gAusUniDat.clear();
  cmdSaveK.setVisible(true);
  cmdGet.setVisible(false);
  pButtonHeight = 350;
  cmdList2.setCaption(program_.txt(Tbl::gTxtCap, 2));
  setBorderStyle(2);
  setKeyPreview(true);  // Ctrl+Y and Ctrl+B work from every field
  FrameList1.setVisible(false);
  // The icon is borrowed from another window. If that fails, this window keeps its own icon and
  // the load goes on.
  SkipOnError([&] { setIcon(windows().form(win::FormH).Icon()); });
  setBackColor(kPlotWindowColor);
  pAxisColor = kDefaultAxisColor;
  plot.gCurveColor = kDefaultCurveColor;
  for (CommandButton* b : {&cmdLineDown, &cmdLineUP, &cmdVzeileDown, &cmdVzeileUP}) b->setVisible(true);
  settings.gPolarflag = 0;
  // The two ticks mirror gPolarflag, which has just been set to 0 for cartesian coordinates. Flag
  // and ticks have to change together, or the menu shows a system that is not in use.
  findMenu("mnuCartesianCoorSyst").setChecked(true);
  findMenu("mnuPolarCoorSyst").setChecked(false);
  pOnLinePlotflag = 0;
  LabelInfoONOFF.setVisible(false);
  // Measured before StartUpGeometry and the other layout steps, so it holds the width the window
  // started with.
  startScaleWidth_ = ScaleWidth();
  SetHeadingLines(program_);
  // The window caption just below and SetTexts in part two read from these tables, so the filling
  // has to come before them.
  program_.FillTextTables();
  setCaption(program_.txt(Tbl::gTxtModuleName, 7));
  settings.gDecimalPlaces = 22;

  // The graph window is needed here although it stays hidden, because its canvas and its five
  // labels get their first size and place during this load.
  FormP1& graph = GraphWindow();
  graph.Move(5500, 3500, 7000, 7000);
  // The canvas takes its size from the window, so this has to follow the Move above; otherwise it
  // would keep the measures of the window's earlier size.
  graph.P1.setHeight(graph.Height());
  graph.P1.setWidth(graph.Width());
  graph.setVisible(false);
  cmdCBO1.setVisible(false);

  plot.gAutoScaleflag = -1;
  plot.gCurveWidth = 3;
  plot.gAxisWidth = 4;
  // The label positions below are fractions of these ranges, so they have to be set first. With
  // all four at 10, the axes start out symmetrical.
  plot.gAx = plot.gAy = plot.gBx = plot.gBy = 10;
  plot.gMultiPlotflag = 0;
  StartUpGeometry();
  KoorSys1();
  // The tops step down by a fifth of the range. With gAy at 10, n = 1 gives 0.9 * 10 = 9, n = 2
  // gives 7 and n = 3 gives 5.
  for (int n = 1; n <= 3; ++n) graph.TextLB[n]->setTop(static_cast<Single>((1.1 - 0.2 * n) * plot.gAy));
  // Labels 4 and 5 sit on the other side of zero: with gBy at 10 their tops are -2 and -4.
  graph.TextLB[4]->setTop(static_cast<Single>(-0.2 * plot.gBy));
  graph.TextLB[5]->setTop(static_cast<Single>(-0.4 * plot.gBy));
  // All five share one left edge, half of gBx, which is 5 at the start.
  for (int n = 1; n <= 5; ++n) graph.TextLB[n]->setLeft(static_cast<Single>(0.5 * plot.gBx));

  // Part two: files, stores and texts. Each missing file is made on its
  // own, and the store is loaded whatever became of them: a font-size file
  // that cannot be made costs its font size only, and a store left empty
  // would be written over by the next line stored.
  for (const std::string& path :
       {folders.gDataFolder + "\\PlotEquations.txt", folders.gDataFolder + "\\PlotConstants.txt",
        folders.gDeckFolder + "\\FRMPLOTTFS1.BIN", folders.gDeckFolder + "\\FRMPLOTTFS2.BIN",
        folders.gDeckFolder + "\\FRMPLOTTFS3.BIN"})
    SkipOnError([&] { OpenForAppend(program_, path); });
  // The reload comes first, so if it fails the visibility changes below are skipped and the
  // buttons stay as part one left them.
  SkipOnError([&] {
    ReloadEqListPlot();
    Label2.setVisible(true);
    rText2.setVisible(true);
    cmdG2.setVisible(false);
    cmdVariLoeschen.setVisible(true);
    cmdUnDo2.setVisible(true);
    FunListVab.setVisible(false);
    cmdSaveK.setVisible(false);
    cmdGet.setVisible(false);
  });
  // The result is kept because this block, unlike the ones before it, reports its failure. It is
  // false as soon as one step fails, and the steps after that one have not run.
  const bool textsSet = SkipOnError([&] {
    ReloadConstListPlot();
    // A copy is changed and handed back with setFont, since setting bold on the copy alone would
    // not reach the window.
    FontStyle font = Font();
    font.bold = true;
    setFont(font);
    setForeColor(RGB(0, 0, 0));
    // Reads the window's present back colour, so it depends on setBackColor in part one having
    // run. A later change of the window colour does not reach the button through this line.
    cmdCls.setBackColor(BackColor());
    cmdCls.setVisible(true);
    cmdCls.setFontBold(false);
    cmdCls.setFontSize(8);
    // Height and width are copied from buttons already laid out. The copy is made once, so a later
    // change to cmdRun or cmdG needs its own step for cmdCls.
    cmdCls.setHeight(cmdRun.Height());
    cmdCls.setWidth(cmdG.Width());
    cmdCls2.setBackColor(BackColor());
    cmdCls2.setVisible(false);
    cmdCls2.setFontBold(false);
    cmdCls2.setFontSize(8);
    cmdCls2.setHeight(cmdG2.Height());
    cmdCls2.setWidth(cmdG2.Width());
    // Puts the button to the left of cmdG2 with a gap of 50. As both have the same width, cmdG2 at
    // 1000 with width 300 gives 1000 - 300 - 50 = 650, and the right edge ends at 950.
    cmdCls2.setLeft(cmdG2.Left() - cmdG2.Width() - 50);
    SetTexts();
    // The window is asked for only when it is registered, so a program without it still gets
    // through the rest of this block.
    if (windows().isRegistered(win::frmPlottSubEq)) windows().form(win::frmPlottSubEq).setVisible(false);
    FrameList2.setVisible(false);
    FrameList2.setBackColor(RGB(255, 255, 0));
    // Has to come before the button and list inside the frame are placed, because their sizes are
    // computed from the frame's. A PlottEqList 5000 wide gives a frame 4500 wide.
    FrameList2.Move(500, 1000, static_cast<Single>(0.9 * PlottEqList.Width()), 4000);
    cmdList2.setBackColor(RGB(255, 255, 150));
    cmdList2.Move(200, 200, FrameList2.Width() - 2 * 200 - FrameList2.Left(), 400);
    List2.setFontSize(8);
    List2.setFontBold(false);
    // Fills the frame below the button. The button ends at 200 + 400 = 600, so the list starts at
    // 650 and is 4000 - 650 - 200 = 3150 high, which leaves 200 free at the bottom.
    List2.Move(cmdList2.Left(), cmdList2.Top() + cmdList2.Height() + 50, cmdList2.Width(),
               FrameList2.Height() - (cmdList2.Top() + cmdList2.Height() + 50) - 200);
    for (Control* c : std::initializer_list<Control*>{&cmdPlotDataSet, &cmdPlotUniData, &cmdPlotSplineQuad,
                                                      &cmdPlotSplineCubic, &WinColorFrame, &cmdFormP1Show,
                                                      &cmdChangeKoorSys, &Frame1b, &LabelCoorSys})
      c->setVisible(false);
    // The angle menus switch the angle mode; the two buttons would cover the variable frame.
    cmdDEG.setVisible(false);
    cmdRad.setVisible(false);
    cmdRun.setVisible(true);
  });
  // The failure is only reported. The load still ends normally, and the window opens with the
  // steps that were completed before the error.
  if (!textsSet) program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrPlotten023)", vbOKOnly);
}

// Closing the plot window ends the program, as closing the universal
// calculator does; the graph window's place is kept for the next start.
void frmPlott::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)unloadMode;
  // Asked before anything is saved or hidden, so a refusal leaves both windows as they were.
  // Setting cancel to 1 is what keeps this window open.
  if (!ProgramMayEnd(program_)) {
    cancel = 1;
    return;
  }
  // Has to run before LeaveWindow, which hides the graph window; after that Visible() would be
  // false and the place would not be saved. loadedForm may give null, hence the test, and a failed
  // save does not hold up the closing.
  if (Form* graph = windows().loadedForm(kGraphWindow); graph && graph->Visible())
    SkipOnError([&] { SaveFormP1Position(program_); });
  // Saves the settings and hides the windows while they still exist, so it has to come before
  // EndProgram.
  LeaveWindow();
  EndProgram(program_);
}

// Looks the window up by name on each call instead of keeping a reference, so callers get the
// graph window that the window system currently holds under that name.
FormP1& frmPlott::GraphWindow() { return windows().form<FormP1>(kGraphWindow); }

// Passes this window as the one to stay clear of, and the screen so that the place can be chosen
// within it.
void frmPlott::ShowGraphWindow() { ShowBesideOwner(GraphWindow(), *this, *services().screen); }

// Goes through GraphWindow on each call, so the canvas belongs to the current graph window.
// Drawing code should ask again and not keep the reference beyond that window's life.
PictureBox& frmPlott::Canvas() { return GraphWindow().P1; }

}  // namespace kv
