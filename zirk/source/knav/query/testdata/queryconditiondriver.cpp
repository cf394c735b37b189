// Reads condition texts as JSON lines on stdin, {"grammar": "number",
// "kind": 12, "text": "$ = 5"} (grammar "number", "currency" or "text"),
// and answers each with one JSON line: the tokens up to the end or the first
// error token, each [code, line, value], and the grammar's record, or
// "accepted": false. The differential test compares these lines with the
// grammar-driven reference.
#include "query/querycondition.h"
#include "query/querycurrencycondition.h"
#include "query/querylexer.h"
#include "query/querytextcondition.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::JuxTag;
using nlohmann::json;

json DateTimeText(const WytGuiBase::DateTime& d) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  return text;
}

json TokenValue(const QueryLexer& lexer) {
  switch (lexer.GetToken()) {
    case QS_IDENTIFIER:
      return lexer.GetIdentifier();
    case QS_STRING:
      return lexer.GetString();
    case QS_INTEGER:
      return lexer.GetInteger();
    case QS_FLOAT:
      return lexer.GetFloat();
    case QS_DATETIME:
      return DateTimeText(lexer.GetDateTime());
    case QS_DOMAIN:
      return json::array({lexer.GetDomainMajor(), lexer.GetDomainMinor()});
    case QS_ADDRESS:
      return lexer.GetAddress();
    default:
      return nullptr;
  }
}

json Tokens(const WytGuiBase::AnsiStr& text) {
  QueryLexer lexer(text);
  json tokens = json::array();
  for (;;) {
    const QuerySymbol token = lexer.NextToken();
    tokens.push_back(json::array({token, lexer.GetTokenLine(), TokenValue(lexer)}));
    if (token == QS_EOF || token == QS_ERROR) return tokens;
  }
}

json Value(const CJuxValue& value) {
  // A literal the value word cannot hold (a day the calendar lacks) is a
  // failure status; none at all is blank.
  if (!JuxLib::HasValue(value)) {
    const bool failed = value.GetTag() == JuxTag::kStatus && value.GetResult() != OLE_E_BLANK;
    return failed ? json("invalid") : json(nullptr);
  }
  const CJuxValue& scalar = value.Scalar();
  switch (scalar.GetTag()) {
    case JuxTag::kString:
      return JuxLib::CJuxString::GetChars(scalar);
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      return scalar.ToInteger();
    case JuxTag::kFloat:
      return scalar.ToDouble();
    case JuxTag::kBoolean:
      return scalar.ToBoolean();
    case JuxTag::kDateTime: {
      WytGuiBase::DateTime fields;
      JuxLib::CJuxDateTime::Unpack(scalar, fields);
      return DateTimeText(fields);
    }
    default:
      return "other";
  }
}

json Number(const JuxLib::CJuxNumber& number) {
  return number.IsValid() ? json(number.GetText()) : json(nullptr);
}

json Record(const json& request, const WytGuiBase::AnsiStr& text) {
  const std::string grammar = request.at("grammar");
  const std::int32_t kind = request.value("kind", 0);
  HRESULT result = E_INVALIDARG;
  json record;
  if (grammar == "number") {
    QueryCondition cond;
    cond.kind = kind;
    result = ParseNumberCondition(cond, text);
    record = {{"op", cond.op}, {"values", {Value(cond.value1), Value(cond.value2)}}};
  } else if (grammar == "currency") {
    QueryCurrencyCondition cond;
    result = ParseCurrencyCondition(cond, text);
    record = {{"op", cond.op},
              {"values", {Number(cond.amount1), Number(cond.amount2)}},
              {"symbol", Value(cond.symbol)}};
  } else if (grammar == "text") {
    QueryTextCondition cond;
    cond.kind = static_cast<QueryValueKind>(kind);
    result = ParseTextCondition(cond, text);
    record = {{"op", cond.op}, {"values", {Value(cond.value1), Value(cond.value2)}}};
  }
  if (FAILED(result)) return {{"accepted", false}};
  record["accepted"] = true;
  return record;
}

}  // namespace

int main() {
  for (std::string line; std::getline(std::cin, line);) {
    const json request = json::parse(line);
    const std::string text = request.at("text");
    const WytGuiBase::AnsiStr condition{std::string_view(text)};
    json answer = Record(request, condition);
    answer["tokens"] = Tokens(condition);
    std::cout << answer.dump() << '\n';
  }
  return 0;
}
