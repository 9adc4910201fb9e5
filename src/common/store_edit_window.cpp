#include "common/store_edit_window.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/line_order.h"
#include "common/line_text.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/repeated_keys.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/smart_hosting.h"
#include "common/store_files.h"
#include "common/store_grouping.h"
#include "common/store_guard.h"
#include "common/store_line_checks.h"
#include "common/store_reload.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "platform/runtime/freed_memory.h"
#include "platform/services/services.h"

namespace kv {

namespace {

// A text of a store this large (about a quarter of one at its bounds) is
// made only after the pages freed before it went back.
constexpr std::size_t kLargeText = std::size_t{16} << 20;

// Below the plot window, the constant window beside the equation window.
DeckRecord BelowPlot(Program& program, Integer shift) {
  DeckRecord r{0, 0, 4500, 4400};
  if (Form* plot = program.windows().loadedForm(win::frmPlott.name)) {
    r.top = DeckValue(plot->Top() + plot->Height() + 100);
    r.left = DeckValue(plot->Left() + shift + 100);
  } else {
    r.top = 700;
    r.left = static_cast<Integer>(700 + shift);
  }
  return r;
}

template <const CallInId& member>
void Relay(Program& program) {
  RunRelay(program, member, false);
}

}  // namespace

const StoreEditDesign kUniEdit1{
    .window = win::frmUniEdit1.name, .otherWindow = win::frmUniEdit2.name, .owner = win::form4.name,
    .saveName = "cmdSave", .closeName = "cmdClose",
    .tapeName = "UniEqTape", .constants = false, .titleHead = 45, .titleElement = 43,
    .placeFile = "DeckfrmUniEdit_I.BIN", .hostPlaces = 0, .placeFilesAtLoad = {},
    .saveErrTag = "UniEdit1: 18082011-02", .minHeight = 3600, .edgePlace = 3000,
    .handOver = [](Program& p) -> EditHandOver& { return p.stores().gEditEqLines; },
    .defaultPlace = [](Program&) { return DeckRecord{700, 700, 4500, 4400}; }, .sizeLessPlace = {},
    .placeTwin = nullptr, .showAgain = Relay<callin::clickUnicmdED1Button>,
    .ownerHoldOn = Relay<callin::DeckHoldOnUni>, .closeUnloads = false, .clearsUniRefresh = true,
    .holdOnMembers = {"DeckHoldOnfrmUniEdit1", "R_0EVin_frmUniEdit1", ""}, .holdOnIfShown = "R_EVin_frmUniEdit1",
    .optionMembers = {"DeckOptionfrmUniEdit1", ""}, .rebuildMembers = {"R_EVinUniEdit1_EqListToTextBox", ""}};
const StoreEditDesign kUniEdit2{
    .window = win::frmUniEdit2.name, .otherWindow = win::frmUniEdit1.name, .owner = win::form4.name,
    .saveName = "cmdSaveII", .closeName = "cmdCloseII",
    .tapeName = "UniConstTape", .constants = true, .titleHead = 45, .titleElement = 44,
    .placeFile = "DeckfrmUniEdit_II.BIN", .hostPlaces = 0, .placeFilesAtLoad = {},
    .saveErrTag = "(ErrUni TB-ConstL-092)", .minHeight = 3600, .edgePlace = 3000,
    .handOver = [](Program& p) -> EditHandOver& { return p.stores().gEditConstLines; },
    .defaultPlace = [](Program&) { return DeckRecord{5700, 700, 4500, 4400}; }, .sizeLessPlace = {},
    .placeTwin = nullptr, .showAgain = Relay<callin::clickUnicmdED2Button>,
    .ownerHoldOn = Relay<callin::DeckHoldOnUni>, .closeUnloads = false, .clearsUniRefresh = true,
    .holdOnMembers = {"DeckHoldOnfrmUniEdit2", "R_0EVin_frmUniEdit2", ""}, .holdOnIfShown = "R_EVin_frmUniEdit2",
    .optionMembers = {"DeckOptionfrmUniEdit2", ""}, .rebuildMembers = {"R_EVinUniEdit2_ConstListtoTextBox", ""}};
const StoreEditDesign kPlotEdit1{
    .window = win::frmPlottEdit1.name, .otherWindow = win::frmPlottEdit2.name, .owner = win::frmPlott.name,
    .saveName = "cmdSave", .closeName = "cmdClose",
    .tapeName = "PlottEqTape", .constants = false, .titleHead = 47, .titleElement = 43,
    .placeFile = "DeckfrmPlottEdit1.BIN", .hostPlaces = 0, .placeFilesAtLoad = {},
    .saveErrTag = "PlottEdit1: 18082011-02", .minHeight = 3600, .edgePlace = 0,
    .handOver = [](Program& p) -> EditHandOver& { return p.part<PlotEditLines>().equations; },
    .defaultPlace = [](Program& p) { return BelowPlot(p, 0); }, .sizeLessPlace = {}, .placeTwin = nullptr,
    .showAgain = Relay<callin::clickPlottcmdED1Button>, .ownerHoldOn = Relay<callin::R_EVinfrmPlott_CallDHO>,
    .closeUnloads = false, .clearsUniRefresh = false,
    .holdOnMembers = {"DeckHoldOnfrmPlottEdit1", "R_EVinPlottED1_CallDHOED1", ""}, .holdOnIfShown = "",
    .optionMembers = {"DeckOptionfrmPlottEdit1", "R_EVinPlottED1_CallDOPED1"},
    .rebuildMembers = {"R_EVinPlottEdit1_EqListToTextBox", "fEventWriteTofrmPlottEdit1"}};
const StoreEditDesign kPlotEdit2{
    .window = win::frmPlottEdit2.name, .otherWindow = win::frmPlottEdit1.name, .owner = win::frmPlott.name,
    .saveName = "cmdSaveII", .closeName = "cmdCloseII",
    .tapeName = "PlottConstTape", .constants = true, .titleHead = 47, .titleElement = 44,
    .placeFile = "DeckfrmPlottEdit2.BIN", .hostPlaces = 0, .placeFilesAtLoad = {},
    .saveErrTag = "(Errplott TB-ConstL-092a2)", .minHeight = 3600, .edgePlace = 0,
    .handOver = [](Program& p) -> EditHandOver& { return p.part<PlotEditLines>().constants; },
    .defaultPlace = [](Program& p) { return BelowPlot(p, 4400); }, .sizeLessPlace = {}, .placeTwin = nullptr,
    .showAgain = Relay<callin::clickPlottcmdED2Button>, .ownerHoldOn = Relay<callin::R_EVinfrmPlott_CallDHO>,
    .closeUnloads = false, .clearsUniRefresh = false,
    .holdOnMembers = {"DeckHoldOnfrmPlottEdit2", "R_EVinPlottED2_CallDHOED2", ""}, .holdOnIfShown = "",
    .optionMembers = {"DeckOptionfrmPlottEdit2", "R_EVinPlottED2_CallDOPED2"},
    .rebuildMembers = {"R_EVinPlottEdit2_EqListToTextBox", "fEventWriteTofrmPlottEdit2"}};

StoreEditWindow::StoreEditWindow(Program& program, WindowSystem& windows, const StoreEditDesign& design)
    : Form(windows, design.window),
      Text1(add<TextBox>("Text1")),
      cmdSaveButton(add<CommandButton>(design.saveName)),
      cmdCloseButton(add<CommandButton>(design.closeName)),
      program_(program),
      design_(design) {
  Text1.setMultiLine(true);
  Text1.setScrollBars(2);
  Move(700, 700, 4400, 3500);
  cmdSaveButton.Click = [this] { cmdSave_Click(); };
  cmdCloseButton.Click = [this] { cmdClose_Click(); };
  setFocusHome({"Text1"});
  setButtonsHandKeysHome(true);
}

bool StoreEditWindow::CallIn(const std::string& member) {
  auto named = [&](const auto& names) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return *n && member == n; });
  };
  if (named(design_.holdOnMembers)) {
    DeckHoldOn();
  } else if (*design_.holdOnIfShown && member == design_.holdOnIfShown) {
    if (Visible()) DeckHoldOn();
  } else if (named(design_.optionMembers)) {
    DeckOption();
  } else if (named(design_.rebuildMembers)) {
    RebuildText();
  } else {
    return false;
  }
  return true;
}

std::string StoreEditWindow::placePath() const {
  const std::string name = design_.hostPlaces == 0
                               ? std::string(design_.placeFile)
                               : SmartEditDeckFileName(program_.smartHandOver().gSmartHostKey, design_.hostPlaces);
  return name.empty() ? name : program_.folders().gDeckFolder + "\\" + name;
}

void StoreEditWindow::Form_Load() {
  program_.FillTextTables();
  setCaption(program_.txt(Tbl::gTxtCap, design_.titleHead) + program_.txt(Tbl::gTxtCap, design_.titleElement));
  cmdSaveButton.setCaption(program_.txt(Tbl::gTxtCap, 48));
  cmdSaveButton.setToolTipText(program_.txt(Tbl::gTxtTip, 25));
  cmdCloseButton.setCaption(program_.txt(Tbl::gTxtCap, 49));
  cmdCloseButton.setToolTipText(program_.txt(Tbl::gTxtTip, 26));
  setBackColor(RGB(200, 180, 180));
  for (CommandButton* b : {&cmdSaveButton, &cmdCloseButton}) {
    b->setBackColor(BackColor());
    b->setFontBold(true);
  }
  Text1.setFontSize(10);
  Text1.setFontBold(true);
  for (const char* key : design_.placeFilesAtLoad)
    SkipOnError([&] {
      OpenForAppend(program_, program_.folders().gDeckFolder + "\\" + SmartEditDeckFileName(key, design_.hostPlaces));
    });
}

// Activation restores the place; the text is built again only when the
// user has not changed it.
void StoreEditWindow::Form_Activate() {
  DeckOption();
  Form_Resize();
  RebuildText();
}

void StoreEditWindow::Form_Resize() {
  SkipOnError([&] {
    if (WindowState() == vbMinimized) return;
    if (WindowState() == vbNormal && design_.edgePlace != 0) {
      if (Top() == 0) setTop(design_.edgePlace);
      if (Left() == 0) setLeft(design_.edgePlace);
    }
    if (Width() <= 4400) setWidth(4400);
    if (Height() <= design_.minHeight) setHeight(design_.minHeight);
    Text1.Move(50, 150, std::max<Single>(ScaleWidth() - 100, 100), std::max<Single>(ScaleHeight() - 750, 100));
    cmdCloseButton.Move(Text1.Left() + Text1.Width() - 2000, Text1.Top() + Text1.Height() + 100, 2000, 400);
    cmdSaveButton.Move(cmdCloseButton.Left() - 2050, cmdCloseButton.Top(), 2000, 400);
  });
}

void StoreEditWindow::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  if (unloadMode == vbFormControlMenu && !MayGo()) {
    cancel = 1;
    return;
  }
  if (auto* other = dynamic_cast<StoreEditWindow*>(windows().loadedForm(design_.otherWindow)); other && other->Visible())
    other->DeckHoldOn();
  SkipOnError([&] { design_.ownerHoldOn(program_); });
  DeckHoldOn();
  if (unloadMode == vbFormControlMenu) HandKeysToOwner();
}

namespace {

// Whether the text is the lines, each followed by CR LF (size: its length).
bool HoldsLines(std::string_view text, std::size_t size, const HeldLines& lines) {
  if (text.size() != size) return false;
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (text.compare(at, line.size(), line) != 0 || text.compare(at + line.size(), 2, "\r\n") != 0) return false;
    at += line.size() + 2;
  }
  return true;
}

}  // namespace

namespace {
constexpr std::uint32_t kMadeLine = ~std::uint32_t{0};

// The lines as strings, made from the list's own lines where it shows them
// in the same order (the next one, or the one after a line that left): the
// list gives them up and holds no lines then, or keeps them where a
// snapshot shares them (the lines are made anew then). Made in the list's
// own vector: a store of a million lines takes no second one.
std::vector<std::string> TakenOver(ListBox& list, const std::vector<std::string_view>& lines,
                                   std::vector<std::uint32_t> from = {}) {
  std::size_t bytes = 0;
  for (const std::string_view line : lines) bytes += line.size() + 2;
  const std::size_t room = StoreListRoom(bytes);
  if (list.ItemsShared()) {
    std::vector<std::string> made;
    made.reserve(room);
    made.assign(lines.begin(), lines.end());
    return made;
  }
  std::vector<std::string> own = list.TakeItems();
  if (own.capacity() < lines.size()) own.reserve(room);
  // The place of each line among the list's lines, or kMadeLine (where not
  // given: PlacesAmong): kept lines keep their order, so they are packed at
  // the front first and then moved out to their places from the back,
  // between the lines made.
  std::size_t kept = 0;
  if (from.empty()) {
    from.assign(lines.size(), kMadeLine);
    std::size_t next = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
      for (const std::size_t at : {next, next + 1})
        if (at < own.size() && own[at] == lines[i]) {
          from[i] = static_cast<std::uint32_t>(at);
          next = at + 1;
          break;
        }
  }
  for (const std::uint32_t at : from) kept += at != kMadeLine ? 1 : 0;
  std::size_t packed = 0;
  for (const std::uint32_t at : from)
    if (at != kMadeLine) {
      if (packed != at) own[packed] = std::move(own[at]);
      ++packed;
    }
  own.resize(lines.size());
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (from[i] == kMadeLine) {
      own[i].assign(lines[i]);
    } else if (--kept != i) {
      own[i] = std::move(own[kept]);
    }
  }
  return own;
}

// The place among `list` of each of `lines` that is not `ours`, known by
// where its text stands, or kMadeLine for those that are; such lines stand
// in the list's order (as TakenOver takes them). Empty where one is not
// found there.
template <class Ours>
std::vector<std::uint32_t> PlacesAmong(const std::vector<std::string>& list, const std::vector<std::string_view>& lines,
                                       const Ours& ours) {
  std::vector<std::uint32_t> from(lines.size(), kMadeLine);
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (ours(lines[i])) continue;
    while (at < list.size() && (list[at].data() != lines[i].data() || list[at].size() != lines[i].size())) ++at;
    if (at == list.size()) return {};
    from[i] = static_cast<std::uint32_t>(at++);
  }
  return from;
}


}  // namespace

// The text is made once at its size and handed to the box whole.
void StoreEditWindow::RebuildText() {
  const EditHandOver& handOver = design_.handOver(program_);
  // Given up by a save that wrote the store: the text stays until the owner
  // hands the store over again.
  if (handOver.released()) return;
  // Every road that shows the store here comes this way: a text the user
  // changed stays until it is saved or given up, and a Save then keeps the
  // lines the store gained meanwhile (built_ stays what the text was built from).
  if (Edited()) return;
  const HeldLines& lines = handOver.lines();
  built_ = lines;
  builtDigests_.reset();
  std::size_t size = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) size += lines[i].size() + 2;
  // A text the box holds already (the window activated again) is not made
  // anew; the caret goes to its start, as with a new text.
  if (HoldsLines(Text1.Text(), size, lines)) {
    Text1.setSelStart(0);
    if (Text1.TextRevision() != builtRevision_) TakeTextAsBuilt();
    return;
  }
  // The old text goes before the new one is made: a store of a million
  // lines (66 MB of text) is not held twice. Where it is about as large (the
  // text built anew after a Save), the new one takes its room: those pages
  // are the process's already, where fresh ones would each be faulted in
  // (about 0.1 s for 66 MB).
  std::string text;
  if (!Text1.Text().empty()) Text1.setText(std::string(), &text);
  // With room for what the user types, so that a key does not copy the text.
  const std::size_t room = size + 4096;
  text.clear();
  if (text.capacity() < room || text.capacity() - room > room / 8) std::string().swap(text);
  // The store's old lines may have gone just now (a Load): their pages go
  // back before the text takes pages of its own.
  if (size >= kLargeText) GiveFreedMemoryBack();
  text.reserve(room);
  for (std::size_t i = 0; i < lines.size(); ++i) (text += lines[i]) += "\r\n";
  Text1.setText(std::move(text));
  TakeTextAsBuilt();
}

void StoreEditWindow::TakeTextAsBuilt() {
  builtRevision_ = Text1.TextRevision();
  builtSize_ = Text1.Text().size();
  builtHash_ = std::hash<std::string_view>{}(Text1.Text());
}

void StoreEditWindow::GiveUpText() {
  unwritten_ = false;
  TakeTextAsBuilt();
}

bool StoreEditWindow::Edited() const {
  if (Text1.TextRevision() == builtRevision_) return false;
  const std::string& text = Text1.Text();
  return text.size() != builtSize_ || std::hash<std::string_view>{}(text) != builtHash_;
}

bool StoreEditWindow::SelectRefused(std::size_t start, std::size_t length) {
  SkipOnError([&] { Text1.SetFocus(); });
  Text1.setSelStart(static_cast<long>(start));
  Text1.setSelLength(static_cast<long>(length));
  return false;
}

bool StoreEditWindow::TextBoxToStore() {
  shownAgain_ = false;
  const std::string& text = Text1.Text();
  // The store's rule: a line that is no entry, and in a constant store a
  // later line of a name given above, would leave the store without a word
  // as it reads the lines back.
  StoreEntryRule rule(program_, design_.constants);
  // The lines are seen where they stand in the text; the store's lines are
  // made from them once its old lines are gone (a store of a million lines
  // is not held twice).
  std::vector<std::string_view> accepted;
  // At the text's count of lines from the start: grown by doubling, the
  // views of a million lines would stand twice at the last growth, beside
  // every store of the calculator (about 8 MB at the store's peak).
  std::size_t ends = 1;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++ends;
  accepted.reserve(ends);
  std::string line, key;
  // The table of names goes once every line is checked.
  std::optional<FirstOccurrences> names;
  names.emplace(design_.constants ? text.size() / 64 : 0, [&](std::size_t i, std::string& buffer) {
    BlankFreeKeyInto(accepted[i].substr(0, accepted[i].find('=')), buffer);
    return std::string_view(buffer);
  });
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = FindLineEnd(text, start);
    if (end == std::string::npos) end = text.size();
    line.assign(text, start, end - start);
    if (line.find_first_not_of(' ') != std::string::npos) {
      const bool entry = rule.Entry(line);
      if (entry && design_.constants) {
        BlankFreeKeyInto(std::string_view(line).substr(0, line.find('=')), key);
        accepted.emplace_back(text.data() + start, end - start);
        if (names->Add(accepted.size() - 1, key) != accepted.size() - 1) {
          accepted.pop_back();
          program_.MsgBox(program_.txt(Tbl::gTxtGuardMsg, 83) + line, vbOKOnly);
          return SelectRefused(start, line.size());
        }
      } else if (entry) {
        accepted.emplace_back(text.data() + start, end - start);
      } else {
        program_.MsgBox(rule.Refusal(), vbOKOnly);
        return SelectRefused(start, line.size());
      }
    }
    if (end == text.size()) break;
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  names.reset();
  const StoreInfo* store = StoreByTapeName(design_.tapeName);
  ListBox* list = nullptr;
  try {
    if (store == nullptr) throw VbError(kErrInvalidCall);
    list = &StoreListBox(program_, *store);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + design_.saveErrTag, vbOKOnly);
    return false;
  }
  // The store as it is now: one that could not be read, or was read from a
  // Documents folder since made anew, is read again first (its lines
  // then stand in the list). A store that does not take the text has said
  // why; the text stays here.
  const std::string path = StoreFilePath(program_, *store);
  const bool unread = StoreUnread(program_, path, list);
  unwritten_ = true;
  if (!StoreReady(program_, path, list, [&] { ReloadStoreList(program_, *store); })) return false;
  unwritten_ = false;
  // A text the user did not touch, built while its store could not be read,
  // asks for no write: the window shows the store as it reads now, without
  // the grouping its owner's Edit command would write.
  if (unread && !Edited()) {
    design_.handOver(program_).Fill(list->ItemsSnapshot());
    RebuildText();
    shownAgain_ = true;
    return true;
  }
  // The lines the store holds now are kept while they are written.
  std::shared_ptr<const std::vector<std::string>> now = list->ItemsSnapshot();
  std::vector<std::string_view> lines =
      builtDigests_ ? MergeSavedText(accepted, *builtDigests_, *now) : MergeSavedText(accepted, built_, *now);
  std::vector<std::string_view>().swap(accepted);
  // A store this large: the merge's tables leave their pages in the heap,
  // where the steps after it would take pages of their own beside them.
  const bool large = text.size() >= kLargeText;
  if (large) GiveFreedMemoryBack();
  unwritten_ = true;
  if (!WriteStoreViews(program_, path, list, lines)) return false;
  unwritten_ = false;
  design_.handOver(program_).Release();
  // What the text was built from has served: the store holds the merge.
  built_ = HeldLines();
  builtDigests_.reset();
  // The lines just written are reloaded as they are, not read back. Those
  // the text holds as the list showed them are taken from the list, the
  // others made: the store's old lines go as its new ones come, so that a
  // store of a million lines is not held twice. The lines the store gained
  // meanwhile stand among its old lines: where they are most of the lines
  // (a Load beside a changed text), they are moved from there by their
  // places; else they are copied first.
  auto inText = [&text](std::string_view line) {
    const std::less_equal<const char*> notAfter;
    return notAfter(text.data(), line.data()) && notAfter(line.data() + line.size(), text.data() + text.size());
  };
  const auto gainedCount =
      static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](std::string_view line) {
        return !inText(line);
      }));
  std::vector<std::uint32_t> from;
  if (gainedCount > lines.size() / 2 && &list->items() == now.get() && now.use_count() == 2)
    from = PlacesAmong(*now, lines, inText);
  std::vector<std::string> gained;
  if (from.empty()) {
    gained.reserve(gainedCount);
    for (std::string_view& line : lines)
      if (!inText(line)) line = gained.emplace_back(line);
  }
  now.reset();
  std::vector<std::string> written = TakenOver(*list, lines, std::move(from));
  std::vector<std::string_view>().swap(lines);
  std::vector<std::string>().swap(gained);
  if (large) GiveFreedMemoryBack();
  ReloadTape(program_, design_.tapeName, std::move(written));
  ShowEmergedLines(program_, path, *list);
  // The text is in the store now: the owner's showing it again replaces it.
  TakeTextAsBuilt();
  // The owner shows the store again and the text is built from it anew
  // (RebuildText takes its lines then). Until it is, a later Save of this
  // text knows no lines it was built from: it keeps every line of the store
  // the text lacks (the lines gained meanwhile are among them), rather
  // than take them for lines the user deleted.
  built_ = HeldLines();
  builtDigests_.reset();
  return true;
}

void StoreEditWindow::cmdSave_Click() {
  // The place, the store and its grouping: what one of them cannot write
  // is said once.
  const UserAction action(program_);
  DeckHoldOn();
  if (!TextBoxToStore() || shownAgain_) return;
  // The reload has just grouped the store: showing it again groups it no more.
  const GroupedJustNow grouped(program_, StoreListBox(program_, *StoreByTapeName(design_.tapeName)));
  SkipOnError([&] { design_.showAgain(program_); });
}

bool StoreEditWindow::MayGo() {
  if (!HoldsUnwrittenText()) return true;
  // The question is this window's: the user sees the text it is about, and
  // the window it belongs to, which the click on another window's way out
  // may have sent behind that one (the smart calculator behind its host).
  Form* const before = windows().activeForm();
  const auto inFront = [&] {
    if (Form* owner = windows().loadedForm(design_.owner); owner && owner->Visible())
      SkipOnError([&] { owner->ZOrder(vbBringToFront); });
    SkipOnError([&] { ZOrder(vbBringToFront); });
  };
  if (!Visible()) SkipOnError([&] { Show(); });
  inFront();
  // The question belongs to this window, which the screen then shows with
  // it: as a dialog of the window whose way out asks, it would bring that
  // window up with it, over the text.
  SkipOnError([&] { SetFocus(); });
  SkipOnError([&] { Text1.SetFocus(); });
  // It shows beside the text, which the user reads before he answers; it is
  // this window's even where the user acted in the window whose way out asks.
  const DialogAbout about(windows(), Text1);
  const ActingIn acting(windows(), this);
  if (program_.MsgBox(program_.txt(Tbl::gTxtGuardMsg, 86), vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) {
    // Kept: the keys go back where they were before the question, the text
    // stays in view.
    if (before && before != this && before->IsLoaded() && before->Visible()) {
      SkipOnError([&] { before->SetFocus(); });
      inFront();
    }
    return false;
  }
  GiveUpText();
  return true;
}

bool UnwrittenTextsMayGo(Program& program, std::initializer_list<const char*> windows) {
  for (const char* name : windows)
    if (auto* edit = dynamic_cast<StoreEditWindow*>(program.windows().loadedForm(name)); edit && !edit->MayGo())
      return false;
  return true;
}

// The six edit windows of the calculators' stores.
static constexpr std::initializer_list<const char*> kStoreEditWindows = {
    win::frmUniEdit1.name,  win::frmUniEdit2.name,   win::frmPlottEdit1.name,
    win::frmPlottEdit2.name, win::frmSmartEdit1.name, win::frmSmartEdit2.name};

bool UnwrittenTextsMayGo(Program& program) { return UnwrittenTextsMayGo(program, kStoreEditWindows); }

namespace {

// Each loaded edit window of the store whose (loaded) list is `list`.
template <class Each>
void ForEditWindowsOf(Program& program, const ListBox& list, Each each) {
  for (const char* name : kStoreEditWindows) {
    auto* edit = dynamic_cast<StoreEditWindow*>(program.windows().loadedForm(name));
    const StoreInfo* store = edit ? StoreByTapeName(edit->design().tapeName) : nullptr;
    if (!store || !program.windows().loadedForm(store->list.window.name) ||
        &StoreListBox(program, *store) != &list)
      continue;
    each(name, *edit);
  }
}

}  // namespace

bool StoreEditWindow::DigestBuiltLines(const ListBox& list) {
  // Beyond the merge tables' lines (far beyond a store's bound) the lines stay.
  if (!Edited() || !built_.held() || built_.StandsOn(list.items()) || built_.size() > kMaxDigestedLines) return false;
  builtDigests_.emplace(built_);
  built_ = HeldLines();
  return true;
}

void ShowLoadedStore(Program& program, const ListBox& list) {
  bool digested = false;
  ForEditWindowsOf(program, list, [&](const char*, StoreEditWindow& edit) {
    digested = edit.DigestBuiltLines(list) || digested;
    edit.handOver().Fill(list.ItemsSnapshot());
    if (edit.Visible()) SkipOnError([&] { edit.RebuildText(); });
  });
  // The store's old lines went with the hand-over's: a changed text builds
  // nothing that would give their pages back, and the steps after it would
  // take pages of their own beside them.
  if (digested) GiveFreedMemoryBack();
}

bool StoreEditWindow::LetUntouchedTextGo() {
  // A text given up by a Save that wrote the store is not built again until
  // the owner hands the store over: it stays.
  if (Edited() || handOver().released() || Text1.Text().empty()) return false;
  Text1.setText(std::string());
  TakeTextAsBuilt();
  return true;
}

// The message box while texts are aside: each message has them built first.
struct UntouchedTextsAside::Restoring : IMessageBox {
  Restoring(UntouchedTextsAside& owner, std::unique_ptr<IMessageBox> i) : aside(owner), inner(std::move(i)) {}
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    aside.Restore();
    return inner->MsgBox(prompt, style, title);
  }
  UntouchedTextsAside& aside;
  std::unique_ptr<IMessageBox> inner;
};

UntouchedTextsAside::UntouchedTextsAside(Program& program, ListBox& list) : program_(program), list_(list) {
  ForEditWindowsOf(program, list, [&](const char* name, StoreEditWindow& edit) {
    const long caret = edit.Text1.SelStart();
    if (edit.LetUntouchedTextGo()) windows_.push_back(Aside{name, caret});
  });
  PackListLines();
  // The file's lines are made next, beside the list's and the other
  // store's: what earlier steps freed is given back first.
  GiveFreedMemoryBack();
  if (windows_.empty() && !old_) return;
  std::unique_ptr<IMessageBox>& box = program.services().messageBox;
  auto restoring = std::make_unique<Restoring>(*this, std::move(box));
  watch_ = restoring.get();
  box = std::move(restoring);
}

void UntouchedTextsAside::PackListLines() {
  const std::vector<std::string>& items = list_.items();
  if (items.empty()) return;
  std::vector<Sharer> sharers;
  bool packs = true;
  ForEditWindowsOf(program_, list_, [&](const char* name, StoreEditWindow& edit) {
    const HeldLines& handOver = edit.handOver().lines();
    const HeldLines& built = edit.builtLines();
    const bool handShares = handOver.Shares(items), builtShares = built.Shares(items);
    // Copies that hold some of the lines in pieces, and a text the user has
    // not changed that stays (a Save's, until the store is handed over
    // again), keep the lines as they are.
    if ((handOver.StandsOn(items) && !handShares) || (built.StandsOn(items) && !builtShares) ||
        (builtShares && !edit.Edited() && !edit.Text1.Text().empty()))
      packs = false;
    if (handShares || builtShares) sharers.push_back(Sharer{name, handShares, builtShares});
  });
  if (!packs) return;
  auto windowOf = [&](const Sharer& sharer) {
    return dynamic_cast<StoreEditWindow*>(program_.windows().loadedForm(sharer.window));
  };
  for (const Sharer& sharer : sharers)
    if (StoreEditWindow* edit = windowOf(sharer)) {
      if (sharer.handOver) edit->handOver().lines() = HeldLines();
      if (sharer.built) edit->builtLines() = HeldLines();
    }
  // Another holder keeps them as they are: nothing would be gained.
  if (list_.ItemsShared()) {
    for (const Sharer& sharer : sharers)
      if (StoreEditWindow* edit = windowOf(sharer)) {
        if (sharer.handOver) edit->handOver().Fill(list_.ItemsSnapshot());
        if (sharer.built) edit->builtLines() = HeldLines(list_.ItemsSnapshot());
      }
    return;
  }
  std::vector<std::string> lines = list_.LendItems();
  lentRevision_ = list_.itemsRevision();
  PackedLines packed;
  packed.Reserve(lines.size());
  // Each string goes as it is packed: the blocks take the room they leave.
  for (std::string& line : lines) {
    packed.Add(line);
    std::string().swap(line);
  }
  std::vector<std::string>().swap(lines);
  old_.emplace(std::move(packed));
  sharers_ = std::move(sharers);
}

void UntouchedTextsAside::PutLinesBack() {
  if (!old_) return;
  std::vector<std::string> lines;
  old_->MoveInto(lines);
  old_.reset();
  // A list filled anew meanwhile (a store read again) keeps its lines; the
  // copies then hold theirs on their own.
  std::shared_ptr<const std::vector<std::string>> held;
  if (list_.itemsRevision() == lentRevision_ && list_.items().empty()) {
    list_.GiveItemsBack(std::move(lines));
    held = list_.ItemsSnapshot();
  } else {
    held = std::make_shared<const std::vector<std::string>>(std::move(lines));
  }
  for (const Sharer& sharer : sharers_)
    if (auto* edit = dynamic_cast<StoreEditWindow*>(program_.windows().loadedForm(sharer.window))) {
      if (sharer.handOver) edit->handOver().Fill(held);
      if (sharer.built) edit->builtLines() = HeldLines(held);
    }
  sharers_.clear();
}

void UntouchedTextsAside::LetOldLinesGo() {
  if (!old_) return;
  // A changed text's Save merges against the lines it was built from; a
  // text let go is built anew from the loaded lines.
  for (const Sharer& sharer : sharers_)
    if (auto* edit = dynamic_cast<StoreEditWindow*>(program_.windows().loadedForm(sharer.window)))
      if (sharer.built && edit->Edited()) edit->KeepBuiltDigests(LineDigests(*old_));
  old_.reset();
  sharers_.clear();
  // The loaded lines' strings are made next: the old lines' room goes back
  // first, wherever the heap keeps it.
  GiveFreedMemoryBack();
}

UntouchedTextsAside::~UntouchedTextsAside() {
  Restore();
  StopWatching();
}

void UntouchedTextsAside::Loaded() {
  windows_.clear();
  StopWatching();
}

void UntouchedTextsAside::StopWatching() {
  if (!watch_) return;
  program_.services().messageBox = std::move(watch_->inner);
  watch_ = nullptr;
}

void UntouchedTextsAside::Restore() {
  // The lines first: the texts are built from them.
  SkipOnError([&] { PutLinesBack(); });
  // Each window once: a text built again is the window's as before, the
  // caret where the user left it.
  const std::vector<Aside> windows = std::move(windows_);
  windows_.clear();
  for (const Aside& aside : windows)
    if (auto* edit = dynamic_cast<StoreEditWindow*>(program_.windows().loadedForm(aside.window)))
      SkipOnError([&] {
        edit->RebuildText();
        if (aside.caret <= static_cast<long>(edit->Text1.Text().size())) edit->Text1.setSelStart(aside.caret);
      });
}

ListHoldersLetGo::ListHoldersLetGo(Program& program, const ListBox& list, std::span<const std::string_view> next)
    : list_(list) {
  for (const char* name : kStoreEditWindows)
    if (auto* edit = dynamic_cast<StoreEditWindow*>(program.windows().loadedForm(name)))
      for (HeldLines* held : {&edit->handOver().lines(), &edit->builtLines()})
        if (held->StandsOn(list.items())) holders_.push_back(held);
  for (HeldLines* held : holders_) held->LetGoFor(next);
}

ListHoldersLetGo::~ListHoldersLetGo() { StandOnList(); }

void ListHoldersLetGo::KeepCopies(const std::vector<std::string>& lines) {
  // The lines stand on `lines` for as long as they are copied.
  const std::shared_ptr<const std::vector<std::string>> seen(std::shared_ptr<void>(), &lines);
  std::shared_ptr<const std::vector<std::string>> copy;
  for (HeldLines* held : holders_) {
    held->StandOn(seen);
    if (!copy || !(*held == *copy)) {
      auto own = std::make_shared<std::vector<std::string>>();
      own->reserve(held->size());
      for (std::size_t i = 0; i < held->size(); ++i) own->emplace_back((*held)[i]);
      copy = std::move(own);
    }
    *held = HeldLines(copy);
  }
  holders_.clear();
}

void ListHoldersLetGo::StandOnList() {
  // Without a vector to stand on the holders would hold no lines at all.
  const std::shared_ptr<const std::vector<std::string>> now = list_.ItemsSnapshot();
  for (HeldLines* held : holders_) held->StandOn(now);
  holders_.clear();
}

void ChangeListLettingHoldersGo(Program& program, ListBox& list, std::span<const std::string_view> next,
                                const std::function<void()>& change) {
  // Whatever the change did, also when it failed, the holders stand on the
  // list's vector again.
  ListHoldersLetGo holders(program, list, next);
  change();
  holders.StandOnList();
}

void StoreEditWindow::cmdClose_Click() {
  if (!MayGo()) return;
  // Quit leaves the changes unsaved: the window shows the store when it comes back.
  GiveUpText();
  DeckHoldOn();
  if (design_.closeUnloads) Unload();
  else Hide();
  HandKeysToOwner();
}

void StoreEditWindow::HandKeysToOwner() {
  if (Form* owner = windows().loadedForm(design_.owner); owner && owner->Visible()) owner->FocusHome();
}

void StoreEditWindow::DeckHoldOn() {
  SkipOnError([&] {
    const std::string path = placePath();
    if (!path.empty()) WriteDeckRecord(program_, path, StoredPlaceOf(*this));
  });
}

void StoreEditWindow::PlaceWithTwin() {
  design_.placeTwin(program_);
  const IScreen& screen = *services().screen;
  Form* owner = windows().loadedForm(design_.owner);
  auto* twin = dynamic_cast<StoreEditWindow*>(windows().loadedForm(design_.otherWindow));
  // Both are placed at the size they show with: a constant window is
  // taller than the joint place gives it.
  Form_Resize();
  const Single left = Left(), top = Top();
  KeepOnScreen(*this, screen);
  // The twin is placed beside this window next: where it stands now is no matter.
  if (owner) KeepOwnerControlsClear(*this, *owner, screen, {}, {twin});
  if (!twin) return;
  twin->Form_Resize();
  // The pair keeps its arrangement where it can.
  twin->Move(twin->Left() + Left() - left, twin->Top() + Top() - top);
  KeepOnScreen(*twin, screen);
  if (owner) KeepOwnerControlsClear(*twin, *owner, screen, {this});
  twin->DeckHoldOn();
}

void StoreEditWindow::DeckOption() {
  SkipOnError([&] {
    if (Visible()) DeckHoldOn();
    const std::string path = placePath();
    // A window in view keeps its place as it is shown again (a store that
    // refreshes its text): beside a host without a place file for it, its
    // present place is the one it would have stored and read back.
    DeckRecord r = !path.empty() ? ReadDeckRecord(path, *this) : Visible() ? StoredPlaceOf(*this) : DeckRecord{};
    if ((r.height == 0 || r.width == 0) && design_.sizeLessPlace != DeckRecord{}) r = design_.sizeLessPlace;
    // Top or Left 0 is the screen's edge, a place like any other.
    const bool stored = DeckRecordUsable(r, *services().screen);
    if (!stored) r = design_.defaultPlace(program_);
    ApplyDeckRecord(*this, r);
    // A stored place other than the default ones was the user's choice; a
    // default place is written as soon as it is taken and stays the program's.
    if (stored && r != design_.defaultPlace(program_) && r != design_.sizeLessPlace) takePlaceAsUsers();
    if (!stored && design_.placeTwin) PlaceWithTwin();
    DeckHoldOn();
    if (Visible() && design_.clearsUniRefresh) program_.stores().gUniEditRefreshflag = 0;
  });
}

}  // namespace kv
