// What a posted view names besides its values: the form fields "p1" (the
// result code or a branch name, optionally followed by "#" and queued
// sub-commands), "p2" (the focus: an optional "i", the page number and the
// index path joined by "_"), "p3" (the client command) and
// "branchisoverlay". Client text throughout: nothing of it is evaluated.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class APPControl;
struct ViewResult;

struct PostedAnswer {
  // The form holds "p1".
  bool answered = false;
  // "p1" up to its first "#", and what follows it.
  std::string answer;
  std::string queued;
  // "p2" without a leading "i".
  std::string focus;
  std::string command;
  std::string overlay;
};

// A branch code that names no branch of the view.
inline constexpr std::int64_t kNoBranch = -1;

// Reads the four fields of the request's posted form into `answer`; a
// missing field is empty, `answered` says whether "p1" was posted.
// E_POINTER without a request.
[[nodiscard]] HRESULT ReadPostedAnswer(APPControl& adapter, PostedAnswer& answer);

// The result code of `text` ("p1"): its decimal number; else, when not
// empty, the id of the branch of `branches` (definitions in their page
// order, the position is the id) named so exactly (FindBranchIdByName);
// empty is 0.
std::int64_t ReadAnswerCode(std::string_view text, const JuxLib::CJuxValueArray& branches);

// The position of the first definition of `branches` whose name
// (JUX.1.1001.1.32416) equals `name` byte for byte; kNoBranch when none does.
std::int64_t FindBranchIdByName(const JuxLib::CJuxValueArray& branches, std::string_view name);

// Fills `result`'s branch page and index path from the focus text "2_0_5":
// the first number the page, the others the path; a part that is no number
// counts 0.
void ReadFocusText(std::string_view text, ViewResult& result);

// The numbers of `list` as decimal text joined by "_".
std::string JoinIntegers(const JuxLib::CJuxValue& list);

// The values of the command `text`: its comma-separated parts, each read as
// a literal (input/literalreader.h; a comma inside quotes does not split).
// The first part that is no literal, or names an object the user may not
// read, fails the whole: E_INVALIDARG or the lookup's failure, `values`
// untouched.
[[nodiscard]] HRESULT ReadCommandValues(std::string_view text,
                                        const JuxLib::CJuxTransaction& transaction,
                                        JuxLib::CJuxValueArray& values);

// Whether the command begins "IV_" or "INPLACEEDIT_ABORT": the posted values
// are dropped.
bool IsIgnoreValuesCommand(std::string_view command);

// The command of a posted event up to its first "|" and what follows it; a
// command without "|" is all command and leaves `tail` as it was.
void SplitClientCommand(std::string_view command, std::string& head, std::string& tail);

// `text` as a decimal number of the whole text; 0 when it is none.
std::int64_t DecimalOrZero(std::string_view text);

// `text` cut at every `separator`; an empty text gives one empty part.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

// One queued sub-command of "p1": "code;focus;command".
struct QueuedCommand {
  std::int64_t code = 0;
  std::string focus;
  std::string command;
};

// The entries of the queued text (separated by "*") whose code is 5002 or
// 5020; the others are dropped.
std::vector<QueuedCommand> SplitQueuedCommands(std::string_view text);
