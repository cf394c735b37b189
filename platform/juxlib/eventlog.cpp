/*
 * Turns a kernel event into a line of JSON and appends it to the configured file. ReportEventA
 * builds the record, with Details and DetailValue turning the dictionary into JSON, and hands the
 * finished line to AppendLine. The ordered JSON type keeps the fields in the order they are
 * assigned.
 */
#include "juxlib/eventlog.h"

#include "h/juxvaluearray.h"
#include "juxlib/valueconvert.h"
#include "wytgui/clock.h"
#include "wytgui/env.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <new>
#include <string>

namespace JuxLib {
namespace {

using Json = nlohmann::ordered_json;

Json DetailValue(const CJuxValue& values) {
  const CJuxValue* elements = CJuxValueArray::GetData(values);
  const std::uint32_t count = values.GetValueCount();
  // The shape depends on the count: one value gives a plain text, two give a list such as
  // ["1","2"], and an entry without values gives an empty list.
  if (count == 1) return KernelText(elements[0]);
  Json list = Json::array();
  for (std::uint32_t i = 0; i < count; ++i) list.push_back(KernelText(elements[i]));
  return list;
}

Json Details(const CJuxValue& value) {
  Json details = Json::object();
  if (value.GetTag() != JuxTag::kDictionary || value.IsNullReference()) return details;
  const CJuxDictionary dictionary = CJuxDictionary::FromValue(value);
  for (std::uint32_t i = 0; i < dictionary.GetEntryCount(); ++i) {
    const WytGuiBase::AnsiStr key = dictionary.GetEntryKey(i);
    details[std::string(key.View())] = DetailValue(dictionary.GetEntry(key.GetChars()));
  }
  return details;
}

HRESULT AppendLine(const std::string& path, const std::string& line) {
  static std::mutex mutex;
  // Held from open to close, so that lines from different threads cannot mix even when one needs
  // several writes.
  std::lock_guard lock(mutex);
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  std::size_t written = 0;
  // A write may take only part of the line, so the loop goes on from what was written; an
  // interrupted call is simply tried again.
  while (written < line.size()) {
    const ssize_t n = write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool closed = close(fd) == 0;
  return written == line.size() && closed ? S_OK : E_FAIL;
}

}  // namespace

HRESULT CJuxRuntime::ReportEventA(std::string_view source, std::string_view component, DWORD id,
                                  std::string_view message, const CJuxValue& details, DWORD type,
                                  DWORD category) {
  const std::string path = WytGuiBase::GetEnv("OVT_KERNEL_EVENTLOG");
  if (path.empty()) return S_OK;
  try {
    Json record;
    record["time"] = WytGuiBase::GetUtcTimestamp();
    record["source"] = source;
    record["component"] = component;
    record["id"] = id;
    record["type"] = type;
    record["category"] = category;
    record["message"] = message;
    record["details"] = Details(details);
    // Indent -1 keeps the record on one line, as line breaks inside texts are escaped. Without the
    // replace handler, a byte that is not UTF-8 would throw and lose the event.
    return AppendLine(path, record.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const nlohmann::json::exception&) {
    return E_FAIL;
  }
}

}  // namespace JuxLib
