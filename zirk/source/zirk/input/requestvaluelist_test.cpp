#include "input/requestvaluelist.h"

#include "h/juxrefs.h"
#include "input/inputerror.h"
#include "input/readbuffer.h"
#include "input/testing/inputtest.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/modelfile.h"
#include "juxlib/result.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using WytGuiBase::AnsiStr;

std::vector<std::string> Texts(const std::vector<AnsiStr>& texts) {
  std::vector<std::string> out;
  for (const AnsiStr& text : texts) out.emplace_back(text.View());
  return out;
}

class RequestValueListTest : public InputTest {
 protected:
  // A form posted through a host request with `contentType`.
  HRESULT Post(RequestValueList& form, std::string body, std::string content_type) {
    const auto host = MakeHost({}, std::move(body), {{"Content-Type", std::move(content_type)}});
    return form.LoadForm(host.Get(), nullptr, JuxLib::CJuxValue(), {});
  }
};

TEST_F(RequestValueListTest, LookupsTakeTheFirstPairOfTheExactName) {
  RequestValueList query;
  ASSERT_EQ(query.LoadQuery(nullptr, "a=1&a=2&A=3&b=%E2%82%AC"), S_OK);
  AnsiStr value;
  EXPECT_EQ(query.Get("a", value), S_OK);
  EXPECT_EQ(value.View(), "1");
  EXPECT_EQ(query.Get("A", value), S_OK);
  EXPECT_EQ(value.View(), "3");
  EXPECT_EQ(query.Get("b", value), S_OK);
  EXPECT_EQ(value.View(), "\xe2\x82\xac");
  EXPECT_EQ(query.Get("B", value), S_FALSE);
  EXPECT_TRUE(value.IsEmpty());
}

TEST_F(RequestValueListTest, SelectionsByPrefixAndByFieldLetter) {
  RequestValueList query;
  ASSERT_EQ(query.LoadQuery(nullptr, "sel=1&sel_a=2&sel_=3&sela=4&i0=5&i12_3=6&i=7&ix=8&I1=9"),
            S_OK);
  std::vector<AnsiStr> names;
  std::vector<AnsiStr> values;
  query.SelectByPrefix("sel", names, values, '_');
  EXPECT_EQ(Texts(names), (std::vector<std::string>{"sel", "sel_a", "sel_"}));
  EXPECT_EQ(Texts(values), (std::vector<std::string>{"1", "2", "3"}));
  query.SelectByPrefix("sel", names, values, '\0');
  EXPECT_EQ(names.size(), 7u) << "appended, not replaced";
  names.clear();
  values.clear();
  query.SelectByPrefix(nullptr, names, values, '_');
  EXPECT_EQ(names.size(), 9u);

  FieldValueSelection selection;
  query.SelectFieldValues('i', selection);
  EXPECT_TRUE(selection.selected);
  EXPECT_EQ(Texts(selection.names), (std::vector<std::string>{"i0", "i12_3"}));
  EXPECT_EQ(Texts(selection.values), (std::vector<std::string>{"5", "6"}));
  EXPECT_EQ(Texts(selection.original_values), Texts(selection.values));
}

TEST_F(RequestValueListTest, RepeatedNamesShareOneDictionaryEntry) {
  RequestValueList query;
  ASSERT_EQ(query.LoadQuery(nullptr, "a=1&b=&a=2"), S_OK);
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(query.CopyToDictionary(dictionary), S_OK);
  ASSERT_EQ(dictionary.GetEntryValueCount("a"), 2u);
  EXPECT_TRUE(JuxLib::CJuxString::EqualsCStr(dictionary.GetEntryValue("a", 0), "1"));
  EXPECT_TRUE(JuxLib::CJuxString::EqualsCStr(dictionary.GetEntryValue("a", 1), "2"));
  EXPECT_EQ(dictionary.GetEntryValueCount("b"), 0u) << "an empty value is blank";
}

TEST_F(RequestValueListTest, AListIsReadOnceAndKeepsItsFailure) {
  RequestValueList query;
  const HRESULT failed = query.LoadQuery(nullptr, "a=1&b=%zz&c=3");
  EXPECT_TRUE(FAILED(failed));
  EXPECT_EQ(query.GetPairs().GetCount(), 1u) << "pairs before the failure stay";
  EXPECT_EQ(query.LoadQuery(nullptr, "d=4"), failed);
  EXPECT_EQ(query.GetPairs().GetCount(), 1u);

  RequestValueList from_host;
  EXPECT_EQ(from_host.LoadQuery(MakeHost("x=%41").Get(), {}), S_OK);
  AnsiStr value;
  EXPECT_EQ(from_host.Get("x", value), S_OK);
  EXPECT_EQ(value.View(), "A");
}

TEST_F(RequestValueListTest, EveryBodyButMultipartIsReadAsUrlEncodedPairs) {
  for (const char* type : {"application/x-www-form-urlencoded", "text/plain", ""}) {
    RequestValueList form;
    EXPECT_EQ(Post(form, "a=1&b=x+y", type), S_OK) << type;
    EXPECT_EQ(form.GetPairs().GetCount(), 2u) << type;
  }
  RequestValueList none;
  EXPECT_EQ(none.LoadForm(nullptr, nullptr, JuxLib::CJuxValue(), "text/plain"), S_FALSE);
}

TEST_F(RequestValueListTest, BoundaryForms) {
  const std::string body =
      "--b 1\r\nContent-Disposition: form-data; name=f\r\n\r\nv\r\n--b 1--\r\n";
  for (const char* type :
       {"multipart/form-data; boundary=\"b 1\"", "Multipart/Form-Data; BOUNDARY=b 1",
        "multipart/form-data, x; boundary=b 1"}) {
    RequestValueList form;
    EXPECT_EQ(Post(form, body, type), S_OK) << type;
    EXPECT_EQ(form.GetPairs().GetCount(), 1u) << type;
  }
}

// What cannot be read fails the load with a text that says why, the same
// for the query and a form; no upload stays behind.
TEST_F(RequestValueListTest, UnreadableInputFailsSayingWhy) {
  ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
  const std::string file =
      "--b\r\nContent-Disposition: form-data; name=\"up\"; filename=\"x\"\r\n\r\n";
  const std::string value = "--b\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\n";
  struct Case {
    std::string content_type;  // empty: the query
    std::string input;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"", "a=1&b=%zz&c=3", "invalid percent escape at byte 6"},
      {"application/x-www-form-urlencoded", "a=1&b=%zz&c=3", "invalid percent escape at byte 6"},
      {"", "a=1&ab%00cd=1", "zero byte in a name at byte 6"},
      {"text/plain", "a=1&ab%00cd=1", "zero byte in a name at byte 6"},
      {"multipart/form-data", value + "v\r\n--b--\r\n",
       "multipart content type without a boundary"},
      {"multipart/form-data; boundary=c", value + "v\r\n--b--\r\n",
       "malformed multipart body: no delimiter line of the declared boundary"},
      {"multipart/form-data; boundary=b", value + "half a val",
       "malformed multipart body: no closing delimiter"},
      {"multipart/form-data; boundary=b", file + "1\r\n" + file + "half a fi",
       "malformed multipart body: no closing delimiter"},
  };
  for (const Case& c : cases) {
    RequestValueList list;
    const HRESULT result = c.content_type.empty() ? list.LoadQuery(nullptr, c.input)
                                                  : Post(list, c.input, c.content_type);
    EXPECT_TRUE(FAILED(result)) << c.input;
    EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrUnreadableInput) << c.input;
    EXPECT_STREQ(JuxLib::CJuxResult::GetResultString(result).GetChars(),
                 ("The request cannot be read: " + c.reason).c_str())
        << c.input;
    EXPECT_TRUE(RuntimeEntries().empty()) << c.input;
  }
}

TEST_F(RequestValueListTest, TheBodyLimitHoldsToTheByte) {
  ConfigureMaxBodySize(1);
  const std::string exact = "a=" + std::string(1048576 - 2, 'x');
  RequestValueList accepted;
  EXPECT_EQ(Post(accepted, exact, "text/plain"), S_OK);
  // The host announces the length: refused before a byte is read.
  RequestValueList refused;
  EXPECT_EQ(Post(refused, exact + "x", "text/plain"), JuxLib::GetKernelError().code);
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrAnswerTooLarge);
  EXPECT_EQ(refused.GetPairs().GetCount(), 0u);
}

TEST_F(RequestValueListTest, AnUploadOverTheLimitLeavesNothingBehind) {
  ConfigureMaxBodySize(1);
  const std::string part =
      "--B\r\nContent-Disposition: form-data; name=\"f\"; filename=\"big\"\r\n\r\n";
  const std::string body = part + std::string(1048576, 'z') + "\r\n--B--\r\n";
  // Without an announced length the limit is met while the file is copied.
  RequestValueList form;
  const HRESULT result = form.LoadForm(nullptr, ChunkedStream::Create(body, 32000).Get(),
                                       JuxLib::CJuxValue(), "multipart/form-data; boundary=B");
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrAnswerTooLarge);
  EXPECT_EQ(result, JuxLib::GetKernelError().code);
  EXPECT_EQ(form.LoadForm(nullptr, nullptr, JuxLib::CJuxValue(), {}), result);
  EXPECT_TRUE(RuntimeEntries().empty());
}

}  // namespace
