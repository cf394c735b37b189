// The user's settings of a list field's defined columns kept in step with
// the field's definitions, and saved for the user.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsettings.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

namespace {

// The address, not the object itself, is the text under which the settings are read and saved, so
// both sides must form it here to meet on the same entry.
std::string AddressOf(const CJuxValue& object) {
  return JuxLib::CJuxString::ConvertToString(
      JuxLib::CJuxObject::FromValue(object.Scalar()).GetAddress());
}

// The stored setting is the definition's: the same definition object and
// equal columns in the same order.
bool IsInStep(const CJuxAggregate& stored, const CJuxAggregate& definition) {
  // A user without a stored setting is out of step, which makes the caller take the whole
  // definition.
  if (!JuxLib::HasValue(stored)) return false;
  const CJuxValue object = stored.GetAttributeValue(*JuxRef_filterobject(), 0);
  const CJuxValue defined_object = definition.GetAttributeValue(*JuxRef_filterobject(), 0);
  // Two missing objects count as equal, one missing object as a difference. The second half
  // compares only when both are there, since the first half has already answered for unequal
  // presence.
  if (JuxLib::HasValue(object) != JuxLib::HasValue(defined_object) ||
      (JuxLib::HasValue(object) &&
       !(JuxLib::CJuxObject::FromValue(object) == JuxLib::CJuxObject::FromValue(defined_object)))) {
    return false;
  }
  const CJuxValue columns = stored.GetAttribute(*JuxRef_viewcolumns());
  const CJuxValue defined = definition.GetAttribute(*JuxRef_viewcolumns());
  // Equal counts are needed before the loop, which uses one index for both lists; a user's 3
  // columns against 4 defined ones end here.
  if (columns.GetValueCount() != defined.GetValueCount()) return false;
  for (std::uint32_t i = 0; i < columns.GetValueCount(); ++i) {
    const auto defined_column =
        JuxLib::CJuxValueArray::FromValue(JuxLib::GetListElement(defined, i));
    // The defined column is wrapped as a list of one so that the lookup compares whole aggregates
    // at position i. The same columns in another order, A B against B A, therefore fail at i = 0.
    if (JuxLib::ValueArrayFindAggregate(defined_column, JuxLib::GetListElement(columns, i), 0) ==
        JuxLib::kNotFound) {
      return false;
    }
  }
  return true;
}

// The user's setting of one definition under `column_key`, brought in step;
// true when it was not.
bool SyncDefinition(Item& item, ViewProcessContext& context, const CJuxAggregate& definition,
                    const char* column_key, CJuxAggregate& setting) {
  const std::string field = AddressOf(item.field_definition);
  DropResult("reading the user's defined columns",
             LoadUserColumnSetting(context.transaction, {item.name.View(), field, "ox", column_key},
                                   item.definition, setting));
  if (IsInStep(setting, definition)) return false;
  // Nothing is stored yet, so the definition itself becomes the setting and there is nothing to
  // merge.
  if (!JuxLib::HasValue(setting)) {
    setting = definition;
    return true;
  }
  // The changes below go into a copy, so the aggregate the load handed over keeps its content.
  // Attributes other than the object and the columns stay as the user had them.
  setting = setting.Copy();
  DropResult("taking the definition's object",
             setting.SetAttribute(*JuxRef_filterobject(),
                                  definition.GetAttribute(*JuxRef_filterobject())));
  DropResult(
      "taking the definition's columns",
      setting.SetAttribute(*JuxRef_viewcolumns(), definition.GetAttribute(*JuxRef_viewcolumns())));
  return true;
}

}  // namespace

// Brings both definitions in step, saves them if needed, then answers the object and columns of
// the one to show. The two answers come from the definitions, not from the user's settings, so a
// failed load or save does not alter them.
void Item::SyncDefinedColumns(ViewProcessContext& context, const CJuxValue& column_source,
                              CJuxValue& definition_object, CJuxValue& definition_columns,
                              bool simple) {
  // Only a source that is present and 0 asks for the second save under the object's address; a
  // missing source does not count as 0.
  const bool for_object = JuxLib::HasValue(column_source) && column_source.ToInteger() == 0;
  CJuxAggregate full;
  CJuxAggregate shown_simple;
  bool changed = false;
  if (JuxLib::HasValue(full_column_definition)) {
    changed = SyncDefinition(*this, context, full_column_definition, "columns", full);
  }
  if (JuxLib::HasValue(simple_column_definition)) {
    // The call stands before `|| changed` on purpose: the other way round, a changed full
    // definition would skip it, and `shown_simple` would stay empty and be left out of the save.
    changed =
        SyncDefinition(*this, context, simple_column_definition, "columnssimple", shown_simple) ||
        changed;
  }
  // One changed definition is enough to save both, as a setting already in step was still loaded
  // into its variable.
  if (store_definitions && changed) {
    JuxLib::CJuxDictionary stored = JuxLib::CJuxRuntime::CreateDictionary();
    HRESULT hr = stored.Split();
    if (SUCCEEDED(hr) && JuxLib::HasValue(full)) {
      hr = stored.SetEntry("columns", JuxLib::CJuxValueArray::FromValue(full));
    }
    if (SUCCEEDED(hr) && JuxLib::HasValue(shown_simple)) {
      hr = stored.SetEntry("columnssimple", JuxLib::CJuxValueArray::FromValue(shown_simple));
    }
    // A failure while filling the dictionary skips the saves altogether, so no half-filled
    // settings are written.
    if (SUCCEEDED(hr)) {
      DropResult("saving the defined columns for the field",
                 SaveUserListSettings(stored, name.View(), AddressOf(field_definition), false));
      if (for_object) {
        DropResult("saving the defined columns for the object",
                   SaveUserListSettings(stored, name.View(), AddressOf(context.object), false));
      }
    }
  }
  const CJuxAggregate& shown = simple ? simple_column_definition : full_column_definition;
  definition_object = shown.GetAttributeValue(*JuxRef_filterobject(), 0);
  definition_columns = shown.GetAttribute(*JuxRef_viewcolumns());
}

HRESULT Item::SaveUserListSettings(const JuxLib::CJuxDictionary& list_settings,
                                   std::string_view list_name, std::string_view identification,
                                   bool with_type) {
  // The save has a transaction of its own, ended here by commit or abort, and leaves the ending of
  // the caller's transaction to the caller.
  JuxLib::CJuxTransaction own(JuxLib::CJuxTransaction::kCreateNew);
  const HRESULT saved = ObjectCallAction_SaveUserSettings(
      JuxLib::CJuxRuntime::GetCurrentUser(), own, JuxLib::CJuxEnum::FromInt64(0), list_settings,
      JuxLib::CJuxString::FromCStr(std::string(list_name).c_str()),
      JuxLib::CJuxString::FromCStr(std::string(identification).c_str()),
      JuxLib::CJuxBoolean::FromBool(false), with_type ? CJuxValue(attribute) : CJuxValue());
  // The result of the abort is dropped so that the caller gets the failure of the save, which came
  // first.
  if (FAILED(saved)) {
    DropResult("dropping the failed save", own.Abort());
    return saved;
  }
  return own.Commit();
}
