#include "h/iconaddress.h"

#include "h/juxrefs.h"
#include "juxlib/juxtools.h"

WytGuiBase::AnsiStr GetIconAddress(const JuxLib::CJuxValue& object,
                                   const JuxLib::CJuxTransaction& transaction) {
  const JuxLib::CJuxValue& scalar = object.Scalar();
  if (scalar.GetTag() != JuxLib::JuxTag::kObject || !JuxLib::HasValue(scalar)) {
    return WytGuiBase::AnsiStr();
  }
  JuxLib::CJuxObject icon = JuxTools::GetObjectIcon(transaction, scalar);
  if (!JuxLib::HasValue(icon)) icon = *JuxRef_EmptyObject();
  return JuxLib::CJuxString::ToAnsiStr(icon.GetAddress());
}
