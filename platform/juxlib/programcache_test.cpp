// A kept program is one parse per thread and schema generation: the same
// text shares it, another mode or a changed schema parses anew, and a text
// that does not parse keeps failing.
#include "juxlib/programcache.h"

#include "h/juxvaluearray.h"
#include "juxlib/expression.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/transaction.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

constexpr ObjectId kProgramHolder = MakeId(500, 9431);

CJuxValue Lines(const char* text) { return CJuxValueArray::FromString(CJuxString::FromCStr(text)); }

TEST(ProgramCacheTest, OneParseServesEveryCallUntilTheSchemaMoves) {
  Testing::LoadMetaModel();
  const CJuxValue lines = Lines("2 * 3");
  const CJuxExpression first = KeptProgram(lines, kParseCompile);
  ASSERT_EQ(first.GetStatus(), S_OK);
  EXPECT_EQ(KeptProgram(Lines("2 * 3"), kParseCompile).GetImp(), first.GetImp());
  EXPECT_NE(KeptProgram(lines, kParseCompile | kParseKeepTokens).GetImp(), first.GetImp());
  EXPECT_EQ(KeptProgram(lines, kParseCompile)
                .Evaluate(CJuxTransaction(), CJuxValue(), CJuxValue(), 0, CJuxValue(), CJuxValue())
                .ToInteger(),
            6);

  ModelBuilder b;
  b.SetEntry("programcache");
  b.Object(kProgramHolder, Meta::kComponentObject);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const CJuxExpression after = KeptProgram(lines, kParseCompile);
  EXPECT_EQ(after.GetStatus(), S_OK);
  EXPECT_NE(after.GetImp(), first.GetImp());
}

TEST(ProgramCacheTest, ATextThatDoesNotParseKeepsItsFailureAndNoLinesParseNothing) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_LT(KeptProgram(Lines("(1 +"), kParseCompile).GetStatus(), 0) << round;
  }
  const CJuxExpression none = KeptProgram(CJuxValueArray(), kParseCompile);
  EXPECT_EQ(none.GetStatus(), S_FALSE);
  EXPECT_EQ(none.GetImp(), nullptr);
}

}  // namespace
}  // namespace JuxLib
