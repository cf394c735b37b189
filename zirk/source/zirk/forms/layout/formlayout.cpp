/*
 * Loads the XML layout of a form, gathers the cells of nested layouts and follows a "layoutpage"
 * reference into another form. ReadNestedLayout resets the NestedLayout and fills it from the
 * element itself; ResolveLayoutPage replaces that content only once it has found a usable layout,
 * so it has to run second. The forms being expanded are kept in setup.expanding_forms, which
 * FormExpansion extends and shortens and which stops forms that refer to each other in a circle.
 */
#include "forms/layout/formlayout.h"

#include "forms/formtext.h"
#include "forms/layout/layoutnodes.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "wytxml/xmldocument.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace {

using WytOssXml::CXmlNode;

HRESULT ReportNoFormRoot(const CXmlNode& root) {
  return ReportEngineError(WytGuiBase::AnsiStr(
      fmt::format("Invalid node: form expected ({})", root.IsNull() ? "" : root.GetNodeName())));
}

// The document's text, or its failure; none when the form has no document.
std::optional<JuxLib::CJuxString> ReadLayoutText(const ViewSetup& setup,
                                                 const JuxLib::CJuxObject& form) {
  const JuxLib::CJuxValue content =
      form.GetAttributeValue(setup.transaction, *JuxRef_formlayout(), 0);
  if (!JuxLib::HasValue(content) || content.GetType() != JuxLib::CJuxType::CONTENT) {
    return std::nullopt;
  }
  JuxLib::CJuxString text =
      JuxLib::CJuxContent::FromValue(content).GetContent(setup.transaction, 1, 65001);
  // A blank content counts as no document. Other failures stay inside the returned string, where
  // LoadFormLayout finds them through GetResult.
  if (!JuxLib::HasValue(text) && text.GetResult() == OLE_E_BLANK) return std::nullopt;
  return text;
}

// A blank form carries no failure of its own, so it is turned into OLE_E_BLANK, which FAILED
// recognises.
HRESULT ResolutionResult(const JuxLib::CJuxValue& form) {
  const HRESULT hr = form.GetResult();
  if (FAILED(hr)) return hr;
  return JuxLib::HasValue(form) ? S_OK : OLE_E_BLANK;
}

// A form already being expanded, or one level too deep, is refused.
HRESULT RefuseExpansion(const ViewSetup& setup, const JuxLib::CJuxObject& form,
                        const std::string& text) {
  const std::vector<std::int64_t>& chain = setup.expanding_forms;
  // With form A expanding B, a reference from B back to A finds A in the chain and is refused.
  if (std::ranges::find(chain, form.GetID()) != chain.end()) {
    return ReportEngineError(
        WytGuiBase::AnsiStr(fmt::format("Invalid layoutpage: {} is being expanded already", text)));
  }
  if (chain.size() >= kMaxLayoutDepth) {
    return ReportEngineError(WytGuiBase::AnsiStr(
        fmt::format("Invalid layoutpage: {} nests deeper than {} forms", text, kMaxLayoutDepth)));
  }
  return S_OK;
}

// Rows are flattened in document order: a row of two cells followed by a row of one gives three
// cells, with no trace of the row boundary.
void AppendCells(const CXmlNode& layout, std::vector<CXmlNode>& cells) {
  for (CXmlNode row = FirstElement(layout, "row"); !row.IsNull(); row = NextElement(row, "row")) {
    for (CXmlNode cell = FirstElement(row, "cell"); !cell.IsNull();
         cell = NextElement(cell, "cell")) {
      cells.push_back(cell);
    }
  }
}

}  // namespace

FormExpansion::FormExpansion(ViewSetup& setup, const JuxLib::CJuxObject& form)
    : setup_(setup), form_(form.GetID()) {
  setup_.expanding_forms.push_back(form_);
}

FormExpansion::~FormExpansion() {
  std::vector<std::int64_t>& chain = setup_.expanding_forms;
  // The search runs from the back to remove the latest entry of this form, even if other forms
  // were added after it. A reverse iterator's base lies one element further on, hence the
  // std::next before base().
  const auto last = std::ranges::find(chain.rbegin(), chain.rend(), form_);
  if (last != chain.rend()) chain.erase(std::next(last).base());
}

HRESULT LoadFormLayout(const ViewSetup& setup, const JuxLib::CJuxObject& form, CXmlNode& root) {
  const std::optional<JuxLib::CJuxString> text = ReadLayoutText(setup, form);
  // A form without a document fails without a report and leaves `root` as it was; the failures
  // below are reported.
  if (!text) return E_FAIL;
  root = CXmlNode();
  WytOssXml::CXmlDocument document;
  // Unreadable text and malformed XML both leave `root` null, so they end in the same report, with
  // an empty name in the brackets.
  if (SUCCEEDED(text->GetResult()) &&
      SUCCEEDED(document.LoadFromStr(JuxLib::CJuxString::ToAnsiStr(*text).View()))) {
    root = document.GetDocumentNode().GetFirstChild();
  }
  if (root.IsNull() || !IsElementNamed(root, "form")) return ReportNoFormRoot(root);
  return S_OK;
}

void ReadNestedLayout(const CXmlNode& element, NestedLayout& nested) {
  nested.cells.clear();
  nested.filter = CXmlNode();
  nested.layout = CXmlNode();
  nested.expansion.reset();
  for (CXmlNode layout = FirstElement(element, "layout"); !layout.IsNull();
       layout = NextElement(layout, "layout")) {
    AppendCells(layout, nested.cells);
    // Cells accumulate over all layouts of the element, but the filter is the first one found.
    if (nested.filter.IsNull()) nested.filter = FirstElement(layout, "filter");
  }
}

HRESULT ResolveLayoutPage(ViewSetup& setup, const CXmlNode& element, NestedLayout& nested) {
  const CXmlNode reference = FirstElement(element, "layoutpage");
  if (reference.IsNull()) return S_OK;
  const std::string text = reference.GetText();
  const JuxLib::CJuxObject form = ResolveFormText(text);
  if (const HRESULT hr = ResolutionResult(form); FAILED(hr)) return hr;
  // A refused or unloadable form still gives S_OK, and `nested` keeps the element's own cells. A
  // reference that cannot be resolved returns its failure instead.
  if (FAILED(RefuseExpansion(setup, form, text))) return S_OK;
  CXmlNode root;
  if (FAILED(LoadFormLayout(setup, form, root))) return S_OK;
  CXmlNode last_layout;
  for (CXmlNode page = FirstElement(root, "page"); !page.IsNull();
       page = NextElement(page, "page")) {
    // Later pages win: if the first and third page have layouts and the second has none, the third
    // page's is used.
    if (const CXmlNode layout = FirstElement(page, "layout"); !layout.IsNull())
      last_layout = layout;
  }
  if (last_layout.IsNull()) return S_OK;
  nested.cells.clear();
  AppendCells(last_layout, nested.cells);
  nested.filter = FirstElement(last_layout, "filter");
  nested.layout = last_layout;
  nested.expansion.reset();
  // The chain entry lasts as long as `nested` holds this expansion, so references met while its
  // cells are read are checked against this form too.
  nested.expansion.emplace(setup, form);
  return S_OK;
}

CXmlNode FindTargetCell(const CXmlNode& root, std::string_view reference) {
  for (CXmlNode page = FirstElement(root, "page"); !page.IsNull();
       page = NextElement(page, "page")) {
    for (CXmlNode layout = FirstElement(page, "layout"); !layout.IsNull();
         layout = NextElement(layout, "layout")) {
      std::vector<CXmlNode> cells;
      AppendCells(layout, cells);
      for (const CXmlNode& cell : cells) {
        for (CXmlNode target = FirstElement(cell, "target"); !target.IsNull();
             target = NextElement(target, "target")) {
          // Texts are compared as written, without resolving them, so "#title" does not match
          // "title". The first matching cell in document order wins, and no match gives a null
          // node, which ReadBehaviorFlags accepts.
          if (target.GetText() == reference) return cell;
        }
      }
    }
  }
  return {};
}
