/*
 * Prepares stress points on a stiffened section and turns internal forces into stresses there.
 * Calc_Spannungspunkte has to run first without forces, which builds the wall model and fills a
 * file-wide store of point values, and then with forces, which only combines that store with the
 * loads. The store is shared by all sections, so preparing a second one replaces the values of the
 * first. Write_Querschnittswerte does not touch the store.
 */
#include "steel/ststeifq.h"

#include <cmath>
#include <cstring>

#include "itools/olipara.h"
#include "platform/vukstate.h"
#include "steel/sttext.h"
#include "tarvextr/thinwall/dwqb.h"

namespace {

// Slot i belongs to points[i] of the section prepared last.
struct PointStore {
  DWQB_Point_Values values[kSpannungspunkteMax] = {};
  void Reset() { *this = PointStore{}; }
};
PointStore g_point_store;
const int kPointStoreRegistered = Register_State_Reset([] { g_point_store.Reset(); });

void Not_Available(FILE* s) {
  if (s) Oli_Para_Printf(s, "%sQuerschnittswerte nicht ermittelbar %s\n", Get_Stahl_Zeilenanfang(), Get_Marke_Rot());
}

}  // namespace

void Init_Steifenquerschnitt(Steifenquerschnitt* q) {
  (void)kPointStoreRegistered;
  if (!q) return;
  std::memset(q, 0, sizeof *q);
  // This has to follow the memset, which would otherwise wipe the defaults set here.
  Init_Querschnittsbeschreibung(&q->description);
  for (Steifenblock& b : q->stiffeners) Init_Querschnittsbeschreibung(&b.profile);
}

void Clear_Schnittgroessen(Schnittgroessen_Punkte* f) {
  if (f) std::memset(f, 0, sizeof *f);
}

int Calc_Spannungspunkte(Steifenquerschnitt* q, const Schnittgroessen_Punkte* forces, FILE* s) {
  if (!q) return 1;
  if (q->point_count < 0 || q->point_count > kSpannungspunkteMax) {
    Not_Available(s);
    return 1;
  }
  const int n = q->point_count;
  if (!forces) {
    for (int i = 0; i < n; ++i) q->points[i].sigma = q->points[i].tau = q->points[i].sigma_v = 0;
    // Kind 2 skips building the walls, so its points are evaluated on the model as it stands.
    if (q->description.kind == 2) {
      if (n == 0) return 0;
    } else {
      if (Calc_Stahl_Querschnittswerte(&q->description, q->stiffeners, q->openings, q->turned, n, q->points)) {
        Not_Available(s);
        return 1;
      }
      if (n == 0) return 0;
    }
    int bad = 0;
    for (int i = 0; i < n; ++i) {
      g_point_store.values[i] = DWQB_Point_Values{};
      const Spannungspunkt& p = q->points[i];
      // A negative number marks a point not in use; its slot is still cleared.
      if (p.number < 0) continue;
      if (!Calc_DWQB_Point_Values(p.line, p.y * 0.1, p.z * 0.1, 0, 1, 0, 0, 0, 0, 2, 0, 0, &g_point_store.values[i]))
        bad = 1;
    }
    return bad;
  }
  bool any = false;
  for (double v : forces->v)
    if (std::fabs(v) >= 0.001) any = true;
  // Forces this small leave the earlier stresses as they are.
  if (!any) return 0;
  const double* f = forces->v;
  // N becomes kN and N·mm becomes kN·cm: 25000 N is 25, 10⁷ N·mm is 1000. v[2] moves to fifth
  // place.
  const double load[8] = {f[0] * 0.001, f[1] * 0.0001, f[3] * 0.0001, f[4] * 0.001, f[2] * 0.001, 0, 0, 0};
  for (int i = 0; i < n; ++i) {
    Spannungspunkt& p = q->points[i];
    if (p.number < 0) continue;
    double out[3];
    if (!Calc_DWQB_Stress_At_Point(&g_point_store.values[i], load, out)) return 1;
    // The factor 10 turns kN/cm² into N/mm².
    p.sigma = out[0] * 10;
    p.tau = out[1] * 10;
    p.sigma_v = std::sqrt(out[0] * out[0] + 3 * out[1] * out[1]) * 10;
  }
  return 0;
}

int Write_Querschnittswerte(const Steifenquerschnitt* q, Querschnittsbeschreibung* d, FILE* s, int mode,
                            int with_plastic) {
  if (!q || !d) return 1;
  const int err = Check_Querschnittsbeschreibung(d, nullptr, 0, "");
  if (err) return err;
  // Kept because the calculation overwrites ys; the text reports the shift ys - y0.
  const double y0 = d->ys;
  if (d->kind != 2 && Calc_Stahl_Querschnittswerte(d, q->stiffeners, q->openings, q->turned, 0, nullptr)) {
    Not_Available(s);
    return 1;
  }
  if (!s || mode <= 0) return 0;
  const char* lp = Get_Stahl_Zeilenanfang();
  Oli_Para_Printf(s, "%s", lp);
  if (mode == 1)
    Oli_Para_Printf(s, "Querschnittswerte: ");
  else
    Oli_Para_Printf(s, "╬_Querschnittswerte\n%s", lp);
  Oli_Para_Printf(s,
                  "A = %.2lf cm²,  z╬\\s╬r = %.1lf mm, I╬\\y╬r = %.2lf cm╬/4╬r,  y╬\\s╬r = %.1lf mm, I╬\\z╬r = %.2lf "
                  "cm╬/4╬r\n",
                  d->A * 0.01, d->zs, d->Iy * 0.0001, d->ys - y0, d->Iz * 0.0001);
  if (with_plastic && (d->Wply > 0.1 || d->Wplz > 0.1))
    Oli_Para_Printf(s, "%sW╬\\pl,y╬r = %.2lf cm╬/3╬r, W╬\\pl,z╬r = %.2lf cm╬/3╬r\n", lp, d->Wply * 0.001,
                    d->Wplz * 0.001);
  return 0;
}
