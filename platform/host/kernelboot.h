// Starting the kernel stand-in inside the host.
#pragma once

#include "com/hresult.h"
#include "host/options.h"

#include <string>

// Loads, in this order, the meta-model (meta.json) and, when the model
// folder has it, the engine's model (ovtzirk.json), then the host's own
// model (hostmodel.h) and the configured model; binds the host's request
// actions to the engine's use cases OVTZIRKProcessRequest and
// OVTZIRKProcessPublicRequest of the library ovtzirk, and the service
// start to OVTZIRKServiceStarted, and the client-file preparation
// (clientfilepreparation.h) below the server folder. A configured library
// folder is set up first. With a state service named, the engine's
// configuration use case OVTZIRKConfigure then writes its base address into
// the kernel's configuration (committed). E_FAIL with *error when a model
// does not load or the state service cannot be configured.
HRESULT BootKernel(const HostOptions& options, std::string* error);

// Tells the engine that the service runs (its use case
// OVTZIRKServiceStarted, bound by BootKernel), in a transaction of its own.
HRESULT AnnounceServiceStarted();

// Lets the loaded system libraries stop what runs in the background
// (their ShutdownLibrary), before the host ends.
void ShutdownKernelLibraries();
