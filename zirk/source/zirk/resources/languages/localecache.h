// The locale for a browser language list: every locale object (class
// JUX.1.1.1.12463), read once per process, by "<language>-<region>" and by
// language alone (JUX.1.1.1.12464, JUX.1.1.1.12465; lower case).
#pragma once

#include "h/juxvalue.h"

#include <map>
#include <string>
#include <string_view>

class LocaleCache {
 public:
  // Reads the locales in a transaction of its own; of two locales with one
  // key the later one wins, a locale without language part is left out.
  LocaleCache();

  // The items of `text` before its first ';', split at ',' (empty items
  // skipped, nothing trimmed), in order: the lower-cased item by language
  // and region, else its part before the first '-' by language. Blank when
  // none matches.
  JuxLib::CJuxObject Find(std::string_view text) const;

 private:
  std::map<std::string, JuxLib::CJuxObject, std::less<>> by_region_;
  std::map<std::string, JuxLib::CJuxObject, std::less<>> by_language_;
};

// The process's cache, built on first use.
const LocaleCache& GetLocale();

// GetLocale().Find(text).
JuxLib::CJuxObject FindLocale(std::string_view text);
