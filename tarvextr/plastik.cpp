/*
 * Turns plain arrays of doubles into the structures Calc_TSV_Profil takes and hands its result to
 * Print_TSV_Ergebnis for output; the other entry points return 0 and leave their arguments
 * untouched.
 */
#include "tarvextr/plastik.h"

#include "tarvextr/tsv_bericht.h"
#include "tarvextr/tsv_profil.h"

// Not built yet: the strain iteration and the method over the lines report
// that they did not run.

int Calc_PLO_Dehnungsiteration(const double*, const double*, const double*, PLO_Ergebnis*, void**) { return 0; }
int Print_PLO_Result(FILE*, int, const char*, const double*, const PLO_Ergebnis*, void*) { return 0; }
int Calc_TSV_Linien(const double*, const double*, const double*, TSV_Linien_Ergebnis*, void**) { return 0; }
int Print_TSV_Linien(FILE*, int, const char*, const double*, const TSV_Linien_Ergebnis*, void*) { return 0; }
int Print_TSV_Linien_Info(FILE*, int, const char*) { return 0; }
int Calc_TSV_Result(const double forces[8], const double strength[2], const Querschnitt_Kopf* kopf,
                    const Querschnitt_Werte* werte, const Querschnitt_Name* name, TSV_Ergebnis* result) {
  // A null among these three ends the call with 0 before anything is read; kopf, werte and name go
  // on as they came, null included.
  if (!forces || !strength || !result) return 0;
  TSV_Schnittgroessen f;
  // Position alone gives each force its meaning, and Mxp at index 3 is parted from Mxs at index 6.
  f.N = forces[0], f.Vy = forces[1], f.Vz = forces[2], f.Mxp = forces[3];
  f.My = forces[4], f.Mz = forces[5], f.Mxs = forces[6], f.B = forces[7];
  const TSV_Parameter p{strength[0], strength[1]};
  return Calc_TSV_Profil(&f, &p, kopf, werte, name, result);
}
int Print_TSV_Result(FILE* stream, int flag, const char* indent, const TSV_Ergebnis* result) {
  return Print_TSV_Ergebnis(stream, flag, indent, result);
}
