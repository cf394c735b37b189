// One language of the foreign string cache (foreignstrings.h): the terms
// configured for it. Language spans (languagespans.h) mark them in HTML, the
// start page's foreign string script carries them to the browser.
#pragma once

#include "h/juxvalue.h"
#include "resources/startpage/oncetext.h"
#include "wytgui/ansistr.h"

#include <utility>

struct LanguageEntry {
  LanguageEntry(JuxLib::CJuxObject language_object, WytGuiBase::AnsiStr language_code,
                JuxLib::CJuxValue term_list)
      : language(std::move(language_object)),
        code(std::move(language_code)),
        terms(std::move(term_list)) {}

  JuxLib::CJuxObject language;
  // The language's tag (JuxTools::GetLanguageTag): the lang attribute of a
  // span (HTML-escaped) and the entry's key in the script.
  WytGuiBase::AnsiStr code;
  // The terms: a kernel list of strings, in the configuration's order.
  JuxLib::CJuxValue terms;
  // The entry's JSON text, written by GetJSON.
  OnceText json;
};
