/*
 * Looks options up by name in the control's combined parameters and returns them as they are, with
 * a fallback, or converted to a type. The typed readers share one lookup path, so they see the
 * same dictionary. A change to the context's control parameters reaches them only after
 * MarkParametersChanged.
 */
#include "framework/optionreaders.h"

#include "h/juxvaluearray.h"

using JuxLib::CJuxValue;

namespace {

// Unset and error values, owned null references and empty lists hold no
// option.
bool IsValidOption(const CJuxValue& value) {
  // A list is judged by its length alone, whatever its elements hold.
  if (value.IsArray()) return value.GetValueCount() > 0;
  const JuxLib::JuxTag tag = value.GetTag();
  if (tag == JuxLib::JuxTag::kUnset || tag == JuxLib::JuxTag::kStatus) return false;
  return !value.IsNullReference();
}

CJuxValue ReadOption(UICtx& context, const char* name) {
  CJuxValue value;
  GetControlParameter(context, &value, WytGuiBase::AnsiStr(name));
  return value;
}

}  // namespace

void GetControlParameter(UICtx& context, CJuxValue* value, const WytGuiBase::AnsiStr& name) {
  *value = context.GetCombinedParameters().GetEntry(name.GetChars());
}

void GetControlParameterOr(UICtx& context, CJuxValue* value, const WytGuiBase::AnsiStr& name,
                           const CJuxValue& fallback) {
  // `fallback` must not be the variable behind `value`, since this call overwrites it before it is
  // read.
  GetControlParameter(context, value, name);
  if (!IsValidOption(*value)) *value = fallback;
}

JuxLib::CJuxBoolean GetShowReferenceOption(UICtx& context) {
  JuxLib::CJuxBoolean option = JuxLib::CJuxBoolean::FromValue(ReadOption(context, "ShowReference"));
  // The flag can only switch the option on: an explicit false with bit 6 set still reads as true.
  if (!option.ToBoolean() && (context.GetFlags() & (std::uint64_t{1} << 6)) != 0) {
    option.AssignBool(1);
  }
  return option;
}

JuxLib::CJuxObject GetApplicationViewOption(UICtx& context) {
  JuxLib::CJuxObject option = JuxLib::CJuxObject::FromValue(ReadOption(context, "ApplicationView"));
  return option;
}

JuxLib::CJuxBoolean GetIsCTLStructureOption(UICtx& context) {
  return JuxLib::CJuxBoolean::FromValue(ReadOption(context, "IsCTLStructure"));
}
