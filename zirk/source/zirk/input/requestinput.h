// RequestInput: what one request brings in, its query arguments and its
// posted form, read from the host's request channel or from what an
// in-process caller gives in its place (a rendering without an HTTP
// request). The request object holds one for the life of the request; each
// accessor reads its source on first use.
//
//   RequestInput input;
//   input.SetHost(host);
//   AnsiStr op = input.GetQueryArgument("op");
#pragma once

#include "com/comptr.h"
#include "com/hresult.h"
#include "com/stream.h"
#include "h/juxvalue.h"
#include "host/wsinout.h"
#include "input/requestvaluelist.h"
#include "wytgui/ansistr.h"

#include <string>
#include <string_view>
#include <vector>

class RequestInput {
 public:
  RequestInput() = default;
  RequestInput(const RequestInput&) = delete;
  RequestInput& operator=(const RequestInput&) = delete;

  // The host's request channel, held until replaced; null detaches it. The
  // lists read before stay.
  void SetHost(IWSInOut* host) { host_ = ComPtr<IWSInOut>(host); }
  IWSInOut* GetHost() const { return host_.Get(); }

  // What an in-process caller gives: the query text (used when not empty),
  // and, without a host, the body, its content type; `importCheck` is the
  // object uploads are checked for.
  void SetGiven(std::string_view query, ISequentialStream* body, std::string_view content_type,
                const JuxLib::CJuxValue& import_check);

  // Reads the query once; 0 or the failure of reading it, on every call.
  [[nodiscard]] HRESULT LoadQuery();
  // The query argument `name`; the empty text when absent or when the query
  // could not be read.
  WytGuiBase::AnsiStr GetQueryArgument(std::string_view name);
  // 0 and the value, 1 when absent, or the query's load failure.
  [[nodiscard]] HRESULT GetQueryArgumentStatus(std::string_view name, WytGuiBase::AnsiStr& value);
  // RequestValueList::SelectByPrefix on the query; 0 or the load failure.
  [[nodiscard]] HRESULT SelectQueryArgumentsByPrefix(const char* prefix,
                                                     std::vector<WytGuiBase::AnsiStr>& names,
                                                     std::vector<WytGuiBase::AnsiStr>& values,
                                                     char separator);
  // The query argument as a kernel object: a value that begins "JUX." (or
  // "jux.") as an existing object's address, any other as a reference of
  // `classObject` when that holds a value; blank otherwise and when absent.
  JuxLib::CJuxObject GetQueryArgumentObject(std::string_view name,
                                            const JuxLib::CJuxObject& class_object);

  // Reads the posted form once; uploads are checked for `importCheck`, or
  // for the given import-check object.
  [[nodiscard]] HRESULT LoadForm() { return LoadForm(import_check_); }
  [[nodiscard]] HRESULT LoadForm(const JuxLib::CJuxValue& import_check);
  // 0 and the posted value, 1 when absent, or the form's load failure.
  [[nodiscard]] HRESULT GetFormValue(std::string_view name, WytGuiBase::AnsiStr& value);

  // Empties both lists; they count as read.
  void ClearArguments() {
    query_.Clear();
    form_.Clear();
  }

  RequestValueList& GetQueryList();  // loaded
  RequestValueList& GetFormList() { return form_; }

 private:
  ComPtr<IWSInOut> host_;
  std::string given_query_;
  ComPtr<ISequentialStream> given_body_;
  std::string given_content_type_;
  JuxLib::CJuxValue import_check_;
  RequestValueList query_;
  RequestValueList form_;
};

// The request input of the request running on the calling thread, for the
// use cases that the kernel calls while it runs; null when none runs.
RequestInput* GetRunningRequestInput();

// Makes `input` the calling thread's running request input while it lives.
class RunningRequestScope {
 public:
  explicit RunningRequestScope(RequestInput& input);
  ~RunningRequestScope();
  RunningRequestScope(const RunningRequestScope&) = delete;
  RunningRequestScope& operator=(const RunningRequestScope&) = delete;

 private:
  RequestInput* const previous_;
};
