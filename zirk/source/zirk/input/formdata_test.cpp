/*
 * Calls OVTZIRKParseFormData directly with a multipart post of one text field and one file. The
 * three tests cover its three sources: the running request, a host passed as parameter 1, and no
 * request at all. What differs is the fate of the upload, so they look at the dictionary and at
 * the files on disk.
 */
#include "input/formdata.h"

#include "input/requestinput.h"
#include "input/testing/inputtest.h"
#include "juxlib/juxruntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

// The part with a filename is the upload. The boundary "B" must match the one in the Content-Type
// header that Post sends.
constexpr std::string_view kBody =
    "--B\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\nreport\r\n"
    "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"r.txt\"\r\n\r\ndata\r\n"
    "--B--\r\n";

class FormDataTest : public InputTest {
 protected:
  ComPtr<ComObject<HostRequest>> Post() {
    return MakeHost({}, std::string(kBody), {{"Content-Type", "multipart/form-data; boundary=B"}});
  }

  // Calls the use case with the two parameters; the dictionary it answers.
  CJuxDictionary Call(const CJuxValue& request, const CJuxValue& dictionary) {
    // Parameter 2 goes in and out through the same method object, so the answer is read back from
    // it after the call.
    JuxLib::CJuxMethod method = JuxLib::MakeMethod({}, {}, {}, {request, dictionary});
    EXPECT_EQ(OVTZIRKParseFormData(nullptr, nullptr, &method), S_OK);
    return CJuxDictionary::FromValue(JuxLib::GetParameterValue(method, 2));
  }

  static std::string Text(const CJuxDictionary& dictionary, const char* key) {
    return JuxLib::CJuxString::GetChars(dictionary.GetEntryValue(key));
  }
};

TEST_F(FormDataTest, ARunningRequestKeepsItsUploadsUntilItEnds) {
  // Declared outside the block, so the path can still be checked once the request has ended.
  std::string path;
  {
    RequestInput running;
    running.SetHost(Post().Get());
    // Makes `running` the request that the use case finds by itself, which is why the call below
    // passes a blank parameter 1. Declared after `running`, the scope also ends before it.
    RunningRequestScope scope(running);
    const CJuxDictionary given = JuxLib::CJuxRuntime::CreateDictionary();
    const CJuxDictionary filled = Call(CJuxValue(), given);
    EXPECT_TRUE(filled == given) << "filled in place";
    EXPECT_EQ(Text(filled, "title"), "report");
    // For a file field the dictionary holds the path of the stored upload, not its content.
    path = Text(filled, "file");
    EXPECT_EQ(ReadFile(path), "data");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FormDataTest, AnyOtherRequestGivesItsFieldsWithoutTheRemovedFiles) {
  const std::filesystem::path trace = Dir() / "trace.log";
  SetSetting("OVT_TRACE", trace.string());
  const auto host = Post();
  // No request is running here, so the form comes from the host in parameter 1, and the blank
  // parameter 2 makes the use case create the dictionary.
  const CJuxDictionary filled =
      Call(JuxLib::CJuxInterface::FromPointer(host->GetUnknown()), CJuxValue());
  EXPECT_EQ(Text(filled, "title"), "report");
  EXPECT_FALSE(filled.TestEntry("file"));
  // The upload is already gone from disk when the call returns.
  EXPECT_TRUE(RuntimeEntries().empty());
  EXPECT_NE(ReadFile(trace.string()).find("no running request: 1 file fields left out"),
            std::string::npos);
}

TEST_F(FormDataTest, WithoutARequestTheDictionaryComesBackAsItWas) {
  // Both parameters are blank: nothing is copied, and the newly created dictionary comes back
  // empty with S_OK.
  const CJuxDictionary filled = Call(CJuxValue(), CJuxValue());
  EXPECT_EQ(filled.GetEntryCount(), 0u);
}

}  // namespace
