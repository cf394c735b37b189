#include "wytgui/eventlog.h"

#include "com/syserror.h"
#include "wytgui/clock.h"
#include "wytgui/env.h"
#include "wytgui/fileio.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <new>

namespace WytGuiBase {
namespace {

using Json = nlohmann::ordered_json;

std::string EventLine(std::string_view source, DWORD id, std::string_view text,
                      const EventAttributes& attributes, int type, int category) {
  Json record;
  record["time"] = GetUtcTimestamp();
  record["source"] = source;
  record["id"] = id;
  record["type"] = type;
  record["category"] = category;
  record["text"] = text;
  Json& members = record["attributes"] = Json::object();
  for (const auto& [key, value] : attributes) {
    std::visit([&members, &key](const auto& v) { members[key] = v; }, value);
  }
  return record.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

HRESULT AppendLine(const std::string& path, const std::string& line) {
  int fd = OpenForAppend(path);
  if (fd >= 0 && WriteAllAndClose(fd, line.data(), line.size())) return S_OK;
  return HResultFromErrno(errno);
}

}  // namespace

HRESULT ReportEventA(std::string_view source, DWORD id, std::string_view text,
                     const EventAttributes& attributes, int type, int category) {
  std::string path = GetEnv("OVT_EVENTLOG");
  if (path.empty()) return S_OK;
  try {
    return AppendLine(path, EventLine(source, id, text, attributes, type, category));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const nlohmann::json::exception&) {
    return E_FAIL;
  }
}

}  // namespace WytGuiBase
