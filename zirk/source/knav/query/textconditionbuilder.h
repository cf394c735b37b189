// The condition text of a string, enumeration or boolean search field, from
// the operator and value its reader took from the post ("$" standing for
// the attribute expression, Q(t) for t quoted by ExtendedQuote):
//
//   Equal «abc»        $ = Q(abc)          Equal «abc*»     $ LIKE Q(abc%)
//   Equal «a_c»        $ LIKE Q(a_c)       Equal «~abc»     $ SOUNDS LIKE Q(abc)
//   Equal «**abc»      $ LIKE Q(%%abc)     Equal «*»        $ IS NOT NULL
//   Contains «abc»     $ LIKE Q(%abc%)     NotEqual «abc»   $ <> Q(abc)
//   Between 2 and 5    $ >= 2 AND $ <= 5   Equal 3 (enum)   $ = 3
//   Equal true         $                   Equal false      NOT $
//
// The text grammar (querytextcondition.h) reads every such text back. A
// typed text is always one quoted literal, so no text can end it or add a
// term.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "query/querytextcondition.h"
#include "wytgui/ansistr.h"

#include <string>
#include <string_view>

// Writes the condition of `cond` over `src` into `out`, empty when there is
// none: no value where the operator needs one, operator 0 or above 16, a
// pattern operator (8 to 16) on an enumeration. `cond` may be rewritten: a
// Between with one bound becomes From or To, a typed pattern its text
// operator (ClassifyTextPattern). Always S_OK.
HRESULT BuildTextCondition(QueryTextCondition& cond, WytGuiBase::AnsiStr& out,
                           std::string_view src);

// The literal of `value` for the kind of `cond`: a string quoted, an
// integer (an enumeration's number) as the kernel writes it.
void AppendTextLiteral(const QueryTextCondition& cond, std::string& text,
                       const JuxLib::CJuxValue& value);

// For a string condition the quoted LIKE pattern of `typed`: its wildcards
// ("*" and "%") at the ends are taken off and set `leading` and
// `trailing`; then "%%" (full text) or "%" before, the text, and "%" after
// (not for full text). Wildcards inside stay as typed. Nothing for any
// other kind.
void AppendLikePattern(const QueryTextCondition& cond, std::string& text, std::string_view typed,
                       bool leading, bool trailing, bool full_text);

// Whether `text` holds any of the pattern characters [ ] * % ? _.
bool ContainsPatternCharacters(std::string_view text);
