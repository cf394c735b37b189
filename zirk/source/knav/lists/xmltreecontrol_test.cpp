// The tree object: index paths and node keys, node records, the node
// action of the root, the select path and the limits of "OpenAll"; and the
// children of a node with their cache, class filter and sort mode.
#include "h/juxvaluearray.h"
#include "juxlib/attributeload.h"
#include "lists/testdata/treefixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::TreeBoolean;
using knav_testing::TreeInteger;
using knav_testing::TreeText;

class TreeControlTest : public knav_testing::TreeFixture {
 protected:
  static constexpr ObjectId kNoteClass = JuxLib::MakeId(500, 9621);
  static constexpr ObjectId kNoteA = JuxLib::MakeId(500, 9622);
  static constexpr ObjectId kNoteB = JuxLib::MakeId(500, 9623);
  static constexpr ObjectId kNoteIcon = JuxLib::MakeId(500, 9624);
  static constexpr ObjectId kFolderIcon = JuxLib::MakeId(500, 9625);

  void SetUp() override {
    TreeFixture::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Class(kNoteClass, "TreeNote", {JuxLib::Meta::kObject}, {JuxLib::Meta::kObjIcon});
    b.Object(kNoteA, kNoteClass, "notea");
    b.Object(kNoteB, kNoteClass, "noteb");
    b.Object(kNoteIcon, JuxLib::Meta::kComponentObject, "noteicon");
    b.Object(kFolderIcon, JuxLib::Meta::kComponentObject, "foldericon");
    b.Set(kLetters, JuxLib::Meta::kObjIcon, JuxLib::ModelBuilder::ObjectList({kFolderIcon}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Nodes with these objects, as the walk resolves them.
  static TreeNodeObjects Objects(const CJuxValue& node, const CJuxValue& view = {},
                                 const CJuxValue& value = {}) {
    TreeNodeObjects objects;
    objects.node_object = CJuxObject::FromValue(node);
    objects.view_object = CJuxObject::FromValue(view);
    objects.value_object = CJuxObject::FromValue(value);
    return objects;
  }

  // `count` children, child i with the "vx" `value_of(i)` (blank: none).
  static CJuxValueArray Children(std::uint32_t count,
                                 const std::function<CJuxValue(std::uint32_t)>& value_of) {
    CJuxValueArray children;
    for (std::uint32_t i = 0; i < count; ++i) {
      const CJuxValue value = value_of(i);
      EXPECT_EQ(children.Append(JuxLib::HasValue(value) ? Node({{"vx", value}}) : Node({})), S_OK);
    }
    return children;
  }

  // The "Action" method answers `children`; counts its calls.
  int ScriptChildren(const CJuxValueArray& children) {
    Script(kChildrenMethod, [this, children](JuxLib::CJuxMethod& method) {
      ++children_calls_;
      Answer(method, 1, children);
    });
    return 0;
  }

  int children_calls_ = 0;
};

// ---- Index paths and node keys

TEST_F(TreeControlTest, ATreeFieldNameStartsTheIndexKeysAndIdentifierTexts) {
  IndexPath path;
  ParseIndexPath(&path, "tree_3_1");
  ASSERT_EQ(path.count, 3u);
  EXPECT_EQ(std::vector<std::uint32_t>(path.entries.begin(), path.entries.begin() + 3),
            (std::vector<std::uint32_t>{0, 3, 1}));
  const std::uint32_t path_start = path.count;
  EXPECT_EQ(CXMLTree::IndexNodeKey(path, path_start), "[]");
  path.entries[path.count++] = 0;
  EXPECT_EQ(CXMLTree::IndexNodeKey(path, path_start), "[0]");
  EXPECT_EQ(FormatIndexPath(path, 0, '_').View(), "0_3_1_0");
  path.entries[path.count++] = 3;
  EXPECT_EQ(CXMLTree::IndexNodeKey(path, path_start), "[0,3]");
  auto tree = Tree();
  EXPECT_EQ(
      tree->MakeNodeKey(path, path_start, "-ignored", true, Objects(Object(kLetters)), nullptr),
      "[0,3]")
      << "without an open state every key is an index key";
}

TEST_F(TreeControlTest, ObjectKeysCountEarlierSiblingsAndNameTheViewObject) {
  auto tree = Tree();
  tree->open_state_active = 1;
  const IndexPath path;
  const std::string letters = Identification(kLetters);
  const std::string reports = Identification(kReports);
  CJuxValueArray siblings;
  struct Case {
    TreeNodeObjects objects;
    std::string key;
  };
  const Case cases[] = {
      {Objects(Object(kLetters)), "-R-" + letters},
      {Objects(Object(kReports)), "-R-" + reports},
      {Objects(Object(kLetters)), "-R-" + letters + ":1"},
      {Objects(Object(kLetters), Object(kReports)), "-R-" + letters + ":2-" + reports},
      // A value node names no view object.
      {Objects(Object(kReports), Object(kArchive), Object(kNoteA)), "-R-" + reports + ":1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tree->MakeNodeKey(path, 0, "-R", true, c.objects, &siblings), c.key);
  }
  EXPECT_EQ(siblings.GetCount(), 5u);
  // A walk that starts at a node keeps the start key; without one the node
  // is keyed under the empty key.
  EXPECT_EQ(tree->MakeNodeKey(path, 0, "-start", false, Objects(Object(kLetters)), nullptr),
            "-start");
  EXPECT_EQ(tree->MakeNodeKey(path, 0, "", false, Objects(Object(kLetters)), nullptr),
            "-" + letters);
}

TEST_F(TreeControlTest, NodesWithoutViewObjectBelowTheRootHandTheirChildrenOneMoreDash) {
  auto plain = Tree();
  auto structure = Tree({{"IsCTLStructure", TreeBoolean(false)}});
  EXPECT_EQ(plain->MakeChildParentKey("-a", 0, Objects(Object(kLetters))), "-a");
  EXPECT_EQ(plain->MakeChildParentKey("-a", 1, Objects(Object(kLetters))), "-a-");
  EXPECT_EQ(plain->MakeChildParentKey("-a", 1, Objects(Object(kLetters), Object(kReports))), "-a");
  EXPECT_EQ(structure->MakeChildParentKey("-a", 1, Objects(Object(kLetters))), "-a")
      << "a structure tree, even with the parameter false";
}

// ---- Node records

TEST_F(TreeControlTest, InheritingNodesShowAnAttributeAsAValueOfTheirAncestor) {
  const TreeNodeRecord root{nullptr, Object(kRoot), {}};
  struct Case {
    const char* name;
    JuxLib::CJuxDictionary args;
    const TreeNodeRecord* parent;
    bool inherit;
    CJuxObject object;
    CJuxObject value_object;
  };
  const Case cases[] = {
      {"an object node", Node({{"ox", Object(kLetters)}, {"vx", Object(kArchive)}}), &root, true,
       Object(kLetters), Object(kArchive)},
      {"an attribute inherited", Node({{"ox", Object(kNotes)}}), &root, true, {}, Object(kNotes)},
      {"without inherit", Node({{"ox", Object(kNotes)}}), &root, false, Object(kNotes), {}},
      {"at the root", Node({{"ox", Object(kNotes)}}), nullptr, true, Object(kNotes), {}},
      {"no attribute", Node({{"ox", Object(kLetters)}}), &root, true, Object(kLetters), {}},
  };
  for (const Case& c : cases) {
    TreeNodeRecord record;
    record.Init(c.parent, c.args, c.inherit);
    EXPECT_EQ(record.parent, c.parent) << c.name;
    EXPECT_EQ(JuxLib::HasValue(record.object), JuxLib::HasValue(c.object)) << c.name;
    EXPECT_TRUE(!JuxLib::HasValue(c.object) || record.object == c.object) << c.name;
    EXPECT_EQ(JuxLib::HasValue(record.value_object), JuxLib::HasValue(c.value_object)) << c.name;
    EXPECT_TRUE(!JuxLib::HasValue(c.value_object) || record.value_object == c.value_object)
        << c.name;
  }
}

TEST_F(TreeControlTest, AValueNodeResolvesToItsAncestorsObjectsAndPreloadsEachLevel) {
  // root (ox) > letters (ox, vx archive) > value (vx note A) > value (no vx)
  const TreeNodeRecord root{nullptr, Object(kRoot), {}};
  const TreeNodeRecord letters{&root, Object(kLetters), Object(kArchive)};
  const TreeNodeRecord value{&letters, {}, Object(kNoteA)};
  const TreeNodeRecord inner{&value, {}, {}};
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  JuxLib::LastAttributeLoad() = {};
  TreeNodeObjects objects;
  EXPECT_EQ(inner.Resolve(-1, transaction, &objects), S_OK);
  EXPECT_TRUE(objects.node_object == Object(kLetters));
  EXPECT_TRUE(objects.view_object == Object(kArchive));
  EXPECT_TRUE(objects.value_object == Object(kNoteA));
  EXPECT_TRUE(objects.parent_object == Object(kRoot));
  const JuxLib::AttributeLoad& load = JuxLib::LastAttributeLoad();
  EXPECT_EQ(load.calls, 3u) << "one load per level";
  EXPECT_EQ(load.objects, 4u);
  EXPECT_EQ(load.attributes, (std::vector<ObjectId>{
                                 JuxId_objlabel, JuxId_objicon, JuxId_attrstopopen, JuxId_attrplain,
                                 JuxId_objfonteffect, JuxId_objstatenumber, JuxId_attrsortorder}));
  // The node's own objects come first: an object node's value object stays.
  TreeNodeObjects own;
  EXPECT_EQ(letters.Resolve(-1, transaction, &own), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(own.value_object));
  EXPECT_TRUE(own.parent_object == Object(kRoot));
  // A chain without objects loads nothing.
  JuxLib::LastAttributeLoad() = {};
  const TreeNodeRecord empty;
  TreeNodeObjects none;
  EXPECT_EQ(empty.Resolve(-1, transaction, &none), S_OK);
  EXPECT_EQ(JuxLib::LastAttributeLoad().calls, 0u);
}

TEST_F(TreeControlTest, DefaultTextsAndIconsComeFromTheNearestObjects) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const TreeNodeRecord root{nullptr, Object(kRoot), {}};
  const TreeNodeRecord value{&root, {}, Object(kNoteA)};
  const TreeNodeRecord orphan{nullptr, {}, Object(kNoteB)};
  const TreeNodeRecord empty;
  struct TextCase {
    const TreeNodeRecord* record;
    CJuxValue given;
    std::string text;
  };
  const TextCase texts[] = {
      {&value, {}, "root"},
      {&orphan, {}, "noteb"},
      {&empty, {}, ""},
      {&value, TreeText("own"), "own"},
  };
  for (const TextCase& c : texts) {
    CJuxValue text = c.given;
    EXPECT_EQ(c.record->GetDefaultText(transaction, &text), S_OK);
    EXPECT_EQ(JuxLib::CJuxString::ToString(text), c.text);
  }

  // The generic value symbols give the tree's own.
  struct IconCase {
    ObjectId note_icon;  // 0: none
    const TreeNodeRecord record;
    CJuxValue given;
    CJuxObject icon;
  };
  const IconCase icons[] = {
      {JuxId_SymbolValueList, {nullptr, {}, Object(kNoteA)}, {}, *JuxRef_SymbolTreeValue()},
      {JuxId_SymbolValue, {nullptr, {}, Object(kNoteA)}, {}, *JuxRef_SymbolTreeValue()},
      {JuxId_SymbolValueEntry, {nullptr, {}, Object(kNoteA)}, {}, *JuxRef_SymbolTreeValue()},
      {kNoteIcon, {nullptr, {}, Object(kNoteA)}, {}, Object(kNoteIcon)},
      {kNoteIcon, {nullptr, Object(kLetters), Object(kNoteA)}, {}, Object(kFolderIcon)},
      {kNoteIcon, {nullptr, Object(kLetters), {}}, Object(kNoteIcon), Object(kNoteIcon)},
      {0, {nullptr, {}, Object(kNoteA)}, {}, {}},
  };
  for (const IconCase& c : icons) {
    JuxLib::ModelBuilder b;
    b.Set(kNoteA, JuxLib::Meta::kObjIcon,
          c.note_icon != 0 ? JuxLib::ModelBuilder::ObjectList({c.note_icon})
                           : CJuxValue(CJuxValueArray()));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    CJuxValue icon = c.given;
    EXPECT_EQ(c.record.ResolveIcon(transaction, &icon), S_OK);
    EXPECT_EQ(JuxLib::CJuxString::ToString(CJuxObject::FromValue(icon).GetAddress()),
              JuxLib::CJuxString::ToString(c.icon.GetAddress()));
  }
}

// ---- The root's node action, the select path and the limits

TEST_F(TreeControlTest, ANodeActionMergesTheSetEntriesOfItsDictionary) {
  auto tree = Tree();
  CJuxValue argument;
  Script(kChildrenMethod, [&](JuxLib::CJuxMethod& method) {
    argument = JuxLib::GetParameterValue(method, 2);
    Answer(method, 1,
           Node({{"ox", Object(kLetters)},
                 {"sx", TreeText("Letters")},
                 {"ca", TreeText("open()")},
                 {"ix", TreeText("7")}}));
  });
  JuxLib::CJuxDictionary args = Node({{"ox", Object(kRoot)}, {"vx", Object(kArchive)}});
  EXPECT_EQ(tree->ApplyNodeAction(&args, Object(kChildrenMethod), Object(kRoot), Object(kNoteA)),
            S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(argument) == Object(kNoteA));
  EXPECT_TRUE(CJuxObject::FromValue(args.GetEntry("ox")) == Object(kLetters));
  EXPECT_TRUE(CJuxObject::FromValue(args.GetEntry("vx")) == Object(kArchive)) << "not answered";
  EXPECT_EQ(JuxLib::CJuxString::ToString(args.GetEntry("sx")), "Letters");
  EXPECT_EQ(JuxLib::CJuxString::ToString(args.GetEntry("ca")), "open()");
  EXPECT_FALSE(args.HasEntry("ix")) << "not an entry a node action sets";

  // No dictionary, or no implementation, leaves the arguments.
  Script(kChildrenMethod, [&](JuxLib::CJuxMethod& method) { Answer(method, 1, TreeText("x")); });
  JuxLib::CJuxDictionary kept = Node({{"sx", TreeText("kept")}});
  EXPECT_EQ(tree->ApplyNodeAction(&kept, Object(kChildrenMethod), Object(kRoot), {}), S_OK);
  JuxLib::ActionRegistry::Get().Reset();
  EXPECT_EQ(tree->ApplyNodeAction(&kept, Object(kChildrenMethod), Object(kRoot), {}), S_OK);
  EXPECT_EQ(kept.GetEntryCount(), 1u);
  EXPECT_EQ(JuxLib::CJuxString::ToString(kept.GetEntry("sx")), "kept");
}

TEST_F(TreeControlTest, TheSelectPathHoldsTheObjectsItsAddressesName) {
  const std::string path = JuxLib::CJuxString::ToString(Object(kLetters).GetAddress()) +
                           "|JUX|letters|JUX.1.1.1.999999|" +
                           JuxLib::CJuxString::ToString(Object(kReports).GetAddress());
  auto tree = Tree({{"SelectObjPath", TreeText(path.c_str())}});
  EXPECT_EQ(tree->LoadSelectObjPath(), S_OK);
  ASSERT_EQ(tree->select_path.GetCount(), 2u);
  EXPECT_TRUE(CJuxObject::FromValue(tree->select_path[0]) == Object(kLetters));
  EXPECT_TRUE(CJuxObject::FromValue(tree->select_path[1]) == Object(kReports));
  // Without the parameter the path stays.
  auto unchanged = Tree();
  unchanged->select_path = CJuxValueArray::FromObject(Object(kRoot));
  EXPECT_EQ(unchanged->LoadSelectObjPath(), S_OK);
  EXPECT_EQ(unchanged->select_path.GetCount(), 1u);
}

TEST_F(TreeControlTest, OpenAllStopsAtItsDepthAndNodeLimits) {
  auto tree = Tree();
  tree->open_all_max_depth = TreeInteger(10);
  tree->open_all_max_nodes = TreeInteger(1000);
  struct Case {
    bool depth_test;
    std::int64_t number;
    bool open_all;
    bool passes;
    ObjectId error;  // 0: none
  };
  const Case cases[] = {
      {true, 101, false, false, 0},
      {true, 101, true, false, 0},
      {true, 100, false, true, 0},
      {true, 10, true, true, 0},
      {true, 11, true, false, JuxId_ErrOpenAllTooDeep},
      {false, 1000, true, true, 0},
      {false, 1001, true, false, JuxId_ErrOpenAllTooMany},
      {false, 5000, false, true, 0},
  };
  for (const Case& c : cases) {
    CJuxObject error;
    const bool passes = c.depth_test ? tree->CheckOpenAllDepth(c.number, c.open_all, &error)
                                     : tree->CheckOpenAllCount(c.number, c.open_all, &error);
    EXPECT_EQ(passes, c.passes) << c.number;
    EXPECT_EQ(JuxLib::HasValue(error), c.error != 0) << c.number;
    if (c.error != 0) {
      EXPECT_TRUE(error == Object(c.error)) << c.number;
    }
  }
}

TEST_F(TreeControlTest, PassiveNodesAndInheritingOnesWithoutBitTenAreNotActive) {
  auto tree = Tree();
  struct Case {
    std::uint32_t node_flags;
    std::uint64_t control_flags;
    bool active;
  };
  const Case cases[] = {
      {0, 0, true},
      {CXMLTree::kNodeLoaded | CXMLTree::kNodeOpen, 0, true},
      {CXMLTree::kNodePassive, CXMLTree::kFlagGroups, false},
      {CXMLTree::kNodeInherits, 0, false},
      {CXMLTree::kNodeInherits, CXMLTree::kFlagGroups, true},
  };
  for (const Case& c : cases) {
    site->flags = c.control_flags;
    EXPECT_EQ(tree->ResetState(0, 0, nullptr, false, true), S_OK);
    EXPECT_EQ(tree->IsActiveNode(c.node_flags), c.active) << c.node_flags;
  }
  // The node flags travel with the node arguments through a list.
  const CJuxValueArray children = CJuxValueArray::FromDictionaries(
      std::vector<CJuxValue>{Node({}, CXMLTree::kNodeOpen | CXMLTree::kNodePassive)}.data(), 1);
  EXPECT_EQ(JuxLib::CJuxDictionary::FromValue(children[0]).GetFlags(),
            CXMLTree::kNodeOpen | CXMLTree::kNodePassive);
}

TEST_F(TreeControlTest, AListContainsAnObjectTheSearchFindsFromItsStart) {
  const CJuxValue objects[] = {Object(kReports), Object(kLetters)};
  const CJuxValueArray list = CJuxValueArray::FromObjects(objects, 2);
  EXPECT_TRUE(ValueArrayContainsObject(list, Object(kLetters)));
  EXPECT_FALSE(ValueArrayContainsObject(list, Object(kArchive)));
  EXPECT_FALSE(ValueArrayContainsObject(CJuxValueArray(), Object(kLetters)));
}

// ---- Children

TEST_F(TreeControlTest, AStructureTreeFindsTheCommonValueObjectAndWhetherValuesAreMissing) {
  // The notes attribute has a preparation object: its values can be counted.
  JuxLib::ModelBuilder b;
  b.Set(kNotes, JuxId_preparationobject, JuxLib::ModelBuilder::ObjectList({kArchive}));
  std::vector<ObjectId> notes(30, kNoteA);
  b.Set(kLetters, kNotes, JuxLib::ModelBuilder::ObjectList(notes));
  b.Set(kReports, kNotes,
        JuxLib::ModelBuilder::ObjectList(
            {kNoteA, kNoteB, kNoteA, kNoteB, kNoteA, kNoteB, kNoteA, kNoteB}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const CJuxValue notes_attribute = Object(kNotes);
  struct Case {
    const char* name;
    ObjectId node;
    CJuxValueArray children;
    CJuxObject value_object;
    bool top_level;
    bool more;
  };
  const Case cases[] = {
      {"the first 20 of 25 share it",
       kLetters,
       Children(25, [&](std::uint32_t i) { return i < 20 ? notes_attribute : Object(kRoot); }),
       {},
       true,
       true},
      {"a first child without vx",
       kLetters,
       Children(25, [&](std::uint32_t i) { return i == 0 ? CJuxValue() : notes_attribute; }),
       {},
       true,
       false},
      {"the 20th differs",
       kLetters,
       Children(25, [&](std::uint32_t i) { return i == 19 ? Object(kRoot) : notes_attribute; }),
       {},
       true,
       false},
      {"below the top level",
       kLetters,
       Children(25, [&](std::uint32_t) { return notes_attribute; }),
       {},
       false,
       false},
      {"8 values, 5 children", kReports, Children(5, [](std::uint32_t) { return CJuxValue(); }),
       Object(kNotes), false, true},
      {"8 values, 8 children", kReports, Children(8, [](std::uint32_t) { return CJuxValue(); }),
       Object(kNotes), false, false},
  };
  for (const Case& c : cases) {
    ScriptChildren(c.children);
    auto tree = Tree({{"Action", Object(kChildrenMethod)}, {"IsCTLStructure", TreeBoolean(true)}});
    CJuxValueArray children;
    CJuxObject filter;
    JuxLib::CJuxBoolean more = JuxLib::CJuxBoolean::FromBool(false);
    EXPECT_EQ(tree->GetNodeChildren({}, &children, Object(c.node), c.value_object, &filter, &more,
                                    c.top_level),
              S_OK)
        << c.name;
    EXPECT_EQ(children.GetCount(), c.children.GetCount()) << c.name;
    EXPECT_EQ(more.ToBoolean(), c.more) << c.name;
  }
  // Without "IsCTLStructure" nothing is looked for.
  ScriptChildren(Children(5, [](std::uint32_t) { return CJuxValue(); }));
  auto plain = Tree({{"Action", Object(kChildrenMethod)}});
  CJuxValueArray children;
  CJuxObject filter;
  JuxLib::CJuxBoolean more = JuxLib::CJuxBoolean::FromBool(false);
  EXPECT_EQ(plain->GetNodeChildren({}, &children, Object(kReports), Object(kNotes), &filter, &more,
                                   false),
            S_OK);
  EXPECT_FALSE(more.ToBoolean());
}

TEST_F(TreeControlTest, TheConfiguredClassesFilterChildrenThatAreNumberedOnce) {
  static constexpr ObjectId kFilterEntry = JuxLib::MakeId(500, 9631);
  JuxLib::ModelBuilder b;
  b.AggregateType(kFilterEntry, "TreeFilterEntry", {JuxId_filterclass});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kFilterEntry));
  ASSERT_EQ(entry.SetAttributeValue(Object(JuxId_filterclass), Object(kNoteClass)), S_OK);
  CJuxValue asked;
  Script(JuxId_GetConfigurationValue, [&](JuxLib::CJuxMethod& method) {
    asked = JuxLib::GetParameterValue(method, 1);
    Answer(method, 2, CJuxValueArray::FromAggregate(entry));
  });
  // [A, B, C]: only A's value object is of the filter class.
  const JuxLib::CJuxDictionary a = Node({{"vx", Object(kNoteA)}, {"sx", TreeText("A")}});
  const JuxLib::CJuxDictionary b_node = Node({{"vx", Object(kLetters)}, {"sx", TreeText("B")}});
  const JuxLib::CJuxDictionary c = Node({{"sx", TreeText("C")}});
  const CJuxValue nodes[] = {a, b_node, c};
  ScriptChildren(CJuxValueArray::FromDictionaries(nodes, 3));
  auto tree = Tree({{"Action", Object(kChildrenMethod)}, {"FilterAttrDefs", TreeBoolean(true)}});
  CJuxValueArray children;
  CJuxObject filter;
  JuxLib::CJuxBoolean more;
  EXPECT_EQ(tree->GetNodeChildren({}, &children, Object(kRoot), {}, &filter, &more, true), S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(asked) == *JuxRef_treefilterclasses());
  ASSERT_EQ(children.GetCount(), 2u);
  for (std::uint32_t i = 0; i < 2; ++i) {
    const JuxLib::CJuxDictionary child = JuxLib::CJuxDictionary::FromValue(children[i]);
    EXPECT_EQ(JuxLib::CJuxString::ToString(child.GetEntry("sx")), i == 0 ? "B" : "C");
    EXPECT_EQ(child.GetEntryValue("ix").ToInteger(), i);
  }
}

TEST_F(TreeControlTest, ACachedNodeCallsNoMethodAndBringsBackItsFilter) {
  JuxLib::CJuxDictionary cache = JuxLib::CJuxRuntime::CreateDictionary();
  // The node flags come back with the child, produced and cached.
  ScriptChildren(CJuxValueArray::FromDictionaries(
      std::vector<CJuxValue>{Node({}, CXMLTree::kNodeOpen | CXMLTree::kNodeInherits)}.data(), 1));
  auto tree = Tree({{"Action", Object(kChildrenMethod)}});
  for (int round = 0; round < 2; ++round) {
    CJuxValueArray children;
    CJuxObject filter = Object(kArchive);
    JuxLib::CJuxBoolean more;
    EXPECT_EQ(tree->GetNodeChildren(cache, &children, Object(kLetters), Object(kNotes), &filter,
                                    &more, false),
              S_OK);
    EXPECT_EQ(children.GetCount(), 1u);
    EXPECT_EQ(JuxLib::CJuxDictionary::FromValue(children[0]).GetFlags(),
              CXMLTree::kNodeOpen | CXMLTree::kNodeInherits)
        << round;
    EXPECT_TRUE(filter == Object(kArchive)) << round;
  }
  EXPECT_EQ(children_calls_, 1);
  const std::string key = JuxLib::CJuxString::ToString(Object(kLetters).GetAddress()) + "-" +
                          JuxLib::CJuxString::ToString(Object(kNotes).GetAddress());
  EXPECT_TRUE(cache.HasEntry(key.c_str()));
  // Another value object, or no cache, asks again.
  CJuxValueArray children;
  CJuxObject filter;
  JuxLib::CJuxBoolean more;
  EXPECT_EQ(tree->GetNodeChildren(cache, &children, Object(kLetters), {}, &filter, &more, false),
            S_OK);
  EXPECT_EQ(
      tree->GetNodeChildren({}, &children, Object(kLetters), Object(kNotes), &filter, &more, false),
      S_OK);
  EXPECT_EQ(children_calls_, 3);
}

TEST_F(TreeControlTest, AnApplicationViewProducesChildrenWithTheTreesSortModeAndPeekValues) {
  static constexpr ObjectId kViewClass = JuxLib::MakeId(500, 9641);
  static constexpr ObjectId kView = JuxLib::MakeId(500, 9642);
  JuxLib::ModelBuilder b;
  b.Class(kViewClass, "TreeApplicationView", {JuxLib::Meta::kObject}, {});
  b.Object(kView, kViewClass, "treeview");
  b.Set(kNotes, JuxId_attrsortorder, JuxLib::CJuxEnum::FromInt64(2));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  std::vector<CJuxValue> passed(11);
  Script(JuxId_GetViewChildren, [&](JuxLib::CJuxMethod& method) {
    for (std::uint32_t i = 1; i <= 10; ++i) passed[i] = JuxLib::GetParameterValue(method, i);
    Answer(method, 4, CJuxValueArray::FromDictionaries(std::vector<CJuxValue>{Node({})}.data(), 1));
    Answer(method, 10, Object(kArchive));
  });
  auto tree = Tree({{"ApplicationView", Object(kView)}});
  tree->peek_value2 = Node({{"two", TreeInteger(2)}});
  struct Case {
    CJuxObject value_object;
    std::int64_t sort_mode;  // 0: not passed
  };
  for (const Case& c : {Case{Object(kNotes), 2}, Case{{}, 0}}) {
    CJuxValueArray children;
    CJuxObject filter;
    JuxLib::CJuxBoolean more;
    EXPECT_EQ(tree->GetNodeChildren({}, &children, Object(kLetters), c.value_object, &filter, &more,
                                    false),
              S_OK);
    EXPECT_EQ(children.GetCount(), 1u);
    EXPECT_TRUE(filter == Object(kArchive));
    EXPECT_TRUE(CJuxObject::FromValue(passed[3]) == Object(kLetters));
    EXPECT_EQ(passed[6].ToInteger(), c.sort_mode);
    EXPECT_EQ(JuxLib::HasValue(passed[6]), c.sort_mode != 0);
    EXPECT_EQ(JuxLib::CJuxDictionary::FromValue(passed[8]).GetEntryValue("two").ToInteger(), 2);
    EXPECT_FALSE(JuxLib::HasValue(passed[5]));
    EXPECT_FALSE(JuxLib::HasValue(passed[7]));
  }
}

TEST_F(TreeControlTest, TheSortModeIsTheParameterElseTheObjectsElseOne) {
  JuxLib::ModelBuilder b;
  b.Set(kNotes, JuxId_attrsortorder, JuxLib::CJuxEnum::FromInt64(2));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  struct Case {
    CJuxValue parameter;
    ObjectId object;
    std::int64_t mode;
  };
  const Case cases[] = {
      {{}, kLetters, 1},
      {{}, kNotes, 2},
      {JuxLib::CJuxEnum::FromInt64(3), kNotes, 3},
  };
  for (const Case& c : cases) {
    auto tree = JuxLib::HasValue(c.parameter) ? Tree({{"SortMode", c.parameter}}) : Tree();
    const JuxLib::CJuxEnum mode = tree->GetSortMode(Object(c.object));
    EXPECT_EQ(mode.GetTag(), JuxLib::JuxTag::kEnum);
    EXPECT_EQ(mode.ToInteger(), c.mode);
  }
}

}  // namespace
