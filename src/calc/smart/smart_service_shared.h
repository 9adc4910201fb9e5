// Helpers of the smart calculator's evaluation service.
#pragma once

#include <exception>
#include <string>

#include "calc/smart/smallfrm4.h"
#include "common/evaluation_state.h"

namespace kv {

// The program's one smart calculator window, the one the user sees (created
// and loaded hidden when needed). An instance made without the window
// registered stands in for it.
smallfrm4& SharedSmart(smallfrm4& self);

// True when the evaluation or a preparation step before it failed (and has
// shown its message): a status, the error flag, a pole or an unknown constant.
bool EvaluationFailed(const EvaluationState& s);

// The message for a list, export or favourite file that could not be
// written (a read-only user folder, a full disk); the program goes on.
void ShowWriteFailure(Program& program, const std::string& path, const std::exception& error);

// The text without any blank.
inline std::string NoBlanks(const std::string& s) { return Replace(s, " ", ""); }

inline bool HasLogTerm(const std::string& s) {
  return InStr(s, "LG(") > 0 || InStr(s, "LN(") > 0 || InStr(s, "LB(") > 0;
}

// Rewrites the LG, LN and LB terms, at most as many rounds as the text had
// characters when it started; the text ends upper-cased and blank-free.
void RewriteLogTerms(Program& program, std::string& text);

}  // namespace kv
