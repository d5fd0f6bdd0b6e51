/*
 * Translates the pile program's line and point load records into calls that define loads on an
 * engine load case, and registers these translators as the feeders. A converter turns a record
 * into a load code and values, and the code selects the engine call.
 */
#include "calcrun/calcload.h"

#include "bexacalc/beamhand.h"
#include "bexalib/load.h"
#include "bexalib/loadutil.h"

int Feed_Linienlast(const Linienlast* record, void* solver_case) {
  int taken = 0;
  for (int part = 0;; ++part) {
    int code = 0;
    double xa = 0.0, xe = 0.0, so[3], eo[3], sv[kCalcComponents], ev[kCalcComponents];
    // One record can yield several parts; the loop ends at the first part the converter refuses.
    if (!Linienlast_To_Calc_Load(record, &code, &xa, so, sv, &xe, eo, ev, part)) break;
    switch (code) {
      case kCalcLoadForce: taken += Grb_Define_Trapezlast(solver_case, xa, xe, sv, so, ev, eo) ? 1 : 0; break;
      case kCalcLoadSelfWeight: taken += Grb_Define_Eigengewicht(solver_case, xa, xe, sv) ? 1 : 0; break;
      case kCalcLoadTemperature: taken += Grb_Define_Temperatur(solver_case, xa, xe, sv, ev) ? 1 : 0; break;
      case kCalcLoadPredeformation:
        taken += Grb_Define_Streckenlast(solver_case, xa, xe, sv, so, ev, eo) ? 1 : 0;
        break;
      default: break;
    }
  }
  // Counts the parts the engine accepted, so 0 means that nothing was loaded.
  return taken;
}

int Feed_Einzellast(const Einzellast* record, void* solver_case, int spatial) {
  int code = 0, side = 1;
  double x = 0.0, offset[3], v[kCalcComponents];
  if (!Einzellast_To_Calc_Load(record, &code, &x, &side, offset, v)) return 0;
  // (X, Y, Z, MX, MY, MZ) of the pile into the engine's (u, v, w, phi x, y, z).
  const double old[6] = {v[0], v[1], v[2], v[3], v[4], v[5]};
  v[0] = old[2];
  v[1] = old[0];
  v[2] = spatial ? old[1] : 0.0;
  v[3] = old[5];
  v[4] = spatial ? old[3] : 0.0;
  v[5] = old[4];
  switch (code) {
    case kCalcLoadForce: return Grb_Define_Einzellast(solver_case, x, side, v, offset);
    case kCalcLoadStuev: return Grb_Define_Stuev(solver_case, x, v, offset);
    case kCalcLoadJump: return Grb_Define_Sprung(solver_case, x, side, v, offset);
    default: return code;
  }
}

namespace {

// Fixes the spatial case, as the feeder table takes no such argument.
int Feed_Single(const Einzellast* record, void* solver_case) {
  return Feed_Einzellast(record, solver_case, 1);
}

}  // namespace

void Install_Calc_Load_Feeders() {
  const Calc_Load_Feeders feeders = {Feed_Linienlast, Feed_Single};
  Set_Calc_Load_Feeders(&feeders);
}
