// A group of posted fields: three text lists walked in step (the field
// names, the first texts and the second texts), with what the index reader
// (posted/postedindex.h) keeps of it: the position in every name where the
// next index begins, the index read last and the first name of the group
// read last. Names are client text: a name may be shorter than any prefix.
//
// The in-place readers use `prefix_length` instead: the length of the name
// prefix they put before each name.
#pragma once

#include "h/linkedlist.h"

#include <cstdint>
#include <string_view>

struct PostedFieldList {
  // The index of a source walked off its end.
  static constexpr std::uint32_t kExhausted = 0xffffffff;

  WytGuiBase::Queue names;
  WytGuiBase::Queue first_texts;
  WytGuiBase::Queue second_texts;
  std::uint32_t prefix_length = 0;
  std::uint32_t offset = 0;
  std::uint32_t index = kExhausted;
  WytGuiBase::AnsiStr current_name;

  // (viewtree/inplace/postedfieldlist.cpp)
  // The name at the cursor without the prefix and without one leading "_";
  // empty when the names are walked off their end, and for a name shorter
  // than the prefix.
  std::string_view GetCurrentName() const;
  // The second text at the cursor; empty without one.
  std::string_view GetStoredText() const;
  // Appends one field to the three lists; false when memory ran out.
  bool Append(const WytGuiBase::AnsiStr& name, const WytGuiBase::AnsiStr& first,
              const WytGuiBase::AnsiStr& second);
  // Advances the three cursors together (from none to the heads); false
  // when any list is walked off its end.
  bool Next();
  // The three cursors stand on nothing, before the first field.
  void Rewind();
  // Empties the three lists and drops the current name.
  void Release();
};
