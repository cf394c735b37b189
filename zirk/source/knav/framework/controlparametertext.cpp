#include "framework/controlparametertext.h"

#include "framework/optionreaders.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

#include <string_view>

namespace {

// The object a text option names: "#" and a component reference of
// `class_object`, or an object address; blank for any other text.
JuxLib::CJuxObject NamedObject(UICtx& context, std::string_view text,
                               const JuxLib::CJuxObject& class_object) {
  if (text.starts_with('#')) {
    context.GetContextNumber();
    return JuxLib::CJuxRuntime::GetComponentObject(class_object, text.data() + 1, true);
  }
  if (text.size() > 3 && text.starts_with("JUX.")) {
    context.GetContextNumber();
    return JuxLib::CJuxRuntime::GetObjectA(text.data(), true);
  }
  return {};
}

}  // namespace

JuxLib::CJuxObject GetObjectControlParameter(UICtx& context, const char* name,
                                             const JuxLib::CJuxObject& class_object) {
  JuxLib::CJuxValue option;
  GetControlParameter(context, &option, WytGuiBase::AnsiStr(name));
  const JuxLib::CJuxValue& scalar = option.Scalar();
  JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(scalar);
  if (scalar.GetTag() == JuxLib::JuxTag::kString) {
    object = NamedObject(context, JuxLib::CJuxString::GetChars(scalar), class_object);
  }
  if (JuxLib::HasValue(object) && object.HasClass(class_object).ToBoolean()) return object;
  return JuxLib::CJuxObject::FromValue(option);
}

void GetControlParameterText(UICtx& context, JuxLib::CJuxValue* value, const char* name) {
  const JuxLib::CJuxObject object =
      GetObjectControlParameter(context, name, *JuxRef_StringObject());
  if (JuxLib::HasValue(object) && object.HasClass(*JuxRef_StringObject()).ToBoolean()) {
    *value = object.GetStr(context.GetTransaction(), *JuxRef_objnames());
    return;
  }
  GetControlParameter(context, value, WytGuiBase::AnsiStr(name));
}
