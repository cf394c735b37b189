#include "resources/dispatchers/tmpdirectory.h"

#include "com/bstr.h"
#include "input/testing/inputtest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using JuxLib::CJuxValue;

class TmpDirectoryTest : public InputTest {
 protected:
  void TearDown() override {
    ResetTmpDirectoryForTesting();
    InputTest::TearDown();
  }
};

// A request object whose server variables come from a table.
class VariableHost : public ComObjectRoot, public IWSInOut {
 public:
  using Interfaces = ComInterfaces<IWSInOut>;
  explicit VariableHost(std::map<std::string, std::string> variables)
      : variables_(std::move(variables)) {}

  HRESULT GetServerVariable(BSTR name, BSTR* value, ULONG) override {
    const auto found = variables_.find(Utf8FromBstr(name));
    *value = found != variables_.end() ? BstrFromUtf8(found->second) : nullptr;
    return found != variables_.end() ? S_OK : HRESULT_FROM_WIN32(ERROR_INVALID_INDEX);
  }
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT WriteResponse(BSTR, BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT GetRequestStream(IUnknown**) override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT SendResponse(BSTR, BSTR, const char*, ULONG) override { return E_NOTIMPL; }
  HRESULT SendError(BSTR, BSTR, BSTR, BOOL) override { return E_NOTIMPL; }
  HRESULT AddHeader(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT Reserved10() override { return E_NOTIMPL; }
  HRESULT GetContentType(BSTR*) override { return E_NOTIMPL; }
  HRESULT Reserved12() override { return E_NOTIMPL; }
  HRESULT GetQueryString(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetMethod(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetPathInfo(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetPathTranslated(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetStatus(LONG*) override { return E_NOTIMPL; }
  HRESULT SetStatus(LONG) override { return E_NOTIMPL; }
  HRESULT Reserved19() override { return E_NOTIMPL; }
  HRESULT IsClientConnected(LONG*) override { return E_NOTIMPL; }
  HRESULT Reserved21() override { return E_NOTIMPL; }
  HRESULT Reserved22() override { return E_NOTIMPL; }

 private:
  const std::map<std::string, std::string> variables_;
};

CJuxValue RequestValue(IUnknown* request) { return JuxLib::CJuxInterface::FromPointer(request); }

TEST_F(TmpDirectoryTest, OnlyASuccessfulReadCounts) {
  EXPECT_EQ(InitTmpDirectory(CJuxValue()), OLE_E_BLANK);
  EXPECT_TRUE(FAILED(InitTmpDirectory(RequestValue(ChunkedStream::Create("", 1).Get()))));
  EXPECT_EQ(LastEngineError(), "cannot access control");
  const auto without = ComObject<VariableHost>::Create(std::map<std::string, std::string>{});
  EXPECT_EQ(InitTmpDirectory(RequestValue(without.Get())), HRESULT_FROM_WIN32(ERROR_INVALID_INDEX));
  EXPECT_EQ(GetTmpDirectoryHolder().Get(), "");

  const auto with = ComObject<VariableHost>::Create(
      std::map<std::string, std::string>{{"REPLICATIONDIRECTORY", "/srv/replica"}});
  EXPECT_EQ(InitTmpDirectory(RequestValue(with.Get())), S_OK) << "retried after the failure";
  EXPECT_EQ(GetTmpDirectoryHolder().Get(), "/srv/replica");
  const auto other = ComObject<VariableHost>::Create(
      std::map<std::string, std::string>{{"REPLICATIONDIRECTORY", "/elsewhere"}});
  EXPECT_EQ(InitTmpDirectory(RequestValue(other.Get())), S_OK);
  EXPECT_EQ(GetTmpDirectoryHolder().Get(), "/srv/replica") << "read once per process";
}

}  // namespace
