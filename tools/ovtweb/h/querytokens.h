// What the query text parser asks of the kernel's token reader
// (h/kerneltokenreader.h): the object a token names, whether it
// is a given text or word, and a stretch of the scanned text.
//
//   if (IsWordToken(reader, "AND")) ...
//   const std::string head = CopyTokenText(reader, 0, reader.GetStart());
#pragma once

#include "h/kerneltokenreader.h"

#include <cstdint>
#include <string>
#include <string_view>

// The object the token refers to: a reference (kind 5) or an address
// written without quotes, which the kernel reads as an object constant.
// Blank for any other token, a quoted address among them.
JuxLib::CJuxObject TokenObject(const KernelTokenReader& reader);
// The token refers to `object`; false when `object` is unset.
bool IsObjectToken(const KernelTokenReader& reader, const JuxLib::CJuxObject& object);
// The token is exactly `text`, byte for byte.
bool IsToken(const KernelTokenReader& reader, std::string_view text);
// The token is a word or keyword (kinds 4 and 7) equal to `word` in any case.
bool IsWordToken(const KernelTokenReader& reader, std::string_view word);
// The bytes [from, to) of the scanned text; empty when from >= to.
std::string CopyTokenText(const KernelTokenReader& reader, std::uint32_t from, std::uint32_t to);
