/*
 * Places style sources into the theme folders, and builds the joined script, the joined style
 * sheets and the constants file. WriteThemeStyleFile has to run before WriteCombinedFiles, because
 * the sheets are joined from files found by name in the theme folders. Within WriteCombinedFiles
 * the script comes first, since const.js depends on the constants recorded in the context. A file
 * that fails does not stop the others; the first failure is returned.
 */
#include "resources/clientfiles/combinedfiles.h"

#include "juxlib/juxruntime.h"
#include "resources/clientfiles/preparedfilewriter.h"
#include "wytgui/escape.h"

#include <algorithm>

namespace {

// The leading line break keeps the call from being swallowed by a line comment at the end of the
// last script.
constexpr std::string_view kScriptFooter = "\nzirkreq.onLoad();";

// Binds each name's file of the theme directory as a content; the first
// failure ends the theme.
HRESULT BindStyleSheets(const std::string& directory, const std::vector<std::string>& names,
                        JuxLib::CJuxValueArray& contents) {
  for (const std::string& name : names) {
    JuxLib::CJuxContent content = JuxLib::CJuxRuntime::CreateContent();
    const std::string path = directory + "/" + name;
    if (HRESULT bound = content.SetFile(path.c_str(), false); FAILED(bound)) return bound;
    if (HRESULT appended = contents.Append(content); FAILED(appended)) return appended;
  }
  return S_OK;
}

HRESULT WriteCombinedStyleSheet(PrepareContext& context, const ConcernedTheme& theme,
                                const std::string& root, const char* name,
                                const std::vector<std::string>& styles,
                                const JuxLib::CJuxValue& newest) {
  if (styles.empty() || theme.Leaves(name)) return S_OK;
  const std::string directory = theme.Folder(root);
  JuxLib::CJuxValueArray contents;
  if (HRESULT bound = BindStyleSheets(directory, styles, contents); FAILED(bound)) return bound;
  return WritePreparedFile(context, {directory, name}, contents, newest, {}, true, nullptr);
}

}  // namespace

HRESULT WriteThemeStyleFile(PrepareContext& context, const std::vector<ConcernedTheme>& themes,
                            const std::string& root, const std::string& name,
                            const JuxLib::CJuxValue& content, const JuxLib::CJuxValue& date,
                            const std::string& error_name) {
  HRESULT result = S_OK;
  for (const ConcernedTheme& theme : themes) {
    if (theme.Leaves(name)) continue;
    const std::string directory = theme.Folder(root);
    const HRESULT made = CreatePreparedDirectory(directory, error_name, error_name);
    // A theme whose folder cannot be made goes without its file; the loop continues with the other
    // themes.
    KeepFirstFailure(result, made);
    if (FAILED(made)) continue;
    KeepFirstFailure(
        result, WritePreparedFile(context, {directory, name}, content, date, {}, false, nullptr));
  }
  return result;
}

std::string ClientConstantScript(const ClientConstants& constants,
                                 const std::vector<std::string>& used, bool has_resources) {
  if (used.empty() && !has_resources) return {};
  std::string text = "var OVT = {";
  bool first = true;
  // Names and values pair by index; the surplus of a longer list is ignored.
  const std::size_t count = std::min(constants.names.size(), constants.values.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& name = constants.names[i];
    // With names A and B, values 1 and 2, and only B used, A is skipped and the text holds the
    // single pair of B and 2; with resources both are written.
    if (!has_resources && std::find(used.begin(), used.end(), name) == used.end()) continue;
    // Depends on what was written, not on the index, so a skipped first name leaves no leading
    // comma.
    if (!first) text += ',';
    first = false;
    text += WytGuiBase::ExtendedQuote(name);
    text += ':';
    text += constants.values[i];
  }
  return text + "};";
}

HRESULT WriteCombinedFiles(PrepareContext& context, const CombinedFiles& files,
                           const std::vector<ConcernedTheme>& themes, const std::string& root,
                           const std::string& target) {
  HRESULT result = WritePreparedFile(context, {target, "ovtscript.js"}, files.scripts, files.newest,
                                     kScriptFooter, true, &files.constants);
  for (const ConcernedTheme& theme : themes) {
    KeepFirstFailure(result, WriteCombinedStyleSheet(context, theme, root, "ovtstyle.css",
                                                     files.styles, files.newest));
    KeepFirstFailure(result, WriteCombinedStyleSheet(context, theme, root, "ovtstylejsr.css",
                                                     files.second_styles, files.newest));
  }
  // Has to follow the script write above, which is given the constants and the context: built
  // earlier, the text would lack names that only those scripts use.
  const std::string constants =
      ClientConstantScript(files.constants, context.used_constants, files.has_resources);
  KeepFirstFailure(result, WritePreparedText(context, {target, "const.js"}, constants));
  return result;
}
