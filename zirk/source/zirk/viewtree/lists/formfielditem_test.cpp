/*
 * Tests how AddTreeNodeFromAggregate turns a form field aggregate into an item's label, attribute
 * path, flags and object tree nodes, and how the item access checks treat objects and their
 * versions. The fixture extends the document model with a form field type and the attributes the
 * cases read; Field and Nodes build the input values. Cases that need another model state commit
 * it through a ModelBuilder before they run the code under test.
 */
#include "viewtree/item/formfielditem.h"

#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "viewtree/lists/itemaccess.h"
#include "viewtree/scopes/objecttreenode.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

class FormFieldItemTest : public EvaluationTest {
 protected:
  static constexpr ObjectId kField = JuxLib::MakeId(500, 960);
  static constexpr ObjectId kForm = JuxLib::MakeId(500, 961);

  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.AggregateType(kField, "FormField",
                    {JuxId_columnpath, JuxId_fieldlabel, JuxId_columnwidth, JuxId_fieldlayout,
                     JuxId_fieldobjects, JuxId_fieldplain});
    b.AddClassAttributes(Meta::kAttributeDefinition,
                         {JuxId_attrchangeable, JuxId_attrplain, JuxId_attrmandatory,
                          JuxId_attrobjectnodes, JuxId_attrversionmode});
    b.AddClassAttributes(Meta::kIntegerType, {JuxId_typeobjectnodes});
    b.Object(kForm, Meta::Sys(405), "form");
    // Only the note is marked editable in versions. The title stays unmarked, which gives the
    // access test one attribute of each sort.
    b.Set(Documents::kNote, JuxId_attrversionmode, Objects({JuxId_VersionEditable}));
    // kOne is named twice and the folder object is put in nodes_ beforehand by the node test, so
    // this one list covers a repeat within the list and a repeat of an existing node.
    b.Set(Documents::kTitle, JuxId_attrobjectnodes, Nodes({kOne, Documents::kFolderObject, kOne}));
    // These nodes hang on a type instead of an attribute; the node test reaches them through the
    // pages attribute, which has none set here itself.
    b.Set(Meta::Sys(14), JuxId_typeobjectnodes, Nodes({kNine}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Wraps each object in an ObjectNode aggregate, keeping order and repeats, so that dropping
  // duplicates is left to the code under test.
  static CJuxValue Nodes(std::initializer_list<ObjectId> objects) {
    JuxLib::CJuxValueArray nodes;
    for (const ObjectId id : objects) {
      CJuxAggregate node = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_ObjectNode());
      node.SetAttributeValue(*JuxRef_nodeobject(), Object(id), 0);
      nodes.Append(node);
    }
    return nodes;
  }

  // A null label leaves the label attribute unset, which is what triggers the fallback to the
  // attribute's name. The plain attribute is never set, and the flag test relies on that.
  static CJuxValue Field(std::initializer_list<ObjectId> path, const char* label) {
    CJuxAggregate field = JuxLib::CJuxRuntime::CreateAggregate(Object(kField));
    field.SetAttribute(Object(JuxId_columnpath), Objects(path));
    if (label != nullptr) field.SetAttributeValue(*JuxRef_fieldlabel(), Text(label), 0);
    return field;
  }

  // Sets `attribute` to a boolean, or clears it.
  static void SetBoolean(ObjectId object, ObjectId attribute, std::optional<bool> value) {
    JuxLib::ModelBuilder b;
    // An empty value array stands for "unset", a state the cases tell apart from an explicit
    // false.
    b.Set(object, attribute,
          value ? CJuxValue(JuxLib::CJuxBoolean::FromBool(*value)) : JuxLib::CJuxValueArray());
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Handed to every AddTreeNodeFromAggregate call of a test, so nodes added for one item are still
  // there when the next item is built.
  std::vector<std::unique_ptr<ObjectTreeNode>> nodes_;
};

// The two-step path ends in the pages attribute, so its label is "pages" and not the owner's name.
// With neither label nor path the label is empty and the call still answers S_OK.
TEST_F(FormFieldItemTest, TheLabelIsTheFieldsElseTheNameOfThePathsLastAttribute) {
  const struct {
    std::initializer_list<ObjectId> path;
    const char* label;
    const char* expected;
    std::uint32_t steps;
  } cases[] = {
      {{Documents::kTitle}, "Heading", "Heading", 1},
      {{Documents::kOwner, Documents::kPages}, nullptr, "pages", 2},
      {{}, "Only", "Only", 0},
      {{}, nullptr, "", 0},
  };
  for (const auto& c : cases) {
    Item item(0, 0);
    EXPECT_EQ(AddTreeNodeFromAggregate(item, context_.transaction, Object(kForm),
                                       Field(c.path, c.label), nodes_, false, false),
              S_OK);
    EXPECT_EQ(item.label.View(), c.expected);
    EXPECT_EQ(item.attribute_path.GetCount(), c.steps) << c.expected;
    EXPECT_EQ(item.attribute_path.flags.GetCount(), c.steps) << "the lists stay parallel";
    EXPECT_TRUE(item.field_definition == Object(kForm));
  }
}

// The two attributes default differently: an unset plain still counts as plain, while an unset
// changeable counts as not changeable. So {true, unset} expects true and {unset, unset} expects
// false.
TEST_F(FormFieldItemTest, APlainFieldIsChangeableAndNotMarkedOtherwise) {
  const struct {
    std::optional<bool> changeable;
    std::optional<bool> plain;
    bool expected;
  } cases[] = {
      {true, std::nullopt, true},          {true, true, true},   {true, false, false},
      {std::nullopt, std::nullopt, false}, {false, true, false},
  };
  for (const auto& c : cases) {
    // Both attributes are written for every case, cleared ones included, because a committed value
    // would otherwise carry over from the case before.
    SetBoolean(Documents::kPages, JuxId_attrchangeable, c.changeable);
    SetBoolean(Documents::kPages, JuxId_attrplain, c.plain);
    for (const bool first_flag : {false, true}) {
      Item item(0, 0);
      AddTreeNodeFromAggregate(item, context_.transaction, Object(kForm),
                               Field({Documents::kPages}, nullptr), nodes_, first_flag, true);
      EXPECT_EQ(item.plain_field, c.expected);
      EXPECT_EQ(item.attribute_path.flags[0].ToBoolean(), c.expected) << "the path's flag";
      // The first flag alone is not enough: plain_input also needs the field to be plain, so it
      // stays false for an unchangeable attribute with the flag set.
      EXPECT_EQ(item.plain_input, first_flag && c.expected);
      EXPECT_TRUE(item.not_plain) << "the field does not say it is plain";
      EXPECT_TRUE(item.second_flag);
    }
  }
}

TEST_F(FormFieldItemTest, AnObjectGetsOneNodeHoweverOftenItIsNamed) {
  // Starts the list with the folder's node. The title then names kOne, the folder and kOne again
  // but adds just one node, and the pages add kNine, which gives folder, kOne, kNine.
  nodes_.push_back(std::make_unique<ObjectTreeNode>());
  nodes_.back()->Init(context_.transaction, Object(Documents::kFolderObject));
  Item item(0, 0);
  AddTreeNodeFromAggregate(item, context_.transaction, Object(kForm),
                           Field({Documents::kTitle}, nullptr), nodes_, false, false);
  Item counted(0, 0);
  AddTreeNodeFromAggregate(counted, context_.transaction, Object(kForm),
                           Field({Documents::kPages}, nullptr), nodes_, false, false);
  std::vector<ObjectId> ids;
  for (const auto& node : nodes_) ids.push_back(node->object.GetID());
  EXPECT_EQ(ids, (std::vector<ObjectId>{Documents::kFolderObject, kOne, kNine}))
      << "the title's own nodes, then the nodes of the pages' type";
}

TEST_F(FormFieldItemTest, AVersionKeepsOnlyAttributesThatMayChangeInVersionsWritable) {
  // The second part of the id is the version number; 1 makes this a version of the letter, while
  // the plain object has number 0.
  const CJuxObject version = JuxLib::Store::Get().MakeObject({Documents::kLetterObject, 1});
  const struct {
    const char* what;
    CJuxValue object;
    std::initializer_list<ObjectId> path;
    HRESULT read;
    HRESULT write;
  } cases[] = {
      {"the object", Object(Documents::kLetterObject), {Documents::kTitle}, S_OK, S_OK},
      {"a version refuses the title", version, {Documents::kTitle}, S_OK, S_FALSE},
      {"the note may change in versions", version, {Documents::kNote}, S_OK, S_OK},
      {"no attribute", version, {}, S_OK, S_OK},
      {"no object", CJuxValue(), {Documents::kTitle}, S_OK, S_OK},
  };
  for (const auto& c : cases) {
    context_.object = c.object;
    AttributePath path;
    for (const ObjectId id : c.path) path.Append(Object(id), true, 0);
    EXPECT_EQ(CheckItemReadAccess(context_, path), c.read) << c.what;
    EXPECT_EQ(CheckItemWriteAccess(context_, path), c.write) << c.what;
  }
  // Clears the mode that SetUp gave the note. The same version and attribute that passed above
  // must now be refused, which shows that an unset mode does not permit the change.
  JuxLib::ModelBuilder b;
  b.Set(Documents::kNote, JuxId_attrversionmode, JuxLib::CJuxValueArray());
  ASSERT_TRUE(b.Commit()) << b.GetError();
  context_.object = version;
  AttributePath note;
  note.Append(Object(Documents::kNote), true, 0);
  EXPECT_EQ(CheckItemWriteAccess(context_, note), S_FALSE)
      << "a note that may change in versions but is not marked editable there";
}

}  // namespace
