// RequestBody: the body of one request, whole. A small body is kept in
// memory; a body longer than a threshold is written, as it arrives, to an
// unnamed temporary file that only its owner may open (it has no name to
// open it by, and is gone when closed), and mapped read-only once whole.
// Either way its bytes are read in place.
#pragma once

#include "host/bodybudget.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class RequestBody {
 public:
  // A body held in memory, outside any budget.
  static std::shared_ptr<const RequestBody> FromText(std::string text);
  static std::shared_ptr<const RequestBody> FromText(std::shared_ptr<const std::string> text);

  ~RequestBody();
  RequestBody(const RequestBody&) = delete;
  RequestBody& operator=(const RequestBody&) = delete;

  std::string_view View() const;
  bool InFile() const { return mapped_ != nullptr; }

 private:
  friend class BodyCollector;
  RequestBody() = default;

  std::shared_ptr<const std::string> text_;
  void* mapped_ = nullptr;
  std::size_t mapped_size_ = 0;
  BodyBudget::Share share_;
};

// BodyCollector: gathers a body piece by piece, within its budget share.
class BodyCollector {
 public:
  // `expected`: the length the request declares, 0 when unknown. Files go
  // to `directory`.
  BodyCollector(std::size_t file_threshold, std::string directory, BodyBudget::Share share,
                std::uint64_t expected);
  ~BodyCollector();
  BodyCollector(const BodyCollector&) = delete;
  BodyCollector& operator=(const BodyCollector&) = delete;

  enum class Result { kKept, kOverBudget, kFailed };
  // Keeps `piece`, taking more of the budget when the share runs short.
  // kFailed when the file cannot be made or written.
  Result Append(std::string_view piece);
  std::uint64_t size() const { return size_; }

  // The whole body; null when its file cannot be mapped. The collector is
  // spent.
  std::shared_ptr<const RequestBody> Finish();

 private:
  bool MoveToFile();
  bool WriteToFile(std::string_view bytes);

  const std::size_t file_threshold_;
  const std::string directory_;
  BodyBudget::Share share_;
  std::string text_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};
