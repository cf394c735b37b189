#include "posted/selectiontext.h"

#include "h/droppedresult.h"
#include "h/juxequal.h"
#include "input/literalreader.h"
#include "wytgui/trace.h"

#include <charconv>
#include <cstdint>
#include <string>

using JuxLib::CJuxValue;

namespace {

bool IsAddress(std::string_view text) { return text.size() > 3 && text.starts_with("JUX."); }

// The object at `address` the user may read; blank (traced) otherwise.
CJuxValue ReadableObject(std::string_view address, const JuxLib::CJuxTransaction& transaction) {
  CJuxValue object;
  if (SUCCEEDED(ReadLiteral(address, transaction, object)) &&
      object.GetTag() == JuxLib::JuxTag::kObject) {
    return object;
  }
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                        "selected object %.*s dropped: not readable",
                        static_cast<int>(address.size()), address.data());
  return CJuxValue();
}

// A number, 0 when the text is none.
std::int64_t NumberOf(std::string_view text) {
  std::int64_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

void Select(SelectionText& out, std::int64_t index, const CJuxValue& object) {
  DropResult("keeping a selected index", out.indices.Append(JuxLib::CJuxInteger::FromInt64(index)));
  if (JuxLib::HasValue(object)) DropResult("keeping a selected object", out.objects.Append(object));
}

void ReadEntry(std::string_view entry, const JuxLib::CJuxTransaction& transaction, bool keyed,
               const JuxLib::CJuxValueArray& rows, SelectionText& out) {
  if (const std::size_t hash = entry.find('#'); hash != std::string_view::npos) {
    const std::string_view address = entry.substr(hash + 1);
    if (!IsAddress(address)) return;
    const CJuxValue object = ReadableObject(address, transaction);
    if (JuxLib::HasValue(object)) Select(out, NumberOf(entry.substr(0, hash)), object);
    return;
  }
  if (keyed) {
    const std::string key(entry);
    DropResult("keeping a selected key",
               out.objects.Append(JuxLib::CJuxString::FromCStr(key.c_str())));
    return;
  }
  if (IsAddress(entry)) {
    const CJuxValue object = ReadableObject(entry, transaction);
    if (!JuxLib::HasValue(object)) return;
    for (std::uint32_t i = 0; i < rows.GetCount(); ++i) {
      if (JuxLib::KernelValuesEqual(rows[i], object, transaction)) {
        Select(out, i, object);
        return;
      }
    }
    return;
  }
  const std::int64_t index = NumberOf(entry);
  const bool row = index >= 0 && index < static_cast<std::int64_t>(rows.GetCount());
  Select(out, index, row ? rows[static_cast<std::uint32_t>(index)] : CJuxValue());
}

}  // namespace

void ParseSelectionText(std::string_view text, const JuxLib::CJuxTransaction& transaction,
                        bool keyed, const JuxLib::CJuxValueArray& rows, SelectionText& out) {
  out = SelectionText();
  if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
    const std::string_view column = text.substr(slash + 1);
    if (IsAddress(column)) {
      out.column_object = ReadableObject(column, transaction);
    } else if (!column.empty()) {
      const std::string name(column);
      out.column_text = JuxLib::CJuxString::FromCStr(name.c_str());
    }
    text = text.substr(0, slash);
  }
  if (text.starts_with('~')) {
    out.force = true;
    text.remove_prefix(1);
  }
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view entry = text.substr(0, end);
    if (!entry.empty()) ReadEntry(entry, transaction, keyed, rows, out);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
}
