/*
 * Derives the design values of a reinforced-concrete material record from its grades, norm flags
 * and partial safety factors, and can install another set for a while. Calc_Stbmat_Werte takes the
 * concrete layers first, then the reinforcement, whose strain limit can need the ultimate strain
 * of layer 0, then xd_grenze and last the optional nonlinear rescaling. Push_Stbmat_Werte saves
 * layer 0 and the steel inputs in one file-wide snapshot and installs other factors and a stress
 * law; Pop_Stbmat_Werte puts the saved values back and computes again, so a successful push needs
 * its pop before the next push. Strains are in per mille, stresses and moduli in MN/m².
 */
#include "material/stbcalc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "itools/ombu.h"
#include "material/stbwerte.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/vukstate.h"

namespace {

// What a push changes of one reinforcement entry.
struct Saved_Entry {
  // fyd and ftd are left out because Compute_Entry derives both again, for old, table and free
  // steels alike, when the pop recomputes.
  int art;
  double fyk, fyk2, ftk, eps_s_grenz, eps_su, es, wert_20;
};

// The material snapshot: one at a time, held between push and pop.
struct Snapshot_State {
  bool held = false;
  int guete = 0;
  double fck = 0;
  int nichtlineares_gesetz = 0;
  double alpha_cc = 0, eps_c2 = 0, eps_cu2 = 0, n_exponent = 0, ecm = 0, rho = 0, fctm = 0,
         fcm = 0;
  double gamma_c = 0, gamma_s = 0;
  int n_entries = 0;
  Saved_Entry* entries = nullptr;

  void Free_Entries() {
    if (entries) Mem_Free(__FILE__, __LINE__, "Stbmat_Push", entries);
    entries = nullptr;
    n_entries = 0;
  }
  void Reset() {
    // Has to run before the assignment, which sets the pointer to null and would leave the block
    // allocated.
    Free_Entries();
    *this = Snapshot_State{};
  }
} g_snapshot;

const int kStbcalcRegistered = Register_State_Reset([] { g_snapshot.Reset(); });

bool Newer_Code(const Stbmat* r) { return r->neue_norm > 0; }
bool Eurocode(const Stbmat* r) { return r->ec2 || r->ec2_bruecke; }

// Material norm index of the value functions.
int Norm_Index(const Stbmat* r) {
  if (!Newer_Code(r)) return 0;
  if (Eurocode(r)) return 4;
  return r->oenorm ? 3 : 1;
}

void Compute_Layer(const Stbmat* r, int m, Stbmat_Beton* b) {
  const int g = b->guete;
  const bool light_allowed = !r->oenorm && !r->din_fb_102;
  if (g < N_BETON_ALT) {
    std::snprintf(b->name, sizeof b->name, "%s", Get_Beton_Name(g));
    if (!Newer_Code(r)) {
      b->fck = Get_fck(0, g);
      b->fcd = Get_Alt_Beta_R(g);
    } else {
      b->fck = Get_fck(1, g);
      b->fcd = b->alpha_cc * b->fck / r->gamma_c;
    }
    b->leichtbeton = 0;
    b->eps_c2 = -2.0;
    b->eps_cu2 = -3.5;
    b->n_exponent = 2.0;
    b->rho = 2200.0;
    b->eta1 = 1.0;
    b->ecm = Get_Alt_Ecm(g);
    b->fcm = b->fck < 12.0 ? b->fck : b->fck + (Newer_Code(r) ? 8.0 : 5.0);
    if (!Newer_Code(r)) {
      b->fctm = b->fctk005 = 0.25 * std::pow(b->fck, 2.0 / 3.0);
    } else {
      b->fctm = Calc_fctm(m, g, b->fck, 2200.0, 0.0);
      b->fctk005 = 0.7 * b->fctm;
    }
  } else {
    const bool table = g < kBetonFrei;
    std::snprintf(b->name, sizeof b->name, "%s", Get_Beton_Name(g));
    if (b->leichtbeton && light_allowed) {
      // Density 1800 gives 0.4 + 0.6 · 1800 / 2200 = 0.891. Under a norm that rules lightweight
      // concrete out here, the else branch clears the flag in the caller's record for good.
      b->eta1 = 0.4 + 0.6 * b->rho / 2200.0;
    } else {
      b->eta1 = 1.0;
      b->leichtbeton = 0;
    }
    if (table) {
      // fck comes first, since the values below are computed from it. For a free grade fck, eps_c2
      // and eps_cu2 stay as the caller gave them, even when they are 0.
      b->fck = Get_fck(1, g);
      b->eps_c2 = Calc_Eps_c2(m, g, b->fck, b->rho, &b->eps_cu2);
    }
    // A free grade keeps what the caller gave and gets only what is missing.
    if (table || b->fcd < 0.001) b->fcd = b->alpha_cc * b->fck / r->gamma_c;
    if (table || b->n_exponent < 0.001) b->n_exponent = Calc_n_Exponent(m, g, b->fck);
    if (table || b->ecm < 0.001) b->ecm = Calc_Ecm(m, g, b->fck, b->rho, nullptr);
    if (table || b->fcm < 0.001) b->fcm = Calc_fcm(m, b->fck, b->rho);
    if (table || b->fctm < 0.001) b->fctm = Calc_fctm(m, g, b->fck, b->rho, 0.0);
    b->fctk005 = 0.7 * b->fctm;
  }
  b->wert_j = b->wert_k = 0.0;
  b->nichtlineares_gesetz = 0;
}

// Returns true when eps_s_grenz had to be cut to eps_su by more than 0.001.
bool Compute_Entry(const Stbmat* r, Stbmat_Bewehrung* s) {
  const int a = s->art;
  const double gs = r->gamma_s;
  std::snprintf(s->name, sizeof s->name, "%s", Get_Stahl_Name(a));
  if (a < N_STAHL_ALT) {
    s->fyk = s->fyk2 = s->ftk = Get_fyk(a);
    s->fyd = s->ftd = s->fyk / gs;
    s->es = Get_Es(a);
    s->eps_su = 5.0;
  } else if (a < kStahlFrei) {
    s->fyk = s->fyk2 = Get_fyk(a);
    s->fyd = s->fyk / gs;
    s->es = Get_Es(a);
    if (a == kStahlGFK) {
      s->ftk = s->fyk;
      s->eps_su = 1000.0 * s->fyd / s->es;
    } else if (a == kStahlGittertraeger) {
      s->ftk = s->fyk;
      s->eps_su = 25.0;
    } else if (a <= 10) {
      // Kept as the design drivers expect: 1.05 fyk also for B500B (the
      // class-B ratio 1.08 of the steel table applies in the snapshot).
      s->eps_su = 25.0;
      s->ftk = 1.05 * s->fyk;
    } else {
      s->ftk = Get_ftk_epsuk(a, s->fyk, &s->eps_su);
    }
    s->ftd = s->ftk / gs;
  } else {
    if (s->es < 0.001) s->es = 200000.0;
    if (s->fyk2 < 0.001 || s->fyk2 > s->fyk) s->fyk2 = s->fyk;
    if (s->ftk < 0.001) s->ftk = s->fyk;
    if (s->eps_su < s->eps_s_grenz) s->eps_su = s->eps_s_grenz;
    s->fyd = s->fyk / gs;
    s->ftd = s->ftk / gs;
  }
  bool cut = false;
  if (!Newer_Code(r)) {
    s->eps_s_grenz = 3.0;
  } else {
    // Strain that goes with the depth ratio xi at the ultimate strain of layer 0: xi 0.45 and -3.5
    // give (1 - 1/0.45) · -3.5 = 4.28. A ratio near 0 counts as not given and yields fyd / es, for
    // 500 / 1.15 and 200000 about 2.17. A small ratio can ask too much: 0.1 gives 31.5, which is
    // cut to an eps_su of 25.
    const double xi = r->xd_grenze;
    if (xi < 0.001)
      s->eps_s_grenz = s->es > 0.0 ? 1000.0 * s->fyd / s->es : 0.0;
    else if (xi > 0.999)
      s->eps_s_grenz = 0.0;
    else
      s->eps_s_grenz = (1.0 - 1.0 / xi) * r->beton[0].eps_cu2;
    if (s->eps_su < s->eps_s_grenz) {
      cut = s->eps_s_grenz - s->eps_su > 0.001;
      s->eps_s_grenz = s->eps_su;
    }
  }
  s->wert_20 = 0.0;
  return cut;
}

// Lowers the characteristic values so that both materials share one factor g while fck / gamma_c
// and fyk / gamma_s stay: fck 30 with gamma_c 1.5 becomes 26, and 0.85 · 26 / 1.3 equals 0.85 · 30
// / 1.5 = 17. The record keeps g in both factors, so a later computation starts from g unless the
// caller sets them again.
void Rescale_Nonlinear(Stbmat* r, int m) {
  const double g = r->situation == 0 ? 1.3 : 1.1;
  const double rc = g / r->gamma_c;
  const double rs = g / r->gamma_s;
  r->gamma_c = r->gamma_s = g;
  for (int i = 0; i < r->n_beton; ++i) {
    Stbmat_Beton* b = &r->beton[i];
    b->fck *= rc;
    b->eps_c2 = Calc_Eps_c1(m, b->guete, b->fck, b->rho, &b->eps_cu2);
    b->fctm *= rc;
    b->fcm *= rc;
    b->ecm *= rc;
    b->fcd = b->alpha_cc * b->fck / g;
  }
  for (int i = 0; i < r->n_bewehrung; ++i) {
    Stbmat_Bewehrung* s = &r->bewehrung[i];
    s->fyk *= rs;
    s->ftk *= rs;
    s->fyd = s->fyk / g;
    s->ftd = s->ftk / g;
  }
}

}  // namespace

// The result 1 has two meanings: the record cannot be used and stays untouched, or a steel strain
// limit was cut although all values were computed. The newer codes need a reinforcement entry
// because entry 0 is read below.
int Calc_Stbmat_Werte(Stbmat* record, int annex_holen) {
  if (!record || !record->beton || record->n_beton < 1) return 1;
  if (Newer_Code(record) && (!record->bewehrung || record->n_bewehrung < 1)) return 1;

  const int m = Norm_Index(record);
  if (EC2_Params* set = record->nad_ec2) {
    if (m == 4 && annex_holen == 1) {
      if (const EC2_Params* active = Get_NAD_EC2())
        Copy_EC2_Params(set, active);
      else
        Init_EC2_Params(set);
    } else if (m != 4) {
      Init_EC2_Params_By_Norm(1, set);
    }
  }
  Check_Stbmat(record);

  for (int i = 0; i < record->n_beton; ++i) Compute_Layer(record, m, &record->beton[i]);

  int result = 0;
  if (record->bewehrung)
    for (int i = 0; i < record->n_bewehrung; ++i)
      if (Compute_Entry(record, &record->bewehrung[i])) result = 1;

  if (!Newer_Code(record)) {
    record->xd_grenze = 0.0;
  } else {
    const double e = record->bewehrung[0].eps_s_grenz;
    const double u = record->beton[0].eps_cu2;
    // Entry 0 with its limit at eps_su may have been cut, so the ratio is formed again from the
    // strain: -3.5 and 25 give -3.5 / -28.5 = 0.123. Comparing for equality works because the cut
    // assigns eps_su itself.
    if (record->xd_grenze < 0.001 || record->bewehrung[0].eps_su == e)
      record->xd_grenze = u - e != 0.0 ? u / (u - e) : 1.0;
    else if (record->xd_grenze > 0.999)
      record->xd_grenze = 1.0;
  }

  if (record->nichtlinear && record->gamma_c > 1.01) Rescale_Nonlinear(record, m);
  return result;
}

void Get_Teilsicherheitsbeiwerte(int norm, double fck, int situation, double* gamma_c,
                                 double* gamma_s, const EC2_Params* set) {
  // Starting from the caller's values lets situation 2 keep them under the Eurocode norms; a null
  // pointer counts as 1.0.
  double gc = gamma_c ? *gamma_c : 1.0;
  double gs = gamma_s ? *gamma_s : 1.0;
  if (norm == 0) {
    gc = gs = 1.0;
  } else if (norm == 4 || norm == 21) {
    const double* sc = set ? (norm == 21 ? set->gamma_c_br : set->gamma_c) : nullptr;
    const double* ss = set ? (norm == 21 ? set->gamma_s_br : set->gamma_s) : nullptr;
    if (situation == 0) {
      gc = sc ? sc[kEc2Persistent] : 1.5;
      gs = ss ? ss[kEc2Persistent] : 1.15;
    } else if (situation == 1) {
      gc = sc ? sc[kEc2Accidental] : 1.2;
      gs = ss ? ss[kEc2Accidental] : 1.0;
    } else if (situation != 2) {
      gc = set ? set->gamma_c_sls : 1.0;
      gs = set ? set->gamma_s_sls : 1.0;
    }
  } else {
    // DIN 1045-1: high-strength concrete raises γc by 1/(1.1 - fck/500).
    const double x = fck / 500.0;
    if (x > 1.099) {
      gc = gs = 1.0;
    } else {
      // Starts at fck 50 without a jump: 80 gives 1.1 - 0.16 = 0.94 and gamma_c 1.5 / 0.94 =
      // 1.596.
      const double d = x < 0.1 ? 1.0 : 1.1 - x;
      if (situation == 0) {
        gc = 1.5 / d;
        gs = 1.15;
      } else if (situation == 1) {
        gc = 1.3 / d;
        gs = 1.0;
      } else if (situation == 2) {
        gc /= d;
      } else {
        gc = gs = 1.0;
      }
    }
  }
  if (gamma_c) *gamma_c = gc;
  if (gamma_s) *gamma_s = gs;
}

double Calc_Gamma_c_Unbewehrt(int situation, double fck, double gamma_c) {
  const double x = fck / 500.0;
  if (x > 1.099) return gamma_c;
  const double d = x < 0.1 ? 1.0 : 1.1 - x;
  if (situation == 0) return 1.8 / d;
  if (situation == 1) return 1.55 / d;
  if (situation == 2) return gamma_c * 1.2;
  return 1.0;
}

double Calc_xd_Grenze(const Stbmat* record, double xi) {
  if (!record) return 0.0;
  double a = 0.0;
  if (!Newer_Code(record) || (Eurocode(record) && Get_NAD_Variant() == 0)) {
    a = 0.0;
  } else if (record->beton && record->n_beton > 0) {
    const Stbmat_Beton& b = record->beton[0];
    a = b.fck < 54.9 && !b.leichtbeton ? 0.45 : 0.35;
  }
  // With a at 0.45 a missing xi and an xi of 0.6 both give 0.45, and 0.3 stays. With a at 0 the
  // result is 0 for whatever xi, which Calc_Stbmat_Werte takes as no ratio given.
  return xi < 0.001 || xi > a ? a : xi;
}

int Push_Stbmat_Werte(Stbmat* record, double gamma_c_neu, double gamma_s_neu, int modus) {
  // One snapshot at a time: a second push would lose the first one's values.
  if (!record || g_snapshot.held || !record->beton || record->n_beton < 1) return 0;
  const int n = record->bewehrung ? std::max(record->n_bewehrung, 0) : 0;
  Saved_Entry* saved = nullptr;
  if (n > 0) {
    saved = static_cast<Saved_Entry*>(
        Mem_Calloc(__FILE__, __LINE__, "Stbmat_Push", static_cast<size_t>(n), sizeof(Saved_Entry)));
    if (!saved) return 0;
  }
  const int m = Norm_Index(record);
  Stbmat_Beton* b = &record->beton[0];

  Snapshot_State& s = g_snapshot;
  s.held = true;
  s.entries = saved;
  s.n_entries = n;
  s.guete = b->guete;
  s.fck = b->fck;
  s.nichtlineares_gesetz = b->nichtlineares_gesetz;
  s.alpha_cc = b->alpha_cc;
  s.eps_c2 = b->eps_c2;
  s.eps_cu2 = b->eps_cu2;
  s.n_exponent = b->n_exponent;
  s.ecm = b->ecm;
  s.rho = b->rho;
  s.fctm = b->fctm;
  s.fcm = b->fcm;
  s.gamma_c = record->gamma_c;
  s.gamma_s = record->gamma_s;
  for (int i = 0; i < n; ++i) {
    const Stbmat_Bewehrung& e = record->bewehrung[i];
    saved[i] = {e.art, e.fyk, e.fyk2, e.ftk, e.eps_s_grenz, e.eps_su, e.es, e.wert_20};
  }

  double gc = gamma_c_neu;
  double gs = gamma_s_neu;
  if (modus == 1) {
    gc = gs = 1.0;
    if (Newer_Code(record) && Eurocode(record) && record->nad_ec2) {
      gc = record->nad_ec2->gamma_c_sls;
      gs = record->nad_ec2->gamma_s_sls;
    }
    b->alpha_cc = 1.0;
  }
  // Type 4 changes nothing but the factors and, with modus 1, alpha_cc; the snapshot is held all
  // the same and needs its pop.
  if (record->sdl_typ == 4) {
    record->gamma_c = gc;
    record->gamma_s = gs;
    return 1;
  }

  for (int i = 0; i < n; ++i) {
    Stbmat_Bewehrung* e = &record->bewehrung[i];
    e->fyd = e->fyk / gs;
    if (e->art == kStahlB500B) {
      e->eps_su = 50.0;
      e->ftk = 1.08 * e->fyk;
    }
    e->ftd = e->ftk / gs;
    e->eps_s_grenz = e->es > 0.0 ? 1000.0 * e->fyd / e->es : 0.0;
  }

  const double fctm = b->fctm / gc;
  if (record->sdl_typ == 2 || record->sdl_typ == 3) {
    const double fc = b->alpha_cc * b->fck / gc;
    double e_mod = 0.0;
    if (record->sdl_typ == 2 && b->ecm > 0.001)
      e_mod = b->ecm / gc;
    else if (record->sdl_typ == 3 && record->n_es_ec > 0.001 && n > 0)
      e_mod = record->bewehrung[0].es / (record->n_es_ec * gc);
    if (e_mod > 0.0) {
      // Both strains are negative, so max picks the one nearer 0: fc 17 and a modulus of 20000
      // give -0.85, and a soft modulus stops at eps_cu2.
      b->eps_c2 = std::max(-1000.0 * fc / e_mod, b->eps_cu2);
    } else {
      b->eps_c2 = Calc_Eps_c3(m, b->guete, b->fck, b->rho, &b->eps_cu2);
      e_mod = -1000.0 * fc / b->eps_c2;
    }
    b->fcd = fc;
    b->ecm = e_mod;
    b->fctm = fctm;
    b->n_exponent = 1.0;
    b->nichtlineares_gesetz = 0;
  } else if (record->sdl_typ == 1) {
    b->fcd = b->fcm / gc;
    b->ecm /= gc;
    b->fctm = fctm;
    if (b->guete < kBetonFrei) {
      b->eps_c2 = Calc_Eps_c1(m, b->guete, b->fck, b->rho, &b->eps_cu2);
      // In this law n_exponent holds k, not an exponent, marked by nichtlineares_gesetz 1. It uses
      // fcd and ecm already divided by gc.
      b->n_exponent = Calc_Plastizitaetszahl_k(m, b->fcd, b->ecm, b->eps_c2);
    }
    b->nichtlineares_gesetz = 1;
  } else {
    b->fcd = b->alpha_cc * b->fck / gc;
    b->ecm /= gc;
    b->fctm = fctm;
    b->nichtlineares_gesetz = 0;
  }
  b->guete = kBetonFrei;  // a later computation keeps the installed law

  // Creep stretches the curve: phi 2 turns -2 into -6 and divides ecm by 3. Shrinkage is added
  // afterwards, so it is not stretched too.
  if (b->phi > 0.001) {
    b->eps_c2 *= 1.0 + b->phi;
    b->eps_cu2 *= 1.0 + b->phi;
    b->ecm /= 1.0 + b->phi;
  }
  if (b->eps_cs < -0.001) {
    b->eps_c2 += b->eps_cs;
    b->eps_cu2 += b->eps_cs;
  }
  record->gamma_c = gc;
  record->gamma_s = gs;
  return 1;
}

// The snapshot does not know its record, so the caller has to pass the one that was pushed. When 0
// comes back the snapshot, if any, stays held and blocks further pushes.
int Pop_Stbmat_Werte(Stbmat* record) {
  Snapshot_State& s = g_snapshot;
  if (!record || !s.held || !record->beton || record->n_beton < 1) return 0;
  const int n = record->bewehrung ? std::max(record->n_bewehrung, 0) : 0;
  if (n > s.n_entries) return 0;  // the values of the extra entries were never saved
  Stbmat_Beton* b = &record->beton[0];
  // Replaces kBetonFrei, so that a table grade is computed from the table again.
  b->guete = s.guete;
  b->fck = s.fck;
  b->nichtlineares_gesetz = s.nichtlineares_gesetz;
  b->alpha_cc = s.alpha_cc;
  b->eps_c2 = s.eps_c2;
  b->eps_cu2 = s.eps_cu2;
  b->n_exponent = s.n_exponent;
  b->ecm = s.ecm;
  b->rho = s.rho;
  b->fctm = s.fctm;
  b->fcm = s.fcm;
  record->gamma_c = s.gamma_c;
  record->gamma_s = s.gamma_s;
  for (int i = 0; i < n; ++i) {
    Stbmat_Bewehrung* e = &record->bewehrung[i];
    const Saved_Entry& v = s.entries[i];
    e->art = v.art;
    e->fyk = v.fyk;
    e->fyk2 = v.fyk2;
    e->ftk = v.ftk;
    e->eps_s_grenz = v.eps_s_grenz;
    e->eps_su = v.eps_su;
    e->es = v.es;
    e->wert_20 = v.wert_20;
  }
  // 0 keeps a Eurocode parameter set; 1 would overwrite it with the active annex. The restored
  // factors must be in place by now, since the design values are divided by them.
  Calc_Stbmat_Werte(record, 0);
  s.Reset();
  return 1;
}
