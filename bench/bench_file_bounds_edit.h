// The edit windows' and the full stores' cases of bench_file_bounds: each
// step a user takes in a calculator's store edit windows, and beside a full
// store. Included by bench_file_bounds.cpp within its unnamed namespace,
// after the Session, the Case and the store writers these cases use.
#pragma once

// The edit windows of the three calculators on a store of the shape (the
// other store of the calculator empty), in the steps a user takes: the edit
// button opens the window on the whole store; Save without a change; a
// small change typed at the top and Save; the write-back
// alone that Save begins with (the lines checked and written, the store
// reloaded, regrouped and shown in its list, without the window's reopening
// that ends Save); one key typed into the text; and a second Save after the
// first (a change and Save before it).
struct EditCalc {
  const char* key;      // uni, smart, plot
  const char* title;
  const char* files[2];  // equations, constants
  std::function<void(Session&)> open;
  std::function<void(Session&, bool equations)> openEdit;  // the edit button, clicked
  std::function<kv::ListBox&(Session&, bool equations)> list;
  const char* windows[2];
};

kv::StoreEditWindow& EditWindow(Session& s, const char* name) {
  return dynamic_cast<kv::StoreEditWindow&>(s.program.windows().form(name));
}

// What the store and its edit window show after a step.
std::string EditSeen(Session& s, const EditCalc& calc, bool equations) {
  kv::StoreEditWindow& e = EditWindow(s, calc.windows[equations ? 0 : 1]);
  const std::string& text = e.Text1.Text();
  // Counted a block at a time: a count byte by byte would be a tenth of a
  // second of the step's figure at the bounds.
  long lines = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
    ++lines;
    ++at;
  }
  kv::ListBox& list = calc.list(s, equations);
  return std::string(e.Visible() ? "shown" : "hidden") + ", " + std::to_string(lines) + " lines in the text, " +
         std::to_string(list.ListCount()) + " in the list, the first " + list.List(0).substr(0, 16);
}

// A small change where the text begins, as a user selects the first
// character and types another over it (a line or a character more would not
// fit into a store at its bounds).
void ChangeFirstLine(kv::StoreEditWindow& e, bool equations) {
  e.Text1.SetFocus();
  e.Text1.userSelect(0, 1);
  e.Text1.userType(equations ? "5" : "Z");
}

std::vector<EditCalc> EditCalcs() {
  return {
      {"uni", "universal calculator", {"UniEquations.txt", "UniConstants.txt"},
       [](Session& s) { s.main().cmdfRechner_Click(); },
       [](Session& s, bool eq) { (eq ? s.uni().cmdEdit1 : s.uni().cmdEdit2).userClick(); },
       [](Session& s, bool eq) -> kv::ListBox& { return eq ? s.uni().EqList : s.uni().KonstList; },
       {"frmUniEdit1", "frmUniEdit2"}},
      {"smart", "smart calculator", {"SmartEquations.txt", "SmartConstants.txt"},
       [](Session& s) {
         s.main().cmdfRechner_Click();
         s.uni().mnusmartRechner_Click();
       },
       [](Session& s, bool eq) { (eq ? s.smart().cmdEdit1 : s.smart().cmdEdit2).userClick(); },
       [](Session& s, bool eq) -> kv::ListBox& { return eq ? s.smart().FormelsammlungLGS : s.smart().ListLGSVab; },
       {"frmSmartEdit1", "frmSmartEdit2"}},
      {"plot", "plot", {"PlotEquations.txt", "PlotConstants.txt"}, [](Session& s) { s.main().cmdFkt_Click(); },
       [](Session& s, bool eq) { (eq ? s.plot().cmdPlottEdit1 : s.plot().cmdPlottEdit2).userClick(); },
       [](Session& s, bool eq) -> kv::ListBox& { return eq ? s.plot().PlottEqList : s.plot().FunListVab; },
       {"frmPlottEdit1", "frmPlottEdit2"}},
  };
}

std::vector<Case> EditCases() {
  const std::vector<EditCalc> calcs = EditCalcs();
  struct Step {
    const char* key;
    const char* what;
  };
  const Step steps[] = {{"open", "the edit window opened"},
                        {"save", "Save without a change"},
                        {"change", "Save after a small change"},
                        {"write-back", "the write-back after a small change (check, write, store reloaded)"},
                        {"type", "one key typed"},
                        {"again", "a second Save in the same window"}};
  std::vector<Case> all;
  // The case keys live as long as the program: the table holds their text.
  static std::vector<std::string> names;
  names.reserve(calcs.size() * 2 * std::size(steps) * 2);
  for (const EditCalc& calc : calcs) {
    for (const bool equations : {true, false}) {
      for (const Step& step : steps) {
        const std::string window = equations ? "1" : "2";
        names.push_back(std::string(calc.key) + "-edit" + window + "-" + step.key);
        const char* key = names.back().c_str();
        names.push_back(std::string(calc.title) + ": " + calc.files[equations ? 0 : 1] + ", " + step.what);
        const char* title = names.back().c_str();
        Case c{key, title, nullptr, nullptr, nullptr};
        const char* file = calc.files[equations ? 0 : 1];
        c.prepare = [file, equations](const std::string& documents, Shape shape) -> std::string {
          if (shape == Shape::HugeLine) return "";
          return WriteStore(documents + "/KVLuser/" + file, !equations, shape);
        };
        const std::string which = step.key;
        c.before = [calc, equations, which](Session& s) {
          // The comments are lined up in the program's own font, as the user sees them.
          s.program.services().textMetrics = std::make_unique<kv::QtTextMetrics>();
          calc.open(s);
          if (which == "open") return;
          calc.openEdit(s, equations);
          s.screen();
          kv::StoreEditWindow& e = EditWindow(s, calc.windows[equations ? 0 : 1]);
          if (which == "change" || which == "write-back" || which == "again") ChangeFirstLine(e, equations);
          if (which == "again") e.cmdSaveButton.userClick();
          if (which == "type") {
            e.Text1.SetFocus();
            e.Text1.userSelect(0, 0);
          }
        };
        c.step = [calc, equations, which](Session& s) {
          kv::StoreEditWindow& e = EditWindow(s, calc.windows[equations ? 0 : 1]);
          if (which == "open") calc.openEdit(s, equations);
          else if (which == "save" || which == "change" || which == "again") e.cmdSaveButton.userClick();
          else if (which == "write-back") e.TextBoxToStore();
          else e.Text1.userType("7");
          return EditSeen(s, calc, equations);
        };
        all.push_back(std::move(c));
      }
    }
  }
  return all;
}

// Both stores of a calculator full, one line under their bound: 999,999
// lines of 64 characters (a line more still fits, in lines and in bytes), or
// 2,052 lines of 32,700 characters (no such line more fits in 64 MB). Each
// step a user takes with a store beside a full one: an edit window opened,
// its Save untouched, its Save with a line typed at its top, a formula and a
// constant line stored by Return, and the Group button (beside the formula
// store; it groups both stores, and the smart calculator shows none); the
// store's last line deleted, brought back by Undo and moved up, with and
// without the store's edit window open (deleted also after another program
// wrote a line on top of the file), and a second Save in an edit window.
// The lines are as the program writes a store: none ends in a blank (a
// formula line without a comment is stored without its outer blanks).
std::string FullLine(std::size_t k, bool constants, std::size_t length) {
  std::string line = constants ? Padded("C" + std::to_string(k) + "=" + std::to_string(k) + " '", "note ", length)
                               : Padded(std::to_string(k), "+1", length);
  if (line.back() == ' ') line.back() = constants ? 'x' : '0';
  return line;
}

std::string WriteFullStores(const std::string& documents, const EditCalc& calc, Shape shape,
                            int chosen = -1) {
  std::size_t count = 0, length = 0;
  if (shape == Shape::Long) {
    length = kCalcLine;
    count = kv::kMaxReadBytes / (kCalcLine + 2);
  } else if (shape == Shape::Both) {
    length = kBothLine;
    count = kv::kMaxReadLines - 1;
  } else {
    return "";
  }
  for (const bool constants : {false, true})
    WriteGenerated(documents + "/KVLuser/" + calc.files[constants ? 1 : 0], count,
                   [constants, length](std::size_t k) { return FullLine(k, constants, length); });
  // A file as large for a Load menu, none of its lines in the store (0 the
  // formulas', 1 the constants').
  if (chosen >= 0)
    WriteGenerated(documents + "/chosen.txt", count, [chosen, count, length](std::size_t k) {
      return FullLine(count + k, chosen == 1, length);
    });
  return "each store " + std::to_string(count) + " lines of " + std::to_string(length) + " characters";
}

// A formula line ("2+3"; the plot's run of Y=X^2) or a constant line
// ("B = 7") typed into the calculator and stored by Return.
void StoreByReturn(Session& s, const EditCalc& calc, bool equations) {
  const std::string key = calc.key;
  if (!equations) {
    if (key == "uni") Typed(s.uni(), s.uni().rText2, &kv::form4::rText2_KeyPress, "B = 7", s.uni().KonstList);
    else if (key == "smart")
      Typed(s.smart(), s.smart().smrText2, &kv::smallfrm4::smrText2_KeyPress, "B = 7", s.smart().ListLGSVab);
    else Typed(s.plot(), s.plot().rText2, &kv::frmPlott::rText2_KeyPress, "B = 7", s.plot().FunListVab);
  } else if (key == "uni") {
    Typed(s.uni(), s.uni().rText1, &kv::form4::rText1_KeyPress, "2+3", s.uni().EqList);
  } else if (key == "smart") {
    Typed(s.smart(), s.smart().smrText1, &kv::smallfrm4::smrText1_KeyPress, "2+3", s.smart().FormelsammlungLGS);
  } else {
    // The plot stores its equation line as it runs it.
    s.plot().TextLVari.setText("X");
    s.plot().TextAW.setText("0");
    s.plot().TextEW.setText("10");
    s.plot().TextStep.setText("1");
    s.plot().rText1.setText("Y=X^2");
    kv::Integer r = 13;
    s.plot().rText1_KeyPress(r);
  }
}

// Another program writes a line at the top of the store's file, as a copy
// of the file with the line before it put in its place: the calculator
// finds the file changed as the next step reads it.
void WriteLineOnTopOutside(const std::string& path, const std::string& line) {
  const std::string copy = path + ".outside";
  {
    std::ifstream in(path, std::ios::binary);
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out << line << "\r\n";
    std::vector<char> block(std::size_t{1} << 20);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
      out.write(block.data(), in.gcount());
  }
  fs::rename(copy, path);
}

// A store's button (named alike in the three calculators) clicked.
void ClickStoreButton(Session& s, const EditCalc& calc, const char* name) {
  calc.list(s, true).owner().control<kv::CommandButton>(name).userClick();
}

// What a user does with a full store, one thing at a time: the steps
// before a case's step and the step itself. The edit window and the list
// are those of the case's store (the formula store where it says so).
enum class Act {
  OpenEdit,    // the store's edit button clicked
  ChooseLast,  // the store's last line chosen in its list
  Outside,     // another program writes a line on top of the store's file
  TypeLine,    // a line typed at the top of the edit window's text, left unsaved
  Return,      // a line of the store stored by Return in the calculator
  Save,        // the edit window's Save
  Delete,      // Delete line
  Undo,
  Move,        // the chosen line moved up
  Group,       // the Group button (beside the formula store; it groups both)
  Load,        // the store's Load menu, a file as large chosen (chosen.txt)
};

void Perform(Session& s, const EditCalc& calc, bool equations, Act act) {
  const std::string key = calc.key;
  switch (act) {
    case Act::OpenEdit:
      calc.openEdit(s, equations);
      break;
    case Act::ChooseLast: {
      kv::ListBox& list = calc.list(s, equations);
      list.userSelect(list.ListCount() - 1);
      break;
    }
    case Act::Outside:
      WriteLineOnTopOutside(s.file("KVLuser/") + calc.files[equations ? 0 : 1], equations ? "OUT+1" : "OUTSIDE = 1");
      break;
    case Act::TypeLine: {
      kv::StoreEditWindow& e = EditWindow(s, calc.windows[equations ? 0 : 1]);
      e.Text1.SetFocus();
      e.Text1.userSelect(0, 0);
      e.Text1.userType(equations ? "7+8\r" : "NEWC = 3\r");
      break;
    }
    case Act::Return:
      StoreByReturn(s, calc, equations);
      break;
    case Act::Save:
      EditWindow(s, calc.windows[equations ? 0 : 1]).cmdSaveButton.userClick();
      break;
    case Act::Delete:
      ClickStoreButton(s, calc, equations ? "cmdGLloeschen" : "cmdVariLoeschen");
      break;
    case Act::Undo:
      ClickStoreButton(s, calc, equations ? "cmdUnDo" : "cmdUnDo2");
      break;
    case Act::Move:
      ClickStoreButton(s, calc, equations ? "cmdLineUP" : "cmdVzeileUP");
      break;
    case Act::Group:
      (key == "uni" ? s.uni().cmdG : s.plot().cmdG).userClick();
      break;
    case Act::Load:
      s.fakes.commonDialog->ChooseFile(s.file("chosen.txt"));
      calc.list(s, true).owner().control<kv::Menu>(equations ? "mnuFormelnLaden" : "mnuKonstanteLaden").Click();
      break;
  }
}

std::vector<Case> FullStoreCases() {
  struct Step {
    const char* key;  // the store's part: edit1 and eq- the formulas, edit2 and const- the constants
    const char* what;
    std::vector<Act> before;
    Act step;
  };
  using enum Act;
  // The lines deleted and brought back before a step.
  auto undone = [](std::vector<Act> more) {
    std::vector<Act> acts{OpenEdit, ChooseLast, Delete, Undo};
    acts.insert(acts.end(), more.begin(), more.end());
    return acts;
  };
  const Step steps[] = {
      {"edit1-open", "the formula edit window opened", {}, OpenEdit},
      {"edit2-open", "the constant edit window opened", {}, OpenEdit},
      {"edit1-save", "the formula edit window's Save, untouched", {OpenEdit}, Save},
      {"edit2-save", "the constant edit window's Save, untouched", {OpenEdit}, Save},
      {"edit1-line", "the formula edit window's Save with a line typed", {OpenEdit, TypeLine}, Save},
      {"edit2-line", "the constant edit window's Save with a line typed", {OpenEdit, TypeLine}, Save},
      {"eq-return", "a formula line stored by Return", {}, Return},
      {"const-return", "a constant line stored by Return", {}, Return},
      {"group", "the Group button", {}, Group},
      {"edit1-merge", "the formula edit window's Save, a formula line stored meanwhile", {OpenEdit, Return}, Save},
      {"edit2-merge", "the constant edit window's Save, a constant line stored meanwhile", {OpenEdit, Return}, Save},
      {"edit1-merge-group", "the Group button after the formula edit window's Save of a merge",
       {OpenEdit, Return, Save}, Group},
      {"edit2-merge-group", "the Group button after the constant edit window's Save of a merge",
       {OpenEdit, Return, Save}, Group},
      {"edit1-pending-return", "a formula line stored by Return, the formula edit window changed",
       {OpenEdit, TypeLine}, Return},
      {"edit2-pending-return", "a constant line stored by Return, the constant edit window changed",
       {OpenEdit, TypeLine}, Return},
      {"eq-delete", "the formula store's last line deleted", {ChooseLast}, Delete},
      {"const-delete", "the constant store's last line deleted", {ChooseLast}, Delete},
      {"edit1-delete", "the formula store's last line deleted, the formula edit window open", {OpenEdit, ChooseLast},
       Delete},
      {"edit2-delete", "the constant store's last line deleted, the constant edit window open",
       {OpenEdit, ChooseLast}, Delete},
      {"edit1-outside-delete",
       "the formula store's last line deleted, the formula edit window open, a line written on top of its file by "
       "another program",
       {OpenEdit, ChooseLast, Outside}, Delete},
      {"edit2-outside-delete",
       "the constant store's last line deleted, the constant edit window open, a line written on top of its file by "
       "another program",
       {OpenEdit, ChooseLast, Outside}, Delete},
      {"edit1-undo", "Undo of the formula store's deleted last line, the formula edit window open",
       {OpenEdit, ChooseLast, Delete}, Undo},
      {"edit2-undo", "Undo of the constant store's deleted last line, the constant edit window open",
       {OpenEdit, ChooseLast, Delete}, Undo},
      {"edit1-move", "the formula store's last line moved up, the formula edit window open", {OpenEdit, ChooseLast},
       Move},
      {"edit2-move", "the constant store's last line moved up, the constant edit window open",
       {OpenEdit, ChooseLast}, Move},
      {"edit1-save2", "the formula edit window's second Save (the first with a line typed)",
       {OpenEdit, TypeLine, Save}, Save},
      {"edit2-save2", "the constant edit window's second Save (the first with a line typed)",
       {OpenEdit, TypeLine, Save}, Save},
      // After Delete line and Undo beside the open edit window.
      {"edit1-undo-delete", "after Delete and Undo: the formula store's last line deleted", undone({ChooseLast}),
       Delete},
      {"edit2-undo-delete", "after Delete and Undo: the constant store's last line deleted", undone({ChooseLast}),
       Delete},
      {"edit1-undo-outside-delete",
       "after Delete and Undo: the formula store's last line deleted, a line written on top of its file by another "
       "program",
       undone({ChooseLast, Outside}), Delete},
      {"edit2-undo-outside-delete",
       "after Delete and Undo: the constant store's last line deleted, a line written on top of its file by another "
       "program",
       undone({ChooseLast, Outside}), Delete},
      {"edit1-undo-undo", "after Delete and Undo: a second Delete's Undo in the formula store",
       undone({ChooseLast, Delete}), Undo},
      {"edit2-undo-undo", "after Delete and Undo: a second Delete's Undo in the constant store",
       undone({ChooseLast, Delete}), Undo},
      {"edit1-undo-move", "after Delete and Undo: the formula store's last line moved up", undone({ChooseLast}), Move},
      {"edit2-undo-move", "after Delete and Undo: the constant store's last line moved up", undone({ChooseLast}),
       Move},
      {"edit1-undo-save", "after Delete and Undo: the formula edit window's Save, untouched", undone({}), Save},
      {"edit2-undo-save", "after Delete and Undo: the constant edit window's Save, untouched", undone({}), Save},
      {"edit1-undo-line", "after Delete and Undo: the formula edit window's Save with a line typed",
       undone({TypeLine}), Save},
      {"edit2-undo-line", "after Delete and Undo: the constant edit window's Save with a line typed",
       undone({TypeLine}), Save},
      {"edit1-undo-merge", "after Delete and Undo: the formula edit window's Save, a formula line stored meanwhile",
       undone({Return}), Save},
      {"edit2-undo-merge", "after Delete and Undo: the constant edit window's Save, a constant line stored meanwhile",
       undone({Return}), Save},
      {"edit1-undo-return", "after Delete and Undo: a formula line stored by Return", undone({}), Return},
      {"edit2-undo-return", "after Delete and Undo: a constant line stored by Return", undone({}), Return},
      {"edit1-undo-pending-return", "after Delete and Undo: a formula line stored by Return, the edit window changed",
       undone({TypeLine}), Return},
      {"edit2-undo-pending-return",
       "after Delete and Undo: a constant line stored by Return, the edit window changed", undone({TypeLine}),
       Return},
      // After a re-read of a store another program wrote, and after Saves.
      {"edit1-outside-undo", "Undo of a formula line deleted after another program wrote a line on top",
       {OpenEdit, ChooseLast, Outside, Delete}, Undo},
      {"edit2-outside-undo", "Undo of a constant line deleted after another program wrote a line on top",
       {OpenEdit, ChooseLast, Outside, Delete}, Undo},
      {"edit1-outside-save", "the formula edit window's Save after another program's line and a Delete",
       {OpenEdit, ChooseLast, Outside, Delete}, Save},
      {"edit2-outside-save", "the constant edit window's Save after another program's line and a Delete",
       {OpenEdit, ChooseLast, Outside, Delete}, Save},
      {"edit1-merge-save2", "the formula edit window's second Save after a Save of a merge",
       {OpenEdit, Return, Save}, Save},
      {"edit2-merge-save2", "the constant edit window's second Save after a Save of a merge",
       {OpenEdit, Return, Save}, Save},
      {"edit1-merge-save2-outside-delete",
       "after a Save of a merge, a second Save and a Delete: the formula store's last line deleted, a line written "
       "on top of its file by another program",
       {OpenEdit, Return, Save, Save, ChooseLast, Delete, ChooseLast, Outside}, Delete},
      {"edit2-merge-save2-outside-delete",
       "after a Save of a merge, a second Save and a Delete: the constant store's last line deleted, a line written "
       "on top of its file by another program",
       {OpenEdit, Return, Save, Save, ChooseLast, Delete, ChooseLast, Outside}, Delete},
      // A Load of a file as large, beside the open edit window, and the steps after it.
      {"eq-load", "a Load of the formula store (no edit window open)", {}, Load},
      {"const-load", "a Load of the constant store (no edit window open)", {}, Load},
      {"edit1-load", "a Load of the formula store, the formula edit window open", {OpenEdit}, Load},
      {"edit2-load", "a Load of the constant store, the constant edit window open", {OpenEdit}, Load},
      {"edit1-line-load", "a Load of the formula store, the formula edit window's text changed",
       {OpenEdit, TypeLine}, Load},
      {"edit2-line-load", "a Load of the constant store, the constant edit window's text changed",
       {OpenEdit, TypeLine}, Load},
      {"edit1-load-delete", "after a Load beside the edit window: the formula store's last line deleted",
       {OpenEdit, Load, ChooseLast}, Delete},
      {"edit2-load-delete", "after a Load beside the edit window: the constant store's last line deleted",
       {OpenEdit, Load, ChooseLast}, Delete},
      {"edit1-load-undo", "after a Load beside the edit window and a Delete: Undo in the formula store",
       {OpenEdit, Load, ChooseLast, Delete}, Undo},
      {"edit2-load-undo", "after a Load beside the edit window and a Delete: Undo in the constant store",
       {OpenEdit, Load, ChooseLast, Delete}, Undo},
      {"edit1-load-save", "after a Load beside the edit window: the formula edit window's Save", {OpenEdit, Load},
       Save},
      {"edit2-load-save", "after a Load beside the edit window: the constant edit window's Save", {OpenEdit, Load},
       Save},
      {"edit1-load-undo-save", "after a Load, Delete and Undo: the formula edit window's Save",
       {OpenEdit, Load, ChooseLast, Delete, Undo}, Save},
      {"edit2-load-undo-save", "after a Load, Delete and Undo: the constant edit window's Save",
       {OpenEdit, Load, ChooseLast, Delete, Undo}, Save},
      {"edit1-line-load-save", "after a Load beside the changed text: the formula edit window's Save",
       {OpenEdit, TypeLine, Load}, Save},
      {"edit2-line-load-save", "after a Load beside the changed text: the constant edit window's Save",
       {OpenEdit, TypeLine, Load}, Save},
      {"edit1-load-return", "after a Load beside the edit window: a formula line stored by Return",
       {OpenEdit, Load}, Return},
      {"edit2-load-return", "after a Load beside the edit window: a constant line stored by Return",
       {OpenEdit, Load}, Return},
      {"edit1-load-line", "after a Load beside the edit window: the formula edit window's Save with a line typed",
       {OpenEdit, Load, TypeLine}, Save},
      {"edit2-load-line", "after a Load beside the edit window: the constant edit window's Save with a line typed",
       {OpenEdit, Load, TypeLine}, Save},
      {"edit1-line-load-delete", "after a Load beside the changed text: the formula store's last line deleted",
       {OpenEdit, TypeLine, Load, ChooseLast}, Delete},
      {"edit2-line-load-delete", "after a Load beside the changed text: the constant store's last line deleted",
       {OpenEdit, TypeLine, Load, ChooseLast}, Delete},
  };
  static std::vector<std::string> names;
  std::vector<Case> all;
  const std::vector<EditCalc> calcs = EditCalcs();
  names.reserve(calcs.size() * std::size(steps) * 2);
  for (const EditCalc& calc : calcs) {
    for (const Step& step : steps) {
      const bool moves = step.step == Move || std::ranges::count(step.before, Move) > 0;
      const bool groups = step.step == Group || std::ranges::count(step.before, Group) > 0;
      const std::string which = step.key;
      const bool edit = which.rfind("edit", 0) == 0;
      const bool equations = which.find('1') != std::string::npos || which.rfind("eq-", 0) == 0 || which == "group";
      // The smart calculator shows no Group button, nor move buttons beside its constants.
      if (std::string(calc.key) == "smart" && (groups || (moves && !equations))) continue;
      names.push_back(std::string(calc.key) + "-full-" + step.key);
      const char* key = names.back().c_str();
      names.push_back(std::string(calc.title) + " (" + calc.files[0] + ", " + calc.files[1] + "): " + step.what);
      const char* title = names.back().c_str();
      Case c{key, title, nullptr, nullptr, nullptr};
      const bool loads = step.step == Load || std::ranges::count(step.before, Load) > 0;
      const int chosen = loads ? (equations ? 0 : 1) : -1;
      c.prepare = [calc, chosen](const std::string& documents, Shape shape) {
        return WriteFullStores(documents, calc, shape, chosen);
      };
      c.before = [calc, equations, acts = step.before](Session& s) {
        s.program.services().textMetrics = std::make_unique<kv::QtTextMetrics>();
        calc.open(s);
        for (const Act act : acts) {
          Perform(s, calc, equations, act);
          s.screen();
        }
      };
      c.step = [calc, edit, equations, act = step.step](Session& s) -> std::string {
        Perform(s, calc, equations, act);
        kv::ListBox& eq = calc.list(s, true);
        kv::ListBox& co = calc.list(s, false);
        std::string seen = std::to_string(eq.ListCount()) + " and " + std::to_string(co.ListCount()) +
                           " lines, the first " + eq.List(0).substr(0, 12) + " / " + co.List(0).substr(0, 12);
        if (edit) seen = EditSeen(s, calc, equations) + "; " + seen;
        return seen;
      };
      all.push_back(std::move(c));
    }
  }
  return all;
}
