#include "juxlib/lookup.h"

#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/testing/documents.h"
#include "juxlib/transaction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace JuxLib {
namespace {

using Testing::Documents;

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }
};

TEST_F(LookupTest, ObjectsByAddressAndReference) {
  struct Case {
    const char* text;
    bool resolve;
    ObjectId expected;  // 0: blank
  } cases[] = {
      {"JUX.1.500.1.100", true, Documents::kLetterObject},
      {"TEST@1.500:letter", true, Documents::kLetterObject},
      {"TEST:letter", true, Documents::kLetterObject},
      {"JUX.1.500.1.999", true, 0},
      {"JUX.1.500.1.999", false, MakeId(500, 999)},
      {"letter", true, 0},
      {"JUX.1.500.1.100 OR 1=1", true, 0},
      {"", true, 0},
  };
  for (const Case& c : cases) {
    const CJuxObject object = CJuxRuntime::GetObjectA(c.text, c.resolve);
    EXPECT_EQ(object.GetID(), c.expected) << c.text;
    if (c.expected == 0) {
      EXPECT_EQ(object.GetResult(), OLE_E_BLANK) << c.text;
    }
  }
  EXPECT_EQ(CJuxRuntime::GetObjectA(nullptr, true).GetResult(), OLE_E_BLANK);
  EXPECT_EQ(
      CJuxRuntime::GetObjectA("JUX.1.500.1.100@2024-02-01T00:00:00", true).GetVersNr().ToInteger(),
      1);
}

// An identification is what row keys and the client's references carry
// back: it must name the very object or version it was made of.
TEST_F(LookupTest, IdentificationsReadBackToTheirObjectOrVersion) {
  const CJuxObject letter = CJuxRuntime::GetObjectA("JUX.1.500.1.100", true);
  const CJuxObject version = CJuxRuntime::GetObjectA("JUX.1.500.1.100@2024-02-01T00:00:00", true);
  ASSERT_EQ(version.GetVersNr().ToInteger(), 1);
  for (const CJuxObject& shown : {letter, version}) {
    const CJuxString identification = shown.GetIdentification();
    const CJuxObject back = CJuxRuntime::GetObject(identification.GetChars(), true);
    EXPECT_TRUE(back == shown) << identification.GetChars();
    EXPECT_EQ(back.GetVersNr().ToInteger(), shown.GetVersNr().ToInteger());
  }
  EXPECT_STREQ(version.GetIdentification().GetChars(), "JUX.1.500.1.100@v1");
  for (const char* missing : {"JUX.1.500.1.100@v2", "JUX.1.500.1.200@v1", "JUX.1.500.1.999"}) {
    EXPECT_EQ(CJuxRuntime::GetObject(missing, true).GetResult(), OLE_E_BLANK) << missing;
  }
}

TEST_F(LookupTest, ObjectListFromJoinedAddresses) {
  struct Case {
    const char* text;
    std::vector<ObjectId> expected;
  } cases[] = {
      {"JUX.1.500.1.100+TEST:folder", {Documents::kLetterObject, Documents::kFolderObject}},
      {"JUX.1.500.1.999+JUX.1.500.1.100+", {Documents::kLetterObject}},
      {"++", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const CJuxValue list = CJuxRuntime::GetObjects(CJuxTransaction(), c.text, true);
    std::vector<ObjectId> ids;
    const CJuxValue* data = CJuxValueArray::GetData(list);
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      ids.push_back(CJuxObject::FromValue(data[i]).GetID());
    }
    EXPECT_EQ(ids, c.expected) << c.text;
  }
  EXPECT_EQ(CJuxRuntime::GetObjects(CJuxTransaction(), nullptr, true).GetValueCount(), 0u);
}

TEST_F(LookupTest, ModelElementsByKind) {
  const CJuxObject document_class = Store::Get().MakeObject(Documents::kDocument);
  EXPECT_EQ(CJuxRuntime::GetComponentObject(document_class, "TEST:letter", true).GetID(),
            Documents::kLetterObject);
  EXPECT_FALSE(HasValue(CJuxRuntime::GetComponentObject(Store::Get().MakeObject(Documents::kFolder),
                                                        "TEST:letter", true)));
  EXPECT_EQ(CJuxRuntime::GetLanguage("German", false).GetID(), Meta::Sys(192));
  EXPECT_FALSE(HasValue(CJuxRuntime::GetLanguage("TEST:letter", false))) << "no language";
  EXPECT_EQ(CJuxRuntime::GetSoftwareComponent("TEST@1.500", true).GetID(), Documents::kComponent);
  EXPECT_EQ(CJuxRuntime::GetSoftwareComponent("NOTHERE@1.1001", true).GetTag(), JuxTag::kUnset);
  EXPECT_EQ(CJuxRuntime::GetAttributeDefinition("objname", true).GetID(), Meta::kObjName);
  EXPECT_EQ(CJuxRuntime::GetAttributeDefinition("TEST@1.500:title", true).GetID(),
            Documents::kTitle);
  EXPECT_EQ(CJuxRuntime::GetAttributeDefinition("TEST:letter", true).GetResult(), OLE_E_BLANK);
  EXPECT_EQ(CJuxRuntime::GetObjectClass("TEST:Letter", true).GetID(), Documents::kLetter);
  EXPECT_EQ(
      CJuxRuntime::GetBaseObjectClass(CJuxRuntime::GetObjectClass("TEST:Letter", true)).GetID(),
      Documents::kDocument);
  const CJuxValue derived = CJuxRuntime::GetDerivedObjectClasses(document_class);
  ASSERT_EQ(derived.GetValueCount(), 1u);
  EXPECT_EQ(CJuxObject::FromValue(derived).GetID(), Documents::kLetter);
  EXPECT_TRUE(HasValue(CJuxRuntime::CreateAggregate(Store::Get().MakeObject(Meta::kNames))));
  EXPECT_EQ(CJuxRuntime::CreateDictionary(9).GetFlags(), 9u);
}

}  // namespace
}  // namespace JuxLib
