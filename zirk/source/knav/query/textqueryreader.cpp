/*
 * Gathers one operator and one value from the posted entries and passes both to BuildTextCondition
 * for the text.
 */
#include "query/textqueryreader.h"

#include "h/juxvaluearray.h"
#include "query/queryrange.h"
#include "query/textconditionbuilder.h"

#include <cstdint>

HRESULT ReadTextQuery(UICtx& context, QueryValueKind kind, const PostedValueReader& read_value,
                      WytGuiBase::AnsiStr& out, std::string_view src) {
  // The second value stays blank here, so a Between reaches the builder with at most one bound.
  QueryTextCondition cond{kind, 0, JuxLib::CJuxValue(), JuxLib::CJuxValue()};
  JuxLib::CJuxValueArray texts;
  JuxLib::CJuxValueArray names;
  if (const HRESULT hr = context.ReadValuesEx(&texts, &names, 0); FAILED(hr)) return hr;
  bool bare_value = false;
  for (std::uint32_t i = 0; i < names.GetCount(); ++i) {
    const char* name = JuxLib::CJuxString::GetChars(names[i]);
    const char* text = JuxLib::CJuxString::GetChars(texts[i]);
    const bool bare = name == nullptr || name[0] == '\0';
    HRESULT hr = S_OK;
    // Only the first character of a name counts: entries beginning with anything but 1 or 2 are
    // skipped without an error.
    if (!bare && name[0] == '1') {
      hr = ReadQueryRange(text, cond.op);
    } else if (bare || name[0] == '2') {
      hr = read_value(text, &cond.value1);
      bare_value = bare_value || bare;
    }
    if (FAILED(hr)) return hr;
  }
  // A client without the operator list posts the field's input alone: its
  // text is compared as typed.
  if (bare_value && cond.op == 0) cond.op = kQueryEqual;
  return BuildTextCondition(cond, out, src);
}
