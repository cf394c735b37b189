// How the preparation of a dispatcher or theme handles a file entry, by the
// list it stands in, its extension (without regard to case) and its name.
#pragma once

#include <string_view>

enum class EntryKind {
  kPlainFile,        // copied as it is
  kThemeStyle,       // placed into the theme directories under its own name
  kJoinedStyle,      // placed as "<owner>_<name>" and joined into the style sheets
  kArchive,          // unpacked into the owner's directory
  kScript,           // copied, always written, and joined into "ovtscript.js"
  kCachedPlainFile,  // copied, or linked to an earlier file of the same content
};

enum class EntryList { kResources, kFiles };

EntryKind ClassifyEntry(EntryList list, std::string_view extension, std::string_view name);

// "helpers.scss" and "sizes.scss", exactly: shared by every style sheet of
// a theme, never joined.
bool IsSharedThemeStyle(std::string_view name);
