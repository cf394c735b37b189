#include "host/kernelboot.h"

#include "host/hostmodel.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Method parameter 1 of the request use cases: the host's request object.
constexpr JuxLib::ObjectId kInterfaceType = JuxLib::MakeId(1, 3551);

HRESULT LoadFile(const std::string& path, std::string* error) {
  return JuxLib::LoadModelFile(path, *error);
}

}  // namespace

HRESULT BootKernel(const HostOptions& options, std::string* error) {
  // Read by the kernel once, when it first looks for a library.
  if (!options.library_dir.empty()) setenv("OVT_LIBRARY_DIR", options.library_dir.c_str(), 1);
  JuxLib::CJuxRuntime::BootStatic();

  const std::string engine_model = options.model_dir + "/ovtzirk.json";
  HRESULT hr = LoadFile(options.model_dir + "/meta.json", error);
  if (SUCCEEDED(hr) && std::filesystem::exists(engine_model)) hr = LoadFile(engine_model, error);
  if (SUCCEEDED(hr)) hr = JuxLib::LoadModelText(HostModel::kText, "ovthost model", *error);
  if (SUCCEEDED(hr)) hr = LoadFile(options.model, error);
  if (FAILED(hr)) return hr;

  JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
  actions.BindUseCase(HostModel::kProcessRequest, "ovtzirk", "OVTZIRKProcessRequest",
                      {kInterfaceType});
  actions.BindUseCase(HostModel::kProcessPublicRequest, "ovtzirk", "OVTZIRKProcessPublicRequest",
                      {kInterfaceType});
  return S_OK;
}
