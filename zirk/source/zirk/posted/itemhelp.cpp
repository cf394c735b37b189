/*
 * Gathers the explanations of an item and its direct children as plain strings and writes them
 * through a flat view writer. WriteItemHelp drives both collectors and begins writing only when
 * both have succeeded, so a failed collection leaves no partial help. The child collector reuses
 * the item collector for each child and keeps the first text it yields.
 */
#include "posted/itemhelp.h"

#include "viewcache/viewprocesscontext.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/explanations/explanationset.h"
#include "viewtree/item/item.h"
#include "viewtree/records/objectexplanations.h"
#include "viewtree/tree/appview.h"

namespace {

// The reference points into `entry`, so it holds only as long as the set that owns the entry. The
// last fallback may itself be empty, which the caller has to test.
const WytGuiBase::AnsiStr& ShownText(const ExplanationEntry& entry) {
  if (!entry.text.IsEmpty()) return entry.text;
  return !entry.address.IsEmpty() ? entry.address : entry.second_text;
}

// A view already carries its explanation roots; without one the chain is read through the
// transaction.
JuxLib::CJuxValue Roots(const ViewProcessContext& context) {
  if (context.app_view != nullptr) return context.app_view->explanation_roots;
  HRESULT read = S_OK;
  return ReadExplanationChain(context.transaction, read);
}

}  // namespace

// Texts are appended to what the caller passes in. An item without a definition is no error and
// adds nothing.
HRESULT CollectItemExplanations(ViewProcessContext& context, const Item& item,
                                std::vector<std::string>& texts) {
  if (!JuxLib::HasValue(item.definition)) return S_OK;
  ExplanationSet set;
  const JuxLib::CJuxValue definition = item.definition;
  const HRESULT collected = CollectObjectExplanations(set, context, Roots(context), definition,
                                                      definition, JuxLib::CJuxValue(), false);
  if (FAILED(collected)) return collected;
  for (auto* node = set.entries.GetHead(); node != nullptr; node = node->next) {
    const WytGuiBase::AnsiStr& text = ShownText(*node->element);
    // The text is copied because the set it lives in ends with this function.
    if (!text.IsEmpty()) texts.emplace_back(text.View());
  }
  return S_OK;
}

// Grandchildren are not visited. On a failure the entries of earlier children remain in `entries`,
// so the result must be checked before they are used.
HRESULT CollectHelpEntries(ViewProcessContext& context, const Item& item,
                           std::vector<std::pair<std::string, std::string>>& entries) {
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    const Item& child = *node->element;
    if (child.excluded) continue;
    std::vector<std::string> texts;
    if (const HRESULT collected = CollectItemExplanations(context, child, texts);
        FAILED(collected)) {
      return collected;
    }
    // With the texts "a" and "b" for a child, the entry holds its effective name and "a".
    if (!texts.empty()) entries.emplace_back(child.GetEffectiveName().View(), texts.front());
  }
  return S_OK;
}

HRESULT WriteItemHelp(ViewProcessContext& context, Item& item) {
  VCFlatViewWriter& writer =
      context.app_view != nullptr ? context.app_view->flat_view : item.flat_view;
  std::vector<std::string> texts;
  std::vector<std::pair<std::string, std::string>> entries;
  HRESULT result = CollectItemExplanations(context, item, texts);
  if (SUCCEEDED(result)) result = CollectHelpEntries(context, item, entries);
  // The null key marks the item's own texts. `result` is part of both loop conditions, so a
  // failure here also keeps the second loop from starting.
  for (std::size_t i = 0; i < texts.size() && SUCCEEDED(result); ++i) {
    result = WriteFlatHelp(context, writer, nullptr, texts[i].c_str());
  }
  for (std::size_t i = 0; i < entries.size() && SUCCEEDED(result); ++i) {
    result = WriteFlatHelp(context, writer, entries[i].first.c_str(), entries[i].second.c_str());
  }
  return result;
}
