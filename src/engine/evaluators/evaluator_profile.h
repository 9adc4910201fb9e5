// What the three evaluator copies do differently. The algorithm is written
// once (evaluator_engine.h); each copy is one constant profile.
#pragma once

#include <cstdint>
#include <string>

#include "common/evaluation_state.h"
#include "common/window_names.h"

namespace kv::eval {

enum class Copy : std::uint8_t { Universal, Plot, Smart };

// The host windows' controls, reached through the registry (common/window_names.h).
inline constexpr HostControl<ListBox> kKonstList = host::form4::KonstList;
inline constexpr HostControl<ListBox> kFunListVab = host::frmPlott::FunListVab;
inline constexpr HostControl<ListBox> kListLGSVab = host::smallfrm4::ListLGSVab;
inline constexpr HostControl<Label> kUniStatusLabel = host::form4::Zustandanzeigen;
inline constexpr HostControl<Label> kPlotWaitLabel = host::frmPlott::LabelZustandanzeigen;
inline constexpr HostControl<Label> kLgsStatusLabel = host::frmLGS::LabelZustandanzeige2;

// What the run does when an earlier failure is still marked (gEvalStatus -999).
// Every copy answers 0 and keeps the mark, so that the caller sees a failure
// instead of a 0 that looks computed.
enum class StaleStatus : std::uint8_t { HideLabelAndArrow, Arrow, KeepMark };

// When the bracket routine gives up early.
enum class BracketStop : std::uint8_t {
  AfterUnknownName,      // a bracket's name look-up failed (gInputErrflag -1)
  WhenFailureMarked,     // gEvalStatus is -999 when the next ")" is reached
  Never,
};

// How a constant list look-up reports an unknown name.
struct ConstList {
  HostControl<ListBox> list;
  const char* undefinedTag;
  bool setsInputErrflag;  // carries the failure to the bracket routine
  bool setsConstErr;      // gConstErrHost and gConstErrSmart -999, status label of frmLGS hidden
};

struct Profile {
  Copy copy;

  // ---- the run ----
  bool trimsAndRemovesBlanks;      // before normalising; an empty text then skips the normaliser
  StaleStatus staleStatus;
  HostControl<Label> staleLabel;         // hidden with HideLabelAndArrow
  const char* generalTag;          // general failure of the run
  HostControl<Label> generalLabel;       // hidden before the general failure message
  bool generalSetsEvalErrflag;

  // ---- brackets and operators ----
  BracketStop bracketStop;
  bool bracketsCatchErrors;        // run-time errors reported by the bracket routine itself
  const char* bracketErrorTag;

  // ---- names ----
  bool skipsCodedExponent;         // "E#", "E~" are no name characters
  std::string EvaluationState::*runClick;  // mode text; nullptr: no declared variable
  bool stopsAfterUnknownName;
  bool lookupChecksStatus;         // resets gInputErrflag, gives up while gEvalStatus is -999
  ConstList ownList;               // the list of a copy with one list
  ConstList universalList;         // smart copy serving the universal calculator
  ConstList plotList;              // smart copy serving the plot window

  // ---- functions ----
  bool functionResetsEvalErrflag;
  bool skipsFunctionsAfterPole;    // gErrShownflag 1: every later function gives 0 silently
  bool poleSetsStatus;
  bool cothZeroSetsStatus;         // -901 (900 in a run); else message only
  bool arcothReadsRun;             // a run over the variable gives 900 instead of a message
  bool functionFailureSetsEvalErrflag;
  const char* sqrTag;
  const char* arcsinTag;
  const char* arccosTag;
  const char* functionTag;         // general failure of the function routine
};

inline constexpr Profile kUniversalProfile{
    .copy = Copy::Universal,
    .trimsAndRemovesBlanks = false,
    .staleStatus = StaleStatus::HideLabelAndArrow,
    .staleLabel = kUniStatusLabel,
    .generalTag = "(ErrClass086)",
    .generalLabel = kUniStatusLabel,
    .generalSetsEvalErrflag = true,
    .bracketStop = BracketStop::AfterUnknownName,
    .bracketsCatchErrors = false,
    .bracketErrorTag = "",
    .skipsCodedExponent = true,
    .runClick = &EvaluationState::gRunClickUni,
    .stopsAfterUnknownName = true,
    .lookupChecksStatus = true,
    .ownList = {kKonstList, "(ErrClass090)", true, false},
    .universalList = {},
    .plotList = {},
    .functionResetsEvalErrflag = true,
    .skipsFunctionsAfterPole = true,
    .poleSetsStatus = true,
    .cothZeroSetsStatus = true,
    .arcothReadsRun = true,
    .functionFailureSetsEvalErrflag = true,
    .sqrTag = "(ErrClass092)",
    .arcsinTag = "     ***errNil225",
    .arccosTag = "     ***errNil226",
    .functionTag = "(ErrClass093)",
};

inline constexpr Profile kPlotProfile{
    .copy = Copy::Plot,
    .trimsAndRemovesBlanks = false,
    .staleStatus = StaleStatus::Arrow,
    .staleLabel = {},
    .generalTag = "(ErrClass079)",
    .generalLabel = kPlotWaitLabel,
    .generalSetsEvalErrflag = false,
    .bracketStop = BracketStop::WhenFailureMarked,
    .bracketsCatchErrors = false,
    .bracketErrorTag = "",
    .skipsCodedExponent = false,
    .runClick = &EvaluationState::gRunClickPlot,
    .stopsAfterUnknownName = false,
    .lookupChecksStatus = false,
    .ownList = {kFunListVab, "(ErrClass081)", false, false},
    .universalList = {},
    .plotList = {},
    .functionResetsEvalErrflag = false,
    .skipsFunctionsAfterPole = true,
    .poleSetsStatus = true,
    .cothZeroSetsStatus = true,  // as the universal copy: a zero denominator is reported
    .arcothReadsRun = true,
    .functionFailureSetsEvalErrflag = false,
    .sqrTag = "(ErrClass083)",
    .arcsinTag = "     ***errNil258",
    .arccosTag = "     ***errNil259",
    .functionTag = "(ErrClass084)",
};

inline constexpr Profile kSmartProfile{
    .copy = Copy::Smart,
    .trimsAndRemovesBlanks = true,
    .staleStatus = StaleStatus::KeepMark,
    .staleLabel = {},
    .generalTag = "(ErrClass042)",
    .generalLabel = kPlotWaitLabel,
    .generalSetsEvalErrflag = false,
    .bracketStop = BracketStop::Never,
    .bracketsCatchErrors = true,
    .bracketErrorTag = "(ErrClass041)",
    .skipsCodedExponent = false,
    .runClick = nullptr,
    .stopsAfterUnknownName = false,
    .lookupChecksStatus = false,
    .ownList = {kListLGSVab, "(ErrClass054)", false, true},
    .universalList = {kKonstList, "(ErrClass055)", false, false},
    .plotList = {kFunListVab, "(ErrClass056)", false, false},
    .functionResetsEvalErrflag = false,
    .skipsFunctionsAfterPole = false,
    .poleSetsStatus = false,
    .cothZeroSetsStatus = false,
    .arcothReadsRun = false,
    .functionFailureSetsEvalErrflag = false,
    .sqrTag = "(ErrClass058)",
    .arcsinTag = "     ***errclsLGS668",
    .arccosTag = "     ***errclsLGS768",
    .functionTag = "(ErrClass051)",
};

}  // namespace kv::eval
