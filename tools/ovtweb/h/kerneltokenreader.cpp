#include "h/kerneltokenreader.h"

#include "h/juxrefs.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "juxlib/valuetrace.h"
#include "wytgui/ansichar.h"

#include <fmt/format.h>

using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

namespace {

// The kernel reports an empty string constant with an error value.
bool IsEmptyStringLiteral(std::string_view text) { return text == "\"\"" || text == "''"; }

}  // namespace

HRESULT ParseKernelExpression(KernelTokenReader& reader, const JuxLib::CJuxTransaction& transaction,
                              const WytGuiBase::AnsiStr& text, std::uint32_t flags) {
  reader.Reset();
  reader.transaction_ = transaction;
  reader.text_ = text;
  if (!text.IsEmpty()) {
    reader.expression_ =
        JuxLib::CJuxExpression::Parse(text.View(), flags | JuxLib::kParseKeepTokens);
    reader.status_ = reader.expression_.GetStatus();
    if (SUCCEEDED(reader.status_)) reader.token_count_ = reader.expression_.GetTokenCount();
  }
  return reader.status_;
}

HRESULT ReportKernelTokenError(const KernelTokenReader& reader, const char* message) {
  const std::string text =
      fmt::format("{} at {}, symbol {}: 'token'", message != nullptr ? message : "",
                  reader.KindName(), reader.TokenText());
  return JuxLib::CJuxResult().SetError(*JuxRef_ErrExpressionSyntax(), text);
}

CJuxString GetTextOfStringEntry(int kind, const CJuxValue& value) {
  if (kind != KernelTokenReader::kConst || value.GetType() != JuxLib::CJuxType::STRING) {
    return CJuxString();
  }
  return CJuxString::FromValue(value);
}

CJuxObject ResolveObjectToken(int kind, const CJuxValue& value, bool with_components) {
  const CJuxString string = GetTextOfStringEntry(kind, value);
  const char* text = string.GetChars();
  const std::string_view view(text);
  CJuxObject found;
  if (view.size() > 3 && view.starts_with("JUX.")) {
    found = CJuxRuntime::GetObjectA(text, true);
  } else if (with_components && view.find('@') != view.npos && view.find('.') != view.npos) {
    // Component objects: the class of objects that a model reference names.
    found = CJuxRuntime::GetComponentObject(*JuxRef_ComponentObject(), text, true);
    if (!JuxLib::HasValue(found)) found = CJuxRuntime::GetSoftwareComponent(text, true);
  }
  return JuxLib::HasValue(found) ? found : CJuxObject();
}

KernelTokenReader::KernelTokenReader() { Reset(); }

void KernelTokenReader::Reset() {
  status_ = E_POINTER;
  expression_ = JuxLib::CJuxExpression();
  token_count_ = index_ = 0;
  kind_ = kError;
  start_ = end_ = 0;
  JuxLib::SetStatusValue(value_, E_FAIL);
  char_cursor_ = byte_cursor_ = 0;
}

bool KernelTokenReader::Next() {
  if (index_ >= token_count_) return Finish(kEof);
  int kind = kError;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  if (FAILED(expression_.GetToken(index_, kind, start, end))) {
    index_ = token_count_;
    return Finish(kError);
  }
  kind_ = kind;
  start_ = ToByteOffset(start);
  end_ = ToByteOffset(end);
  if (kind == kIdentObject || kind == kConst) {
    value_ = expression_.GetTokenValue(index_);
    if (FAILED(value_.GetResult()) && IsEmptyStringLiteral(TokenText())) value_ = CJuxValue();
  } else {
    value_ = CJuxValue();
  }
  ++index_;
  return kind != kEof;
}

bool KernelTokenReader::Finish(int kind) {
  kind_ = kind;
  start_ = end_ = text_.GetLength();
  value_ = CJuxValue();
  return false;
}

std::uint32_t KernelTokenReader::ToByteOffset(std::uint32_t position) {
  if (position < char_cursor_) char_cursor_ = byte_cursor_ = 0;
  const std::string_view text = text_.View();
  for (; char_cursor_ < position && byte_cursor_ < text.size(); ++char_cursor_) {
    byte_cursor_ += WytGuiBase::AnsiChar::GetCharSize(text, byte_cursor_);
  }
  return byte_cursor_;
}

std::string_view KernelTokenReader::TokenText() const {
  if (start_ >= end_) return {};
  return text_.View().substr(start_, end_ - start_);
}

const char* KernelTokenReader::GetKindName(int kind) {
  static constexpr const char* kNames[] = {
      "JUXTT_EOF",   "JUXTT_ERROR",   "JUXTT_OPERATOR",    "JUXTT_IDENTSTRING", "JUXTT_IDENTOBJECT",
      "JUXTT_CONST", "JUXTT_KEYWORD", "JUXTT_LINECOMMENT", "JUXTT_FULLCOMMENT"};
  if (kind < kEof || kind > kFullComment) return "JUXTT_???";
  return kNames[kind - kEof];
}

std::string KernelTokenReader::KindName() const {
  std::string value;
  if (kind_ == kIdentObject || kind_ == kConst) {
    value = CJuxString::GetChars(JuxLib::JuxValue2Str(value_, transaction_));
  }
  return fmt::format("[{:04}/{:04}] {:>8} {:03}-{:03} {} ({})", index_, token_count_,
                     GetKindName(kind_), start_, end_, TokenText(), value);
}

bool KernelTokenReader::CompareWord(const char* word, std::uint32_t length,
                                    bool ignore_case) const {
  const std::string_view token = TokenText();
  return token.size() == length &&
         WytGuiBase::AnsiStr::NCompare(token, word, length, ignore_case) == 0;
}

bool KernelTokenReader::IsObjectToken(bool with_components) const {
  return JuxLib::HasValue(ResolveObjectToken(kind_, value_, with_components));
}

JuxLib::CJuxObject KernelTokenReader::GetObject(bool allow_texts) const {
  const JuxLib::CJuxValue& value = value_.Scalar();
  if (kind_ == kIdentObject) return JuxLib::CJuxObject::FromValue(value);
  if (kind_ != kConst) return JuxLib::CJuxObject();
  if (value.GetTag() == JuxLib::JuxTag::kObject) return JuxLib::CJuxObject::FromValue(value);
  if (allow_texts && value.GetTag() == JuxLib::JuxTag::kString) {
    return ResolveObjectToken(kind_, value, true);
  }
  return JuxLib::CJuxObject();
}
