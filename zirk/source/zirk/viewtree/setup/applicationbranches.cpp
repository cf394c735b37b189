/*
 * Turns a list of model objects into application branches of an item. Each object is first reduced
 * to an ApplicationEntry, which stays without an application for objects of other classes and is
 * then skipped. For the rest a new branch is appended to the item and only then given its
 * expression, icon and caption. A failing set-up ends the walk, so the item holds the branches in
 * entry order up to and including the one that failed.
 */
#include "viewtree/setup/applicationbranches.h"

#include "h/juxrefs.h"
#include "juxlib/expression.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsexpression.h"
#include "viewtree/item/item.h"
#include "viewtree/templatebranch.h"
#include "wytgui/cleanstr.h"

using JuxLib::CJuxExpression;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using WytGuiBase::AnsiStr;

namespace {

// What one entry of the list offers.
struct ApplicationEntry {
  CJuxObject application;
  CJuxExpression expression;
  CJuxObject icon;
  AnsiStr name;
  bool icon_only = false;
};

bool HasClass(const CJuxObject& object, JuxLib::CJuxObjectCache* class_object) {
  return object.HasClass(*class_object).ToBoolean();
}

ApplicationEntry ReadEntry(const CJuxObject& object, const CJuxTransaction& transaction) {
  ApplicationEntry entry;
  // Tested first, so an object of both classes stands for itself and its entry attributes are not
  // read.
  if (HasClass(object, JuxRef_WebApplication())) {
    entry.application = object;
  } else if (HasClass(object, JuxRef_BranchApplication())) {
    entry.expression = JuxTools::GetKernelExpression(
        object.GetAttribute(transaction, *JuxRef_branchappexpression()), JuxLib::kParseCompile);
    entry.icon_only = ObjectGetBoolean_branchapplicononly(object, transaction).ToBoolean();
    // For an entry that is not icon-only the name stays empty, which makes ApplyApplication read
    // the application's caption instead.
    if (entry.icon_only) {
      entry.name = JuxLib::CJuxString::ToAnsiStr(object.GetStr(transaction, *JuxRef_objcaption()));
    }
    entry.icon = ObjectGetObject_branchappicon(object, transaction);
    entry.application = ObjectGetObject_branchappapplication(object, transaction);
  }
  return entry;
}

}  // namespace

HRESULT TemplateBranch::ApplyApplication(const CJuxTransaction& transaction,
                                         const CJuxObject& application,
                                         const CJuxExpression& expression, const CJuxObject& icon,
                                         const AnsiStr& name, bool icon_only) {
  text.kind = TemplateText::kApplicationKind;
  text.application = application;
  // A failed or absent expression is no error here: the branch keeps its own default and is still
  // built.
  if (SUCCEEDED(expression.GetStatus())) {
    text.application_expression = JuxTools::ShareExpression(expression);
  }
  const CJuxObject shown_icon =
      JuxLib::HasValue(icon) ? icon : JuxTools::GetObjectIcon(transaction, application);
  const bool has_icon = JuxLib::HasValue(shown_icon);
  if (has_icon) text.icon_address = JuxLib::CJuxString::ToAnsiStr(shown_icon.GetAddress());
  HRESULT hr = S_OK;
  // The caption is dropped only when an icon can stand in for it. In that case no template is
  // parsed either and the result stays S_OK.
  if (!icon_only || !has_icon) {
    const AnsiStr caption =
        name.IsEmpty()
            ? JuxLib::CJuxString::ToAnsiStr(application.GetStr(transaction, *JuxRef_objcaption()))
            : name;
    // The template is parsed from the cleaned text with its key marker: "&Shop" stays so in the
    // template, while the caption ends up as "Shop".
    text.caption = AnsiStr(WytGuiBase::CleanStr(caption.View()));
    hr = caption_template.Parse(text.caption);
  }
  // Runs even after a failed parse, whose status is answered afterwards.
  text.Build(true, nullptr);
  return hr;
}

HRESULT CollectItemApplicationBranches(Item& item, const CJuxTransaction& transaction,
                                       const JuxLib::CJuxValueArray& entries) {
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const ApplicationEntry entry = ReadEntry(CJuxObject::FromValue(entries[i]), transaction);
    if (!JuxLib::HasValue(entry.application)) continue;
    TemplateBranch* branch = new TemplateBranch();
    if (branch == nullptr || !item.application_branches.Append(branch)) {
      // A branch the list did not take still belongs to this function.
      delete branch;
      return E_OUTOFMEMORY;
    }
    const HRESULT hr = branch->ApplyApplication(transaction, entry.application, entry.expression,
                                                entry.icon, entry.name, entry.icon_only);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
