// The registration of the view model's classes, the program's topmost
// folder of registered classes: Register_All_Classes (declared in
// classlib/classreg.h) lives here and registers the class library's and
// the geometry library's classes first, then these. The unit acquires the
// result viewer's error group before its world prototype is built.
//
//   Register_Feview_Classes   the 39 view-model classes (550 to 609)
#pragma once

// Registers every view-model class with its prototype (the abstract layer
// part without); runs once.
void Register_Feview_Classes();
