/*
 * Writes the tree's XML through the schema element stack: the frame, the nodes and the numbered
 * groups of children. A node is written in two halves: OpenTreeNode writes its element with the
 * verb branch, value, action options and click branch and leaves it open, and CloseTreeNode marks
 * the selection and closes it, so that children can be nested between the two calls. The argument
 * record in a node's value is put together from the node's objects, the tree's flag word and, in
 * structure trees, from what the objects' actions answer. Two fields of the tree carry state
 * between calls: links_enabled, set anew for each opened node, and selection_written, which lets
 * one node at most take the selection.
 */
#include "lists/treenodeoutput.h"

#include "framework/valueoperations.h"
#include "h/argumentrecord.h"
#include "h/cmgenbasexml.h"
#include "h/contract/engineservices.h"
#include "h/elementvalue.h"
#include "h/flagsrecord.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxtools.h"
#include "juxlib/juxtoolsallowed.h"
#include "juxlib/method.h"
#include "lists/objectactionoptions.h"
#include "lists/statedisplay.h"

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using TreeAttr = CmGen::OVTZIRK_1_1001_Tree::Attribute;
using TreeElem = CmGen::OVTZIRK_1_1001_Tree::Element;

// Flag word bits the argument record reads besides CXMLTree::kFlagGroups.
constexpr std::uint64_t kFlagBit17 = 1ull << 17;
// Bits 31 and 32 have two uses: either one makes the tree write argument records, and each is also
// passed on into the record's flags number.
constexpr std::uint64_t kFlagBit31 = 1ull << 31;
constexpr std::uint64_t kFlagBit32 = 1ull << 32;
// Bit 2 of the drop flags number: the structure root takes drops.
constexpr std::uint64_t kDropBit = 1u << 2;
// The mode text of a branch the engine writes by default when the view
// item has none of its name.
constexpr const char* kDefaultBranchMode = "!";
// IsAllowedObject's mode: read.
constexpr std::uint32_t kAllowReading = 2;

const CmGen::OVTZIRK_1_1001_Tree& TreeSchema(const CXMLTree& tree) { return tree; }

CJuxString TreeText(const char* text) { return CJuxString::FromCStr(text); }

// No object gives an empty text, so callers can pass optional objects without a check.
std::string AddressText(const CJuxObject& object) {
  return JuxLib::HasValue(object) ? CJuxString::ToString(object.GetAddress()) : std::string();
}

// The branch has no content of its own and is closed at once. The target is a node key for a node
// and the first child's index for a group.
HRESULT WriteVerbBranch(CXMLTree& tree, const char* verb, const std::string& target) {
  const CJuxString empty = TreeText("");
  HRESULT result = tree.AddBranch(TreeText(verb), CJuxValue(), TreeText(target.c_str()), empty,
                                  empty, empty, kDefaultBranchMode, 0);
  if (SUCCEEDED(result)) result = tree.CloseBranch();
  return result;
}

// Clears `links_enabled` when "ShareView" is given and refuses the node
// object for the context's current object.
void TestShareView(CXMLTree& tree, const CJuxObject& node_object) {
  // Set back for each node, so that a refusal for one node does not carry over to the next.
  tree.links_enabled = 1;
  const CJuxObject share_view = ReadTreeParameter<CJuxObject>(tree, "ShareView");
  if (!JuxLib::HasValue(share_view)) return;
  if (FAILED(JuxTools::IsAllowedObject(tree.GetTransaction(), node_object, tree.GetCurrentObject(),
                                       share_view, kAllowReading, nullptr, CJuxValue()))) {
    tree.links_enabled = 0;
  }
}

// The two objects the structure action names for a structure tree's root:
// its owner and its attribute.
struct StructureObjects {
  CJuxObject first;
  CJuxObject second;
};

StructureObjects AskStructureObjects(CXMLTree& tree, const CJuxObject& node_object) {
  StructureObjects found;
  // An object without the action, or a call that fails, gives two empty objects, and the caller
  // then keeps the record fields it has already filled.
  if (!TreeCanAsk(node_object, tree.GetTransaction(), JuxId_GetStructureObjects)) return found;
  CJuxValue first;
  CJuxValue second;
  if (SUCCEEDED(
          ObjectCallAction_GetStructureObjects(node_object, tree.GetTransaction(), first, second)
              .GetStatus())) {
    found.first = CJuxObject::FromValue(first);
    found.second = CJuxObject::FromValue(second);
  }
  return found;
}

std::uint64_t ParseDropFlags(const WytGuiBase::AnsiStr& flags) {
  const std::string text(flags.View());
  // Texts with anything but digits count as no flags, which also keeps std::stoull from throwing
  // on them: "6" gives 6, with bit 2 set, while "-4" and "4x" give 0.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoull(text);
}

// The structure mark: whether the node stands for more than its children
// show, or for a value the user may not change here.
bool StructureMark(CXMLTree& tree, const TreeNodeView& node, bool editable) {
  const TreeNodeObjects& objects = *node.objects;
  // An object node whose children were not walked has no mark, whatever the edit state says.
  if (!node.children_walked && !JuxLib::HasValue(objects.value_object)) return false;
  if ((node.more_children != nullptr && node.more_children->ToBoolean()) || !editable) {
    return true;
  }
  // From here on the node is editable and has no more children to report, so an object node is
  // done and the remaining tests concern the value object.
  if (!JuxLib::HasValue(objects.value_object)) return false;
  const JuxLib::CJuxTransaction& transaction = tree.GetTransaction();
  if (!JuxTools::IsChangeableAttribute(transaction, objects.value_object)) return true;
  if (node.open) return false;
  if (!JuxLib::HasValue(ObjectGetObject_preparationobject(objects.value_object, transaction))) {
    return false;
  }
  // This writes through the pointer in the view, so the caller sees the changed more_children
  // after the record is composed, although the node itself is passed as const.
  if (node.more_children != nullptr) *node.more_children = JuxLib::CJuxBoolean::FromBool(1);
  return true;
}

// Bit 10, 31 or 32 of the flag word asks for argument records.
bool WritesArgumentRecords(std::uint64_t flags) {
  return (flags & (CXMLTree::kFlagGroups | kFlagBit31 | kFlagBit32)) != 0;
}

// Fills the record in steps, where later ones may replace earlier ones: in a structure tree the
// root's view address gives way to the structure attribute's. Fields that no step sets keep the
// defaults of ArgumentRecord.
WytGuiBase::AnsiStr ComposeArgumentRecord(CXMLTree& tree, const TreeNodeView& node) {
  const TreeNodeObjects& objects = *node.objects;
  const JuxLib::CJuxTransaction& transaction = tree.GetTransaction();
  const bool value_node = JuxLib::HasValue(objects.value_object);
  ArgumentRecord record;
  record.context_field7 = tree.GetDropFlags(objects.node_object, objects.view_object);
  if (!value_node) {
    CJuxValue shows;
    // An object node keeps its drop flags only if its object has the action, the call succeeds and
    // the answer is true. Otherwise they become "0", and the root's drop bit, read from this field
    // further down, is then off as well. Value nodes keep their flags unasked.
    if (!TreeCanAsk(objects.node_object, transaction, JuxId_ShowsClassFlags) ||
        FAILED(ObjectCallAction_ShowsClassFlags(objects.node_object, transaction, shows)
                   .GetStatus()) ||
        !shows.Scalar().GetBooleanOr(false)) {
      record.context_field7 = WytGuiBase::AnsiStr("0");
    }
    record.selection = CJuxString::ToAnsiStr(objects.node_object.GetIdentification());
    record.view = WytGuiBase::AnsiStr(AddressText(objects.view_object));
  }
  // An object node without a parent object gets no index text.
  if (JuxLib::HasValue(objects.parent_object) || value_node) {
    record.context_field2 = CJuxString::ToAnsiStr(node.index_text.Scalar());
  }
  record.kind = 1;
  if (value_node) record.second_object = WytGuiBase::AnsiStr(AddressText(objects.value_object));
  const CJuxValue plain =
      value_node ? objects.value_object.GetAttributeValue(transaction, *JuxRef_attrplain())
                 : CJuxValue();
  // A missing plain attribute does not forbid editing; only one that is present and false does.
  // For object nodes it is empty, so the tree's edit state alone decides.
  const bool editable = tree.IsEditState() && !(JuxLib::HasValue(plain) && !plain.ToBoolean());
  if (!editable) record.edit_mark = '0';
  bool mark = false;
  bool drop = false;
  if (GetIsCTLStructureOption(tree).ToBoolean()) {
    // The drop bit and the structure objects concern the root alone; on deeper levels drop stays
    // false.
    if (node.level == 0) {
      drop = (ParseDropFlags(record.context_field7) & kDropBit) != 0;
      const StructureObjects structure = AskStructureObjects(tree, objects.node_object);
      if (JuxLib::HasValue(structure.first)) {
        record.object = WytGuiBase::AnsiStr(AddressText(structure.first));
      }
      if (JuxLib::HasValue(structure.second)) {
        record.view = WytGuiBase::AnsiStr(AddressText(structure.second));
      }
    }
    // A closed object node neither stands for more nor takes drops.
    if (!node.children_walked && !value_node) drop = false;
    // Outside structure trees this call is not made, so the mark stays false and more_children
    // stays untouched.
    mark = StructureMark(tree, node, editable);
  }
  const std::uint64_t flags = tree.GetFlags();
  FlagsRecord numbers;
  // The flags are told apart by position alone: bit 32 comes first, bit 17 third, the mark ninth
  // and the drop flag tenth. Inserting or removing an entry would shift the meaning of those after
  // it.
  numbers.SetFlags((flags & kFlagBit31) != 0 ? 1 : 0,
                   {(flags & kFlagBit32) != 0, false, (flags & kFlagBit17) != 0, true, false, true,
                    false, false, mark, drop});
  record.flags = numbers.flags_number_text;
  return JoinKeyParts(record);
}

// Expands the "Click" template with the node's branch variables.
CJuxValue ExpandClickTemplate(CXMLTree& tree, const TreeNodeView& node,
                              const std::string& identifier) {
  CJuxValue click = ReadTreeParameter<CJuxString>(tree, "Click");
  // Without a patch service the template is returned unexpanded, and without a template there is
  // nothing to expand.
  if (!tree.patch_service || !JuxLib::HasValue(click)) return click;
  const TreeNodeObjects& objects = *node.objects;
  // The order is a contract with branch_variable_names: the entry at position i becomes variable i
  // + 1, so the node's identification is 1, the identifier 2 and the action option 7.
  const CJuxValue values[] = {
      objects.node_object.GetIdentification(),
      TreeText(identifier.c_str()),
      node.index_text,
      objects.parent_object.GetIdentification(),
      TreeText(AddressText(objects.value_object).c_str()),
      TreeText(AddressText(objects.view_object).c_str()),
      TreeText(AddressText(tree.GetActionOption()).c_str()),
  };
  for (std::uint32_t i = 0; i < std::size(values); ++i) {
    // A variable that cannot be set does not stop the expansion.
    DropResult("tree: a branch variable", tree.branch_variable_values.Set(i + 1, values[i]));
  }
  const HRESULT expanded = tree.patch_service->ExpandTemplate(&click, tree.branch_variable_names,
                                                              tree.branch_variable_values);
  // A failed expansion drops the text, so that no unexpanded or half expanded template goes out as
  // the branch's mode.
  if (FAILED(expanded)) click = CJuxValue();
  return click;
}

HRESULT WriteClickBranch(CXMLTree& tree, const TreeNodeView& node) {
  // The index path joined by underscores, such as 0_2_1. It names the branch and is also the
  // template's second variable, so both agree.
  const std::string identifier(FormatIndexPath(*node.path, 0, '_').View());
  const CJuxValue click = ExpandClickTemplate(tree, node, identifier);
  const std::string mode = CJuxString::ToString(click.Scalar());
  HRESULT result = tree.AddBranch(TreeText("Click"), TreeText(identifier.c_str()),
                                  node.objects->node_object.GetIdentification(), CJuxValue(),
                                  CJuxValue(), CJuxValue(), mode.c_str(), 0);
  if (SUCCEEDED(result)) result = tree.CloseBranch();
  return result;
}

// Opens the node element and leaves it open for everything else the node writes. The node's own
// state and the object's display state are separate values; keep_on_expand is passed on only when
// it is true.
HRESULT OpenNodeElement(CXMLTree& tree, const TreeNodeView& node) {
  StateNames names;
  const StateDisplay display =
      ReadStateDisplay(tree.GetTransaction(), node.objects->node_object, names);
  const std::string name = CJuxString::ToString(display.name);
  return tree.WriteNode(ElementValue::Int32(node.state), ElementValue::Int32(display.state),
                        ElementValue::Int32(display.font_effect),
                        ElementValue::Text(name.empty() ? nullptr : name.c_str()), {},
                        node.keep_on_expand ? ElementValue::Boolean(true) : ElementValue{});
}

HRESULT WriteTreeValue(CXMLTree& tree, const TreeNodeView& node, const std::string& record) {
  const JuxLib::CJuxTransaction& transaction = tree.GetTransaction();
  // A copy, because ResolveIcon may replace the icon while the node is const. If resolving fails,
  // the node is still written, with the address of the empty object where the icon yields none.
  CJuxValue icon = node.icon;
  DropResult("tree: the node's icon", node.record->ResolveIcon(transaction, &icon));
  const std::string image(
      GetObjectAddressOr(icon.Scalar(), AddressText(*JuxRef_EmptyObject())).GetChars());
  const std::string header = CJuxString::ToString(node.text.Scalar());
  const std::string alternative =
      JuxLib::HasValue(node.record->object)
          ? CJuxString::ToString(node.record->object.GetClass().GetName(transaction))
          : std::string();
  const std::string action = CJuxString::ToString(node.client_action.Scalar());
  // Empty texts are passed as an empty ElementValue; the image is passed in every case. The string
  // is taken by reference so that c_str() points into the caller's string, not into a copy that
  // ends with the lambda.
  auto text = [](const std::string& value) {
    return value.empty() ? ElementValue{} : ElementValue::Text(value.c_str());
  };
  return tree.WriteTreeValue(ElementValue::Text(image.c_str()), text(record), text(header),
                             text(alternative), text(action));
}

// The numbered name of child `index` (0-based) from the string resource
// `resource`: its text method with the 1-based number, else that number.
std::string NumberedGroupName(CXMLTree& tree, const CJuxObject& resource, std::int64_t index) {
  const std::string number = std::to_string(index + 1);
  const JuxLib::CJuxTransaction& transaction = tree.GetTransaction();
  JuxLib::CJuxMethod method = JuxLib::GetMethod(resource, transaction, *JuxRef_FormatText());
  // Each way to fail falls back to the plain number, so index 9 gives at least "10" and a group is
  // not left without a name.
  if (method.GetImp() == nullptr) return number;
  if (FAILED(JuxLib::SetParameter(method, 2, *JuxRef_Integer(),
                                  JuxLib::CJuxInteger::FromInt64(index + 1))) ||
      FAILED(JuxLib::CallMethod(resource, transaction, method))) {
    return number;
  }
  // Parameter 2 carries the number in; parameter 1 holds the finished text once the method has
  // been called.
  const std::string text =
      CJuxString::ToString(JuxLib::GetParameterValue(method, 1, *JuxRef_String()));
  return text.empty() ? number : text;
}

// The child's "sx", else its object's name.
std::string ChildName(CXMLTree& tree, const JuxLib::CJuxDictionary& child) {
  const std::string text = CJuxString::ToString(child.GetEntryValue("sx"));
  if (!text.empty()) return text;
  const CJuxObject object = CJuxObject::FromValue(child.GetEntry("ox"));
  return JuxLib::HasValue(object) ? CJuxString::ToString(object.GetName(tree.GetTransaction()))
                                  : std::string();
}

struct GroupNames {
  std::string first;
  std::string last;
};

GroupNames NameGroup(CXMLTree& tree, const JuxLib::CJuxValueArray& children, std::int64_t first,
                     std::int64_t last) {
  const auto first_child = JuxLib::CJuxDictionary::FromValue(children[first]);
  const auto last_child = JuxLib::CJuxDictionary::FromValue(children[last]);
  GroupNames names;
  // The sort mode is read from the first child's "vx" object and applied to the whole group.
  // Unsorted children leave both names empty and so get numbers below.
  if (tree.GetSortMode(CJuxObject::FromValue(first_child.GetEntry("vx"))).ToInteger() != 0) {
    names = {ChildName(tree, first_child), ChildName(tree, last_child)};
  }
  // One missing name replaces both, so that a group does not mix a name with a number. Children 0
  // to 9 are then numbered 1 and 10.
  if (names.first.empty() || names.last.empty()) {
    names = {NumberedGroupName(tree, *JuxRef_StrGroupFirstChild(), first),
             NumberedGroupName(tree, *JuxRef_StrGroupLastChild(), last)};
  }
  return names;
}

}  // namespace

// Asked before calling an action that an object's class need not implement. The check for a value
// comes first, so the implementation is not looked up for an empty object.
bool TreeCanAsk(const JuxLib::CJuxObject& object, const JuxLib::CJuxTransaction& transaction,
                JuxLib::ObjectId action) {
  return JuxLib::HasValue(object) && JuxLib::HasImplementation(object, transaction, action);
}

bool TreeParameterIsTrue(UICtx& tree, const char* name) {
  return ReadTreeParameter<JuxLib::CJuxBoolean>(tree, name).ToBoolean();
}

HRESULT OpenTreeFrame(CXMLTree& tree) {
  const bool update_call = TreeParameterIsTrue(tree, "HasUpdateCall");
  const std::int64_t interval =
      update_call ? ReadTreeParameter<JuxLib::CJuxInteger>(tree, "UpdateCallInterval").ToInteger()
                  : 0;
  // A non-empty open or select path asks for the breadcrumb, unless the tree is custom.
  const bool breadcrumb = (tree.open_path.GetCount() > 0 || tree.select_path.GetCount() > 0) &&
                          !TreeParameterIsTrue(tree, "IsCustom");
  auto flag = [](bool on) { return on ? ElementValue::Boolean(true) : ElementValue{}; };
  // The interval is passed on only from 1 to INT32_MAX, where the cast keeps its value; it is also
  // left out when there is no update call, as it is 0 then.
  return tree.WriteTree(flag(tree.GetHideRootOption().ToBoolean()), flag(breadcrumb),
                        flag(update_call),
                        interval > 0 && interval <= INT32_MAX
                            ? ElementValue::Int32(static_cast<std::int32_t>(interval))
                            : ElementValue{});
}

HRESULT OpenTreeNode(CXMLTree& tree, const TreeNodeView& node) {
  HRESULT result = OpenNodeElement(tree, node);
  // Written before the share view is tested, so a refused view does not hold back the verb that
  // opens or closes the node.
  if (SUCCEEDED(result) && node.verb != nullptr) {
    result = WriteVerbBranch(tree, node.verb, std::string(node.key));
  }
  if (FAILED(result)) return result;
  const TreeNodeObjects& objects = *node.objects;
  // Has to run before the click branch below, which depends on the links_enabled it sets.
  TestShareView(tree, objects.node_object);
  const std::string record =
      node.active && JuxLib::HasValue(objects.node_object) && WritesArgumentRecords(tree.GetFlags())
          ? std::string(ComposeArgumentRecord(tree, node).View())
          : std::string();
  result = WriteTreeValue(tree, node, record);
  // Action options belong to objects, so value nodes get none.
  if (SUCCEEDED(result) && !JuxLib::HasValue(objects.value_object)) {
    result =
        WriteObjectActionOptions(tree, tree.GetTransaction(), objects.node_object,
                                 objects.parent_object, objects.view_object, node.filter, true);
  }
  if (SUCCEEDED(result) && node.active && tree.links_enabled != 0) {
    result = WriteClickBranch(tree, node);
  }
  // Closes the value element opened by WriteTreeValue. The node element stays open until
  // CloseTreeNode; after an error nothing is closed here.
  if (SUCCEEDED(result)) result = CmGen::CloseSchemaElement(tree);
  return result;
}

HRESULT CloseTreeNode(CXMLTree& tree, const TreeNodeMarks& marks) {
  bool selected = false;
  // Nested nodes close before the ones around them, so the deepest node on the open path gets here
  // first. It uses up the selection even when it is not marked: at level 1 with an open path of
  // three entries no node is selected.
  if (marks.on_open_path && tree.selection_written == 0) {
    selected = marks.level_index > 1 || tree.open_path.GetCount() <= 2;
    tree.selection_written = 1;
  }
  const CJuxValue& on_select_path = marks.on_select_path.Scalar();
  const JuxLib::JuxTag tag = on_select_path.GetTag();
  // Reached with selection_written still 0 only if the open path has not decided. Values other
  // than booleans and integers do not count as being on the path.
  if ((tag == JuxLib::JuxTag::kBoolean || tag == JuxLib::JuxTag::kInteger) &&
      on_select_path.ToBoolean() && tree.selection_written == 0) {
    // The mark requires the end of the path: with three entries a node at level 3 is selected,
    // while one at level 2 is not, yet still uses up the selection.
    selected = marks.level_index == static_cast<std::int64_t>(tree.select_path.GetCount());
    tree.selection_written = 1;
  }
  HRESULT result = S_OK;
  if (selected) {
    // The attribute has to be set before the close below, while the node is still the current
    // element of the stack.
    result = TreeSchema(tree).GetElementStack()->SetAttribute(TreeAttr::kIsselected,
                                                              ElementValue::Boolean(true));
  }
  if (SUCCEEDED(result)) result = CmGen::CloseSchemaElement(tree);
  return result;
}

// Writes a complete node, unlike OpenTreeNode: both the group and the node element are closed
// here, so what follows is a sibling and not a child.
HRESULT WriteTreeGroupNode(CXMLTree& tree, const JuxLib::CJuxValueArray& children,
                           std::int64_t first, std::int64_t last, bool open) {
  const GroupNames names = NameGroup(tree, children, first, last);
  HRESULT result = tree.WriteNode(ElementValue::Int32(open ? 3 : 4));
  if (SUCCEEDED(result) && tree.links_enabled != 0) {
    // The verb is the opposite of the state shown. Its target is the 0-based index, so a group
    // starting at child 20 sends "20" although its numbered name would say 21.
    result = WriteVerbBranch(tree, open ? "Close" : "Open", std::to_string(first));
  }
  if (SUCCEEDED(result)) result = CmGen::OpenSchemaElement(tree, TreeElem::kGroup, nullptr, true);
  // Skips empty names and does nothing after an error, so the first failure is the one returned.
  auto set = [&](std::uint8_t attribute, const std::string& name) {
    if (SUCCEEDED(result) && !name.empty()) {
      result = TreeSchema(tree).GetElementStack()->SetAttribute(attribute,
                                                                ElementValue::Text(name.c_str()));
    }
  };
  set(TreeAttr::kFromname, names.first);
  set(TreeAttr::kTillname, names.last);
  if (SUCCEEDED(result)) result = CmGen::CloseSchemaElement(tree);
  if (SUCCEEDED(result)) result = CmGen::CloseSchemaElement(tree);
  return result;
}
