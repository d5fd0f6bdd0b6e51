#include "classlib/classreg.h"

#include <cstdlib>

#include "classlib/hashbase.h"
#include "classlib/idtables.h"
#include "classlib/parr.h"
#include "classlib/sessions.h"
#include "classlib/thing.h"
#include "classlib/tree.h"

void Acquire_Class_Library_For_Unit() {
  acquireClassLibrary();
  std::atexit(releaseClassLibrary);
}

void Register_Classlib_Classes() {
  static bool done = false;
  if (done) return;
  done = true;

  // Root unit and error unit.
  Acquire_Class_Library_For_Unit();
  registerClass(Thing::staticClassDesc, nullptr);
  Acquire_Class_Library_For_Unit();

  // Reference descriptors.
  Acquire_Class_Library_For_Unit();
  registerClass(RefDesc::staticClassDesc, nullptr);

  // Collections.
  Acquire_Class_Library_For_Unit();
  registerClass(CltnBase::staticClassDesc, nullptr);
  registerClass(OrdCltnBase::staticClassDesc, nullptr);
  registerClass(SeqCltnBase::staticClassDesc, nullptr);
  registerClass(SortCltnBase::staticClassDesc, nullptr);
  registerClass(UnordCltnBase::staticClassDesc, nullptr);

  Acquire_Class_Library_For_Unit();
  Register_Prototypes<PArrBase>();

  Acquire_Class_Library_For_Unit();
  Register_Prototypes<TreeBase>();

  Acquire_Class_Library_For_Unit();
  Register_Prototypes<HashBase>();

  // Identity tables.
  Acquire_Class_Library_For_Unit();
  Register_Prototypes<ObjIDThingHash, ThingObjIDHash, ObjIDRefHash, RefObjIDHash>();

  // Shared-object sessions.
  Acquire_Class_Library_For_Unit();
}

// The program's definition lives in the topmost folder with registered
// classes and replaces this one; executables that link no such folder (the
// class library's own tests) register the library's classes alone.
__attribute__((weak)) void Register_All_Classes() { Register_Classlib_Classes(); }
