// Every store the user writes, as the user reaches it: the eight lists of
// the three calculators and the plot window, and the eight favourite lines.
// Each with the window it opens, the field a line is typed into and stored
// from with Return, its list, its edit window, its Group button and Load
// menu where it has them.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/form_h.h"
#include "common/line_text.h"
#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/favo_line_window.h"
#include "common/store_edit_window.h"
#include "common/sub_eq_window.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"

namespace kv::test {

using Lines = std::vector<std::string>;

// Lines without their blanks: a grouping lines the comments up anew.
inline Lines Stripped(const Lines& lines) {
  Lines out;
  for (const std::string& l : lines) out.push_back(StripBlanks(l));
  return out;
}

// A program with the shell's windows whose messages the test reads.
struct StoreSession : Shell {
  std::size_t said() const { return tp.fakes.messageBox->calls.size(); }
  Lines saidSince(std::size_t from) const {
    Lines out;
    for (std::size_t i = from; i < said(); ++i) out.push_back(tp.fakes.messageBox->calls[i].prompt);
    return out;
  }
};

// A program's windows, as the user reaches them.
inline FormH& Main(Program& p) { return p.windows().form<FormH>("FormH"); }
inline form4& Uni(Program& p) { return p.windows().form<form4>("form4"); }
inline frmPlott& Plot(Program& p) { return p.windows().form<frmPlott>("frmPlott"); }
inline smallfrm4& Smart(Program& p) { return p.windows().form<smallfrm4>("smallfrm4"); }
inline SubEqWindow& SubEq(Program& p, const char* window) { return p.windows().form<SubEqWindow>(window); }
inline FavoLineWindow& Favo(Program& p, const char* window) { return p.windows().form<FavoLineWindow>(window); }

struct UserStore {
  const char* file;  // in KVLuser
  Lines old;
  Lines typed;         // stored one after the other
  const char* edited;  // typed at the top of the edit window's text; nullptr without one
  std::function<void(Program&)> open;
  std::function<TextBox&(Program&)> field;
  std::function<void(Program&, Integer&)> press;       // the field's key handler
  std::function<ListBox*(Program&)> list;              // the list of the store; none for a favourite line
  std::function<StoreEditWindow*(Program&)> openEdit;  // none: the store has no edit window
  bool replaces = false;                               // a favourite line: the line is the whole store
  std::function<void(Program&)> group;                 // its Group button; none for a favourite line
  std::function<void(Program&)> load;                  // its Load menu (a file chosen in the dialog); none: no menu
  // The window that shows the store, where its close box unloads it and the
  // program goes on (it reads the store again as it opens anew); "" where
  // closing it ends the program.
  const char* closes = "";

  void store(Program& p, const std::string& line) const {
    field(p).setText(line);
    Integer key = 13;
    press(p, key);
  }
};

// The delete button of a list store, by its file.
inline void PressDelete(Program& p, const std::string& file) {
  if (file == "UniEquations.txt") Uni(p).cmdGLloeschen.Click();
  else if (file == "UniConstants.txt") Uni(p).cmdVariLoeschen.Click();
  else if (file == "PlotEquations.txt") Plot(p).cmdGLloeschen.Click();
  else if (file == "PlotConstants.txt") Plot(p).cmdVariLoeschen.Click();
  else if (file == "SmartEquations.txt") Smart(p).cmdGLloeschen_Click();
  else if (file == "SmartConstants.txt") Smart(p).cmdVariLoeschen_Click();
  else if (file == "UniSubEquations.txt") SubEq(p, "frmUniSubEq").SubEqcmdLineCls.Click();
  else if (file == "PlotSubEquations.txt") SubEq(p, "frmPlottSubEq").SubEqcmdLineCls.Click();
}

inline std::vector<UserStore> UserStores() {
  auto uni = [](Program& p) { Main(p).cmdfRechner_Click(); };
  auto plot = [](Program& p) {
    Main(p).cmdFkt_Click();
    frmPlott& w = Plot(p);
    w.TextLVari.setText("X");
    w.TextAW.setText("-2");
    w.TextEW.setText("2");
    w.TextStep.setText("1");
  };
  auto smart = [](Program& p) {
    Main(p).cmdfRechner_Click();
    Uni(p).mnusmartRechner_Click();
  };
  auto edit = [](const char* window, CommandButton& (*button)(Program&)) {
    return [window, button](Program& p) {
      button(p).userClick();
      return &p.windows().form<StoreEditWindow>(window);
    };
  };
  auto plotMenu = [](const char* menu) { return [menu](Program& p) { Plot(p).findMenu(menu).userClick(); }; };
  auto subEq = [](const char* window, std::function<void(Program&)> open, std::function<void(Program&)> load) {
    return UserStore{window[3] == 'U' ? "UniSubEquations.txt" : "PlotSubEquations.txt",
                     {"S1 = 2*X 'twice", "S2 = X^2"},
                     {"S3 = X+1", "S4 = X+2"},
                     nullptr,
                     open,
                     [window](Program& p) -> TextBox& { return SubEq(p, window).SubEq_rText1; },
                     [window](Program& p, Integer& k) { SubEq(p, window).SubEq_rText1_KeyPress(k); },
                     [window](Program& p) { return &SubEq(p, window).storeList; },
                     nullptr,
                     false,
                     [window](Program& p) { SubEq(p, window).SubEqcmdG_Click(); },
                     load,
                     window};
  };
  auto uniSubEq = [uni](Program& p) {
    uni(p);
    Uni(p).mnuTeilgl_Click();
  };
  auto plotSubEq = [plot](Program& p) {
    plot(p);
    Plot(p).findMenu("mnuTeilgleichungen").userClick();
  };
  // A favourite line: the first or second field of its window.
  auto favourite = [](const char* file, const char* window, bool second, std::function<void(Program&)> openOwner,
                      std::function<void(Program&)> openWindow) {
    auto box = [window, second](Program& p) -> TextBox& {
      FavoLineWindow& w = Favo(p, window);
      return second ? *w.text2() : w.Text1;
    };
    return UserStore{file,
                     {"3"},
                     {"5", "6"},
                     nullptr,
                     [openOwner, openWindow](Program& p) {
                       openOwner(p);
                       openWindow(p);
                     },
                     box,
                     [window, second](Program& p, Integer& k) {
                       FavoLineWindow& w = Favo(p, window);
                       if (second) w.Text2_KeyPress(k);
                       else w.Text1_KeyPress(k);
                     },
                     [](Program&) -> ListBox* { return nullptr; },
                     nullptr,
                     true,
                     nullptr,
                     nullptr,
                     window};
  };
  auto uniFavo = [](Program& p) { Uni(p).mnuFavoriteLines.Click(); };
  // The plot window's design hides its item (and its sub-equations' Load):
  // the window is the program's all the same.
  auto plotFavo = [](Program& p) { Plot(p).findMenu("mnuFavoriteLines").Click(); };
  auto smartFavo = [](Program& p) { Smart(p).mnuFavoriteLines_Click(); };
  return {
      {"UniEquations.txt", {"SIN(30)*2 'sine", "7*6"}, {"2+3", "4+4"}, "5*5", uni,
       [](Program& p) -> TextBox& { return Uni(p).rText1; }, [](Program& p, Integer& k) { Uni(p).rText1_KeyPress(k); },
       [](Program& p) { return &Uni(p).EqList; },
       edit("frmUniEdit1", [](Program& p) -> CommandButton& { return Uni(p).cmdEdit1; }), false,
       [](Program& p) { Uni(p).cmdG_Click(); }, [](Program& p) { Uni(p).mnuFormelnLaden_Click(); }},
      {"UniConstants.txt", {"A=5 'five", "C=2"}, {"P=7", "Q=8"}, "R=2", uni,
       [](Program& p) -> TextBox& { return Uni(p).rText2; }, [](Program& p, Integer& k) { Uni(p).rText2_KeyPress(k); },
       [](Program& p) { return &Uni(p).KonstList; },
       edit("frmUniEdit2", [](Program& p) -> CommandButton& { return Uni(p).cmdEdit2; }), false,
       [](Program& p) { Uni(p).cmdG2_Click(); }, [](Program& p) { Uni(p).mnuKonstanteLaden_Click(); }},
      {"PlotEquations.txt", {"A=SIN(X) 'sine", "B=X^3"}, {"Y=X^2", "Z=X+1"}, "W=X*3", plot,
       [](Program& p) -> TextBox& { return Plot(p).rText1; },
       [](Program& p, Integer& k) { Plot(p).rText1_KeyPress(k); }, [](Program& p) { return &Plot(p).PlottEqList; },
       edit("frmPlottEdit1", [](Program& p) -> CommandButton& { return Plot(p).cmdPlottEdit1; }), false,
       [](Program& p) { Plot(p).cmdG_Click(); }, plotMenu("mnuFormelnLaden")},
      {"PlotConstants.txt", {"K=5 'five", "M=2"}, {"N=7", "O=8"}, "R=2", plot,
       [](Program& p) -> TextBox& { return Plot(p).rText2; },
       [](Program& p, Integer& k) { Plot(p).rText2_KeyPress(k); }, [](Program& p) { return &Plot(p).FunListVab; },
       edit("frmPlottEdit2", [](Program& p) -> CommandButton& { return Plot(p).cmdPlottEdit2; }), false,
       [](Program& p) { Plot(p).cmdG2_Click(); }, plotMenu("mnuKonstanteLaden")},
      {"SmartEquations.txt", {"SIN(30)*2 'sine", "7*6"}, {"2+3", "4+4"}, "5*5", smart,
       [](Program& p) -> TextBox& { return Smart(p).smrText1; },
       [](Program& p, Integer& k) { Smart(p).smrText1_KeyPress(k); },
       [](Program& p) { return &Smart(p).FormelsammlungLGS; },
       edit("frmSmartEdit1", [](Program& p) -> CommandButton& { return Smart(p).cmdEdit1; }), false,
       [](Program& p) { Smart(p).cmdG_Click(); }, [](Program& p) { Smart(p).mnuFormelnLaden_Click(); }, "smallfrm4"},
      {"SmartConstants.txt", {"A=5 'five", "C=2"}, {"P=7", "Q=8"}, "R=2", smart,
       [](Program& p) -> TextBox& { return Smart(p).smrText2; },
       [](Program& p, Integer& k) { Smart(p).smrText2_KeyPress(k); }, [](Program& p) { return &Smart(p).ListLGSVab; },
       edit("frmSmartEdit2", [](Program& p) -> CommandButton& { return Smart(p).cmdEdit2; }), false,
       [](Program& p) { Smart(p).cmdG2_Click(); }, [](Program& p) { Smart(p).mnuKonstanteLaden_Click(); }, "smallfrm4"},
      subEq("frmUniSubEq", uniSubEq, [](Program& p) { Uni(p).mnuTeilgleichungLaden_Click(); }),
      subEq("frmPlottSubEq", plotSubEq, [](Program& p) { Plot(p).mnuTeilgleichungLaden_Click(); }),
      favourite("Uni1FavoLine.txt", "frmUniFavoLine", false, uni, uniFavo),
      favourite("Uni2FavoLine.txt", "frmUniFavoLine", true, uni, uniFavo),
      favourite("Plot1FavoLine.txt", "frmPlotFavoLine", false, plot, plotFavo),
      favourite("Plot2FavoLine.txt", "frmPlotFavoLine", true, plot, plotFavo),
      favourite("Smart1FavoLine.txt", "frmSmartFavoLine", false, smart, smartFavo),
      favourite("Smart2FavoLine.txt", "frmSmartFavoLine", true, smart, smartFavo),
      favourite("UniSubEqFavoLine.txt", "frmUniSubEqFavoLine", false, uniSubEq,
                [](Program& p) { SubEq(p, "frmUniSubEq").mnuFavourite_Click(); }),
      favourite("PlotSubEqFavoLine.txt", "frmPlotSubEqFavoLine", false, plotSubEq,
                [](Program& p) { SubEq(p, "frmPlottSubEq").mnuFavourite_Click(); }),
  };
}

// The store's file read-only, the edit window opened, a line typed on top of
// its text and saved: the Save is refused and the window keeps the text.
struct RefusedSave {
  StoreSession r;
  const UserStore& s;
  std::string path = r.user() + "/" + s.file;
  StoreEditWindow* edit = nullptr;
  std::string text;

  // open: how the user reaches the store's window (nullptr: as the store says).
  explicit RefusedSave(const UserStore& store, const std::function<void(Program&)>& open = nullptr) : s(store) {
    std::filesystem::create_directories(r.user());
    WriteFileBytes(path, CrlfLines(s.old));
    r.start();
    (open ? open : s.open)(r.p);
    edit = s.openEdit(r.p);
    ::chmod(path.c_str(), 0444);
    text = std::string(s.edited) + "\r\n" + edit->Text1.Text();
    edit->Text1.setText(text);
    edit->cmdSaveButton.userClick();
  }
  bool keeps() const { return edit->HoldsUnwrittenText() && edit->Text1.Text() == text; }
};

}  // namespace kv::test
