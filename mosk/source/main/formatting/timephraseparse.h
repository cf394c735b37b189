// A time phrase's token list read into parts.
//
// Tokens are taken in order: a range start (kind 1, secondary 11) takes the
// next token as its end, which must be of kind 2 (12); an end on its own is
// a pair error. Kind 3 is a value with the prefix word, kind 10 a secondary
// value, any other kind a plain primary value. After the first error no
// part is made, but the tokens are still looked at, and the last error is
// the one reported (the kernel error JUX.1.1001.1.87816 with its text).
#pragma once

#include "com/hresult.h"
#include "formatting/timenumpart.h"
#include "h/juxvalue.h"
#include "h/linkedlist.h"
#include "juxlib/transaction.h"

#include <string>
#include <vector>

namespace MoskFormatting {

// The parts of a specification, in token order, owned by their lists.
struct TimePartLists {
  WytGuiBase::PtrStore<PrimaryTimeNumPart> prefixed;  // kind 3
  WytGuiBase::PtrStore<PrimaryTimeNumPart> primary;   // kinds 1 and plain values
  WytGuiBase::PtrStore<TimeNumPart> secondary;        // kinds 10 and 11
};

// The token aggregates of `tokens` (a list, or one aggregate).
std::vector<TimeToken> ReadTimeTokens(const JuxLib::CJuxValue& tokens);

// Appends the parts of `tokens` to `lists`. S_OK; E_OUTOFMEMORY when a part
// or a list node cannot be made (the lists then hold what was made); S_FALSE
// with `error_text` for a broken list.
[[nodiscard]] HRESULT ParseTimeTokens(const JuxLib::CJuxTransaction& transaction,
                                      const std::vector<TimeToken>& tokens, TimePartLists& lists,
                                      std::string& error_text);

// ParseTimeTokens of the token aggregates, with the error text as the
// kernel error JUX.1.1001.1.87816 (its failure code).
[[nodiscard]] HRESULT ParseTimePhrase(const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxValue& tokens, TimePartLists& lists);

// Drops each part of `list` that a later part covering the same dates
// follows, so that of equal parts the last one stays, at its place.
template <typename Part>
void KeepDistinctParts(WytGuiBase::PtrStore<Part>& list) {
  list.SetCursor(nullptr);
  bool more = list.ToNext();
  while (more) {
    auto* node = list.GetCursor();
    bool repeated = false;
    for (auto* later = node->next; later != nullptr && !repeated; later = later->next) {
      repeated = later->element->CoversTheSameDates(*node->element);
    }
    if (repeated) {
      delete list.RemoveCurrent();
      more = list.GetCursor() != nullptr;
    } else {
      more = list.ToNext();
    }
  }
}

}  // namespace MoskFormatting
