/*
 * Reads a reference condition in two passes over the same text. The strict pass finds the leading
 * "$", then walks the tokens behind it, resolving and access-checking each object as it meets it.
 * When that pass succeeds, the whole text goes to ParseObjectCondition, whose answer is copied
 * into the record. The order matters, since the second pass relies on the first for form, rights
 * and a list that is not empty. Success or failure also ends up in the record's status.
 */
#include "query/referencecondition.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/querylexer.h"
#include "query/queryobjectcondition.h"

#include <string>
#include <string_view>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::QueryKeyword;
using JuxLib::QueryToken;
using JuxLib::QueryTokenKind;

// The strict form of a reference condition, one pass over the tokens after
// "$" with one token of look-ahead; every object named must be one the user
// may read.
class ReferenceConditionCheck {
 public:
  // The lexer sees only the text behind "$", so `start` is kept to turn its offsets back into
  // offsets of the whole condition. A lone "$" gives a start equal to the length, which substr
  // accepts and answers with an empty text. The first token is loaded here because the methods
  // below expect token_ to be filled.
  ReferenceConditionCheck(const JuxLib::CJuxTransaction& transaction, std::string_view text,
                          std::size_t start)
      : transaction_(transaction), lexer_(text.substr(start)), start_(start) {
    Advance();
  }

  HRESULT Check() {
    HRESULT result = S_OK;
    if (Accept(QueryTokenKind::kEqual) || Accept(QueryTokenKind::kNotEqual)) {
      result = ReadObject();
    } else if (AcceptKeyword(QueryKeyword::kIs)) {
      AcceptKeyword(QueryKeyword::kNot);
      // NOT was optional, so both IS NULL and IS NOT NULL arrive here; which of them it was is
      // left to the object grammar.
      if (!AcceptKeyword(QueryKeyword::kNull)) result = Expected("NULL");
    } else {
      result = ReadList();
    }
    // Without this test "$ = 'a' OR $ IS NULL" would pass on its first half. It runs only after
    // success, so that an earlier error is not replaced.
    if (SUCCEEDED(result) && token_.kind != QueryTokenKind::kEof) {
      result = Expected("the end of the condition");
    }
    return result;
  }

 private:
  // Reads [NOT] IN or INCLUDES and a list in parentheses. The loop reads an object before it looks
  // for a comma, so "IN ()" and a trailing comma both fail with "an object expected".
  HRESULT ReadList() {
    AcceptKeyword(QueryKeyword::kNot);
    const QueryKeyword keyword = token_.keyword;
    if (token_.kind != QueryTokenKind::kKeyword ||
        (keyword != QueryKeyword::kIn && keyword != QueryKeyword::kIncludes)) {
      return Expected("=, <>, IS, IN or INCLUDES");
    }
    Advance();
    if (!Accept(QueryTokenKind::kLeftParen)) return Expected("(");
    do {
      if (HRESULT result = ReadObject(); FAILED(result)) return result;
    } while (Accept(QueryTokenKind::kComma));
    return Accept(QueryTokenKind::kRightParen) ? S_OK : Expected(", or )");
  }

  // A string constant or an address that names an object the user may
  // read: the condition comes from the client.
  HRESULT ReadObject() {
    if (token_.kind != QueryTokenKind::kString && token_.kind != QueryTokenKind::kAddress) {
      return Expected("an object");
    }
    // The lookup comes before the access check, so a name that gives no object is reported as a
    // syntax error and not as a missing right.
    const CJuxObject named = JuxLib::CJuxRuntime::GetObjectA(token_.text.c_str(), true);
    if (!JuxLib::HasValue(named)) return Expected("the address or reference of an object");
    if (!named.CheckAccess(transaction_, *JuxRef_AccessRead(), false).ToBoolean()) {
      // The kernel's own message cannot name what the user may not read.
      const std::string message =
          token_.text + " at byte " + std::to_string(start_ + token_.offset) + " of the condition";
      return JuxLib::CJuxResult().SetError(*JuxRef_ErrNoReadAccess(), message);
    }
    // The token is passed over only now, because the messages above take its text and offset from
    // token_.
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

  // Offsets count from 0 in the whole condition: in "$ LIKE 'x'" start_ is 1 and LIKE lies at
  // offset 1 behind it, which gives byte 2.
  HRESULT Expected(std::string_view what) const {
    const std::string message = std::string(what) + " expected at byte " +
                                std::to_string(start_ + token_.offset) + " of the condition";
    return JuxLib::CJuxResult().SetError(*JuxRef_ErrExpressionSyntax(), message);
  }

  // Held by reference, so the transaction must outlive the check.
  const JuxLib::CJuxTransaction& transaction_;
  JuxLib::QueryLexer lexer_;
  std::size_t start_;
  QueryToken token_;
};

// The offset after the leading "$" (blanks before it skipped); npos when
// the text does not start with it.
std::size_t AfterFieldSymbol(std::string_view text) {
  // For "  $<>x" the symbol is at 2 and the answer is 3. Empty and all-blank texts give npos as
  // well.
  const std::size_t symbol = text.find_first_not_of(" \t\r\n");
  if (symbol == std::string_view::npos || text[symbol] != '$') return std::string_view::npos;
  return symbol + 1;
}

// The record of a condition the check took, as the object grammar reads it.
void FillRecord(QueryRecord& record, UICtx& context, const WytGuiBase::AnsiStr& text) {
  QueryObjectCondition cond;
  DropResult("reading a checked reference condition", ParseObjectCondition(cond, context, text));
  const bool list = !cond.list_keyword.IsEmpty();
  record.operation = static_cast<std::uint16_t>(cond.op);
  // A list takes objects[0] and not cond.object, which holds the last object of the list: for NOT
  // IN (a, b) that would be b. Indexing is possible because ReadList demands at least one object
  // that resolves.
  record.operand = list ? cond.objects[0] : cond.object;
  // Only a list is marked as negated; "$ <> a" is told by its operation alone.
  record.negated = list && cond.op == kQueryNotEqual ? 1 : 0;
  record.text = cond.list_keyword;
  record.values = cond.objects;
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
    result = ReferenceConditionCheck(context.GetTransaction(), condition, start).Check();
  }
  // A refused text leaves the record's other fields as they were; only the status below is
  // written.
  if (SUCCEEDED(result)) FillRecord(record, context, text);
  record.status = CJuxValue::InitWithPayload(JuxLib::JuxTag::kStatus, result);
  return result;
}
