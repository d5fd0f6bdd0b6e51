/*
 * Holds the viewer's shared state, registers its reset during static initialization, and grows
 * both scratch arrays together, refusing an oversized request before touching either.
 */
#include "viewer/viewerstate.h"

#include <stdexcept>

#include "platform/vukstate.h"
#include "viewer/linetable.h"

ViewerGlobals viewerGlobals;

namespace {
const int kRegistered = Register_State_Reset([] { viewerGlobals.Reset(); });
}

void ViewerGlobals::Reset() {
  (void)kRegistered;
  *this = ViewerGlobals();
}

void TableScratch::ensure(size_t n) {
  (void)kRegistered;
  if (n > 0x1fffffff) throw std::length_error("TableScratch");
  if (values.size() < n) {
    values.resize(n);
    statuses.resize(n);
  }
}
