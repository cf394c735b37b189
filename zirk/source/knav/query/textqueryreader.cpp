#include "query/textqueryreader.h"

#include "h/juxvaluearray.h"
#include "query/queryrange.h"
#include "query/textconditionbuilder.h"

#include <cstdint>

HRESULT ReadTextQuery(UICtx& context, QueryValueKind kind, const PostedValueReader& read_value,
                      WytGuiBase::AnsiStr& out, std::string_view src) {
  QueryTextCondition cond{kind, 0, JuxLib::CJuxValue(), JuxLib::CJuxValue()};
  JuxLib::CJuxValueArray texts;
  JuxLib::CJuxValueArray names;
  if (const HRESULT hr = context.ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
  for (std::uint32_t i = 0; i < names.GetCount(); ++i) {
    const char* name = JuxLib::CJuxString::GetChars(names[i]);
    const char* text = JuxLib::CJuxString::GetChars(texts[i]);
    HRESULT hr = S_OK;
    if (name != nullptr && name[0] == '1') {
      hr = ReadQueryRange(text, cond.op);
    } else if (name != nullptr && name[0] == '2') {
      hr = read_value(text, &cond.value1);
    }
    if (FAILED(hr)) return hr;
  }
  return BuildTextCondition(cond, out, src);
}
