// The listed entries, one function per group of windows.
#pragma once

#include <vector>

#include "texts/text_tables.h"

namespace kv {

void AppendSharedTexts(std::vector<TextEntry>& out);         // menus, captions, dialogs, messages, tips, evaluator messages
void AppendCalculatorTexts(std::vector<TextEntry>& out);     // main window, calculators, pocket calculator
void AppendPlotTexts(std::vector<TextEntry>& out);           // plot window and graph window
void AppendMatrixTexts(std::vector<TextEntry>& out);         // equation system and matrix windows
void AppendInterpolationTexts(std::vector<TextEntry>& out);  // interpolation
void AppendFinanceTexts(std::vector<TextEntry>& out);        // finance windows
void AppendPaintTexts(std::vector<TextEntry>& out);          // paint window
void AppendGuardTexts(std::vector<TextEntry>& out);          // the program's own guard messages

}  // namespace kv
