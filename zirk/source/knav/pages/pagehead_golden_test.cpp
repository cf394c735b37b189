// One page body written through the header, breadcrumb, information and
// event writers, as the engine drives them between the page's document
// calls, checked against golden XML and JSON (OVT_WRITE_GOLDEN=1 renews
// them).
#include "framework/testdata/goldenfile.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "pages/testdata/pagemodel.h"
#include "pages/testdata/pagesite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::PageModel;
using knav_testing::SitedPage;

// Writes the body: headers of kinds 3 and 1, captions, object information,
// two document errors, help, document information, a control event and a
// breadcrumb trail.
void WriteBody(SitedPage& p) {
  p.site->property_flags[61] = JuxLib::CJuxBoolean::FromBool(true);
  // The help lookup further down searches for files under this path. Nothing is expected to exist
  // there, so the golden text does not depend on the disk of the machine running the test.
  p.site->directory->path = "/nonexistent-resource-base";
  const CJuxValue page = PageModel::Object(PageModel::kFormPage);
  const CJuxValue view = PageModel::Object(PageModel::kView);
  const CJuxValue none;
  EXPECT_EQ(S_OK, p.page->WriteDocBody());
  // Switch 2 writes a closed DocPageHeader, then kind 3 opens a HeaderData and leaves it open
  // although the open flag is 0.
  EXPECT_EQ(S_OK, p.page->WritePageHeader(&none, &view, &none, "Head", "Orders", "", "", 0, 2, 3, 0,
                                          0, 0, 0));
  // Closes that HeaderData because the kind is 3, so no EndElement call belongs to it.
  EXPECT_EQ(S_OK, p.page->SetAltText(3, 0, 1, "Header of the orders"));
  // Kind 1 with open flag 1 leaves a PageData open after the DocPageHeader; the EndElement below
  // closes it.
  EXPECT_EQ(S_OK, p.page->WritePageHeader(&page, &view, &none, "Search", "Search orders", "",
                                          "Find an order", 1, 2, 1, 1, 1, 0, 0));
  EXPECT_EQ(S_OK, p.page->EndElement(0, 0, 0));
  // The caption stays open until EndElementEmpty. Its angle brackets, like the quotes and
  // ampersand further down, put characters through that need escaping.
  EXPECT_EQ(S_OK, p.page->WriteCaptionData("c1", "Caption <1>"));
  EXPECT_EQ(S_OK, p.page->EndElementEmpty(0, 0, 0));
  const CJuxValue object = PageModel::Object(PageModel::kFirst);
  JuxLib::CJuxValueArray texts;
  EXPECT_EQ(S_OK, texts.Append(CJuxString::FromCStr("Ordered \"today\" & paid")));
  EXPECT_EQ(S_OK, p.page->WriteObjectInfo(&object, &texts, nullptr, "order.svg", 0));
  EXPECT_EQ(S_OK, p.page->EndElement(0, 0, 0));
  // The blank line is skipped, so this gives two DocError elements, both with field f_3 and type
  // 2.
  EXPECT_EQ(S_OK, p.page->WriteDocError("Amount missing\n\nDate </script><!--<script> invalid",
                                        "f_3", 2));
  // The file name is cut at its first dot, so the lookup is for "guide"; with no such file the
  // links stay out.
  EXPECT_EQ(S_OK, p.page->WriteHelpInformation("See the guide", "Guide", "", "guide.old.pdf"));
  EXPECT_EQ(S_OK, p.page->WriteDocInformation("Saved", "ok.svg", "The order was saved."));
  EXPECT_EQ(S_OK, p.page->WriteControlEvent("refresh", "list", "b1", "form", "b2"));
  EXPECT_EQ(S_OK, p.page->EndElement(0, 0, 0));  // DocBody
  JuxLib::CJuxValueArray trail;
  // The second entry gets an empty text, so the trail holds one entry with a text and one without.
  for (JuxLib::ObjectId id : {PageModel::kFirst, PageModel::kSecond}) {
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(*JuxRef_BreadcrumbEntry());
    AggregateSet_startobject(entry, PageModel::Object(id));
    AggregateSet_startview(entry, view);
    AggregateSet_entrytext(entry, CJuxString::FromCStr(id == PageModel::kFirst ? "First" : ""));
    EXPECT_EQ(S_OK, trail.Append(entry));
  }
  EXPECT_EQ(S_OK, p.page->WriteBreadCrumb(&trail));
}

TEST(PageHeadGoldenTest, BodyAsXmlAndJson) {
  PageModel::Load();
  JuxLib::ActionRegistry::Get().Script(JuxId_GetDefaultView,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  {
    // Both formats start from a fresh page and write the same body, so the two golden files
    // describe the same calls.
    SitedPage p;
    WriteBody(p);
    knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "pagehead.xml", p.Xml());
  }
  {
    SitedPage p;
    WriteBody(p);
    knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "pagehead.json", p.Json());
  }
}

}  // namespace
