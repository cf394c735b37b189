#include "query/queryobjectcondition.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/kerneltokenreader.h"
#include "h/querytokens.h"

#include <string_view>

namespace {

using JuxLib::CJuxObject;
using K = KernelTokenReader;

// The kernel's parse options for a condition over "$".
constexpr std::uint32_t kConditionParseOptions = 10;

// The kernel reads its keywords in any case, and so does the condition.
bool IsKeyword(const KernelTokenReader& reader, std::string_view word) {
  return reader.GetKind() == K::kKeyword && IsWordToken(reader, word);
}

bool IsOperator(const KernelTokenReader& reader, std::string_view symbol) {
  return reader.GetKind() == K::kOperator && IsToken(reader, symbol);
}

// A constant that is an object or names one by address or reference.
CJuxObject ElementObject(const KernelTokenReader& reader) {
  if (reader.GetKind() != K::kConst) return {};
  return reader.GetObject(true);
}

class ObjectGrammar {
 public:
  ObjectGrammar(QueryObjectCondition& cond, KernelTokenReader& reader)
      : cond_(cond), reader_(reader) {}

  void Parse() {
    bool more = reader_.Next();
    while (more) {
      if (IsKeyword(reader_, "IS")) seen_is_ = true;
      if (IsKeyword(reader_, "NOT")) seen_not_ = true;
      if (IsKeyword(reader_, "NULL")) seen_null_ = true;
      if (IsOperator(reader_, "<>")) cond_.op = kQueryNotEqual;
      if (seen_is_ && seen_null_) cond_.op = seen_not_ ? kQueryAnyValue : kQueryNoValue;
      if (const CJuxObject object = ElementObject(reader_); JuxLib::HasValue(object)) {
        cond_.object = object;
        return;
      }
      const bool in = IsKeyword(reader_, "IN");
      if (in || IsKeyword(reader_, "INCLUDES")) {
        more = reader_.Next();
        if (more && IsOperator(reader_, "(")) {
          ReadList(in ? "IN" : "INCLUDES");
          return;
        }
        continue;
      }
      more = reader_.Next();
    }
  }

 private:
  // With "(" current; ends after the ")" that closes the list.
  void ReadList(const char* keyword) {
    if (seen_not_) cond_.op = kQueryNotEqual;
    cond_.list_keyword = WytGuiBase::AnsiStr(keyword);
    bool after_element = false;
    bool more = reader_.Next();
    while (more && !IsOperator(reader_, ")")) {
      if (const CJuxObject object = ElementObject(reader_); JuxLib::HasValue(object)) {
        cond_.object = object;
        if (JuxLib::ValueArrayFindObject(cond_.objects, object, 0) == JuxLib::kNotFound) {
          DropResult("listing an object of a condition", cond_.objects.Append(object));
        }
        after_element = true;
        more = reader_.Next();
        continue;
      }
      if (after_element && IsOperator(reader_, ".")) {
        after_element = false;
        more = reader_.Next();
        if (more && ReadAttributeCall()) more = reader_.Next();
        continue;
      }
      after_element = false;
      more = reader_.Next();
    }
    if (cond_.objects.GetCount() == 1 && cond_.list_keyword.View() == "IN" &&
        JuxLib::HasValue(cond_.attribute)) {
      cond_.objects = JuxLib::CJuxValueArray();
      cond_.list_keyword = WytGuiBase::AnsiStr();
    }
  }

  // With the token after an element's "." current: «GetAttributeRecursive(
  // ... )», whose first object is the attribute. True with its ")" current;
  // false with the token that is not the call current.
  bool ReadAttributeCall() {
    if (reader_.GetKind() != K::kIdentObject ||
        !IsObjectToken(reader_, *JuxRef_GetAttributeRecursive())) {
      return false;
    }
    if (!reader_.Next() || !IsOperator(reader_, "(")) return false;
    for (int depth = 1; depth > 0 && reader_.Next();) {
      if (IsOperator(reader_, "(")) ++depth;
      if (IsOperator(reader_, ")")) --depth;
      const CJuxObject object = ElementObject(reader_);
      if (JuxLib::HasValue(object) && !JuxLib::HasValue(cond_.attribute)) cond_.attribute = object;
    }
    return true;
  }

  QueryObjectCondition& cond_;
  KernelTokenReader& reader_;
  bool seen_is_ = false;
  bool seen_not_ = false;
  bool seen_null_ = false;
};

}  // namespace

HRESULT ParseObjectCondition(QueryObjectCondition& cond, UICtx& context,
                             const WytGuiBase::AnsiStr& text) {
  cond.op = kQueryEqual;
  cond.list_keyword = WytGuiBase::AnsiStr();
  cond.attribute = JuxLib::CJuxValue();
  context.GetContextNumber();
  KernelTokenReader reader;
  // A text the kernel cannot parse has no tokens: nothing more is read.
  DropResult("parsing an object condition",
             ParseKernelExpression(reader, context.GetTransaction(), text, kConditionParseOptions));
  ObjectGrammar(cond, reader).Parse();
  return S_OK;
}
