/*
 * Walks three parallel lists of posted fields with one cursor each, which stay on the same field
 * as long as every Append succeeds and the cursors move only through these methods.
 */
#include "viewtree/inplace/postedfieldlist.h"

#include <algorithm>

std::string_view PostedFieldList::GetCurrentName() const {
  const auto* node = names.GetCursor();
  if (node == nullptr) return {};
  std::string_view name = node->element.View();
  // Removing more than the length is undefined for a string_view, hence the minimum: a prefix of 3
  // turns "a_1_title" into "title", and "ab" into an empty name.
  name.remove_prefix(std::min<std::size_t>(prefix_length, name.size()));
  if (!name.empty() && name.front() == '_') name.remove_prefix(1);
  return name;
}

std::string_view PostedFieldList::GetStoredText() const {
  const auto* node = second_texts.GetCursor();
  return node != nullptr ? node->element.View() : std::string_view();
}

bool PostedFieldList::Append(const WytGuiBase::AnsiStr& name, const WytGuiBase::AnsiStr& first,
                             const WytGuiBase::AnsiStr& second) {
  return names.Append(name) && first_texts.Append(first) && second_texts.Append(second);
}

bool PostedFieldList::Next() {
  // All three steps run before the results are joined; a chained && would stop at the first false
  // and leave the other cursors behind.
  const bool name = names.ToNext();
  const bool first = first_texts.ToNext();
  const bool second = second_texts.ToNext();
  return name && first && second;
}

void PostedFieldList::Rewind() {
  names.SetCursor(nullptr);
  first_texts.SetCursor(nullptr);
  second_texts.SetCursor(nullptr);
}

void PostedFieldList::Release() {
  names.Clear();
  first_texts.Clear();
  second_texts.Clear();
  current_name = WytGuiBase::AnsiStr();
}
