// The registration of the geometry classes. A weak Register_All_Classes
// (declared in classlib/classreg.h) here registers the class library's
// classes, then these, for programs without the view model; feview/fereg
// holds the one that registers every folder.
//
//   Register_Geom_Classes   the 23 geometry classes (numbers 110 to 321)
#pragma once

// Acquires the class library for each unit and registers every geometry
// class with its prototype (abstract classes without); runs once.
void Register_Geom_Classes();
