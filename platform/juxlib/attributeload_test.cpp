/*
 * Tests the attribute load calls through the record they leave for the calling thread. Each test
 * starts with the documents model loaded and an empty record, issues loads in a new transaction,
 * and then compares the result codes, the kernel error and the recorded request.
 */
#include "juxlib/attributeload.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/testing/documents.h"
#include "juxlib/transaction.h"

#include <gtest/gtest.h>

#include <vector>

namespace JuxLib {
namespace {

using Testing::Documents;

// Fixture for the load calls. The record belongs to the thread and outlives a test, so SetUp
// empties it; otherwise the expected call counts would depend on which tests ran before.
class AttributeLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    LastAttributeLoad() = {};
  }

  static CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

  CJuxAggregate Path(const std::vector<ObjectId>& definitions) {
    CJuxAggregate path = CJuxAggregate::Create(Object(kLoadPathType));
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_EQ(
        path.SetAttribute(Object(kLoadPathDefinitions), ModelBuilder::ObjectList(definitions)),
        S_OK);
    return path;
  }

  HRESULT Load(const CJuxValue& objects) {
    const CJuxValue attributes = ModelBuilder::ObjectList({Documents::kTitle, Documents::kPages});
    return CJuxRuntime::LoadSpecificAttributesEx(transaction_, objects, attributes, attributes, 0);
  }

  // Each test gets its own fixture and so its own transaction; a load-path variable set in one
  // test is not set in the next.
  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

TEST_F(AttributeLoadTest, RecordsTheObjectsAttributesAndThePathsOfTheVariable) {
  const CJuxAggregate path = Path({Documents::kOwner, Documents::kTitle});
  ASSERT_EQ(transaction_.SetVariable(Object(kLoadPathComponent), kLoadPathVariable,
                                     Object(kLoadPathType), CJuxValueArray::FromAggregate(path)),
            S_OK);
  // The path and the attribute list name different definitions in a different order, so a mix-up
  // of the two would show below.
  EXPECT_EQ(Load(ModelBuilder::ObjectList({Documents::kLetterObject, Documents::kFolderObject})),
            S_OK);
  const AttributeLoad& load = LastAttributeLoad();
  EXPECT_EQ(load.calls, 1u);
  EXPECT_EQ(load.objects, 2u);
  EXPECT_EQ(load.attributes, (std::vector<ObjectId>{Documents::kTitle, Documents::kPages}));
  EXPECT_EQ(load.paths,
            (std::vector<std::vector<ObjectId>>{{Documents::kOwner, Documents::kTitle}}));
}

TEST_F(AttributeLoadTest, RefusesWhatIsNoObjectItSees) {
  EXPECT_EQ(Load(CJuxValueArray::FromString(CJuxString::FromCStr("letter"))), E_INVALIDARG);
  // This id names no object of the loaded model. It is a proper object value, so it passes the tag
  // check and fails the visibility check with a kernel error.
  const HRESULT unseen = Load(ModelBuilder::ObjectList({MakeId(500, 999)}));
  EXPECT_TRUE(FAILED(unseen));
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoObject);
  // An empty list has nothing to refuse. No variable was set in this transaction, so no paths are
  // recorded.
  EXPECT_EQ(Load(CJuxValueArray::InitEmpty()), S_OK);
  EXPECT_TRUE(LastAttributeLoad().paths.empty());
}

TEST_F(AttributeLoadTest, AllAttributesOfOneObjectAreAskedForAndTheObjectChecked) {
  EXPECT_EQ(CJuxRuntime::LoadAllAttributes(transaction_, Object(Documents::kLetterObject)), S_OK);
  EXPECT_TRUE(LastAttributeLoad().all);
  EXPECT_EQ(LastAttributeLoad().objects, 1u);
  // A single string is checked like a list of one element and fails by its tag.
  EXPECT_EQ(CJuxRuntime::LoadAllAttributes(transaction_, CJuxString::FromCStr("letter")),
            E_INVALIDARG);
  EXPECT_TRUE(FAILED(CJuxRuntime::LoadAllAttributes(transaction_, Object(MakeId(500, 999)))));
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoObject);
  EXPECT_EQ(Load(CJuxValueArray::InitEmpty()), S_OK);
  EXPECT_FALSE(LastAttributeLoad().all) << "a load of chosen attributes";
  // Three loads of all attributes and one of chosen ones make four; the two refused calls count as
  // well.
  EXPECT_EQ(LastAttributeLoad().calls, 4u);
}

// The short form passes its one list on as both lists, so the record and the refusal of a string
// must match those of the long form.
TEST_F(AttributeLoadTest, TheShortFormAsksForItsAttributesAndChecksItsObjects) {
  const CJuxValue attributes = ModelBuilder::ObjectList({Documents::kPages});
  EXPECT_EQ(CJuxRuntime::LoadSpecificAttributes(
                transaction_, ModelBuilder::ObjectList({Documents::kLetterObject}), attributes, 0),
            S_OK);
  EXPECT_EQ(LastAttributeLoad().attributes, (std::vector<ObjectId>{Documents::kPages}));
  EXPECT_EQ(LastAttributeLoad().objects, 1u);
  EXPECT_EQ(
      CJuxRuntime::LoadSpecificAttributes(
          transaction_, CJuxValueArray::FromString(CJuxString::FromCStr("letter")), attributes, 0),
      E_INVALIDARG);
}

}  // namespace
}  // namespace JuxLib
