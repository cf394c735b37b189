/*
 * Drives the control's GetIDsOfNames and Invoke as an Automation client would, against a fake
 * host. A Call object gathers the arguments, the fixture's Invoke passes them on and keeps the
 * result and the argument index, and the tests read those or look at what reached the host. The
 * cases cover name lookup, text queries, the methods that change the answer, properties, and
 * refused calls.
 */
#include "request/controldispatch.h"

#include "request/testing/fakehost.h"
#include "request/zirkcontrol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestingHost::FullHost;
using TestingHost::MakeHost;

// Builds the DISPPARAMS of a call: arguments given first to last, stored
// last to first as Automation wants them.
class Call {
 public:
  Call& Text(const char* text) { return Add(MakeText(text)); }
  Call& Number(LONG number) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = number;
    return Add(v);
  }
  // The form Automation gives an argument that the caller left out; it takes up a slot but must
  // count as absent.
  Call& Omitted() {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return Add(v);
  }
  Call& ByReference(VARIANT* target) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BYREF | VT_VARIANT;
    v.pvarVal = target;
    return Add(v);
  }
  // The value of a property put.
  Call& Put() {
    named_ = {DISPID_PROPERTYPUT};
    return *this;
  }

  ~Call() {
    // Frees the strings made by Text. For a by-reference argument this clears only the reference,
    // so the test must clear the target itself.
    for (VARIANT& v : arguments_) VariantClear(&v);
  }

  DISPPARAMS* Params() {
    // The pointers lead into the vectors, so the result holds only until another argument is added
    // or the Call ends.
    params_ = {arguments_.data(), named_.empty() ? nullptr : named_.data(),
               static_cast<UINT>(arguments_.size()), static_cast<UINT>(named_.size())};
    return &params_;
  }

 private:
  static VARIANT MakeText(const char* text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = BstrFromUtf8(text);
    return v;
  }
  Call& Add(VARIANT v) {
    // Inserting at the front gives the reversed order: Text("X-Test").Number(42) is stored as 42,
    // "X-Test".
    arguments_.insert(arguments_.begin(), v);
    return *this;
  }

  std::vector<VARIANT> arguments_;
  std::vector<DISPID> named_;
  DISPPARAMS params_{};
};

class ControlDispatchTest : public testing::Test {
 protected:
  ControlDispatchTest() : host_(MakeHost<FullHost>()), control_(ComObject<CZIRKControl>::Create()) {
    host_->variables["HTTP_USER_AGENT"] = "agent";
    host_->query = "ax=7";
    host_->method = "PUT";
    host_->path = "/p";
    host_->content_type = "text/plain";
    control_->AttachRequest(host_.Get());
    VariantInit(&result_);
  }
  ~ControlDispatchTest() override { VariantClear(&result_); }

  HRESULT Invoke(DISPID id, WORD flags, Call& call) {
    // Cleared first so that a text from an earlier call can neither leak nor pass for the result
    // of this one.
    VariantClear(&result_);
    return control_->Invoke(id, IID_NULL, 0, flags, call.Params(), &result_, nullptr, &error_);
  }
  std::string ResultText() const { return Utf8FromBstr(result_.bstrVal); }

  ComPtr<ComObject<FullHost>> host_;
  ComPtr<ComObject<CZIRKControl>> control_;
  VARIANT result_;
  // Starts at a value that is no valid index here, so a reported index of 0 can be told from none
  // reported.
  UINT error_ = 99;
};

TEST_F(ControlDispatchTest, NamesMapToTheTypeLibrarysIdsWithoutRegardToCase) {
  // The ids are written as numbers, not as the enum's names, so that a change to the enum fails
  // here; the mixed spellings check the folding of case.
  const std::pair<const char16_t*, DISPID> names[] = {
      {u"GetServerVariable", 1}, {u"getformvariable", 2}, {u"GETQUERYSTRINGVARIABLE", 3},
      {u"SetLogo", 4},           {u"AddHeader", 5},       {u"method", 1001},
      {u"QueryString", 1002},    {u"pathinfo", 1003},     {u"pathtranslated", 1004},
      {u"contenttype", 1005},    {u"Status", 1006},
  };
  for (const auto& [name, id] : names) {
    LPOLESTR text = const_cast<LPOLESTR>(name);
    DISPID found = 0;
    EXPECT_EQ(control_->GetIDsOfNames(IID_NULL, &text, 1, 0, &found), S_OK);
    EXPECT_EQ(found, id);
  }

  // The argument names are out of order and in another case, and the last is unknown: the known
  // ones must still get their positions.
  LPOLESTR with_arguments[] = {const_cast<LPOLESTR>(u"AddHeader"), const_cast<LPOLESTR>(u"value"),
                               const_cast<LPOLESTR>(u"NAME"), const_cast<LPOLESTR>(u"other")};
  DISPID ids[4] = {};
  EXPECT_EQ(control_->GetIDsOfNames(IID_NULL, with_arguments, 4, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 5);
  EXPECT_EQ(ids[1], 1);
  EXPECT_EQ(ids[2], 0);
  EXPECT_EQ(ids[3], DISPID_UNKNOWN);

  // An argument name in first place is not a member name, so it must not be found.
  LPOLESTR unknown = const_cast<LPOLESTR>(u"logocontent");
  DISPID id = 0;
  EXPECT_EQ(control_->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
  UINT count = 7;
  EXPECT_EQ(control_->GetTypeInfoCount(&count), S_OK);
  // Zero tells clients that there is no type information to ask for.
  EXPECT_EQ(count, 0u);
}

TEST_F(ControlDispatchTest, CallsTheTextQueriesWithTheirResultAndOptionalOutArgument) {
  Call variable;
  variable.Text("HTTP_USER_AGENT");
  EXPECT_EQ(Invoke(kDispGetServerVariable, DISPATCH_METHOD, variable), S_OK);
  EXPECT_EQ(ResultText(), "agent");

  VARIANT out;
  VariantInit(&out);
  Call query;
  // The second argument is by reference, so the value must arrive both there and in the result, as
  // separate strings.
  query.Text("ax").ByReference(&out);
  EXPECT_EQ(Invoke(kDispGetQueryStringVariable, DISPATCH_METHOD, query), S_OK);
  EXPECT_EQ(ResultText(), "7");
  ASSERT_EQ(out.vt, VT_BSTR);
  EXPECT_EQ(Utf8FromBstr(out.bstrVal), "7");
  VariantClear(&out);

  Call absent;
  absent.Text("zz");
  // A missing variable is a success with S_FALSE and an empty string, not a failure.
  EXPECT_EQ(Invoke(kDispGetQueryStringVariable, DISPATCH_METHOD, absent), S_FALSE);
  EXPECT_EQ(result_.vt, VT_BSTR);
  EXPECT_EQ(ResultText(), "");
}

TEST_F(ControlDispatchTest, SetsTheLogoAndAddsHeaders) {
  Call logo;
  logo.Text("<svg/>");
  EXPECT_EQ(Invoke(kDispSetLogo, DISPATCH_METHOD, logo), S_OK);
  EXPECT_EQ(control_->GetLogoText().View(), "<svg/>");

  Call header;
  // The number must reach the host as the text "42", converted on the way.
  header.Text("X-Test").Number(42);
  EXPECT_EQ(Invoke(kDispAddHeader, DISPATCH_METHOD, header), S_OK);
  EXPECT_EQ(host_->Header("X-Test"), "42");

  Call broken;
  // A line break in a header value is refused, and the control's own error code must come through
  // unchanged.
  broken.Text("X-Test").Text("a\r\nb");
  EXPECT_EQ(Invoke(kDispAddHeader, DISPATCH_METHOD, broken), E_INVALIDARG);
}

TEST_F(ControlDispatchTest, ReadsThePropertiesAndWritesTheStatus) {
  const std::pair<DISPID, std::string> texts[] = {{kDispMethod, "PUT"},
                                                  {kDispQueryString, "ax=7"},
                                                  {kDispPathInfo, "/p"},
                                                  {kDispPathTranslated, ""},
                                                  {kDispContentType, "text/plain"}};
  for (const auto& [id, expected] : texts) {
    Call none;
    EXPECT_EQ(Invoke(id, DISPATCH_PROPERTYGET, none), S_OK) << id;
    EXPECT_EQ(ResultText(), expected) << id;
  }
  Call put;
  // The status is given as text to show that a put converts its value to a number.
  put.Text("302").Put();
  EXPECT_EQ(Invoke(kDispStatus, DISPATCH_PROPERTYPUT, put), S_OK);
  EXPECT_EQ(host_->status, 302);
  Call get;
  // Both flags are set together, and the property must still be read.
  EXPECT_EQ(Invoke(kDispStatus, DISPATCH_PROPERTYGET | DISPATCH_METHOD, get), S_OK);
  ASSERT_EQ(result_.vt, VT_I4);
  EXPECT_EQ(result_.lVal, 302);
}

TEST_F(ControlDispatchTest, RefusesWrongMembersFlagsAndArguments) {
  Call none;
  // Id 0 belongs to no member.
  EXPECT_EQ(Invoke(0, DISPATCH_METHOD, none), DISP_E_MEMBERNOTFOUND);
  // The text properties can only be read, and SetLogo can only be called as a method.
  EXPECT_EQ(Invoke(kDispMethod, DISPATCH_PROPERTYPUT, none), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Invoke(kDispSetLogo, DISPATCH_PROPERTYGET, none), DISP_E_MEMBERNOTFOUND);
  // No argument at all and one marked as omitted must give the same error.
  EXPECT_EQ(Invoke(kDispSetLogo, DISPATCH_METHOD, none), DISP_E_PARAMNOTFOUND);

  Call omitted;
  omitted.Omitted();
  EXPECT_EQ(Invoke(kDispSetLogo, DISPATCH_METHOD, omitted), DISP_E_PARAMNOTFOUND);

  Call too_many;
  too_many.Text("a").Text("b");
  EXPECT_EQ(Invoke(kDispSetLogo, DISPATCH_METHOD, too_many), DISP_E_BADPARAMCOUNT);

  Call not_a_number;
  // The value fails to convert, so its index 0 is reported and the host's status stays at 200.
  not_a_number.Text("many").Put();
  EXPECT_EQ(Invoke(kDispStatus, DISPATCH_PROPERTYPUT, not_a_number), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(error_, 0u);
  EXPECT_EQ(host_->status, 200);
}

}  // namespace
