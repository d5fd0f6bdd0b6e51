// The hand-over of the loads to the beam engine: every part of a line load
// and every single load, converted into a calculation load, goes to the
// engine's load definition of its code under the solver's object of its
// load case.
//
// A single load converts into the pile's axes (X, Y, Z, then the moments),
// whatever its picture, and is turned into the engine's axes here (u along
// the pile); line loads go over as converted, so a single load and a line
// load of one picture reach different engine components.
//
//   Feed_Linienlast, Feed_Einzellast, Install_Calc_Load_Feeders
#pragma once

struct Einzellast;
struct Linienlast;

// Hands every part of the line load to the engine: code 0 as a trapezoidal
// load, 1 self weight, 2 temperature, 4 pre-deformation. The number of parts
// the engine took.
int Feed_Linienlast(const Linienlast* record, void* solver_case);
// Hands the single load over by its code: 0 force, 1 support deformation, 4
// jump. The engine's result (the code for another code, 0 when the load
// does not convert). With `spatial` 0 the load loses its parts out of the
// pile's plane (the force in Y, the moment about X).
int Feed_Einzellast(const Einzellast* record, void* solver_case, int spatial);
// Installs both as the feeders of Feed_Lastobjekt_To_Calc (single loads of
// a spatial calculation).
void Install_Calc_Load_Feeders();
