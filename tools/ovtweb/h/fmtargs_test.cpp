#include "h/fmtargs.h"

#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelfile.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/testing/session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TextArg = std::string_view;
using NumberArg = std::int64_t;

class ModelFmtArgsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadMetaModel();
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtzirk.json", error), S_OK)
        << error;
  }
};

TEST_F(ModelFmtArgsTest, FillsTheModelTextInTheUsersLanguage) {
  EXPECT_STREQ(FmtArgs(JuxStringRef_StrValueCount(), {TextArg(""), NumberArg{3}}).GetChars(),
               "3 values");
  EXPECT_STREQ(FmtArgs(JuxStringRef_StrRowOfRows(), {TextArg("5"), TextArg("12")}).GetChars(),
               "5 of 12");
  JuxLib::Testing::ScopedSession session;
  session.Set(0, JuxLib::Meta::Sys(192));
  EXPECT_STREQ(FmtArgs(JuxStringRef_StrValueCount(), {TextArg(""), NumberArg{3}}).GetChars(),
               "3 Werte");
}

TEST_F(ModelFmtArgsTest, AMisfitArgumentLeavesItsSpecifier) {
  EXPECT_STREQ(FmtArgs(JuxStringRef_StrValueCount(), {NumberArg{3}}).GetChars(), "%s%d values");
  EXPECT_STREQ(FmtArgs(nullptr, {NumberArg{3}}).GetChars(), "");
}

}  // namespace
