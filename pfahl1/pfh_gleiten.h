// The sliding check of the pile foot in the result list's external
// ultimate limit state: the foot described as a foundation (a square foot
// as a rectangle, a round one as a circle of half the diameter), the design
// and characteristic loads of every collective from the foot reactions,
// the factors of the DIN 1054 edition, the check of the foundation library
// with the pile's hint, and the largest utilisation into the summary, the
// error list and the run's governing results.
//
//   Pfh_Fundament_Fuss        the foot as a foundation record
//   Pfh_Gleit_Fusswerte       reads the foot reactions of a collective
//   Pfh_Write_Gleitsicherheit writes the check
#pragma once

#include <cstdio>
#include <functional>

#include "geotech/boden.h"
#include "geotech/fundament.h"
#include "pfahl1/pfahl.h"

// Fills an initialised record: the edition, the foot's outline, body height
// (foot below head), base depth and ground water below the ground level,
// the soil layers.
void Pfh_Fundament_Fuss(Fundament* f, const PfahlDaten* pile, const PfhParam* param, const BodenProfil* soil);

// The foot reactions of collective i (0 .. n-1): values[7] H_x, [8] H_y,
// [9] V, [10] M_x, [11] M_y, [12] M_z; false when the collective has none.
using Pfh_Gleit_Fusswerte = std::function<bool(int i, double values[13])>;

// The sliding check of the n collectives of the set (their design
// situations in the rows) at heading level 2; V is reduced by the shaft's
// part of the last axial calculation unless the pile's skin reaction is in
// the beam model. Nothing is written unless
// every collective gives its foot reactions. Returns the largest
// utilisation (-1 when nothing was checked).
double Pfh_Write_Gleitsicherheit(FILE* file, const Kopflast_Record* set, const Pfh_Gleit_Fusswerte& read);
