/*
 * Checks a field writer that works on the services of another writer. One context serves as both
 * string buffer and element stack, so elements of two schemas nest in a single tree; with either
 * service missing, the writer stays unbound and the writes tried are refused.
 */
#include "framework/schemabasewriter.h"

#include "h/elementnode.h"
#include "h/rpcctx.h"
#include "h/testing/rpcctxoutput.h"

#include <gtest/gtest.h>

namespace {

using Base = CmGen::OVTZIRK_1_1001_SchemaBase;

TEST(SchemaBaseWriterTest, WritesIntoTheGivenTreeAsClass130) {
  CRpcCtx<CmGen::CommonSchema> site;
  SchemaBaseWriter writer(&site, &site);
  EXPECT_EQ(writer.GetStatus(), S_OK);
  ASSERT_EQ(site.WriteOptionList(), S_OK);
  // The empty second argument writes no attribute: the text below holds the value and the icon
  // alone.
  ASSERT_EQ(writer.WriteQueryTerm(ElementValue::Text("JUX.1.1.1.5"), {}, ElementValue::Text("i")),
            S_OK);
  ElementNode* node = nullptr;
  ASSERT_EQ(site.GetCurrentElement(&node), S_OK);
  // The node lies in the site's tree but carries the class number of the writer that opened it.
  EXPECT_EQ(node->GetSchema().type, SchemaBaseWriter::kClassNumber);
  EXPECT_EQ(node->GetElement(), Base::Element::kQueryTerm);
  // Closes from the inside out: the query term first, then the site's option list around it.
  ASSERT_EQ(CmGen::CloseSchemaElement(writer), S_OK);
  ASSERT_EQ(site.PopElement(nullptr, true), S_OK);
  EXPECT_EQ(GenerateText(site), R"({"b$queryTerm":[{"b$value":"JUX.1.1.1.5","b$icon":"i"}]})");
}

TEST(SchemaBaseWriterTest, WithoutBothServicesEveryWriterAnswersUnexpected) {
  CRpcCtx<CmGen::CommonSchema> site;
  const SchemaBaseWriter no_stack(&site, nullptr);
  const SchemaBaseWriter no_buffer(nullptr, &site);
  // The class number is set in the constructor even when binding has failed, so it can be read
  // next to the error status.
  for (const SchemaBaseWriter* writer : {&no_stack, &no_buffer}) {
    EXPECT_EQ(writer->GetStatus(), E_POINTER);
    EXPECT_EQ(writer->GetClassNumber(), SchemaBaseWriter::kClassNumber);
  }
  SchemaBaseWriter unbound(&site, nullptr);
  EXPECT_EQ(unbound.WriteEditBool(ElementValue::Boolean(true)), E_UNEXPECTED);
  EXPECT_EQ(unbound.WriteQueryValue(ElementValue::Text("x")), E_UNEXPECTED);
  EXPECT_EQ(CmGen::CloseSchemaElement(unbound), E_UNEXPECTED);
  ElementNode* node = nullptr;
  EXPECT_EQ(site.GetCurrentElement(&node), E_UNEXPECTED) << "nothing was written";
}

}  // namespace
