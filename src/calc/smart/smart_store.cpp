// Storing lines at the top of the smart calculator's lists, the undo rings
// of deleted lines, and the delete and move buttons of both lists.
#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_service_shared.h"
#include "common/calc_store.h"
#include "common/evaluation_state.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/repeated_keys.h"
#include "common/smart_hand_over_state.h"
#include "common/store_edit_window.h"
#include "common/store_files.h"
#include "common/store_guard.h"
#include "common/store_state.h"
#include "common/store_unseen_lines.h"
#include "engine/preparation/e_notation.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/factorial_values.h"
#include "engine/preparation/line_splitter.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr const char* kEquationsFile = "\\SmartEquations.txt";
constexpr const char* kConstantsFile = "\\SmartConstants.txt";
constexpr const char* kPlaceholder = "Qsys966=-989";

std::string Key(std::string_view s) { return NoBlanks(UCase(Trim(s))); }

// The list's lines but one, seen where they stand.
std::vector<std::string_view> LinesWithout(const ListBox& list, int row) {
  std::vector<std::string_view> out(list.items().begin(), list.items().end());
  out.erase(out.begin() + row);
  return out;
}

}  // namespace

void smallfrm4::StoreEquationLineSmart() {
  EvaluationState& evaluation = program_.evaluation();
  FolderState& folders = program_.folders();
  SmartHandOverState& handOver = program_.smartHandOver();
  if (handOver.gFactorFieldflag == -1) return;
  pAbortflag = 0;
  if (evaluation.gEvalErrflag == -1) {
    evaluation.gEvalErrflag = 0;
    return;
  }
  try {
    long a = InStr(gS, "=");
    const long b = InStr(gS, "'");
    if (a > 0 && b > 0 && b < a) a = 0;
    const std::string newExpr = Key(b > 0 ? kv::Left(gS, b - 1) : gS);
    const std::string newName = a > 0 ? Key(kv::Left(gS, a - 1)) : "";

    // A list that cannot take the line says so; the line is evaluated all the same.
    const std::string path = folders.gDataFolder + kEquationsFile;
    const bool ready = StoreReady(program_, path, &FormelsammlungLGS, [this] { ReloadEqListSmart(); });
    // The kept entries, trimmed, go straight below the new line; they are
    // seen where the list holds them and moved there, not copied.
    if (ready) {
      std::vector<std::string_view> lines{orgsmrText1};
      lines.reserve(static_cast<std::size_t>(FormelsammlungLGS.ListCount()) + 1);
      for (const std::string& listed : FormelsammlungLGS.items()) {
        const std::string_view text = TrimView(listed);
        const std::size_t equals = text.find('='), quote = text.find('\'');
        const bool named = equals != std::string_view::npos && !(quote != std::string_view::npos && quote < equals);
        bool drop = false;
        if (a == 0)
          drop = !named && HasBlankFreeKey(quote != std::string_view::npos ? text.substr(0, quote) : text, newExpr);
        else
          drop = named && HasBlankFreeKey(text.substr(0, equals), newName);
        if (!drop && !text.empty()) lines.push_back(text);
      }
      WriteAndShowOver(program_, path, FormelsammlungLGS, lines, 1);
    }

    if (b > 0) gS = kv::Left(gS, b - 1);
    const long eq = InStr(gS, "=");
    evaluation.gAssignName = eq > 0 ? NoBlanks(kv::Left(gS, eq)) : "";
    if (eq == 0 && !gS.empty() && gS[0] != '+' && gS[0] != '-') gS = "+" + gS;
    gS = NoBlanks(Trim(gS));

    // A "!" must be followed by an operator or ")" (or end the line).
    if (const std::string pair = RefusedFactorialPair(gS); !pair.empty()) {
      pAbortflag = 1;
      program_.MsgBox(txt(Tbl::gTxtMsg, 2) + " *** " + pair + " *** 3");
      return;
    }

    // Each rewriting that refuses the line has shown its one message; the
    // line is not evaluated then.
    if (InStr(gS, ")!") > 0 && !EvaluateBracketFactorialSmart()) {
      pAbortflag = 1;
      return;
    }

    clssDividesmallfrm4 split(program_);
    split.setClsStr(gS);
    if (split.FactorialRefused()) {
      pAbortflag = 1;
      return;
    }
    if (evaluation.gHasFakuflag != 0) {
      clsCheckFaKusmallfrm4 check(program_);
      check.setSFaku(split.clssM());
      if (evaluation.gFakuOKflag == 0) {
        pAbortflag = 1;
        return;
      }
      clsFact fact(program_);
      fact.setXEqString(split.clssM());
      if (fact.ResultEq().empty()) {
        pAbortflag = 1;
        return;
      }
      gS = evaluation.gAssignName + fact.ResultEq();
    }
    clssDividesmallfrm4 split2(program_);
    split2.setClsStr(gS);
    if (evaluation.gHasEflag != 0) {
      clsChangeStrE rewrite(program_);
      rewrite.setSString(split2.clssM());
      if (evaluation.gChangeEOKflag == 0) {
        pAbortflag = 1;
        return;
      }
      gS = split2.clssL() + rewrite.XsNoE();
    }
  } catch (const std::exception&) {
    pAbortflag = 1;
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrSmart013)");
  }
}

void smallfrm4::StoreConstantLineSmart() {
  EvaluationState& evaluation = program_.evaluation();
  FolderState& folders = program_.folders();
  SmartHandOverState& handOver = program_.smartHandOver();
  if (evaluation.gAssignName.empty() || evaluation.gConstErrSmart == -999 || handOver.gFactorFieldflag == -1) return;
  const bool guarded = SaveVsmfrm4 != 1;
  if (guarded) {
    if (handOver.gSmartNoStoreflag == -1) return;
    if (evaluation.gEvalErrflag == -1) {
      evaluation.gEvalErrflag = 0;
      return;
    }
  }
  const std::string path = folders.gDataFolder + kConstantsFile;
  if (!StoreReady(program_, path, &ListLGSVab, [this] { ReloadConstListSmart(); })) return;
  try {
    gS = UCase(Trim(gS));
    const std::string first = kv::Left(gS, 1);
    if (first.empty() || !((first[0] >= 'A' && first[0] <= 'Z') || first[0] == '_')) {
      program_.MsgBox(" * " + first + " * " + txt(Tbl::gTxtMsg, 24));
      return;
    }
    const long eq = InStr(gS, "=");
    if (eq == 0) {
      program_.MsgBox(txt(Tbl::gTxtMsg, 18) + "\n\r" + "(ErrSmart016)");
      return;
    }
    const std::string name = NoBlanks(Trim(kv::Left(gS, eq - 1)));
    const std::string value = Trim(Mid(gS, eq + 1));
    for (char c : name) {
      if (!((c >= 'A' && c <= 'Z') || c == '_' || (c >= '0' && c <= '9'))) {
        program_.MsgBox(txt(Tbl::gTxtMsg, 20) + std::string(1, c) + " ***");
        return;
      }
    }
    if (!value.empty() && value[0] != '+' && value[0] != '-' && value[0] != ' ') {
      for (char c : value) {
        if (c == ' ') return;
        if (std::string_view(".1234567890E+-").find(c) == std::string_view::npos) {
          program_.MsgBox(txt(Tbl::gTxtMsg, 21) + std::string(1, c) + " ***");
          return;
        }
      }
    }

    // The kept entries, trimmed, are read from the list where they are and
    // go below a first place kept for the new line: a list of a million
    // lines is copied once, not four times. An empty entry counts as the
    // placeholder, which has a name and is not kept.
    std::vector<std::string_view> lines(1);
    lines.reserve(static_cast<std::size_t>(ListLGSVab.ListCount()) + 1);
    const std::string placeholder = Key(kPlaceholder);
    for (const std::string& listed : ListLGSVab.items()) {
      const std::string_view entry = TrimView(listed.empty() ? std::string_view(kPlaceholder) : listed);
      const std::size_t e = entry.find('=');
      if (e == std::string::npos) throw VbError(kErrInvalidCall);  // a line without a name
      if (HasBlankFreeKey(entry.substr(0, e), name)) continue;
      if (!entry.empty() && !HasBlankFreeKey(entry, placeholder)) lines.push_back(entry);
    }
    std::string stored =
        pTextKostanteflag ? evaluation.gEqLeftText + Str(EndzWert) + Space(5) + UsersmrText2Text : gSforSaveV;
    lines.front() = stored;
    if (!WriteAndShowOver(program_, path, ListLGSVab, lines, 1)) return;
    gS = stored;
  } catch (const std::exception&) {
    // Nothing above changed the list: it stays as it is.
    if (guarded) program_.MsgBox(txt(Tbl::gTxtMsg, 22) + "\n\r" + "(ErrSmart014)");
  }
}

// ---- undo rings ----

namespace {

void Push(Integer& pushSlot, Integer& index, std::array<std::string, smallfrm4::kUndoSlots>& ring,
          const std::string& line) {
  pushSlot = static_cast<Integer>(pushSlot + 1);
  if (pushSlot == 99) pushSlot = 1;
  index = pushSlot;
  ring[pushSlot] = line;
}

}  // namespace

void smallfrm4::PushUndoEqLineSmart() { Push(pUndoEqPushSlot, pUndoEqIndex, pUndoEqLines, pDeletedEqLine); }
void smallfrm4::PushUndoConstLineSmart() {
  Push(pUndoConstPushSlot, pUndoConstIndex, pUndoConstLines, pDeletedConstLine);
}

namespace {

// Puts the line of the cursor's slot back at the top of the list and its file;
// a line with "=" drops the lines of the same name. The list's other lines
// are moved to their places, not copied.
void Undo(Program& program, ListBox& list, std::array<std::string, smallfrm4::kUndoSlots>& ring, Integer& index,
          const std::string& path, const char* tag, const std::function<void()>& reload) {
  if (index < 0 || index >= smallfrm4::kUndoSlots) return;
  const std::string line = ring[index];
  std::vector<std::string> unseen;
  if (line.empty() || !StoreReadyKeepingUnseen(program, path, list, reload, unseen)) return;
  try {
    std::vector<std::string_view> lines = LinesAfterUndo(line, list.items());
    DropCopyBroughtBack(lines, unseen);
    if (!WriteAndShowOver(program, path, list, lines, 1)) return;
    ring[index].clear();
    index = static_cast<Integer>(index - 1);
  } catch (const std::exception&) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + "\n\r" + tag);
  }
}

// Deletes the chosen line from the list and its file: the rest are written
// where the list holds them, and the list gives up the one line. An open
// edit window's copies of the lines let them go meanwhile, so that the list
// is not copied. False where the file could not be written (said): the list
// stays as it was.
bool DeleteRow(Program& program, ListBox& list, const std::string& path, int row, std::string& deleted) {
  const std::vector<std::string_view> remaining = LinesWithout(list, row);
  if (!WriteStoreViews(program, path, &list, remaining)) return false;
  deleted = list.List(row);
  ChangeListLettingHoldersGo(program, list, remaining, [&] { list.RemoveItem(row); });
  ShowEmergedLines(program, path, list);
  return true;
}

}  // namespace

void smallfrm4::UndoEqLineSmart() {
  Undo(program_, FormelsammlungLGS, pUndoEqLines, pUndoEqIndex, program_.folders().gDataFolder + kEquationsFile,
       "(ErrSmart_111228006)", [this] { ReloadEqListSmart(); });
}

void smallfrm4::UndoConstLineSmart() {
  Undo(program_, ListLGSVab, pUndoConstLines, pUndoConstIndex, program_.folders().gDataFolder + kConstantsFile,
       "(ErrSmart_111228007)", [this] { ReloadConstListSmart(); });
}

// ---- delete and move ----

void smallfrm4::cmdGLloeschen_Click() {
  // The line chosen, not its row: StoreReady may read a file changed meanwhile.
  const ChosenLine chosen = ChosenToChange(FormelsammlungLGS);
  const std::string path = program_.folders().gDataFolder + kEquationsFile;
  if (chosen.row < 0 || !StoreReady(program_, path, &FormelsammlungLGS, [this] { ReloadEqListSmart(); })) return;
  const int selected = ChosenRowNow(program_, path, FormelsammlungLGS, chosen);
  if (selected < 0) return;
  try {
    if (!DeleteRow(program_, FormelsammlungLGS, path, selected, pDeletedEqLine)) return;
    PushUndoEqLineSmart();
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrSmart010)");
  }
}

void smallfrm4::cmdVariLoeschen_Click() {
  // The line chosen, not its row: StoreReady may read a file changed meanwhile.
  const ChosenLine chosen = ChosenToChange(ListLGSVab);
  const std::string path = program_.folders().gDataFolder + kConstantsFile;
  if (chosen.row < 0 || !StoreReady(program_, path, &ListLGSVab, [this] { ReloadConstListSmart(); })) return;
  const int selected = ChosenRowNow(program_, path, ListLGSVab, chosen);
  if (selected < 0) return;
  try {
    if (!DeleteRow(program_, ListLGSVab, path, selected, pDeletedConstLine)) return;
    PushUndoConstLineSmart();
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrSmart011)");
  }
}

// The moves are written at once, as the other calculators' are: a store's
// order is the file's.
void smallfrm4::cmdLineDown_Click() {
  MoveChosenLine(program_, program_.folders().gDataFolder + kEquationsFile, FormelsammlungLGS,
                 [this] { ReloadEqListSmart(); }, 1);
}
void smallfrm4::cmdLineUP_Click() {
  MoveChosenLine(program_, program_.folders().gDataFolder + kEquationsFile, FormelsammlungLGS,
                 [this] { ReloadEqListSmart(); }, -1);
}
void smallfrm4::cmdVzeileDown_Click() {
  MoveChosenLine(program_, program_.folders().gDataFolder + kConstantsFile, ListLGSVab,
                 [this] { ReloadConstListSmart(); }, 1);
}
void smallfrm4::cmdVzeileUP_Click() {
  MoveChosenLine(program_, program_.folders().gDataFolder + kConstantsFile, ListLGSVab,
                 [this] { ReloadConstListSmart(); }, -1);
}

}  // namespace kv
