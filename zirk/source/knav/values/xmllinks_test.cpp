// The link controls: the web address as a link and an input with its
// button, and the document link around the view of its child control.
#include "values/testdata/valuesite.h"
#include "values/xmlpdflink.h"
#include "values/xmlurlnav.h"

#include <gtest/gtest.h>

#include <string>

namespace xmllinks_test {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::FieldModel;

class URLNavTest : public knav_testing::ValueControlTest {};

TEST_F(URLNavTest, TheAddressShowsWithItsOptions) {
  auto control = Bound<CXMLURLNav>(FieldModel::kTitle);
  const CJuxValue address = CJuxString::FromCStr("https://example.org/a?b=1&c=2");
  const CJuxValue empty;
  EXPECT_EQ(S_OK, control->ViewValue(&empty));
  EXPECT_EQ("<ReadURLNav firehidden=\"0\"/>", Written());
  Option(*control.Get(), "DisplayName", CJuxString::FromCStr("Example"));
  Option(*control.Get(), "Protocol", CJuxString::FromCStr("https"));
  Option(*control.Get(), "FireHidden", CJuxBoolean::FromBool(true));
  Option(*control.Get(), "Placeholder", CJuxString::FromCStr("Address"));
  EXPECT_EQ(S_OK, control->ViewValue(&address));
  EXPECT_EQ(
      "<ReadURLNav value=\"https://example.org/a?b=1&amp;c=2\" displayname=\"Example\" "
      "firehidden=\"1\" protocol=\"https\"/>",
      Written());
  EXPECT_EQ(S_OK, control->EditValue(&address, nullptr));
  EXPECT_EQ(
      "<EditURLNav value=\"https://example.org/a?b=1&amp;c=2\" protocol=\"https\" "
      "placeholder=\"Address\"/>",
      Written());
  ASSERT_EQ(1u, site->branches.size());
  EXPECT_EQ("||JUX.1.1.1.16709|Open address|zirkctl.cbk(event)", site->branches[0]);
  EXPECT_EQ(1, site->closed_branches);
}

// Without a branch service the input is still closed; the failure is the
// answer, and the page stays well formed.
TEST_F(URLNavTest, AnInputWithoutItsButtonIsClosed) {
  site->withheld.push_back(IBranchService::kIid);
  auto control = Bound<CXMLURLNav>(FieldModel::kTitle);
  const CJuxValue address = CJuxString::FromCStr("https://example.org");
  ASSERT_EQ(S_OK, site->output->WriteOptionList());
  EXPECT_EQ(E_NOINTERFACE, control->EditValue(&address, nullptr));
  // What comes next stands beside the input, not inside it.
  EXPECT_EQ(S_OK, control->ViewValue(&address));
  ASSERT_EQ(S_OK, CmGen::CloseSchemaElement(*site->output.Get()));
  EXPECT_EQ(
      "<OptionList><EditURLNav value=\"https://example.org\"/><ReadURLNav "
      "value=\"https://example.org\" firehidden=\"0\"/></OptionList>",
      Written());
}

TEST_F(URLNavTest, LayoutAndReadBack) {
  std::uint32_t layout = 0;
  EXPECT_EQ(S_OK, Bound<CXMLURLNav>(FieldModel::kTags)->GetLayout(&layout));
  EXPECT_EQ(6u, layout);
  EXPECT_EQ(S_OK, Bound<CXMLURLNav>(FieldModel::kTitle)->GetLayout(&layout));
  EXPECT_EQ(4u, layout);
  auto control = Bound<CXMLURLNav>(FieldModel::kTitle);
  CJuxValue value = CJuxString::FromCStr("old");
  EXPECT_EQ(S_OK, control->ReadValue("", &value, nullptr, nullptr));
  EXPECT_EQ(JuxLib::JuxTag::kStatus, value.GetTag()) << "blank, not an empty string";
  EXPECT_EQ(OLE_E_BLANK, value.GetResult());
  EXPECT_EQ(S_OK, control->ReadValue("mailto:a@b.c", &value, nullptr, nullptr));
  EXPECT_EQ("mailto:a@b.c", CJuxString::ToString(value));
  JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, request.SetEntryValue("sys_branchexpr", CJuxString::FromCStr("CHANGEQR:1")));
  EXPECT_EQ(S_OK, control->HandleRequest(&request, nullptr, nullptr));
  EXPECT_EQ(
      "<QueryTerm><QueryValue><EditString maxlength=\"254\" size=\"70\"/></QueryValue></QueryTerm>",
      Written());
}

// A child that shows its value as a string and counts its releases.
class LinkChild : public ComObjectRoot, public ViewValueShell, public EditValueShell {
 public:
  using Interfaces = ComInterfaces<IViewValue, IEditValue>;
  explicit LinkChild(int* ended) : ended_(ended) {}
  ~LinkChild() { ++*ended_; }

  ComPtr<CRpcCtx<CmGen::CommonSchema>> output;
  HRESULT ViewValue(const CJuxValue* value) override {
    shown = CJuxString::ConvertToString(*value);
    return S_OK;
  }
  HRESULT ReadValue(const char* posted, CJuxValue* value, CJuxValue*, const char*) override {
    *value = CJuxString::FromCStr(posted);
    return S_OK;
  }
  std::string shown;

 private:
  int* ended_;
};

class PDFLinkTest : public knav_testing::ValueControlTest {
 protected:
  int ended = 0;
  LinkChild* last_child = nullptr;
  void OfferChildren() {
    site->make_child = [this] {
      auto child = ComObject<LinkChild>::Create(&ended);
      last_child = child.Get();
      return ComPtr<IUnknown>(child->GetUnknown());
    };
  }
};

TEST_F(PDFLinkTest, TheChildShowsInsideTheLink) {
  OfferChildren();
  auto control = Bound<CXMLPDFLink>(FieldModel::kFile);
  ASSERT_NE(nullptr, last_child);
  EXPECT_EQ("JUX.1.1.1.9020", CJuxString::ToString(site->child_definition.GetAddress()));
  Option(*control.Get(), "OpenLinkApp", CJuxString::FromCStr("viewer"));
  const CJuxValue value = CJuxString::FromCStr("report.pdf");
  EXPECT_EQ(S_OK, control->ViewValue(&value));
  EXPECT_EQ("<PDFLink openlinkapp=\"viewer\"/>", Written());
  EXPECT_EQ("report.pdf", last_child->shown);
  CJuxValue read;
  EXPECT_EQ(S_OK, control->ReadValue("other.pdf", &read, nullptr, nullptr));
  EXPECT_EQ("other.pdf", CJuxString::ToString(read));
}

// Siting again makes a new child; the one before is released exactly once.
TEST_F(PDFLinkTest, ARepeatedSitingReleasesThePreviousChildOnce) {
  OfferChildren();
  auto control = Bound<CXMLPDFLink>(FieldModel::kFile);
  EXPECT_EQ(S_OK, control->SetSite(site->GetUnknown()));
  EXPECT_EQ(2, site->created_children);
  EXPECT_EQ(1, ended);
  // Without a site there is no element stack either.
  EXPECT_EQ(E_POINTER, control->SetSite(nullptr));
  EXPECT_EQ(2, ended);
}

TEST_F(PDFLinkTest, WithoutAChildOnlyTheLinkIsWritten) {
  site->withheld.push_back(IContainerService::kIid);
  ComPtr<ComObject<CXMLPDFLink>> control = ComObject<CXMLPDFLink>::Create();
  EXPECT_EQ(E_NOINTERFACE, control->SetSite(site->GetUnknown()));
  control->control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  const CJuxValue value = CJuxString::FromCStr("report.pdf");
  EXPECT_EQ(S_OK, control->ViewValue(&value));
  EXPECT_EQ("<PDFLink/>", Written());
  CJuxValue read = CJuxString::FromCStr("kept");
  EXPECT_EQ(S_OK, control->ReadValue("other.pdf", &read, nullptr, nullptr));
  EXPECT_EQ("kept", CJuxString::ToString(read));
  CJuxValue text;
  EXPECT_EQ(S_OK, control->GroupValues(nullptr, nullptr, 0, 0, 0, &text));
  EXPECT_EQ(1, control->GetGroupKey(&text));
}

}  // namespace xmllinks_test
