// The client files that dispatchers and themes list along their base chains,
// and the tags that the start page writes for them. Least form so far: the
// lists come back empty and the list writers write nothing; the tags of
// single files are complete.
#pragma once

#include "h/juxvalue.h"
#include "h/strbuffer.h"
#include "juxlib/transaction.h"

#include <string_view>

// The entries of `list_attribute` along the base chain of `start`, merged
// when `merge` is set; `date`, when given, becomes the latest change time of
// the chain. Least form: an empty list, `date` unchanged.
JuxLib::CJuxValue CollectDispatcherEntries(const JuxLib::CJuxTransaction& transaction,
                                           const JuxLib::CJuxValue& start,
                                           const JuxLib::CJuxObject& list_attribute,
                                           JuxLib::CJuxValue* date, bool merge);

// The file list of trace mode, file by file. Least form: nothing.
void WriteTraceFileTags(StrBuffer& buffer, const JuxLib::CJuxValue& entries,
                        std::string_view dispatcher_url, std::string_view theme_url,
                        const JuxLib::CJuxValue& date, bool allow_styles);
// The resource list, filtered by each entry's mode. Least form: nothing.
void WriteDispatcherFileTags(StrBuffer& buffer, const JuxLib::CJuxValue& entries,
                             std::string_view dispatcher_url, std::string_view theme_url,
                             const JuxLib::CJuxValue& date, bool trace);
// Whether an entry names a style sheet. Least form: false.
bool HasStyleSheetEntry(const JuxLib::CJuxValue& entries);

// LF and a script element referring to `url` with the version query of
// `date` (none for an absent date), both HTML-escaped.
void AppendScriptTag(StrBuffer& buffer, std::string_view url, const JuxLib::CJuxValue& date);
// LF and a style-sheet link to `url` with the version query of `date`.
void AppendStyleSheetLink(StrBuffer& buffer, std::string_view url, const JuxLib::CJuxValue& date);
