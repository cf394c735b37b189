/*
 * Finds the explanation file that suits a list of languages and turns its bytes into HTML.
 * ReadExplanationText goes from the chosen entry through its aggregate and content to a file path,
 * and returns at the first step that is unset or failed. It then reads the whole file and passes
 * the bytes to ExplanationHtml, which needs no model and can be called on bytes alone.
 */
#include "forms/cells/explanationtext.h"

#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "viewtree/records/explanations.h"
#include "win/system.h"
#include "wytgui/ansitext.h"
#include "wytgui/escape.h"
#include "wytgui/file.h"
#include "wytgui/memoryfile.h"

#include <fmt/format.h>

namespace {

using JuxLib::CJuxValue;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A value that must be set: OLE_E_BLANK when unset, an error value's code.
HRESULT SetValueStatus(const CJuxValue& value) {
  // No value can mean unset or an error, so the result code is asked to tell them apart; a success
  // code here means unset.
  if (!JuxLib::HasValue(value)) {
    const HRESULT status = value.GetResult();
    return FAILED(status) ? status : OLE_E_BLANK;
  }
  return S_OK;
}

HRESULT ReadFileBytes(const std::string& path, std::string& bytes) {
  WytGuiBase::MemoryFile file;
  if (!file.Open(WytGuiBase::File(path), WytGuiBase::MemoryFile::Mode::kRead)) {
    // The error code is taken before anything else runs, because a later system call could
    // overwrite it.
    const HRESULT code = HRESULT_FROM_WIN32(GetLastError());
    return ReportEngineError(WytGuiBase::AnsiStr(
        fmt::format("cannot open file \"{}\": 0x{:08X}", path, static_cast<std::uint32_t>(code))));
  }
  bytes.assign(file.GetData(), file.GetSize());
  return S_OK;
}

}  // namespace

std::string ExplanationHtml(std::string_view bytes) {
  const bool utf8 = bytes.starts_with(kByteOrderMark);
  if (utf8) bytes.remove_prefix(kByteOrderMark.size());
  // The comparison is exact and starts right after a removed byte order mark; a declaration with
  // other spacing, quotes or encoding is treated as plain text and escaped.
  if (bytes.starts_with(kXmlDeclaration)) return std::string(bytes.substr(kXmlDeclaration.size()));
  std::string text(bytes);
  // When the conversion fails, the original bytes replace whatever it left in `text`, and they are
  // still escaped below.
  if (!utf8 && !WytGuiBase::AnsiToUtf8(bytes, text)) text.assign(bytes);
  return text.empty() ? text : WytGuiBase::EscapeHTML(text);
}

HRESULT ReadExplanationText(const CJuxValue& languages, const JuxLib::CJuxTransaction& transaction,
                            WytGuiBase::AnsiStr& text, const CJuxValue& entries) {
  text = WytGuiBase::AnsiStr();
  if (const HRESULT status = entries.GetResult(); FAILED(status)) return status;
  const std::int32_t index = FindLanguageEntryIndex(languages, entries);
  if (index < 0) return E_FAIL;
  const CJuxValue& entry = JuxLib::CJuxValueArray::GetData(entries)[index];
  if (const HRESULT status = SetValueStatus(entry); FAILED(status)) return status;
  const JuxLib::CJuxAggregate holder =
      AggregateGetAggregate_langcontent(JuxLib::CJuxAggregate::FromValue(entry));
  if (const HRESULT status = SetValueStatus(holder); FAILED(status)) return status;
  const JuxLib::CJuxContent content = AggregateGetContent_contcontent(holder);
  if (const HRESULT status = SetValueStatus(content); FAILED(status)) return status;
  const CJuxValue path = content.GetFile(transaction, CJuxValue(), 3);
  if (const HRESULT status = SetValueStatus(path); FAILED(status)) return status;
  std::string bytes;
  const HRESULT read = ReadFileBytes(JuxLib::CJuxString::GetChars(path), bytes);
  if (FAILED(read)) return read;
  // The output is set on success alone, so after any failure above it is still the empty string
  // assigned at the start.
  text = WytGuiBase::AnsiStr(ExplanationHtml(bytes));
  return S_OK;
}
