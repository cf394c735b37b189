#include "h/telemetrymodule.h"

#include "h/apmloader.h"

#include <algorithm>
#include <memory>

namespace {

// Every value of an APMEventArgs event is a 64-bit number (type code 2).
constexpr std::uint8_t kNumberTypes[TelemetryModule::kMaxObjects] = {2, 2, 2, 2};

struct ParamBlockFree {
  void operator()(ApmParamBlock* block) const { Apm::APMParamFree(block); }
};
using ParamBlock = std::unique_ptr<ApmParamBlock, ParamBlockFree>;

void AddParam(ApmParamBlock* block, const TelemetryParam& param) {
  if (const auto* number = std::get_if<std::int64_t>(&param.Value())) {
    Apm::APMParamAdd64(block, *number);
  } else {
    const char* text = std::get<const char*>(param.Value());
    Apm::APMParamAddString(block, text != nullptr ? text : "");
  }
}

}  // namespace

void TelemetryModule::Register(const char* title) {
  if (!Active()) return;
  id_.store(Apm::APMRegisterModule(title), std::memory_order_release);
  records_.store(Apm::APMIsConnected() != 0, std::memory_order_release);
}

void TelemetryModule::RegisterEvent(std::uint32_t event, const char* name,
                                    const char* schema) const {
  if (Active()) Apm::APMModuleRegisterEvent(Id(), event, name, schema);
}

void TelemetryModule::Unregister() {
  if (!active_.exchange(false, std::memory_order_acq_rel)) return;
  Apm::APMUnregisterModule(Id());
  id_.store(0, std::memory_order_release);
}

void TelemetryModule::Send(std::uint32_t event, std::uint8_t level, std::uint8_t kind) const {
  if (Records()) Apm::APMEvent(Id(), event, level, kind);
}

void TelemetryModule::SendText(std::uint32_t event, std::uint8_t level, std::uint8_t kind,
                               const char* text) const {
  if (Records()) Apm::APMEventStr(Id(), event, level, kind, text);
}

void TelemetryModule::SendObjects(std::uint32_t event, std::uint8_t level, std::uint8_t kind,
                                  std::initializer_list<std::int64_t> objects) const {
  if (objects.size() == 0) return Send(event, level, kind);
  if (!Records()) return;
  const auto count = static_cast<std::uint8_t>(std::min(objects.size(), kMaxObjects));
  Apm::APMEventArgs(Id(), event, level, kind, count, kNumberTypes, objects.begin(),
                    count * sizeof(std::int64_t));
}

void TelemetryModule::SendParams(std::uint32_t event, std::uint8_t level, std::uint8_t kind,
                                 std::initializer_list<TelemetryParam> params) const {
  if (!Records()) return;
  const ParamBlock block(Apm::APMParamInit());
  for (const TelemetryParam& param : params) AddParam(block.get(), param);
  Apm::APMEventParam(Id(), event, level, kind, block.get());
}

TelemetryRegistration::TelemetryRegistration(TelemetryModule& module, Registrar registrar)
    : module_(module), registrar_(registrar), generation_(Apm::LibraryGeneration()) {
  registrar_(module_);
}

TelemetryModule& TelemetryRegistration::Module() {
  if (generation_.load(std::memory_order_acquire) != Apm::LibraryGeneration()) Renew();
  return module_;
}

void TelemetryRegistration::Renew() {
  const std::lock_guard lock(mutex_);
  const std::uint32_t generation = Apm::LibraryGeneration();
  if (generation_.load(std::memory_order_relaxed) == generation) return;
  // Another library is another process's view: a module unloaded before is
  // loaded again.
  module_.active_.store(true, std::memory_order_release);
  registrar_(module_);
  generation_.store(generation, std::memory_order_release);
}
