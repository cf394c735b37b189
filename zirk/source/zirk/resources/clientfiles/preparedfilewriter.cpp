#include "resources/clientfiles/preparedfilewriter.h"

#include "h/juxvaluearray.h"
#include "juxlib/result.h"
#include "resources/clientfiles/constantsubstitution.h"
#include "resources/clientfiles/schemacompression.h"
#include "win/system.h"
#include "wytgui/memoryfile.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

HRESULT LastError() { return HRESULT_FROM_WIN32(GetLastError()); }

// The contents a value stands for: the elements of an array, nothing for
// an unset or failed value, else the value itself.
std::vector<JuxLib::CJuxValue> ContentsOf(const JuxLib::CJuxValue& contents) {
  if (contents.IsArray()) {
    const JuxLib::CJuxValue* data = JuxLib::CJuxValueArray::GetData(contents);
    return {data, data + contents.GetValueCount()};
  }
  if (contents.GetTag() == JuxLib::JuxTag::kUnset || FAILED(contents.GetResult())) return {};
  return {contents};
}

bool Append(WytGuiBase::MemoryFile& out, std::string_view bytes) {
  const std::size_t at = out.GetSize();
  if (!out.Extend(bytes.size())) return false;
  if (!bytes.empty()) std::memcpy(out.GetData() + at, bytes.data(), bytes.size());
  return true;
}

// The last error of a step of writing `path` (`what`, such as "Could not
// write BOM"), traced with the system's text; the unfinished file goes.
HRESULT Fail(WytGuiBase::MemoryFile& out, const std::string& path, const std::string& what) {
  const HRESULT hr = LastError();
  TracePrepare(4, __LINE__, "PrepareContext::WriteFile: %s: %s (%s)", path.c_str(), what.c_str(),
               LastErrorText().c_str());
  out.Discard();
  return hr;
}

// Opens `path` and writes the byte order mark.
HRESULT Begin(WytGuiBase::MemoryFile& out, const std::string& path) {
  if (!out.Open(WytGuiBase::File(path), WytGuiBase::MemoryFile::Mode::kWrite))
    return Fail(out, path, "Could not open file");
  return Append(out, kByteOrderMark) ? S_OK : Fail(out, path, "Could not write BOM");
}

HRESULT Finish(WytGuiBase::MemoryFile& out, const std::string& path) {
  return out.Close() ? S_OK : Fail(out, path, "Could not close file");
}

// The text of one content, prepared as asked; its failure when it cannot
// be read or shortened.
HRESULT PrepareText(PrepareContext& context, const std::string& path,
                    const JuxLib::CJuxValue& content, bool compress,
                    const ClientConstants* constants, std::string& text) {
  const JuxLib::CJuxString read =
      JuxLib::CJuxContent::FromValue(content).GetContent(context.transaction, 1, 0);
  if (read.GetTag() == JuxLib::JuxTag::kStatus && read.GetResult() != OLE_E_BLANK) {
    const HRESULT hr = read.GetResult();
    TracePrepare(4, __LINE__, "PrepareContext::WriteFile: %s: Could not get content: %s",
                 path.c_str(),
                 JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(hr)));
    return hr;
  }
  text = JuxLib::CJuxString::GetChars(read);
  // A content written by this writer has its own mark; the file has one.
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  if (constants != nullptr && !constants->names.empty())
    SubstituteClientConstants(context, *constants, text);
  return compress ? CompressClientSchemas(text) : S_OK;
}

}  // namespace

HRESULT WritePreparedFile(PrepareContext& context, const PreparedFile& file,
                          const JuxLib::CJuxValue& contents, const JuxLib::CJuxValue& date,
                          std::string_view footer, bool compress,
                          const ClientConstants* constants) {
  const std::vector<JuxLib::CJuxValue> texts = ContentsOf(contents);
  if (texts.empty()) return S_OK;
  const std::string path = file.Path();
  WytGuiBase::MemoryFile out;
  if (HRESULT begun = Begin(out, path); FAILED(begun)) return begun;
  TracePrepare(2, __LINE__, "PrepareContext::WriteFile: %s: %s %u content%s", path.c_str(),
               compress ? "Compressing" : "Writing", static_cast<unsigned>(texts.size()), "s");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (JuxLib::IsNullValue(texts[i])) continue;
    std::string text;
    if (HRESULT prepared = PrepareText(context, path, texts[i], compress, constants, text);
        FAILED(prepared)) {
      out.Discard();
      return prepared;
    }
    text += '\n';
    if (!Append(out, text)) return Fail(out, path, "Could not write content #" + std::to_string(i));
  }
  if (!Append(out, footer)) return Fail(out, path, "Could not write footer");
  if (HRESULT closed = Finish(out, path); FAILED(closed)) return closed;
  SetPreparedFileTime(path, date);
  return S_OK;
}

HRESULT WritePreparedText(PrepareContext&, const PreparedFile& file, std::string_view text) {
  if (text.empty()) return S_OK;
  const std::string path = file.Path();
  WytGuiBase::MemoryFile out;
  if (HRESULT begun = Begin(out, path); FAILED(begun)) return begun;
  if (!Append(out, text)) return Fail(out, path, "Could not write content");
  return Finish(out, path);
}
