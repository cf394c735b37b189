#include "juxlib/kernelerror.h"

#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

constexpr ObjectId kError = MakeId(500, 70);

// Each thread keeps the codes it raised: a commit that changes one must not
// leave the old code behind.
TEST(KernelErrorTest, RaisedCodesFollowCommits) {
  Testing::LoadMetaModel();
  ModelBuilder first;
  first.Component(MakeId(500, 1), "TEST", 1, 500);
  first.Error(kError, "ErrKept", {}, E_ACCESSDENIED);
  ASSERT_TRUE(first.Commit()) << first.GetError();
  EXPECT_EQ(RaiseKernelError(kError), E_ACCESSDENIED);
  EXPECT_EQ(RaiseKernelError(kError), E_ACCESSDENIED) << "kept";

  ModelBuilder second;
  second.Set(kError, Meta::kErrorCode, CJuxInteger::FromInt64(E_INVALIDARG));
  ASSERT_TRUE(second.Commit()) << second.GetError();
  EXPECT_EQ(RaiseKernelError(kError), E_INVALIDARG);
  EXPECT_EQ(GetKernelError().code, E_INVALIDARG);
}

}  // namespace
}  // namespace JuxLib
