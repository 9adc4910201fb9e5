// The smart calculator's edit windows: their differences from the other
// calculators' edit windows, as data.
#include "calc/smart/smart_edit_windows.h"

#include <memory>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_hand_over.h"
#include "calc/smart/smart_service_relays.h"
#include "common/program.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

Form& Smart(Program& program) { return program.windows().form(win::smallfrm4); }
StoreEditWindow& Edit(Program& program, WindowId<Form> name) {
  return dynamic_cast<StoreEditWindow&>(program.windows().form(name));
}

// The twins below the smart calculator: the formula window under its left
// part, the constant window to its right.
DeckRecord BelowSmart(Program& program, Single shift) {
  const Form& smart = Smart(program);
  return DeckRecord{DeckValue(smart.Top() + smart.Height() + 50), DeckValue(smart.Left() + shift), 3500, 4400};
}

// frmSmartEdit1 took its default place: frmSmartEdit2 goes right beside it.
void PlaceEdit2BesideEdit1(Program& program) {
  const DeckRecord e1 = DeckRecordOf(Edit(program, win::frmSmartEdit1));
  StoreEditWindow& edit2 = Edit(program, win::frmSmartEdit2);
  ApplyDeckRecord(edit2, DeckRecord{e1.top, DeckValue(Single(e1.left) + e1.width + 50), e1.height, e1.width});
  edit2.DeckHoldOn();
}

// frmSmartEdit2 took its default place: both go below the smart calculator.
void PlaceBothBelowSmart(Program& program) {
  ApplyDeckRecord(Edit(program, win::frmSmartEdit2), BelowSmart(program, 4950));
  StoreEditWindow& edit1 = Edit(program, win::frmSmartEdit1);
  ApplyDeckRecord(edit1, BelowSmart(program, -4900));
  edit1.DeckHoldOn();
}

// A closing edit window has the smart calculator keep its state, through a
// passing instance of it.
void SmartHoldOn(Program& program) {
  WindowSystem& ws = program.windows();
  if (!ws.isRegistered(win::smallfrm4)) return;
  std::unique_ptr<Form> agent = ws.createInstance(win::smallfrm4);
  dynamic_cast<smallfrm4&>(*agent).R_0EVinSmart_CallmnuHoldOn();
}

}  // namespace

DeckRecord DeckDefaultSmartEdit1(Program& program) { return BelowSmart(program, -500); }

DeckRecord DeckDefaultSmartEdit2(Program& program) {
  const IScreen& screen = *program.services().screen;
  return DeckRecord{DeckValue(static_cast<Single>(0.3 * screen.Height())),
                    DeckValue(static_cast<Single>(0.6 * screen.Width() + 5930)), 3500, 4400};
}

const StoreEditDesign kSmartEdit1{
    .window = win::frmSmartEdit1.name, .otherWindow = win::frmSmartEdit2.name, .owner = win::smallfrm4.name,
    .saveName = "cmdSave", .closeName = "cmdClose",
    .tapeName = "SmartEqTape", .constants = false, .titleHead = 46, .titleElement = 43,
    .placeFile = "", .hostPlaces = 1,
    .placeFilesAtLoad = {"SmartatUni", "SmartatPlott", "SmartatLGS", "SmartatAB", "SmartatKM2", "SmartatInv"},
    .saveErrTag = "SmartEdit1: 18082011-03", .minHeight = 3500, .edgePlace = 0,
    .handOver = [](Program& p) -> EditHandOver& { return p.part<SmartEditHandOver>().gEditEqLines; },
    .defaultPlace = DeckDefaultSmartEdit1, .sizeLessPlace = {}, .placeTwin = PlaceEdit2BesideEdit1,
    .showAgain = RelayclickSmartcmdED1Button, .ownerHoldOn = SmartHoldOn, .closeUnloads = true,
    .clearsUniRefresh = false, .holdOnMembers = {"DeckHoldOnSmartEdit1", "R_infrmSmartED1_callDHOsmartED1", ""},
    .holdOnIfShown = "", .optionMembers = {"DeckOptionSmartEdit1", ""},
    .rebuildMembers = {"R_EV_EqListtoTextBox_smartEdit1", ""}};

// A constant window without a stored size opens at its own place; one with a
// size but no Top or Left takes the joint place below the smart calculator.
const StoreEditDesign kSmartEdit2{
    .window = win::frmSmartEdit2.name, .otherWindow = win::frmSmartEdit1.name, .owner = win::smallfrm4.name,
    .saveName = "cmdSaveII", .closeName = "cmdCloseII",
    .tapeName = "SmartConstTape", .constants = true, .titleHead = 46, .titleElement = 44,
    .placeFile = "", .hostPlaces = 2, .placeFilesAtLoad = {"SmartatUni", "SmartatPlott", "SmartatLGS", "SmartatAB"},
    .saveErrTag = "(Err.smart TB-ConstL-092)", .minHeight = 3600, .edgePlace = 3000,
    .handOver = [](Program& p) -> EditHandOver& { return p.part<SmartEditHandOver>().gEditConstLines; },
    .defaultPlace = DeckDefaultSmartEdit2, .sizeLessPlace = {5700, 700, 4500, 4400},
    .placeTwin = PlaceBothBelowSmart, .showAgain = RelayclickSmartcmdED2Button, .ownerHoldOn = SmartHoldOn,
    .closeUnloads = true, .clearsUniRefresh = false,
    .holdOnMembers = {"DeckHoldOnSmartEdit2", "R_inSmartfrmED2_callDHOsmartED2", ""}, .holdOnIfShown = "",
    .optionMembers = {"DeckOptionSmartEdit2", ""}, .rebuildMembers = {"R_EV_ConstListtoTextBox_SmartEdit2", ""}};

}  // namespace kv
