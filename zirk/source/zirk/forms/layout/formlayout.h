// The layout document of a form (JuxRef_formlayout, UTF-8 XML with the root
// "form"), read under a view set-up record: the document's root, the cells
// and filter of a nested layout ("detail", "simple") or of the form its
// "layoutpage" names instead, and the cell a layout holds for an attribute.
//
// A "layoutpage" is followed only to a form that is not being expanded
// already, and through at most kMaxLayoutDepth forms: a form leading back
// into itself keeps its inline layout, and the engine's error report says
// which form was refused.
//
//   WytOssXml::CXmlNode root;
//   if (SUCCEEDED(LoadFormLayout(setup, form, root))) ... else entries
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "viewtree/viewsetup.h"
#include "wytxml/xmlnode.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxLayoutDepth = 16;

// Marks a form as being expanded in `setup` (ViewSetup::expanding_forms)
// for the life of the mark.
class FormExpansion {
 public:
  FormExpansion(ViewSetup& setup, const JuxLib::CJuxObject& form);
  ~FormExpansion();
  FormExpansion(const FormExpansion&) = delete;
  FormExpansion& operator=(const FormExpansion&) = delete;

 private:
  ViewSetup& setup_;
  std::int64_t form_;
};

// The cells and filter of a nested layout; `layout` is the referenced
// form's "layout" element when a "layoutpage" replaced the inline one, and
// `expansion` then marks that form while the cells are built.
struct NestedLayout {
  std::vector<WytOssXml::CXmlNode> cells;
  WytOssXml::CXmlNode filter;
  WytOssXml::CXmlNode layout;
  std::optional<FormExpansion> expansion;
};

// `root` := the "form" element of the form's layout document. E_FAIL with
// no report when the form has no document; for a document that cannot be
// read or parsed, or whose first node is no "form", the report "Invalid
// node: form expected (<name of that node, empty without one>)" and its
// failure.
[[nodiscard]] HRESULT LoadFormLayout(const ViewSetup& setup, const JuxLib::CJuxObject& form,
                                     WytOssXml::CXmlNode& root);

// `nested` := the cells of every row of every "layout" child of `element`,
// in document order, and the first "filter" of those layouts.
void ReadNestedLayout(const WytOssXml::CXmlNode& element, NestedLayout& nested);

// When `element` ("detail" or "simple") has a "layoutpage", `nested` takes
// the cells and filter of the last page with a layout of the form it names
// (an address of more than three characters beginning "JUX.", else a
// component reference of a form page). A reference that names no form
// (OLE_E_BLANK, or the failure of the value) is returned; a form whose
// document cannot be loaded, or that is refused (see above), leaves
// `nested` as it was and gives S_OK.
[[nodiscard]] HRESULT ResolveLayoutPage(ViewSetup& setup, const WytOssXml::CXmlNode& element,
                                        NestedLayout& nested);

// The first cell of a page layout of `root` whose "target" text is
// `reference`, exactly; null when none.
WytOssXml::CXmlNode FindTargetCell(const WytOssXml::CXmlNode& root, std::string_view reference);
