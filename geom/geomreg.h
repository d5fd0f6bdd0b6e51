// The registration of the geometry classes, the program's topmost folder of
// registered classes so far: Register_All_Classes (declared in
// classlib/classreg.h) lives here and registers the class library's classes
// first, then these.
//
//   Register_Geom_Classes   the 23 geometry classes (numbers 110 to 321)
#pragma once

// Acquires the class library for each unit and registers every geometry
// class with its prototype (abstract classes without); runs once.
void Register_Geom_Classes();
