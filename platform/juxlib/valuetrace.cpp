/*
 * Builds the trace text of a value by recursive descent into a single string. TraceText::Append
 * picks the form by the value's kind; lists, aggregates and dictionaries call back into it with a
 * greater depth, which bounds the recursion. The transaction travels along because object names
 * are read through it. __JuxTraceValue builds the text only once tracing is known to be on.
 */
#include "juxlib/valuetrace.h"

#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/dictionaryimp.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "juxlib/valueconvert.h"
#include "wytgui/trace.h"

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>

namespace JuxLib {
namespace {

class TraceText {
 public:
  explicit TraceText(const CJuxTransaction& transaction) : transaction_(transaction) {}

  void Append(const CJuxValue& value, std::uint32_t depth) {
    // The outermost value has depth 0, so depths 0 to 8 are written out and depth 9 becomes "...".
    if (depth > kTraceDepth) {
      text_ += "...";
      return;
    }
    if (value.IsArray()) return AppendList(value, depth);
    if (value.GetTag() == JuxTag::kUnset) return Put("unset");
    const HRESULT status = value.GetResult();
    // Blank is told by its status before the switch, so the kStatus case prints only other codes.
    if (status == OLE_E_BLANK) return Put("blank");
    switch (value.GetTag()) {
      case JuxTag::kStatus:
        return Put(fmt::format("error 0x{:08X}", static_cast<std::uint32_t>(status)));
      case JuxTag::kString:
        return Put(fmt::format("\"{}\"", CJuxString::GetChars(value)));
      case JuxTag::kObject:
        return AppendObject(value);
      case JuxTag::kAggregate:
        return AppendAggregate(*GetAggregateImp(value), depth);
      case JuxTag::kDictionary:
        return AppendDictionary(*GetDictionaryImp(value), depth);
      case JuxTag::kContent:
        return Put(fmt::format(
            "content({})", CJuxString::GetChars(static_cast<const CJuxContent&>(value).GetHash())));
      case JuxTag::kInterface:
        return Put("interface");
      default:
        return Put(KernelText(value));
    }
  }

  const std::string& Get() const { return text_; }

 private:
  void Put(std::string_view text) { text_ += text; }

  void AppendList(const CJuxValue& list, std::uint32_t depth) {
    text_ += '[';
    const CJuxValue* first = CJuxValueArray::GetData(list);
    for (const CJuxValue* value = first; value != ValueArrayEnd(list); ++value) {
      if (value != first) text_ += ", ";
      Append(*value, depth + 1);
    }
    text_ += ']';
  }

  // A field or entry: a list of one shows its value.
  void AppendMember(std::string_view name, const CJuxValue& list, bool first, std::uint32_t depth) {
    if (!first) text_ += ", ";
    fmt::format_to(std::back_inserter(text_), "{}: ", name);
    // A list of one is unwrapped, as in {flag: false}; an empty list still goes through AppendList
    // and shows [].
    Append(list.IsArray() && list.GetValueCount() == 1 ? list.GetScalarEx() : list, depth + 1);
  }

  void AppendObject(const CJuxValue& value) {
    const auto key = Store::KeyOf(value);
    text_ += CJuxString::GetChars(static_cast<const CJuxObject&>(value).GetAddress());
    // The address is written in any case; a value without a key or a name simply gets no quoted
    // part.
    const std::string name = key ? Store::Get().GetName(transaction_, *key) : std::string();
    if (!name.empty()) fmt::format_to(std::back_inserter(text_), " \"{}\"", name);
  }

  void AppendAggregate(const JuxAggregateImp& aggregate, std::uint32_t depth) {
    text_ += '{';
    // The bindings refer to the stored pairs, so comparing addresses finds the first one. front()
    // is reached only inside the loop, never on an empty container.
    for (const auto& [field, list] : aggregate.fields) {
      AppendMember(Store::Get().GetReferenceName(transaction_, field), list,
                   &list == &aggregate.fields.front().second, depth);
    }
    text_ += '}';
  }

  void AppendDictionary(const JuxDictionaryImp& dictionary, std::uint32_t depth) {
    text_ += '{';
    for (const DictionaryEntry& entry : dictionary.entries) {
      AppendMember(entry.key, entry.list, &entry == &dictionary.entries.front(), depth);
    }
    text_ += '}';
  }

  // Held by reference: the transaction must outlive this object, as it does within JuxValue2Str.
  const CJuxTransaction& transaction_;
  std::string text_;
};

}  // namespace

CJuxString JuxValue2Str(const CJuxValue& value, const CJuxTransaction& transaction) {
  TraceText text(transaction);
  text.Append(value, 0);
  return CJuxString::FromCStr(text.Get().c_str());
}

void __JuxTraceValue(const char* label, const CJuxValue& value, const CJuxTransaction& transaction,
                     char) {
  // Leaving here spares the name lookups when nothing would be written.
  if (!WytGuiTrace::IsTraceEnabled()) return;
  // The temporary string lives until the whole call ends, so its characters stay valid for
  // TraceMsg. A null label becomes "" because %s needs a string.
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "juxlib", "%s = %s",
                        label != nullptr ? label : "", JuxValue2Str(value, transaction).GetChars());
}

}  // namespace JuxLib
