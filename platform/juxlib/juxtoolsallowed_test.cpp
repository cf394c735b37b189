/*
 * Tests the list filter and the list check with one user and one object hidden from her.
 * LoadSecret prepares this for each test: the sample documents, a class that a new role may read,
 * one instance of it, and the login. The transaction is fetched after that, so the rights asked
 * are those of the logged-in user.
 */
#include "juxlib/juxtoolsallowed.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

namespace JuxTools {
namespace {

using namespace JuxLib;
using Documents = Testing::Documents;

CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

// Uses EXPECT because a fatal assertion cannot stand in a function that returns a value.
CJuxValue Objects(std::initializer_list<CJuxValue> values) {
  CJuxValueArray list;
  for (const CJuxValue& value : values) EXPECT_EQ(S_OK, list.Append(value));
  return list;
}

// The documents with a secret only auditors read, anna logged in.
void LoadSecret() {
  Documents::Load();
  ModelBuilder b;
  b.Class(MakeId(500, 7310), "Secret", {Meta::kComponentObject});
  b.Object(MakeId(500, 7311), MakeId(500, 7310), "secret");
  // Nobody is put into this role here, so the grant below gives anna nothing.
  b.Role(MakeId(500, 7312), "auditors");
  b.Grant(MakeId(500, 7313), {MakeId(500, 7312)}, {MakeId(500, 7310)}, {Meta::kRightRead});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  ASSERT_EQ(CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
}

TEST(FilterAllowedObjectsTest, KeepsWhatTheUserMayReadInOrder) {
  // A fatal assertion inside LoadSecret leaves just that function; this wrapper makes the test
  // stop too.
  ASSERT_NO_FATAL_FAILURE(LoadSecret());
  const CJuxTransaction transaction = CJuxRuntime::GetThreadTransaction();
  // anna (an editor) reads documents, not the secret; a ghost and a text go.
  CJuxValue objects = Objects({Object(MakeId(500, 7311)), Object(Documents::kLetterObject),
                               Object(MakeId(500, 99999)), CJuxString::FromCStr("letter")});
  EXPECT_EQ(FilterAllowedObjects(transaction, objects, Object(Documents::kLetterObject),
                                 CJuxValue(), 2, nullptr, CJuxValue()),
            S_OK);
  ASSERT_EQ(objects.GetValueCount(), 1u);
  // One entry is left of four, and Scalar reads it out of the list.
  EXPECT_TRUE(CJuxObject::FromValue(objects.Scalar()) == Object(Documents::kLetterObject));

  // Offered through an object she may not read: refused, the list kept.
  CJuxValue offered = Objects({Object(Documents::kLetterObject)});
  EXPECT_EQ(FilterAllowedObjects(transaction, offered, Object(MakeId(500, 7311)), CJuxValue(), 2,
                                 nullptr, CJuxValue()),
            GetErrorCode(Meta::kErrNoReadAccess));
  EXPECT_EQ(offered.GetValueCount(), 1u);
}

TEST(TestAllowedObjectsTest, EveryObjectAndThePlaceMustBeReadable) {
  ASSERT_NO_FATAL_FAILURE(LoadSecret());
  const CJuxTransaction transaction = CJuxRuntime::GetThreadTransaction();
  const CJuxObject letter = Object(Documents::kLetterObject);
  const CJuxObject secret = Object(MakeId(500, 7311));
  // The HRESULT form of the kernel error, which is what the tools return.
  const HRESULT refused = GetErrorCode(Meta::kErrNoReadAccess);
  // An empty list passes by itself, so the third row shows that the target is checked on its own.
  // The fourth puts a readable letter first: the walk must go on to the secret behind it.
  const struct {
    const char* name;
    CJuxValue objects;
    CJuxValue target;
    HRESULT result;
  } cases[] = {
      {"a letter into the folder", Objects({letter}), Object(Documents::kFolderObject), S_OK},
      {"one object, no place", letter, CJuxValue(), S_OK},
      {"nothing into the secret", CJuxValueArray(), secret, refused},
      {"the secret", Objects({letter, secret}), CJuxValue(), refused},
      {"a text", Objects({CJuxString::FromCStr("letter")}), CJuxValue(), refused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        TestAllowedObjects(transaction, c.objects, c.target, CJuxValue(), 2, nullptr, CJuxValue()),
        c.result)
        << c.name;
  }
}

}  // namespace
}  // namespace JuxTools
