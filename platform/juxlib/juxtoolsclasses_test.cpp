/*
 * Runs the class tools against a small model of three classes in a chain, SubNode under Node under
 * Plain, with one object of each. The fixture commits that model before every test, and each test
 * then walks a table of cases through one transaction. The two tests of class flags first load a
 * further model from text, because the builder's classes carry no flags word. Failure messages
 * name the case, so a broken row can be told from its neighbours.
 */
#include "juxlib/juxtoolsclasses.h"

#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxTools {
namespace {

using namespace JuxLib;

// Nodes link to their parent node and, as plain objects, to a plain owner;
// sub-nodes are nodes.
constexpr ObjectId kNode = MakeId(500, 7400);
constexpr ObjectId kSubNode = MakeId(500, 7401);
constexpr ObjectId kPlain = MakeId(500, 7402);
constexpr ObjectId kParent = MakeId(500, 7403);
constexpr ObjectId kOwner = MakeId(500, 7404);
constexpr ObjectId kTitle = MakeId(500, 7405);
constexpr ObjectId kAnyLink = MakeId(500, 7406);
constexpr ObjectId kFirst = MakeId(500, 7407);
constexpr ObjectId kSecond = MakeId(500, 7408);
constexpr ObjectId kLoose = MakeId(500, 7409);
constexpr ObjectId kFile = MakeId(500, 7410);
constexpr ObjectId kSettings = MakeId(500, 7411);

// Gives a handle for whatever the id names: the tests use it for classes and attribute definitions
// as much as for node objects.
CJuxObject Node(ObjectId id) { return Store::Get().MakeObject(id); }

// A failed append is reported but does not stop the loop, so the list may then come back shorter
// than the ids given.
CJuxValueArray NodeList(std::initializer_list<ObjectId> ids) {
  CJuxValueArray list;
  for (ObjectId id : ids) EXPECT_EQ(S_OK, list.Append(Node(id)));
  return list;
}

class ClassToolsTest : public ::testing::Test {
 protected:
  // The meta model has to be loaded first, since Plain derives from its component object class.
  // The parent attribute names Node before that class is added; the builder takes such forward
  // references, and the assertion on Commit is where a bad definition shows up. A failure there
  // keeps the test body from running.
  void SetUp() override {
    Testing::LoadMetaModel();
    ModelBuilder b;
    b.SetEntry("classtools");
    b.Attribute(kParent, "parent", Meta::kObjectAttribute, kNode);
    b.Attribute(kOwner, "owner", Meta::kObjectAttribute, kPlain);
    b.Attribute(kTitle, "title", Meta::kStringAttribute);
    b.Attribute(kAnyLink, "anylink", Meta::kObjectAttribute);
    b.Attribute(kFile, "file", Meta::kContentAttribute);
    b.Attribute(kSettings, "settings", Meta::kDictionaryAttribute);
    b.Class(kPlain, "Plain", {Meta::kComponentObject}, {kOwner});
    b.Class(kNode, "Node", {kPlain}, {kTitle, kParent});
    b.Class(kSubNode, "SubNode", {kNode});
    b.Object(kFirst, kNode, "first");
    b.Object(kSecond, kSubNode, "second");
    b.Object(kLoose, kPlain, "loose");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Constructed with the fixture, so before SetUp commits the model; the tests nevertheless read
  // the committed objects through it.
  const CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

// Parent is the one row where both answers are true: a string can be compared but locates nothing.
// The object name is refused as one of the kernel's own attributes, and the object "first" because
// it is no attribute definition at all.
TEST_F(ClassToolsTest, SearchesCompareAllButContentsAndDictionariesAndLocateByObjects) {
  const struct {
    ObjectId attribute;
    bool searchable;
    bool locate;
  } rows[] = {{kTitle, true, false},     {kParent, true, true},          {kFile, false, false},
              {kSettings, false, false}, {Meta::kObjName, false, false}, {kFirst, false, false}};
  for (const auto& row : rows) {
    const CJuxObject attribute = Node(row.attribute);
    EXPECT_EQ(IsSearchableAttribute(transaction_, attribute), row.searchable) << row.attribute;
    EXPECT_EQ(IsLocateAttribute(transaction_, attribute), row.locate) << row.attribute;
  }
  EXPECT_FALSE(IsSearchableAttribute(transaction_, CJuxValue()));
}

// Parent names Node, so Node and SubNode pass while Plain, a base of Node, is refused. Owner names
// Plain, which SubNode reaches in two steps through Node. The untyped link accepts even the root
// class.
TEST_F(ClassToolsTest, AllowedClassesAreTheTargetClassAndItsDerivedOnes) {
  const struct {
    ObjectId attribute;
    ObjectId class_id;
    bool allowed;
  } cases[] = {
      {kParent, kNode, true},          {kParent, kSubNode, true},
      {kParent, kPlain, false},        {kParent, 0, false},
      {kOwner, kSubNode, true},        {kAnyLink, kPlain, true},
      {kAnyLink, Meta::kObject, true},
  };
  for (const auto& c : cases) {
    // Class id 0 marks the row that passes an unset value as the class; an attribute that names a
    // class must refuse it.
    const CJuxValue class_object = c.class_id != 0 ? CJuxValue(Node(c.class_id)) : CJuxValue();
    const HRESULT result =
        IsAllowedClass(transaction_, class_object, Node(kFirst), Node(c.attribute), 2, CJuxValue());
    // Compares with the exact kernel error, so a refusal for some other reason fails the test too.
    EXPECT_EQ(result, c.allowed ? S_OK : GetErrorCode(Meta::kErrInvalidValue))
        << c.attribute << " " << c.class_id;
  }
}

// SubNode would pass IsAllowedClass for the parent attribute, yet it must not be listed here: the
// answer holds one class or none.
TEST_F(ClassToolsTest, TheClassAnAttributeAllowsIsTheOneItsTypeNames) {
  const struct {
    const char* what;
    CJuxValue place;
    ObjectId attribute;
    ObjectId allowed;  // 0: none
  } cases[] = {
      {"the type's class, not its derived ones", Node(kFirst), kParent, kNode},
      {"an attribute naming no class allows the root", Node(kFirst), kAnyLink, Meta::kObject},
      {"a string attribute allows none", Node(kFirst), kTitle, 0},
      {"no place, none", CJuxValue(), kParent, 0},
      {"a place that is no object, none", CJuxString::FromCStr("first"), kParent, 0},
  };
  for (const auto& c : cases) {
    const CJuxValueArray allowed = GetAllowedClasses(transaction_, c.place, Node(c.attribute), 2);
    // Has to be fatal, because the next check indexes element 0, which an empty list does not
    // have.
    ASSERT_EQ(allowed.GetCount(), c.allowed != 0 ? 1u : 0u) << c.what;
    if (c.allowed != 0) {
      EXPECT_EQ(CJuxObject::FromValue(allowed[0]), Node(c.allowed)) << c.what;
    }
  }
}

// For "first" the class Node is read before its base Plain: title is dropped as a string, parent
// leads to a Node and owner to a Plain, which "first" also is, giving parent then owner. Adding
// "loose", a mere Plain, removes parent, since its class does not define that attribute. A string
// in place of the objects gives an empty list.
TEST_F(ClassToolsTest, HierarchyAttributesLeadEveryObjectToItsOwnKind) {
  const struct {
    CJuxValue objects;
    std::vector<ObjectId> attributes;
  } cases[] = {
      {NodeList({kFirst}), {kParent, kOwner}},  {NodeList({kFirst, kSecond}), {kParent, kOwner}},
      {NodeList({kSecond}), {kParent, kOwner}}, {NodeList({kLoose}), {kOwner}},
      {NodeList({kFirst, kLoose}), {kOwner}},   {NodeList({}), {}},
      {CJuxString::FromCStr("first"), {}},
  };
  for (const auto& c : cases) {
    const CJuxValueArray found =
        GetHierarchyAttributesForObjects(transaction_, Node(kParent), c.objects);
    // The ids are compared as a sequence, so the order of the attributes is checked along with
    // their presence.
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < found.GetCount(); ++i) {
      ids.push_back(CJuxObject::FromValue(found[i]).GetID());
    }
    EXPECT_EQ(ids, c.attributes) << c.objects.GetValueCount();
  }
}

// The flags sit on the class, in its "values", and are asked for through an object of it: object 3
// of component 2201 answers the 37 given to class 2. The last three rows all expect 0, whether the
// flags are absent or there is no object to ask.
TEST_F(ClassToolsTest, AnObjectsClassFlagsAreTheWordTheModelGivesItsClass) {
  std::string error;
  ASSERT_EQ(LoadModelText(R"({"format": 1,
      "components": [{"address": "JUX.1.2201.1.1", "name": "FLAGGED", "version": "1.2201"}],
      "classes": [{"address": "JUX.1.2201.1.2", "name": "Flagged", "base": ["JUX.1.1.1.405"],
                   "attributes": [], "values": {"classflags": 37}}],
      "objects": [{"address": "JUX.1.2201.1.3", "class": "FLAGGED:Flagged", "name": "flagged"}]})",
                          "flagged", error),
            S_OK)
      << error;
  const struct {
    const char* what;
    CJuxValue object;
    std::int64_t flags;
  } cases[] = {
      {"an object of a flagged class", Node(MakeId(2201, 3)), 37},
      {"a class the model gives no flags", Node(kFirst), 0},
      {"no object", CJuxString::FromCStr("flagged"), 0},
      {"an unset value", CJuxValue(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetClassFlags(transaction_, c.object), c.flags) << c.what;
}

// Box has the flags 5 (binary 101), which include the compound bit 0x1; Flat has 4 (binary 100),
// which does not. Every value is put to both functions to keep them apart: the box object is a
// compound but no compound class, and for the class Box itself it is the other way round.
TEST_F(ClassToolsTest, AnObjectIsACompoundWhenItsClassFlagsSayItHoldsObjects) {
  std::string error;
  ASSERT_EQ(LoadModelText(R"({"format": 1,
      "components": [{"address": "JUX.1.2202.1.1", "name": "COMPOUND", "version": "1.2202"}],
      "classes": [{"address": "JUX.1.2202.1.2", "name": "Box", "base": ["JUX.1.1.1.405"],
                   "attributes": [], "values": {"classflags": 5}},
                  {"address": "JUX.1.2202.1.3", "name": "Flat", "base": ["JUX.1.1.1.405"],
                   "attributes": [], "values": {"classflags": 4}}],
      "objects": [{"address": "JUX.1.2202.1.4", "class": "COMPOUND:Box", "name": "box"},
                  {"address": "JUX.1.2202.1.5", "class": "COMPOUND:Flat", "name": "flat"}]})",
                          "compound", error),
            S_OK)
      << error;
  const struct {
    const char* what;
    CJuxValue value;
    bool compound;
    bool compound_class;
  } cases[] = {
      {"an object of a class with the flag", Node(MakeId(2202, 4)), true, false},
      {"an object of a class with other flags", Node(MakeId(2202, 5)), false, false},
      {"the flagged class itself", Node(MakeId(2202, 2)), false, true},
      {"a class the model gives no flags", Node(kFirst), false, false},
      {"no object", CJuxString::FromCStr("box"), false, false},
      {"an unset value", CJuxValue(), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsCompound(transaction_, c.value), c.compound) << c.what;
    EXPECT_EQ(IsCompoundClass(transaction_, c.value), c.compound_class) << c.what;
  }
}

}  // namespace
}  // namespace JuxTools
