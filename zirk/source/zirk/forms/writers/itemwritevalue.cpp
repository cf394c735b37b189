// An item's value on the page. Least form until the form writers are built:
// a caller that asks for the value's text gets it (the text modes) and
// nothing is written; every other value goes through the item's own control.
#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemvaluecalls.h"

#include <string>

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

// The engine's transaction boolean that shows every value read-only.
constexpr std::uint32_t kDisplayOnlyVariable = 17;

bool IsDisplayOnly(const ViewProcessContext& context) {
  return context.transaction
      .GetVariable(*JuxRef_TxVarEngine(), kDisplayOnlyVariable, *JuxRef_Boolean())
      .ToBoolean();
}

// The value's own text: a string, or an integer in decimal; none else.
void TakeText(const CJuxValue& value, AnsiStr* text) {
  const CJuxValue& scalar = value.Scalar();
  if (scalar.GetTag() == JuxLib::JuxTag::kString) {
    *text = AnsiStr(JuxLib::CJuxString::GetChars(scalar));
  } else if (scalar.GetTag() == JuxLib::JuxTag::kInteger) {
    *text = AnsiStr(std::to_string(scalar.ToInteger()));
  } else {
    text->Release();
  }
}

}  // namespace

HRESULT Item::WriteValue(ViewProcessContext& context, std::int32_t, const CJuxValue& value, bool,
                         AnsiStr* text) {
  if (text != nullptr) {
    TakeText(value, text);
    return S_OK;
  }
  // Only an edited value asks whether values show read-only.
  return WriteControlValue(context, value, false, edit && IsDisplayOnly(context));
}

HRESULT Item::WriteControlValue(ViewProcessContext& context, const CJuxValue& value, bool view_only,
                                bool display_only) {
  // The creation reported its failure; the page goes on without the value.
  if (FAILED(control_writer.EnsureCreated(context, 1))) return S_OK;
  if (!view_only && !display_only && edit) {
    // The posted field of the value is named by its index path.
    const AnsiStr field_name =
        FormatIndexEntries(context.index_entries.data(), context.index_count, 0);
    return EditValue(context, control_writer, &value, field_name.GetChars());
  }
  return ShowValueReadOnly(context, control_writer, &value);
}
