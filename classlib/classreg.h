// The explicit start-up step that registers the classes. Static initialisers
// in static libraries are dropped by the linker when nothing refers to their
// object file, so every folder with registered classes has one function that
// registers them, unit by unit in the program's order, and
// Register_All_Classes calls those functions in folder order, so that
// classDescList keeps its order. The program calls it at start, the test main
// before the first test. Each function runs once; later calls do nothing.
//
//   Register_Classlib_Classes   the class library's 14 classes
//   Register_All_Classes        every folder's classes
#pragma once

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
