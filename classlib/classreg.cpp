#include "classlib/classreg.h"

#include <cstdlib>

#include "classlib/hashbase.h"
#include "classlib/idtables.h"
#include "classlib/parr.h"
#include "classlib/sessions.h"
#include "classlib/thing.h"
#include "classlib/tree.h"

namespace {

// Each unit acquires the library for the whole run and gives it back at exit.
void Acquire_For_Unit() {
  acquireClassLibrary();
  std::atexit(releaseClassLibrary);
}

}  // namespace

void Register_Classlib_Classes() {
  static bool done = false;
  if (done) return;
  done = true;

  // Root unit and error unit.
  Acquire_For_Unit();
  registerClass(Thing::staticClassDesc, nullptr);
  Acquire_For_Unit();

  // Reference descriptors.
  Acquire_For_Unit();
  registerClass(RefDesc::staticClassDesc, nullptr);

  // Collections.
  Acquire_For_Unit();
  registerClass(CltnBase::staticClassDesc, nullptr);
  registerClass(OrdCltnBase::staticClassDesc, nullptr);
  registerClass(SeqCltnBase::staticClassDesc, nullptr);
  registerClass(SortCltnBase::staticClassDesc, nullptr);
  registerClass(UnordCltnBase::staticClassDesc, nullptr);

  Acquire_For_Unit();
  static PArrBase parr_prototype;
  registerClass(PArrBase::staticClassDesc, &parr_prototype);

  Acquire_For_Unit();
  static TreeBase tree_prototype;
  registerClass(TreeBase::staticClassDesc, &tree_prototype);

  Acquire_For_Unit();
  static HashBase hash_prototype;
  registerClass(HashBase::staticClassDesc, &hash_prototype);

  // Identity tables.
  Acquire_For_Unit();
  static ObjIDThingHash objid_thing_prototype;
  static ThingObjIDHash thing_objid_prototype;
  static ObjIDRefHash objid_ref_prototype;
  static RefObjIDHash ref_objid_prototype;
  registerClass(ObjIDThingHash::staticClassDesc, &objid_thing_prototype);
  registerClass(ThingObjIDHash::staticClassDesc, &thing_objid_prototype);
  registerClass(ObjIDRefHash::staticClassDesc, &objid_ref_prototype);
  registerClass(RefObjIDHash::staticClassDesc, &ref_objid_prototype);

  // Shared-object sessions.
  Acquire_For_Unit();
}

// The program's definition lives in the topmost folder with registered
// classes and replaces this one; executables that link no such folder (the
// class library's own tests) register the library's classes alone.
__attribute__((weak)) void Register_All_Classes() { Register_Classlib_Classes(); }
