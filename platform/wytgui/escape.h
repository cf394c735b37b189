// Escaping and quoting of text for the places it is written to: URLs, HTML,
// script string literals, query-language string literals and JSON. All texts
// are UTF-8 bytes.
#pragma once

#include <string>
#include <string_view>

namespace WytGuiBase {

// Percent-encodes every byte outside A-Z, a-z, 0-9 and "-._~" as "%XX"
// (upper-case hex), so the result is safe in any URL component.
std::string EscapeURL(std::string_view text);

// Undoes percent-encoding. A "%" that is not followed by two hex digits is
// kept as it is. With `form` (application/x-www-form-urlencoded) a "+" is a
// blank; otherwise it stays a "+".
std::string UnEscapeURL(std::string_view text, bool form = false);

// HTML text and attribute escaping of & < > " and '.
std::string EscapeHTML(std::string_view text);

// The body of a single-quoted script string literal: a backslash before every
// apostrophe and backslash, and line breaks, control bytes and "<" escaped
// as ExtendedQuote does. The caller writes the enclosing apostrophes.
std::string Escape(std::string_view text);

// A double-quoted string literal that reads back as `text` both in script and
// in the kernel query language: a backslash before every double quote and
// backslash. So that it can neither end a script element ("</script") nor
// keep one from ending ("<!--<script"), nor break a line, every "<" is
// written "\u003C", line feed and carriage return "\n" and "\r", other
// control bytes but tab "\u00XX", and U+2028/U+2029 "\u2028"/"\u2029".
std::string ExtendedQuote(std::string_view text);

// The same literal enclosed in `quote` (the apostrophe or the double quote;
// any other character counts as the double quote). A punctuation character
// `second` (0 for none) gets a backslash too.
std::string ExtendedQuote(std::string_view text, char quote, char second);

// Reads a literal enclosed in double quotes or apostrophes back into its text:
// backslash escapes as in script (\n \r \t \b \f \v \0 \xXX \uXXXX; any other
// character stands for itself) and a doubled quote character for one quote.
// A text that is not one whole literal is answered unchanged.
std::string ExtendedUnQuote(std::string_view literal);

// Encloses `text` in double quotes as it is (object addresses).
std::string SimpleQuote(std::string_view text);
// Removes one pair of enclosing double quotes; other texts stay unchanged.
std::string SimpleUnQuote(std::string_view text);

// Whether `text` is well-formed UTF-8 (RFC 3629): no overlong form, no
// surrogate, no code point past U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view text);
// The length of the well-formed UTF-8 sequence at `pos` of `text` (1 for an
// ASCII byte), or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// A strict JSON string literal in double quotes; "</" is written "<\/" and
// U+2028/U+2029 escaped so that the literal is safe inside a script element.
// False (and `literal` untouched) when `text` is not valid UTF-8.
bool QuoteEscapeJSON(std::string_view text, std::string& literal);

// Reads one whole JSON string literal. False (and `text` untouched) on any
// malformed input: missing quotes, trailing text, raw control bytes, unknown
// escapes, lone surrogates or invalid UTF-8.
bool UnQuoteEscapeJSON(std::string_view literal, std::string& text);

}  // namespace WytGuiBase
