/*
 * Checks the copying of VC and VCControlWriter through reference counts and pointer identity. Fill
 * hands a set of fake interfaces to a container, and after each copy or assignment a count tells
 * who holds the interface: one for the fake itself and one for each container. The containers live
 * in inner blocks and the interfaces outside them, so the final counts are read after the
 * containers' destructors have run and must be back at one. Children are checked by their ids and
 * addresses instead.
 */
#include "viewtree/testing/fakecontrol.h"
#include "viewtree/vc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Interfaces that only count their references.
class CountingPageElement final : public IPageElement {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++refs; }
  // Only counts and never deletes, because the fakes are members of an Interfaces object on the
  // test's stack.
  ULONG Release() override { return --refs; }
  HRESULT EndPageElement(std::uint64_t, std::uint64_t) override { return S_OK; }

  ULONG refs = 1;
};

class CountingBranch final : public ITemplateBranch {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT WriteBranch(std::int32_t, const char*, const char*, const char*, const char*, const char*,
                      const char*, const char*, const char*, std::int32_t, const JuxLib::CJuxValue*,
                      const char*, const char*) override {
    return S_OK;
  }
  HRESULT EndBranch(std::uint64_t, std::uint64_t, std::uint64_t) override { return S_OK; }

  ULONG refs = 1;
};

// The interfaces of one container: a control writer's twenty.
struct Interfaces {
  // The VC overload of Fill uses the first six, the control writer's overload the other ten, so no
  // two fields share a fake and each count belongs to one field.
  FakeControl unknowns[16];
  CountingPageElement page_element;
  CountingBranch branch;

  // Every count; each interface starts with the one reference of its own.
  std::vector<ULONG> Counts() const {
    // The order matters to tests that pick a single count: index 0 is the fake that Fill puts into
    // `control`, 16 is the page element and 17 the branch.
    std::vector<ULONG> counts;
    for (const FakeControl& unknown : unknowns) counts.push_back(unknown.refs);
    counts.push_back(page_element.refs);
    counts.push_back(branch.refs);
    return counts;
  }
  // The 18 is the sixteen controls, the page element and the branch; it has to change together
  // with Counts().
  static std::vector<ULONG> All(ULONG refs) { return std::vector<ULONG>(18, refs); }
};

// Stands for control definitions the containers never read through.
const ControlDefinition* Definition(int n) {
  static int definitions[4];
  // Only the address counts. The array is static, so the same `n`, from 0 to 3, gives the same
  // pointer on every call and tests can compare them.
  return reinterpret_cast<const ControlDefinition*>(&definitions[n]);
}

// Gives the container a value other than the default wherever a copy could lose or keep something.
// Each ComPtr made from a raw pointer takes a reference of its own, so an interface handed over
// here goes from one to two.
void Fill(VC& vc, Interfaces& with, const char* id) {
  vc.state = -5;
  vc.multiple = 1;
  vc.data_layout_word = 7;
  FakeControl* unknown = with.unknowns;
  vc.control = ComPtr<IControl>(unknown++);
  vc.do_default = ComPtr<IDoDefault>(unknown++);
  vc.layout = ComPtr<ILayout>(unknown++);
  vc.data_layout = ComPtr<IDataLayout>(unknown++);
  vc.template_itf = ComPtr<ITemplate>(unknown++);
  // FakeControl serves many interfaces; the cast names the one through which its IUnknown is
  // taken.
  vc.template_object = ComPtr<IUnknown>(static_cast<IControl*>(unknown));
  vc.page_element = ComPtr<IPageElement>(&with.page_element);
  vc.template_branch = ComPtr<ITemplateBranch>(&with.branch);
  vc.template_path = WytGuiBase::AnsiStr("/looks/page.xsl");
  vc.template_component = WytGuiBase::AnsiStr("LOOKS@1.1:page");
  vc.template_base_name = WytGuiBase::AnsiStr("page");
  // Set, like the flag and the owner tag below, so that a copy that took them over would be
  // noticed.
  vc.definition = Definition(0);
  vc.has_definition = true;
  vc.attribute = JuxLib::CJuxString::FromCStr("attribute");
  vc.control_object = JuxLib::CJuxString::FromCStr("control object");
  vc.control_id = WytGuiBase::AnsiStr(id);
  vc.control_name = WytGuiBase::AnsiStr("name");
  vc.parameters = JuxLib::CJuxString::FromCStr("parameters");
  vc.template_name = WytGuiBase::AnsiStr("template");
  vc.owner_tag = &with;
  vc.word = 9;
}

void Fill(VCControlWriter& writer, Interfaces& with, const char* id) {
  // The cast selects the overload for VC; without it the call would choose this function again and
  // never end.
  Fill(static_cast<VC&>(writer), with, id);
  // Continues behind the six fakes that the call above has used, at index 6, and ends with index
  // 15 in `control_request`.
  FakeControl* unknown = with.unknowns + 6;
  writer.control_ref = ComPtr<IControl>(unknown++);
  writer.view_value = ComPtr<IViewValue>(unknown++);
  writer.view_query = ComPtr<IViewQuery>(unknown++);
  writer.edit_value = ComPtr<IEditValue>(unknown++);
  writer.edit_query = ComPtr<IEditQuery>(unknown++);
  writer.view_group = ComPtr<IViewGroup>(unknown++);
  writer.view_value_read_only = ComPtr<IViewValueReadOnly>(unknown++);
  writer.compare_values = ComPtr<ICompareValues>(unknown++);
  writer.compare_groups = ComPtr<ICompareGroups>(unknown++);
  writer.control_request = ComPtr<IControlRequest>(unknown);
  writer.definitions.Append(Definition(1));
  writer.definitions.Append(Definition(2));
}

// Made with new, because the children list it is appended to takes it over. The definition is set
// so that the copy of a child can be seen to drop it.
VC* Child(const char* id) {
  VC* child = new VC;
  child->control_id = WytGuiBase::AnsiStr(id);
  child->definition = Definition(3);
  child->has_definition = true;
  return child;
}

std::vector<std::string> ChildIds(const VC& vc) {
  std::vector<std::string> ids;
  for (auto* node = vc.children.GetHead(); node != nullptr; node = node->next) {
    ids.emplace_back(node->element->control_id.View());
  }
  return ids;
}

// What the copy shares with its source and what it leaves out.
void ExpectCopyOf(const VC& copy, const VC& source) {
  EXPECT_EQ(copy.state, source.state);
  EXPECT_EQ(copy.multiple, source.multiple);
  EXPECT_EQ(copy.data_layout_word, source.data_layout_word);
  EXPECT_EQ(copy.word, source.word);
  EXPECT_EQ(copy.control.Get(), source.control.Get());
  EXPECT_EQ(copy.page_element.Get(), source.page_element.Get());
  EXPECT_EQ(copy.template_branch.Get(), source.template_branch.Get());
  EXPECT_EQ(copy.template_object.Get(), source.template_object.Get());
  for (auto text : {&VC::template_path, &VC::template_component, &VC::template_base_name,
                    &VC::control_id, &VC::control_name, &VC::template_name}) {
    // Compares the texts' inner objects, so an equal text in a buffer of its own would fail.
    EXPECT_EQ((copy.*text).GetImp(), (source.*text).GetImp()) << "shared, not copied";
  }
  for (auto value : {&VC::attribute, &VC::control_object, &VC::parameters}) {
    EXPECT_EQ((copy.*value).GetWord(), (source.*value).GetWord());
  }
  // From here on the fields that a copy resets whatever the source holds.
  EXPECT_EQ(copy.definition, nullptr);
  EXPECT_FALSE(copy.has_definition);
  EXPECT_EQ(copy.owner_tag, nullptr);
}

TEST(VCCopyTest, ACopyHasNoDefinitionAndNoOwnerTag) {
  Interfaces interfaces;
  {
    VC source;
    Fill(source, interfaces, "RIDUZI.XMLText");
    const VC constructed(source);
    ExpectCopyOf(constructed, source);
    VC assigned;
    assigned = source;
    ExpectCopyOf(assigned, source);
    // One reference of the fake itself and one each for `source`, `constructed` and `assigned`.
    EXPECT_EQ(interfaces.page_element.refs, 4u);
  }
  EXPECT_EQ(interfaces.Counts(), Interfaces::All(1));
}

TEST(VCCopyTest, AssignmentReleasesWhatTheTargetHeld) {
  Interfaces old_interfaces;
  Interfaces new_interfaces;
  {
    VC target;
    Fill(target, old_interfaces, "old");
    VC source;
    Fill(source, new_interfaces, "new");
    target = source;
    // The assignment alone has to release the old interfaces: `target` is still alive here, so its
    // destructor cannot have done it.
    EXPECT_EQ(old_interfaces.Counts()[0], 1u);
    EXPECT_EQ(old_interfaces.page_element.refs, 1u);
    EXPECT_EQ(old_interfaces.branch.refs, 1u);
    // The fake's own reference, `source` and `target`.
    EXPECT_EQ(new_interfaces.branch.refs, 3u);
    // Each field takes the new reference and gives up the old one to the same interface, so the
    // count ends where it began.
    target = source;
    EXPECT_EQ(new_interfaces.branch.refs, 3u) << "the same interfaces again";
    // Through the reference, operator= meets its own address and returns before it touches a
    // field.
    const VC& same = target;
    target = same;
    EXPECT_EQ(new_interfaces.branch.refs, 3u);
    EXPECT_EQ(target.control_id.View(), "new");
  }
  EXPECT_EQ(old_interfaces.Counts(), Interfaces::All(1));
  EXPECT_EQ(new_interfaces.Counts(), Interfaces::All(1));
}

TEST(VCCopyTest, ChildrenAreCopiedDeeplyBehindTheTargetsOwn) {
  VC source;
  VC* first = Child("first");
  // A second level, which is reached only if the copy of a child copies that child's children in
  // turn.
  first->children.Append(Child("grandchild"));
  source.children.Append(first);
  source.children.Append(Child("second"));
  VC target;
  target.children.Append(Child("own"));

  target = source;
  // Assignment replaces the fields but appends the children, so "own" survives and stays in front.
  EXPECT_EQ(ChildIds(target), (std::vector<std::string>{"own", "first", "second"}));
  // The head is the target's "own" child; the node behind it holds the copy of `first`.
  const VC* copied = target.children.GetHead()->next->element;
  EXPECT_NE(copied, first);
  EXPECT_EQ(copied->definition, nullptr) << "children lose their definition too";
  EXPECT_EQ(ChildIds(*copied), std::vector<std::string>{"grandchild"});
  EXPECT_NE(copied->children.GetHead()->element, first->children.GetHead()->element);

  const VC constructed(source);
  // A newly constructed container has no children yet, so only the source's two appear.
  EXPECT_EQ(ChildIds(constructed), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ChildIds(source), (std::vector<std::string>{"first", "second"}));
}

TEST(VCCopyTest, AControlWriterSharesDefinitionsAndRoleInterfaces) {
  Interfaces old_interfaces;
  Interfaces new_interfaces;
  {
    VCControlWriter source;
    Fill(source, new_interfaces, "new");
    const VCControlWriter constructed(source);
    VCControlWriter assigned;
    Fill(assigned, old_interfaces, "old");
    // The target now lists definitions 1, 2 and 3. Finding two after the assignment shows that
    // this list is replaced, unlike the children, which are appended.
    assigned.definitions.Append(Definition(3));
    assigned = source;
    const VCControlWriter* copies[] = {&constructed, &assigned};
    for (const VCControlWriter* copy : copies) {
      ExpectCopyOf(*copy, source);
      ASSERT_EQ(copy->definitions.GetCount(), 2u);
      EXPECT_EQ(copy->definitions.GetHead()->element, Definition(1));
      EXPECT_EQ(copy->definitions.GetHead()->next->element, Definition(2));
      EXPECT_EQ(copy->control_request.Get(), source.control_request.Get());
    }
    EXPECT_EQ(old_interfaces.Counts(), Interfaces::All(1));
    // All eighteen stand at four: the fake's own reference, `source`, `constructed` and
    // `assigned`.
    EXPECT_EQ(new_interfaces.Counts(), Interfaces::All(4));
    const VCControlWriter& same = assigned;
    // The control writer has a self check of its own, which returns before the list of definitions
    // is copied onto itself.
    assigned = same;
    EXPECT_EQ(assigned.definitions.GetCount(), 2u);
    EXPECT_EQ(new_interfaces.Counts(), Interfaces::All(4));
  }
  EXPECT_EQ(new_interfaces.Counts(), Interfaces::All(1));
}

}  // namespace
