/*
 * Implements two built-in actions for preparing client files and the MIME type table one of them
 * uses. Each handler takes its input from the call's transaction and method parameters and writes
 * its answers back as parameters of the same method. They can be reached as actions once
 * RegisterClientFileActions has bound them to their ids.
 */
#include "juxlib/juxtoolsclientfiles.h"

#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/store.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace JuxTools {
namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// One filled list is enough, so a control with language parts but no look files still counts. A
// list that cannot be read is treated like an empty one.
bool ListsClientFiles(const JuxLib::CJuxTransaction& transaction,
                      const JuxLib::CJuxObject& object) {
  for (JuxLib::ObjectId list : {kLookFiles, kLanguageParts}) {
    const JuxLib::CJuxValue values =
        object.GetAttribute(transaction, JuxLib::Store::Get().MakeObject(list));
    if (SUCCEEDED(values.GetResult()) && values.GetValueCount() > 0) return true;
  }
  return false;
}

HRESULT ListControlClasses(JuxLib::ActionContext& call) {
  const JuxLib::CJuxValue controls = JuxLib::CJuxRuntime::SearchLocalObjects(
      call.transaction, JuxLib::Store::Get().MakeObject(kControlObjectClass));
  JuxLib::CJuxValueArray classes;
  // A failed search skips the loop, so the caller receives an empty list and not the search's
  // error. Controls are kept in the order the search returns them.
  for (std::uint32_t i = 0; SUCCEEDED(controls.GetResult()) && i < controls.GetValueCount(); ++i) {
    const JuxLib::CJuxValue& control = JuxLib::CJuxValueArray::GetData(controls)[i];
    if (!ListsClientFiles(call.transaction, JuxLib::CJuxObject::FromValue(control))) continue;
    if (HRESULT appended = classes.Append(control); FAILED(appended)) return appended;
  }
  return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(), classes);
}

// The extension is lowered here although MimeTypeOf lowers it again, because parameter 3 hands the
// lowered text back. If setting parameter 2 fails, parameter 3 is left untouched.
HRESULT GetMimeType(JuxLib::ActionContext& call) {
  const std::string extension = Lower(JuxLib::CJuxString::GetChars(
      JuxLib::CJuxString::FromValue(JuxLib::GetParameterValue(call.method, 1))));
  const std::string type = MimeTypeOf(extension);
  if (HRESULT set = JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                         JuxLib::CJuxString::FromCStr(type.c_str()));
      FAILED(set)) {
    return set;
  }
  return JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(),
                              JuxLib::CJuxString::FromCStr(extension.c_str()));
}

}  // namespace

std::string MimeTypeOf(std::string_view extension) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {"css", "text/css"},       {"gif", "image/gif"},         {"htm", "text/html"},
      {"html", "text/html"},     {"jpeg", "image/jpeg"},       {"jpg", "image/jpeg"},
      {"js", "text/javascript"}, {"json", "application/json"}, {"map", "application/json"},
      {"png", "image/png"},      {"scss", "text/x-scss"},      {"svg", "image/svg+xml"},
      {"ttf", "font/ttf"},       {"txt", "text/plain"},        {"woff", "font/woff"},
      {"woff2", "font/woff2"},   {"zip", "application/zip"},
  };
  // Matches whole extensions without a dot: "PNG" becomes "png" and finds "image/png", while
  // ".png" matches no row and falls through to the default type.
  const std::string lower = Lower(extension);
  for (const auto& [known, type] : kTypes) {
    if (lower == known) return std::string(type);
  }
  return "application/octet-stream";
}

void RegisterClientFileActions(JuxLib::ActionRegistry& registry) {
  registry.BindBuiltIn(kActionListControlClasses, ListControlClasses);
  registry.BindBuiltIn(kActionGetMimeType, GetMimeType);
}

}  // namespace JuxTools
