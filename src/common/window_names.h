// The registry names of the windows that code below or beside them reaches,
// and the controls of those windows that other code reads or writes. A
// window's own class takes its name from here (WindowId typed by its class,
// next to the class), and creates each control listed for it from the same
// constant (Form::add), so that both sides change together. A name misspelt
// in a caller does not compile; the program's test of window names
// (tests/app/window_names_test.cpp) checks every entry against the windows
// the program registers.
#pragma once

#include <span>

#include "platform/model/window_id.h"

namespace kv {

class ComboBox;
class CommandButton;
class Control;
class Label;
class ListBox;
class PictureBox;
class TextBox;

namespace win {

// ---- built ----
inline constexpr WindowId<Form> FormH{"FormH"};              // main window
inline constexpr WindowId<Form> frmInfo{"frmInfo"};          // help pages
inline constexpr WindowId<Form> frmAboutKvl{"frmAboutKvl"};  // About window
inline constexpr WindowId<Form> form1{"form1"};              // pocket calculator
inline constexpr WindowId<Form> Form3{"Form3"};              // painting window
inline constexpr WindowId<Form> FormZR{"FormZR"};            // interest menu
inline constexpr WindowId<Form> Form2{"Form2"};              // compound interest: final capital
inline constexpr WindowId<Form> FormZZ2{"FormZZ2"};          // compound interest: duration
inline constexpr WindowId<Form> Formzz3{"Formzz3"};          // compound interest: rate
inline constexpr WindowId<Form> Formzz4{"Formzz4"};          // compound interest: start capital
inline constexpr WindowId<Form> Form2a{"Form2a"};            // monthly savings plan
inline constexpr WindowId<Form> Form2b{"Form2b"};            // yearly savings plan
inline constexpr WindowId<Form> Form2C{"Form2C"};            // daily interest
inline constexpr WindowId<Form> Form26{"Form26"};            // loan with constant redemption
inline constexpr WindowId<Form> Form27{"Form27"};            // annuity loan
inline constexpr WindowId<Form> Form2D{"Form2D"};            // annuities
inline constexpr WindowId<Form> FormfmTab{"FormfmTab"};      // finance factor table
inline constexpr WindowId<Form> smallfrm4{"smallfrm4"};      // smart calculator
inline constexpr WindowId<Form> smallfrm4b{"smallfrm4b"};    // its nested-bracket helper
inline constexpr WindowId<Form> frmSmartEdit1{"frmSmartEdit1"};
inline constexpr WindowId<Form> frmSmartEdit2{"frmSmartEdit2"};
inline constexpr WindowId<Form> frmSmartFavoLine{"frmSmartFavoLine"};
inline constexpr WindowId<Form> frmUniFavoLine{"frmUniFavoLine"};
inline constexpr WindowId<Form> frmPlotFavoLine{"frmPlotFavoLine"};
inline constexpr WindowId<Form> frmUniSubEqFavoLine{"frmUniSubEqFavoLine"};
inline constexpr WindowId<Form> frmPlotSubEqFavoLine{"frmPlotSubEqFavoLine"};
inline constexpr WindowId<Form> frmLGS{"frmLGS"};            // linear equation system
inline constexpr WindowId<Form> frmLGSResultMatrix{"frmLGSResultMatrix"};

// ---- modules still to come ----
inline constexpr WindowId<Form> form4{"form4"};              // universal calculator
inline constexpr WindowId<Form> frmUniSubEq{"frmUniSubEq"};
inline constexpr WindowId<Form> frmUniList{"frmUniList"};
inline constexpr WindowId<Form> frmUniVari{"frmUniVari"};
inline constexpr WindowId<Form> frmUniExtrList{"frmUniExtrList"};
inline constexpr WindowId<Form> frmUniEdit1{"frmUniEdit1"};
inline constexpr WindowId<Form> frmUniEdit2{"frmUniEdit2"};
inline constexpr WindowId<Form> frmPlott{"frmPlott"};        // plot input
inline constexpr WindowId<Form> FormP1{"FormP1"};            // graph
inline constexpr WindowId<Form> frmPlottSubEq{"frmPlottSubEq"};
inline constexpr WindowId<Form> frmPlottList{"frmPlottList"};
inline constexpr WindowId<Form> frmPlottExtrList{"frmPlottExtrList"};
inline constexpr WindowId<Form> frmPlottEdit1{"frmPlottEdit1"};
inline constexpr WindowId<Form> frmPlottEdit2{"frmPlottEdit2"};
inline constexpr WindowId<Form> formMatrixDeck{"formMatrixDeck"};  // matrix operations menu
inline constexpr WindowId<Form> FormMatrixABPM{"FormMatrixABPM"};
inline constexpr WindowId<Form> FormMatrixKM2{"FormMatrixKM2"};
inline constexpr WindowId<Form> FormMatrixKM3{"FormMatrixKM3"};
inline constexpr WindowId<Form> FormMatrixKM4{"FormMatrixKM4"};
inline constexpr WindowId<Form> FormMatrixInv{"FormMatrixInv"};
inline constexpr WindowId<Form> frmMtransposition{"frmMtransposition"};
inline constexpr WindowId<Form> frmInvResultMatrix{"frmInvResultMatrix"};
inline constexpr WindowId<Form> frmKM4ResultMatrix{"frmKM4ResultMatrix"};
inline constexpr WindowId<Form> frmKM3ResultMatrix{"frmKM3ResultMatrix"};
inline constexpr WindowId<Form> frmKM2ResultMatrix{"frmKM2ResultMatrix"};
inline constexpr WindowId<Form> frmPMResultMatrix{"frmPMResultMatrix"};
inline constexpr WindowId<Form> frmInterPo{"frmInterPo"};    // interpolation

}  // namespace win

// Controls of a window that other windows, the engine or the shared
// procedures reach, one namespace per window.
namespace host {

namespace form4 {
inline constexpr HostControl<ListBox> EqList{win::form4, {"EqList"}};
inline constexpr HostControl<ListBox> KonstList{win::form4, {"KonstList"}};
inline constexpr HostControl<ComboBox> cmdCBO1{win::form4, {"cmdCBO1"}};
inline constexpr HostControl<Label> Zustandanzeigen{win::form4, {"Zustandanzeigen"}};
inline constexpr HostControl<TextBox> rText1{win::form4, {"rText1"}};
inline constexpr HostControl<TextBox> rText2{win::form4, {"rText2"}};
}  // namespace form4

namespace frmPlott {
inline constexpr HostControl<ListBox> PlottEqList{win::frmPlott, {"PlottEqList"}};
inline constexpr HostControl<ListBox> FunListVab{win::frmPlott, {"FunListVab"}};
inline constexpr HostControl<Label> LabelZustandanzeigen{win::frmPlott, {"LabelZustandanzeigen"}};
inline constexpr HostControl<Label> Anzeige2{win::frmPlott, {"Anzeige2"}};
inline constexpr HostControl<TextBox> rText1{win::frmPlott, {"rText1"}};
inline constexpr HostControl<TextBox> rText2{win::frmPlott, {"rText2"}};
inline constexpr HostControl<TextBox> TextLVari{win::frmPlott, {"TextLVari"}};
}  // namespace frmPlott

namespace frmUniSubEq {
inline constexpr HostControl<ListBox> subEqList1{win::frmUniSubEq, {"subEqList1"}};
inline constexpr HostControl<TextBox> SubEq_rText1{win::frmUniSubEq, {"SubEq_rText1"}};
}  // namespace frmUniSubEq

namespace frmPlottSubEq {
inline constexpr HostControl<ListBox> PlottSubEqList{win::frmPlottSubEq, {"PlottSubEqList"}};
inline constexpr HostControl<TextBox> SubEq_rText1{win::frmPlottSubEq, {"SubEq_rText1"}};
}  // namespace frmPlottSubEq

namespace frmUniList {
inline constexpr HostControl<ListBox> TabList{win::frmUniList, {"TabList"}};
inline constexpr HostControl<CommandButton> cmdTabClose{win::frmUniList, {"cmdTabClose"}};
}  // namespace frmUniList

namespace frmPlottList {
inline constexpr HostControl<ListBox> TabList{win::frmPlottList, {"TabList"}};
inline constexpr HostControl<CommandButton> cmdTabClose{win::frmPlottList, {"cmdTabClose"}};
}  // namespace frmPlottList

namespace smallfrm4 {
inline constexpr HostControl<TextBox> smrText1{win::smallfrm4, {"smrText1"}};
inline constexpr HostControl<ListBox> FormelsammlungLGS{win::smallfrm4, {"FormelsammlungLGS"}};
inline constexpr HostControl<ListBox> ListLGSVab{win::smallfrm4, {"ListLGSVab"}};
}  // namespace smallfrm4

namespace frmLGS {
inline constexpr HostControl<Label> LabelZustandanzeige2{win::frmLGS, {"LabelZustandanzeige2"}};
}  // namespace frmLGS

// The angle buttons that the equation-system window and each matrix window
// carry (common/angle_mode.h).
namespace angle {
inline constexpr ControlId<CommandButton> cmdGrad{"cmdGrad"};
inline constexpr ControlId<CommandButton> cmdRad{"cmdRad"};
}  // namespace angle

namespace Form3 {
inline constexpr HostControl<PictureBox> Malen{win::Form3, {"Malen"}};
}  // namespace Form3

namespace frmInfo {
inline constexpr HostControl<ListBox> List1{win::frmInfo, {"List1"}};
}  // namespace frmInfo

}  // namespace host

// A public member of another window that a relay or an agent call runs by
// name (CallInWindow::CallIn).
struct CallInId {
  WindowId<Form> window;
  const char* member;
};

namespace callin {
inline constexpr CallInId clickUnicmdGButton{win::form4, "clickUnicmdGButton"};
inline constexpr CallInId clickUnicmdG2Button{win::form4, "clickUnicmdG2Button"};
inline constexpr CallInId clickUnicmdED1Button{win::form4, "clickUnicmdED1Button"};
inline constexpr CallInId clickUnicmdED2Button{win::form4, "clickUnicmdED2Button"};
inline constexpr CallInId DeckHoldOnUni{win::form4, "DeckHoldOnUni"};
inline constexpr CallInId RaiseForm4DeckHoldOnUni{win::form4, "RaiseForm4DeckHoldOnUni"};
inline constexpr CallInId RaiseForm4DeckOptionUni{win::form4, "RaiseForm4DeckOptionUni"};
inline constexpr CallInId Raiseform4cmdmitVClick{win::form4, "Raiseform4cmdmitVClick"};
inline constexpr CallInId EVform4forPunktClick{win::form4, "EVform4forPunktClick"};
inline constexpr CallInId EVform4forKurveClick{win::form4, "EVform4forKurveClick"};
inline constexpr CallInId clickPlottcmdED1Button{win::frmPlott, "clickPlottcmdED1Button"};
inline constexpr CallInId clickPlottcmdED2Button{win::frmPlott, "clickPlottcmdED2Button"};
inline constexpr CallInId R_EVinfrmPlott_CallDHO{win::frmPlott, "R_EVinfrmPlott_CallDHO"};
inline constexpr CallInId R_EVinfrmPlott_CallDOP{win::frmPlott, "R_EVinfrmPlott_CallDOP"};
inline constexpr CallInId fRaiseEfrmPlott{win::frmPlott, "fRaiseEfrmPlott"};
inline constexpr CallInId DatenausUniPlotten{win::frmPlott, "DatenausUniPlotten"};
inline constexpr CallInId fRaiseEVsubEqfrmplott{win::frmPlottSubEq, "fRaiseEVsubEqfrmplott"};
inline constexpr CallInId DeckHoldOnfrmUniEdit1{win::frmUniEdit1, "DeckHoldOnfrmUniEdit1"};
inline constexpr CallInId DeckHoldOnfrmUniEdit2{win::frmUniEdit2, "DeckHoldOnfrmUniEdit2"};
inline constexpr CallInId DeckOptionfrmUniEdit1{win::frmUniEdit1, "DeckOptionfrmUniEdit1"};
inline constexpr CallInId DeckOptionfrmUniEdit2{win::frmUniEdit2, "DeckOptionfrmUniEdit2"};
inline constexpr CallInId HoldOnEdit1Uni{win::frmUniEdit1, "R_0EVin_frmUniEdit1"};
inline constexpr CallInId HoldOnEdit2Uni{win::frmUniEdit2, "R_0EVin_frmUniEdit2"};
inline constexpr CallInId EqListToTextBoxUni{win::frmUniEdit1, "R_EVinUniEdit1_EqListToTextBox"};
inline constexpr CallInId ConstListToTextBoxUni{win::frmUniEdit2, "R_EVinUniEdit2_ConstListtoTextBox"};
inline constexpr CallInId DeckHoldOnfrmPlottEdit1{win::frmPlottEdit1, "DeckHoldOnfrmPlottEdit1"};
inline constexpr CallInId DeckHoldOnfrmPlottEdit2{win::frmPlottEdit2, "DeckHoldOnfrmPlottEdit2"};
inline constexpr CallInId DeckOptionfrmPlottEdit1{win::frmPlottEdit1, "DeckOptionfrmPlottEdit1"};
inline constexpr CallInId DeckOptionfrmPlottEdit2{win::frmPlottEdit2, "DeckOptionfrmPlottEdit2"};
inline constexpr CallInId DeckHoldOnfrmLGSResultMatrix{win::frmLGSResultMatrix, "DeckHoldOnfrmLGSResultMatrix"};
inline constexpr CallInId DeckOptionfrmLGSResultMatrix{win::frmLGSResultMatrix, "DeckOptionfrmLGSResultMatrix"};
inline constexpr CallInId R_EVinfrmLGS_CallDHO{win::frmLGS, "R_EVinfrmLGS_CallDHO"};
inline constexpr CallInId R_EVinfrmLGS_CallDOP{win::frmLGS, "R_EVinfrmLGS_CallDOP"};
}  // namespace callin

// Every host control and call-in above, for the test that checks them
// against the windows the program registers.
struct HostControlName {
  const char* window;
  const char* control;
  bool (*fits)(const Control&);  // the control is of the class the callers expect
};
std::span<const HostControlName> HostControlNames();
std::span<const CallInId> CallInNames();

}  // namespace kv
