#include "h/cmgenbasexml.h"

#include "h/cmgenschemas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>

namespace {

using ::testing::_;
using ::testing::Field;
using ::testing::InSequence;
using ::testing::IsNull;
using ::testing::Pointee;
using ::testing::Return;
using ::testing::Truly;
using Page = CmGen::OVTZIRK_1_1001_Page;

class MockElementStack : public IElementStackService {
 public:
  MOCK_METHOD(HRESULT, QueryInterface, (REFIID, void**), (override));
  MOCK_METHOD(ULONG, AddRef, (), (override));
  MOCK_METHOD(ULONG, Release, (), (override));
  MOCK_METHOD(HRESULT, PushElement,
              (const CmGen::SchemaInfo*, std::uint8_t, const ElementValue*, bool), (override));
  MOCK_METHOD(HRESULT, PopElement, (const ElementValue*, bool), (override));
  MOCK_METHOD(HRESULT, SetAttribute, (std::uint8_t, const ElementValue&), (override));
  MOCK_METHOD(HRESULT, GetCurrentElement, (ElementNode**), (override));
  MOCK_METHOD(HRESULT, GenerateOutput, (std::uint32_t, IStrBufferService*), (override));
  MOCK_METHOD(HRESULT, Clear, (), (override));
};

// The writers only keep the buffer service; they never call it.
IStrBufferService* const kSomeBuffer = reinterpret_cast<IStrBufferService*>(0x1000);

auto Kind(std::int32_t kind) { return Field(&ElementValue::kind, kind); }

class CmGenBaseXmlTest : public ::testing::Test {
 protected:
  void SetUp() override { page_.Bind(kSomeBuffer, &stack_); }

  ::testing::StrictMock<MockElementStack> stack_;
  Page page_;
};

TEST_F(CmGenBaseXmlTest, BindNeedsBothServices) {
  EXPECT_EQ(page_.GetStatus(), S_OK);
  EXPECT_EQ(page_.GetElementStack(), &stack_);
  EXPECT_EQ(page_.GetStringBuffer(), kSomeBuffer);

  for (auto [buffer, stack] :
       {std::pair<IStrBufferService*, IElementStackService*>{nullptr, &stack_},
        {kSomeBuffer, nullptr}}) {
    Page page;
    page.Bind(buffer, stack);
    EXPECT_EQ(page.GetStatus(), E_POINTER);
    EXPECT_EQ(page.GetElementStack(), nullptr);
    EXPECT_EQ(page.GetStringBuffer(), nullptr);
    EXPECT_EQ(page.WriteDocError(ElementValue::Text("x")), E_UNEXPECTED);
  }
}

TEST_F(CmGenBaseXmlTest, UnboundWriterWritesNothing) {
  Page unbound;
  EXPECT_EQ(unbound.GetStatus(), E_POINTER);
  EXPECT_EQ(unbound.WritePage(), E_UNEXPECTED);
}

TEST_F(CmGenBaseXmlTest, WriterPushesThenSetsGivenAttributesInItsOrder) {
  InSequence order;
  EXPECT_CALL(stack_, PushElement(&page_.GetSchema(), Page::Element::kBreadCrumb,
                                  Pointee(Kind(ElementValue::kText)), true))
      .WillOnce(Return(S_OK));
  // Writer order: object, view, icon, contextobject, preferredview,
  // attribute, formpage; the absent ones are skipped.
  EXPECT_CALL(stack_, SetAttribute(Page::Attribute::kView, Kind(ElementValue::kInt32)))
      .WillOnce(Return(S_OK));
  EXPECT_CALL(stack_, SetAttribute(Page::Attribute::kFormpage, Kind(ElementValue::kBoolean)))
      .WillOnce(Return(S_OK));
  EXPECT_EQ(page_.WriteBreadCrumb(ElementValue::Text("Home"), {}, ElementValue::Int32(4), {}, {},
                                  {}, {}, ElementValue::Boolean(true)),
            S_OK);
}

TEST_F(CmGenBaseXmlTest, WriterWithoutTextPassesNone) {
  EXPECT_CALL(stack_, PushElement(_, Page::Element::kPage, IsNull(), true)).WillOnce(Return(S_OK));
  EXPECT_EQ(page_.WritePage(), S_OK);
}

TEST_F(CmGenBaseXmlTest, FailedPushEndsTheWriter) {
  EXPECT_CALL(stack_, PushElement(_, Page::Element::kDocError, _, _))
      .WillOnce(Return(E_OUTOFMEMORY));
  EXPECT_EQ(page_.WriteDocError(ElementValue::Text("a"), ElementValue::Text("b")), E_OUTOFMEMORY);
}

TEST_F(CmGenBaseXmlTest, FirstFailedAttributeEndsTheWriter) {
  InSequence order;
  EXPECT_CALL(stack_, PushElement(_, Page::Element::kDocError, _, _)).WillOnce(Return(S_OK));
  EXPECT_CALL(stack_, SetAttribute(Page::Attribute::kErrortext, _)).WillOnce(Return(S_OK));
  EXPECT_CALL(stack_, SetAttribute(Page::Attribute::kErrorfieldid, _))
      .WillOnce(Return(E_UNEXPECTED));
  EXPECT_EQ(
      page_.WriteDocError(ElementValue::Text("a"), ElementValue::Text("b"), ElementValue::Int32(1)),
      E_UNEXPECTED);
}

TEST_F(CmGenBaseXmlTest, ClosingStepsPopTheOpenElement) {
  EXPECT_CALL(stack_, PopElement(IsNull(), true)).WillOnce(Return(S_FALSE));
  EXPECT_EQ(CmGen::CloseSchemaElement(page_), S_FALSE);

  for (const char* text : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_CALL(stack_, PopElement(IsNull(), true)).WillOnce(Return(S_OK));
    EXPECT_EQ(CmGen::WriteElementAttr17AndClose(page_, text), S_OK);
  }

  InSequence order;
  EXPECT_CALL(stack_, SetAttribute(17, Truly([](const ElementValue& value) {
                                     return value.kind == ElementValue::kText &&
                                            std::string_view(value.value.text) == "visible";
                                   })))
      .WillOnce(Return(S_OK));
  EXPECT_CALL(stack_, PopElement(IsNull(), true)).WillOnce(Return(S_OK));
  EXPECT_EQ(CmGen::WriteElementAttr17AndClose(page_, "visible"), S_OK);
}

TEST_F(CmGenBaseXmlTest, FailedConditionLeavesTheElementOpen) {
  EXPECT_CALL(stack_, SetAttribute(17, _)).WillOnce(Return(E_OUTOFMEMORY));
  EXPECT_EQ(CmGen::WriteElementAttr17AndClose(page_, "visible"), E_OUTOFMEMORY);
}

TEST_F(CmGenBaseXmlTest, OpeningPushesTheElementWithoutAttributes) {
  const ElementValue text = ElementValue::Text("a");
  EXPECT_CALL(stack_, PushElement(&page_.GetSchema(), Page::Element::kBreadCrumb, IsNull(), true))
      .WillOnce(Return(S_OK));
  EXPECT_CALL(stack_, PushElement(&page_.GetSchema(), Page::Element::kDocError, &text, false))
      .WillOnce(Return(E_OUTOFMEMORY));
  EXPECT_EQ(CmGen::OpenSchemaElement(page_, Page::Element::kBreadCrumb, nullptr, true), S_OK);
  EXPECT_EQ(CmGen::OpenSchemaElement(page_, Page::Element::kDocError, &text, false), E_OUTOFMEMORY);
}

TEST_F(CmGenBaseXmlTest, ClosingStepsNeedAnElementStack) {
  Page unbound;
  EXPECT_EQ(CmGen::OpenSchemaElement(unbound, Page::Element::kBreadCrumb, nullptr, true),
            E_UNEXPECTED);
  EXPECT_EQ(CmGen::CloseSchemaElement(unbound), E_UNEXPECTED);
  EXPECT_EQ(CmGen::WriteElementAttr17AndClose(unbound, "visible"), E_UNEXPECTED);
}

}  // namespace
