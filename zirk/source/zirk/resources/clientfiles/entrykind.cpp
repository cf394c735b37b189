#include "resources/clientfiles/entrykind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool Is(std::string_view extension, std::string_view wanted) {
  return extension.size() == wanted.size() &&
         std::equal(extension.begin(), extension.end(), wanted.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

bool EndsWith(std::string_view name, std::string_view end) {
  return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
}

}  // namespace

bool IsSharedThemeStyle(std::string_view name) {
  return name == "helpers.scss" || name == "sizes.scss";
}

EntryKind ClassifyEntry(EntryList list, std::string_view extension, std::string_view name) {
  if (list == EntryList::kResources) {
    if (Is(extension, "js") || EndsWith(name, "js.map")) return EntryKind::kPlainFile;
    if (Is(extension, "css") || EndsWith(name, "css.map")) return EntryKind::kThemeStyle;
    return Is(extension, "zip") ? EntryKind::kArchive : EntryKind::kPlainFile;
  }
  if (Is(extension, "js")) return EntryKind::kScript;
  if (Is(extension, "css") || Is(extension, "scss")) {
    return IsSharedThemeStyle(name) ? EntryKind::kThemeStyle : EntryKind::kJoinedStyle;
  }
  return Is(extension, "zip") ? EntryKind::kArchive : EntryKind::kCachedPlainFile;
}
