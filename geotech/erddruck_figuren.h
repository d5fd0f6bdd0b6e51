// The earth-pressure figures of one side of a retaining wall: the active
// side's pressure from soil weight (with the minimum earth pressure by
// ordinates or by resultants), its cohesion relief, the at-rest pressure,
// the shares of active and at-rest pressure and their total, the
// redistributed total (rectangle, triangle, trapezoid or, passive, an
// increasing curve of the same resultant), the increase by compaction and
// the resulting figure; on the passive side the earth resistance, its
// cohesion part, the redistributed and the resulting figure. The figures
// are kept in ten module records ready for the earth-pressure picture.
//
//   Calc_Mindesterddruck_40, Calc_Aktiver_Erddruck,
//   Calc_Aktiver_Erddruck_Massgebend, Calc_Verdichtungserddruck
//   Calc_Umlagerung_Figur, Calc_Umlagerung, Build_Umlagerung_Polygon
//   Calc_Erddruck_Figuren, Get_Erddruck_Figur_Verlauf, Get_Erddruck_Figur,
//   Get_Mindesterddruck_Liste
#pragma once

#include "geotech/erddruck.h"
#include "geotech/erddruck_optionen.h"
#include "geotech/erddruckbild.h"

// The minimum earth pressure: active with φ 40 and no cohesion. The lists
// of these routines come back in *list (null on entry); each returns the
// segment count.
int Calc_Mindesterddruck_40(const Erddruck_Problem* problem, const Erddruck_Wand* range, Erddruck_Ordinate** list);
// Active pressure with the minimum earth pressure by ordinates (mode 0: the
// minimum pressure bounded below by 0, other: unbounded); the segments where
// it governs are kept for Get_Mindesterddruck_Liste.
int Calc_Aktiver_Erddruck(const Erddruck_Problem* problem, const Erddruck_Wand* range, int with_minimum,
                          int mode, Erddruck_Ordinate** list);
// Per layer the larger of the active and the minimum earth pressure by
// resultants.
int Calc_Aktiver_Erddruck_Massgebend(const Erddruck_Problem* problem, const Erddruck_Wand* range,
                                     int with_minimum, int mode, Erddruck_Ordinate** list);
// The increase of the earth pressure by compaction (pressures and depth as
// Get_Verdichtung_Werte gives them; method 0 Coulomb, other curved slip
// surfaces); count and segments are not evaluated.
int Calc_Verdichtungserddruck(const Erddruck_Problem* problem, const Erddruck_Wand* range, double lambda,
                              double e_aktiv, double tiefe, double e_ruhe, int method, int count,
                              const Erddruck_Ordinate* segments, Erddruck_Ordinate** list);

// The redistribution figure (side 0 passive) of the source's resultant
// times factor; returns the new count (0: empty, *result null).
int Calc_Umlagerung_Figur(int side, int art, int n, const Erddruck_Ordinate* source, double factor,
                          Erddruck_Ordinate** result);
// The same with the side's share of the figure.
int Calc_Umlagerung(int side, int art, int n, const Erddruck_Ordinate* source, Erddruck_Ordinate** result);
// Segments of the polygon of k relative ordinates at the depths carrying
// the source's resultants times factor; returns k - 1.
int Build_Umlagerung_Polygon(int k, const double* ordinates, const double* depths, double factor, int n,
                             const Erddruck_Ordinate* source, Erddruck_Ordinate** result);

// All figures of one side (aktiv 0 passive); the count of the resulting
// figure, whose list (owned by the module until the next call) is stored
// at *result when the count is above 0.
int Calc_Erddruck_Figuren(int aktiv, int with_minimum, const Erddruck_Problem* problem,
                          const Erddruck_Wand* range, const Verdichtung_Optionen* compaction,
                          const Umlagerung_Optionen* redistribution, Erddruck_Ordinate** result);
// Count of record index's second (active) or first (passive) figure; its
// list at *list when above 0; 0 for an index outside 0 to 9.
int Get_Erddruck_Figur_Verlauf(int second, int index, Erddruck_Ordinate** list);
// Record index when one of its figures holds segments, else null.
const Erddruck_Ausgabe* Get_Erddruck_Figur(int index);
// The minimum-pressure segments of the last active calculation.
int Get_Mindesterddruck_Liste(Erddruck_Ordinate** list);
