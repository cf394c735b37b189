/*
 * Pins down how explanation links and definitions are read, filtered by browser and chosen for an
 * object. Each test writes links or definitions into the fixture's objects, then compares the
 * collected texts, whose order counts. Later steps of a test build on what its earlier steps
 * wrote.
 */
#include "viewtree/records/objectexplanations.h"

#include "viewtree/explanations/explanationreader.h"
#include "viewtree/testing/explanationmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

class ObjectExplanationsTest : public ExplanationTest {};

TEST_F(ObjectExplanationsTest, TheChainFollowsSuccessorsUntilOneRepeats) {
  const JuxLib::CJuxValueArray chain = Chain();
  // ASSERT rather than EXPECT, since the next lines index the list and must not run on a shorter
  // one.
  ASSERT_EQ(chain.GetCount(), 2u);
  EXPECT_EQ(CJuxObject::FromValue(chain[0]).GetID(), kManual);
  EXPECT_EQ(CJuxObject::FromValue(chain[1]).GetID(), kWiki);
}

TEST_F(ObjectExplanationsTest, ALinkGetsItsSchemeAndATitle) {
  const struct {
    bool with_configuration;
    LinkFields link;
    std::uint32_t kinds;
    const char* address;
    const char* title;
  } cases[] = {
      {true, {0, "", "www.example.org", "", "Manual", 0}, 0x10, "http://www.example.org", "Manual"},
      {true, {0, "", "https://example.org", "", "", 0}, 0x10, "https://example.org", "manual"},
      {true, {0, "", "http", "", "T", 0}, 0x10, "http", "T"},
      {true, {0, "", "htt", "", "T", 0}, 0x10, "http://htt", "T"},
      {true, {0, "", "HTTP://x", "", "T", 0}, 0x10, "http://HTTP://x", "T"},
      {true, {0, "", "", "call 5501", "", 0}, 0x10, "", "manual"},
      {true, {0, "", "", "", "Only a title", 0}, 0, "", ""},
      {false, {0, "", "x.org", "", "", kOwner}, 0x10, "http://x.org", "owner"},
      {false, {0, "", "x.org", "", "No owner", 0}, 0, "", ""},
  };
  for (const auto& c : cases) {
    ExplanationEntry entry;
    const CJuxObject configuration = c.with_configuration ? Object(kManual) : CJuxObject();
    EXPECT_EQ(ReadExplanationLink(entry, context_.transaction, configuration,
                                  CJuxAggregate::FromValue(Link(c.link))),
              S_OK);
    EXPECT_EQ(entry.kinds, c.kinds) << c.link.address;
    // Rows with kinds 0 have no address or title to compare.
    if (c.kinds == 0) continue;
    EXPECT_EQ(entry.address.View(), c.address);
    EXPECT_EQ(entry.title.View(), c.title) << c.link.address;
  }
}

TEST_F(ObjectExplanationsTest, LinksFitTheBrowsersUserAgentPattern) {
  const struct {
    const char* pattern;
    bool shown;
  } cases[] = {
      {"*Firefox/*", true},
      {"*Chrome/*", false},
      {"*firefox/*", false},
      {"Mozilla/5.0 (X11; Linux x86_64; rv:1??.0)*", true},
      {"Mozilla/5.0 (iPhone*", false},
  };
  JuxLib::CJuxValueArray links;
  for (const auto& c : cases) links.Append(Link({kThing, c.pattern, c.pattern, "", "", 0}));
  Write(kManual, JuxId_helplinks, links);

  std::vector<std::string> expected;
  for (const auto& c : cases) {
    if (c.shown) expected.push_back(std::string("http://") + c.pattern);
  }
  RequestFrom(kFirefox);
  EXPECT_EQ(Collect(kThing, 0, false), expected);

  // Without an adapter there is no user agent to compare, so all five links come back.
  context_.adapter = nullptr;
  EXPECT_EQ(Collect(kThing, 0, false).size(), std::size(cases)) << "no agent, no filter";
}

TEST_F(ObjectExplanationsTest, TheFallbackStandsInOnlyForWhatTheObjectLacks) {
  Write(kFallback, JuxId_branchhints, List({Definition({1}, kManual, "fallback hint")}));
  Write(kManual, JuxId_helplinks,
        List({Link({kFallback, "", "fallback.org", "", "", 0}),
              Link({0, "", "unbound.org", "", "", 0})}));
  Write(kWiki, JuxId_helplinks, List({Link({kThing, "", "", "thing's number", "", 0})}));

  // The object has no hint of its own, so the fallback's stands in; it does have a link, so
  // "fallback.org" is left out. The last argument decides whether links bound to no object are
  // added, here "unbound.org".
  EXPECT_EQ(Collect(kThing, kFallback, true),
            (std::vector<std::string>{"fallback hint", "thing's number", "http://unbound.org"}));
  EXPECT_EQ(Collect(kThing, kFallback, false),
            (std::vector<std::string>{"fallback hint", "thing's number"}));
  // A class without explanation definitions does not reach the fallback's.
  EXPECT_EQ(Collect(kPlain, kFallback, false), (std::vector<std::string>{"http://fallback.org"}));

  // With a hint of its own, the object no longer takes the fallback's.
  Write(kThing, JuxId_branchhints, List({Definition({1}, kWiki, "own hint")}));
  EXPECT_EQ(Collect(kThing, kFallback, false),
            (std::vector<std::string>{"own hint", "thing's number"}));
}

// The order of the priority list decides, not that of the definitions: "wiki hint" is written
// first, yet loses when kManual leads. One definition is taken per kind, so the warning still
// comes from kWiki. A definition whose home is not in the list is passed over, which is why
// {kOwner, kManual} yields no warning, and an empty list yields nothing.
TEST_F(ObjectExplanationsTest, TheDefinitionHomedEarliestInThePriorityWins) {
  const CJuxValue definitions =
      List({Definition({1}, kWiki, "wiki hint"), Definition({1}, kManual, "manual hint"),
            Definition({4}, kWiki, "wiki warning"), Definition({2}, kManual, "other kind")});
  const struct {
    std::vector<ObjectId> priority;
    bool check_only;
    std::vector<std::string> expected;
  } cases[] = {
      {{kManual, kWiki}, false, {"manual hint", "wiki warning"}},
      {{kWiki, kManual}, false, {"wiki hint", "wiki warning"}},
      {{kWiki}, true, {"wiki hint", ""}},
      {{kOwner, kManual}, false, {"manual hint"}},
      {{}, false, {}},
  };
  for (const auto& c : cases) {
    JuxLib::CJuxValueArray priority;
    for (const ObjectId id : c.priority) priority.Append(Object(id));
    ExplanationSet set;
    EXPECT_EQ(CollectExplanations(set, context_.transaction, priority, definitions, Object(kThing),
                                  c.check_only),
              S_OK);
    EXPECT_EQ(Describe(set), c.expected);
    // In the check-only row the second entry has an empty text, and only its flag tells that there
    // is content. The count test also keeps `next` from being null here.
    if (c.check_only && set.entries.GetCount() == 2) {
      EXPECT_TRUE(set.entries.GetHead()->next->element->has_language_content);
    }
  }
}

}  // namespace
