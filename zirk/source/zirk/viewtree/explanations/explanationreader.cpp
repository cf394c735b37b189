/*
 * Picks, for the hint kind and then for the link kind, one definition out of a list by the
 * position of its home, reads it into an entry and offers that entry to the set. The steps talk
 * through the entry's kinds: a read that finds nothing to show sets them to 0, and
 * AppendExplanationEntry refuses such an entry. A pass that has chosen a definition overwrites the
 * set's source before it reads, so the source stays even when the read fails or the entry is
 * refused.
 */
#include "viewtree/explanations/explanationreader.h"

#include "h/droppedresult.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "viewtree/records/explanations.h"
#include "wytgui/textmatch.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

constexpr std::int64_t kHintKind = 1;
constexpr std::int64_t kLinkKind = 4;

// The languages an explanation is read in, best first; without a user
// language, texts that name no language.
CJuxValueArray UserLanguages() {
  const CJuxValue language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
  CJuxValueArray languages;
  DropResult("listing the user language",
             languages.Append(JuxLib::HasValue(language) ? language : CJuxValue::Unset()));
  return languages;
}

// Turns the kind list into a bit mask: kinds 1 and 4 give 2 + 16 = 18.
std::uint32_t KindBits(const CJuxAggregate& definition) {
  std::uint32_t bits = 0;
  const CJuxValueArray kinds = AggregateGetEnumList_explanationkinds(definition);
  for (std::uint32_t i = 0; i < kinds.GetValueCount(); ++i) {
    // The modulo keeps the shift below 32, the width of the mask; kind 33 therefore sets the same
    // bit as kind 1.
    bits |= 1u << (static_cast<std::uint64_t>(kinds[i].ToInteger()) % 32);
  }
  return bits;
}

// The kind must lie in 0 to 31, since it is shifted without the modulo used above.
bool HasKind(const CJuxAggregate& definition, std::int64_t kind) {
  return (KindBits(definition) & (1u << kind)) != 0;
}

// The text in the user's language: empty when the definition's texts have
// no entry for it; an entry without a readable content is the failure.
HRESULT ReadExplanationText(const CJuxTransaction& transaction, const CJuxAggregate& definition,
                            WytGuiBase::AnsiStr& text) {
  // Cleared first, so the S_OK returns below leave an empty text, which the caller takes as
  // nothing to show.
  text = WytGuiBase::AnsiStr();
  const CJuxValue texts = AggregateGetAggregateList_explanationtexts(definition);
  const HRESULT status = texts.GetResult();
  // A blank list means that the definition has no texts, which is no failure.
  if (FAILED(status)) return status == OLE_E_BLANK ? S_OK : status;
  const CJuxValueArray languages = UserLanguages();
  if (FindLanguageEntryIndex(languages, texts) < 0) return S_OK;
  return GetLanguageHelpText(languages, transaction, text, texts);
}

// Mode 1 reads of a warning only whether it has a text for the user's
// language, and drops it when not; a warning of mode 0 and a hint read the
// text, and one without is dropped.
HRESULT ReadExplanationEntry(ExplanationEntry& entry, const CJuxTransaction& transaction,
                             const CJuxAggregate& definition, bool check_only) {
  entry.kinds = KindBits(definition);
  HRESULT hr = S_OK;
  // The warning bit is tested first, so a definition of kinds 1 and 4 is read as a warning even
  // when the hint pass chose it.
  if ((entry.kinds & ExplanationEntry::kWarning) != 0) {
    if (check_only) {
      // The status can be dropped because a failed query leaves the flag false, and the entry is
      // then refused.
      DropResult("asking for a warning's text",
                 HasExplanationText(transaction, entry.has_language_content,
                                    AggregateGetAggregateList_explanationtexts(definition)));
      if (!entry.has_language_content) entry.kinds = 0;
      return S_OK;
    }
    hr = ReadExplanationText(transaction, definition, entry.text);
  } else if ((entry.kinds & ExplanationEntry::kHint) != 0) {
    hr = ReadExplanationText(transaction, definition, entry.text);
  } else {
    entry.kinds = 0;
    return S_OK;
  }
  if (entry.text.IsEmpty()) entry.kinds = 0;
  return hr;
}

// The definition of `kind` whose home stands first in `priority`, else
// the first whose home is `home0`; blank when neither.
CJuxValue ChooseDefinition(const CJuxTransaction& transaction, const CJuxValue& priority,
                           const CJuxValue& definitions, const CJuxObject& home0,
                           std::int64_t kind) {
  // The list's length stands for not found, so a home must lie strictly below it to count. With an
  // empty priority it is 0 and the loop does not start, so the fallback at home0 is not found
  // either.
  std::uint32_t best_position = priority.GetValueCount();
  CJuxValue best;
  CJuxValue first;
  for (std::uint32_t i = 0; i < definitions.GetValueCount() && best_position > 0; ++i) {
    const CJuxValue element = JuxLib::GetListElement(definitions, i);
    const CJuxAggregate definition = CJuxAggregate::FromValue(element);
    if (!HasKind(definition, kind)) continue;
    CJuxObject home = AggregateGetObject_explanationhome(definition);
    if (!JuxLib::HasValue(home)) home = home0;
    if (!JuxLib::HasValue(first) && JuxLib::ObjectsEqual(home, home0, transaction)) {
      first = element;
    }
    const std::uint32_t position = JuxLib::ValueArrayFindObject(priority, home, 0);
    // On equal positions the earlier definition stays. For homes at positions 2 and then 0 the
    // second one wins and ends the loop.
    if (position < best_position) {
      best = element;
      best_position = position;
    }
  }
  return JuxLib::HasValue(best) ? best : first;
}

HRESULT AddBestEntry(ExplanationSet& set, const CJuxTransaction& transaction,
                     const CJuxValue& priority, const CJuxValue& definitions,
                     const CJuxObject& home0, std::int64_t kind, bool check_only) {
  const CJuxValue chosen = ChooseDefinition(transaction, priority, definitions, home0, kind);
  if (!JuxLib::HasValue(chosen)) return S_OK;
  set.source = chosen;
  ExplanationEntry entry;
  const HRESULT read =
      ReadExplanationEntry(entry, transaction, CJuxAggregate::FromValue(chosen), check_only);
  if (FAILED(read)) return read;
  // The empty user agent switches the pattern filter off.
  AppendExplanationEntry(set, entry, {});
  return read;
}

}  // namespace

bool AppendExplanationEntry(ExplanationSet& set, const ExplanationEntry& entry,
                            std::string_view user_agent) {
  if (entry.kinds == 0) return false;
  // A warning that was checked but not read has no text; its has_language_content flag alone lets
  // it through.
  if (entry.text.IsEmpty() && entry.address.IsEmpty() && entry.second_text.IsEmpty() &&
      !entry.has_language_content) {
    return false;
  }
  const std::string_view pattern = entry.user_agent_pattern.View();
  if (!user_agent.empty() && !pattern.empty() &&
      !WytGuiBase::MatchStr(user_agent, pattern, false, false, '?', '*', false)) {
    return false;
  }
  set.entries.Append(new ExplanationEntry(entry));
  return true;
}

// The set is not cleared here, so repeated calls add up. A failing hint pass ends the call before
// the link pass; a failing link pass leaves the hint entry in place.
HRESULT CollectExplanations(ExplanationSet& set, const CJuxTransaction& transaction,
                            const CJuxValue& priority, const CJuxValue& definitions,
                            const CJuxValue& context_object, bool check_only) {
  const CJuxObject home0 =
      ObjectGetObject_objcomponent(CJuxObject::FromValue(context_object), transaction);
  const HRESULT hint =
      AddBestEntry(set, transaction, priority, definitions, home0, kHintKind, check_only);
  if (FAILED(hint)) return hint;
  return AddBestEntry(set, transaction, priority, definitions, home0, kLinkKind, check_only);
}

// Success with the flag still false means that the list has no entry for the language or that the
// entry has no content.
HRESULT HasExplanationText(const CJuxTransaction&, bool& has, const CJuxValue& texts) {
  has = false;
  const HRESULT status = texts.GetResult();
  if (FAILED(status)) return status;
  const std::int32_t index = FindLanguageEntryIndex(UserLanguages(), texts);
  if (index < 0) return status;
  const CJuxAggregate content = AggregateGetAggregate_langcontent(
      CJuxAggregate::FromValue(JuxLib::GetListElement(texts, static_cast<std::uint32_t>(index))));
  has = JuxLib::HasValue(content);
  return status;
}
