/*
 * Checks the expression cache at three levels: the bare hash and chains, the per-thread instance,
 * and evaluations that go through EvaluateExpressionText. The evaluation tests share the cache of
 * the test thread, which outlives a single test, so they compare entry counts with a count taken
 * at the start and use texts of their own. The last fixture covers the choice between one value
 * and a list.
 */
#include "state/expressioncache.h"

#include "juxlib/store.h"
#include "language/expressions/expressiontext.h"
#include "language/testing/eventlogfile.h"
#include "language/testing/steptextmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using JuxLib::CJuxValue;

TEST(ExpressionCacheTest, BucketsHashTheFirstCharactersAsSignedBytes) {
  EXPECT_EQ(ExpressionCache::BucketOf(""), 0u);
  // One character is its own hash: 'a' is 97, below the 997 buckets.
  EXPECT_EQ(ExpressionCache::BucketOf("a"), 97u);
  // Read as an unsigned byte, this character would land in bucket 255 instead.
  EXPECT_EQ(ExpressionCache::BucketOf("\xff"), 965u);  // 0xffffffff % 997
  const std::string prefix(ExpressionCache::kHashedLength, 'x');
  // The 254 x's use up the hashed length, so the differing last character is not read.
  EXPECT_EQ(ExpressionCache::BucketOf(prefix + "a"), ExpressionCache::BucketOf(prefix + "b"));
}

TEST(ExpressionCacheTest, EachTextHasOneEntryTellingApartTextsOfOneBucket) {
  ExpressionCache cache;
  const std::string prefix(ExpressionCache::kHashedLength, 'x');
  // Both texts fall into one bucket, so only the full compare can tell them apart.
  CachedExpression& a = cache.Lookup(prefix + "a");
  CachedExpression& b = cache.Lookup(prefix + "b");
  EXPECT_NE(&a, &b);
  EXPECT_EQ(&cache.Lookup(prefix + "a"), &a);
  EXPECT_EQ(&cache.Lookup(prefix + "b"), &b);
  // Four lookups made two entries; a repeated text adds none.
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_FALSE(a.IsParsed());
}

TEST(ExpressionCacheTest, EveryThreadHasACacheOfItsOwn) {
  // This cache exists during the whole life of the other thread's cache, so the two addresses
  // cannot coincide by reuse of memory.
  ExpressionCache* mine = GetExpressionCache().get();
  const std::uint32_t before = mine->Count();
  mine->Lookup("a thread's own text");
  const ExpressionCache* theirs = nullptr;
  std::uint32_t their_count = 0;
  std::thread([&] {
    theirs = GetExpressionCache().get();
    their_count = GetExpressionCache()->Count();
    GetExpressionCache()->Lookup("2 + 2");
  }).join();
  // The join comes first, so the values the other thread wrote can be read here without a lock.
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(their_count, 0u);
  EXPECT_EQ(GetExpressionCache().get(), mine);
  // Only this thread's text counts; the "2 + 2" of the other thread went elsewhere.
  EXPECT_EQ(mine->Count(), before + 1);
}

class CachedEvaluationTest : public StepTextModel::Fixture {
 protected:
  HRESULT Evaluate(const char* text, CJuxValue& out) {
    CJuxValue this_object = StepTextModel::Object(StepTextModel::kApp);
    return EvaluateExpressionText(transaction_, CJuxValue(), variables_, this_object, CJuxValue(),
                                  text, out);
  }

  EventLogFile log_;
};

TEST_F(CachedEvaluationTest, ATextIsParsedOnceAndEveryEvaluationCounts) {
  const std::uint32_t before = GetExpressionCache()->Count();
  CJuxValue out;
  ASSERT_EQ(Evaluate("juxobj.objname", out), S_OK);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(out), "app");
  ASSERT_EQ(Evaluate("juxobj.objname", out), S_OK);
  // A lookup does not count as a use, so the count below stays at the two evaluations.
  const CachedExpression& entry = GetExpressionCache()->Lookup("juxobj.objname");
  EXPECT_TRUE(entry.IsParsed());
  EXPECT_EQ(entry.use_count(), 2u);
  EXPECT_EQ(GetExpressionCache()->Count(), before + 1);
}

TEST_F(CachedEvaluationTest, AFailingParseIsKeptAndAnswersAgainWithoutAReport) {
  const std::uint32_t before = GetExpressionCache()->Count();
  // A preset value shows that the failing evaluation blanks the result rather than leaving it
  // alone.
  CJuxValue out = JuxLib::CJuxString::FromCStr("untouched");
  const HRESULT first = Evaluate("(1 +", out);
  EXPECT_TRUE(FAILED(first));
  EXPECT_EQ(out.GetResult(), OLE_E_BLANK);
  CachedExpression& entry = GetExpressionCache()->Lookup("(1 +");
  // Parsed answers with the kept failure here; the entry is not parsed a second time.
  EXPECT_TRUE(FAILED(entry.Parsed().GetStatus()));
  EXPECT_EQ(Evaluate("(1 +", out), first);
  EXPECT_EQ(entry.use_count(), 2u);
  EXPECT_EQ(GetExpressionCache()->Count(), before + 1);
  EXPECT_TRUE(log_.Records().empty());
}

TEST_F(CachedEvaluationTest, AFailedEvaluationIsLoggedAndAnEmptyTextDoesNothing) {
  const std::uint32_t before = GetExpressionCache()->Count();
  CJuxValue out = JuxLib::CJuxString::FromCStr("untouched");
  // An empty text succeeds without touching the result or adding an entry.
  EXPECT_EQ(Evaluate("", out), S_OK);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(out), "untouched");
  EXPECT_EQ(GetExpressionCache()->Count(), before);

  // This text parses and fails only when evaluated, which, unlike a failing parse, writes a log
  // record.
  EXPECT_TRUE(FAILED(Evaluate("1 / 0", out)));
  EXPECT_EQ(out.GetResult(), OLE_E_BLANK);
  const std::vector<nlohmann::json> records = log_.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["id"], 111);
  EXPECT_EQ(records[0]["message"], "Error evaluating evaluate expression");
  EXPECT_EQ(records[0]["component"], "OVTZIRK");
  EXPECT_TRUE(records[0]["details"].contains("error"));
  EXPECT_TRUE(records[0]["details"].contains("errormessage"));
}

}  // namespace

namespace {

class ResultDefinitionTest : public StepTextModel::Fixture {};

TEST_F(ResultDefinitionTest, OneValueStaysAListUnlessItsDefinitionIsSingle) {
  const auto object = [](JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); };
  // An error value is not blank, yet it counts as having no value and so takes the same path as a
  // missing definition.
  const auto failed = [] {
    CJuxValue value;
    JuxLib::SetStatusValue(value, E_FAIL);
    return value;
  };
  const struct {
    const char* what;
    CJuxValue definition;
    bool multiple;
  } cases[] = {
      {"no definition", CJuxValue(), true},
      {"an error value", failed(), true},
      {"a single type", object(JuxLib::MakeId(1, 11)), false},
      {"a multiple type", object(JuxLib::MakeId(1, 12)), true},
      {"a single attribute", object(JuxLib::MakeId(1, 51)), false},
      {"a multiple attribute", object(JuxLib::MakeId(1, 438)), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResultIsMultiValued(transaction_, c.definition), c.multiple) << c.what;
  }
}

}  // namespace
