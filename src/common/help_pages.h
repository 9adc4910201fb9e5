// The help page procedures: each fills the Info window's list with its page
// and shows the window. A window's Info menu hides the Info window first
// (HideInfoWindow) and then calls its page procedure.
#pragma once

#include <string>
#include <vector>

#include "texts/help_pages.h"

namespace kv {

class Program;

// The page's lines as the Info window shows them, built from the current
// text tables, version label and notice line.
std::vector<std::string> BuildHelpPage(Program& program, HelpPage page);

// Clears the Info window's list, adds the page line by line and shows the
// window (loading it first when it does not exist).
void ShowHelpPage(Program& program, HelpPage page);

// The first steps of every Info menu: the Info window exists and is hidden.
void HideInfoWindow(Program& program);

void ShowInfoPagefrmH(Program& program);
void ShowInfoPageUni(Program& program);
void ShowInfoPagePlot(Program& program);
void ShowInfoPageSmart(Program& program);
void ShowInfoPageTRechner(Program& program);
void ShowInfoPageMalen(Program& program);
void ShowInfoPageLGS(Program& program);
void ShowInfoPageMatrix(Program& program);
void ShowInfoPageABPM(Program& program);
void ShowInfoPageInv(Program& program);
void ShowInfoPageTrans(Program& program);
void ShowInfoPageKM4(Program& program);
void ShowInfoPageKM3(Program& program);
void ShowInfoPageKM2(Program& program);
void ShowInfoPageInterPo(Program& program);
void ShowInfoPageZR(Program& program);
void ShowInfoPageZZ1(Program& program);
void ShowInfoPageZZ2(Program& program);
void ShowInfoPageZZ3(Program& program);
void ShowInfoPageZZ4(Program& program);
void ShowInfoPageMonat(Program& program);
void ShowInfoPageJahr(Program& program);
void ShowInfoPageTaeg(Program& program);
void ShowInfoPageAbz(Program& program);
void ShowInfoPageAnnu(Program& program);
void ShowInfoPageFMTab(Program& program);
void ShowInfoPage2D(Program& program);

}  // namespace kv
