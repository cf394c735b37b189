#include "input/requestvaluelist.h"

#include "input/headerparameters.h"
#include "input/hosttext.h"
#include "input/inputerror.h"
#include "input/multipartparser.h"
#include "input/readbuffer.h"
#include "input/urlencodedreader.h"
#include "input/webconfig.h"
#include "wytgui/escape.h"
#include "wytgui/numbers.h"

#include <utility>

namespace {

using WytGuiBase::AnsiStr;

constexpr std::string_view kMultipartFormData = "multipart/form-data";

// The media type of a content type: its main value up to the first ','.
std::string_view MediaType(const HeaderParameters& content_type) {
  const std::string_view main = content_type.main_value;
  return main.substr(0, main.find(','));
}

// The failure of a body that the host announces larger than `limit`.
HRESULT CheckAnnouncedLength(IWSInOut* host, std::int64_t limit) {
  std::string text;
  std::uint64_t length = 0;
  if (host == nullptr || limit <= 0 || FAILED(ReadServerVariable(*host, "CONTENT_LENGTH", text)) ||
      WytGuiBase::Str2UHyper(text, length) != 0 || length <= static_cast<std::uint64_t>(limit)) {
    return S_OK;
  }
  return RaiseBodyTooLarge(limit);
}

bool IsIndexDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool RequestValueList::BeginLoad() {
  if (loaded_) return false;
  loaded_ = true;
  status_ = S_OK;
  return true;
}

HRESULT RequestValueList::LoadQuery(IWSInOut* host, std::string_view given_query) {
  if (!BeginLoad()) return status_;
  std::string query(given_query);
  if (query.empty() && host != nullptr) query = ReadQueryString(*host);
  if (!query.empty()) {
    ReadBuffer reader(query);
    status_ = ReadURLEncodedPairs(reader, pairs_);
  }
  return status_;
}

HRESULT RequestValueList::LoadForm(IWSInOut* host, ISequentialStream* given_body,
                                   const JuxLib::CJuxValue& import_check,
                                   std::string_view given_content_type) {
  if (!BeginLoad()) return status_;
  status_ = ReadForm(host, given_body, import_check, given_content_type);
  return status_;
}

HRESULT RequestValueList::ReadForm(IWSInOut* host, ISequentialStream* given_body,
                                   const JuxLib::CJuxValue& import_check,
                                   std::string_view given_content_type) {
  std::string content_type(given_content_type);
  ComPtr<ISequentialStream> body(given_body);
  if (host != nullptr) {
    content_type = ReadContentType(*host);
    ComPtr<IUnknown> stream;
    body.Reset();
    if (SUCCEEDED(host->GetRequestStream(stream.Put())) && stream) stream.As(&body);
  }
  if (!body) return S_FALSE;
  const std::int64_t limit = ReadMaxBodySize();
  if (const HRESULT announced = CheckAnnouncedLength(host, limit); FAILED(announced)) {
    return announced;
  }
  ReadBuffer reader(body.Get(), limit);
  const HeaderParameters type = ParseHeaderParameters(content_type);
  if (AnsiStr::Compare(MediaType(type), kMultipartFormData, true) != 0) {
    return ReadURLEncodedPairs(reader, pairs_);
  }
  // RFC 2046 lets a boundary be quoted; its quotes are no part of it. An
  // empty one would take every line that starts "--" for a delimiter.
  const std::string boundary = WytGuiBase::SimpleUnQuote(type.Find("boundary"));
  if (boundary.empty()) return ReportUnreadableInput("multipart content type without a boundary");
  // A failed read takes its files with it.
  UploadStore uploads(import_check);
  const HRESULT result = ParseMultipartFormData(pairs_, reader, boundary, uploads);
  if (SUCCEEDED(result)) uploads_.emplace(std::move(uploads));
  return result;
}

HRESULT RequestValueList::Get(std::string_view name, AnsiStr& value) const {
  for (std::size_t i = 0; i < pairs_.GetCount(); ++i) {
    if (pairs_.names[i].View() == name) {
      value = pairs_.values[i];
      return S_OK;
    }
  }
  value.Release();
  return S_FALSE;
}

void RequestValueList::SelectByPrefix(const char* prefix, std::vector<AnsiStr>& names,
                                      std::vector<AnsiStr>& values, char separator) const {
  const std::string_view wanted = prefix != nullptr ? prefix : "";
  for (std::size_t i = 0; i < pairs_.GetCount(); ++i) {
    const std::string_view name = pairs_.names[i].View();
    if (prefix != nullptr) {
      if (name.substr(0, wanted.size()) != wanted) continue;
      if (separator != '\0' && name.size() > wanted.size() && name[wanted.size()] != separator) {
        continue;
      }
    }
    names.push_back(pairs_.names[i]);
    values.push_back(pairs_.values[i]);
  }
}

void RequestValueList::SelectFieldValues(char letter, FieldValueSelection& selection) const {
  selection.selected = true;
  for (std::size_t i = 0; i < pairs_.GetCount(); ++i) {
    const std::string_view name = pairs_.names[i].View();
    if (name.size() < 2 || name[0] != letter || !IsIndexDigit(name[1])) continue;
    selection.names.push_back(pairs_.names[i]);
    selection.values.push_back(pairs_.values[i]);
    selection.original_values.push_back(pairs_.values[i]);
  }
}

HRESULT RequestValueList::CopyToDictionary(JuxLib::CJuxDictionary& dictionary,
                                           FileFields files) const {
  for (std::size_t i = 0; i < pairs_.GetCount(); ++i) {
    if (files == FileFields::kLeaveOut && pairs_.is_file[i]) continue;
    const char* key = pairs_.names[i].GetChars();
    if (HRESULT result =
            dictionary.SetEntryValue(key, JuxLib::CJuxString::FromAnsiStr(pairs_.values[i]),
                                     dictionary.GetEntryValueCount(key));
        FAILED(result))
      return result;
  }
  return S_OK;
}
