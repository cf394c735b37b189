#include "resources/languages/languagecache.h"

#include "resources/testing/languagetest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class LanguageCacheTest : public LanguageTest {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    MakeLanguages(kEnglish);
    Login(kAnna);
  }

  static std::string Find(std::string_view text) {
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    return Address(GetLanguage(S_OK, transaction, text));
  }
};

TEST_F(LanguageCacheTest, OneEntryPerTextWhateverItsCaseBlankIncluded) {
  EXPECT_EQ(Find("de-AT,de;q=0.9"), Addr(kAustrian));
  EXPECT_EQ(Find("DE-at,DE;Q=0.9"), Addr(kAustrian));
  EXPECT_EQ(GetDomainLanguageCache().GetTextCount(), 1u);
  EXPECT_EQ(Find("fr,it"), "") << "nothing offered matches";
  EXPECT_EQ(Find("FR,IT"), "");
  EXPECT_EQ(GetDomainLanguageCache().GetTextCount(), 2u) << "a blank answer is kept too";
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetConfigurationValue).size(), 1u)
      << "the offered languages are read once";
}

TEST_F(LanguageCacheTest, TheTextMapStaysBounded) {
  for (std::size_t i = 0; i < LanguageCache::kMaxTexts + 50; ++i) {
    EXPECT_EQ(Find("x" + std::to_string(i) + ",de"), Addr(kGerman));
  }
  EXPECT_EQ(GetDomainLanguageCache().GetTextCount(), LanguageCache::kMaxTexts);
  EXPECT_EQ(Find("x5,de"), Addr(kGerman)) << "kept texts are still answered";
  EXPECT_EQ(Find("fr,en"), Addr(kEnglish)) << "new texts are still answered, not kept";
  EXPECT_EQ(GetDomainLanguageCache().GetTextCount(), LanguageCache::kMaxTexts);
}

TEST_F(LanguageCacheTest, LongTextsAreAnsweredNotKept) {
  const std::string long_text = std::string(LanguageCache::kMaxTextLength, ' ') + ",de";
  EXPECT_EQ(Find(long_text), Addr(kGerman));
  EXPECT_EQ(GetDomainLanguageCache().GetTextCount(), 0u);
}

// Threads look the same texts up for the first time while others insert.
TEST_F(LanguageCacheTest, ConcurrentFirstLookupsAgree) {
  constexpr int kThreads = 8;
  constexpr int kTexts = 64;
  std::atomic<int> mismatches{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      JuxLib::CJuxRuntime::BootStatic();
      JuxLib::CJuxRuntime::Login(Object(kAnna));
      while (!go.load()) std::this_thread::yield();
      for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < kTexts; ++i) {
          const int n = (i + t * 7) % kTexts;
          const bool german = n % 2 == 0;
          const std::string text = "q" + std::to_string(n) + (german ? ",de" : ",en");
          if (Find(text) != Addr(german ? kGerman : kEnglish)) ++mismatches;
        }
      }
    });
  }
  go.store(true);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(GetDomainLanguageCache().GetTextCount(), static_cast<std::size_t>(kTexts));
}

TEST_F(LanguageCacheTest, UseCaseTakesTheFirstTextAndAnswersAOneElementList) {
  struct Case {
    CJuxValue text;
    std::vector<std::string> expected;
  };
  JuxLib::CJuxValueArray texts;
  texts.Append(JuxLib::CJuxString::FromCStr("en"));
  texts.Append(JuxLib::CJuxString::FromCStr("de"));
  const Case cases[] = {
      {JuxLib::CJuxString::FromCStr("de-at"), {Addr(kAustrian)}},
      {texts, {Addr(kEnglish)}},
      {JuxLib::CJuxInteger::FromInt64(7), {}},
      {JuxLib::CJuxValueArray(), {}},
      {JuxLib::CJuxString::FromCStr("it"), {}},
  };
  for (const Case& c : cases) {
    HRESULT result = E_FAIL;
    const JuxLib::CJuxMethod method = Call(OVTZIRKGetLanguage, result, {c.text, CJuxValue()});
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(Addresses(JuxLib::GetParameter(method, 2)), c.expected);
  }
}

}  // namespace
