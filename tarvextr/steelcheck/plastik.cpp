/*
 * Adapts the flat force, strength and section arrays of the steel check to the records the plastic
 * solvers take, and passes results and reports back. The strain iteration goes to
 * Calc_DWQB_PLO_Limit_Load, the other two methods to their TSV counterparts. Line results travel
 * as an untyped handle: the calculation fills it, the matching print function casts it back, so a
 * handle must go to the printer of its own method. The last function works out the shear of a
 * single wall line itself.
 */
#include "tarvextr/steelcheck/plastik.h"

#include <cmath>

#include "tarvextr/steelcheck/tsg.h"
#include "tarvextr/steelcheck/tsv_bericht.h"
#include "tarvextr/steelcheck/tsv_profil.h"

int Calc_PLO_Dehnungsiteration(const double forces[8], const double strength[7], const double section[9],
                               PLO_Ergebnis* result, void** handle) {
  // Cleared ahead of the argument checks, so an early return leaves null here and not a stale
  // pointer.
  if (handle) *handle = nullptr;
  if (!result) return 0;
  if (!forces || !strength || !section) {
    *result = PLO_Result{};
    // A utilisation of -1 marks a result that was not computed; a real one is positive.
    result->Upl = -1.0;
    return 0;
  }
  // The design yield stress; the solve aims at full utilisation.
  const PLO_Section_Info info{strength[0], {strength[1], strength[2], strength[6], 0, 0}, 1.0};
  // The tolerance is the record's own (the third plastic value, strength[4]).
  const double tol = strength[4] > 0 ? strength[4] : section[7] > 0 ? section[7] : 0.001;
  // A reference length of 0 or less becomes 100. The tolerance falls back in the same way:
  // strength[4] = 0 with section[7] = 0.002 gives 0.002.
  const PLO_Options o{static_cast<int32_t>(section[0]), section[1], section[2], section[3], section[4], section[5],
                      tol, section[8] > 0 ? section[8] : 100, 0};
  PLO_Line_Results* lines = nullptr;
  // Line results are requested only when the caller can take them over; the list then belongs to
  // the caller.
  const int ok = Calc_DWQB_PLO_Limit_Load(forces, &info, &o, result, handle ? &lines : nullptr);
  if (handle) *handle = lines;
  return ok;
}

int Print_PLO_Result(FILE* stream, int flag, const char* indent, const double forces[8], const PLO_Ergebnis* result,
                     void* handle) {
  return Print_DWQB_PLO_Result(stream, flag, indent, forces, result, static_cast<const PLO_Line_Results*>(handle));
}

namespace {

TSV_Schnittgroessen Plastik_Forces(const double forces[8]) {
  TSV_Schnittgroessen f;
  if (!forces) return f;
  f.N = forces[0], f.Vy = forces[1], f.Vz = forces[2], f.Mxp = forces[3];
  f.My = forces[4], f.Mz = forces[5], f.Mxs = forces[6], f.B = forces[7];
  return f;
}

}  // namespace

int Calc_TSV_Linien(const double forces[8], const double strength[7], const double section[9],
                    TSV_Linien_Ergebnis* result, void** handle) {
  if (!forces || !strength || !section) {
    if (result) {
      *result = TSV_Linien_Ergebnis{};
      result->Upl = -1.0;
    }
    return 0;
  }
  const TSV_Schnittgroessen f = Plastik_Forces(forces);
  const TSV_Parameter p{strength[0], strength[1]};
  TSV_Optionen o;
  o.bits = static_cast<int32_t>(section[0]);
  o.alpha = section[1], o.yS = section[2], o.zS = section[3], o.yM = section[4], o.zM = section[5];
  o.l = section[8];
  TSV_Linienliste* list = nullptr;
  // The record pointers select the overload that takes TSV types, so this is no recursion.
  const int r = Calc_TSV_Linien(&f, &p, &o, result, handle ? &list : nullptr);
  if (handle) *handle = list;
  return r;
}
int Print_TSV_Linien(FILE* stream, int flag, const char* indent, const double forces[8],
                     const TSV_Linien_Ergebnis* result, void* handle) {
  const TSV_Schnittgroessen f = Plastik_Forces(forces);
  return Print_TSV_Linien_Ergebnis(stream, flag, indent, &f, result, static_cast<const TSV_Linienliste*>(handle));
}
int Print_TSV_Linien_Info(FILE* stream, int flag, const char* indent) { return Print_TSV_Linien(stream, flag, indent); }
int Calc_TSV_Result(const double forces[8], const double strength[2], const Querschnitt_Kopf* kopf,
                    const Querschnitt_Werte* werte, const Querschnitt_Name* name, TSV_Ergebnis* result) {
  if (!forces || !strength || !result) return 0;
  TSV_Schnittgroessen f;
  f.N = forces[0], f.Vy = forces[1], f.Vz = forces[2], f.Mxp = forces[3];
  f.My = forces[4], f.Mz = forces[5], f.Mxs = forces[6], f.B = forces[7];
  const TSV_Parameter p{strength[0], strength[1]};
  return Calc_TSV_Profil(&f, &p, kopf, werte, name, result);
}
int Print_TSV_Result(FILE* stream, int flag, const char* indent, const TSV_Ergebnis* result) {
  return Print_TSV_Ergebnis(stream, flag, indent, result);
}

int Calc_Stahl_Linie_Schub(const double forces[8], const DWQB_Line_Element* line, double fy, TSG_Line* item) {
  if (!forces || !line || !item) return 0;
  const double Vy = forces[1], Vz = forces[2], Mxp = forces[3], Mxs = forces[6];
  const double* r = line->res;
  item->number = line->number;
  item->y = line->y;
  item->z = line->z;
  item->value = line->angle;
  // Forces superpose linearly: the even entries of res hold the y shares of unit Vy, Vz and Mxs,
  // the odd ones the z shares.
  item->Vy = Vy * r[0] + Vz * r[2] + Mxs * r[4] + Mxp * line->qT_cos;
  item->Vz = Vy * r[1] + Vz * r[3] + Mxs * r[5] + Mxp * line->qT_sin;
  item->T = Mxp * line->torsion_share;
  // Both stress parts are added as magnitudes, so the sign of the torsion share cannot reduce the
  // result.
  item->tau = std::hypot(item->Vy * line->inv_A_y, item->Vz * line->inv_A_z) +
              std::fabs(item->T) * line->torsion_flex;
  // With fy = 23.5 and tau = 6.78 this gives u = 0.50; the guard avoids a division by zero.
  item->u = fy != 0 ? item->tau * std::sqrt(3.0) / fy : 0.0;
  return 1;
}
