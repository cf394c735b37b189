#include "steps/clientactions/argumentdictionary.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "h/privatedictionary.h"
#include "input/literalreader.h"
#include "language/expressions/expressiontext.h"
#include "wytgui/escape.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

HRESULT ReadArgument(const JuxLib::CJuxTransaction& transaction, const std::string& raw,
                     ArgumentSource source, CJuxValue& value) {
  if (source == ArgumentSource::kRequest) return ReadLiteral(raw, transaction, value);
  return EvaluateExpressionTextDirect(transaction, CJuxValue(), CJuxValue(), CJuxValue(),
                                      CJuxValue(), raw.c_str(), value);
}

// The value of one argument: what its text reads as, else the text.
CJuxValue ArgumentValue(const JuxLib::CJuxTransaction& transaction, const std::string& raw,
                        ArgumentSource source) {
  CJuxValue read;
  if (!raw.empty() && SUCCEEDED(ReadArgument(transaction, raw, source, read))) return read;
  return JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr(raw.c_str()));
}

}  // namespace

JuxLib::CJuxDictionary ParseArgumentText(const JuxLib::CJuxTransaction& transaction,
                                         std::string_view text, ArgumentSource source) {
  JuxLib::CJuxDictionary arguments = NewPrivateDictionary();
  while (!text.empty()) {
    const std::string_view part = text.substr(0, text.find('&'));
    text.remove_prefix(part.size() < text.size() ? part.size() + 1 : part.size());
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string name(part.substr(0, equals));
    const std::string raw = WytGuiBase::UnEscapeURL(part.substr(equals + 1));
    DropResult("storing an argument of the text",
               arguments.SetEntry(name.c_str(), ArgumentValue(transaction, raw, source)));
  }
  return arguments;
}
