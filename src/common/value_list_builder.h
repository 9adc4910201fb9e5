// The value lists of a run over a declared variable: a heading, the function
// line, the column words and one line per point in the list box "TabList" of
// the list window (frmPlottList for the plot module, frmUniList for the
// universal calculator), and the aligned pairs that the window saves.
#pragma once

#include <string>
#include <vector>

namespace kv {

class Program;

// Up to three parts of a title: 60 characters, the next 60, all the rest.
struct TitleParts {
  std::string first, second, third;
};
TitleParts SplitTitle(const std::string& title);

// The list line of point i: tab, number, tab, x, tab (a second tab when the
// x text is short), y. x and y are number texts with a point.
std::string ValueListLine(long point, double x, double y);
// The aligned pair that the list windows save: five blanks, x, blanks to
// column 24 (at least two), y.
std::string ValueListPair(double x, double y);

// Builds one value list from rows 1 to gValueTableRows of gValueTable. A row
// with point number 0 stops the build and the window stays hidden.
class clsCreateTabList {
 public:
  explicit clsCreateTabList(Program& program) : program_(program) {}

  // Keep the title, fill the text tables and build the list of the plot
  // module (pairs in gTabListPlott) or of the universal calculator (pairs in
  // gTabListUni).
  void setTabListFileNamefun(const std::string& title);
  void setTabListFileNamefrm4b(const std::string& title);

  void CreateTabListfun();
  void CreateTabListfrm4b();

  const std::string& title() const { return title_; }

 private:
  enum class Target { Plot, Uni };
  // True when every row was listed.
  bool Build(Target target);

  Program& program_;
  std::string title_;
};

}  // namespace kv
