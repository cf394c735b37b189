/*
 * Exercises the page-state tags at two levels. PageStateTagTest drives a PageStateTagger with a
 * fixed key, user, page and time, so that tags and verdicts can be compared exactly and no clock
 * or process state takes part. The later fixtures go through TagStatePart, VerifyStatePart and
 * StatePartTagging, which take the key, the kernel's current user and the time from the process.
 * There the steps before the first tag matter: a key file must be in place, since the key is read
 * once, and the user signed in is the one tagged for.
 */
#include "state/pagestatetag.h"

#include "h/testdata/telemetryjournal.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"
#include "wytgui/env.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

// A fixed time of tagging. Its ten digits make the field ".1800000000." 12 characters long with
// both dots, a length the offsets in the refusal table count on.
constexpr std::int64_t kIssued = 1'800'000'000;
const std::string kKey(32, 'k');
// Both pages have the form of a real id, 22 characters of the base64url alphabet, so that a
// refusal for them is about the page and not about the form.
const std::string kPage = "AAAAAAAAAAAAAAAAAAAAAA";
const std::string kOtherPage = "BBBBBBBBBBBBBBBBBBBBBB";
const std::string kUser = "JUX.1.1.1.445";
const std::string kText = "JUXTX1;00000000000001bd;0123456789abcdef#c3RhdGU";

// StateCheck holds views, so the user and the page passed here must outlive the check; the callers
// pass constants, literals or named locals, not temporaries.
StateCheck CheckFor(std::string_view user, StatePart part, std::string_view page,
                    std::int64_t now) {
  return StateCheck{user, part, page, now, kDefaultStateValidity};
}

class PageStateTagTest : public ::testing::Test {
 protected:
  // The reference part of the tests: text tagged as s3 of kUser on kPage at kIssued. A test that
  // wants a refusal changes one thing about it or about the check.
  std::string Tagged(std::string_view text = kText) const {
    std::string tagged;
    EXPECT_EQ(tagger_.Tag({kUser, StatePart::kS3, kPage, kIssued}, text, tagged), S_OK);
    return tagged;
  }
  // Drops the state and keeps the verdict, for tests that do not ask what was handed out.
  TagVerdict Verify(const StateCheck& check, std::string_view tagged) const {
    TaggedState state;
    return tagger_.Verify(check, tagged, state);
  }
  // Checks with the very values Tagged stamped and an age of zero, so that neither page nor age
  // can cause a refusal.
  TagVerdict VerifyAsIssued(std::string_view tagged) const {
    return Verify(CheckFor(kUser, StatePart::kS3, kPage, kIssued), tagged);
  }

  PageStateTagger tagger_{kKey};
};

TEST_F(PageStateTagTest, ATaggedPartComesBackWhole) {
  // The length is given because the text holds a NUL: without it the string would end after
  // "a.b.c". The 17 characters also include dots, the tag's own separator, and a byte that is not
  // ASCII; text is the last field, so its dots must not split it.
  const std::string text = std::string("a.b.c\0\xff|AppState:", 17);
  std::string tagged;
  ASSERT_EQ(tagger_.Tag({kUser, StatePart::kS2, kPage, kIssued}, text, tagged), S_OK);
  EXPECT_TRUE(tagged.starts_with("ps1." + kPage + ".1800000000."));
  TaggedState state;
  // The empty page accepts any page, so the id compared below comes out of the part itself and not
  // out of the check.
  ASSERT_EQ(tagger_.Verify(CheckFor(kUser, StatePart::kS2, "", kIssued + 10), tagged, state),
            TagVerdict::kValid);
  EXPECT_EQ(state.text, text);
  EXPECT_EQ(state.page_id, kPage);
  EXPECT_EQ(state.issued, kIssued);
}

// Pins the exact bytes. If the order or the encoding of the hashed fields changed, Tag and Verify
// would change together and a round trip would still pass, but servers running both forms would
// refuse each other's parts.
TEST_F(PageStateTagTest, TheTagIsTheHmacOfUserPartPageTimeAndText) {
  // Servers of one key verify each other's tags: the form is fixed.
  EXPECT_EQ(Tagged(),
            "ps1." + kPage + ".1800000000.k7vdDtyE8Jl8S1GWaV-osztzpoERgEECLJi9p8dUBUY." + kText);
}

// Two verdicts are allowed because the form is checked before the tag. A byte of the prefix gives
// kMalformed and a byte of the text kForged. If the second digit of the time becomes '0',
// 1000000000 is still a proper time but long past; the answer must not be kExpired, as the age
// counts only once the tag matched.
TEST_F(PageStateTagTest, ChangingAnyByteRefusesThePart) {
  const std::string tagged = Tagged();
  for (std::size_t i = 0; i < tagged.size(); ++i) {
    for (const char replacement : {'A', '.', '0', '\x80'}) {
      // Putting in the byte already there would leave the part unchanged, and so valid.
      if (tagged[i] == replacement) continue;
      std::string changed = tagged;
      changed[i] = replacement;
      const TagVerdict verdict = VerifyAsIssued(changed);
      EXPECT_TRUE(verdict == TagVerdict::kMalformed || verdict == TagVerdict::kForged)
          << "byte " << i << " as '" << replacement << "': " << TagVerdictText(verdict);
    }
  }
}

// Each row alters the check or the text and names the one verdict expected. The age limits are met
// on both sides: with the validity of 86400, 1800086400 is the last second accepted and 1800086401
// is too late; with the tolerance of 300, 1799999700 is still accepted and 1799999699 lies in the
// future.
TEST_F(PageStateTagTest, RefusesWhatTheTagDoesNotVouchFor) {
  const std::string tagged = Tagged();
  struct Case {
    const char* what;
    StateCheck check;
    std::string text;
    TagVerdict verdict;
  };
  // The rows that rebuild a part cut the tagged text by offset: 4 for "ps1.", 22 for the page id
  // and 12 for the time with its dots, so substr(38) starts at the mac and substr(26) at the dot
  // before the time. A part cut back to its mac lacks the last separator and is malformed, while
  // one that lost only the last byte of its text keeps the form and is forged.
  const Case cases[] = {
      {"as issued", CheckFor(kUser, StatePart::kS3, kPage, kIssued), tagged, TagVerdict::kValid},
      {"any page", CheckFor(kUser, StatePart::kS3, "", kIssued), tagged, TagVerdict::kValid},
      {"another user", CheckFor("JUX.1.1.1.446", StatePart::kS3, kPage, kIssued), tagged,
       TagVerdict::kForged},
      {"no user", CheckFor("", StatePart::kS3, kPage, kIssued), tagged, TagVerdict::kForged},
      {"another part", CheckFor(kUser, StatePart::kS2, kPage, kIssued), tagged,
       TagVerdict::kForged},
      {"a transaction text", CheckFor(kUser, StatePart::kTx, kPage, kIssued), tagged,
       TagVerdict::kForged},
      {"another page", CheckFor(kUser, StatePart::kS3, kOtherPage, kIssued), tagged,
       TagVerdict::kOtherPage},
      {"on the last valid second",
       CheckFor(kUser, StatePart::kS3, kPage, kIssued + kDefaultStateValidity), tagged,
       TagVerdict::kValid},
      {"a second too old",
       CheckFor(kUser, StatePart::kS3, kPage, kIssued + kDefaultStateValidity + 1), tagged,
       TagVerdict::kExpired},
      {"older than a short validity", StateCheck{kUser, StatePart::kS3, kPage, kIssued + 61, 60},
       tagged, TagVerdict::kExpired},
      {"within the clocks' tolerance",
       CheckFor(kUser, StatePart::kS3, kPage, kIssued - PageStateTagger::kClockTolerance), tagged,
       TagVerdict::kValid},
      {"from the future",
       CheckFor(kUser, StatePart::kS3, kPage, kIssued - PageStateTagger::kClockTolerance - 1),
       tagged, TagVerdict::kFuture},
      {"under another key", CheckFor(kUser, StatePart::kS3, kPage, kIssued),
       [] {
         // User, part, page, time and text are those of the reference part, so the key alone makes
         // the difference.
         std::string other;
         PageStateTagger(std::string(32, 'x'))
             .Tag({kUser, StatePart::kS3, kPage, kIssued}, kText, other);
         return other;
       }(),
       TagVerdict::kForged},
      {"untagged", CheckFor(kUser, StatePart::kS3, kPage, kIssued), kText, TagVerdict::kMalformed},
      {"empty", CheckFor(kUser, StatePart::kS3, kPage, kIssued), "", TagVerdict::kMalformed},
      {"the prefix alone", CheckFor(kUser, StatePart::kS3, kPage, kIssued), "ps1.",
       TagVerdict::kMalformed},
      {"cut before the text", CheckFor(kUser, StatePart::kS3, kPage, kIssued),
       tagged.substr(0, tagged.size() - kText.size() - 1), TagVerdict::kMalformed},
      {"text cut", CheckFor(kUser, StatePart::kS3, kPage, kIssued),
       tagged.substr(0, tagged.size() - 1), TagVerdict::kForged},
      {"text extended", CheckFor(kUser, StatePart::kS3, kPage, kIssued), tagged + "x",
       TagVerdict::kForged},
      {"leading zero in the time", CheckFor(kUser, StatePart::kS3, kPage, kIssued),
       "ps1." + kPage + ".01800000000." + tagged.substr(4 + 22 + 12), TagVerdict::kMalformed},
      {"signed time", CheckFor(kUser, StatePart::kS3, kPage, kIssued),
       "ps1." + kPage + ".+1800000000." + tagged.substr(4 + 22 + 12), TagVerdict::kMalformed},
      {"time too long", CheckFor(kUser, StatePart::kS3, kPage, kIssued),
       "ps1." + kPage + ".1800000000000." + tagged.substr(4 + 22 + 12), TagVerdict::kMalformed},
      {"short page id", CheckFor(kUser, StatePart::kS3, kPage, kIssued),
       "ps1." + kPage.substr(1) + tagged.substr(4 + 22), TagVerdict::kMalformed},
      {"page id outside the alphabet", CheckFor(kUser, StatePart::kS3, kPage, kIssued),
       "ps1.AAAAAAAAAAAAAAAAAAAAA=" + tagged.substr(4 + 22), TagVerdict::kMalformed},
      {"another version", CheckFor(kUser, StatePart::kS3, kPage, kIssued), "ps2" + tagged.substr(3),
       TagVerdict::kMalformed},
  };
  for (const Case& c : cases) {
    // Comparing the texts of the verdicts makes a failure print words instead of bare enum values.
    EXPECT_EQ(TagVerdictText(Verify(c.check, c.text)), TagVerdictText(c.verdict)) << c.what;
  }
}

// Follows how much each stage of Verify gives away: after a matching tag the issue time is known
// even though the page is wrong, but the text stays empty; after a tag that does not match the
// time keeps its initial 0.
TEST_F(PageStateTagTest, OnlyAValidPartHandsOutItsText) {
  const std::string tagged = Tagged();
  TaggedState state;
  EXPECT_EQ(tagger_.Verify(CheckFor(kUser, StatePart::kS3, kOtherPage, kIssued), tagged, state),
            TagVerdict::kOtherPage);
  EXPECT_TRUE(state.text.empty());
  EXPECT_EQ(state.issued, kIssued);  // the tag matched: its time may be told
  TaggedState forged;
  EXPECT_EQ(tagger_.Verify(CheckFor("JUX.1.1.1.1", StatePart::kS3, kPage, kIssued), tagged, forged),
            TagVerdict::kForged);
  EXPECT_EQ(forged.issued, 0);
}

TEST_F(PageStateTagTest, TagRefusesAPageIdItDidNotMake) {
  // The old content shows that a failing Tag empties its output, so a caller cannot send out what
  // an earlier call left there.
  std::string tagged = "left over";
  EXPECT_EQ(tagger_.Tag({kUser, StatePart::kS1, "short", kIssued}, kText, tagged), E_INVALIDARG);
  EXPECT_TRUE(tagged.empty());
  EXPECT_EQ(tagger_.Tag({kUser, StatePart::kS1, "", kIssued}, kText, tagged), E_INVALIDARG);
}

TEST(PageStatePartTest, NamesEveryPart) {
  const std::pair<StatePart, std::string_view> names[] = {
      {StatePart::kS1, "s1"}, {StatePart::kS2, "s2"}, {StatePart::kS3, "s3"},
      {StatePart::kS4, "s4"}, {StatePart::kS5, "s5"}, {StatePart::kTx, "tx"},
      {StatePart::kXt, "xt"}, {StatePart::kTc, "tc"}};
  for (const auto& [part, name] : names) EXPECT_EQ(StatePartName(part), name);
}

TEST(PageStateIdTest, IdsAreFreshAndOfTheTagsForm) {
  const std::string a = NewPageStateId();
  const std::string b = NewPageStateId();
  // 16 bytes are 128 bits, and at 6 bits a character they need 22 characters without padding.
  EXPECT_EQ(a.size(), 22u);
  EXPECT_NE(a, b);
  std::string tagged;
  // Tag refuses ids of another form, so S_OK shows that the two functions agree on it; an empty
  // text may be tagged as well.
  EXPECT_EQ(PageStateTagger(kKey).Tag({kUser, StatePart::kS1, a, kIssued}, "", tagged), S_OK);
}

// Tags name the kernel's current user, also once the thread's user changed:
// a part tagged for one user is forged for another.
class CurrentUserTagTest : public ::testing::Test {
 protected:
  static constexpr JuxLib::ObjectId kAnn = JuxLib::MakeId(2200, 5);
  static constexpr JuxLib::ObjectId kBen = JuxLib::MakeId(2200, 6);

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadMetaModel());
    JuxLib::ModelBuilder b;
    b.SetEntry("users");
    b.Component(JuxLib::MakeId(2200, 1), "TAGTEST", 1, 2200);
    b.User(kAnn, "ann", {});
    b.User(kBen, "ben", {});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // A failed ASSERT_EQ leaves only this helper, not the test that called it.
  static void LoginAs(JuxLib::ObjectId user) {
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(user)), S_OK);
  }
  static std::string Tag(const std::string& page) {
    std::string tagged;
    EXPECT_EQ(TagStatePart(StatePart::kS2, page, kText, tagged), S_OK);
    return tagged;
  }
  static TagVerdict Verify(const std::string& page, const std::string& tagged) {
    // VerifyStatePart takes the page id by reference and may fill it, so it gets a copy.
    std::string page_id = page;
    std::string text;
    return VerifyStatePart(StatePart::kS2, kDefaultStateValidity, page_id, tagged, text);
  }
};

// Both parts share page, name and text, so the user is what makes them forged. Signing Ann in
// again shows that her part was not used up or spoiled by Ben's refusal.
TEST_F(CurrentUserTagTest, APartHoldsForTheUserItWasTaggedFor) {
  const std::string page = NewPageStateId();
  LoginAs(kAnn);
  const std::string anns = Tag(page);
  EXPECT_EQ(Verify(page, anns), TagVerdict::kValid);
  LoginAs(kBen);
  EXPECT_EQ(Verify(page, anns), TagVerdict::kForged);
  const std::string bens = Tag(page);
  EXPECT_EQ(Verify(page, bens), TagVerdict::kValid);
  LoginAs(kAnn);
  EXPECT_EQ(Verify(page, bens), TagVerdict::kForged);
  EXPECT_EQ(Verify(page, anns), TagVerdict::kValid);
}

// The process key: each test runs in a process of its own, so each sees its
// own first read of the setting.
class StateKeyFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv(kStateKeyFileSetting);
    WytGuiBase::ResetEnvForTesting();
    // For a test that wrote no key file this does nothing: remove returns false when the path does
    // not exist.
    std::filesystem::remove(path_);
  }
  // Must run before the first tag of the process, because the key is read only once. The content
  // is written without a newline, as the whole file is the key.
  void UseKeyFile(const std::string& content, mode_t mode) {
    {
      // The block closes the stream, which flushes the key to the file before anything can read
      // it.
      std::ofstream out(path_, std::ios::binary);
      out << content;
    }
    ::chmod(path_.c_str(), mode);
    setenv(kStateKeyFileSetting, path_.c_str(), 1);
    WytGuiBase::ResetEnvForTesting();
  }

  // The text of the last engine error sent to telemetry.
  std::string LastEngineError() const {
    const std::vector<nlohmann::json> events = journal_.Lines("APMEventParam");
    return events.empty() ? std::string() : events.back()["params"][1].get<std::string>();
  }

  TelemetryJournal journal_;
  // The process id keeps test processes that run side by side from sharing, or removing, one
  // another's key file.
  std::filesystem::path path_ =
      std::filesystem::path(::testing::TempDir()) / ("statekey-" + std::to_string(::getpid()));
};

TEST_F(StateKeyFileTest, TheKeyFileKeysEveryTag) {
  UseKeyFile(kKey, 0600);
  const std::string page = NewPageStateId();
  std::string tagged;
  ASSERT_EQ(TagStatePart(StatePart::kTx, page, kText, tagged), S_OK);
  // Another process with the same file (here a tagger of the same key)
  // accepts it.
  TaggedState state;
  // Nobody signs in under this fixture, so the part was tagged for the empty user, and a check
  // with "" matches it.
  EXPECT_EQ(PageStateTagger(kKey).Verify(CheckFor("", StatePart::kTx, page, StateClockNow()),
                                         tagged, state),
            TagVerdict::kValid);
  // Comes in empty, so that page is not compared but filled in from the part; the loop below then
  // passes it as the page to expect.
  std::string found_page;
  std::string text;
  EXPECT_EQ(VerifyStatePart(StatePart::kTx, kDefaultStateValidity, found_page, tagged, text),
            TagVerdict::kValid);
  EXPECT_EQ(found_page, page);
  EXPECT_EQ(text, kText);

  // The parts of one answer share one tagging; each verifies only as itself.
  StatePartTagging tagging;
  for (const auto& [part, other] :
       {std::pair{StatePart::kS2, StatePart::kS3}, std::pair{StatePart::kS3, StatePart::kS2}}) {
    ASSERT_EQ(tagging.Tag(part, page, kText, tagged), S_OK);
    EXPECT_EQ(VerifyStatePart(part, kDefaultStateValidity, found_page, tagged, text),
              TagVerdict::kValid);
    EXPECT_EQ(VerifyStatePart(other, kDefaultStateValidity, found_page, tagged, text),
              TagVerdict::kForged);
  }
}

// The key itself would do, but mode 0644 lets others read it, so no tag may be made with it. The
// failure must reach both ways of tagging, and the second Tag of one StatePartTagging as well as
// the first.
TEST_F(StateKeyFileTest, AKeyFileOthersMayReadTagsNothing) {
  UseKeyFile(kKey, 0644);
  std::string tagged = "left over";
  EXPECT_TRUE(FAILED(TagStatePart(StatePart::kS2, NewPageStateId(), kText, tagged)));
  EXPECT_TRUE(tagged.empty());
  StatePartTagging tagging;
  for (const StatePart part : {StatePart::kS2, StatePart::kS3}) {
    // Filled anew for each part, to show that the repeated failure empties the output too.
    tagged = "left over";
    EXPECT_TRUE(FAILED(tagging.Tag(part, kPage, kText, tagged)));
    EXPECT_TRUE(tagged.empty());
  }
  const std::string error = LastEngineError();
  EXPECT_NE(error.find("may be read or changed by others"), std::string::npos) << error;
  EXPECT_NE(error.find(kStateKeyFileSetting), std::string::npos) << error;
  EXPECT_EQ(error.find(kKey), std::string::npos) << "never the key";
  std::string page;
  std::string text;
  // Issued at second 1, this part is far older than the validity, yet the verdict is kForged and
  // not kExpired: without a tagger the age is never judged.
  EXPECT_EQ(
      VerifyStatePart(StatePart::kS2, kDefaultStateValidity, page,
                      "ps1." + kPage + ".1.AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA.x", text),
      TagVerdict::kForged);
  EXPECT_TRUE(text.empty());
}

TEST_F(StateKeyFileTest, WithoutTheSettingTheProcessKeysItsOwnTags) {
  const std::string page = NewPageStateId();
  std::string tagged;
  ASSERT_EQ(TagStatePart(StatePart::kS4, page, kText, tagged), S_OK);
  std::string found_page;
  std::string text;
  EXPECT_EQ(VerifyStatePart(StatePart::kS4, kDefaultStateValidity, found_page, tagged, text),
            TagVerdict::kValid);
  TaggedState state;
  // User, part, page and time all fit, so the refusal shows that the process did not tag with
  // kKey.
  EXPECT_EQ(PageStateTagger(kKey).Verify(CheckFor("", StatePart::kS4, page, StateClockNow()),
                                         tagged, state),
            TagVerdict::kForged);
}

}  // namespace
