// RequestValueList: the arguments of one request source, the query string or
// the posted form, read once per request and then looked up by exact,
// case-sensitive name. The first load reads the source and fixes the load
// status; every later load answers that status again without reading. A
// failed load keeps the pairs read before the failure.
//
// The owner decides the source: the request input (requestinput.h) loads its
// query list only with LoadQuery and its form list only with LoadForm. Files
// uploaded with a form live in directories that the list removes when it is
// destroyed.
#pragma once

#include "com/hresult.h"
#include "com/stream.h"
#include "h/juxvalue.h"
#include "host/wsinout.h"
#include "input/requestpairs.h"
#include "input/uploadstore.h"
#include "wytgui/ansistr.h"

#include <optional>
#include <string_view>
#include <vector>

// The values of view fields ("f0", "i12_3", ...) that readers of posted
// views select by their letter.
struct FieldValueSelection {
  std::vector<WytGuiBase::AnsiStr> names;
  std::vector<WytGuiBase::AnsiStr> values;
  std::vector<WytGuiBase::AnsiStr> original_values;  // the values a second time
  bool selected = false;
};

class RequestValueList {
 public:
  RequestValueList() = default;
  RequestValueList(const RequestValueList&) = delete;
  RequestValueList& operator=(const RequestValueList&) = delete;

  // Reads the query text: `givenQuery` when it is not empty, else the query
  // string of `host` (when given). Answers the load status.
  [[nodiscard]] HRESULT LoadQuery(IWSInOut* host, std::string_view given_query);

  // Reads the posted body: with a host its content type and body stream,
  // else the given ones. A body of the media type "multipart/form-data"
  // (ASCII case ignored; a ',' ends the media type) is read as multipart
  // with the "boundary" parameter (enclosing quotes removed; without one
  // the load fails with JuxId_ErrUnreadableInput), any other as URL-encoded
  // pairs. Without a body the status is 1. Uploaded files go to an upload
  // store that checks them for `importCheck`. The configured maximum body
  // size holds: a body above it fails with JuxId_ErrAnswerTooLarge, refused before
  // a byte is read when the host announces its length. A failed multipart
  // read removes the files it stored at once.
  [[nodiscard]] HRESULT LoadForm(IWSInOut* host, ISequentialStream* given_body,
                                 const JuxLib::CJuxValue& import_check,
                                 std::string_view given_content_type);

  bool IsLoaded() const { return loaded_; }
  [[nodiscard]] HRESULT GetStatus() const { return status_; }
  const RequestPairs& GetPairs() const { return pairs_; }

  // 0 and the value of the first pair named exactly `name`, or 1 and the
  // empty text.
  [[nodiscard]] HRESULT Get(std::string_view name, WytGuiBase::AnsiStr& value) const;

  // Appends the pairs whose name begins with `prefix` (null: every pair) to
  // the two lists. With a non-zero `separator`, a name longer than the
  // prefix must have that character right after it.
  void SelectByPrefix(const char* prefix, std::vector<WytGuiBase::AnsiStr>& names,
                      std::vector<WytGuiBase::AnsiStr>& values, char separator) const;

  // Marks the selection and appends the pairs whose name is `letter`
  // followed by a decimal digit.
  void SelectFieldValues(char letter, FieldValueSelection& selection) const;

  enum class FileFields { kInclude, kLeaveOut };
  // Copies every pair into `dictionary`: the name as the key, the value as
  // a string (blank when empty) appended to the entry, so that a repeated
  // name gives one entry with its values in order. The first failure ends
  // the copy and is answered.
  [[nodiscard]] HRESULT CopyToDictionary(JuxLib::CJuxDictionary& dictionary,
                                         FileFields files = FileFields::kInclude) const;

  // Removes the uploaded files at once.
  void RemoveUploads() { uploads_.reset(); }
  // No pairs and no uploads, as a list read without failure.
  void Clear() {
    pairs_ = RequestPairs();
    uploads_.reset();
    loaded_ = true;
    status_ = S_OK;
  }

 private:
  // Starts the one load; false when it ran before.
  bool BeginLoad();
  [[nodiscard]] HRESULT ReadForm(IWSInOut* host, ISequentialStream* given_body,
                                 const JuxLib::CJuxValue& import_check,
                                 std::string_view given_content_type);

  RequestPairs pairs_;
  bool loaded_ = false;
  HRESULT status_ = S_OK;
  std::optional<UploadStore> uploads_;  // of a multipart form
};
