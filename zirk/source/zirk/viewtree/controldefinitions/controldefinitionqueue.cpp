/*
 * Finds the definitions a control may be created from by trying three sources in turn. Lines,
 * whether given or the attribute's own, become definitions in QueueLine, together with the usages
 * of their whole list; the class table starts from a control object instead. All three paths end
 * in QueueControlEntry, which discards a definition or hands it to the store and the writer. The
 * writer's list is the state they share: once it holds an entry, no further source is tried.
 */
#include "viewtree/controldefinitions/controldefinitionqueue.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "state/featurecontrolcache.h"
#include "viewtree/vc.h"

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

constexpr char kDashboardProgId[] = "RIDUZI.XMLDashboard";
constexpr char kCodeEditorReference[] = "OVTCODEEDITOR@1.1001:ControlStdCodeEditor";
// Given as the name only for attributes of the HTML string class; a multiple string gets the same
// control object with an empty name.
constexpr char kHtmlStringName[] = "HTMLStringDef=true";

bool HasClass(const CJuxObject& object, JuxLib::CJuxObjectCache* class_object) {
  return object.HasClass(*class_object).ToBoolean();
}

bool NamesRegisteredClass(const WytGuiBase::AnsiStr& prog_id) {
  return GetFeatureControlCache()->Lookup(prog_id.View()).registered;
}

// Whether the line's filters pass: a filter the line carries must hold the
// asked value.
bool PassesFilters(const CJuxAggregate& line, std::int64_t filter_a, std::int64_t filter_b) {
  // A filter the line does not carry passes for any asked value. A line holding 2 fails when
  // filter_a is 1.
  if (line.HasAttributeValue(*JuxRef_linefirstfilter()) &&
      AggregateGetEnum_linefirstfilter(line).ToInteger() != filter_a) {
    return false;
  }
  return !line.HasAttributeValue(*JuxRef_linesecondfilter()) ||
         AggregateGetEnum_linesecondfilter(line).ToInteger() == filter_b;
}

// The distinct usages (JUX.1.1.1.2631) of `lines`.
CJuxValueArray CollectUsages(const CJuxValueArray& lines) {
  CJuxValueArray usages;
  for (std::uint32_t i = 0; i < lines.GetCount(); ++i) {
    const CJuxValue usage = AggregateGetEnum_lineusage(CJuxAggregate::FromValue(lines[i]));
    // Lines without a usage add nothing, so the result can be empty. Usages 4, 1, 1 give {4, 1}.
    if (JuxLib::HasValue(usage) && usages.Index(usage) == JuxLib::kNotFound) {
      DropResult("listing a line usage", usages.Append(usage));
    }
  }
  return usages;
}

bool QueueLine(VCControlWriter& writer, ControlDefinitionStore& store,
               const CJuxTransaction& transaction, const AttributeDefinitionQuery& query,
               const CJuxAggregate& line, const CJuxValueArray& usages, bool check_class) {
  auto definition = std::make_unique<ControlDefinition>();
  DefinitionFromControlLine(*definition, transaction, query.dispatcher, line, usages);
  return QueueControlEntry(writer, store, std::move(definition), check_class);
}

void QueueGivenLines(VCControlWriter& writer, ControlDefinitionStore& store,
                     const CJuxTransaction& transaction, const AttributeDefinitionQuery& query) {
  // Needs a non-null list, which QueueAttributeDefinitions checks before the call. Kinds and
  // filters are not looked at on this path.
  const CJuxValueArray& lines = *query.given_lines;
  const CJuxValueArray usages = CollectUsages(lines);
  for (std::uint32_t i = 0; i < lines.GetCount(); ++i) {
    QueueLine(writer, store, transaction, query, CJuxAggregate::FromValue(lines[i]), usages,
              query.check_class);
  }
}

// A line without a kind counts as choosable. Any other kind, such as 3, means the line is neither
// queued nor counted as a reason to skip the class table.
bool IsChoosableKind(const CJuxAggregate& line) {
  return !line.HasAttributeValue(*JuxRef_linekind()) ||
         AggregateGetEnum_linekind(line).ToInteger() == ControlDefinition::kChoosableKind;
}

// Queues the attribute's own lines of a choosable kind that pass the
// filters; whether any line was of such a kind.
bool QueueOwnLines(VCControlWriter& writer, ControlDefinitionStore& store,
                   const CJuxTransaction& transaction, const AttributeDefinitionQuery& query) {
  const CJuxValueArray lines =
      ObjectGetAggregateList_attrcontrols(query.attribute_definition, transaction);
  // Taken from all lines, including those skipped below, so a line that is never queued can still
  // affect the uses of the others.
  const CJuxValueArray usages = CollectUsages(lines);
  bool choosable = false;
  for (std::uint32_t i = 0; i < lines.GetCount(); ++i) {
    const CJuxAggregate line = CJuxAggregate::FromValue(lines[i]);
    if (!IsChoosableKind(line)) continue;
    // Set before the filters are checked: a choosable line that fails them still keeps the class
    // table from being used.
    choosable = true;
    if (PassesFilters(line, query.filter_a, query.filter_b)) {
      // On this path the class check depends on filter_b being 1, not on the query's check_class.
      QueueLine(writer, store, transaction, query, line, usages, query.filter_b == 1);
    }
  }
  return choosable;
}

// An unset control object means no choice. The name is never null and becomes the definition's
// control name.
struct ClassChoice {
  CJuxValue control_object;
  const char* name = "";
};

// The first match wins, so a multiple attribute of the HTML string class gets the named HTML
// control and a multiple plain text one the standard text control.
ClassChoice ChooseStringControl(const CJuxTransaction& transaction, const CJuxObject& attribute) {
  if (HasClass(attribute, JuxRef_HtmlStringAttribute())) {
    return {*JuxRef_ControlHtmlText(), kHtmlStringName};
  }
  if (HasClass(attribute, JuxRef_PlainTextAttribute())) return {*JuxRef_ControlStdText()};
  if (JuxTools::IsMultipleAttribute(transaction, attribute)) return {*JuxRef_ControlHtmlText()};
  return {};
}

// The control object the attribute's classes choose; unset when none.
ClassChoice ChooseByClass(const CJuxTransaction& transaction,
                          const AttributeDefinitionQuery& query) {
  const CJuxObject& attribute = query.attribute_definition;
  // The order of the class tests matters: an attribute that belongs to several of these classes
  // gets the control of the first one tested.
  if (HasClass(attribute, JuxRef_CodeAttribute())) {
    return {JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_ControlObject(), kCodeEditorReference,
                                                    true)};
  }
  if (HasClass(attribute, JuxRef_AggregateAttribute())) {
    if (HasClass(attribute, JuxRef_CurrencyAttribute())) return {*JuxRef_ControlStdCurrency()};
    // Reached only by aggregates that are not currencies, so the flag has no effect on the
    // currency control.
    const CJuxValue type = attribute.GetAttributeValue(transaction, *JuxRef_attrtype());
    if (!query.flag && CJuxObject::FromValue(type) == *JuxRef_LanguageString()) {
      return {*JuxRef_ControlStdLanguage()};
    }
    return {};
  }
  if (HasClass(attribute, JuxRef_StringAttribute())) {
    return ChooseStringControl(transaction, attribute);
  }
  if (HasClass(attribute, JuxRef_DateTimeAttribute())) return {*JuxRef_ControlStdDateTime()};
  return {};
}

void QueueClassControl(VCControlWriter& writer, ControlDefinitionStore& store,
                       const CJuxTransaction& transaction, const AttributeDefinitionQuery& query) {
  const ClassChoice choice = ChooseByClass(transaction, query);
  // Also covers a code editor lookup that yields no object: nothing is queued then.
  if (JuxLib::IsEmptyValue(choice.control_object)) return;
  auto definition = std::make_unique<ControlDefinition>();
  InitControlDefinition(*definition, transaction, query.dispatcher, choice.control_object,
                        choice.name, 0);
  QueueControlEntry(writer, store, std::move(definition), query.check_class);
}

}  // namespace

bool QueueControlEntry(VCControlWriter& writer, ControlDefinitionStore& store,
                       std::unique_ptr<ControlDefinition> definition, bool check_class) {
  if (definition->prog_id.IsEmpty()) return true;
  if (check_class && !NamesRegisteredClass(definition->prog_id)) return true;
  ControlDefinition* queued = definition.get();
  // The unique_ptr stays the owner until the store has accepted the pointer, so a failed append
  // frees the definition. Releasing it earlier would leak it on that path.
  if (!store.Append(queued)) return true;
  definition.release();
  // If only this append fails, the answer is true although the store keeps the definition.
  return !writer.definitions.Append(queued);
}

void QueueAttributeDefinitions(VCControlWriter& writer, ControlDefinitionStore& store,
                               const CJuxTransaction& transaction,
                               const AttributeDefinitionQuery& query) {
  writer.attribute = query.attribute_definition;
  writer.template_name = query.template_name;
  // Given lines that are all discarded leave the list empty, and the attribute's own lines are
  // tried next.
  if (writer.definitions.GetCount() == 0 && query.given_lines != nullptr) {
    QueueGivenLines(writer, store, transaction, query);
  }
  if (writer.definitions.GetCount() > 0) return;
  if (QueueOwnLines(writer, store, transaction, query)) return;
  QueueClassControl(writer, store, transaction, query);
}

bool HasDashboardDefinition(const VCControlWriter& writer, std::string_view name) {
  for (auto* node = writer.definitions.GetHead(); node != nullptr; node = node->next) {
    const ControlDefinition& definition = *node->element;
    if (definition.prog_id.View() != kDashboardProgId) continue;
    // The name may stand anywhere in the control name: "main" is found in "board=main".
    if (name.empty() || definition.control_name.View().find(name) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}
