/*
 * Fills a ControlDefinition from a control object or from one line of an attribute's control list.
 * Both ways set the definition's own fields and its list of uses first and run
 * CompleteControlDefinition last. HasIntegerOption then answers from that list whether the
 * definition serves a use.
 */
#include "viewtree/setup/controldefinition.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "viewtree/controldefinitions/completecontroldefinition.h"

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValueArray;

// The usage of a control line that makes it a search control.
constexpr std::int64_t kSearchUsage = 4;

CJuxValueArray Uses(std::initializer_list<std::int64_t> uses) {
  CJuxValueArray list;
  for (const std::int64_t use : uses) {
    DropResult("listing a control use", list.Append(JuxLib::CJuxInteger::FromInt64(use)));
  }
  return list;
}

// What ReadLine finds out about a line that has no field of its own in ControlDefinition.
struct LineFields {
  bool search = false;
};

// The line's own fields by its type; false for a type that has none.
bool ReadLine(ControlDefinition& definition, const CJuxAggregate& line, LineFields& fields) {
  const JuxLib::CJuxObject type = line.GetTypeDefinition();
  const bool engine_line = type == *JuxRef_EngineControlLine();
  // Left before anything is written, so a line of another type does not change the definition.
  if (!engine_line && !(type == *JuxRef_ControlLine())) return false;
  definition.control_object = AggregateGetObject_linecontrol(line);
  definition.prog_id = JuxLib::CJuxString::ToAnsiStr(
      engine_line ? AggregateGetString_engineprogid(line) : AggregateGetString_lineprogid(line));
  definition.control_name = JuxLib::CJuxString::ToAnsiStr(
      engine_line ? AggregateGetString_enginename(line) : AggregateGetString_linename(line));
  // An engine line has no usage and so is never a search line.
  fields.search = !engine_line && AggregateGetEnum_lineusage(line).ToInteger() == kSearchUsage;
  // A line without a kind stays enabled. With one, only 5 does: kind 3 would disable it.
  const bool kind_set = line.HasAttributeValue(*JuxRef_linekind());
  definition.disabled =
      kind_set && AggregateGetEnum_linekind(line).ToInteger() != ControlDefinition::kChoosableKind;
  return true;
}

}  // namespace

bool HasIntegerOption(const ControlDefinition& definition, std::int64_t use) {
  // Disabling overrules the options, which stay filled in.
  if (definition.disabled) return false;
  for (std::uint32_t i = 0; i < definition.options.GetCount(); ++i) {
    if (definition.options[i].ToInteger() == use) return true;
  }
  return false;
}

void InitControlDefinition(ControlDefinition& definition,
                           const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxObject& dispatcher,
                           const JuxLib::CJuxValue& control_object, const char* name,
                           std::int64_t option) {
  definition.control_object = control_object;
  definition.prog_id = WytGuiBase::AnsiStr();
  definition.control_name = WytGuiBase::AnsiStr(name != nullptr ? name : "");
  definition.disabled = false;
  definition.parameters = JuxLib::CJuxValue();
  // Option 0 stands for both uses; another value becomes the only entry of the list.
  definition.options =
      option != 0 ? Uses({option})
                  : Uses({ControlDefinition::kValueControl, ControlDefinition::kSearchControl});
  CompleteControlDefinition(definition, transaction, dispatcher);
}

// Looks for the usage 4 of a control line, not for kSearchControl, which is 2 and belongs to
// `options`.
bool HasSearchUsage(const CJuxValueArray& usages) {
  for (std::uint32_t i = 0; i < usages.GetCount(); ++i) {
    if (usages[i].ToInteger() == kSearchUsage) return true;
  }
  return false;
}

void DefinitionFromControlLine(ControlDefinition& definition,
                               const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxObject& dispatcher, const CJuxAggregate& line,
                               const CJuxValueArray& usages) {
  LineFields fields;
  // Completion is skipped too, so `completion` is not set by this call.
  if (!ReadLine(definition, line, fields)) return;
  // With usages {1, 4} the search line gets the options {2} and the other {1}, so each use has its
  // own control. With {1} alone no line is there for searching, and the line serves {1, 2}.
  if (fields.search) {
    definition.options = Uses({ControlDefinition::kSearchControl});
  } else if (HasSearchUsage(usages)) {
    definition.options = Uses({ControlDefinition::kValueControl});
  } else {
    definition.options =
        Uses({ControlDefinition::kValueControl, ControlDefinition::kSearchControl});
  }
  CompleteControlDefinition(definition, transaction, dispatcher);
}
