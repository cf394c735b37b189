// The combined client files of a dispatcher or theme preparation: style
// sources placed into the concerned themes' directories, "ovtscript.js",
// "ovtstyle.css", "ovtstylejsr.css" and "const.js".
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "resources/clientfiles/preparecontext.h"
#include "resources/startpage/stringscript.h"
#include "resources/themes/themescache.h"

#include <string>
#include <vector>

// What the entries of one preparation gathered for its combined files.
struct CombinedFiles {
  JuxLib::CJuxValueArray scripts;          // contents joined into "ovtscript.js"
  std::vector<std::string> styles;         // names joined into "ovtstyle.css"
  std::vector<std::string> second_styles;  // the same without "fonts.css"
  JuxLib::CJuxValue newest;                // the latest content date-time
  ClientConstants constants;
  bool has_resources = false;  // the resource list is not empty
};

// The themes a preparation writes into: in theme mode the prepared theme
// alone, else every theme whose dispatcher is the prepared dispatcher.
std::vector<const ThemeEntry*> ConcernedThemes(const JuxLib::CJuxObject& object,
                                               bool dispatcher_mode);

// Writes `content` as `name` (prefixed "<prefix>_" when a prefix is given;
// `name` then holds the new name) into {root}/{ident} of every concerned
// theme. A theme directory that cannot be made is the kernel error
// JUX.1.1001.1.116743; the other themes are written all the same.
[[nodiscard]] HRESULT WriteThemeStyleFile(PrepareContext& context,
                                          const std::vector<const ThemeEntry*>& themes,
                                          const std::string& root, std::string& name,
                                          const JuxLib::CJuxValue& content,
                                          const JuxLib::CJuxValue& date, const std::string& prefix);

// "ovtscript.js" and "const.js" into `target`, the combined style sheets
// into each concerned theme's directory below `root`; the first failure.
[[nodiscard]] HRESULT WriteCombinedFiles(PrepareContext& context, const CombinedFiles& files,
                                         const std::vector<const ThemeEntry*>& themes,
                                         const std::string& root, const std::string& target);

// "var OVT = {" and, for each constant (all with resources, else those
// the scripts used), its name as a literal, ":" and its value, joined by
// ",", then "};". Empty when no constant is written and there are no
// resources.
std::string ClientConstantScript(const ClientConstants& constants,
                                 const std::vector<std::string>& used, bool has_resources);
