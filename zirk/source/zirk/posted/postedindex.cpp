/*
 * Takes one decimal index per call off the names of a posted field list and collects the run of
 * fields sharing it in a second list, which can be the source of the next level. The source's
 * cursor is the state between calls: after a group it stands on the first field not yet taken.
 * "f3_12_2" read at offset 1 gives index 3 and group offset 2, where the next level finds "_12".
 */
#include "posted/postedindex.h"

#include "h/engineerror.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "wytgui/numbers.h"

#include <fmt/format.h>

#include <string_view>

namespace {

// The index part of `name` at `offset` ("_12" or "3"), and its value; false
// when it is no decimal number.
bool ReadIndexPart(std::string_view name, std::uint32_t offset, std::string_view& part,
                   std::uint32_t& value) {
  if (offset > name.size()) return false;
  std::string_view rest = name.substr(offset);
  const std::size_t skip = rest.starts_with('_') ? 1 : 0;
  // Refuses a name ending at the offset, a lone "_" and a sign as in "_-1" before the number
  // parser sees them.
  if (rest.size() <= skip || rest[skip] < '0' || rest[skip] > '9') return false;
  std::size_t stop = 0;
  if (WytGuiBase::Str2UInt(rest.substr(skip), value, &stop) != 0) return false;
  part = rest.substr(0, skip + stop);
  return true;
}

// Whether `name` carries the index part `part` at `offset`, whole.
bool SharesIndex(std::string_view name, std::uint32_t offset, std::string_view part) {
  if (offset > name.size() || name.substr(offset).substr(0, part.size()) != part) return false;
  // An equal beginning is not enough: "f12_0" has "1" at offset 1, but "2" follows, so it does not
  // belong to index 1.
  const std::size_t end = offset + part.size();
  return end == name.size() || name[end] == '_';
}

bool AppendCurrent(const PostedFieldList& source, PostedFieldList& group) {
  return group.Append(source.names.GetCursor()->element, source.first_texts.GetCursor()->element,
                      source.second_texts.GetCursor()->element);
}

bool StandsOnField(const PostedFieldList& source) {
  return source.names.GetCursor() != nullptr && source.first_texts.GetCursor() != nullptr &&
         source.second_texts.GetCursor() != nullptr;
}

HRESULT ReadGroup(PostedFieldList& source, PostedFieldList& group) {
  source.current_name = source.names.GetCursor()->element;
  const std::string_view name = source.current_name.View();
  std::string_view part;
  if (!ReadIndexPart(name, source.offset, part, source.index)) {
    return ReportEngineError(WytGuiBase::AnsiStr(
        fmt::format("cannot read index: field = {}, offset = {}", name, source.offset)));
  }
  group.offset = source.offset + static_cast<std::uint32_t>(part.size());
  group.current_name = source.current_name;
  if (!AppendCurrent(source, group)) return E_OUTOFMEMORY;
  // Next() moves before the comparison, so the loop leaves the cursor on the first field of the
  // following group, or past the end.
  while (source.Next() &&
         SharesIndex(source.names.GetCursor()->element.View(), source.offset, part)) {
    if (!AppendCurrent(source, group)) return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace

HRESULT ReadPostedIndex(PostedFieldList& source, PostedFieldList& group, bool restart,
                        bool check_order) {
  if (restart) {
    source.Rewind();
    source.Next();
    // Nothing is lower than 0, so the first read after a restart cannot fail the order check.
    source.index = 0;
  }
  // Kept now because ReadGroup overwrites the source's index.
  const std::uint32_t previous = source.index;
  group.Release();
  group.offset = 0;
  group.index = PostedFieldList::kExhausted;
  HRESULT answer = S_OK;
  if (!StandsOnField(source)) {
    source.index = PostedFieldList::kExhausted;
    source.current_name = WytGuiBase::AnsiStr();
    answer = S_FALSE;
  } else if (const HRESULT read = ReadGroup(source, group); FAILED(read)) {
    return read;
  }
  // Checked after reading: on this error the group is filled and the source has already moved on.
  // Equal indices pass.
  if (check_order && previous != PostedFieldList::kExhausted && previous > source.index) {
    return ReportEngineError(WytGuiBase::AnsiStr(
        fmt::format("unexpected input sequence: pop index {} followed by index {}",
                    static_cast<std::int32_t>(previous), static_cast<std::int32_t>(source.index))));
  }
  return answer;
}
