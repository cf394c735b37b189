#include "query/referencecondition.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/querylexer.h"

#include <string>
#include <string_view>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::QueryKeyword;
using JuxLib::QueryToken;
using JuxLib::QueryTokenKind;

// One pass over the tokens after "$", one token of look-ahead.
class ReferenceConditionParser {
 public:
  ReferenceConditionParser(QueryRecord& record, const JuxLib::CJuxTransaction& transaction,
                           std::string_view text, std::size_t start)
      : record_(record), transaction_(transaction), lexer_(text.substr(start)), start_(start) {
    Advance();
  }

  HRESULT Parse() {
    HRESULT result = S_OK;
    if (Accept(QueryTokenKind::kEqual) || token_.kind == QueryTokenKind::kNotEqual) {
      const bool not_equal = token_.kind == QueryTokenKind::kNotEqual;
      if (not_equal) Advance();
      record_.operation = not_equal ? kQueryNotEqual : kQueryEqual;
      result = ReadObject(record_.operand);
    } else if (AcceptKeyword(QueryKeyword::kIs)) {
      const bool negated = AcceptKeyword(QueryKeyword::kNot);
      record_.operation = negated ? kQueryAnyValue : kQueryNoValue;
      if (!AcceptKeyword(QueryKeyword::kNull)) result = Expected("NULL");
    } else {
      result = ReadList();
    }
    if (SUCCEEDED(result) && token_.kind != QueryTokenKind::kEof) {
      result = Expected("the end of the condition");
    }
    return result;
  }

 private:
  HRESULT ReadList() {
    record_.negated = AcceptKeyword(QueryKeyword::kNot) ? 1 : 0;
    record_.operation = record_.negated != 0 ? kQueryNotEqual : kQueryEqual;
    const QueryKeyword keyword = token_.keyword;
    if (token_.kind != QueryTokenKind::kKeyword ||
        (keyword != QueryKeyword::kIn && keyword != QueryKeyword::kIncludes)) {
      return Expected("=, <>, IS, IN or INCLUDES");
    }
    Advance();
    record_.text = WytGuiBase::AnsiStr(std::string(JuxLib::QueryKeywordText(keyword)).c_str());
    if (!Accept(QueryTokenKind::kLeftParen)) return Expected("(");
    do {
      CJuxValue object;
      if (HRESULT result = ReadObject(object); FAILED(result)) return result;
      if (!JuxLib::HasValue(record_.operand)) record_.operand = object;
      if (JuxLib::ValueArrayFindObject(record_.values, object, 0) == JuxLib::kNotFound) {
        DropResult("appending to record values", record_.values.Append(object));
      }
    } while (Accept(QueryTokenKind::kComma));
    return Accept(QueryTokenKind::kRightParen) ? S_OK : Expected(", or )");
  }

  // A string constant or an address that names an object the user may
  // read: the condition comes from the client.
  HRESULT ReadObject(CJuxValue& object) {
    if (token_.kind != QueryTokenKind::kString && token_.kind != QueryTokenKind::kAddress) {
      return Expected("an object");
    }
    const CJuxObject named = JuxLib::CJuxRuntime::GetObjectA(token_.text.c_str(), true);
    if (!JuxLib::HasValue(named)) return Expected("the address or reference of an object");
    if (!named.CheckAccess(transaction_, *JuxRef_AccessRead(), true).ToBoolean()) {
      return JuxLib::GetKernelError().code;
    }
    object = named;
    Advance();
    return S_OK;
  }

  void Advance() { token_ = lexer_.Next(); }
  bool Accept(QueryTokenKind kind) {
    if (token_.kind != kind) return false;
    Advance();
    return true;
  }
  bool AcceptKeyword(QueryKeyword keyword) {
    if (token_.kind != QueryTokenKind::kKeyword || token_.keyword != keyword) return false;
    Advance();
    return true;
  }

  HRESULT Expected(std::string_view what) const {
    const std::string message = std::string(what) + " expected at byte " +
                                std::to_string(start_ + token_.offset) + " of the condition";
    return JuxLib::CJuxResult().SetError(*JuxRef_ErrExpressionSyntax(), message);
  }

  QueryRecord& record_;
  const JuxLib::CJuxTransaction& transaction_;
  JuxLib::QueryLexer lexer_;
  std::size_t start_;
  QueryToken token_;
};

// The offset after the leading "$" (blanks before it skipped); npos when
// the text does not start with it.
std::size_t AfterFieldSymbol(std::string_view text) {
  const std::size_t symbol = text.find_first_not_of(" \t\r\n");
  if (symbol == std::string_view::npos || text[symbol] != '$') return std::string_view::npos;
  return symbol + 1;
}

}  // namespace

HRESULT ParseReferenceCondition(QueryRecord& record, UICtx& context,
                                const WytGuiBase::AnsiStr& text) {
  context.GetContextNumber();
  const char* chars = text.GetChars();
  const std::string_view condition = chars != nullptr ? chars : "";
  HRESULT result;
  const std::size_t start = AfterFieldSymbol(condition);
  if (start == std::string_view::npos) {
    result = JuxLib::CJuxResult().SetError(*JuxRef_ErrExpressionSyntax(),
                                           "$ expected at the start of the condition");
  } else {
    result = ReferenceConditionParser(record, context.GetTransaction(), condition, start).Parse();
  }
  record.status = CJuxValue::InitWithPayload(JuxLib::JuxTag::kStatus, result);
  return result;
}
