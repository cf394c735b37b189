// The themes a preparation writes into, and in each theme's folder the names
// the preparation leaves to the theme.
//
// A dispatcher's style sources and combined style sheets go into the folder
// of every theme of the dispatcher; a theme's own go into its own folder.
// Where both name one file (a "look.css" of the dispatcher's resources and
// of the theme's, both joining styles into "ovtstyle.css"), the theme's is
// the file of its folder and the dispatcher's preparation leaves that name
// alone: a refresh, which prepares the dispatchers before the themes, would
// else publish the dispatcher's bytes under the theme's name until the
// theme's turn came.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "resources/clientfiles/entrykind.h"
#include "resources/clientfiles/fileentry.h"
#include "resources/themes/themescache.h"

#include <set>
#include <string>
#include <vector>

struct ConcernedTheme {
  const ThemeEntry* entry = nullptr;
  // The names of its folder that its own preparation writes; empty when the
  // theme is what is prepared.
  std::set<std::string> own_files;

  std::string Folder(const std::string& root) const { return root + "/" + entry->ident; }
  bool Leaves(const std::string& name) const { return own_files.contains(name); }
};

// The themes' entries: in theme mode the prepared theme alone, else every
// theme whose dispatcher is the prepared dispatcher.
std::vector<const ThemeEntry*> ConcernedThemeEntries(const JuxLib::CJuxObject& object,
                                                     bool dispatcher_mode);

// The same, each with the names the theme writes itself in dispatcher mode.
std::vector<ConcernedTheme> ConcernedThemes(const JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxObject& object, bool dispatcher_mode);

// The name a style entry is written under in a theme's folder: a joined
// style as "<owner reference>_<name>", any other under its own name.
std::string StyleSourceName(EntryKind kind, const FileEntry& entry);
