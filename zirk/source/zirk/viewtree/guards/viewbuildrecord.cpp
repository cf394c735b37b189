/*
 * Gives records used in building views their starting values. FormFieldLayout classifies its
 * object by class and sets the placeholder view for a recognised kind; InitAppViewSetup resets the
 * caller's record and fills it from the context and the arguments.
 */
#include "viewtree/guards/viewbuildrecord.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/multlangguard.h"
#include "viewtree/viewsetup.h"

namespace {

constexpr std::int32_t kViewDefinitionField = 5;
constexpr std::int32_t kFormPageField = 6;

// The view definition is tested first, so an object of both classes gets kind 5.
std::int32_t FieldKind(const JuxLib::CJuxObject& object) {
  if (object.HasClass(*JuxRef_ViewDefinition()).ToBoolean()) return kViewDefinitionField;
  if (object.HasClass(*JuxRef_FormPage()).ToBoolean()) return kFormPageField;
  return 0;
}

}  // namespace

// `kind` is computed from the parameter, not from the member `object`, which is declared later and
// not yet initialised at that point.
FormFieldLayout::FormFieldLayout(const JuxLib::CJuxObject& object, const JuxLib::CJuxValue& value)
    : kind(FieldKind(object)), object(object), field_value(value) {
  if (kind != 0) values[0] = *JuxRef_PlaceholderView();
}

// The reset drops whatever a reused record held. The context and `passed` are stored as pointers,
// so both must outlive the use of the record.
void InitAppViewSetup(ViewSetup* record, ViewProcessContext& context,
                      const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& node_value,
                      const char* key_text, std::uint32_t number, GuardList* passed,
                      const JuxLib::CJuxValue& value) {
  *record = ViewSetup();
  record->context = &context;
  record->transaction = context.transaction;
  record->owner = object;
  record->passed = passed;
  record->node_value = node_value;
  record->values = JuxLib::CJuxValueArray();
  record->value = value;
  const bool has_text = key_text != nullptr && *key_text != '\0';
  JuxLib::CJuxValueArray key_texts;
  DropResult(
      "listing the key text",
      key_texts.Append(has_text ? JuxLib::CJuxString::FromCStr(key_text) : JuxLib::CJuxValue()));
  record->key_texts = key_texts;
  record->multilingual = ReadMultilingualSwitch(context);
  record->application = context.application;
  record->number = number;
}
