// The keys go where the screen shows the focus after a message raised while
// the user types in a window beside which the smart calculator stands (the
// plot, the universal calculator, the matrix windows, the equation system):
// the message belongs to that window, and the keys typed after it reach
// that window's field. The program's key trace (KV_KEY_TRACE) notes every
// typed character whose keys go to another control than the one the screen
// shows focused: it stays empty. The smart calculator was opened from the
// window's title just before, as the user does, and the user goes back
// into the window as soon as it shows.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QtGlobal>

#include <gtest/gtest.h>

#include "calc/smart/smallfrm4.h"
#include "matrix/matrix_window.h"
#include "menu_bar.h"
#include "platform/model/editable_control.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/text_box.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

struct Host {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, button) pressed to open it
  const char* window;
  const char* smartMenu;
  const char* field;  // "" the first size field of a matrix window
  const char* refused;  // typed with Return: the window refuses it with a message
};

void PrintTo(const Host& h, std::ostream* os) { *os << h.name; }

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class KeysInHost : public ::testing::TestWithParam<Host> {};

TEST_P(KeysInHost, TheKeysAfterTheMessageReachTheFieldTheScreenShowsFocused) {
  const Host& h = GetParam();
  const std::string trace = std::string(std::getenv("HOME")) + "/key-trace.txt";
  std::filesystem::remove(trace);
  qputenv("KV_KEY_TRACE", QByteArray::fromStdString(trace));
  RealProgram p;
  for (const auto& [window, button] : h.path) p.press(p.windows().form(window), button);
  Form& host = p.windows().form(h.window);
  QWidget* hostWindow = p.settled(host);
  ASSERT_TRUE(hostWindow);
  EditableControl* field = nullptr;
  if (*h.field)
    field = dynamic_cast<EditableControl*>(&host.namedControl(h.field));
  else if (auto* m = dynamic_cast<MatrixWindow*>(&host))
    field = m->sizeFields[0];
  ASSERT_TRUE(field);
  Answerer answer;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    ASSERT_TRUE(ClickTitle(p, static_cast<Menu&>(host.namedControl(h.smartMenu))));
    ASSERT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return p.loaded("smallfrm4") && p.loaded("smallfrm4")->Visible();
    }));
    auto& smart = p.windows().form<smallfrm4>("smallfrm4");
    ASSERT_TRUE(p.settled(smart));
    const std::string smartLine = smart.smrText1.Text();
    if (auto* box = dynamic_cast<TextBox*>(field)) box->setText("");
    if (auto* rich = dynamic_cast<RichTextBox*>(field)) rich->setText("");
    // Back into the window at once, as the user goes on typing there.
    ASSERT_TRUE(ClickOn(p, *field));
    ASSERT_TRUE(Focused(p, *field));
    answer.arm([] { Key("Return"); });
    ASSERT_TRUE(TypeKeys(std::string(h.refused) + "~"));
    ASSERT_TRUE(answer.done()) << "no message came up";
    ASSERT_TRUE(Type("57"));
    EXPECT_TRUE(Holds(p, *field, "57")) << "the field holds \"" << field->Text() << "\"";
    p.presenter().flush();
    EXPECT_EQ(smart.smrText1.Text(), smartLine) << "keys went into the smart calculator";
    EXPECT_EQ(FileText(trace), "");
    std::filesystem::remove(trace);
  }
  EXPECT_EQ(answer.unexpected(), "");
  qunsetenv("KV_KEY_TRACE");
}

const Host kHosts[] = {
    {"Plot", {{"FormH", "cmdFkt"}}, "frmPlott", "mnusmartRechner", "rText1", "Y=X$"},
    {"Universal", {{"FormH", "cmdfRechner"}}, "form4", "mnusmartRechner", "rText1", "7$"},
    {"EquationSystem", {{"FormH", "cmdLGL"}}, "frmLGS", "mnusmartRechner", "Text1", "a"},
    {"Inversion", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrixInv"}}, "FormMatrixInv", "mnuKonstante", "",
     "a"},
    {"FourMatrices", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM4"}}, "FormMatrixKM4", "mnuKonstante",
     "", "a"},
};

INSTANTIATE_TEST_SUITE_P(Hosts, KeysInHost, ::testing::ValuesIn(kHosts),
                         [](const ::testing::TestParamInfo<Host>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
