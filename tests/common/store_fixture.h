// A program with stand-ins for the windows that own the stores (list boxes
// named as the real windows name them), a user folder, and text metrics with
// a width per character, so that alignment results can be worked out by hand.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/program.h"
#include "common/store_files.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"
#include "platform/services/files.h"
#include "support/test_program.h"

namespace kv::test {

// A window holding the list boxes of the given names. The universal
// calculator window carries its design font, bold 12 point, in which it
// measures the store texts.
class ListHolderForm : public Form {
 public:
  ListHolderForm(WindowSystem& windows, const std::string& className, const std::vector<std::string>& lists)
      : Form(windows, className) {
    for (const std::string& name : lists) add<ListBox>(name);
    if (className == "form4") {
      FontSpec font;
      font.size = 12;
      font.bold = true;
      setFont(font);
    }
  }
};

// Width of a text at 12 point: the sum of its characters' widths (blank 40
// twips, "W" 200, "i" and "l" 50, anything else 100); other sizes scale it.
// Records the fonts asked for.
class CharTableMetrics : public ITextMetrics {
 public:
  mutable std::vector<FontSpec> fonts;
  float blankWidth = 40;

  float TextWidth(const std::string& text, const FontSpec& font) const override {
    fonts.push_back(font);
    float w = 0;
    for (char c : text) w += CharWidth(c);
    return w * font.size / 12;
  }
  float TextHeight(const std::string&, const FontSpec& font) const override { return font.size * 24; }
  float CharWidth(char c) const {
    switch (c) {
      case ' ': return blankWidth;
      case 'W': return 200;
      case 'i':
      case 'l': return 50;
      default: return 100;
    }
  }
};

struct StoreFixture {
  TestProgram tp;
  std::string userFolder = tp.documents + "/KVLuser";
  CharTableMetrics* metrics = nullptr;

  StoreFixture() {
    std::filesystem::create_directories(userFolder);
    ProgramState& s = tp->state();
    s.gDataFolder = userFolder;
    s.gUserFolder = userFolder;
    auto m = std::make_unique<CharTableMetrics>();
    metrics = m.get();
    tp->services().textMetrics = std::move(m);
    const std::map<std::string, std::vector<std::string>> windows = {
        {"form4", {"EqList", "KonstList"}},
        {"frmPlott", {"PlottEqList", "FunListVab"}},
        {"smallfrm4", {"FormelsammlungLGS", "ListLGSVab"}},
        {"frmUniSubEq", {"subEqList1"}},
        {"frmPlottSubEq", {"PlottSubEqList"}},
    };
    for (const auto& [name, lists] : windows)
      tp->windows().registerClass(name, [name, lists](WindowSystem& w) {
        return std::make_unique<ListHolderForm>(w, name, lists);
      });
  }

  const StoreInfo& store(Integer listNumber) { return *StoreByListNumber(listNumber); }
  // The window in whose font the store texts are measured.
  Form& measuringWindow() { return tp->windows().form("form4"); }
  ListBox& list(const StoreInfo& s) { return StoreListBox(*tp, s); }

  std::vector<std::string> items(const StoreInfo& s) {
    ListBox& l = list(s);
    std::vector<std::string> out;
    for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
    return out;
  }
  void setItems(const StoreInfo& s, const std::vector<std::string>& lines) {
    ListBox& l = list(s);
    l.Clear();
    for (const std::string& line : lines) l.AddItem(line);
  }

  std::string path(const std::string& fileName) { return userFolder + "/" + fileName; }
  std::string path(const StoreInfo& s) { return path(std::string(s.fileName)); }
  void writeFile(const std::string& fileName, const std::vector<std::string>& lines) {
    WriteLines(path(fileName), lines);
  }
  std::string bytes(const std::string& fileName) { return ReadFileBytes(path(fileName)); }
  std::vector<std::string> lines(const std::string& fileName) { return ReadLines(path(fileName)); }

  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& call : tp.messageBox().calls) out.push_back(call.prompt);
    return out;
  }
};

}  // namespace kv::test
