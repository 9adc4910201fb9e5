// The edit windows of the calculators' stores: a whole equation or constant
// store as one editable text. Save checks every line with the store's line
// check, writes the store file and reloads the store list from it. The
// universal calculator (frmUniEdit1, frmUniEdit2) and the plot window
// (frmPlottEdit1, frmPlottEdit2) share this design; each window gives its
// names, files, tags and owner as data.
#pragma once

#include <string>
#include <vector>

#include "common/relays.h"
#include "common/window_positions.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/text_box.h"

namespace kv {

class Program;

// The plot window's hand-over copies of its two stores.
struct PlotEditLines {
  std::vector<std::string> equations, constants;
};

struct StoreEditDesign {
  const char* window;
  const char* otherWindow;  // the twin, whose place is kept too when this one closes
  const char* saveName;     // cmdSave / cmdSaveII
  const char* closeName;    // cmdClose / cmdCloseII
  const char* tapeName;     // the store (common/store_files.h)
  bool constants;           // constant line check
  int titleHead, titleElement;  // gTxtCap elements of the title
  const char* placeFile;        // in gDeckFolder
  const char* saveErrTag;
  Single minHeight;
  // The hand-over lines the owner leaves for this window.
  std::vector<std::string> (*handOver)(Program&);
  // Default place when the place file holds none.
  DeckRecord (*defaultPlace)(Program&);
  const CallInId* showAgain;    // the owner's edit command, run after a save
  const CallInId* ownerHoldOn;  // the owner keeps its state when this closes
  // Call-in members by which other windows reach this one.
  const char* holdOnMembers[3];     // save the place
  const char* holdOnIfShown;        // save the place when shown (may be "")
  const char* optionMembers[2];     // restore the place
  const char* rebuildMembers[2];    // fill the text from the hand-over lines
};

extern const StoreEditDesign kUniEdit1, kUniEdit2, kPlotEdit1, kPlotEdit2;

class StoreEditWindow : public Form, public CallInWindow {
 public:
  StoreEditWindow(Program& program, WindowSystem& windows, const StoreEditDesign& design);

  TextBox& Text1;
  CommandButton& cmdSaveButton;
  CommandButton& cmdCloseButton;
  const StoreEditDesign& design() const { return design_; }

  bool CallIn(const std::string& member) override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void cmdSave_Click();
  void cmdClose_Click();

  // Empties the text and writes the hand-over lines into it.
  void RebuildText();
  // Checks every line (CR LF, CR and LF each end one) and writes them as the
  // store. A refused line keeps the user's text, with that line selected;
  // false then, as after a failed write.
  bool TextBoxToStore();
  void DeckHoldOn();
  void DeckOption();
  // True while the text differs from the last one built.
  bool Edited() const { return Text1.Text() != builtText_; }

 private:
  std::string placePath() const;
  Program& program_;
  const StoreEditDesign& design_;
  std::string builtText_;
};

}  // namespace kv
