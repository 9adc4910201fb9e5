/*
 * Expresses LG, LN and LB through LGN by copying the text piece by piece into a new string.
 * ChangeLogString frames the text, counts the terms and lets ReplaceLogTerms make one pass; an
 * empty result is the common sign of a refusal. An argument is copied unread, so a nested term
 * waits for the next call.
 */
#include "engine/preparation/log_terms.h"

#include <string_view>

#include "common/evaluation_state.h"
#include "common/program.h"
#include "engine/preparation/prep_text.h"

namespace kv {

namespace {

// Position (0-based) of the leftmost "LG(", "LN(" or "LB(" from `from` on.
std::size_t FindTerm(std::string_view w, std::size_t from = 0) {
  // "LGN(" does not match, because its third character is no bracket; terms already rewritten are
  // therefore left alone by a repeated call.
  for (std::size_t j = from; j + 3 <= w.size(); ++j) {
    if (w[j] == 'L' && (w[j + 1] == 'G' || w[j + 1] == 'N' || w[j + 1] == 'B') && w[j + 2] == '(') return j;
  }
  return std::string_view::npos;
}

// One left-to-right pass; at most n + 1 terms. A term without its matching
// ")" ends the pass and stays as it is.
std::string ReplaceLogTerms(long n, const std::string& text) {
  std::string w = Trim(prep::RemoveBlanks(text));
  std::string o;
  for (long round = 0; round <= n; ++round) {
    if (w.size() < 4) break;
    const std::size_t j = FindTerm(w);
    if (j == std::string::npos) break;
    long opens = 0, closes = 0;
    // k starts on the term's own "(", so the counts first agree at its matching ")". In
    // "00+2*LG(5)+00", j = 5 and k = 9, and the argument is the one character at 8.
    std::size_t k = j + 2;
    for (; k < w.size(); ++k) {
      if (w[k] == '(') ++opens;
      if (w[k] == ')') ++closes;
      if (opens > 0 && opens == closes) break;
    }
    if (k >= w.size()) break;
    const char kind = w[j + 1];
    o += w.substr(0, j);
    o += "(LGN(";
    o += w.substr(j + 3, k - j - 3);
    o += kind == 'G' ? ")/LGN(10))" : kind == 'N' ? "))" : ")/LGN(2))";
    w = w.substr(k + 1);
  }
  return o + w;
}

}  // namespace

void clscLog::setXString(const std::string& text) {
  program_.FillTextTables();
  xString_ = text;
  ChangeLogString(text);
}

void clscLog::ChangeLogString(const std::string& text) {
  const std::string framed = prep::RemoveBlanks(UCase(prep::Frame(text)));
  std::string result;
  refused_ = false;
  if (!prep::TooLong(framed)) {
    long n = 0;
    for (std::size_t j = FindTerm(framed); j != std::string::npos; j = FindTerm(framed, j + 1)) ++n;
    if (n > 0) result = prep::RemoveBlanks(Trim(ReplaceLogTerms(n, framed)));
  }
  // A term without its ")" is no refusal: the text comes back with the term in it and Refused()
  // stays false.
  if (result.empty()) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + std::string(prep::kLfCr) + "(ErrClass034)");
    program_.evaluation().gEvalStatus = -999;
    refused_ = true;
    return;
  }
  yString_ = prep::Unframe(result);
}

}  // namespace kv
