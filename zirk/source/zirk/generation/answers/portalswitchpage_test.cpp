/*
 * Checks the portal switch by the calls the page test's control records: their order, their
 * arguments and the failure that comes back. The fixture supplies a parameters dictionary and a
 * page, while a test that wants a portal turns it on itself.
 */
#include "generation/answers/portalswitchpage.h"

#include "generation/testing/pagetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using Names = std::vector<std::string>;

class PortalSwitchPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The switch-out flag is put into this dictionary and taken out of it again.
    context_.parameters = JuxLib::CJuxRuntime::CreateDictionary();
    AddPage();
  }

  HRESULT Switch() {
    return WritePortalSwitchPage(view_, context_, Object(Documents::kFolder),
                                 CJuxString::FromCStr("left"), CJuxString::FromCStr("right"));
  }
};

TEST_F(PortalSwitchPageTest, ThePortalEndsWithThePageToOpenInsideOneBriefDocument) {
  view_.portal = true;
  CJuxDictionary::FromValue(context_.parameters)
      .SetEntryValue("sys_isswitchout", JuxLib::CJuxBoolean::FromBool(true));
  ASSERT_EQ(Switch(), S_OK);
  EXPECT_EQ(control_.Names(), (Names{"EnterDocument", "EndPortal", "LeaveDocument"}));
  const std::vector<std::string> enter = Arguments("EnterDocument");
  ASSERT_GE(enter.size(), 2u);
  EXPECT_EQ(enter[0], "1") << "portal byte";
  EXPECT_EQ(enter[1], "1") << "switch-out flag";
  EXPECT_FALSE(CJuxDictionary::FromValue(context_.parameters).TestEntry("sys_isswitchout"))
      << "the flag is taken";
  EXPECT_EQ(Arguments("EndPortal"),
            (std::vector<std::string>{"#" + std::to_string(Documents::kFolder), "left", "right"}));
  EXPECT_EQ(Arguments("LeaveDocument").at(0), "1");

  // Runs on the same context without setting the flag again, so the 0 shows that the first switch
  // removed the flag and did not just read it.
  control_.calls.clear();
  ASSERT_EQ(Switch(), S_OK);
  EXPECT_EQ(Arguments("EnterDocument").at(1), "0") << "a taken flag is not seen twice";
}

TEST_F(PortalSwitchPageTest, AFailingPortalWriterIsReturnedAndTheDocumentStillCloses) {
  view_.portal = true;
  // The failure comes after the open, so the close has to be recorded although the result is
  // already decided.
  control_.failures["EndPortal"] = E_ACCESSDENIED;
  EXPECT_EQ(Switch(), E_ACCESSDENIED);
  EXPECT_EQ(control_.Names(), (Names{"EnterDocument", "EndPortal", "LeaveDocument"}));
}

TEST_F(PortalSwitchPageTest, AFailingDocumentCallIsReturnedAndTheDocumentStillCloses) {
  view_.portal = true;
  const struct {
    const char* failing_call;
    // A failed open skips EndPortal, while a failed close comes after it. The recorded names
    // therefore differ, though both rows return the same code.
    Names names;
  } cases[] = {
      {"EnterDocument", {"EnterDocument", "LeaveDocument"}},
      {"LeaveDocument", {"EnterDocument", "EndPortal", "LeaveDocument"}},
  };
  for (const auto& c : cases) {
    control_.calls.clear();
    // Otherwise the first row's failing open would still be in force in the second row and hide
    // EndPortal.
    control_.failures.clear();
    control_.failures[c.failing_call] = E_ACCESSDENIED;
    EXPECT_EQ(Switch(), E_ACCESSDENIED) << c.failing_call;
    EXPECT_EQ(control_.Names(), c.names) << c.failing_call;
  }
}

TEST_F(PortalSwitchPageTest, AViewWithoutPortalWritesNothing) {
  // The portal is left as the fixture made it; the successful preparation is the whole result.
  EXPECT_EQ(Switch(), S_OK);
  EXPECT_TRUE(control_.Names().empty());
}

}  // namespace
