// The combined client files of a dispatcher or theme preparation: style
// sources placed into the concerned themes' directories, "ovtscript.js",
// "ovtstyle.css", "ovtstylejsr.css" and "const.js".
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "resources/clientfiles/concernedthemes.h"
#include "resources/clientfiles/preparecontext.h"
#include "resources/startpage/stringscript.h"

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

// Writes `content` as `name` (StyleSourceName) into {root}/{ident} of every
// concerned theme that does not leave the name to the theme. A theme
// directory that cannot be made is the kernel error JUX.1.1001.1.116743
// with `error_name` as its name and address; the other themes are written
// all the same.
[[nodiscard]] HRESULT WriteThemeStyleFile(PrepareContext& context,
                                          const std::vector<ConcernedTheme>& themes,
                                          const std::string& root, const std::string& name,
                                          const JuxLib::CJuxValue& content,
                                          const JuxLib::CJuxValue& date,
                                          const std::string& error_name);

// "ovtscript.js" and "const.js" into `target`, the combined style sheets
// into each concerned theme's directory below `root` that does not leave
// them to the theme; the first failure.
[[nodiscard]] HRESULT WriteCombinedFiles(PrepareContext& context, const CombinedFiles& files,
                                         const std::vector<ConcernedTheme>& themes,
                                         const std::string& root, const std::string& target);

// "var OVT = {" and, for each constant (all with resources, else those
// the scripts used), its name as a literal, ":" and its value, joined by
// ",", then "};". Empty when no constant is written and there are no
// resources.
std::string ClientConstantScript(const ClientConstants& constants,
                                 const std::vector<std::string>& used, bool has_resources);
