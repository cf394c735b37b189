// The template file of a container's control: the file its look names in
// the prepared resources of the request's dispatcher, handed to the control
// once the page knows it.
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "juxlib/result.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/containers/templatelocation.h"
#include "viewtree/vc.h"
#include "wytgui/ansichar.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// Finds the template file of a container's control and hands its path over in two steps.
// ResolveTemplate queries the template interfaces, builds the path from template_name or from the
// look the control names, and stores it in template_path. SetTemplate later passes that path to
// the control and goes on to the child containers. An empty template_itf is the sign between the
// two that there is nothing to hand over, so ResolveTemplate has to run first.
constexpr std::string_view kLongPathPrefix = R"(\\?\)";

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = WytGuiBase::AnsiChar::ToLower(c);
  return lower;
}

// A name that stays below the resource directory: not empty, relative, no
// ".." segment and no NUL byte (the control chooses the look's base name).
bool StaysBelow(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\0') != std::string_view::npos) return false;
  // The bound includes name.size(), so "a/" ends with one empty segment, for which substr is still
  // valid. "a/../b" is refused at its second segment, while "a/..b" passes because whole segments
  // are compared.
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// The error_code overload does not throw; a directory, a missing file or a failed query all answer
// false.
bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string AttributeReference(const CJuxValue& attribute) {
  const CJuxObject object = CJuxObject::FromValue(attribute);
  return CJuxString::GetChars(object.GetReference());
}

}  // namespace

// With check_file false the path is stored as built, before the prefix is cut and the file looked
// up.
HRESULT VC::ResolveTemplate(ViewProcessContext& context, bool check_file) {
  // Dropped first, so that a repeated call keeps no interface of an earlier control.
  template_itf.Reset();
  template_branch.Reset();
  if (control) {
    control.As(&template_itf);
    control.As(&template_branch);
  }
  if (!template_itf) return S_OK;
  HRESULT result = S_OK;
  std::string relative;
  // A name set on the container wins, and the control is then not asked for its look.
  if (!template_name.IsEmpty()) {
    relative = template_name.View();
  } else {
    CJuxValue component;
    CJuxValue base_name;
    result = template_itf->GetTemplateLook(&component, &base_name);
    if (FAILED(result)) return result;
    const CJuxObject look = CJuxObject::FromValue(component);
    // A look without a component means no template: the interface is dropped and SetTemplate
    // passes this control by.
    if (look.GetID() == 0) {
      template_itf.Reset();
      return result;
    }
    template_component = AnsiStr(CJuxString::GetChars(look.GetReference()));
    const std::string base = Lower(CJuxString::ToAnsiStr(base_name).View());
    // Only the part before the first dot is kept here, while the path uses the whole lowered name:
    // "Main.View.htm" gives the base name "main" and, for the default dispatcher, the relative
    // path "y/main.view.htm".
    template_base_name = AnsiStr(std::string_view(base).substr(0, base.find('.')));
    relative = look.GetID() == JuxId_DefaultDispatcher
                   ? std::string("y")
                   : std::string(CJuxString::GetChars(look.GetSimpleReference()));
    relative += "/" + base;
  }
  std::string path = GetTemplateLocation(context) + "/" + relative;
  if (!check_file) {
    template_path = AnsiStr(path);
    return result;
  }
  if (path.starts_with(kLongPathPrefix)) path.erase(0, kLongPathPrefix.size());
  template_path = AnsiStr(path);
  // The name is tested first, so the file system is not asked about one that StaysBelow refuses.
  if (StaysBelow(relative) && FileExists(path)) return result;
  // Dropped so that SetTemplate does not hand over the path of a file that was not found.
  template_itf.Reset();
  std::string message = "cannot find template \"" + relative + "\" (" + path + ") for control " +
                        std::string(control_id.View()) + " attribute \"" +
                        AttributeReference(attribute) + "\": file doesnot exist";
  // A NUL byte of the control's name would cut the message short.
  std::replace(message.begin(), message.end(), '\0', '?');
  return ReportEngineErrorText(message.c_str());
}

// Sets this container's template before those of its children and stops at the first failure. A
// container without a template still passes the call on to its children.
HRESULT VC::SetTemplate(ViewProcessContext& context) {
  HRESULT result = S_OK;
  if (template_itf) {
    result = template_itf->SetTemplateName(template_path.GetChars());
    if (FAILED(result)) {
      // The temporary string lives until the end of the full statement, so its c_str stays valid
      // during the call.
      result = ReportEngineErrorText(
          ("cannot set template \"" + std::string(template_path.View()) + "\" for control " +
           std::string(control_id.View()) + " attribute \"" + AttributeReference(attribute) +
           "\": " + JuxLib::CJuxResult::GetResultString(result).GetChars())
              .c_str());
    }
  }
  for (auto* node = children.GetHead(); node != nullptr && SUCCEEDED(result); node = node->next) {
    result = node->element->SetTemplate(context);
  }
  return result;
}
