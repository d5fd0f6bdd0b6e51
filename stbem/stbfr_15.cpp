#include "stbem/stbfr_15.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "nad/nadec2.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbbemess.h"
#include "stbnch/calc_15.h"

namespace {

// The engine record and the run-wide flags.
struct Stbfr15_Modul {
  Calc15_Daten* daten = nullptr;  // owned, with its material record
  int meldung_gezeigt = 0;        // the settings message of this run
  std::unique_ptr<EC2_Params> nad;  // private copy of an annex set
};

Stbfr15_Modul& Stbfr15_State() {
  static Stbfr15_Modul m;
  return m;
}

void Stbfr15_Free_Daten(Calc15_Daten* d) {
  if (!d) return;
  for (Calc15_Zeilenliste* l :
       {&d->bemessung, &d->riss_zeilen, &d->ermuedung_zeilen, &d->spannung_zeilen, &d->dicht_zeilen, &d->brand_zeilen})
    Calc15_Free_Zeilenliste(l);
  Calc15_Free_Zeiger(reinterpret_cast<void**>(&d->zeilenergebnisse));
  Calc15_Free_Brand(d);
  Free_Stbmat(&d->stbmat);
  delete d;
}

const int kStbfr15Registered = Register_State_Reset(&Reset_Stbfr15);

// Values below 0.002 count as 0.
double Stbfr15_Kraft(double v) { return std::fabs(v) < 0.002 ? 0.0 : v; }

void Stbfr15_Abbruch(FILE* stream, const char* text) {
  if (stream) std::fputs(text, stream);
}

const char* const kStbfr15Situation[3] = {"ständige/vorübergehende ", "außergewöhnliche ", "Erdbeben-"};

int Stbfr15_Situation_Of(const ResultState& s) { return s.earthquake ? 2 : s.accidental ? 1 : 0; }

}  // namespace

void Reset_Stbfr15() {
  Stbfr15_Modul& m = Stbfr15_State();
  Stbfr15_Free_Daten(m.daten);
  m.daten = nullptr;
  m.meldung_gezeigt = 0;
  m.nad.reset();
}

int Calc_Bemessung_Einachsig(Stb_Nachweis* nw, const Stb_Punkt* point, ResultStateList* list, int pass,
                             FILE* abort_stream) {
  (void)kStbfr15Registered;
  if (!nw || !point || !list) return 0;
  // 1. Kind and norm.
  int kind = nw->code, family60 = 0, ec2 = 0, spare = 0, family90 = 0;
  const int new_norm = Decode_Nachweistyp(&kind, &family60, &ec2, &spare, &family90);
  if (!new_norm || kind != 1) return 0;  // old DIN, fire, serviceability and state II: not built
  int list_kind = 0;
  const int norm = Get_Nachweistyp_Norm(nw->code, &list_kind);
  // 3. The point.
  const SectionHeader* h = point->header;
  const float* row = point->row;
  if (!h || !row || point->row_length < kBemessungswerteZeile) return 0;
  // 4. Member kind and pass: the pile's circle or ring only.
  if (h->member_kind != 6 || h->class_word != 3 || h->shape != 4) return 0;
  if (pass != 0) return 0;  // a circle has one design
  // 5. Design enabled.
  if (row[16] == 0.0f) return 0;
  // 6. Optional settings.
  int* s = nw->settings;
  int reset = 0;
  for (int i = 0; i < 7; ++i) {
    const unsigned limit = (i == 1 || i == 3) ? 1u : 2u;
    if (static_cast<unsigned>(s[i]) > limit) {
      s[i] = 0;
      ++reset;
    }
  }
  Stbfr15_Modul& mod = Stbfr15_State();
  if (reset && !mod.meldung_gezeigt) {
    PrintMessage("Nachweis %s %s\nBitte überprüfen Sie die 'optionalen Einstellungen'!", "Biegebemessung",
                 family60 ? "DIN-Fb 102" : "DIN 1045-1");
    mod.meldung_gezeigt = 1;
  }
  // 7. Switches of a pile's bending design.
  const int shear_design = 0;  // the shear pass is not built yet
  // 9. Engine record.
  if (!mod.daten) {
    mod.daten = new Calc15_Daten{};
    Calc15_Init_Daten(mod.daten);
    if (New_Stbmat(&mod.daten->stbmat, 1, 2)) {
      Stbfr15_Abbruch(abort_stream, " Abbruch: Materialdaten - Speicherfehler\n");
      Stbfr15_Free_Daten(mod.daten);
      mod.daten = nullptr;
      return Set_Stb_Fehlerstatus(6, list, kind, h->member_kind);
    }
  } else {
    Calc15_Reset_Daten(mod.daten);
  }
  Set_Stb_Ergebnis_Layout(1);
  Calc15_Daten& d = *mod.daten;
  Stbmat& m = d.stbmat;
  Reset_Stbmat(&m);
  // 10. Annex: the pile's set into the private copy, its factors into the verification's.
  if ((ec2 || family90) && point->pile && point->pile->nad) {
    if (!mod.nad) mod.nad = std::make_unique<EC2_Params>();
    *mod.nad = *point->pile->nad;
  }
  if ((ec2 || family90) && mod.nad) {
    const EC2_Params& p = *mod.nad;
    nw->factors[2] = p.gamma_c[kEc2Persistent], nw->factors[3] = p.gamma_s[kEc2Persistent];
    nw->factors[4] = p.gamma_c[kEc2Accidental], nw->factors[5] = p.gamma_s[kEc2Accidental];
    nw->factors[6] = p.gamma_c[kEc2Fatigue], nw->factors[7] = p.gamma_s[kEc2Fatigue];
    nw->factors[8] = p.gamma_c[kEc2Seismic], nw->factors[9] = p.gamma_s[kEc2Seismic];
    if (m.nad_ec2) *m.nad_ec2 = p;
  }
  // 11. Materials.
  int leicht = 0;
  const int grade = Map_Betonguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 35)), list_kind, &leicht);
  if (grade == kBetonFrei) leicht = Get_Bemessungswert(row, norm, 55) < 2200.0;
  const int steel = Map_Stahlguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 36)), list_kind);
  m.neue_norm = 1;
  m.din_fb_102 = family60;
  m.ec2 = ec2;
  m.ec2_bruecke = family90;
  Stbmat_Beton& beton = m.beton[0];
  beton.guete = grade;
  beton.leichtbeton = leicht;
  beton.rho = leicht ? Get_Bemessungswert(row, norm, 55) : 2200.0;
  for (int i = 0; i < 2; ++i) m.bewehrung[i].art = steel;
  if (grade >= kBetonFrei)
    Set_Stbmat_Werte(&m, 0, 0, Get_Bemessungswert(row, norm, 86), Get_Bemessungswert(row, norm, 87),
                     Get_Bemessungswert(row, norm, 88), Get_Bemessungswert(row, norm, 89),
                     Get_Bemessungswert(row, norm, 90), Get_Bemessungswert(row, norm, 106),
                     Get_Bemessungswert(row, norm, 216));
  if (steel >= kStahlFrei)
    for (int i = 0; i < 2; ++i)
      Set_Stbmat_Werte(&m, 1, i, Get_Bemessungswert(row, norm, 91), Get_Bemessungswert(row, norm, 92), 0.0,
                       Get_Bemessungswert(row, norm, 93), Get_Bemessungswert(row, norm, 94), 0.0, 0.0);
  // Section: radii and axis distances (cm), as given by the value row.
  const double R = row[0], Ri = row[1], a_outer = row[7], a_inner = row[9];
  d.typ = kC15Kreis;
  d.h = R;
  d.hf_o = Ri;
  d.b = 0.0;
  d.d_u = a_outer;
  d.d_o = Ri > 0.001 ? a_inner : 0.0;
  d.Ac = std::numbers::pi * (R * R - Ri * Ri) * 1e-4;
  // 14. Dimension checks.
  if (R < 0.001) {
    Stbfr15_Abbruch(abort_stream, " Abbruch: Querschnittsabmessungen überprüfen !\n");
    return Set_Stb_Fehlerstatus(2, list, kind, h->member_kind);
  }
  if (a_outer < 0.001 || (Ri > 0.001 && a_inner < 0.001)) {
    Stbfr15_Abbruch(abort_stream, " Abbruch: Achsabstände überprüfen !\n");
    return Set_Stb_Fehlerstatus(2, list, kind, h->member_kind);
  }
  if ((Ri > 0.001 ? a_outer + a_inner : a_outer) > R - Ri - 0.001) {
    Stbfr15_Abbruch(abort_stream, " Abbruch: Achsabstände in Bezug auf die Querschnittsabmessungen überprüfen !\n");
    return Set_Stb_Fehlerstatus(2, list, kind, h->member_kind);
  }
  // 15. Input reinforcement: outer and inner.
  const double as_outer = row[46], as_inner = row[48];
  const double ac_cm2 = d.Ac * 1e4;
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    if (!st.flags || !st.flags->active || !st.result || !Is_Stb_Zustand_Relevant(&st, kind, h->member_kind))
      continue;
    double* r = st.result;
    r[0] = r[9] = as_outer;
    r[1] = r[10] = as_inner;
    r[2] = r[3] = r[11] = r[12] = 0.0;
    r[15] = 0.0;
    r[4] = (as_outer + as_inner) / ac_cm2 * 100.0;
  }
  // 16. Limits.
  const double unbewehrt = Get_Bemessungswert(row, norm, 38);
  d.mindestbew = 0.0;
  if (unbewehrt > 0.0 && s[1]) d.mindestbew = std::trunc(unbewehrt);
  d.druck_mindestbew = 2;  // the pile's own minimum rule
  d.maxbew_prozent = 1;
  d.maxbew = row[105] > 0.1f ? row[105] : 8.0;
  const double rho_max = d.maxbew;
  d.as_eingabe = 0;
  d.as_u = as_outer;
  d.as_o = as_inner;
  d.bem_modus = unbewehrt < -0.1 ? 4 : 0;
  if (d.bem_modus == 4 && as_outer + as_inner > 0.001) {
    Stbfr15_Abbruch(abort_stream, " Abbruch: unbewehrter Querschnitt mit Bewehrung ?\n");
    return Set_Stb_Fehlerstatus(2, list, kind, h->member_kind);
  }
  FILE* out = point->protocol;
  const char* ind = point->indent ? point->indent : "";
  int result = 0;
  // 20. Per design situation.
  for (int sit = 0; sit < 3; ++sit) {
    Reset_Stbmat(&m);
    m.neue_norm = 1, m.din_fb_102 = family60, m.ec2 = ec2, m.ec2_bruecke = family90;
    beton.guete = grade, beton.leichtbeton = leicht;
    beton.rho = leicht ? Get_Bemessungswert(row, norm, 55) : 2200.0;
    for (int i = 0; i < 2; ++i) m.bewehrung[i].art = steel;
    m.situation = 2;
    const int slot = 2 + 2 * (sit == 2 ? 3 : sit);
    double gc = nw->factors[slot], gs = nw->factors[slot + 1];
    Get_Teilsicherheitsbeiwerte(norm, Get_Bemessungswert(row, norm, 86), 2, &gc, &gs, m.nad_ec2);
    m.gamma_c = gc, m.gamma_s = gs;
    if (Calc_Stbmat_Werte(&m, 0) && (m.n_beton < 1 || m.n_bewehrung < 1)) {
      Stbfr15_Abbruch(abort_stream, " Abbruch: Fehler bei den Materialdaten !\n");
      return Set_Stb_Fehlerstatus(2, list, kind, h->member_kind);
    }
    // Loads of the situation.
    int n = 0;
    std::vector<int> index;
    for (int i = 0; i < list->count; ++i) {
      ResultState& st = list->states[i];
      if (!st.flags || !st.flags->active || !st.forces || !Is_Stb_Zustand_Relevant(&st, kind, h->member_kind))
        continue;
      if (Stbfr15_Situation_Of(st) != sit) continue;
      if (st.flags->bits & kStbBiegung) continue;
      const double* f = st.forces;
      bool any = false;
      for (int k = 0; k < 6; ++k) any = any || Stbfr15_Kraft(f[k]) != 0.0;
      if (!any && !shear_design) {
        Set_Stb_Erledigt(&st, 1, 0, 0);
        continue;
      }
      index.push_back(i);
      ++n;
    }
    if (n == 0) continue;
    if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, n) > 0 || Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, n) > 0) {
      Stbfr15_Abbruch(abort_stream, " Abbruch: Speicherfehler bei den Ergebnisdaten !\n");
      return Set_Stb_Fehlerstatus(6, list, kind, h->member_kind);
    }
    d.bemessung.anz_zeilen = n;
    for (int j = 0; j < n; ++j) {
      const double* f = list->states[index[j]].forces;
      Calc15_Zeile& z = d.bemessung.zeilen[j];
      z = Calc15_Zeile{};
      z.gamma = 1.0;  // new codes: no global safety
      z.N = Stbfr15_Kraft(f[0]);
      z.M = Stbfr15_Kraft(std::hypot(Stbfr15_Kraft(f[4]), Stbfr15_Kraft(f[5])));
      z.gamma_v = 1.0;
      z.V = Stbfr15_Kraft(std::hypot(Stbfr15_Kraft(f[1]), Stbfr15_Kraft(f[2])));
      z.Mt = Stbfr15_Kraft(f[3]);
    }
    d.modus = 0;
    d.schub = 0;
    d.as_u = as_outer, d.as_o = as_inner;
    const int rc = Calc15_Run_Nachweis(&d, nullptr);
    if (rc < 0) return rc;
    if (out) {
      std::fprintf(out,
                   "%sMaterialsicherheitsbeiwerte:  %s╬\\c╬r = %.2f,  %s╬\\s╬r = %.2f  "
                   "(%sBemessungssituation)\n",
                   ind, "└", m.gamma_c, "└", m.gamma_s, kStbfr15Situation[sit]);
      std::fprintf(out,
                   "%sBemessungsfestigkeiten:  Beton f╬\\cd╬r = %.1f MN/m╬/2╬r,  Betonstahl "
                   "f╬\\yd╬r = %.1f MN/m╬/2╬r  f╬\\td╬r = %.1f MN/m╬/2╬r\n",
                   ind, beton.fcd, m.bewehrung[0].fyd, m.bewehrung[0].ftd);
    }
    for (int j = 0; j < n; ++j) {
      ResultState& st = list->states[index[j]];
      double* r = st.result;
      Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
      // A failed run of the pile's section: nothing determinable.
      if (rc > 0) e.flags |= kC15Versagt, e.as_1 = e.as_2 = -1.0;
      if (e.flags & kC15Unbrauchbar) {
        st.flags->bits |= (e.flags & kC15RhoMax) ? kStbRhoMax : kStbBiegungFehler;
        if (e.flags & kC15Iteration) st.flags->bits |= kStbBiegungFehler;
        for (int k = 0; k < 9; ++k) r[k] = -1.0;
        r[21] = r[22] = -1.0;
        Set_Stb_Erledigt(&st, 1, 0, 0);
        if (out) std::fprintf(out, "%sBiegebemessung:  A╬\\sba╬r = %.2f cm╬/2╬r\n", ind, -1.0);
        result = 1;
        continue;
      }
      const double need_outer = std::max(e.as_1, 0.0), need_inner = Ri > 0.001 ? std::max(e.as_2, 0.0) : 0.0;
      r[21] = e.as_1, r[22] = Ri > 0.001 ? e.as_2 : 0.0;
      r[23] = r[24] = 0.0;
      r[5] = std::max(need_outer - as_outer, 0.0);
      r[6] = std::max(need_inner - as_inner, 0.0);
      r[7] = r[8] = 0.0;
      r[0] = as_outer + r[5];
      r[1] = as_inner + r[6];
      r[2] = r[3] = 0.0;
      r[4] = (r[0] + r[1]) / ac_cm2 * 100.0;
      if (r[4] > rho_max - 0.001) {
        st.flags->bits |= kStbRhoMax;
        result = 1;
      }
      if (out) {
        if (Ri > 0.001)
          std::fprintf(out,
                       "%sBiegebemessung:  A╬\\sba╬r = %.2f cm╬/2╬r  (A╬\\sbi╬r = %.2f "
                       "cm╬/2╬r)\n",
                       ind, r[21], r[22]);
        else
          std::fprintf(out, "%sBiegebemessung:  A╬\\sba╬r = %.2f cm╬/2╬r\n", ind, r[21]);
      }
      Set_Stb_Erledigt(&st, 1, 0, 0);
    }
  }
  return result;
}
