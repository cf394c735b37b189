// The XML dump and transform use cases, called through the kernel as
// model/ovtmosk.json binds them; the dump's XML is the stand-in's.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/valueconvert.h"
#include "testing/moskusecasetest.h"
#include "wytgui/directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// The dump files left in the base library's temporary directory.
int LeftDumpFiles() {
  // The same directory kind the use case makes its temporary file in, so a forgotten file is found
  // here.
  const WytGuiBase::Directory base(WytGuiBase::DirectoryType::kBase);
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(base.GetPath())) {
    const std::string name = entry.path().filename().string();
    // Both ends of the name must match, so other files in the directory do not count.
    if (name.starts_with("ovt-") && name.ends_with(".xml")) ++count;
  }
  return count;
}

class XmlDumpTest : public MoskTesting::MoskUseCaseTest {
 protected:
  // Scripted actions live in a registry shared by all tests; without the reset a refusal scripted
  // in one would reach the next.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }
  CJuxObject Letter() { return JuxLib::Store::Get().MakeObject(Documents::kLetterObject); }

  // The dump's text; `written` whether parameter 2 was.
  std::string Dump(const CJuxValue& dumped, HRESULT expected, bool& written) {
    std::vector<CJuxValue> arguments{dumped, CJuxValue()};
    EXPECT_EQ(Call("OVTMOSK@1.1001:DumpToXMLCont", arguments), expected);
    // A written parameter 2 is a list of exactly one content, an unwritten one has no values.
    written = arguments[1].GetValueCount() == 1;
    if (!written) return {};
    JuxLib::CJuxContent content;
    EXPECT_EQ(content.Assign(JuxLib::GetListElement(arguments[1], 0)), S_OK);
    const CJuxValue path = content.GetFile(kernel_, CJuxValue(), 3);
    struct stat status {};
    EXPECT_EQ(stat(JuxLib::CJuxString::GetChars(path), &status), 0);
    // The mask 077 keeps the group and other bits: mode 0600 gives 0, while 0644 would give 044
    // and fail.
    EXPECT_EQ(status.st_mode & 077, 0u) << "the owner's alone";
    // Needs xmllint on the search path; a missing tool gives a non-zero status and fails here like
    // malformed XML.
    const std::string lint = std::string("xmllint --noout ") + JuxLib::CJuxString::GetChars(path);
    EXPECT_EQ(std::system(lint.c_str()), 0) << "well-formed XML";
    return JuxLib::CJuxString::GetChars(content.GetContent(kernel_, 5, 0));
  }
};

TEST_F(XmlDumpTest, AnObjectOrItsAddressIsDumpedIntoANewContent) {
  // Only the difference counts, as the directory may hold dump files from elsewhere.
  const int before = LeftDumpFiles();
  const std::string address = Letter().GetAddress().GetChars();
  // The same letter goes in twice, once as an object and once as its address text, to take both
  // ways through ObjectToDump.
  for (const CJuxValue& dumped :
       {static_cast<CJuxValue>(Letter()),
        static_cast<CJuxValue>(JuxLib::CJuxString::FromCStr(address.c_str()))}) {
    bool written = false;
    const std::string xml = Dump(dumped, S_OK, written);
    EXPECT_TRUE(written);
    EXPECT_NE(xml.find("<object address=\"" + address + "\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<value>Dear Anna</value>"), std::string::npos) << xml;
  }
  EXPECT_EQ(LeftDumpFiles(), before) << "the contents took their files over";
}

TEST_F(XmlDumpTest, AFailingDumpWritesNothingAndLeavesNoFile) {
  const int before = LeftDumpFiles();
  // Starts as true, so the check below proves that Dump set it to false.
  bool written = true;
  // This address names no object, so the call fails without any scripted action.
  Dump(JuxLib::CJuxString::FromCStr("JUX.1.500.1.999"),
       JuxLib::GetErrorCode(JuxLib::Meta::kErrNoObject), written);
  EXPECT_FALSE(written);
  // Now the object exists but the dump action refuses, which happens after the temporary file was
  // made; the use case has to remove it.
  JuxLib::ActionRegistry::Get().Script(JuxId_DumpObjectXml,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  Dump(Letter(), E_ACCESSDENIED, written);
  EXPECT_FALSE(written);
  EXPECT_EQ(LeftDumpFiles(), before);
}

TEST_F(XmlDumpTest, TheStoredContentsFileIsTransformed) {
  std::vector<std::string> asked;
  JuxLib::ActionRegistry::Get().Script(
      JuxId_RenderTemplateToFile, [&](JuxLib::ActionContext& call) {
        // Parameter 1 is the object whose content is rendered; its address is kept to show which
        // object the use case resolved.
        asked.push_back(CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 1))
                            .GetAddress()
                            .GetChars());
        JuxLib::CJuxContent made = JuxLib::CJuxRuntime::CreateContent();
        EXPECT_EQ(made.SetContent(call.transaction, "<made/>", 5, 0), S_OK);
        // Parameter 5 is the slot the use case passes on as its own parameter 2.
        return JuxLib::SetParameter(call.method, 5, CJuxObject(), made);
      });
  std::vector<CJuxValue> blank{CJuxValue(), CJuxValue()};
  EXPECT_EQ(Call("OVTMOSK@1.1001:TransformToXML", blank), OLE_E_BLANK);
  EXPECT_TRUE(asked.empty()) << "no action without an address";
  // The out slot carries the error as well, although the use case returned before writing it.
  EXPECT_EQ(blank[1].GetResult(), OLE_E_BLANK);
  const std::string address = Letter().GetAddress().GetChars();
  std::vector<CJuxValue> arguments{JuxLib::CJuxString::FromCStr(address.c_str()), CJuxValue()};
  EXPECT_EQ(Call("OVTMOSK@1.1001:TransformToXML", arguments), S_OK);
  // Exactly one call, and for the object addressed.
  EXPECT_EQ(asked, std::vector<std::string>{address});
  JuxLib::CJuxContent content;
  EXPECT_EQ(content.Assign(JuxLib::GetListElement(arguments[1], 0)), S_OK);
  EXPECT_STREQ(content.GetContent(kernel_, 5, 0).GetChars(), "<made/>");
}

}  // namespace
