/*
 * Turns the token aggregates of a time phrase into normalised parts in three lists: prefixed,
 * primary and secondary. ParseTimePhrase reads the tokens, hands them to ParseTimeTokens and makes
 * a kernel error of the text that comes back with S_FALSE. ParseTimeTokens walks the tokens once,
 * takes the two ends of a range together, and builds each part with MakePart before Keep hands it
 * to a list. It appends without clearing, and parts kept before an error stay there, so the lists
 * stand for the whole phrase only on S_OK.
 */
#include "formatting/timephraseparse.h"

#include "envshared/kernelvalues.h"
#include "formatting/timetexts.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/result.h"

#include <cstddef>
#include <memory>

namespace MoskFormatting {

namespace {

TimeToken ReadToken(const JuxLib::CJuxValue& value) {
  JuxLib::CJuxAggregate aggregate;
  TimeToken token;
  // An element that is no aggregate becomes a token of zeros. Its value kind 0 is outside the
  // table, so the walk reports it as an ill-formed value.
  if (FAILED(aggregate.Assign(value))) return token;
  const JuxLib::CJuxValue kind = AggregateGetEnum_timetokenkind(aggregate);
  const JuxLib::CJuxValue value_kind = AggregateGetEnum_timevaluekind(aggregate);
  const JuxLib::CJuxValue number = AggregateGetInteger_timenumber(aggregate);
  const JuxLib::CJuxValue month = AggregateGetInteger_timemonth(aggregate);
  const JuxLib::CJuxValue day = AggregateGetInteger_timeday(aggregate);
  token.kind = kind.ToInteger();
  token.value_kind = value_kind.ToInteger();
  token.number = number.ToInteger();
  token.month = month.ToInteger();
  token.day = day.ToInteger();
  // Absent numbers read as 0, so these flags are what tells a missing number from a real 0.
  token.has_number = EnvShared::IsPresent(number);
  token.has_month = EnvShared::IsPresent(month);
  token.has_day = EnvShared::IsPresent(day);
  return token;
}

// What one step of the walk found at the current token.
struct Step {
  const TimeToken* partner = nullptr;
  bool prefixed = false;
  bool secondary = false;
};

// The part of `token` (and its `partner`), normalised; null when memory is
// out.
template <typename Part>
std::unique_ptr<Part> MakePart(const TimeToken& token, const Step& step) {
  // The prefix flag matters only for a single value; a range has no prefix.
  std::unique_ptr<Part> part(step.partner != nullptr ? new Part(token, *step.partner)
                                                     : new Part(token, step.prefixed));
  if (part) part->Normalize();
  return part;
}

template <typename Part>
bool Keep(std::unique_ptr<Part>& part, WytGuiBase::PtrStore<Part>& list) {
  // The part is released only after the list has taken it. If Append fails, the unique_ptr still
  // owns the part and frees it.
  if (!list.Append(part.get())) return false;
  part.release();
  return true;
}

}  // namespace

std::vector<TimeToken> ReadTimeTokens(const JuxLib::CJuxValue& tokens) {
  std::vector<TimeToken> read;
  const JuxLib::CJuxValue* elements = JuxLib::CJuxValueArray::GetData(tokens);
  for (std::uint32_t i = 0; i < tokens.GetValueCount(); ++i) read.push_back(ReadToken(elements[i]));
  return read;
}

HRESULT ParseTimeTokens(const JuxLib::CJuxTransaction& transaction,
                        const std::vector<TimeToken>& tokens, TimePartLists& lists,
                        std::string& error_text) {
  error_text.clear();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // `i` moves on when a range takes its partner, while errors must name the token the range
    // started at.
    const std::size_t at = i;
    const TimeToken& token = tokens[at];
    const auto index = static_cast<std::uint32_t>(at);
    Step step;
    switch (token.kind) {
      case kRangeStart:
      case kSecondaryRangeStart: {
        const std::int64_t wanted = token.kind == kRangeStart ? kRangeEnd : kSecondaryRangeEnd;
        step.secondary = token.kind == kSecondaryRangeStart;
        // The next token is consumed even when its kind is wrong, so it is not examined again as a
        // token of its own.
        if (i + 1 < tokens.size()) step.partner = &tokens[++i];
        if (step.partner == nullptr || step.partner->kind != wanted) {
          error_text = TimePairErrorText(transaction, index, token.kind, wanted);
        }
        break;
      }
      case kRangeEnd:
      case kSecondaryRangeEnd:
        error_text =
            TimePairErrorText(transaction, index, token.kind,
                              token.kind == kRangeEnd ? kRangeStart : kSecondaryRangeStart);
        break;
      case kPrefixedValue:
        step.prefixed = true;
        break;
      case kSecondaryValue:
        step.secondary = true;
        break;
      default:
        break;
    }
    // After the first error no more parts are built, but the switch still runs for later tokens. A
    // later pairing error therefore replaces the text, while a later bad value goes unreported: a
    // bad date at token 1 and a lone end at token 3 report token 3.
    if (!error_text.empty()) continue;
    bool well_formed = false;
    if (step.secondary) {
      auto part = MakePart<TimeNumPart>(token, step);
      if (!part) return E_OUTOFMEMORY;
      well_formed = part->IsWellFormed();
      if (well_formed && !Keep(part, lists.secondary)) return E_OUTOFMEMORY;
    } else {
      auto part = MakePart<PrimaryTimeNumPart>(token, step);
      if (!part) return E_OUTOFMEMORY;
      well_formed = part->IsWellFormed();
      if (well_formed && !Keep(part, step.prefixed ? lists.prefixed : lists.primary)) {
        return E_OUTOFMEMORY;
      }
    }
    if (!well_formed) {
      error_text = step.partner != nullptr ? TimeRangeErrorText(index, token, *step.partner)
                                           : TimeValueErrorText(index, token);
    }
  }
  // S_FALSE passes SUCCEEDED, so a caller has to compare with it to notice a broken phrase.
  return error_text.empty() ? S_OK : S_FALSE;
}

HRESULT ParseTimePhrase(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& tokens,
                        TimePartLists& lists) {
  std::string error_text;
  const HRESULT parsed = ParseTimeTokens(transaction, ReadTimeTokens(tokens), lists, error_text);
  // Passes on both S_OK and E_OUTOFMEMORY; only a broken phrase has a text to report.
  if (parsed != S_FALSE) return parsed;
  JuxLib::CJuxResult result;
  return result.SetError(*JuxRef_ErrTimePhrase(), error_text);
}

}  // namespace MoskFormatting
