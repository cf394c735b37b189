#include "resources/themes/themeusecases.h"

#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"
#include "resources/themes/themechoice.h"
#include "resources/themes/themescache.h"
#include "wytgui/ansistr.h"

#include <string>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;

OVT_EXPORT HRESULT OVTZIRKGetAvailableThemes(CJuxObject*, CJuxTransaction* transaction,
                                             CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  return JuxLib::SetParameter(*method, 1, *JuxRef_ObjectList(),
                              GetAvailableThemes(*transaction, true));
}

OVT_EXPORT HRESULT OVTZIRKGetCurrentTheme(CJuxObject*, CJuxTransaction* transaction,
                                          CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  return JuxLib::SetParameter(*method, 1, *JuxRef_ObjectRef(),
                              GetRunningRequestTheme(*transaction));
}

OVT_EXPORT HRESULT OVTZIRKGetTheme(CJuxObject* object, CJuxTransaction* transaction,
                                   CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr || object == nullptr) return E_POINTER;
  const auto theme =
      CJuxObject::FromValue(object->GetAttributeValue(*transaction, *JuxRef_theme()));
  return JuxLib::SetParameter(*method, 1, *JuxRef_ObjectRef(), theme);
}

OVT_EXPORT HRESULT OVTZIRKGetThemePath(CJuxObject* object, CJuxTransaction* transaction,
                                       CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  const bool ident_only = JuxLib::GetParameterValue(*method, 4).ToBoolean();
  const bool called_on_theme = object != nullptr && object->HasClass(*JuxRef_Theme()).ToBoolean();
  const CJuxObject theme = called_on_theme ? *object : GetRunningRequestTheme(*transaction);
  const std::string ident = GetThemeIdent(theme);
  const std::string text = ident_only ? ident : "../tmp/" + ident + "/";
  JuxLib::CJuxValue path;
  if (!text.empty()) path = JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(text));
  return JuxLib::SetParameter(*method, 1, *JuxRef_String(), path);
}
