#include "common/line_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// A path in a message is native and at most 400 characters: a longer one
// loses the middle and keeps its end, the last folder and the file's name
// whole, so that the user reads which file is meant.
TEST(MessagePath, ALongPathLosesItsMiddleAndKeepsItsLastFolderAndName) {
  const std::string a600(600, 'a');
  struct Case {
    const char* what;
    std::string path, shown;
  };
  const Case cases[] = {
      {"short, made native", "/home/u/Documents\\KVLuser\\PlotEquations.txt",
       "/home/u/Documents/KVLuser/PlotEquations.txt"},
      {"400 characters stay whole", "/" + std::string(390, 'a') + "/name.txt",
       "/" + std::string(390, 'a') + "/name.txt"},
      {"401 characters", "/" + std::string(386, 'a') + "/Last/name.txt",
       "/" + std::string(382, 'a') + ".../Last/name.txt"},
      {"deep folders", "/data/" + a600 + "/" + std::string(600, 'b') + "/Last folder/pairs.txt",
       "/data/" + std::string(369, 'a') + ".../Last folder/pairs.txt"},
      // No room for both at the system's longest names: the name stays whole.
      {"longest folder and name", "/home/" + std::string(255, 'f') + "/" + std::string(255, 'n'),
       "/home/" + std::string(135, 'f') + ".../" + std::string(255, 'n')},
      {"a folder's path", "/data/" + a600 + "/KVLuser/", "/data/" + std::string(382, 'a') + ".../KVLuser/"},
      {"no folder at all", std::string(500, 'x'), "..." + std::string(397, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MessagePath(c.path), c.shown);
    EXPECT_EQ(FramedFilePath(c.path), "<      " + c.shown + "      >");
  }
  EXPECT_LE(FramedFilePath(cases[3].path).size(), kMessageLineChars);
}

}  // namespace
}  // namespace kv
