// The explicit start-up step that registers the classes. Static initialisers
// in static libraries are dropped by the linker when nothing refers to their
// object file, so every folder with registered classes has one function that
// registers them, unit by unit in the program's order, and
// Register_All_Classes calls those functions in folder order, so that
// classDescList keeps its order. The program calls it at start, the test main
// before the first test. Each function runs once; later calls do nothing.
//
//   Register_Classlib_Classes        the class library's 14 classes
//   Register_All_Classes             every folder's classes
//   Acquire_Class_Library_For_Unit   one unit's hold on the class library
//   Register_Prototypes              classes registered with their prototypes
#pragma once

#include "classlib/thing.h"

// Acquires the class library for each of its units (the first acquisition
// registers facility 2, "TOOLERR: ") and registers Thing, RefDesc, the five
// abstract collections, PArrBase, TreeBase, HashBase and the four identity
// tables with their prototypes.
void Register_Classlib_Classes();

// Every registered class of the program. It lives in the topmost folder
// with registered classes (now feview/fereg.cpp): a folder of classes that
// lands above takes it over (calling the lower folders' functions first,
// then its own). The class library keeps a weak definition that registers
// its own classes, for executables without such a folder. The test main
// reaches it by a weak reference.
void Register_All_Classes();

// Acquires the class library for one unit for the whole run; it is given
// back at exit.
void Acquire_Class_Library_For_Unit();

// Registers each class, in order, with a prototype of its own that is made
// on the first call and kept for the run. An abstract class is registered
// with registerClass and no prototype.
template <class Class>
void Register_Prototype() {
  static Class prototype;
  registerClass(Class::staticClassDesc, &prototype);
}
template <class... Classes>
void Register_Prototypes() {
  (Register_Prototype<Classes>(), ...);
}
