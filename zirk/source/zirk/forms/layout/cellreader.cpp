/*
 * Reads the XML element of a form layout cell into an ItemSetup record. ReadCell takes the
 * attributes first and then the child elements in document order, passing each to the reader for
 * its name; a CellResult goes through these steps and carries failures along. Most steps still run
 * after a failure, so more of the cell is read and reported, but some fields are filled only while
 * the result is clean. ReadBehaviorFlags is a separate, narrower entry that reads only some of the
 * behaviours and reports no failure to its caller.
 */
#include "forms/layout/cellreader.h"

#include "forms/cells/layoutoptions.h"
#include "forms/layout/labeltext.h"
#include "forms/layout/layoutnodes.h"
#include "forms/layout/textlines.h"
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "wytgui/cleanstr.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

using WytOssXml::CXmlNode;

// Holds the first failure of a cell; the steps that need a clean record so
// far ask Ok().
class CellResult {
 public:
  bool Ok() const { return SUCCEEDED(result_); }
  HRESULT Get() const { return result_; }
  // A success leaves a stored failure in place, so once Ok() is false it stays false for the rest
  // of the cell.
  void Take(HRESULT hr) {
    if (FAILED(hr)) result_ = hr;
  }

 private:
  HRESULT result_ = S_OK;
};

// The children of an element must be elements; each other node is reported.
HRESULT ReportNonElement(const CXmlNode& node) {
  return ReportEngineError(WytGuiBase::AnsiStr(
      fmt::format("Invalid node: type Element expected ({})", node.GetNodeName())));
}

HRESULT ReadUnsigned(const CXmlNode& element, const char* name, std::uint32_t& number) {
  return ParseUIntOption(name, GetXmlAttribute(element, name), number, 0);
}

WytGuiBase::AnsiStr ReadText(const CXmlNode& element, std::string_view name) {
  std::string value;
  // An attribute that cannot be read counts as empty text and does not fail the cell.
  if (FAILED(element.GetAttribute(name, value))) return {};
  return WytGuiBase::AnsiStr(value);
}

bool ReadFlag(const CXmlNode& element, std::string_view name, bool fallback) {
  bool flag = fallback;
  // The parse result is dropped, so a malformed flag never fails the cell, unlike a malformed
  // number in ReadUnsigned.
  DropResult("reading a flag",
             ParseBoolOption(name, GetXmlAttribute(element, name), flag, fallback));
  return flag;
}

void ReadStyle(const CXmlNode& element, ItemStyle& style) {
  // A style element that does not mention "visible" leaves the cell visible. Every field is
  // assigned, so a second style element replaces the first one completely.
  style.visible = ReadFlag(element, "visible", true);
  style.font_family = ReadText(element, "fontfamily");
  style.font_color = ReadText(element, "fontcolor");
  style.font_size = ReadText(element, "fontsize");
  style.v_align = ReadText(element, "valign");
  style.h_align = ReadText(element, "halign");
}

// The position of a word in `words`, exactly.
template <std::size_t kCount>
std::optional<std::size_t> WordIndex(const std::string& text,
                                     const std::string_view (&words)[kCount]) {
  const auto found = std::ranges::find(words, text);
  if (found == std::end(words)) return std::nullopt;
  return static_cast<std::size_t>(found - std::begin(words));
}

JuxLib::CJuxValue ReadEnumeration(const CXmlNode& cell, std::string_view name, const auto& words,
                                  const auto& values) {
  // `words` and `values` are matched by position: for the group "year" the index is 3 and the
  // enumeration value 201. A text outside the list gives the blank value, which differs from the 0
  // of "none". Both lists must therefore keep the same length and order.
  const std::optional<std::size_t> index = WordIndex(GetXmlAttribute(cell, name), words);
  if (!index) return JuxLib::CJuxValue();
  return JuxLib::CJuxEnum::FromInt64(values[*index]);
}

void ReadCellAttributes(ItemSetup& setup, const CXmlNode& cell, CellDepth depth,
                        CellResult& result) {
  // Nested cells have no spans of their own; their fields keep what the record held before.
  if (depth == CellDepth::kTopLevel) {
    result.Take(ReadUnsigned(cell, "rowspan", setup.row_span));
    if (result.Ok()) result.Take(ReadUnsigned(cell, "colspan", setup.col_span));
  }
  // After a bad span the sizes, sorting, grouping, index and fixed flag are left untouched.
  if (!result.Ok()) return;
  setup.width = ReadText(cell, "width");
  setup.height = ReadText(cell, "height");
  static constexpr std::string_view kSorts[] = {"none", "up", "down"};
  static constexpr std::int64_t kSortValues[] = {0, 1, 2};
  static constexpr std::string_view kGroups[] = {"none", "unique", "alpha", "year",   "month",
                                                 "day",  "hour",   "week",  "quarter"};
  static constexpr std::int64_t kGroupValues[] = {0, 1, 100, 201, 202, 203, 204, 205, 206};
  setup.sort = ReadEnumeration(cell, "sort", kSorts, kSortValues);
  setup.group = ReadEnumeration(cell, "group", kGroups, kGroupValues);
  result.Take(ReadUnsigned(cell, "index", setup.index));
  if (result.Ok()) setup.fixed = ReadFlag(cell, "fixed", false);
}

void ReadTarget(ItemSetup& setup, const CXmlNode& target) {
  // Cleared as soon as a target element exists, whatever the lookup below yields.
  setup.no_target = false;
  setup.attribute_definition =
      JuxLib::CJuxRuntime::GetAttributeDefinition(target.GetText().c_str(), true);
  setup.is_field = GetXmlAttribute(target, "type") == "field";
}

JuxLib::CJuxObject ComponentObject(const JuxLib::CJuxObject& kind, const std::string& reference) {
  // Without a reference the runtime is not asked, and the result is a blank object.
  if (reference.empty()) return JuxLib::CJuxObject();
  return JuxLib::CJuxRuntime::GetComponentObject(kind, reference.c_str(), true);
}

void ReadControl(ItemSetup& setup, const CXmlNode& control) {
  setup.control_argument = ReadText(control, "argument");
  setup.control = ComponentObject(*JuxRef_ControlObject(), GetXmlAttribute(control, "reference"));
}

void ReadLabel(ItemSetup& setup, ViewSetup& view, const CXmlNode& label, CellDepth depth,
               CellResult& result) {
  // Position and spans are read only for a top-level cell that has not failed yet; the text below
  // is read at either depth and even after a failure.
  if (depth == CellDepth::kTopLevel && result.Ok()) {
    static constexpr std::string_view kPositions[] = {"left", "right", "top", "bottom"};
    const std::optional<std::size_t> position =
        WordIndex(GetXmlAttribute(label, "position"), kPositions);
    // Stored one above the index, so "left" is 1 and "top" is 3. Any other text leaves the
    // position as it was.
    if (position) setup.label_position = static_cast<std::int32_t>(*position) + 1;
    result.Take(ReadUnsigned(label, "rowspan", setup.label_row_span));
    if (result.Ok()) result.Take(ReadUnsigned(label, "colspan", setup.label_col_span));
  }
  for (CXmlNode child = label.GetFirstChild(); !child.IsNull(); child = child.GetNextSibling()) {
    if (child.GetNodeType() != WytOssXml::kXmlElementNode) {
      result.Take(ReportNonElement(child));
    } else if (IsElementNamed(child, "text")) {
      result.Take(ReadLabelText(view.languages, view.transaction, child, setup.label_text));
    } else if (IsElementNamed(child, "style") && result.Ok()) {
      ReadStyle(child, setup.label_style);
    }
  }
}

// The behaviour list an element names among `which`; null for another name.
JuxLib::CJuxValueArray* BehaviorList(ItemSetup& setup, const CXmlNode& element,
                                     std::span<const ItemBehavior> which) {
  const std::string name = LocalName(element);
  for (const ItemBehavior behavior : which) {
    // The names and the record's behaviour lists are both indexed by the enumeration value, so one
    // index serves for the comparison and for the result. The pointer leads into `setup`.
    const auto at = static_cast<std::size_t>(behavior);
    if (kItemBehaviorNames[at] == name) return &setup.behavior[at];
  }
  return nullptr;
}

constexpr ItemBehavior kAllBehaviors[] = {
    ItemBehavior::kVisible,      ItemBehavior::kChangeable,    ItemBehavior::kMustBeDefined,
    ItemBehavior::kValidate,     ItemBehavior::kChange,        ItemBehavior::kSearchChange,
    ItemBehavior::kAccessSet,    ItemBehavior::kAccessSetLine, ItemBehavior::kWeight,
    ItemBehavior::kControlStyle, ItemBehavior::kControlOptions};

void ReadBehavior(ItemSetup& setup, const CXmlNode& behavior, CellResult& result) {
  for (CXmlNode child = behavior.GetFirstChild(); !child.IsNull(); child = child.GetNextSibling()) {
    if (child.GetNodeType() != WytOssXml::kXmlElementNode) {
      // Reading goes on after a stray node, so the behaviours behind it are still filled.
      result.Take(ReportNonElement(child));
    } else if (JuxLib::CJuxValueArray* list = BehaviorList(setup, child, kAllBehaviors)) {
      result.Take(ReadTextLines(child, *list));
    }
  }
}

void ReadFieldGetSet(ItemSetup& setup, const CXmlNode& element, CellResult& result) {
  // Only the first "get" and the first "set" element are read; further ones have no effect.
  if (const CXmlNode get = FirstElement(element, "get"); !get.IsNull()) {
    result.Take(ReadTextLines(get, setup.field_get));
  }
  if (const CXmlNode set = FirstElement(element, "set"); !set.IsNull()) {
    result.Take(ReadTextLines(set, setup.field_set));
  }
}

void ReadChild(ItemSetup& setup, ViewSetup& view, const CXmlNode& child, CellDepth depth,
               CellResult& result) {
  // An element with a name not listed here is passed over without an error, so a misspelt one goes
  // unnoticed.
  const std::string name = LocalName(child);
  if (name == "target") {
    ReadTarget(setup, child);
  } else if (name == "control") {
    ReadControl(setup, child);
  } else if (name == "label") {
    ReadLabel(setup, view, child, depth, result);
  } else if (name == "style") {
    if (result.Ok()) ReadStyle(child, setup.style);
  } else if (name == "behavior") {
    ReadBehavior(setup, child, result);
  } else if (name == "filter") {
    setup.filter = ReadFilterReference(child);
  } else if (name == "branchapps") {
    result.Take(ReadBranchApps(child, setup.branch_apps));
  } else if (name == "aggregation") {
    // Appended for each aggregation element, also when its reference is empty and the object
    // therefore blank.
    result.Take(setup.aggregation.Append(
        ComponentObject(*JuxRef_Menu(), GetXmlAttribute(child, "reference"))));
  } else if (name == "detail") {
    // This node and the one of "simple" are only kept in the record; their content is not read in
    // this pass.
    setup.detail = child;
  } else if (name == "simple") {
    setup.simple = child;
  } else if (name == "fieldgetset") {
    ReadFieldGetSet(setup, child, result);
  }
}

}  // namespace

HRESULT ReadCell(ItemSetup& setup, ViewSetup& view, const CXmlNode& cell, CellDepth depth) {
  CellResult result;
  // GetLayoutCellExpression uses the behaviour lines read below only when this flag is set.
  setup.from_layout = true;
  // Attributes come before the children because their result decides whether the style and the
  // label's position and spans are read.
  ReadCellAttributes(setup, cell, depth, result);
  for (CXmlNode child = cell.GetFirstChild(); !child.IsNull(); child = child.GetNextSibling()) {
    if (child.GetNodeType() != WytOssXml::kXmlElementNode) {
      result.Take(ReportNonElement(child));
    } else {
      ReadChild(setup, view, child, depth, result);
    }
  }
  return result.Get();
}

void ReadBehaviorFlags(ItemSetup& setup, const CXmlNode& cell) {
  // A null cell leaves the record unmarked, so its expressions come from the attribute definition.
  if (cell.IsNull()) return;
  setup.from_layout = true;
  // Change, search change, the two access sets and weight are left out, so their lines are ignored
  // here.
  static constexpr ItemBehavior kFlags[] = {
      ItemBehavior::kVisible,  ItemBehavior::kChangeable,   ItemBehavior::kMustBeDefined,
      ItemBehavior::kValidate, ItemBehavior::kControlStyle, ItemBehavior::kControlOptions};
  for (CXmlNode behavior = FirstElement(cell, "behavior"); !behavior.IsNull();
       behavior = NextElement(behavior, "behavior")) {
    for (CXmlNode child = behavior.GetFirstChild(); !child.IsNull();
         child = child.GetNextSibling()) {
      // Other nodes are passed over without a report, and a failed read is dropped, so one bad
      // behaviour does not keep the next from being read.
      if (JuxLib::CJuxValueArray* list = BehaviorList(setup, child, kFlags)) {
        DropResult("reading a behaviour", ReadTextLines(child, *list));
      }
    }
  }
}

JuxLib::CJuxObject ReadFilterReference(const CXmlNode& element) {
  return ComponentObject(*JuxRef_ItemFilter(), GetXmlAttribute(element, "reference"));
}

HRESULT ReadBranchApps(const CXmlNode& element, JuxLib::CJuxValueArray& objects) {
  std::string text = WytGuiBase::CleanStr(GetXmlAttribute(element, "references"));
  // "[#A,#B]" becomes "#A,#B" here, and the loop looks up "A" and "B". Brackets are removed only
  // when the text starts with one.
  if (text.starts_with('[')) std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
  // Earlier content goes even if nothing is found. When an append fails, the objects added before
  // it stay in the list.
  objects.Clear();
  // `rest` is a view into `text`, which must not be changed while the loop runs.
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    // Without a further comma the count is npos, and substr then takes all that is left.
    std::string name = WytGuiBase::CleanStr(rest.substr(0, comma));
    std::erase(name, '#');
    const JuxLib::CJuxObject object = ComponentObject(*JuxRef_ComponentObject(), name);
    // Names without an object are skipped, so the gap in "A,,B" adds nothing and is no error.
    if (JuxLib::HasValue(object)) {
      if (const HRESULT hr = objects.Append(object); FAILED(hr)) return hr;
    }
    // The end is tested after the lookup, so the last name, or the only one, is still handled.
    if (comma == std::string_view::npos) return S_OK;
    rest.remove_prefix(comma + 1);
  }
}
