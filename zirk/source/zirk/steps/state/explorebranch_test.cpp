#include "state/explorebranch.h"

#include "juxlib/juxruntime.h"
#include "steps/stack/engstack.h"
#include "steps/state/engstate.h"
#include "viewtree/testing/propertymodel.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;

class ExploreBranchTest : public PropertyModel::Fixture {};

TEST_F(ExploreBranchTest, TheOutermostFrameThatShowsAViewDecides) {
  const JuxLib::CJuxObject explore = PropertyModel::Object(MakeId(500, 7110));
  const JuxLib::CJuxObject plain = PropertyModel::Object(MakeId(500, 7111));
  JuxLib::ModelBuilder b;
  b.Object(explore.GetID(), JuxId_ApplicationView, "explore");
  b.Object(plain.GetID(), JuxId_ApplicationView, "plain");
  // Property 36 without targets marks an explore branch.
  b.Set(explore.GetID(), JuxId_viewproperties,
        PropertyModel::List({PropertyModel::Property(36, nullptr)}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const JuxLib::CJuxTransaction transaction;
  EngineState state(S_OK, transaction, CJuxValue(), JuxLib::CJuxObject(), CJuxValueArray(),
                    CJuxValue());
  EXPECT_FALSE(IsExploreBranch(state)) << "no frame";
  EngineStack outer(state, S_OK, transaction, nullptr, JuxLib::CJuxObject(), CJuxValueArray(),
                    JuxLib::CJuxRuntime::CreateDictionary(), 0, 0, CJuxValue(), CJuxValue());
  EngineStack inner(outer, CJuxValueArray(), 1, CJuxValue(), CJuxValue());
  EXPECT_FALSE(IsExploreBranch(state)) << "no frame shows a view";
  inner.current_view = explore;
  EXPECT_TRUE(IsExploreBranch(state)) << "the only view";
  outer.current_view = plain;
  EXPECT_FALSE(IsExploreBranch(state)) << "the outer view decides";
  inner.current_view = plain;
  outer.current_view = explore;
  EXPECT_TRUE(IsExploreBranch(state));
}

}  // namespace
