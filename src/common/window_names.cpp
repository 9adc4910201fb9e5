/*
 * Keeps two constant tables, one of controls addressed by window and name, one of call-in ids, and
 * hands them out as read-only spans. Each control entry also carries a function that tests whether
 * a given control has the type its typed handle declares, so code holding only names can still
 * check the type.
 */
#include "common/window_names.h"

#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/picture_box.h"
#include "platform/model/text_box.h"

namespace kv {

namespace {

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing; a class derived
// from C also fits. C must be a complete type here, hence the control headers above.
template <class C>
bool Fits(const Control& c) {
  return dynamic_cast<const C*>(&c) != nullptr;
}

// C is deduced from the handle, so the stored check cannot differ from the handle's declared type.
template <class C>
constexpr HostControlName Entry(const HostControl<C>& h) {
  return {h.window.name, h.control.name, &Fits<C>};
}

// A control name alone is not unique: rText1 stands under both form4 and frmPlott, so a lookup
// needs the window name too. A new handle must be added by hand; the compiler does not report one
// left out.
constexpr HostControlName kHostControls[] = {
    Entry(host::form4::EqList),
    Entry(host::form4::KonstList),
    Entry(host::form4::cmdCBO1),
    Entry(host::form4::Zustandanzeigen),
    Entry(host::form4::rText1),
    Entry(host::form4::rText2),
    Entry(host::frmPlott::PlottEqList),
    Entry(host::frmPlott::FunListVab),
    Entry(host::frmPlott::LabelZustandanzeigen),
    Entry(host::frmPlott::Anzeige2),
    Entry(host::frmPlott::rText1),
    Entry(host::frmPlott::rText2),
    Entry(host::frmPlott::TextLVari),
    Entry(host::frmUniSubEq::subEqList1),
    Entry(host::frmUniSubEq::SubEq_rText1),
    Entry(host::frmPlottSubEq::PlottSubEqList),
    Entry(host::frmPlottSubEq::SubEq_rText1),
    Entry(host::frmUniList::TabList),
    Entry(host::frmUniList::cmdTabClose),
    Entry(host::frmPlottList::TabList),
    Entry(host::frmPlottList::cmdTabClose),
    Entry(host::smallfrm4::smrText1),
    Entry(host::smallfrm4::FormelsammlungLGS),
    Entry(host::smallfrm4::ListLGSVab),
    Entry(host::frmLGS::LabelZustandanzeige2),
    Entry(host::Form3::Malen),
    Entry(host::frmInfo::List1),
};

constexpr CallInId kCallIns[] = {
    callin::clickUnicmdGButton,          callin::clickUnicmdG2Button,      callin::clickUnicmdED1Button,
    callin::clickUnicmdED2Button,        callin::DeckHoldOnUni,            callin::RaiseForm4DeckHoldOnUni,
    callin::RaiseForm4DeckOptionUni,     callin::Raiseform4cmdmitVClick,   callin::EVform4forPunktClick,
    callin::EVform4forKurveClick,        callin::clickPlottcmdED1Button,   callin::clickPlottcmdED2Button,
    callin::R_EVinfrmPlott_CallDHO,      callin::R_EVinfrmPlott_CallDOP,   callin::DeckHoldOnfrmUniEdit1,
    callin::DeckHoldOnfrmUniEdit2,       callin::DeckOptionfrmUniEdit1,    callin::DeckOptionfrmUniEdit2,
    callin::DeckHoldOnfrmPlottEdit1,     callin::DeckHoldOnfrmPlottEdit2,  callin::DeckOptionfrmPlottEdit1,
    callin::DeckOptionfrmPlottEdit2,     callin::HoldOnEdit1Uni, callin::EqListToTextBoxUni, callin::ConstListToTextBoxUni,           callin::HoldOnEdit2Uni,          callin::DeckHoldOnfrmLGSResultMatrix,
    callin::DeckOptionfrmLGSResultMatrix, callin::R_EVinfrmLGS_CallDHO,    callin::R_EVinfrmLGS_CallDOP,
    callin::fRaiseEfrmPlott,             callin::fRaiseEVsubEqfrmplott,    callin::DatenausUniPlotten,
};

}  // namespace

// The span views a static table, so it stays valid for the whole run and its length follows the
// array.
std::span<const HostControlName> HostControlNames() { return kHostControls; }
std::span<const CallInId> CallInNames() { return kCallIns; }

}  // namespace kv
