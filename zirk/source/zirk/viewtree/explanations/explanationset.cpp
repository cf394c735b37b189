/*
 * Fills, copies and empties the explanations of a view part. The set owns its entries, so Assign
 * and AppendCopies allocate a new entry for each one they take over. GetFirstText keeps what it
 * finds in first_text, which Assign carries along and Clear blanks. AppendCopies can leave it
 * alone: new aggregates go behind the old ones, so a text already found is still the first.
 */
#include "viewtree/explanations/explanationset.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"

void ExplanationSet::Clear() {
  entries.DeleteOwned();
  aggregates.Clear();
  source = JuxLib::CJuxValue();
  status = JuxLib::CJuxValue();
  first_text = JuxLib::CJuxValue();
}

namespace {

// A new list of the values of `first`, then those of `second`: a set that
// shares `first` (a saved copy) keeps it as it is.
JuxLib::CJuxValueArray Joined(const JuxLib::CJuxValueArray& first,
                              const JuxLib::CJuxValueArray& second) {
  JuxLib::CJuxValueArray joined;
  for (const JuxLib::CJuxValueArray* list : {&first, &second}) {
    for (std::uint32_t i = 0; i < list->GetCount(); ++i) {
      DropResult("joining explanation lists", joined.Append((*list)[i]));
    }
  }
  return joined;
}

}  // namespace

void ExplanationSet::Assign(const ExplanationSet& from) {
  // Without this, DeleteOwned would release the very entries that are to be copied.
  if (&from == this) return;
  entries.DeleteOwned();
  CopyEntries(from);
  aggregates = from.aggregates;
  source = from.source;
  status = from.status;
  first_text = from.first_text;
}

void ExplanationSet::AppendCopies(const ExplanationSet& from) {
  CopyEntries(from);
  aggregates = Joined(aggregates, from.aggregates);
}

void ExplanationSet::CopyEntries(const ExplanationSet& from) {
  for (auto* node = from.entries.GetHead(); node != nullptr; node = node->next) {
    entries.Append(new ExplanationEntry(*node->element));
  }
}

bool ExplanationSet::HasAggregates() const { return aggregates.GetCount() > 0; }

WytGuiBase::AnsiStr ExplanationSet::GetFirstText() {
  if (!JuxLib::HasValue(first_text)) {
    for (std::uint32_t i = 0; i < aggregates.GetCount(); ++i) {
      const JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::FromValue(aggregates[i]);
      first_text = AggregateGetString_explanationaddress(aggregate);
      if (JuxLib::CJuxString::ToAnsiStr(first_text).IsEmpty()) {
        first_text = AggregateGetString_explanationsecond(aggregate);
      }
      if (!JuxLib::CJuxString::ToAnsiStr(first_text).IsEmpty()) break;
      // Blank again, so a search without a hit is repeated at the next call and sees aggregates
      // appended since.
      first_text = JuxLib::CJuxValue();
    }
  }
  return first_text.GetTag() == JuxLib::JuxTag::kString ? JuxLib::CJuxString::ToAnsiStr(first_text)
                                                        : WytGuiBase::AnsiStr();
}
