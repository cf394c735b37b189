/*
 * Picks the expressions, branch applications and caption of a form cell from whichever source has
 * the say. GetCellExpression maps the behaviour to a pair of attributes, tries one source chosen
 * by an if chain and falls back to the attribute definition; ReadCellExpressions repeats this for
 * every expression slot of an item. GetCellBranchApps follows the same order of sources but has no
 * fallback, and GetCellCaption ends with kernel names. No state is kept between calls.
 */
#include "forms/cellprecedence.h"

#include "forms/itemexpressions.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/juxtoolslanguage.h"

#include <array>
#include <utility>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxExpression;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

using Reference = JuxLib::CJuxObjectCache* (*)();

// Per behaviour: the attribute looked up on an entry (and tested on the
// writer's aggregate), and the one read from the writer's aggregate.
std::pair<Reference, Reference> EntryAndWriterAttributes(ItemBehavior which) {
  // Rows are found by the numeric value of ItemBehavior, so they must stay in the order of that
  // enum. A missing row would compile and leave null function pointers. The table holds the
  // accessor functions, not their objects, so nothing is fetched until a caller invokes one.
  static constexpr std::array<std::pair<Reference, Reference>, kItemBehaviorCount> kTable = {{
      {JuxRef_entryvisible, JuxRef_cellvisibility},
      {JuxRef_entrychangeable, JuxRef_entrychangeable},
      {JuxRef_entrymustbedef, JuxRef_cellrule3},
      {JuxRef_entryvalidate, JuxRef_cellrule4},
      {JuxRef_entrychange, JuxRef_entrychange},
      {JuxRef_entrysearchchange, JuxRef_searchchangeexpression},
      {JuxRef_entryaccset, JuxRef_cellrule5},
      {JuxRef_entryaccsetline, JuxRef_cellvisiblerule},
      {JuxRef_entryweight, JuxRef_cellrule6},
      {JuxRef_entrycontrolstyle, JuxRef_entrycontrolstyle},
      {JuxRef_entrycontroloptions, JuxRef_entrycontroloptions},
  }};
  // There is no range check; the argument must be a real behaviour below kItemBehaviorCount.
  return kTable[static_cast<std::size_t>(which)];
}

// True also guarantees that the setup pointer is not null, which the callers rely on when they
// dereference it.
bool FromLayout(const CellSources& cell) {
  return cell.setup != nullptr && cell.setup->from_layout;
}

CJuxExpression FromAggregate(const CJuxValue& holder, const CJuxObject& attribute) {
  return JuxTools::GetKernelExpression(CJuxAggregate::FromValue(holder).GetAttribute(attribute),
                                       kItemExpressionParseMode);
}

bool AggregateHolds(const CJuxValue& holder, const CJuxObject& attribute) {
  return CJuxAggregate::FromValue(holder).HasAttributeValue(attribute);
}

CJuxValueArray ObjectsOf(const CJuxTransaction& transaction, const CJuxValue& holder) {
  CJuxValueArray objects;
  // A failed read is treated like an empty list, and the clearing makes sure that no partial
  // content gets out.
  if (FAILED(objects.Assign(holder.GetAttribute(transaction, *JuxRef_entrybranchapps())))) {
    objects.Clear();
  }
  return objects;
}

// A blank object gives an empty name, which lets the caption go on to its next candidate.
AnsiStr NameOf(const CJuxTransaction& transaction, const CJuxObject& object) {
  if (!JuxLib::HasValue(object)) return AnsiStr();
  return JuxLib::CJuxString::ToAnsiStr(object.GetName(transaction));
}

}  // namespace

CJuxExpression GetCellExpression(const CJuxTransaction& transaction, const CellSources& cell,
                                 ItemBehavior which, const CJuxValue& writer) {
  const auto [entry_attribute, writer_attribute] = EntryAndWriterAttributes(which);
  if (JuxLib::HasValue(writer)) {
    // The test and the read can use different attributes: for the accset row the writer must hold
    // JuxRef_entryaccset, but the expression comes from JuxRef_cellrule5. A writer without the
    // tested attribute skips layout and entry and goes straight to the definition.
    if (AggregateHolds(writer, *entry_attribute()))
      return FromAggregate(writer, *writer_attribute());
  } else if (FromLayout(cell)) {
    const CJuxValueArray& lines = cell.setup->Behavior(which);
    // A layout cell without lines for this behaviour also falls to the definition; its entry is
    // not consulted.
    if (lines.GetCount() != 0)
      return JuxTools::GetKernelExpression(lines, kItemExpressionParseMode);
  } else if (JuxLib::HasValue(cell.entry) && AggregateHolds(cell.entry, *entry_attribute())) {
    return FromAggregate(cell.entry, *entry_attribute());
  }
  const CJuxObject& definition = DefinitionExpressionAttribute(which);
  // Asked first: reading an attribute the definition's class lacks would
  // replace the thread's kernel error.
  if (!JuxLib::HasValue(cell.attribute) ||
      !cell.attribute.HasAttribute(transaction, definition).ToBoolean() ||
      !cell.attribute.HasAttributeValue(transaction, definition).ToBoolean()) {
    // S_FALSE is a success code, so FAILED does not catch it; it marks a behaviour that no source
    // names.
    return CJuxExpression(S_FALSE, nullptr);
  }
  return JuxTools::GetKernelExpression(transaction, cell.attribute, definition,
                                       kItemExpressionParseMode);
}

void ReadCellExpressions(Item& item, const CJuxTransaction& transaction, const CellSources& cell,
                         const CJuxValue& writer, bool search) {
  // Every slot is assigned, even when nothing was found, so an expression from an earlier read
  // cannot remain on the item.
  for (const auto& [which, slot] : ExpressionSlots(item, search)) {
    *slot = GetCellExpression(transaction, cell, which, writer);
  }
}

CJuxValueArray GetCellBranchApps(const CJuxTransaction& transaction, const CellSources& cell,
                                 const CJuxValue& writer) {
  if (JuxLib::HasValue(writer)) {
    return AggregateHolds(writer, *JuxRef_entrybranchapps()) ? ObjectsOf(transaction, writer)
                                                             : CJuxValueArray();
  }
  // The layout's list is final even when it is empty.
  if (FromLayout(cell)) return cell.setup->branch_apps;
  if (JuxLib::HasValue(cell.entry) && AggregateHolds(cell.entry, *JuxRef_entrybranchapps())) {
    return ObjectsOf(transaction, cell.entry);
  }
  return CJuxValueArray();
}

AnsiStr GetCellCaption(const CJuxTransaction& transaction, const CellSources& cell) {
  AnsiStr caption;
  if (FromLayout(cell)) {
    caption = JuxLib::CJuxString::ToAnsiStr(JuxTools::GetLanguageValue(
        transaction, cell.setup->label_text, JuxLib::CJuxRuntime::GetCurrentUserLanguage(),
        *JuxRef_langstring()));
  } else if (JuxLib::HasValue(cell.entry_settings)) {
    caption = JuxLib::CJuxString::ToAnsiStr(
        CJuxAggregate::FromValue(cell.entry_settings).GetStr(transaction, *JuxRef_entrycaption()));
  }
  if (caption.IsEmpty()) caption = NameOf(transaction, cell.attribute);
  if (caption.IsEmpty()) caption = NameOf(transaction, cell.entry_object);
  return caption;
}
