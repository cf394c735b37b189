/*
 * Copies the definitions into records with their name and predecessor, moves the records within a
 * vector, and builds a new list from the result, leaving the input untouched.
 */
#include "forms/cells/fieldorder.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

// A value that is not a string reads as empty, which for a predecessor means that the field stays
// where it is.
std::string TextOf(const CJuxValue& value) {
  return value.GetTag() == JuxLib::JuxTag::kString ? JuxLib::CJuxString::GetChars(value) : "";
}

struct Field {
  CJuxValue definition;
  std::string name;
  std::string predecessor;
  bool moved = false;
};

}  // namespace

JuxLib::CJuxValueArray OrderFieldsByPredecessor(const JuxLib::CJuxValueArray& definitions) {
  std::vector<Field> fields;
  for (std::uint32_t i = 0; i < definitions.GetCount(); ++i) {
    const CJuxAggregate aggregate = CJuxAggregate::FromValue(definitions[i]);
    fields.push_back({.definition = definitions[i],
                      .name = TextOf(AggregateGetString_itemname(aggregate)),
                      .predecessor = TextOf(AggregateGetString_itempredecessor(aggregate))});
  }
  // The index advances only when nothing moves, since a move puts another field at place i that
  // must be looked at too.
  for (std::size_t i = 0; i < fields.size();) {
    const std::string& predecessor = fields[i].predecessor;
    std::size_t j = 0;
    while (j < fields.size() && (predecessor.empty() || fields[j].name != predecessor)) ++j;
    // The `moved` flag ends the loop for circular predecessors, and j == i covers a field that
    // names itself.
    if (fields[i].moved || j == fields.size() || j == i) {
      ++i;
      continue;
    }
    Field field = std::move(fields[i]);
    field.moved = true;
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i));
    // The place j was found before the erase: a field coming from behind lands in front of its
    // predecessor, one coming from before it lands right after.
    fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(j), std::move(field));
  }
  JuxLib::CJuxValueArray ordered;
  for (const Field& field : fields) {
    DropResult("ordering a field definition", ordered.Append(field.definition));
  }
  return ordered;
}
