// Damaged window record files: whatever a record file holds, the window that
// reads it opens within the screen at a size the screen can show, with fonts
// of a size a window shows, and the images behind it stay within the
// screen's size.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/universal/form4.h"
#include "common/window_names.h"
#include "platform/model/picture_box.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr float kScreenWidth = 28800, kScreenHeight = 16200;  // 1920 x 1080 pixels

// A record of n values behind their length words.
std::string Record(const std::vector<int>& values) {
  std::string bytes;
  auto word = [&](int v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  for (std::size_t i = 0; i < values.size(); ++i) word(6);
  for (int v : values) word(v);
  return bytes;
}

struct Damage {
  const char* what;
  std::function<std::string(int n)> bytes;  // for a record of n values
};

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> kDamages = {
      {"62 bytes of 0x5E", [](int) { return std::string(62, '\x5E'); }},
      {"huge sizes at a sound place", [](int n) {
         std::vector<int> v(static_cast<std::size_t>(n), 32767);
         v[0] = v[1] = 300;
         return Record(v);
       }},
      {"huge values", [](int n) { return Record(std::vector<int>(static_cast<std::size_t>(n), 32767)); }},
      {"negative values", [](int n) { return Record(std::vector<int>(static_cast<std::size_t>(n), -32768)); }},
      {"all -1", [](int n) { return Record(std::vector<int>(static_cast<std::size_t>(n), -1)); }},
      {"zero sizes", [](int n) {
         std::vector<int> v(static_cast<std::size_t>(n), 0);
         v[0] = v[1] = 300;
         return Record(v);
       }},
      {"truncated", [](int n) { return Record(std::vector<int>(static_cast<std::size_t>(n), 0x5E5E)).substr(0, 11); }},
  };
  return kDamages;
}

struct Reader {
  const char* file;  // in the settings folder
  int values;        // n of its record
  const char* window;
  std::function<void(Shell&)> open;  // shows the window as the user opens it
};

void ShowWindow(Shell& shell, const char* name) { shell.window(name).Show(); }

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> kReaders = {
      {"DeckfrmH.BIN", 4, "FormH", [](Shell& s) { s.main().Show(); }},
      {"DeckUni.BIN", 10, "form4", [](Shell& s) { s.main().cmdfRechner_Click(); }},
      {"SmartatUni.BIN", 8, "smallfrm4",
       [](Shell& s) {
         s.main().cmdfRechner_Click();
         s.p.windows().form(form4::kWindow).mnusmartRechner_Click();
       }},
      {"DeckfrmPlott.BIN", 12, "frmPlott", [](Shell& s) { ShowWindow(s, "frmPlott"); }},
      {"DeckfrmP1.BIN", 4, "FormP1",
       [](Shell& s) {
         ShowWindow(s, "frmPlott");
         s.p.windows().form<frmPlott>("frmPlott").DeckOptionfrmP1();
         ShowWindow(s, "FormP1");
       }},
      {"Deckfrm100.BIN", 4, "form1", [](Shell& s) { s.main().cmdTRechner_Click(); }},
      {"DeckfrmLGS.BIN", 6, "frmLGS", [](Shell& s) { ShowWindow(s, "frmLGS"); }},
      {"DeckfrmKM2.BIN", 4, "FormMatrixKM2", [](Shell& s) { ShowWindow(s, "FormMatrixKM2"); }},
      {"DeckfrmInv.BIN", 4, "FormMatrixInv", [](Shell& s) { ShowWindow(s, "FormMatrixInv"); }},
      {"DeckMatrix.BIN", 4, "formMatrixDeck", [](Shell& s) { ShowWindow(s, "formMatrixDeck"); }},
      {"DeckInvResultMatrix.BIN", 4, "frmInvResultMatrix", [](Shell& s) { ShowWindow(s, "frmInvResultMatrix"); }},
      {"DeckLGSResultMatrix.BIN", 4, "frmLGSResultMatrix", [](Shell& s) { ShowWindow(s, "frmLGSResultMatrix"); }},
      {"DeckfrmZR.BIN", 4, "FormZR", [](Shell& s) { ShowWindow(s, "FormZR"); }},
      {"Deckfrm2D.BIN", 4, "Form2D", [](Shell& s) { ShowWindow(s, "Form2D"); }},
      {"DeckInterPo.BIN", 4, "frmInterPo", [](Shell& s) { ShowWindow(s, "frmInterPo"); }},
      {"DeckfrmUniEdit_I.BIN", 4, "frmUniEdit1",
       [](Shell& s) {
         s.main().cmdfRechner_Click();
         s.p.windows().form(form4::kWindow).cmdEdit1_Click();
       }},
  };
  return kReaders;
}

TEST(DamagedPlaceFiles, EveryWindowOpensWithinTheScreenWithSmallImages) {
  for (const Reader& reader : Readers()) {
    for (const Damage& damage : Damages()) {
      SCOPED_TRACE(std::string(reader.file) + ": " + damage.what);
      Shell shell(kScreenWidth, kScreenHeight);
      // A later start: the folders are there, the file is damaged.
      fs::create_directories(shell.sys());
      fs::create_directories(shell.user());
      Touch(shell.sys() + "/" + reader.file, damage.bytes(reader.values));
      shell.start();
      reader.open(shell);

      Form& w = shell.window(reader.window);
      ASSERT_TRUE(w.Visible());
      EXPECT_GT(w.Height(), 0);
      EXPECT_GT(w.Width(), 0);
      EXPECT_GE(w.Top(), 0);
      EXPECT_GE(w.Left(), 0);
      EXPECT_LE(w.Top() + w.Height(), kScreenHeight);
      EXPECT_LE(w.Left() + w.Width(), kScreenWidth);
      EXPECT_LE(w.pixelWidth(), 1920);
      EXPECT_LE(w.pixelHeight(), 1080);
      EXPECT_LE(w.FontSize(), 72);
      for (const auto& c : w.controls()) {
        EXPECT_LE(c->FontSize(), 72) << c->Name();
        if (auto* box = dynamic_cast<PictureBox*>(c.get())) {
          EXPECT_LE(box->pixelWidth(), 1920) << box->Name();
          EXPECT_LE(box->pixelHeight(), 1080) << box->Name();
        }
      }
    }
  }
}

// A record whose window fits the screen but meets it only in part (its
// title bar below the lower edge or beside an edge, or a place a session on
// a larger screen stored) opens the window wholly on the screen; one that
// lies wholly beyond a smaller screen gives the window's defaults, on it too.
TEST(DamagedPlaceFiles, EveryWindowThatFitsTheScreenOpensWhollyOnIt) {
  constexpr float kSmallWidth = 15360, kSmallHeight = 11520;  // 1024 x 768 pixels
  struct Place {
    const char* what;
    float screenWidth, screenHeight;
    int top, left;
  };
  for (const Reader& reader : Readers()) {
    // The size the window has on a 1920 x 1080 screen, as a session there stores it.
    int height = 0, width = 0;
    {
      Shell shell(kScreenWidth, kScreenHeight);
      shell.start();
      reader.open(shell);
      height = static_cast<int>(shell.window(reader.window).Height());
      width = static_cast<int>(shell.window(reader.window).Width());
    }
    const Place places[] = {
        {"title bar below the lower edge", kScreenWidth, kScreenHeight, 16100, 3000},
        {"a sliver beside the right edge", kScreenWidth, kScreenHeight, 3000, 28750},
        {"a sliver beside the left edge", kScreenWidth, kScreenHeight, 3000, 50 - width},
        {"partly off, title bar showing", kScreenWidth, kScreenHeight, 12000, 20000},
        {"lower right of a larger screen", kSmallWidth, kSmallHeight, 16200 - height - 300, 28800 - width - 300},
        {"right of a larger screen", kSmallWidth, kSmallHeight, 600, static_cast<int>(kSmallWidth) - width / 2},
        {"low on a larger screen", kSmallWidth, kSmallHeight, static_cast<int>(kSmallHeight) - height / 2, 900},
    };
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(reader.file) + ": " + place.what);
      Shell shell(place.screenWidth, place.screenHeight);
      fs::create_directories(shell.sys());
      fs::create_directories(shell.user());
      std::vector<int> values(static_cast<std::size_t>(reader.values), 0);
      values[0] = place.top;
      values[1] = place.left;
      values[2] = height;
      values[3] = width;
      // A later start: the universal calculator has its file, which its
      // edit windows' places depend on.
      Touch(shell.sys() + "/DeckUni.BIN", Record({900, 900, 7200, 12165, 12, 39, 0, 4, 4, 1}));
      Touch(shell.sys() + "/" + reader.file, Record(values));
      shell.start();
      reader.open(shell);

      Form& w = shell.window(reader.window);
      ASSERT_TRUE(w.Visible());
      ASSERT_LE(w.Height(), place.screenHeight);
      ASSERT_LE(w.Width(), place.screenWidth);
      EXPECT_GE(w.Top(), 0);
      EXPECT_GE(w.Left(), 0);
      EXPECT_LE(w.Top() + w.Height(), place.screenHeight);
      EXPECT_LE(w.Left() + w.Width(), place.screenWidth);
    }
  }
}

// A place a window stored on this screen comes back as it was.
TEST(DamagedPlaceFiles, ASoundPlaceIsTakenAsStored) {
  Shell shell(kScreenWidth, kScreenHeight);
  fs::create_directories(shell.sys());
  fs::create_directories(shell.user());
  Touch(shell.sys() + "/DeckfrmKM2.BIN", Record({1200, 900, 9000, 11900}));
  Touch(shell.sys() + "/SmartatUni.BIN", Record({2000, 15000, 4000, 5920, 2, 14, 4, 1}));
  // As a maximised window stores itself: its frame beyond the screen's edges.
  Touch(shell.sys() + "/Deckfrm2D.BIN", Record({-60, -60, 16320, 28920}));
  shell.start();
  ShowWindow(shell, "Form2D");
  Form& annuities = shell.window("Form2D");
  EXPECT_EQ(annuities.Top(), -60);
  EXPECT_EQ(annuities.Left(), -60);
  EXPECT_EQ(annuities.Height(), 16320);
  EXPECT_EQ(annuities.Width(), 28920);
  ShowWindow(shell, "FormMatrixKM2");
  Form& km2 = shell.window("FormMatrixKM2");
  EXPECT_EQ(km2.Top(), 1200);
  EXPECT_EQ(km2.Left(), 900);
  EXPECT_EQ(km2.Height(), 9000);
  EXPECT_EQ(km2.Width(), 11900);
  shell.main().cmdfRechner_Click();
  shell.p.windows().form(form4::kWindow).mnusmartRechner_Click();
  Form& smart = shell.window("smallfrm4");
  EXPECT_EQ(smart.Top(), 2000);
  EXPECT_EQ(smart.Left(), 15000);
  EXPECT_EQ(smart.Width(), 5920);
}

}  // namespace
}  // namespace kv::test
