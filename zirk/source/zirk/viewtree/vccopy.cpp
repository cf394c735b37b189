/*
 * Copying carries over no state: a new copy starts with default members, and an assigned object
 * keeps its own.
 */
#include "viewtree/vc.h"

VC::VC(const VC& source) : WytGuiBase::ParticleAllocator() { *this = source; }

VC& VC::operator=(const VC&) { return *this; }

VCControlWriter::VCControlWriter(const VCControlWriter& source) : VC(source) {}

VCControlWriter& VCControlWriter::operator=(const VCControlWriter& source) {
  VC::operator=(source);
  return *this;
}
