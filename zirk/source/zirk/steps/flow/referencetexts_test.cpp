#include "steps/flow/referencetexts.h"

#include "language/expressions/expressiontext.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ReferenceTextsTest : public StepTest {};

TEST_F(ReferenceTextsTest, OnlyTextsLongerThan75CharactersAreShortened) {
  const std::string exact(75, 'a');
  EXPECT_EQ(ShortenText(exact), exact);
  const std::string longer = std::string(25, 'b') + std::string(51, 'c');
  EXPECT_EQ(ShortenText(longer), "'" + std::string(25, 'b') + "...'");
  EXPECT_EQ(ShortenText(""), "");
}

TEST_F(ReferenceTextsTest, TheDefaultDispatcherMayBeNamedShortly) {
  const JuxLib::CJuxObject dispatcher = *JuxRef_DefaultDispatcher();
  EXPECT_EQ(GetDispatcherReferenceText(dispatcher, true), "y");
  EXPECT_EQ(GetDispatcherReferenceText(dispatcher, false),
            JuxLib::CJuxString::GetChars(dispatcher.GetSimpleReference()));
  EXPECT_EQ(GetDispatcherReferenceText(Object(kThing), true),
            JuxLib::CJuxString::GetChars(Object(kThing).GetSimpleReference()));
}

TEST_F(ReferenceTextsTest, AnEmptyValueHasTheAddressOfTheEmptyObject) {
  EXPECT_EQ(GetObjectAddressText(JuxLib::CJuxValue()), "JUX.1.1.1.16330");
  EXPECT_EQ(GetObjectAddressText(Object(kThing)), "JUX.1.1.1.9902");
}

TEST_F(ReferenceTextsTest, AnEmptyMoskObjectGivesWayToSysObject) {
  JuxLib::CJuxDictionary variables = NewDictionary();
  variables.SetEntry("mosk_object", JuxLib::CJuxValueArray());
  variables.SetEntryValue("sys_object", Object(kThing));
  variables.SetEntryValue("root", Object(kOtherThing));
  EXPECT_TRUE(GetContextObject(variables) == Object(kThing));
}

}  // namespace
