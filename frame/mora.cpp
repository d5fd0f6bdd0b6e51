// The program: one foundation pile for one component.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "classlib/classreg.h"
#include "classlib/toolerr.h"
#include "frame/framestate.h"
#include "frame/start.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

// A calculation frees and asks again for blocks of many megabytes (result
// tables per verification block, the engine's band): kept in the heap
// instead of handed back to the system, they are not faulted in anew page
// by page each time. The heap is grown once and asked to be backed by huge
// pages, since every first touch of a page costs a fault (far more than the
// page's use on a virtual machine).
void Reserve_Heap() {
  constexpr long kReserve = 192L << 20, kHuge = 2L << 20;
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, kReserve);
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  // Through a volatile pointer, so that the pair is not left out.
  static void* volatile grow;
  grow = std::malloc(1 << 20);
  const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t from = (before + kHuge - 1) & ~static_cast<uintptr_t>(kHuge - 1);
  if (after > from) madvise(reinterpret_cast<void*>(from), after - from, MADV_HUGEPAGE);
  std::free(grow);
  mallopt(M_TOP_PAD, 16 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  Reserve_Heap();
  Frame().program_start = 1;
  Frame().program_variant = kProgramVariant;
  Register_All_Classes();
  // A class-library error ends in a message, not in a silent end of the session.
  Install_Program_Tool_Error_Handler();
  try {
    return Start_Program(argc, argv);
  } catch (const ToolErrorException& e) {
    PrintMessage("%s", e.text.c_str());
    VUK_Exit(3);
  }
}
