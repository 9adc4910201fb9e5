// A program with the stand-in windows that own the stores, a user folder,
// and text metrics with a width per character, so that alignment results can
// be worked out by hand.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/folder_state.h"
#include "common/program.h"
#include "common/store_files.h"
#include "platform/services/files.h"
#include "support/stand_in_windows.h"
#include "support/test_program.h"

namespace kv::test {

// Width of a text at 12 point: the sum of its characters' widths (blank 40
// twips, "W" 200, "i" and "l" 50, anything else 100); other sizes scale it.
// Records the fonts asked for.
class CharTableMetrics : public ITextMetrics {
 public:
  mutable std::vector<FontStyle> fonts;
  float blankWidth = 40;

  float TextWidth(const std::string& text, const FontStyle& font) const override {
    fonts.push_back(font);
    float w = 0;
    for (char c : text) w += CharWidth(c);
    return w * font.size / 12;
  }
  float TextHeight(const std::string&, const FontStyle& font) const override { return font.size * 24; }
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
    FolderState& s = tp->folders();
    s.gDataFolder = userFolder;
    s.gUserFolder = userFolder;
    auto m = std::make_unique<CharTableMetrics>();
    metrics = m.get();
    tp->services().textMetrics = std::move(m);
    RegisterStandInWindows(tp->windows());
  }

  const StoreInfo& store(Integer listNumber) { return *StoreByListNumber(listNumber); }
  // The window in whose font the store texts are measured.
  Form& measuringWindow() { return tp->windows().form("form4"); }
  ListBox& list(const StoreInfo& s) { return StoreListBox(*tp, s); }

  std::vector<std::string> items(const StoreInfo& s) { return ListLines(list(s)); }
  void setItems(const StoreInfo& s, const std::vector<std::string>& lines) { SetListLines(list(s), lines); }

  std::string path(const std::string& fileName) { return userFolder + "/" + fileName; }
  std::string path(const StoreInfo& s) { return path(std::string(s.fileName)); }
  void writeFile(const std::string& fileName, const std::vector<std::string>& lines) {
    WriteLines(path(fileName), lines);
  }
  std::string bytes(const std::string& fileName) { return ReadFileBytes(path(fileName)); }
  std::vector<std::string> lines(const std::string& fileName) { return ReadLines(path(fileName)); }

  std::vector<std::string> messages() { return MessagePrompts(tp); }
};

}  // namespace kv::test
