// The constant line of each calculator that has one (the universal
// calculator, the plot window, the smart calculator), as the user types a
// line and presses Return: a line it refuses says why in one message, and
// stores nothing; the list and the store file stay as they were, and the
// line stays in the field for the user to mend.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/files.h"
#include "user_stores.h"

namespace kv::test {
namespace {

// These names do double duty: each picks its entry from UserStores() by the file member, and the
// expected message is chosen by comparing against them, so a spelling must agree in all these
// places.
const char* const kConstantStores[] = {"UniConstants.txt", "PlotConstants.txt", "SmartConstants.txt"};

// The tests append the refused part of the line, such as "=" for "A=5=3" or "+.Y" for "P=X+.Y". It
// must stay defined above kRefused, whose initialisation reads it.
const std::string kUnallowed = " File constains unallowed character. : ";

struct Refused {
  const char* what;
  std::string line;
  std::string said;  // by every calculator but those below
  // An empty override means the plot window is expected to give the common message; likewise for
  // smartSays below.
  std::string plotSays = "";
  std::string smartSays = "";
};

// No line here defines Q, the name already in the store, so no refusal can come from a repeated
// name. In the "\xD7" "3" literal the split is needed: joined, the 3 would be read as another hex
// digit.
const Refused kRefused[] = {
    {"a second =", "A=5=3", kUnallowed + "="},
    {"a point closing the value after an operator", "B=2+.", kUnallowed + "+."},
    {"a point between an operator and a name", "P=X+.Y", kUnallowed + "+.Y"},
    {"a dollar sign", "C=2$", kUnallowed + "$"},
    {"a colon", "S=2:3", kUnallowed + ":"},
    {"a number sign", "W=2#", kUnallowed + "#"},
    {"the name PI", "PI=3", " Error! PI is a pre-defined constant.\r Use another name."},
    {"the name pi with blanks", " pi = 3", " Error! PI is a pre-defined constant.\r Use another name."},
    {"the name E", "E=3", "Error: E bzw. e not allowed as variable name"},
    {"the name e with blanks", "e = 3", "Error: E bzw. e not allowed as variable name"},
    {"the name E with a forbidden character", "E = 3$", kUnallowed + "$"},
    {"no name", "=5", "Input error! <      =      >                               ModErr001c0"},
    {"a name from a digit", "1A=5", "Input error! <      1A=      >                               ModErr001c0"},
    {"no assignment", "7*6",
     "Input error! \n\r<      7*6      > \n\r\n\rWhen entering constants, you need a name or number symbol, "
     "respectively.\n\r\n\r(ModErr001)"},
    {"a bracket never opened", "K=5)", "Error: missing left parenthesis!"},
    {"a bracket never closed", "T=SIN(", "Error: missing right parenthesis!"},
    {"a number with two points", "M=1..5", " Error! One dot too much. *** .. ***"},
    {"a sign no calculator knows", "F=2\xD7" "3", " Error! *** \xD7 *** is not allowed!",
     " Invalid sign *** \xD7 *** !"},
    {"no value", "H=", "Error! ++     ***errM299", "", " Calculation input missing! "},
    {"no value before a comment", "H= 'x", "Error! ++     ***errM299", "", " Calculation input missing! "},
    {"a division by zero", "G=1/0", "Error: denominator is zero!\r( 1/0 )"},
};

TEST(ConstantLineRefusals, EachRefusedLineSaysWhyAndStoresNothing) {
  const std::vector<UserStore> stores = UserStores();
  // Mismatches are gathered over all stores and lines and compared once at the end, so one run
  // shows every failing pair.
  std::string failures;
  for (const char* file : kConstantStores) {
    const UserStore* store = nullptr;
    for (const UserStore& s : stores)
      if (file == std::string(s.file)) store = &s;
    ASSERT_NE(store, nullptr) << file;
    for (const Refused& c : kRefused) {
      // A new session for each line keeps messages and field text of one case out of the next.
      StoreSession r;
      const std::string path = r.user() + "/" + file;
      std::filesystem::create_directories(r.user());
      // Written before the calculator opens, so that there is an entry a wrong store or rewrite
      // would disturb.
      WriteFileBytes(path, "Q = 3\r\n");
      r.start();
      store->open(r.p);
      const Lines shown = ListLines(*store->list(r.p));
      // Messages up to here, from starting and opening, are left out of the comparison.
      const std::size_t from = r.said();
      store->store(r.p, c.line);
      // For "H=" the smart calculator is expected to say " Calculation input missing! ", the other
      // two the common text.
      const std::string& said = file == std::string("PlotConstants.txt") && !c.plotSays.empty() ? c.plotSays
                                : file == std::string("SmartConstants.txt") && !c.smartSays.empty() ? c.smartSays
                                                                                                      : c.said;
      std::string failure;
      // Compared as a whole list: silence or a second message fails as well as a wrong text.
      if (r.saidSince(from) != Lines{said}) {
        failure += " said";
        for (const std::string& m : r.saidSince(from)) failure += " {" + m + "}";
        failure += ";";
      }
      if (FileBytes(path) != "Q = 3\r\n") failure += " the file holds {" + FileBytes(path) + "};";
      if (ListLines(*store->list(r.p)) != shown) failure += " the list changed;";
      // The text must match exactly, blanks included, as in " pi = 3".
      if (store->field(r.p).Text() != c.line) failure += " the field holds {" + store->field(r.p).Text() + "};";
      if (!failure.empty()) failures += std::string(file) + ", " + c.what + " (" + c.line + "):" + failure + "\n";
    }
  }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
