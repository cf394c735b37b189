#include "references/objectimageurl.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

HRESULT BuildObjectImageUrl(const JuxLib::CJuxTransaction& transaction, const CJuxValue& object,
                            CJuxValue* symbol) {
  const CJuxObject shown = CJuxObject::FromValue(object);
  CJuxValue pages;
  DropResult(
      "the symbol: the page count",
      ObjectCallAction_GetObjectStateCount(shown, transaction, CJuxString::FromCStr("co"), pages));
  if (!pages.ToBoolean()) {
    const CJuxObject icon = JuxTools::GetObjectIcon(transaction, shown);
    if (JuxLib::HasValue(icon)) {
      *symbol = icon.GetAddress();
      return S_OK;
    }
  }
  const JuxLib::CJuxDateTime changed = ObjectGetDateTime_aspectchanged(shown, transaction);
  const std::string url =
      "../../../image/" + CJuxString::ToString(shown.GetAddress()) + "/co/1/" +
      std::to_string(JuxLib::HasValue(changed) ? changed.GetPackedDateTime() : 0);
  *symbol = CJuxString::FromCStr(url.c_str());
  return S_OK;
}
