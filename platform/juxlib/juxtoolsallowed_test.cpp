#include "juxlib/juxtoolsallowed.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

namespace JuxTools {
namespace {

using namespace JuxLib;
using Documents = Testing::Documents;

CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

CJuxValue Objects(std::initializer_list<CJuxValue> values) {
  CJuxValueArray list;
  for (const CJuxValue& value : values) list.Append(value);
  return list;
}

TEST(FilterAllowedObjectsTest, KeepsWhatTheUserMayReadInOrder) {
  Documents::Load();
  ASSERT_EQ(CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
  const CJuxTransaction transaction = CJuxRuntime::GetThreadTransaction();
  // anna (an editor) reads documents, not the folder; a ghost and a text go.
  CJuxValue objects = Objects({Object(Documents::kFolderObject), Object(Documents::kLetterObject),
                               Object(MakeId(500, 99999)), CJuxString::FromCStr("letter")});
  EXPECT_EQ(FilterAllowedObjects(transaction, objects, Object(Documents::kLetterObject),
                                 CJuxValue(), 2, nullptr, CJuxValue()),
            S_OK);
  ASSERT_EQ(objects.GetValueCount(), 1u);
  EXPECT_TRUE(CJuxObject::FromValue(objects.Scalar()) == Object(Documents::kLetterObject));

  // Offered through an object she may not read: refused, the list kept.
  CJuxValue offered = Objects({Object(Documents::kLetterObject)});
  EXPECT_EQ(FilterAllowedObjects(transaction, offered, Object(Documents::kFolderObject),
                                 CJuxValue(), 2, nullptr, CJuxValue()),
            GetErrorCode(Meta::kErrNoReadAccess));
  EXPECT_EQ(offered.GetValueCount(), 1u);
}

}  // namespace
}  // namespace JuxTools
