// KernelTokenReader: a forward cursor over the tokens of a text in the
// kernel's own expression and query language («BOOLEAN(juxobj.objname =
// 'x')», «LIMIT 5 SELECT objname FROM Object»). The kernel parses the text;
// the reader walks its tokens and gives for each its kind, its byte range in
// the text and, for object and constant tokens, its value. The query step
// uses it to look for "LIMIT", kernel-expression errors to describe the
// token where parsing stopped, and the view tree to inspect query texts.
//
//   KernelTokenReader reader;
//   ParseKernelExpression(reader, transaction, text, 10);
//   while (reader.Next()) {
//     if (reader.CompareWord("SELECT", 6, true)) ...
//   }
//
// The kernel counts token positions in characters; the reader turns them
// into byte offsets of the text, so TokenText() is exact with multi-byte
// characters.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string>
#include <string_view>

class KernelTokenReader;

// Fills `reader` with the parse of `text`: the kernel parses it with `flags`
// and bit 0 added (so that the tokens are kept); an empty text is not
// parsed and has no tokens. The reader holds one reference to `text` and
// one to `transaction` (which its value texts use). Answers the parse
// status, also kept as GetStatus().
[[nodiscard]] HRESULT ParseKernelExpression(KernelTokenReader& reader,
                                            const JuxLib::CJuxTransaction& transaction,
                                            const WytGuiBase::AnsiStr& text, std::uint32_t flags);

// Sets the kernel's expression-syntax error (JUX.1.1.1.494) with the text
// "<message> at <KindName()>, symbol <token text>: 'token'" for the
// reader's current token and answers its code.
[[nodiscard]] HRESULT ReportKernelTokenError(const KernelTokenReader& reader, const char* message);

// The string of a kernel-expression token or entry record: its value as a
// kernel string when the kind is a constant (6) holding a STRING; blank for
// anything else.
JuxLib::CJuxString GetTextOfStringEntry(int kind, const JuxLib::CJuxValue& value);

// The kernel object a string constant token (kind 6) names: for a text of
// more than three characters beginning "JUX." the object of that address;
// otherwise, with `with_components` and a text holding "@" and ".", the
// component object (JUX.1.1.1.405) of that reference, else the software
// component. Blank when nothing is found.
JuxLib::CJuxObject ResolveObjectToken(int kind, const JuxLib::CJuxValue& value,
                                      bool with_components);

class KernelTokenReader {
 public:
  // Token kinds of the kernel's tokenizer.
  enum Kind : int {
    kEof = 1,
    kError = 2,
    kOperator = 3,
    kIdentString = 4,
    kIdentObject = 5,
    kConst = 6,
    kKeyword = 7,
    kLineComment = 8,
    kFullComment = 9,
  };

  // Not parsed: status E_POINTER, no tokens, kind kError, an empty range and
  // the error value E_FAIL.
  KernelTokenReader();
  KernelTokenReader(const KernelTokenReader&) = delete;
  KernelTokenReader& operator=(const KernelTokenReader&) = delete;

  // Reads the next token; true while one other than the end was read. At
  // the end (and after a token the kernel could not give) the kind is kEof
  // (kError), the range is empty at the end of the text and the value blank;
  // every further call answers false.
  bool Next();

  // The trace description of the current token:
  //   "[index/count] kindname start-end text (value)"
  // with the kernel's text of the value for object and constant tokens.
  std::string KindName() const;

  // Whether the current token is `word`: its byte length is `length` and its
  // bytes equal the word's (without regard to case when `ignoreCase`).
  bool CompareWord(const char* word, std::uint32_t length, bool ignore_case) const;

  // Whether the current token is a string constant that names a kernel
  // object: an address "JUX...." of an existing object, or, with
  // `withComponents`, a text holding "@" and "." that names a component
  // object or a software component («"JUXSYSTEM@1.1"»).
  bool IsObjectToken(bool with_components) const;

  // The object the current token names: an identifier naming an object
  // (kind 5), an object constant, or, with `allow_texts`, a string constant
  // holding an object's address or component reference. Blank otherwise.
  JuxLib::CJuxObject GetObject(bool allow_texts) const;

  [[nodiscard]] HRESULT GetStatus() const { return status_; }
  std::uint32_t GetTokenCount() const { return token_count_; }
  // The next token's index; after a read, the number of tokens read.
  std::uint32_t GetIndex() const { return index_; }
  int GetKind() const { return kind_; }
  std::uint32_t GetStart() const { return start_; }
  std::uint32_t GetEnd() const { return end_; }
  const JuxLib::CJuxValue& GetValue() const { return value_; }
  const WytGuiBase::AnsiStr& GetText() const { return text_; }
  // The bytes of the current token; empty when the range is.
  std::string_view TokenText() const;

  // The name that traces print for a kind: "JUXTT_EOF" ... "JUXTT_FULLCOMMENT",
  // "JUXTT_???" for other codes.
  static const char* GetKindName(int kind);

 private:
  friend HRESULT ParseKernelExpression(KernelTokenReader&, const JuxLib::CJuxTransaction&,
                                       const WytGuiBase::AnsiStr&, std::uint32_t);

  // Back to the state of a new reader.
  void Reset();
  // Ends the walk with `kind`, an empty range at the end and a blank value.
  bool Finish(int kind);
  // The byte offset of character `position`; positions come in increasing
  // order, so the walk goes on from the last one.
  std::uint32_t ToByteOffset(std::uint32_t position);

  HRESULT status_ = E_POINTER;
  JuxLib::CJuxExpression expression_;
  JuxLib::CJuxTransaction transaction_;
  std::uint32_t token_count_ = 0;
  std::uint32_t index_ = 0;
  int kind_ = kError;
  std::uint32_t start_ = 0;
  std::uint32_t end_ = 0;
  JuxLib::CJuxValue value_;
  WytGuiBase::AnsiStr text_;
  // Where ToByteOffset goes on: a character position and its byte offset.
  std::uint32_t char_cursor_ = 0;
  std::uint32_t byte_cursor_ = 0;
};
