#include "values/controlparametertext.h"

#include "framework/optionreaders.h"
#include "h/juxrefs.h"

void GetControlParameterText(UICtx& context, JuxLib::CJuxValue* value, const char* name) {
  GetControlParameter(context, value, WytGuiBase::AnsiStr(name));
  const JuxLib::CJuxValue& option = value->Scalar();
  if (option.GetTag() != JuxLib::JuxTag::kObject) return;
  const auto object = JuxLib::CJuxObject::FromValue(option);
  if (!object.IsClass(*JuxRef_StringObject())) return;
  *value = object.GetStr(context.GetTransaction(), *JuxRef_objnames());
}
