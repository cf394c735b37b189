/*
 * Keeps the conditions of a search view's record findable by attribute path, although a path's
 * conditions may be spread over entries for the path and its sub-paths. Reading joins such entries
 * on the fly and leaves the record alone; writing first merges them into one entry and then
 * overwrites that. Both use the same helpers, so a condition reads the same before and after a
 * merge. The path and condition lists are parallel and are changed together. Terms of object-list
 * fields are replaced apart from this, through the search object's mappings.
 */
#include "posted/querypaths.h"

#include "lists/query/querytextbuilder.h"
#include "viewtree/scopes/listtext.h"
#include "viewtree/scopes/mappedobjects.h"
#include "viewtree/scopes/queryterms.h"

#include <algorithm>
#include <cctype>

namespace {

// Whether `entry` is `path` or one of its sub-paths: it begins with the
// path, and what follows does not go on with the path's last name.
bool BelongsToPath(std::string_view entry, std::string_view path) {
  // An empty path would begin every entry, so it is taken to own none.
  if (path.empty() || !entry.starts_with(path)) return false;
  if (entry.size() == path.size()) return true;
  // For ".a" the entry ".a.b" goes on with "." and belongs to it, while ".ab" goes on with a
  // letter and does not. The cast matters because isalnum is undefined for negative char values.
  const unsigned char next = static_cast<unsigned char>(entry[path.size()]);
  return !(std::isalnum(next) != 0 || next == '_');
}

// The positions of the entries that belong to `path`, from 0.
std::vector<std::size_t> PathEntries(const QueryTextTerms& terms, std::string_view path) {
  std::vector<std::size_t> entries;
  // Only positions present in both lists count, so no index runs past the shorter one.
  const std::size_t count = std::min(terms.attribute_texts.size(), terms.conditions.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (BelongsToPath(terms.attribute_texts[i], path)) entries.push_back(i);
  }
  return entries;
}

// A single entry for exactly this path is already in its final form; a single longer one is not,
// as its condition still has to be rebased.
bool NeedsMerge(const QueryTextTerms& terms, const std::vector<std::size_t>& entries,
                std::string_view path) {
  return entries.size() >= 2 ||
         (entries.size() == 1 && terms.attribute_texts[entries[0]].size() > path.size());
}

// The entries' conditions for the path, joined by " AND "; empty ones are
// left out, as the builder leaves them out.
std::string JoinedCondition(const QueryTextTerms& terms, const std::vector<std::size_t>& entries,
                            std::string_view path) {
  std::string joined;
  for (const std::size_t i : entries) {
    if (terms.conditions[i].empty()) continue;
    if (!joined.empty()) joined += " AND ";
    joined += RebaseCondition(path, terms.attribute_texts[i], terms.conditions[i]);
  }
  return joined;
}

}  // namespace

std::string RebaseCondition(std::string_view path, std::string_view sub_path,
                            std::string_view condition) {
  // The min keeps substr from throwing when the sub-path is shorter than the path; the rest is
  // then empty and the condition unchanged.
  const std::string_view rest = sub_path.substr(std::min(path.size(), sub_path.size()));
  if (rest.empty()) return std::string(condition);
  return PlaceConditionPath(condition, "$" + std::string(rest));
}

std::optional<std::string> ReplaceListText(std::vector<std::string>& list, std::uint32_t position,
                                           std::string text) {
  // Checked before the subtraction, since position 0 would wrap around to the largest index.
  if (position == 0 || position > list.size()) return std::nullopt;
  std::string old = std::move(list[position - 1]);
  list[position - 1] = std::move(text);
  return old;
}

std::optional<std::string> QueryTextTerms::GetCondition(std::string_view path) const {
  const std::vector<std::size_t> entries = PathEntries(*this, path);
  if (NeedsMerge(*this, entries, path)) return JoinedCondition(*this, entries, path);
  const std::uint32_t position = FindListText(attribute_texts, path);
  if (position == 0 || position > conditions.size()) return std::nullopt;
  return conditions[position - 1];
}

void QueryTextTerms::MergePathConditions(std::string_view path) {
  const std::vector<std::size_t> entries = PathEntries(*this, path);
  if (!NeedsMerge(*this, entries, path)) return;
  // Joined before any entry is overwritten, because it reads the texts and conditions of all of
  // them.
  std::string joined = JoinedCondition(*this, entries, path);
  attribute_texts[entries[0]] = std::string(path);
  conditions[entries[0]] = std::move(joined);
  for (std::size_t k = 1; k < entries.size(); ++k) {
    // Emptied, not erased, so the other entries keep their positions; an empty text belongs to no
    // path.
    attribute_texts[entries[k]].clear();
    conditions[entries[k]].clear();
  }
}

HRESULT QueryTextTerms::SetCondition(std::string_view path, const std::string& condition) {
  // Without the merge, an entry for ".a.b" would survive a new condition for ".a" and still be
  // joined to it on the next read.
  MergePathConditions(path);
  const std::uint32_t position = FindListText(attribute_texts, path);
  if (position != 0 && position <= conditions.size()) {
    // The old text is not needed: the field posted its new one.
    ReplaceListText(conditions, position, condition);
    return S_OK;
  }
  if (condition.empty()) return S_OK;
  attribute_texts.emplace_back(path);
  conditions.push_back(condition);
  return S_OK;
}

// The new list is built in `kept` and moved into `terms` only at the end, so a failure on the way
// leaves the terms as they were.
HRESULT QueryTextTerms::ReplaceFieldTerms(const JuxLib::CJuxObject& field_object,
                                          const JuxLib::CJuxValue& new_terms) {
  JuxLib::CJuxValueArray mapped;
  const HRESULT collected = CollectMappedObjects(transaction, search_object, field_object, mapped);
  if (FAILED(collected)) return collected;
  JuxLib::CJuxValueArray kept;
  HRESULT status = S_OK;
  for (std::uint32_t i = 0; i < terms.GetCount() && SUCCEEDED(status); ++i) {
    // Terms mapped to this field are dropped here, even those chosen again; these return with the
    // added ones below.
    if (JuxLib::ValueArrayFindObject(mapped, terms[i], 0) != JuxLib::kNotFound) continue;
    status = kept.Append(terms[i]);
  }
  JuxLib::CJuxValueArray added;
  if (SUCCEEDED(status)) status = added.AssignOrEmpty(new_terms);
  for (std::uint32_t i = 0; i < added.GetCount() && SUCCEEDED(status); ++i) {
    status = kept.Append(added[i]);
  }
  if (FAILED(status)) return status;
  terms = std::move(kept);
  return collected;
}
