// The client files that dispatchers and themes list along their base chains,
// and the tags that the start page writes for them.
//
// A file entry is an aggregate with a file name (JUX.1.1001.1.32519), the
// object it belongs to (see GetEntryReference), a mode (JUX.1.1001.1.439319:
// 1 always, 2 outside trace mode only, 3 in trace mode only; absent is
// always) and, for a ZIP file, the script inside it (JUX.1.1001.1.439122).
// A name's extension is compared byte by byte: "SCSS" is no style sheet.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "juxlib/transaction.h"

#include <string_view>

// Walks the base chain of `start`: a dispatcher's (JUX.1.1001.1.32520), or a
// theme's (JUX.1.1001.1.91416) when `start` is a theme. The walk ends at an
// absent base or at an object met before, so a cycle ends it.
//
// With `merge`, the entries of `list_attribute` of each object of the chain,
// from its root to `start`, merged level by level (MergeFileEntries); else
// the empty list. `date`, when given, becomes the latest change time
// (JUX.1.1.1.6788, to the second) of the chain. When `start` is a dispatcher,
// `objects` and `strings`, when given, get appended the values of
// JUX.1.1001.1.156291 and JUX.1.1001.1.156214 of each dispatcher of the
// chain, from `start` to the root, each list's elements in their order; the
// values keep their kind (JUX.1.1001.1.156214 holds string objects). These
// are filled with or without `merge`.
JuxLib::CJuxValueArray CollectDispatcherEntries(const JuxLib::CJuxTransaction& transaction,
                                                const JuxLib::CJuxValue& start,
                                                const JuxLib::CJuxObject& list_attribute,
                                                JuxLib::CJuxValue* date, bool merge,
                                                JuxLib::CJuxValueArray* objects = nullptr,
                                                JuxLib::CJuxValueArray* strings = nullptr);

// The file list of trace mode, file by file, each tag with the version query
// of `date`: a "js" file as a script under `dispatcher_url` + reference +
// "/"; with `allow_styles`, a "css" file and an "scss" file (as ".css"; none
// for "helpers.scss" and "sizes.scss") as a style sheet under `theme_url` +
// reference + "_". Other files write nothing.
void WriteTraceFileTags(StrBuffer& buffer, const JuxLib::CJuxValue& entries,
                        std::string_view dispatcher_url, std::string_view theme_url,
                        const JuxLib::CJuxValue& date, bool allow_styles);
// The resource list: the entries whose mode fits `trace`, a "js" file as a
// script under `dispatcher_url` + reference + "/", a "css" file as a style
// sheet directly under `theme_url`, a "zip" file as its inner script under
// `dispatcher_url` + reference + "/" when it names one.
void WriteDispatcherFileTags(StrBuffer& buffer, const JuxLib::CJuxValue& entries,
                             std::string_view dispatcher_url, std::string_view theme_url,
                             const JuxLib::CJuxValue& date, bool trace);
// Whether an entry's file is a style sheet ("css" or "scss").
bool HasStyleSheetEntry(const JuxLib::CJuxValue& entries);

// LF and a script element referring to `url` with the version query of
// `date` (none for an absent date), both HTML-escaped.
void AppendScriptTag(StrBuffer& buffer, std::string_view url, const JuxLib::CJuxValue& date);
// LF and a style-sheet link to `url` with the version query of `date`.
void AppendStyleSheetLink(StrBuffer& buffer, std::string_view url, const JuxLib::CJuxValue& date);
