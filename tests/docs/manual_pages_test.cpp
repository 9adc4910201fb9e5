// The pages of the manuals as a reader sees them: no page stands more than a
// third empty where its text goes on, on the next page, in the same chapter
// (a picture that did not fit lets the text after it flow up before it).
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace kv::test {
namespace {

const std::string kManuals = KV_MANUALS_DIR;
const std::string kDocs = std::string(KV_PICTURE_DIR) + "/../KVLDoc";

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

std::string Squeezed(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The chapters' headings ("## ...") of a manual, as the page prints them.
std::set<std::string> Chapters(const std::string& manual) {
  std::ifstream in(kManuals + "/" + manual + ".md");
  std::set<std::string> headings;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("## ", 0) == 0) {
      std::string h;
      for (char c : line.substr(3))
        if (c != '*' && c != '`') h += c;
      headings.insert(Squeezed(h));
    }
  return headings;
}

// The first line of text of a page.
std::string FirstLine(const std::string& pdf, int page, const std::filesystem::path& tmp) {
  const std::string out = (tmp / "page.txt").string();
  const std::string command = "pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                              pdf + "' '" + out + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return "";
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!Squeezed(line).empty()) return Squeezed(line);
  return "";
}

// The longest run of empty rows between the top of the text and its page
// number, as a share of that height.
double LongestGap(const QImage& page) {
  // The text stands 36 mm below the top of the A4 page and ends 36 mm above
  // its foot, where the page number is.
  const int top = page.height() * 36 / 297, bottom = page.height() - page.height() * 36 / 297;
  int longest = 0, run = 0;
  for (int y = top; y < bottom; ++y) {
    bool empty = true;
    for (int x = 0; x < page.width() && empty; ++x) empty = qGray(page.pixel(x, y)) > 250;
    run = empty ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return static_cast<double>(longest) / (bottom - top);
}

TEST(ManualPages, NoPageIsMoreThanAThirdEmptyUnlessItsChapterEndsThere) {
  if (!Have("pdftoppm") || !Have("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  for (const char* manual : {"KVLBase_GeneralInfo", "KVLBase_IntroductionFirstUsers", "KVL_InputExamples1",
                             "KVL_InputExamples2", "KVL_OperatorsFunctionsEtc", "KVLBase_QuickStartGuide_en"}) {
    SCOPED_TRACE(manual);
    const std::string pdf = kDocs + "/" + manual + ".pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    TempDir tmp;
    const std::string prefix = tmp / "p";
    ASSERT_EQ(std::system(("pdftoppm -r 30 -gray -png '" + pdf + "' '" + prefix + "'").c_str()), 0);
    std::vector<std::filesystem::path> pages;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(prefix).parent_path()))
      if (e.path().extension() == ".png") pages.push_back(e.path());
    std::sort(pages.begin(), pages.end());
    ASSERT_FALSE(pages.empty());
    const std::set<std::string> chapters = Chapters(manual);
    // The last page may end where it ends.
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
      const QImage page(QString::fromStdString(pages[i].string()));
      ASSERT_FALSE(page.isNull()) << pages[i];
      const double gap = LongestGap(page);
      if (gap <= 1.0 / 3) continue;
      const std::string next = FirstLine(pdf, static_cast<int>(i + 2), tmp.path());
      EXPECT_TRUE(chapters.count(next)) << "page " << i + 1 << " is " << static_cast<int>(gap * 100)
                                        << " % empty, and its chapter goes on on the next page (\"" << next << "\")";
    }
  }
}

}  // namespace
}  // namespace kv::test
