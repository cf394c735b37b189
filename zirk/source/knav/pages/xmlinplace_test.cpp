// The in-place control on a recording site: the area it frames, the state it
// closes the area with, and the area's menu.
#include "pages/xmlinplace.h"

#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "pages/xmlstatic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::RecordingSite;

CJuxValue InplaceText(const char* text) { return CJuxString::FromCStr(text); }
CJuxValue InplaceObject(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

class InplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    ASSERT_FALSE(HasFatalFailure());
  }

  // A control sited on the recording site, or on none.
  ComPtr<ComObject<CXMLInplace>> Make(bool sited = true) {
    auto control = ComObject<CXMLInplace>::Create();
    EXPECT_EQ(control->InitializeEx(nullptr, nullptr, "RIDUZI.XMLInplace", "", nullptr, 0), S_OK);
    if (sited) {
      EXPECT_EQ(control->SetSite(site_->GetUnknown()), S_OK);
    }
    return control;
  }

  std::string Xml() { return site_->Xml(); }

  ComPtr<ComObject<RecordingSite>> site_ = ComObject<RecordingSite>::Create();
};

TEST_F(InplaceTest, TheAreaClosesWithItsStateText) {
  const CJuxValue first = InplaceObject(JuxLib::Meta::kObject);
  const CJuxValue second = InplaceObject(JuxLib::Meta::kStringAttribute);
  const std::string a =
      CJuxString::ToAnsiStr(JuxLib::CJuxObject::FromValue(first).GetAddress()).View().data();
  const std::string b =
      CJuxString::ToAnsiStr(JuxLib::CJuxObject::FromValue(second).GetAddress()).View().data();
  struct Case {
    const char* text;
    CJuxValueArray objects;
    std::uint8_t disabled;
    std::uint8_t must;
    std::string xml;
  };
  CJuxValueArray two;
  ASSERT_EQ(S_OK, two.Append(first));
  ASSERT_EQ(S_OK, two.Append(second));
  CJuxValueArray gap;
  ASSERT_EQ(S_OK, gap.Append(first));
  ASSERT_EQ(S_OK, gap.Append(CJuxValue()));
  ASSERT_EQ(S_OK, gap.Append(second));
  CJuxValueArray no_object;
  ASSERT_EQ(S_OK, no_object.Append(InplaceText("not an object")));
  const Case cases[] = {
      {"", CJuxValueArray(), 0, 0, "<Inplace isdisabled=\"0\" ismust=\"0\"/>"},
      {nullptr, CJuxValueArray(), 1, 1, "<Inplace isdisabled=\"1\" ismust=\"1\"/>"},
      {"state <1>", two, 1, 0,
       "<Inplace txstr=\"state &lt;1&gt;\" modifiedobjects=\"" + a + ";" + b +
           "\" isdisabled=\"1\" ismust=\"0\"/>"},
      {"", gap, 0, 1,
       "<Inplace modifiedobjects=\"" + a + ";;" + b + "\" isdisabled=\"0\" ismust=\"1\"/>"},
      {"", no_object, 0, 0, "<Inplace isdisabled=\"0\" ismust=\"0\"/>"},
  };
  for (const Case& c : cases) {
    auto control = Make();
    ASSERT_EQ(control->BeginInplace(), S_OK);
    EXPECT_EQ(control->EndInplace(c.text, &c.objects, c.disabled, c.must), S_OK);
    EXPECT_NE(Xml().find(c.xml), std::string::npos) << c.xml;
  }
}

TEST_F(InplaceTest, ControlsWrittenWhileOpenLandInsideTheArea) {
  auto control = Make();
  ASSERT_EQ(control->BeginInplace(), S_OK);
  auto rule = ComObject<CXMLStatic>::Create();
  CJuxDictionary options = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, options.SetEntryValue("Mode", InplaceText("hr")));
  const CJuxValue definition = InplaceObject(JuxLib::Meta::kStringAttribute);
  ASSERT_EQ(rule->InitializeEx(&definition, nullptr, "RIDUZI.XMLStatic", "", &options, 0), S_OK);
  ASSERT_EQ(rule->SetSite(site_->GetUnknown()), S_OK);
  const CJuxValue shown;
  ASSERT_EQ(rule->ViewValue(&shown), S_OK);
  const CJuxValueArray none;
  ASSERT_EQ(control->EndInplace("t", &none, 0, 0), S_OK);
  const std::string xml = Xml();
  EXPECT_NE(xml.find("<Inplace txstr=\"t\" isdisabled=\"0\" ismust=\"0\"><HRule/></Inplace>"),
            std::string::npos)
      << xml;
}

TEST_F(InplaceTest, WithoutAnOpenElementOrAStackNothingIsWritten) {
  const CJuxValueArray none;
  auto unsited = Make(false);
  EXPECT_EQ(unsited->BeginInplace(), E_UNEXPECTED);
  EXPECT_EQ(unsited->EndInplace("t", &none, 1, 1), E_UNEXPECTED);
  CJuxDictionary menu = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, menu.SetEntryValue("menutext", InplaceText("Area")));
  EXPECT_EQ(unsited->WriteInplaceMenu(&menu), S_OK);
  // Closing what was never opened fails on the first attribute and is
  // answered, not reported as success.
  auto sited = Make();
  EXPECT_EQ(sited->EndInplace("t", &none, 1, 1), E_UNEXPECTED);
  EXPECT_EQ(Xml(), "");
}

TEST_F(InplaceTest, TheMenuHoldsTheAreaEntries) {
  CJuxDictionary open = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, open.SetEntryValue("menutext", InplaceText("Open")));
  ASSERT_EQ(S_OK, open.SetEntryValue("callback", InplaceText("open()")));
  CJuxDictionary save = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, save.SetEntryValue("menutext", InplaceText("Save")));
  ASSERT_EQ(S_OK, save.SetEntryValue("actapp", InplaceText("JUX.1.1.1.10")));
  CJuxValueArray entries;
  ASSERT_EQ(S_OK, entries.Append(open));
  ASSERT_EQ(S_OK, entries.Append(save));
  CJuxDictionary menu = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, menu.SetEntryValue("menutext", InplaceText("Area")));
  ASSERT_EQ(S_OK, menu.SetEntry("menuentries", entries));
  auto control = Make();
  ASSERT_EQ(control->BeginInplace(), S_OK);
  EXPECT_EQ(control->WriteInplaceMenu(&menu), S_OK);
  const CJuxValueArray none;
  ASSERT_EQ(control->EndInplace("", &none, 0, 0), S_OK);
  const std::string xml = Xml();
  EXPECT_NE(xml.find("<Inplace isdisabled=\"0\" ismust=\"0\"><Menu text=\"Area\">"
                     "<MenuEntry type=\"2\" text=\"Open\" callback=\"open()\"/>"
                     "<MenuEntry type=\"2\" text=\"Save\" app=\"JUX.1.1.1.10\""),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("</Menu></Inplace>"), std::string::npos) << xml;
}

}  // namespace
