/*
 * Checks that a writer made for a page shares that page's transaction and request, and that a
 * branch written through the writer turns up in the page's own output.
 */
#include "public/publicpagewriter.h"

#include "h/elementvalue.h"
#include "h/strbuffer.h"
#include "public/publicui.h"
#include "request/appcontrol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PublicPageWriterTest, WritesBranchesIntoThePage) {
  PublicUI page;
  page.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  APPControl request;
  page.request = &request;
  const std::unique_ptr<PublicPageWriter> writer = CreatePublicPageWriter(page);
  ASSERT_NE(writer, nullptr);

  const ViewProcessContext& context = writer->view_context;
  // Comparing the implementation pointers shows that both sides hold the same transaction, not
  // merely an equal one.
  EXPECT_EQ(context.transaction.GetImp(), page.transaction.GetImp());
  EXPECT_EQ(context.adapter, &request);
  EXPECT_EQ(context.data, nullptr);
  for (const JuxLib::CJuxValue& value : context.caller_values) {
    EXPECT_EQ(value.GetResult(), OLE_E_BLANK);
  }

  const ElementValue caption = ElementValue::Text("Next document");
  ASSERT_EQ(
      writer->branch_context.WriteElement(CmGen::CommonBranch::Element::kBranch, nullptr,
                                          {{CmGen::CommonBranch::Attribute::kCaption, caption}}),
      S_OK);
  // The Branch is closed through the writer's schema, but the output is taken from page.page,
  // which works only because both use one element stack.
  ASSERT_EQ(CmGen::CloseSchemaElement(writer->branch_context), S_OK);
  ASSERT_EQ(page.page.GenerateOutput(ElementStack::kOutputXml, &page.page), S_OK);
  StrBuffer* output = nullptr;
  ASSERT_EQ(page.page.GetBuffer(&output), S_OK);
  EXPECT_NE(std::string(output->View()).find("Next document"), std::string::npos) << output->View();
}

}  // namespace
