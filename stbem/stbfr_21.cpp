#include "stbem/stbfr_21.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "itools/compfile.h"
#include "itools/olipict.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "material/stbnamen.h"
#include "nad/nadec2.h"
#include "nad/nadfile.h"
#include "nad/normflag.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "stbem/bemwerte.h"
#include "stbem/brandtext.h"
#include "stbem/gradmap.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbbemess.h"
#include "stbnch/calc_21.h"

namespace {

// The engine refuses more groups in a general section; the record's
// material entries follow it.
constexpr int kStbfr21Gruppen = kC21MaxPolygonGruppen;

struct Stbfr21_Modul {
  Calc21_Daten* daten = nullptr;  // owned, with its material record and arrays
  int meldung_gezeigt = 0;        // the settings message of this process
  int nad_gelesen = 0;            // the component's annex file was looked for
  std::unique_ptr<EC2_Params> nad;  // private copy of an annex set
};

Stbfr21_Modul& Stbfr21_State() {
  static Stbfr21_Modul m;
  return m;
}

void Stbfr21_Free_Daten(Calc21_Daten* d) {
  if (!d) return;
  Calc21_Free_Lastfaelle(&d->lastfaelle);
  Calc21_Free_Ergebnisse(&d->ergebnisse);
  Calc21_Free_Ergebnisfelder(d);
  for (Calc21_Lastliste* l : {&d->liste_riss, &d->liste_ermuedung, &d->liste_spannung, &d->liste_frei})
    Calc21_Free_Lastliste(l);
  Free_Stbmat(&d->mat);
  d->querschnitt = nullptr;  // the design section's
  delete d;
}

const int kStbfr21Registered = Register_State_Reset(&Reset_Stbfr21);

// Done bit of a check kind.
uint32_t Stbfr21_Erledigt_Bit(int kind) {
  switch (kind) {
    case 1: return 0x1u;
    case 2: return 0x4u;
    case 3: return 0x8u;
    default: return 0x20u;
  }
}

// Everything one call works with.
struct Stbfr21_Lauf {
  Stb_Nachweis* nw = nullptr;
  const Stb_Punkt* point = nullptr;
  ResultStateList* list = nullptr;
  Calc21_Daten* d = nullptr;
  FILE* abbruch = nullptr;  // abort lines
  FILE* out = nullptr;      // result lines (the point's protocol)
  const char* ind = "";
  const float* row = nullptr;
  int kind = 0, member = 0, norm = 0, neu = 0, f60 = 0, ec2 = 0, f90 = 0;
  const int* s = nullptr;
  bool polygon = false, unbewehrt = false;
  double A = 0.0;        // gross area of the ratio [m²]
  double rho_max = 0.0;  // [%]
  double f = 1.0;        // factor on N, My, Mz
  double as_in[4] = {};  // input reinforcement of groups 1 to 4 [cm²]
  double asb0 = 0.0;
  int n_gruppen = 0;
  int schub = 0;  // shear design option (0 off)
  int pass = 0;
  int n_lasten = 0;             // loads the driver wrote
  std::vector<int> index;       // states of the loads, in load order
  bool biegung_fehler = false;  // a bending state of the pass failed
  double last_faktor = 1.0;
  bool brand = false;  // a fire design (tables or hot)
  bool heiss = false;  // the hot design
  int schub_ermuedung = 0;  // the option of the stirrups' fatigue check
  // Old standard: per load the moments My, Mz the shear run raised at a
  // moment zero crossing (0: not raised); the load of the state in hand.
  std::vector<double> angehoben;
  int last = -1;
};

double Stbfr21_Code(const Stbfr21_Lauf& k, int code) { return Get_Bemessungswert(k.row, k.norm, code); }
int Stbfr21_Code_Int(const Stbfr21_Lauf& k, int code) { return static_cast<int>(Stbfr21_Code(k, code)); }

void Stbfr21_Kopf(const Stbfr21_Lauf& k, const ResultState& st) {
  if (k.out && k.point->state_header) k.point->state_header(k.point, &st);
}

bool Stbfr21_Offen(const Stbfr21_Lauf& k, const ResultState& st) {
  return st.flags && st.flags->active && st.forces && st.result &&
         Is_Stb_Zustand_Relevant(&st, k.kind, k.member) && !(st.flags->bits & Stbfr21_Erledigt_Bit(k.kind));
}

// The general section goes back to the design section on every return.
int Stbfr21_Ende(const Stbfr21_Lauf& k, int result) {
  if (k.polygon && k.point->pile && k.point->pile->solmek) *k.point->pile->solmek = k.d->querschnitt;
  return result;
}

int Stbfr21_Fehler(const Stbfr21_Lauf& k, int code, const char* text) {
  Stb_Abbruch(k.abbruch, text);
  return Stbfr21_Ende(k, Set_Stb_Fehlerstatus(code, k.list, k.kind, k.member));
}

// The ratio of the sum of slots 0 to 3 [%].
double Stbfr21_Quote(const Stbfr21_Lauf& k, const double* r) {
  return k.A > 0.0 ? (r[0] + r[1] + r[2] + r[3]) * 0.01 / k.A : 0.0;
}

// "A╬\s01╬r = …" for groups 1, 2, … while the next one holds reinforcement.
void Stbfr21_Gruppenzeile(const Stbfr21_Lauf& k, const char* name, const double* v, int n, bool all) {
  for (int g = 0; g < n; ++g) {
    if (!all && g > 0 && !(v[g] > 0.001)) break;
    std::fprintf(k.out, "%sA╬\\%s%d╬r = %.2f", g ? ",  " : "", name, g + 1, v[g]);
  }
}

// ---- Bending results and texts ----

void Stbfr21_Kraefte(const Stbfr21_Lauf& k, const ResultState& st, double out[6]) {
  const double* f = st.forces;
  out[0] = Stb_Kraft(k.f * f[0]);
  out[1] = Stb_Kraft(f[1]);
  out[2] = Stb_Kraft(f[2]);
  out[3] = Stb_Kraft(f[3]);
  out[4] = Stb_Kraft(k.f * f[4]);
  out[5] = Stb_Kraft(k.f * f[5]);
}

// The results of a bending run for every state of the pass, their lines.
// Returns whether a state failed.
// The fire-table check of a state's entry at the utilisation U.
Stb_Brandtabelle Stbfr21_Tabelle(const Stbfr21_Lauf& k, const Calc21_Ergebnis& e, double U) {
  const Calc21_Daten& d = *k.d;
  const Stb_Pfahlblock* pile = k.point->pile;
  double b = d.bw, h = d.h, a = std::max(std::max(d.d_o, d.d_u), std::max(d.d_r, d.d_l));
  if (k.polygon && pile) {
    b = pile->shear_b, h = pile->shear_h;
    a = std::max(std::max(pile->shear_a[0], pile->shear_a[1]), std::max(pile->shear_a[2], pile->shear_a[3]));
  }
  Stb_Brandtabelle t;
  t.code = d.brand_tabelle;
  t.circular = 0;
  t.d = std::min(b, h), t.dmax = std::max(b, h), t.a = a;
  t.length = d.brand_tabellenwert;
  t.bars = k.member == 6 && pile ? pile->layout_code : 4;
  t.as = 0.0;
  for (int g = 0; g < std::min(k.n_gruppen, 4); ++g) t.as += e.as[g];
  t.ac = k.A * 1e4;
  const Stbmat& m = d.mat;
  t.fyd = m.n_bewehrung > 0 ? m.bewehrung[0].fyd : 0.0;
  t.fcd = m.n_beton > 0 ? m.beton[0].fcd : 0.0;
  t.alpha_cc = m.n_beton > 0 && m.beton[0].alpha_cc > 0.0 ? m.beton[0].alpha_cc : 1.0;
  t.level = U / 0.7;
  t.permitted = d.brand_zul_lastniveau;
  t.required = d.brand_klasse;
  t.ec2 = (k.ec2 || k.f90 || k.f60) ? 1 : 0;
  return t;
}

// 10.–11. The fire-table check of a state: slots 13, 30 and 32, the
// governing state in the design list file.
void Stbfr21_Brandtabelle(const Stbfr21_Lauf& k, ResultState& st, const Calc21_Ergebnis& e) {
  const Calc21_Daten& d = *k.d;
  double* r = st.result;
  const double U = e.brand_ausnutzung, permitted = d.brand_zul_lastniveau;
  const Stb_Brandtabelle t = Stbfr21_Tabelle(k, e, U);
  int c = -1;
  bool ok = false;
  // A utilisation that could not be determined (negative) reaches nothing.
  if (U >= 0.0 && U < permitted + 0.001) {
    double R = 0.0;
    c = Calc_Stb_Brandtabelle_Klasse(t, nullptr, nullptr, &R);
    ok = t.code == 57 ? c >= 0 && c >= t.required : c >= 0;
  }
  if (ok) {
    r[30] = c + 0.1, r[32] = U;
    // Without a permitted utilisation slot 13 keeps the utilisation.
    if (permitted > 0.0) r[13] = U / permitted;
  } else {
    r[30] = -1.1, r[32] = r[13];
  }
  BemOliStream& list = Get_Bem_Oli_Stream();
  if (!list.file) return;
  const double gov_class = list.governing[0], gov_u = list.governing[1];
  const bool write = ok ? (gov_class > -0.1 && r[32] > gov_u) : (gov_class > -0.1 || r[13] > gov_u);
  if (!write) return;
  FILE* f = list.file;
  const char* p = k.ind;
  std::fseek(f, list.table_start, SEEK_SET);
  std::fprintf(f, "%s\316HAbschnitt %d bei x = %.2f m:\n", p, k.point->section, k.point->x);
  double as[4] = {};
  for (int g = 0; g < std::min(k.n_gruppen, 4); ++g) as[g] = e.as[g];
  std::fprintf(f,
               "%sBewehrung: A\316\\s,fi,1\316r = %.2lf cm²,  A\316\\s,fi,2\316r = %.2lf cm²,  A\316\\s,fi,3\316r = "
               "%.2lf cm²,  A\316\\s,fi,4\316r = %.2lf cm²\n",
               p, as[0], as[1], as[2], as[3]);
  Write_Stb_Brandtabelle_Text(f, p, t, true);
  if (e.status & kC21BrandErhoeht) std::fprintf(f, "%sBewehrungserhöhung erforderlich (s. A\316\\s,fi\316r) !\n", p);
  // A shorter block must not leave the tail of the one it replaces.
  std::fflush(f);
  if (ftruncate(fileno(f), std::ftell(f)) != 0) std::fseek(f, 0, SEEK_END);
  list.governing[0] = r[30], list.governing[1] = r[32];
}

bool Stbfr21_Biegung(Stbfr21_Lauf& k) {
  Calc21_Daten& d = *k.d;
  FILE* out = k.out;
  const char* ind = k.ind;
  const char* sfx = k.neu ? "Ed" : "";
  const bool tables = d.brand_nachweis && d.brand_verfahren == 1;
  if (tables || k.heiss) Set_Stbfr21_Brandflaechen(&d, d.n_lastfaelle, k.n_gruppen, k.heiss);
  // Minimum reinforcement of the loads the engine appended.
  if (k.neu && d.min_wert > 0.001 && d.n_lastfaelle > k.n_lasten) {
    for (int j = 0; j < k.n_lasten; ++j) {
      Calc21_Ergebnis& e = d.ergebnisse[j];
      if (e.status & kC21MindestStuetze) continue;
      e.status &= ~kC21MindestBalken;
      for (int g = 0; g < k.n_gruppen; ++g) {
        if (e.as[g] < 0.0) continue;
        double m = e.as[g];
        for (int i = k.n_lasten; i < d.n_lastfaelle; ++i) m = std::max(m, d.ergebnisse[i].as[g]);
        if (m > e.as[g]) {
          e.as[g] = m;
          e.status |= kC21MindestBalken;
        }
      }
    }
  }
  if (out) {
    std::fputs("\n", out);
    Print_Protokoll_Titel(out, "Biegebemessung:");
  }
  bool failed = false;
  int handled = 0;
  for (size_t j = 0; j < k.index.size(); ++j) {
    ResultState& st = k.list->states[k.index[j]];
    const Calc21_Ergebnis& e = d.ergebnisse[j];
    st.flags->bits |= kStbBiegung;
    ++handled;
    double F[6];
    Stbfr21_Kraefte(k, st, F);
    double* r = st.result;
    for (int g = 0; g < k.n_gruppen; ++g) d.gruppen[g].as_min = std::max(d.gruppen[g].as_min, e.as[g]);
    for (int g = 0; g < 4; ++g) {
      const double req = g < k.n_gruppen ? e.as[g] : 0.0;
      r[21 + g] = req;
      r[5 + g] = std::max(req - r[9 + g], 0.0);
    }
    for (int g = 0; g < 4; ++g) r[g] += r[5 + g];
    r[4] = Stbfr21_Quote(k, r);
    // 9. The fire check's utilisation.
    const bool fire_check = d.brand_nachweis && (d.brand_verfahren == 0 || d.brand_verfahren == 1);
    if (fire_check) {
      st.flags->bits |= kStbBiegung | kStbAusnutzung;
      r[13] = e.brand_ausnutzung;
      if (tables) Stbfr21_Brandtabelle(k, st, e);
    }
    const int32_t err = e.status & 0xDA;
    bool state_failed = false;
    if (r[4] > k.rho_max - 0.001 || (err & 0x42)) {
      st.flags->bits |= kStbRhoMax;
      state_failed = true;
    } else if (err) {
      st.flags->bits |= kStbBiegungFehler;
      state_failed = true;
    }
    failed = failed || state_failed;
    Stbfr21_Kopf(k, st);
    if (!out) continue;
    const int mode = d.art;
    if (mode == 1)
      std::fprintf(out, "%sSicherheitsnachweis (unbewehrter Beton):\n", ind);
    else if (k.member != 6)
      std::fprintf(out, "%sZweiachsige Biegebemessung:\n", ind);
    std::fprintf(out, "%sBemessungsschnittgrößen:  N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm,  M╬\\%s%s╬r = %.2f kNm\n",
                 ind, sfx, F[0], "┴", sfx, F[4], "Ë", sfx, F[5]);
    const char v = k.neu ? 'V' : 'Q';
    std::fprintf(out, "%s                          (%c╬\\%s%s╬r = %.2f kN,  %c╬\\%s%s╬r = %.2f kN,  T╬\\%s╬r = %.2f kNm)\n",
                 ind, v, "┴", sfx, F[1], v, "Ë", sfx, F[2], sfx, F[3]);
    if (k.unbewehrt) std::fprintf(out, "%sNachweis für unbewehrten Beton\n", ind);
    if (k.neu && !k.brand) {
      const Stbmat& m = d.mat;
      std::fprintf(out, "%sMaterialsicherheitsbeiwerte:  %s╬\\c╬r = %.2f,  %s╬\\s╬r = %.2f  (%sBemessungssituation)\n",
                   ind, "└", m.gamma_c, "└", m.gamma_s, kStbSituation[Stb_Situation_Of(st)]);
      std::fprintf(out,
                   "%sBemessungsfestigkeiten:  Beton f╬\\cd╬r = %.1f MN/m╬/2╬r,  Betonstahl f╬\\yd╬r = %.1f MN/m╬/2╬r  "
                   "f╬\\td╬r = %.1f MN/m╬/2╬r\n",
                   ind, m.beton[0].fcd, m.bewehrung[0].fyd, m.bewehrung[0].ftd);
    }
    // The hot design's section and the bars' prestrain (not with given
    // temperatures).
    const Stb_Pfahlblock* pile = k.point->pile;
    if (k.heiss && d.brand_profil && pile && !pile->fire_int[2]) {
      std::fprintf(out, "%sreduzierter Querschnitt:  b = %.2lf cm,  h = %.2lf cm\n", ind, d.brand_werte[3],
                   d.brand_werte[4]);
      if (k.s[1] != 2) {
        std::fprintf(out, "%sVordehnung der Bewehrung: ", ind);
        for (int g = 0; g < k.n_gruppen; ++g) {
          if (g) std::fputs(g % 6 == 0 ? "\n" : ", ", out);
          if (g && g % 6 == 0) std::fputs(ind, out);
          std::fprintf(out, " %s╬\\sV%d╬r = %.3lf%s", "¥", g + 1, d.gruppen_ergebnis2[g][kC21G2BrandDehnung], "ë");
        }
        std::fputs("\n", out);
      }
    }
    if (err && !tables) {
      if (mode == 1) {
        if (err & 0x10) std::fprintf(out, "%sAbbruch: Sicherheit nicht ermittelbar (ggf. Bewehrung erforderlich) !\n", ind);
        if (err & 0x80) std::fprintf(out, "%sAbbruch:  maximale Traglast erreicht !\n", ind);
      } else {
        if (err & 0x10) std::fprintf(out, "%sAbbruch:  Bewehrung nicht ermittelbar !\n", ind);
        if (err & 0x08) std::fprintf(out, "%sAbbruch:  Iterationsgrenze erreicht !\n", ind);
        if (err & 0x42)
          std::fprintf(out, "%sAbbruch:  Gesamtbewehrungsgrad (max %s╬\\0╬r = %.1lf%%) überschritten !\n", ind,
                       k.neu ? "╦" : "ã", k.rho_max);
      }
      continue;
    }
    if (mode == 1) {
      std::fprintf(out, "%sbezogene Tragfähigkeit:  t = %.2f\n", ind, e.sicherheit);
    } else {
      if (!k.unbewehrt) {
        if (k.member == 6) {
          std::fprintf(out, tables ? "%sBrandschutz:  " : k.heiss ? "%sHeißbemessung:  " : "%sBiegebemessung:  ", ind);
          for (int g = 0; g < k.n_gruppen; ++g)
            std::fprintf(out,
                         tables    ? "%sA╬\\s,fi,%d╬r = %.2f cm╬/2╬r"
                         : k.heiss ? "%sA╬\\s,░%d╬r = %.2f cm╬/2╬r"
                                   : "%sA╬\\sb%d╬r = %.2f cm╬/2╬r",
                         g ? ",  " : "", g + 1, e.as[g]);
        } else {
          std::fprintf(out,
                       "%sBiegebemessung:  A╬\\sb1╬r = %.2f cm╬/2╬r,  A╬\\sb2╬r = %.2f cm╬/2╬r,  A╬\\sb3╬r = %.2f "
                       "cm╬/2╬r,  A╬\\sb4╬r = %.2f cm╬/2╬r",
                       ind, e.as[0], e.as[1], e.as[2], e.as[3]);
        }
      }
      if (k.neu)
        std::fputs("\n", out);
      else
        std::fprintf(out, ",  %s╬\\b╬r = %.2f\n", "└", e.gamma);
      if (tables && (e.status & kC21BrandErhoeht)) {
        std::fprintf(out, "%sBrandschutz maßgebend !\n", ind);
      } else if (d.min_wert > 0.001 && (e.status & (kC21MindestBalken | kC21MindestStuetze))) {
        if (k.neu)
          std::fprintf(out, "%sMindestbewehrung (%s) maßgebend !\n", ind,
                       (e.status & kC21MindestStuetze) ? "Stütze" : "Balken");
        else
          std::fprintf(out, "%sBewehrung bezogen auf den statisch erforderlichen Querschnitt (min %s╬\\0╬r = 0.8%%) !\n",
                       ind, "ã");
      }
    }
    const char* eps = "¥";
    if (k.brand) {
      // No strains in a fire design's lines.
    } else if (k.neu)
      std::fprintf(out, "%sDehnungen:  %s╬\\c2u╬r = %.2f%s,  %s╬\\s1u╬r = %.2f%s,  %s╬\\c1u╬r = %.2f%s,  %s╬\\ku╬r = %.1f°\n",
                   ind, eps, e.eps_beton_min, "ë", eps, e.eps_stahl_max, "ë", eps, e.eps_beton_max, "ë", "║", e.winkel);
    else
      std::fprintf(out, "%sDehnungen:  %s╬\\b1u╬r = %.2f%s,  %s╬\\s2u╬r = %.2f%s,  %s╬\\b2u╬r = %.2f%s,  %s╬\\ku╬r = %.1f°\n",
                   ind, eps, e.eps_beton_min, "ë", eps, e.eps_stahl_max, "ë", eps, e.eps_beton_max, "ë", "║", e.winkel);
    if (mode == 1) continue;
    if (k.unbewehrt) {
      std::fprintf(out, "%s %s  Nachweis erfüllt\n", ind, "ê");
    } else if (k.member == 6) {
      bool more = false;
      for (int g = 0; g < std::min(k.n_gruppen, 4); ++g) more = more || r[g] > r[21 + g] + 0.001;
      if (more) {
        std::fprintf(out, "%sincl. Grundbewehrung:  ", ind);
        Stbfr21_Gruppenzeile(k, "s", r, std::min(k.n_gruppen, 4), false);
        std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", k.neu ? "╦" : "ã", r[4]);
      }
    } else {
      std::fprintf(out,
                   "%sincl. Grundbewehrung:  A╬\\s1╬r = %.2f cm╬/2╬r,  A╬\\s2╬r = %.2f cm╬/2╬r,  A╬\\s3╬r = %.2f cm╬/2╬r,  "
                   "A╬\\s4╬r = %.2f cm╬/2╬r",
                   ind, r[0], r[1], r[2], r[3]);
      std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", k.neu ? "╦" : "ã", r[4]);
    }
    if (fire_check) {
      if (tables) Write_Stb_Brandtabelle_Text(out, ind, Stbfr21_Tabelle(k, e, e.brand_ausnutzung), false);
      if (e.status & kC21BrandErhoeht) std::fprintf(out, "%sBewehrungserhöhung erforderlich !\n", ind);
      if (d.brand_verfahren == 0) {
        if (e.brand_ausnutzung < 0.001)
          std::fprintf(out, "%sAusnutzung nicht ermittelbar !\n", ind);
        else
          std::fprintf(out, "%sAusnutzung:  U = %.2f  %s  1.0\n", ind, e.brand_ausnutzung,
                       Oli_Compare_Text(static_cast<float>(e.brand_ausnutzung), 1.0f));
      }
    }
  }
  if (handled == 0 && k.member != 6 && out) std::fprintf(out, "%skeine weiteren Ergebnisse\n", ind);
  return failed;
}

// ---- Shear and torsion ----

// Engine status bits of the shear pass: shear not designable or beyond its
// capacity, torsion not designable (either direction), interaction exceeded.
constexpr int32_t kStbfr21SchubFehler = 0x200 | 0x1000;
constexpr int32_t kStbfr21TorsionFehler = 0x400 | 0x2000;
constexpr int32_t kStbfr21Interaktion = 0x8000000;

// The largest of both directions, −1 when one was not determinable.
// The ratio with the torsion bars (−1 when they cannot be found) and the
// state's failure: the ratio above the maximum, or a shear or torsion error.
bool Stbfr21_Schub_Quote(const Stbfr21_Lauf& k, ResultState& st, double ast, bool error) {
  double* r = st.result;
  r[4] = ast < -0.1 ? -1.0 : r[4] + std::max(ast, 0.0) / k.A * 0.01;
  if (r[4] > k.rho_max - 0.001) {
    st.flags->bits |= kStbRhoMax;
    return true;
  }
  if (error) {
    st.flags->bits |= kStbSchubFehler;
    return true;
  }
  return false;
}

double Stbfr21_Beide(double a, double b) { return (a < -0.1 || b < -0.1) ? -1.0 : std::max(a, b); }

// The summary line of a designed state whose shear and torsion hold: the
// stirrups, the torsion reinforcement and the ratio that now includes it.
void Stbfr21_Schub_Summe(const Stbfr21_Lauf& k, const double* r, bool fehler) {
  if (!k.out || k.d->art != 0 || fehler) return;
  FILE* out = k.out;
  if (k.unbewehrt) {
    std::fprintf(out, "%s %s  Nachweis erfüllt !\n", k.ind, "ê");
    return;
  }
  std::fprintf(out, "%s %s  a╬\\sbQ╬r = %.2f cm╬/2╬r/m", k.ind, "ê", r[16]);
  std::fprintf(out, ",  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f cm╬/2╬r", r[17], r[15]);
  if (r[4] < -0.1)
    std::fputs("\n", out);
  else
    std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", k.neu ? "╦" : "ã", r[4]);
}

// The old standard's shear and torsion results of one state: stresses per
// direction (first Vy, the engine's second; second Vz), the direction with
// the larger τ0 in the slots, and their lines.
bool Stbfr21_Schub_Alt(Stbfr21_Lauf& k, ResultState& st, const Calc21_Ergebnis& e, const double* F) {
  FILE* out = k.out;
  const char* ind = k.ind;
  double* r = st.result;
  const Calc21_Schub* dir[2] = {&e.schub[1], &e.schub[0]};
  const char* idx[2] = {"┴", "Ë"};
  double tau0[2], zweite[2], zone[2];
  for (int i = 0; i < 2; ++i) {
    tau0[i] = dir[i]->v_rd_ct, zweite[i] = dir[i]->tau, zone[i] = dir[i]->bereich;
    // The principal-stress zone has no shear zone and no second stress.
    if (e.status & 0x800) zone[i] = 0.0, zweite[i] = 0.0;
  }
  double asw = Stbfr21_Beide(dir[0]->asw, dir[1]->asw);
  double t0[2] = {tau0[0], tau0[1]};
  if (e.status & 0x200) t0[0] = t0[1] = asw = -1.0;
  const int g = t0[1] > t0[0] ? 1 : 0;
  r[20] = zweite[g], r[18] = zone[g], r[19] = t0[g];
  r[30] = 45.0;
  r[16] = asw;
  r[33] = k.asb0;
  r[34] = 0.0;
  if (asw > -0.1 && asw < k.asb0) r[16] = k.asb0;
  double asw_t = Stbfr21_Beide(dir[0]->asw_t, dir[1]->asw_t), ast = Stbfr21_Beide(dir[0]->asl_t, dir[1]->asl_t);
  if (e.status & 0x400) asw_t = ast = -1.0;
  const double tau_t = std::max(dir[0]->tau_t, dir[1]->tau_t);
  r[14] = tau_t;
  r[29] = std::max({0.0, dir[0]->ausnutzung, dir[1]->ausnutzung});
  r[17] = asw_t;
  r[15] = ast;
  const bool failed = Stbfr21_Schub_Quote(k, st, ast, (e.status & 0x4600) != 0);
  Stbfr21_Kopf(k, st);
  if (!out) return failed;
  const char* tau = "Í";
  const char* sig = "╠";
  if (k.member != 6) std::fprintf(out, "%sZweiachsige Schubbemessung:\n", ind);
  std::fprintf(out, "%sBemessungsschnittgrößen:  %c╬\\%s%s╬r = %.2f kN,  %c╬\\%s%s╬r = %.2f kN,  T╬\\%s╬r = %.2f kNm\n", ind,
               'Q', idx[0], "", F[1], 'Q', idx[1], "", F[2], "", F[3]);
  std::fprintf(out,
               "%s                          (N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm,  M╬\\%s%s╬r = %.2f kNm)\n",
               ind, "", F[0], idx[0], "", F[4], idx[1], "", F[5]);
  const double gamma = e.gamma > 0.001 ? e.gamma : 1.75;
  const char* grenze = "";
  char grenze_text[32];
  std::snprintf(grenze_text, sizeof grenze_text, k.s[1] ? "0.25%s╬\\WN╬r" : "2%s╬\\03╬r", k.s[1] ? "╗" : tau);
  grenze = grenze_text;
  if (e.status & 0x200) {
    std::fprintf(out, "%sQuerkraftbemessung:  Grenzspannungen überschritten ", ind);
    if (e.status & 0x800) {
      std::fprintf(out, "(%s╬/II╬r╬\\2%s╬r = %.3f MN/m╬/2╬r, %s╬/II╬r╬\\2%s╬r = %.3f MN/m╬/2╬r) !\n", sig, idx[0],
                   dir[0]->sigma_ii, sig, idx[1], dir[1]->sigma_ii);
      std::fprintf(out, "%sQuerschnitt überdrückt !\n", ind);
    } else {
      std::fprintf(out, "(%s╬\\0%s╬r = %.3f MN/m╬/2╬r, %s╬\\0%s╬r = %.3f MN/m╬/2╬r) !\n", tau, idx[0], tau0[0], tau,
                   idx[1], tau0[1]);
      if (e.status & 0x1000) std::fprintf(out, "%sQuerschnitt überzogen !\n", ind);
    }
  } else if (e.status & 0x400) {
    std::fprintf(out, "%sTorsionsbemessung:  Grenzspannungen überschritten (%s╬\\T╬r = %.3f MN/m╬/2╬r) !\n", ind, tau,
                 tau_t);
  } else if (e.status & 0x4000) {
    std::fprintf(out, "%sQuerkraft- und Torsionsbemessung:  Grenzspannungen überschritten (U╬\\V+T╬r = %.3lf) !\n", ind,
                 std::max(dir[0]->ausnutzung, dir[1]->ausnutzung));
  } else {
    const char* lead[2] = {"%sQuerkraftbemessung in %s-Richtung%s:  ", "%s                      %s-Richtung%s:  "};
    if (tau0[0] > 0.0 || tau0[1] > 0.0 || zweite[0] > 0.0 || zweite[1] > 0.0) {
      if (e.status & 0x800) {
        for (int i = 0; i < 2; ++i) {
          std::fprintf(out, lead[i], ind, idx[i], "");
          std::fprintf(out, "%s╬/I╬r╬\\1╬r = %.3f MN/m╬/2╬r,  (%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r < %s)\n", sig,
                       dir[i]->tau, sig, dir[i]->sigma_ii, grenze);
        }
        std::fprintf(out, "%s %s  %s = %s╬/I╬r╬\\1╬r = %.3f MN/m╬/2╬r,  a╬\\sbQ╬r = %.2f cm╬/2╬r/m", ind, "ê", tau, sig,
                     dir[g]->tau, r[16]);
        std::fprintf(out, ",  %s╬\\s╬r = %.2f\n", "└", gamma);
        std::fprintf(out, "%sQuerschnitt überdrückt !\n", ind);
      } else {
        for (int i = 0; i < 2; ++i) {
          std::fprintf(out, lead[i], ind, idx[i], "");
          std::fprintf(out, "%s╬\\0╬r = %.3f MN/m╬/2╬r,  SB = %d,  %s = %.3f MN/m╬/2╬r\n", tau, tau0[i],
                       static_cast<int>(zone[i]), tau, zweite[i]);
        }
        std::fprintf(out, "%s %s  %s╬\\0╬r = %.3f MN/m╬/2╬r,  SB = %d,  %s = %.3f MN/m╬/2╬r,  a╬\\sbQ╬r = %.2f cm╬/2╬r/m",
                     ind, "ê", tau, tau0[g], static_cast<int>(zone[g]), tau, zweite[g], r[16]);
        std::fprintf(out, ",  %s╬\\s╬r = %.2f\n", "└", gamma);
        if (e.status & 0x1000) std::fprintf(out, "%sQuerschnitt überzogen !\n", ind);
      }
      for (int i = 0; k.last >= 0 && 2 * k.last + 1 < static_cast<int>(k.angehoben.size()) && i < 2; ++i) {
        const double m = k.angehoben[2 * k.last + i];
        if (m != 0.0)
          std::fprintf(out, "%sMomentennulldurchgang - Fehlstelle in %s-Richtung: das Biegemoment wurde vergrößert auf "
                       "%.2lf kNm !\n", ind, idx[i], m);
      }
    } else if (e.status & 0x800) {
      for (int i = 0; i < 2; ++i) {
        std::fprintf(out, lead[i], ind, idx[i], "");
        std::fprintf(out, "%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r < %s\n", sig, dir[i]->sigma_ii, grenze);
      }
      std::fprintf(out, "%sQuerschnitt überdrückt !\n", ind);
    }
    if (tau_t > 0.0) {
      std::fprintf(out, "%sTorsionsbemessung%s:  %s╬\\T╬r = %.3f MN/m╬/2╬r,  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f cm╬/2╬r\n",
                   ind, "", tau, tau_t, asw_t, ast);
      // The limit of τ0 in the interaction: τ02 below 30 cm depth, else τ03.
      const double tiefe[2] = {k.d->form == kC21Polygon ? k.d->schub_b : k.d->bw,
                               k.d->form == kC21Polygon ? k.d->schub_h : k.d->h};
      const char* lead_u[2] = {"%sBemessung für Querkraft und Torsion in %s-Richtung:  ",
                               "%s                                       %s-Richtung:  "};
      for (int i = 0; i < 2; ++i) {
        const double u = std::max(0.0, dir[i]->ausnutzung);
        std::fprintf(out, lead_u[i], ind, idx[i]);
        std::fprintf(out, "%s╬\\T╬r/%s╬\\02╬r+%s╬\\0╬r/%s╬\\0%s╬r = %.2f %s 1.3\n", tau, tau, tau, tau,
                     tiefe[i] < 30.0 ? "2" : "3", u, Oli_Compare_Text(static_cast<float>(u), 1.3f));
      }
    }
  }
  Stbfr21_Schub_Summe(k, r, e.status & 0x4600);
  return failed;
}

// The shear results of one state (entry e); its lines. The first
// direction is Vy (the engine's second), the second Vz.
bool Stbfr21_Schub_Zustand(Stbfr21_Lauf& k, ResultState& st, const Calc21_Ergebnis& e, double* groesste,
                           double* winkel, bool erster) {
  FILE* out = k.out;
  const char* ind = k.ind;
  double* r = st.result;
  st.flags->bits |= kStbSchub;
  double F[6];
  Stbfr21_Kraefte(k, st, F);
  if (!k.neu) return Stbfr21_Schub_Alt(k, st, e, F);
  const Calc21_Schub& sy = e.schub[1];
  const Calc21_Schub& sz = e.schub[0];
  double asw = Stbfr21_Beide(sy.asw, sz.asw);
  if (e.status & kStbfr21SchubFehler) asw = -1.0;
  const double vy = std::fabs(F[1]), vz = std::fabs(F[2]);
  const double qy = sy.v_rd_max > 0.001 ? vy / sy.v_rd_max : 0.0;
  const double qz = sz.v_rd_max > 0.001 ? vz / sz.v_rd_max : 0.0;
  if (std::fabs(qy - qz) <= 0.001) {
    r[19] = std::max(sy.v_rd_ct, sz.v_rd_ct);
    r[29] = std::max(vy, vz);
    r[30] = std::min(sy.theta, sz.theta);
    r[20] = std::max(sy.v_rd_max, sz.v_rd_max);
  } else {
    const Calc21_Schub& s = qy > qz ? sy : sz;
    r[19] = s.v_rd_ct;
    r[29] = qy > qz ? vy : vz;
    r[30] = s.theta;
    r[20] = s.v_rd_max;
  }
  r[18] = 0.0;
  r[16] = asw;
  r[33] = k.asb0;
  r[34] = 0.0;
  if (asw > -0.1) {
    r[16] = std::max(asw, k.asb0);
    r[34] = std::max(r[16] - k.asb0, 0.0);
  }
  if (erster || r[16] > *groesste) *groesste = r[16], *winkel = r[30];
  // Torsion.
  double asw_t = Stbfr21_Beide(sy.asw_t, sz.asw_t), ast = Stbfr21_Beide(sy.asl_t, sz.asl_t);
  if (e.status & kStbfr21TorsionFehler) asw_t = ast = -1.0;
  r[31] = std::fabs(F[3]) < 0.002 ? 0.0 : std::fabs(F[3]);
  r[14] = sy.t_rd_max > 0.0 ? sy.t_rd_max : std::max(sz.t_rd_max, 0.0);
  r[32] = std::max({0.0, sy.ausnutzung, sz.ausnutzung});
  r[17] = asw_t;
  r[15] = ast;
  const bool failed = Stbfr21_Schub_Quote(
      k, st, ast, (e.status & (kStbfr21SchubFehler | kStbfr21TorsionFehler | kStbfr21Interaktion)) != 0);
  Stbfr21_Kopf(k, st);
  if (!out) return failed;
  const char* sfx = "Ed";
  if (k.member != 6) std::fprintf(out, "%sZweiachsige Schubbemessung:\n", ind);
  std::fprintf(out, "%sBemessungsschnittgrößen:  %c╬\\%s%s╬r = %.2f kN,  %c╬\\%s%s╬r = %.2f kN,  T╬\\%s╬r = %.2f kNm\n", ind,
               'V', "┴", sfx, F[1], 'V', "Ë", sfx, F[2], sfx, F[3]);
  std::fprintf(out,
               "%s                          (N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm,  M╬\\%s%s╬r = %.2f kNm)\n",
               ind, sfx, F[0], "┴", sfx, F[4], "Ë", sfx, F[5]);
  if (e.status & kStbfr21SchubFehler) {
    auto kleinster = [](double a, double b) {
      a = a > 0.0 ? a : 10000.0, b = b > 0.0 ? b : 10000.0;
      return std::min(a, b);
    };
    if (k.unbewehrt)
      std::fprintf(out, "%sQuerkraftbemessung:  maximale Tragfähigkeit überschritten (V╬\\Rdct╬r = %.2f kN) !\n", ind,
                   kleinster(sy.v_rd_ct, sz.v_rd_ct));
    else
      std::fprintf(out, "%sQuerkraftbemessung:  maximale Tragfähigkeit überschritten (V╬\\Rdmax╬r = %.2f kN) !\n", ind,
                   kleinster(sy.v_rd_max, sz.v_rd_max));
  } else if (vy > 0.0 || vz > 0.0) {
    std::fprintf(out, "%sQuerkraftbemessung in %s-Richtung:  V╬\\Rdct╬r = %.2f kN,  %s = %.1f°,  V╬\\Rdmax╬r = %.2f kN\n",
                 ind, "┴", sy.v_rd_ct, "╩", sy.theta, sy.v_rd_max);
    std::fprintf(out, "%s                      %s-Richtung:  V╬\\Rdct╬r = %.2f kN,  %s = %.1f°,  V╬\\Rdmax╬r = %.2f kN\n",
                 ind, "Ë", sz.v_rd_ct, "╩", sz.theta, sz.v_rd_max);
    if (!k.unbewehrt) {
      std::fprintf(out, "%s %s  a╬\\sbQ╬r = %.2f cm╬/2╬r/m", ind, "ê", r[16]);
      if (e.status & 0x4000) std::fputs("  ( Mindestbew. )", out);
      std::fputs("\n", out);
    }
  }
  if (e.status & kStbfr21TorsionFehler) {
    std::fprintf(out, "%sTorsionsbemessung:  maximale Tragfähigkeit überschritten (T╬\\Rdmax╬r = %.2f kN) !\n", ind,
                 r[14]);
  } else if (r[14] > 0.0 && r[31] > 0.0) {
    std::fprintf(out, "%sTorsionsbemessung:  %s = %.1f°,  T╬\\Rdmax╬r = %.2f kN\n", ind, "╩", r[30], r[14]);
    std::fprintf(out, "%s %s  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f cm╬/2╬r\n", ind, "ê", r[17], r[15]);
    const char* x = (k.ec2 || k.f90) ? "" : "2";
    if (e.status & kStbfr21Interaktion)
      std::fprintf(out, "%sBemessung für Querkraft und Torsion:  maximale Tragfähigkeit überschritten (U╬\\V+T╬r = %.3f) !\n",
                   ind, r[32]);
    else
      std::fprintf(out,
                   "%sBemessung für Querkraft und Torsion:  (T╬\\Ed╬r/T╬\\Rdmax╬r)╬/%s╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/%s╬r = %.2f\n",
                   ind, x, x, r[32]);
  }
  Stbfr21_Schub_Summe(k, r, e.status & (kStbfr21SchubFehler | kStbfr21TorsionFehler | kStbfr21Interaktion));
  return failed;
}

// The shear and torsion pass after a bending run. Returns whether a state failed.
bool Stbfr21_Schubpass(Stbfr21_Lauf& k) {
  Calc21_Daten& d = *k.d;
  FILE* out = k.out;
  const char* ind = k.ind;
  if (out) {
    std::fputs("\n", out);
    Print_Protokoll_Titel(out, "Schubbemessung:");
  }
  if (k.biegung_fehler) {
    if (out) std::fprintf(out, "%s  Fehler bei der Biegebemessung ... keine Schubbemessung\n\n", ind);
    for (int i : k.index) k.list->states[i].flags->bits |= kStbSchub;
    return false;
  }
  if (out) {
    std::fprintf(out, "%sEingangsbewehrung in cm╬/2╬r:  ", ind);
    for (int g = 0; g < k.n_gruppen; ++g)
      std::fprintf(out, "%sA╬\\s0%d╬r = %.2f", g ? ",  " : "", g + 1, d.gruppen[g].as_min);
    std::fputs("\n", out);
  }
  d.n_lastfaelle = k.n_lasten;
  d.schub = k.schub;
  // Old standard: a section without a neutral axis in it (all in tension or
  // all in compression) has its moments raised to the shear force times an
  // eccentricity of 0.005 · min(b, h), so the shear rule sees a lever arm.
  std::vector<double> vorher;
  k.angehoben.assign(2 * static_cast<size_t>(k.n_lasten), 0.0);
  if (!k.neu) {
    const double b = d.form == kC21Polygon ? d.schub_b : d.bw, h = d.form == kC21Polygon ? d.schub_h : d.h;
    const double ex = 0.005 * std::min(b, h) * 0.01;  // m
    for (int j = 0; j < k.n_lasten; ++j) {
      const Calc21_Ergebnis& e = d.ergebnisse[j];
      Calc21_Lastfall& l = d.lastfaelle[j];
      vorher.push_back(l.w[2]), vorher.push_back(l.w[3]);
      if (!(e.eps_beton_min > 0.001 || e.eps_stahl_max < -0.001)) continue;
      // My with Vz (the engine's first direction), Mz with Vy.
      const double my = ex * std::fabs(l.w[9]), mz = ex * std::fabs(l.w[10]);
      if (my > std::fabs(l.w[2]) + 0.001) l.w[2] = l.w[2] < 0.0 ? -my : my, k.angehoben[2 * j] = l.w[2];
      if (mz > std::fabs(l.w[3]) + 0.001) l.w[3] = l.w[3] < 0.0 ? -mz : mz, k.angehoben[2 * j + 1] = l.w[3];
    }
  }
  Calc21_Nachweis(&d, nullptr, nullptr);
  for (size_t j = 0; 2 * j + 1 < vorher.size(); ++j)
    d.lastfaelle[j].w[2] = vorher[2 * j], d.lastfaelle[j].w[3] = vorher[2 * j + 1];
  bool failed = false;
  auto loop = [&](double* groesste, double* winkel) {
    bool erster = true;
    for (size_t j = 0; j < k.index.size(); ++j) {
      ResultState& st = k.list->states[k.index[j]];
      if ((st.flags->bits & 0x3u) == 0x3u) continue;
      k.last = static_cast<int>(j);
      failed = Stbfr21_Schub_Zustand(k, st, d.ergebnisse[j], groesste, winkel, erster) || failed;
      erster = false;
    }
    return !erster;
  };
  double groesste = 0.0, winkel = -1.0;
  if (!loop(&groesste, &winkel)) {
    if (out && k.member != 6) std::fprintf(out, "%skeine weiteren Ergebnisse\n", ind);
    return failed;
  }
  // Control run with the strut angle of the largest stirrups: a state that
  // then needs more is booked again (its 0x2 cleared first).
  if (winkel > 0.001) {
    d.schub_theta = winkel;
    d.n_lastfaelle = k.n_lasten;
    Calc21_Nachweis(&d, nullptr, nullptr);
    bool more = false;
    for (int j = 0; j < k.n_lasten; ++j)
      more = more || Stbfr21_Beide(d.ergebnisse[j].schub[0].asw, d.ergebnisse[j].schub[1].asw) > groesste + 0.001;
    if (more) {
      if (out) std::fprintf(out, "%sKontrolle: Berechnung mit vorgegebenen Druckstebenwinkel %s = %.1lf°\n", ind, "╩", winkel);
      for (int i : k.index) k.list->states[i].flags->bits &= ~kStbSchub;
      double g2 = 0.0, w2 = -1.0;
      loop(&g2, &w2);
    }
    d.schub_theta = 0.0;
  }
  return failed;
}

// ---- Serviceability ----

// The check settings of the record for the evaluation.
void Stbfr21_Pruefungen(const Stbfr21_Lauf& k) {
  Calc21_Daten& d = *k.d;
  const int* s = k.s;
  d.riss = d.ermuedung = d.spannung = 0;
  if (k.kind == 2) {
    d.riss = 1;
    d.riss_verfahren = s[0];
    int mode = 2;
    if (k.neu) {
      const int c = Stbfr21_Code_Int(k, 100);
      if (s[2]) mode = c < 4 ? c - 1 : c - 11;
      d.riss_zwang_aussen = c > 3;
      d.riss_rechnerisch = (k.f60 && k.member == 4) ? 1 : k.f60 ? s[3] : (s[3] ? Stbfr21_Code_Int(k, 117) : 0);
    } else {
      mode = static_cast<int>(k.row[99]) - 1;
      d.riss_zwang_aussen = 0;
      d.riss_rechnerisch = static_cast<int>(k.row[116]);
    }
    if (mode == 0 || mode == 1) mode = 1 - mode;
    d.riss_mindest = mode;
    d.riss_langsam = Stbfr21_Code_Int(k, 138);
    d.riss_klasse = Stbfr21_Code_Int(k, 39);
    d.riss_verbund = Stbfr21_Code_Int(k, 40);
    const int ds[4] = {62, 63, 61, 60};
    for (int g = 0; g < 4 && g < k.n_gruppen; ++g) d.gruppen[g].ds = Stbfr21_Code(k, ds[g]);
    d.riss_wk = Stbfr21_Code(k, 59);
    const double ktf = Stbfr21_Code(k, 103);
    d.riss_ktf = ktf < 0.001 ? 1.0 : ktf;
    d.riss_kf = std::max(Stbfr21_Code(k, 178), d.riss_ktf);
    d.riss_fct_min = k.member == 6 && k.point->pile ? k.point->pile->min_tensile : 0;
    d.riss_lastdauer = Stbfr21_Code_Int(k, 150);
    d.riss_iteration = 1;
  } else if (k.kind == 4) {
    d.spannung = 1;
    d.spannung_stahl = s[1];
    d.spannung_beton = s[0];
    d.spannung_linear = d.spannung_stahlfaktor = 0;
    d.spannung_stahl_absolut = d.spannung_beton_absolut = d.spannung_iteration = 1;
    d.spannung_grenze_stahl = s[1] ? std::fabs(Stbfr21_Code(k, 58)) : 0.0;
    d.spannung_grenze_beton = s[0] ? std::fabs(Stbfr21_Code(k, 57)) : 0.0;
  }
}

// The loads of the listed states (N, My, Mz scaled; nothing else).
void Stbfr21_Gebrauchslasten(Stbfr21_Lauf& k, const std::vector<int>& index) {
  Calc21_Daten& d = *k.d;
  for (size_t j = 0; j < index.size(); ++j) {
    const double* f = k.list->states[index[j]].forces;
    Calc21_Lastfall& l = d.lastfaelle[j];
    l = Calc21_Lastfall{};
    l.w[0] = k.last_faktor;
    l.w[1] = Stb_Kraft(k.f * f[0]);
    l.w[2] = Stb_Kraft(k.f * f[4]);
    l.w[3] = Stb_Kraft(k.f * f[5]);
  }
  d.n_lastfaelle = static_cast<int>(index.size());
  d.momentenbezug = 1;
}

struct Stbfr21_Gebrauch {
  double test[4];   // the reinforcement under test
  bool designed;    // from the control design
};

// Crack or stress check per origin of the states. Returns 0, 1 when a
// state failed, a memory error code, or the engine's user abort.
int Stbfr21_Gebrauchspass(Stbfr21_Lauf& k, const Stbfr21_Gebrauch& g) {
  Calc21_Daten& d = *k.d;
  ResultStateList* list = k.list;
  FILE* out = k.out;
  const char* ind = k.ind;
  const bool crack = k.kind == 2;
  const int word = crack ? 3 : 5;
  const int n4 = std::min(k.n_gruppen, 4);
  auto offen = [&](const ResultState& st) { return Stbfr21_Offen(k, st) && st.origin; };
  int result = 0;
  for (;;) {
    int first = -1;
    for (int i = 0; i < list->count && first < 0; ++i)
      if (offen(list->states[i])) first = i;
    if (first < 0) break;
    const void* origin = list->states[first].origin;
    std::vector<int> index;
    for (int i = first; i < list->count; ++i)
      if (offen(list->states[i]) && list->states[i].origin == origin) index.push_back(i);
    const int n = static_cast<int>(index.size());
    if (Calc21_Alloc_Lastfaelle(&d.lastfaelle, n) > 0 || Calc21_Alloc_Ergebnisse(&d.ergebnisse, n) > 0) {
      Stb_Abbruch(k.abbruch, " Abbruch: Speicherfehler bei den Lasten oder Ergebnisdaten !\n");
      return Set_Stb_Fehlerstatus(6, list, k.kind, k.member);
    }
    Stbfr21_Gebrauchslasten(k, index);
    d.art = 4;
    d.schub = 0;
    for (int q = 0; q < k.n_gruppen; ++q) d.gruppen[q].as_min = q < 4 ? g.test[q] : d.gruppen[q].as_min;
    d.as_schub_vorhanden = k.asb0;
    Get_Calc21_Modul()->variante = 2;
    Stbfr21_Pruefungen(k);
    const int rc = Calc21_Nachweis(&d, nullptr, nullptr);
    if (rc < 0) return rc;
    double inc[4] = {}, asr[4] = {};
    for (int q = 0; q < n4; ++q) {
      inc[q] = d.gruppen_ergebnis[q][word];
      asr[q] = d.gruppen_ergebnis[q][kC21GRissMindest];
    }
    const bool run_failed = rc != 0 || inc[0] < -0.1;
    const double sigma_c = d.ergebnis[kC21ErgBetonSpannung] * 0.001;
    const bool concrete_failed = !crack && d.spannung_beton && -sigma_c - d.spannung_grenze_beton > 0.01;
    const bool method_min = crack && d.riss_mindest < 2;
    // The steel-stress check of both standards; its limit diameters go
    // into the slots under the new norms only.
    const bool stress_check = crack && d.riss_rechnerisch;
    const bool limit_slots = stress_check && k.neu;
    bool group_failed = false;
    for (int j = 0; j < n; ++j) {
      ResultState& st = list->states[index[j]];
      double* r = st.result;
      uint32_t& bits = st.flags->bits;
      for (int q = 0; q < 4; ++q) r[q] = r[9 + q] = q < n4 ? g.test[q] : 0.0;
      bool failed = false;
      Stb_Gebrauch_Bits(bits, crack, crack ? method_min : d.spannung_stahl != 0,
                        crack ? stress_check : d.spannung_beton != 0);
      if (run_failed || concrete_failed) {
        if (crack) {
          if (method_min) r[14] = r[15] = r[16] = r[17] = -1.0;
          if (limit_slots) r[18] = r[19] = r[20] = r[21] = -1.0;
          bits |= 0x1c000080u;
        } else {
          if (d.spannung_stahl && run_failed) r[14] = r[15] = r[16] = r[17] = 0.0;
          if (d.spannung_beton) r[18] = 0.0;
          bits |= 0x1e000080u;
        }
        failed = true;
      } else {
        for (int q = 0; q < 4; ++q) r[5 + q] = q < n4 ? std::max(inc[q], 0.0) : 0.0;
        for (int q = 0; q < 4; ++q) r[q] += r[5 + q];
        r[4] = Stbfr21_Quote(k, r);
        if (crack && method_min)
          for (int q = 0; q < 4; ++q) r[14 + q] = q < n4 ? asr[q] : 0.0;
        if (r[4] > k.rho_max - 0.001) {
          bits |= 0x19000080u;
          failed = true;
        } else if (limit_slots) {
          for (int q = 0; q < 4; ++q)
            r[18 + q] = q >= n4                                  ? 0.0
                        : d.gruppen_ergebnis2[q][0] > 0.001 ? d.gruppen_ergebnis2[q][1]
                                                                 : d.gruppen[q].ds;
        } else if (!crack) {
          if (d.spannung_stahl)
            for (int q = 0; q < 4; ++q) {
              const double* b = d.gruppen_ergebnis2[q];
              const double a = b[kC21G2Smax], c = b[kC21G2Smin];
              r[14 + q] = q < n4 ? (std::fabs(a) >= std::fabs(c) ? a : c) * 0.001 : 0.0;
            }
          if (d.spannung_beton) r[18] = sigma_c;
        }
      }
      // A state that governs no group shows what was tested.
      bool governs = false;
      const int slot = crack ? kC21G2RissIndex : kC21G2SpannungIndex;
      for (int q = 0; q < n4; ++q) governs = governs || static_cast<int>(d.gruppen_ergebnis2[q][slot]) == j;
      if (!governs && !failed && !(inc[0] < -0.1)) {
        for (int q = 0; q < 4; ++q) r[q] = r[9 + q];
        r[4] = 0.0;
      }
      if (g.designed) {
        for (int q = 0; q < 4; ++q) r[9 + q] = q < n4 ? k.as_in[q] : 0.0;
        if (!failed)
          for (int q = 0; q < 4; ++q) r[5 + q] = std::max(r[q] - r[9 + q], 0.0);
      }
      group_failed = group_failed || failed;
      Stbfr21_Kopf(k, st);
      if (out) {
        const char* sfx = k.neu ? "Ed" : "";
        double F[6];
        Stbfr21_Kraefte(k, st, F);
        std::fprintf(out, "%sNachweisschnittgrößen:  N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm,  M╬\\%s%s╬r = %.2f kNm\n",
                     ind, sfx, F[0], "┴", sfx, F[4], "Ë", sfx, F[5]);
      }
    }
    if (out) {
      Print_Protokoll_Titel(out, "Zweiachsiger Gebrauchsfähigkeitsnachweis:");
      Print_Protokoll_Titel(out, "Eingangsbewehrung in cm╬/2╬r╬b:");
      std::fputs(ind, out);
      Stbfr21_Gruppenzeile(k, "s0", g.test, n4, false);
      if (g.designed) std::fputs(" (aus Kontrollbemessung !)", out);
      std::fputs("\n", out);
      bool increased = false;
      for (int q = 0; q < n4; ++q) increased = increased || inc[q] > 0.001;
      const char* tag = crack ? (increased ? "r" : "0") : "╠";
      if (crack) {
        if (method_min) {
          Print_Protokoll_Titel(out, "Mindestbewehrung (Zwang) in cm╬/2╬r/m:");
          bool neg = false;
          for (int q = 0; q < n4; ++q) neg = neg || asr[q] < 0.0;
          if (neg) {
            std::fprintf(out, "%smin A╬\\sr╬r nicht ermittelbar !\n", ind);
          } else {
            std::fputs(ind, out);
            for (int q = 0; q < n4; ++q) std::fprintf(out, "%smin A╬\\sr%d╬r = %.2f", q ? ",  " : "", q + 1, asr[q]);
            std::fputs("\n", out);
          }
        }
        if (stress_check && !run_failed) {
          const char* pre = increased ? "infolge A╬\\s" : "";
          Print_Protokoll_Titel(out, "Maximale Stahlspannungen in MN/m╬/2╬r:");
          std::fprintf(out, "%s%s%s%s", ind, pre, increased ? tag : "",
                       increased ? "╬r:  " : "");
          for (int q = 0; q < n4; ++q)
            std::fprintf(out, "%s%s╬\\r%d╬r = %.2f", q ? ",  " : "", "╠", q + 1, d.gruppen_ergebnis2[q][0]);
          std::fputs("\n", out);
          Print_Protokoll_Titel(out, "Grenzdurchmesser in mm:");
          std::fprintf(out, "%s%s%s%s", ind, pre, increased ? tag : "",
                       increased ? "╬r:  " : "");
          for (int q = 0; q < n4; ++q) {
            const double lim = d.gruppen_ergebnis2[q][0] > 0.001 ? d.gruppen_ergebnis2[q][1] : d.gruppen[q].ds;
            std::fprintf(out, "%slim d╬\\sr%d╬r = %.1f %s %.0f", q ? ",  " : "", q + 1, lim,
                         Oli_Compare_Text_Ge(static_cast<float>(lim), static_cast<float>(d.gruppen[q].ds)),
                         d.gruppen[q].ds);
          }
          std::fputs("\n", out);
        }
      } else {
        Print_Protokoll_Titel(out, "Maximale Stahlzugspannungen, minimale Betondruckspannungen in MN/m╬/2╬r:");
        std::fprintf(out, "%saus Eingangsbew.:  ", ind);
        for (int q = 0; q < n4; ++q)
          std::fprintf(out, "%s%s╬\\s0%d╬r = %.2f", q ? ",  " : "", "╠", q + 1,
                       d.gruppen_ergebnis2[q][kC21G2SmaxErst] * 0.001);
        std::fprintf(out, ",  %s╬\\c0╬r = %.2f\n", "╠", d.ergebnis[kC21ErgBetonSpannung1] * 0.001);
        if (!run_failed && increased) {
          std::fprintf(out, "%saus erf. Bewehrung:  ", ind);
          if (d.spannung_stahl) {
            for (int q = 0; q < n4; ++q) {
              const double sg = d.gruppen_ergebnis2[q][kC21G2Smax] * 0.001;
              std::fprintf(out, "%s%s╬\\s%d╬r = %.2f %s %.1f", q ? ",  " : "", "╠", q + 1, sg,
                           Oli_Compare_Text(static_cast<float>(sg), static_cast<float>(d.spannung_grenze_stahl)),
                           d.spannung_grenze_stahl);
            }
            std::fputs("\n", out);
            if (d.spannung_beton) std::fprintf(out, "%s                     ", ind);
          }
          if (d.spannung_beton)
            std::fprintf(out, "%s╬\\c╬r = %.2f %s %.1f\n", "╠", sigma_c,
                         Oli_Compare_Text_Ge(static_cast<float>(sigma_c), static_cast<float>(-d.spannung_grenze_beton)),
                         -d.spannung_grenze_beton);
        }
      }
      if (run_failed) {
        Print_Protokoll_Titel(out, "Fehler !");
      } else if (increased) {
        Print_Protokoll_Titel(out, crack ? "Bewehrungszuwachs:" : "Bewehrungszuwachs in cm╬/2╬r:");
        std::fputs(ind, out);
        for (int q = 0; q < n4; ++q)
          std::fprintf(out, "%s%sA╬\\s%s%d╬r = %.2f%s", q ? ",  " : "", "ú", tag, q + 1, std::max(inc[q], 0.0),
                       crack ? " cm╬/2╬r" : "");
        std::fputs("\n", out);
        Print_Protokoll_Titel(out, "Bewehrung in cm╬/2╬r:");
        std::fputs(ind, out);
        double sum = 0.0;
        for (int q = 0; q < n4; ++q) {
          const double v = g.test[q] + std::max(inc[q], 0.0);
          sum += v;
          std::fprintf(out, "%sA╬\\s%s%d╬r = %.2f", q ? ",  " : "", tag, q + 1, v);
        }
        if (sum * 0.01 / k.A > k.rho_max - 0.001) std::fprintf(out, ",  ã = %.2lf%% > max ã", sum * 0.01 / k.A);
        std::fputs("\n", out);
      }
      std::fputs("\n", out);
    }
    result = group_failed ? 1 : rc;
  }
  return result;
}

// The stirrups of the fatigue check: required [cm²/m] (−1 not
// determinable), the upper and lower stress of both directions [MN/m²].
struct Stbfr21_Buegel {
  double erf;
  double paare[4];
};

// A stress [MN/m²] as the fatigue lines show it: negative ones in brackets.
void Stbfr21_Klammer(FILE* out, double v) {
  if (v < 0.0)
    std::fprintf(out, "(%.2f)", v);
  else
    std::fprintf(out, "%.2f", v);
}

// "Δσ…1 = o - u = Δ" of groups 1 and 2, groups 3 and 4 on a second line
// under the first; limit > 0 adds the comparison with it.
void Stbfr21_Differenzen(const Stbfr21_Lauf& k, const char* tag, int oben, int unten, double limit,
                         const char* einzug) {
  const Calc21_Daten& d = *k.d;
  const int n4 = std::min(k.n_gruppen, 4);
  for (int q = 0; q < n4; ++q) {
    if (q == 2) std::fprintf(k.out, "\n%s%s", k.ind, einzug);
    else if (q) std::fputs(",  ", k.out);
    const double o = d.gruppen_ergebnis2[q][oben] * 0.001, u = d.gruppen_ergebnis2[q][unten] * 0.001;
    std::fprintf(k.out, "%s%s╬\\%s%d╬r = ", "ú", "╠", tag, q + 1);
    Stbfr21_Klammer(k.out, o);
    std::fputs(" - ", k.out);
    Stbfr21_Klammer(k.out, u);
    std::fprintf(k.out, " = %.2f", o - u);
    if (limit > 0.0)
      std::fprintf(k.out, " %s %.2f", Oli_Compare_Text(static_cast<float>(o - u), static_cast<float>(limit)), limit);
  }
  std::fputs("\n", k.out);
}

// The fatigue texts after the states: input reinforcement, the checks of the
// longitudinal reinforcement and of the concrete.
void Stbfr21_Ermuedungstexte(const Stbfr21_Lauf& k, const Stbfr21_Gebrauch& g, bool fehler,
                             const Stbfr21_Buegel* buegel) {
  const Calc21_Daten& d = *k.d;
  FILE* out = k.out;
  const char* ind = k.ind;
  const int n4 = std::min(k.n_gruppen, 4);
  Print_Protokoll_Titel(out, k.neu ? "Zweiachsiger Tragfähigkeitsnachweis:"
                                   : "Zweiachsiger Gebrauchsfähigkeitsnachweis:");
  if (k.neu)
    std::fprintf(out, "%sMaterialsicherheitsbeiwerte:  %s╬\\c,fat╬r = %.2f,  %s╬\\s,fat╬r = %.2f\n", ind, "└",
                 d.ermuedung_gamma_c, "└", d.ermuedung_gamma_s);
  Print_Protokoll_Titel(out, "Eingangsbewehrung in cm╬/2╬r╬b:");
  std::fputs(ind, out);
  std::vector<double> input(static_cast<size_t>(std::max(k.n_gruppen, 0)));
  for (int q = 0; q < k.n_gruppen; ++q) input[static_cast<size_t>(q)] = q < 4 ? g.test[q] : d.gruppen[q].as_min;
  Stbfr21_Gruppenzeile(k, "s0", input.data(), k.n_gruppen, true);
  if (g.designed) std::fputs(" (aus Kontrollbemessung !)", out);
  if (k.asb0 > 0.01) std::fprintf(out, ",  a╬\\sb0╬r = %.2f cm╬/2╬r/m", k.asb0);
  std::fputs("\n", out);
  if (!k.neu || k.s[1]) {
    double limit = k.neu ? d.schwingbreite_stahl : d.schwingbreite_alt;
    if (k.neu) {
      if (d.ermuedung_gamma_s > 0.001) limit /= d.ermuedung_gamma_s;
      Print_Protokoll_Titel(out, "Ermüdungsnachweis für die Längsbewehrung:");
      std::fprintf(out, "%sMaterialgrenzwert:  %s%s╬\\s,fat╬r = %.2lf MN/m╬/2╬r\n", ind, "ú", "╠", limit);
    }
    Print_Protokoll_Titel(out, "Maximale Stahlspannungsdifferenz in MN/m╬/2╬r:");
    std::fprintf(out, "%saus Eingangsbew.:  ", ind);
    Stbfr21_Differenzen(k, "0", kC21G2ErmMaxErst, kC21G2ErmMinErst, 0.0, "                   ");
    bool increased = false;
    for (int q = 0; q < n4; ++q) increased = increased || d.gruppen_ergebnis[q][4] > 0.001;
    if (fehler) {
      Print_Protokoll_Titel(out, "Fehler !");
    } else if (increased) {
      std::fprintf(out, "%saus erf. Bewehrung:  ", ind);
      Stbfr21_Differenzen(k, "", kC21G2ErmMax, kC21G2ErmMin, limit, "                     ");
      Print_Protokoll_Titel(out, "Bewehrungszuwachs in cm╬/2╬r:");
      std::fputs(ind, out);
      for (int q = 0; q < n4; ++q)
        std::fprintf(out, "%s%sA╬\\s%s%d╬r = %.2f", q ? ",  " : "", "ú", "╠", q + 1,
                     std::max(d.gruppen_ergebnis[q][4], 0.0));
      std::fputs("\n", out);
      Print_Protokoll_Titel(out, "Bewehrung in cm╬/2╬r:");
      std::fputs(ind, out);
      double sum = 0.0;
      for (int q = 0; q < n4; ++q) {
        const double v = g.test[q] + std::max(d.gruppen_ergebnis[q][4], 0.0);
        sum += v;
        std::fprintf(out, "%sA╬\\s%s%d╬r = %.2f", q ? ",  " : "", "╠", q + 1, v);
      }
      if (k.A > 0.0 && sum * 0.01 / k.A > k.rho_max - 0.001)
        std::fprintf(out, ",  ã = %.2lf%% > max ã", sum * 0.01 / k.A);
      std::fputs("\n", out);
    }
  }
  if (buegel) {
    double limit = d.schwingbreite_querkraft;
    if (d.ermuedung_gamma_s > 0.001) limit /= d.ermuedung_gamma_s;
    Print_Protokoll_Titel(out, "Ermüdungsnachweis für die Querkraftbewehrung:");
    std::fprintf(out, "%sMaterialgrenzwert:  %s%s╬\\sv,fat╬r = %.2lf MN/m╬/2╬r\n", ind, "ú", "╠", limit);
    // The pair with the larger range governs, the first on equality.
    const double* p = buegel->paare;
    if (p[2] - p[3] > p[0] - p[1]) p += 2;
    if (k.asb0 > 0.01) {
      Print_Protokoll_Titel(out, "Maximale Spannungsdifferenz in MN/m╬/2╬r:");
      std::fprintf(out, "%saus %s:  %s%s╬\\v╬r = ", ind, buegel->erf > k.asb0 ? "erf. Bewehrung" : "Eingangsbew.", "ú",
                   "╠");
      Stbfr21_Klammer(out, p[0]);
      std::fputs(" - ", out);
      Stbfr21_Klammer(out, p[1]);
      std::fprintf(out, " = %.2f %s %.2f\n", p[0] - p[1],
                   Oli_Compare_Text(static_cast<float>(p[0] - p[1]), static_cast<float>(limit)), limit);
    } else {
      std::fprintf(out, "%sEingangsbewehrung nicht vorhanden\n", ind);
    }
    if (buegel->erf < -0.1) {
      Print_Protokoll_Titel(out, "Fehler !");
    } else {
      if (buegel->erf > k.asb0) {
        Print_Protokoll_Titel(out, "Bewehrungszuwachs in cm╬/2╬r/m:");
        std::fprintf(out, "%s%sa╬\\sQ╬r = %.2f\n", ind, "ú", buegel->erf - k.asb0);
      }
      Print_Protokoll_Titel(out, "Bewehrung in cm╬/2╬r/m:");
      std::fprintf(out, "%sa╬\\sQ╬r = %.2f\n", ind, buegel->erf);
    }
  }
  if (k.neu && k.s[2]) {
    Print_Protokoll_Titel(out, "Ermüdungsnachweis für Beton:");
    std::fprintf(out, "%sMaterialgrenzwert: f╬\\cd,fat╬r = %.2lf MN/m╬/2╬r\n", ind, d.ergebnis[kC21ErgErmFcd]);
    Print_Protokoll_Titel(out, "Obere bzw. untere Betonspannung:");
    const double unten = -d.ergebnis[kC21ErgErmSigmaA] * 0.001, oben = -d.ergebnis[kC21ErgErmSigmaB] * 0.001;
    if (std::fabs(oben - unten) > 0.001) {
      std::fprintf(out, "%s%s╬\\cd,min%s╬r = %.2f N/mm╬/2╬r,  %s╬\\cd,max%s╬r = %.2f N/mm╬/2╬r", ind, "╠", ",equ",
                   unten, "╠", ",equ", oben);
      // The utilisation against the engine's limit (1 or the code's bound),
      // shown as the limit when within 0.01 of it.
      const double limit = d.ergebnis[kC21ErgErmTerm2];
      double u = d.ergebnis[kC21ErgErmTerm1];
      if (std::fabs(u - limit) < 0.01) u = limit;
      std::fprintf(out, "  %s  U╬\\c╬r = %.2f %s %.2f%s", "ê", u,
                   Oli_Compare_Text(static_cast<float>(u), static_cast<float>(limit)), limit, "");
      std::fputs(d.ergebnis[kC21ErgErmBeton] > 1.001 ? " ╬b!!╬r\n" : "\n", out);
    } else {
      std::fprintf(out, "%s%s%s╬\\cd%s╬r = 0.0╬r\n", ind, "ú", "╠", ",equ");
    }
  }
  std::fputs("\n", out);
}

// Fatigue: one run over all states with its loads. Returns 0, 1 when a
// state failed, or the engine's user abort.
int Stbfr21_Ermuedungspass(Stbfr21_Lauf& k, const Stbfr21_Gebrauch& g) {
  Calc21_Daten& d = *k.d;
  ResultStateList* list = k.list;
  const int n4 = std::min(k.n_gruppen, 4);
  // The stirrups' fatigue check: new norms with the longitudinal check.
  const bool shear = k.neu && k.s[1] && k.schub_ermuedung;
  std::vector<int> index, loads;
  for (int i = 0; i < list->count; ++i) {
    const ResultState& st = list->states[i];
    if (!Stbfr21_Offen(k, st)) continue;
    index.push_back(i);
    const double* f = st.forces;
    if (Stb_Kraft(k.f * f[0]) != 0.0 || Stb_Kraft(k.f * f[4]) != 0.0 || Stb_Kraft(k.f * f[5]) != 0.0 ||
        (shear && (Stb_Kraft(f[1]) != 0.0 || Stb_Kraft(f[2]) != 0.0)))
      loads.push_back(i);
  }
  int rc = 0;
  // The stirrups the check asks for [cm²/m] (−1 not determinable) and the
  // two stress pairs (upper, lower) [MN/m²]; one load or none: the input.
  Stbfr21_Buegel buegel{k.asb0, {0.0, 0.0, 0.0, 0.0}};
  if (loads.size() > 1) {
    const int n = static_cast<int>(loads.size());
    if (Calc21_Alloc_Lastfaelle(&d.lastfaelle, n) > 0 || Calc21_Alloc_Ergebnisse(&d.ergebnisse, n) > 0) {
      Stb_Abbruch(k.abbruch, " Abbruch: Speicherfehler bei den Lasten oder Ergebnisdaten !\n");
      return Set_Stb_Fehlerstatus(6, list, k.kind, k.member);
    }
    Stbfr21_Gebrauchslasten(k, loads);
    // The engine pairs its first shear force with My (over the depth).
    if (shear)
      for (size_t j = 0; j < loads.size(); ++j) {
        const double* f = list->states[loads[j]].forces;
        d.lastfaelle[j].w[9] = Stb_Kraft(f[2]);
        d.lastfaelle[j].w[10] = Stb_Kraft(f[1]);
      }
    d.art = 4;
    d.schub = 0;
    for (int q = 0; q < n4; ++q) d.gruppen[q].as_min = g.test[q];
    d.ermuedung = 1;
    d.ermuedung_schub = shear ? 1 : 0;
    d.schwingbreite_schub = shear ? Stbfr21_Code(k, 210) : 0.0;
    d.ermuedung_variante = 0;
    d.ermuedung_schwingbreite = k.s[1];
    d.ermuedung_iteration = 1;  // the bars grow until the range holds
    d.ermuedung_beton = k.neu ? k.s[2] : 0;
    d.ermuedung_alter = Stbfr21_Code(k, 101);
    d.schwingbreite_stahl = Stbfr21_Code(k, 56);
    d.schwingbreite_alt = k.row[54];
    // The fatigue factors of the verification, else the section's own.
    const Stbmat& m = d.mat;
    d.ermuedung_gamma_s = k.nw->factors[7] > 0.001 ? k.nw->factors[7] : m.gamma_s > 0.001 ? m.gamma_s : 1.0;
    d.ermuedung_gamma_c = k.nw->factors[6] > 0.001 ? k.nw->factors[6] : m.gamma_c > 0.001 ? m.gamma_c : 1.0;
    rc = Calc21_Nachweis(&d, nullptr, nullptr);
    if (rc < 0) return rc;
    if (shear) {
      const double* e = d.ergebnis;
      buegel.erf = rc == 0 ? e[kC21ErgErmErgebnis] : -1.0;
      buegel.paare[0] = e[kC21ErgBuegelMaxZ], buegel.paare[1] = e[kC21ErgBuegelMinZ];
      buegel.paare[2] = e[kC21ErgBuegelMaxY], buegel.paare[3] = e[kC21ErgBuegelMinY];
    }
  }
  const double* inc_w = nullptr;
  bool any_failed = false;
  const double concrete = d.ergebnis[kC21ErgErmBeton];
  for (int i : index) {
    ResultState& st = list->states[i];
    double* r = st.result;
    for (int q = 0; q < 4; ++q) r[q] = r[9 + q] = q < n4 ? g.test[q] : 0.0;
    st.flags->bits |= 0x8u;
    const double inc0 = n4 > 0 ? d.gruppen_ergebnis[0][4] : 0.0;
    (void)inc_w;
    bool failed = rc != 0 || inc0 < -0.1 || (k.s[2] && concrete > 1.001);
    if (!k.neu || k.s[1]) {
      st.flags->bits |= 0x200u;
      if (!failed) {
        for (int q = 0; q < 4; ++q) r[5 + q] = q < n4 ? std::max(d.gruppen_ergebnis[q][4], 0.0) : 0.0;
        for (int q = 0; q < 4; ++q) r[q] += r[5 + q];
        r[4] = Stbfr21_Quote(k, r);
        for (int q = 0; q < n4; ++q) {
          const double* b = d.gruppen_ergebnis2[q];
          r[14 + q] = (b[kC21G2ErmMax] - b[kC21G2ErmMin]) * 0.001;
          if (k.neu) r[19 + q] = b[kC21G2ErmMin] * 0.001, r[24 + q] = b[kC21G2ErmMax] * 0.001;
        }
      }
    }
    if (shear) {
      st.flags->bits |= 0x2u;
      r[29] = std::max(buegel.paare[0] - buegel.paare[1], buegel.paare[2] - buegel.paare[3]);
      r[30] = buegel.erf < -0.1 ? -1.0 : buegel.erf;
      r[31] = buegel.erf < -0.1 ? -1.0 : std::max(buegel.erf - k.asb0, 0.0);
      r[32] = k.asb0;
      // Stirrups that could not be checked have not passed.
      failed = failed || buegel.erf < -0.1;
    }
    if (k.neu && k.s[2]) {
      st.flags->bits |= 0x400u;
      r[18] = concrete;
      r[23] = -d.ergebnis[kC21ErgErmSigmaB] * 0.001;
      r[28] = -d.ergebnis[kC21ErgErmSigmaA] * 0.001;
    }
    if (failed) {
      st.flags->bits |= 0x1a000080u;
    } else if (r[4] > k.rho_max - 0.001) {
      st.flags->bits |= 0x19000080u;
      failed = true;
    }
    if (g.designed) {
      for (int q = 0; q < 4; ++q) r[9 + q] = q < n4 ? k.as_in[q] : 0.0;
      if (!failed)
        for (int q = 0; q < 4; ++q) r[5 + q] = std::max(r[q] - r[9 + q], 0.0);
    }
    any_failed = any_failed || failed;
    Stbfr21_Kopf(k, st);
    if (k.out) {
      const char* sfx = k.neu ? "Ed" : "";
      double F[6];
      Stbfr21_Kraefte(k, st, F);
      std::fprintf(k.out, "%sNachweisschnittgrößen:  N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm,  M╬\\%s%s╬r = %.2f kNm\n",
                   k.ind, sfx, F[0], "┴", sfx, F[4], "Ë", sfx, F[5]);
      const char v = k.neu ? 'V' : 'Q';
      std::fprintf(k.out, "%s                        (%c╬\\%s%s╬r = %.2f kN,  %c╬\\%s%s╬r = %.2f kN)\n", k.ind, v, "┴",
                   sfx, F[1], v, "Ë", sfx, F[2]);
    }
  }
  if (k.out)
    Stbfr21_Ermuedungstexte(k, g, rc != 0 || (n4 > 0 && d.gruppen_ergebnis[0][4] < -0.1), shear ? &buegel : nullptr);
  return any_failed ? 1 : rc;
}

}  // namespace

void Set_Stbfr21_Brandflaechen(Calc21_Daten* d, int n, int n_gruppen, bool heiss) {
  if (!d || !d->ergebnisse) return;
  n_gruppen = std::clamp(n_gruppen, 0, kC21Gruppen);
  const bool tables = d->brand_nachweis && d->brand_verfahren == 1;
  for (int j = 0; j < n; ++j) {
    Calc21_Ergebnis& e = d->ergebnisse[j];
    for (int g = 0; g < n_gruppen; ++g) {
      double& a = e.as[g];
      if (heiss) {
        // An engine that dropped the hot design (other shapes) left no hot
        // areas: nothing to show, not zero.
        a = d->brand_profil ? e.brand[g] : -1.0;
      } else if (tables && a >= 0.0) {
        a = std::max(a, d->gruppen_ergebnis[g][6]);
      }
    }
    if (heiss && !d->brand_profil) e.status |= kC21Unbestimmbar;
  }
}

const Calc21_Daten* Get_Calc21Daten() {
  (void)kStbfr21Registered;
  return Stbfr21_State().daten;
}

void Reset_Stbfr21() {
  Stbfr21_Modul& m = Stbfr21_State();
  Stbfr21_Free_Daten(m.daten);
  m.daten = nullptr;
  m.meldung_gezeigt = 0;
  m.nad_gelesen = 0;
  m.nad.reset();
}

namespace {

// What the biaxial driver decodes of the verification and the point beside
// the pass record: the fire flag, grades and options, and the materials
// set afresh before every run.
struct Stbfr21_Treiber {
  const SectionHeader* h = nullptr;
  const Stb_Pfahlblock* pile = nullptr;
  bool fire = false;
  int grade_kind = 0, grade = 0;
  int ec2_option = 0, shear_a = 1, shear_b = 0, sls_option = 0, shear_fatigue = 0;
  double last_gamma = 1.0;
  Calc21_Modul* engine = nullptr;
  std::function<void()> materials{};
};

// The materials with the serviceability factors of the annex (1.0 without).
void Stbfr21_Gebrauchsfaktoren(Stbmat& m, bool annex) {
  m.gamma_c = annex && m.nad_ec2->gamma_c_sls > 0.001 ? m.nad_ec2->gamma_c_sls : 1.0;
  m.gamma_s = annex && m.nad_ec2->gamma_s_sls > 0.001 ? m.nad_ec2->gamma_s_sls : 1.0;
}

// 15.–16. Section and groups; a value when the driver ends with it.
std::optional<int> Stbfr21_Querschnitt(Stbfr21_Lauf& k, const Stbfr21_Treiber& t) {
  Calc21_Daten& d = *k.d;
  const SectionHeader* h = t.h;
  const Stb_Pfahlblock* pile = t.pile;
  const float* row = k.row;
  const bool polygon = k.polygon;
  const double arrangement = row[24];
  d.form = polygon ? kC21Polygon : h->shape - 1;
  d.querschnitt = nullptr;
  d.layout = kC21EckenGetrennt;
  if (h->shape == 1 && pile) d.layout = pile->line_layout == 2 ? kC21Linien : kC21EckenGetrennt;
  switch (h->shape) {
    case 1: d.h = row[1], d.bw = row[0]; break;
    case 2: d.h = row[1], d.hf_o = row[3], d.bw = row[2], d.b_o = row[0]; break;
    case 3:
      d.h = row[0] + row[2] + row[4], d.hf_o = row[0], d.hf_u = row[4], d.bw = row[3], d.b_o = row[1],
      d.b_u = row[5];
      break;
    default:
      d.h = pile->openings, d.hf_o = pile->bar_groups, d.hf_u = pile->line_groups, d.bw = 0.0;
      d.querschnitt = pile->solmek ? *pile->solmek : nullptr;
      break;
  }
  d.d_o = row[41], d.d_u = row[42], d.d_r = row[43], d.d_l = row[44];
  double A = 1.0;
  switch (h->shape) {
    case 1: A = d.bw * d.h * 1e-4; break;
    case 2: A = (d.bw * (d.h - d.hf_o) + d.hf_o * d.b_o) * 1e-4; break;
    case 3: A = (d.hf_o * d.b_o + d.hf_u * d.b_u + d.bw * (d.h - d.hf_o - d.hf_u)) * 1e-4; break;
    default: break;
  }
  d.a_brutto = A;
  // A general section's ratio is of its gross area, not of the engine's 1.
  k.A = polygon ? k.point->ac : A;
  if (polygon) {
    d.schub_b = pile->shear_b, d.schub_h = pile->shear_h;
    for (int i = 0; i < 4; ++i) d.schub_d[i] = pile->shear_a[i];
    if (pile->n_groups > kStbfr21Gruppen)
      return Stbfr21_Fehler(k, 2, " Abbruch: Bewehrungsgruppen überprüfen !\n");
    k.n_gruppen = pile->n_groups;
  } else {
    k.n_gruppen = 4;
    if (d.h < 0.001 || arrangement > 3.0f || d.bw < 0.001)
      return Stbfr21_Fehler(k, 2, " Abbruch: Querschnittsabmessungen überprüfen !\n");
    if (d.d_o < 0.001 || d.d_u < 0.001 || d.d_r < 0.001 || d.d_l < 0.001)
      return Stbfr21_Fehler(k, 2, " Abbruch: Achsabstände überprüfen !\n");
    const double b_extent = h->shape == 1 ? d.bw : std::max({d.bw, d.b_o, d.b_u});
    // In the row's float precision: a sum exactly h − 0.001 is still inside.
    auto beyond = [](double a, double b, double extent) {
      return static_cast<float>(a) + static_cast<float>(b) > static_cast<float>(extent) - 0.001f;
    };
    if (beyond(d.d_o, d.d_u, d.h) || beyond(d.d_r, d.d_l, b_extent))
      return Stbfr21_Fehler(k, 2, " Abbruch: Achsabstände in Bezug auf die Querschnittsabmessungen überprüfen !\n");
  }
  d.n_gruppen = k.n_gruppen;
  d.verteilung = static_cast<int>(arrangement);
  if (k.A <= 0.0) return Stbfr21_Fehler(k, 2, " Abbruch: Querschnittsabmessungen überprüfen !\n");
  return std::nullopt;
}

// 17.–18. Input reinforcement, into the open states.
void Stbfr21_Eingangsbewehrung(Stbfr21_Lauf& k, const Stbfr21_Treiber& t) {
  const Stb_Punkt* point = k.point;
  const float* row = k.row;
  ResultStateList* list = k.list;
  double* as = k.as_in;
  if (k.kind != 1 && point->vorhanden) {
    for (int g = 0; g < 4; ++g) as[g] = point->vorhanden[g];
    k.asb0 = point->vorhanden[5];
  } else {
    as[0] = row[47], as[1] = row[48], as[2] = row[46], as[3] = row[45];
    k.asb0 = t.pile ? t.pile->asb0 : row[180];
  }
  if (k.n_gruppen < 4)
    for (int g = std::max(k.n_gruppen, 0); g < 4; ++g) as[g] = 0.0;
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    if (!Stbfr21_Offen(k, st)) continue;
    double* r = st.result;
    for (int g = 0; g < 4; ++g) r[g] = r[9 + g] = as[g];
    r[4] = Stbfr21_Quote(k, r);
    if (k.kind == 1) r[15] = 0.0;
  }
}

// 19.–21. Limits of the reinforcement; 22. the groups' input records.
void Stbfr21_Grenzen_Gruppen(Stbfr21_Lauf& k, const Stbfr21_Treiber& t) {
  Calc21_Daten& d = *k.d;
  Stbmat& m = d.mat;
  const float* row = k.row;
  const int kind = k.kind, member = k.member, norm = k.norm;
  const int* s = k.s;
  const double* as = k.as_in;
  const Stb_Pfahlblock* pile = t.pile;
  k.f = (kind == 2 && k.neu && s[3] == 0) ? 0.0 : 1.0;
  d.bem_treiber = 0;
  d.min_als_quote = d.max_als_quote = 1;
  if (k.neu) {
    const double c38 = Get_Bemessungswert(row, norm, 38);
    k.unbewehrt = c38 < -0.1;
    const int t38 = static_cast<int>(c38);
    d.min_wert = 0.0;
    d.bauteil = member == 6 ? 2 : 0;
    if (kind == 1 && s[1] && t38 >= 1) {
      d.min_wert = c38;
      if (member != 6) d.bauteil = (t38 - 1 == 1 || t38 - 1 == 2) ? t38 - 1 : 0;
    }
    d.max_wert = row[105] > 0.1f ? row[105] : 8.0;
    d.mat_wert = member == 2 ? Calc_xd_Grenze(&m, 0.0) : 0.0;
    d.mindestexzentrizitaet = (k.ec2 || k.f90) ? (t.ec2_option != 0) : 0;
  } else {
    d.min_wert = (kind == 1 && static_cast<int>(row[32]) == 2) ? 0.8 : 0.0;
    d.max_wert = row[105] > 0.1f ? row[105] : (t.grade != 0 ? 9.0 : 5.0);
    d.bauteil = 0;
  }
  k.rho_max = d.max_wert;
  for (int g = 0; g < k.n_gruppen; ++g) {
    Calc21_Gruppe& gr = d.gruppen[g];
    if (k.polygon) {
      gr.rang = pile->group_kind[g];
      gr.as_max = pile->group_max[g];
      gr.as_stab_start = pile->group_factor[g];
    } else {
      gr.rang = 1;
      gr.as_max = d.max_wert * d.a_brutto * 100.0;
      gr.as_stab_start = 1.0;
    }
    gr.as_min = g < 4 ? as[g] : 0.0;
  }
  d.as_schub_vorhanden = k.asb0;
}

// 23. Shear settings.
void Stbfr21_Schubeinstellungen(Stbfr21_Lauf& k, const Stbfr21_Treiber& t) {
  Calc21_Daten& d = *k.d;
  const float* row = k.row;
  const int norm = k.norm;
  const bool neu = k.neu;
  const int* s = k.s;
  if (k.kind == 1 && !t.fire && s[0] && Get_Bemessungswert(row, norm, 20) != 0.0) k.schub = s[0];
  d.schub = 0;
  d.schub_verfahren = neu ? Map_Stahlguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 37)), t.grade_kind)
                          : static_cast<int>(row[27]);
  // The old standard's shear method: beam (0) or slab (1), the slab with
  // staggered span reinforcement by its own rule.
  if (neu) {
    d.schub_int[0] = t.shear_b;
  } else {
    const int m17 = static_cast<int>(row[17]);
    d.schub_int[0] = std::max(0, (m17 != 1 && row[28] != 0.0f) ? m17 : m17 - 1);
  }
  d.schub_theta = 0.0;
  d.schub_wert = k.schub && neu ? Get_Bemessungswert(row, norm, 209) : 0.0;
  d.schub_option_a = neu ? t.shear_a : 1;
  k.schub_ermuedung = t.shear_fatigue;
}

// 24.–25. The cold design's utilisation check, the fire tables or the hot
// design; a value when the driver ends with it.
std::optional<int> Stbfr21_Brandeinstellungen(Stbfr21_Lauf& k, const Stbfr21_Treiber& t) {
  Calc21_Daten& d = *k.d;
  const Stb_Pfahlblock* pile = t.pile;
  const int* s = k.s;
  const bool fire = t.fire;
  // The cold design of the pile checks its utilisation when the pile's fire
  // check is on; otherwise no fire check.
  d.brand_nachweis = (k.neu && k.kind == 1 && k.member == 6 && pile && !fire) ? pile->fire_check : 0;
  d.brand_verfahren = 0;
  d.brand_ausnutzung = d.brand_lastfaktor = d.brand_zul_lastniveau = d.brand_tabellenwert = 0.0;
  d.brand_klasse = d.brand_tabelle = 0;
  // The fire tables: class and length of the page, the table by the code
  // and s0.
  if (fire && s[0] >= 2) {
    d.brand_nachweis = 1;
    d.brand_verfahren = 1;
    d.brand_lastfaktor = 1.0;
    d.brand_klasse = pile->fire_int[19];
    d.brand_tabellenwert = pile->fire_real[18];
    d.brand_tabelle = (k.ec2 || k.f90) ? (s[0] == 2 ? 521 : 57) : 31;
  }
  // The hot design: the section reduced by its temperature profile (or by
  // the given temperatures and face reductions), the page's fire options.
  k.heiss = fire && s[0] < 2;
  if (k.heiss) {
    const int* oi = pile->fire_int;
    const double* od = pile->fire_real;
    d.brand_profil = 1;
    d.brand_schalter = oi[1];
    d.brand_methode = oi[2] ? -1 : s[1];
    d.brand_seiten = oi[5];
    d.brand_zeit = oi[4];
    d.brand_int5 = oi[7];
    d.brand_schichten = oi[8];
    d.brand_int6 = oi[13];
    d.brand_korn = od[20];
    d.brand_anteil = 0.7;
    d.brand_wert2 = od[6];
    d.brand_umgebung = od[10];
    d.brand_zone1 = d.brand_zone2 = od[12];
    d.brand_isotherme = od[17];
    for (int g = 0; g < k.n_gruppen; ++g) d.gruppen[g].temperatur = od[11];
  }
  if (fire && k.unbewehrt)
    return Stbfr21_Fehler(k, 2, " Abbruch: unbewehrter Querschnitt kann nicht brandbemessen werden !\n");
  k.brand = fire;
  return std::nullopt;
}

// 26. Unreinforced; 27. the four further load lists. A value when the
// driver ends with it.
std::optional<int> Stbfr21_Unbewehrt_Lastlisten(Stbfr21_Lauf& k) {
  Calc21_Daten& d = *k.d;
  const double* as = k.as_in;
  d.art = 0;
  if (k.unbewehrt) {
    if (as[0] > 0.001 || as[1] > 0.001 || as[2] > 0.001 || as[3] > 0.001)
      return Stbfr21_Fehler(k, 2, " Abbruch: unbewehrter Querschnitt mit Bewehrung ?\n");
    for (int g = 0; g < k.n_gruppen; ++g) d.gruppen[g].as_max = 0.0;
    d.schub_int[0] = 0;
    d.min_wert = 0.0;
  }
  const int n[4] = {1, 2, 2, 1};
  const int count[4] = {1, 2, 1, 1};
  Calc21_Lastliste* l[4] = {&d.liste_riss, &d.liste_ermuedung, &d.liste_spannung, &d.liste_frei};
  for (int i = 0; i < 4; ++i) {
    if (Calc21_Alloc_Lastfaelle(&l[i]->lastfaelle, n[i]) > 0)
      return Stbfr21_Fehler(k, 6, " Abbruch: Speicherfehler bei den Lasten !\n");
    l[i]->n = count[i];
    for (int j = 0; j < n[i]; ++j) l[i]->lastfaelle[j].w[0] = 1.0;
  }
  return std::nullopt;
}

// The partial factors of a pass into the materials: 1.0 for the old
// standard, the serviceability factors of the annex for the checks and the
// hot design, else those of the pass's situation. False when the material
// values fail.
bool Stbfr21_Passfaktoren(const Stbfr21_Lauf& k, const Stbfr21_Treiber& t, int pass) {
  Calc21_Daten& d = *k.d;
  Stbmat& m = d.mat;
  const float* row = k.row;
  const int norm = k.norm;
  t.materials();
  if (!k.neu) {
    m.gamma_c = m.gamma_s = 1.0;
  } else if (k.kind != 1 || k.heiss) {
    const bool annex = (k.ec2 || k.f90) && m.nad_ec2;
    Stbfr21_Gebrauchsfaktoren(m, annex);
  } else {
    const int slot = pass == 0 ? 2 : pass == 1 ? 4 : 8;
    double gc = k.nw->factors[slot], gs = k.nw->factors[slot + 1];
    Get_Teilsicherheitsbeiwerte(norm, Get_Bemessungswert(row, norm, 86), 2, &gc, &gs, m.nad_ec2);
    if (k.unbewehrt && !(k.ec2 || k.f90)) gc = Calc_Gamma_c_Hochfest(pass, Get_Bemessungswert(row, norm, 86), gc);
    m.gamma_c = gc, m.gamma_s = gs;
  }
  return !(Calc_Stbmat_Werte(&m, 0) && (m.n_beton < 1 || m.n_bewehrung < 1));
}

// 33. The loads of a pass, with the states they come from; states with
// nothing to design are done at once.
void Stbfr21_Passlasten(Stbfr21_Lauf& k, const Stbfr21_Treiber& t, int pass) {
  Calc21_Daten& d = *k.d;
  ResultStateList* list = k.list;
  const int kind = k.kind;
  const bool fire = t.fire;
  k.index.clear();
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    if (!Stbfr21_Offen(k, st)) continue;
    if (k.neu && kind == 1 && !fire && Stb_Situation_Of(st) != pass) continue;
    const double* f = st.forces;
    double L[6] = {Stb_Kraft(k.f * f[0]), Stb_Kraft(f[1]),       Stb_Kraft(f[2]),
                   Stb_Kraft(f[3]),       Stb_Kraft(k.f * f[4]), Stb_Kraft(k.f * f[5])};
    const bool bending = L[0] != 0.0 || L[4] != 0.0 || L[5] != 0.0;
    // The fire tables rate every state.
    if (kind == 1 && !fire && !k.schub && !bending && L[1] == 0.0 && L[2] == 0.0 && L[3] == 0.0) {
      Set_Stb_Erledigt(&st, 1, 0, 0);
      continue;
    }
    if (k.heiss && !bending) {
      Set_Stb_Erledigt(&st, 1, 0, 0);
      continue;
    }
    if (kind == 4 && !bending) {
      Set_Stb_Erledigt(&st, 4, 0, 0);
      continue;
    }
    if (k.schub) {
      if (L[1] == 0.0) L[1] = 0.002;
      if (L[2] == 0.0) L[2] = 0.002;
    }
    Calc21_Lastfall& l = d.lastfaelle[k.index.size()];
    l = Calc21_Lastfall{};
    l.w[0] = k.last_faktor;
    l.w[1] = L[0], l.w[2] = L[4], l.w[3] = L[5];
    l.w[8] = t.last_gamma;
    // The engine pairs its first shear force with My (over the depth).
    l.w[9] = L[2], l.w[10] = L[1], l.w[11] = L[3];
    k.index.push_back(i);
  }
  k.n_lasten = static_cast<int>(k.index.size());
  d.n_lastfaelle = k.n_lasten;
  d.momentenbezug = k.n_lasten > 0;
}

// The materials of the serviceability evaluation: γ 1.0, or the annex's
// serviceability factors under the Eurocodes.
void Stbfr21_Auswertungsfaktoren(const Stbfr21_Lauf& k, Stbmat& m) {
  m.gamma_c = m.gamma_s = 1.0;
  if (k.neu && (k.ec2 || k.f90) && m.nad_ec2) {
    if (m.nad_ec2->gamma_c_sls > 0.001) m.gamma_c = m.nad_ec2->gamma_c_sls;
    if (m.nad_ec2->gamma_s_sls > 0.001) m.gamma_s = m.nad_ec2->gamma_s_sls;
  }
}

// 38. Evaluation of the serviceability kinds, with the reinforcement the
// control design found (from_design) or the input.
int Stbfr21_Auswertung(Stbfr21_Lauf& k, const Stbfr21_Treiber& t, Stbfr21_Gebrauch& g, bool from_design,
                       int design_rc) {
  Calc21_Daten& d = *k.d;
  Stbmat& m = d.mat;
  const int kind = k.kind;
  const double* as = k.as_in;
  t.materials();
  m.sdl_typ = t.sls_option;
  Stbfr21_Auswertungsfaktoren(k, m);
  Calc_Stbmat_Werte(&m, 0);
  t.engine->variante = 2;
  if (from_design) {
    if (design_rc == 1) {
      if (kind == 2) return Stbfr21_Fehler(k, 4, " Abbruch: Fehler beim Rissnachweis !\n");
      if (kind == 3) return Stbfr21_Fehler(k, 5, " Abbruch: Fehler beim Ermüdungsnachweis !\n");
      return Stbfr21_Fehler(k, 3, " Abbruch: Fehler beim Spannungsnachweis !\n");
    }
    for (int q = 0; q < std::min(k.n_gruppen, 4); ++q) {
      double v = as[q];
      for (size_t j = 0; j < k.index.size(); ++j) {
        const Calc21_Ergebnis& e = d.ergebnisse[j];
        if (e.status & 0xDA) continue;
        if (e.as[q] > v) v = e.as[q] + 0.002;
      }
      g.test[q] = v;
      if (v > as[q] + 0.001) g.designed = true;
    }
    g.designed = true;
  }
  for (double& x : g.test)
    if (x > 0.0 && x < 0.002) x = 0.002;
  d.as_schub_vorhanden = k.asb0;
  const int result = kind == 3 ? Stbfr21_Ermuedungspass(k, g) : Stbfr21_Gebrauchspass(k, g);
  return Stbfr21_Ende(k, result);
}

}  // namespace

int Calc_Bemessung_Zweiachsig(Stb_Nachweis* nw, const Stb_Punkt* point, ResultStateList* list, FILE* protocol) {
  (void)kStbfr21Registered;
  if (!nw || !point || !list) return 0;
  Stbfr21_Treiber t;
  // 1.–2. Kind, norm and the load factors.
  int kind = nw->code, f60 = 0, ec2 = 0, spare = 0, f90 = 0;
  const int neu = Decode_Nachweistyp(&kind, &f60, &ec2, &spare, &f90);
  const int norm = Get_Nachweistyp_Norm(nw->code, &t.grade_kind);
  if (kind == 9) kind = 1;
  // The fire design is a design with the fire flag; fire buckling and the
  // state II kinds are not this driver's.
  const bool fire = t.fire = kind == 11;
  if (fire) kind = 1;
  if (kind == 17 || kind == 7 || kind == 8) return 0;
  if (kind < 1 || kind > 4) return 0;
  double last_faktor = 1.0;
  if (!neu) {
    last_faktor = nw->factors[0];
    t.last_gamma = nw->factors[1] >= 0.001 ? nw->factors[1] : 1.75;
  }
  // 3.–5. The point.
  const SectionHeader* h = t.h = point->header;
  const float* row = point->row;
  if (!h || !row || point->row_length < kBemessungswerteZeile) return 0;
  const int member = h->member_kind;
  if (member != 2 && member != 4 && member != 6) return 0;
  if (h->class_word != 3) return 0;
  if (h->shape != 1 && h->shape != 2 && h->shape != 3 && h->shape != 5) return 0;
  if (member != 6 && h->shape == 5) return 0;
  if (member == 6 && h->shape != 1 && h->shape != 5) return 0;
  if (row[16] == 0.0f) return 0;
  if (kind == 2 && static_cast<int>(Get_Bemessungswert(row, norm, 21)) == 0) return 0;
  if (kind == 3 && static_cast<int>(Get_Bemessungswert(row, norm, 22)) == 0) return 0;
  if (kind == 4 && static_cast<int>(Get_Bemessungswert(row, norm, 23)) == 0) return 0;
  const bool polygon = h->shape == 5;
  const Stb_Pfahlblock* pile = t.pile = member == 6 ? point->pile : nullptr;
  if (polygon && !pile) return 0;
  // 6. Fire: the pile's section with its fire design on.
  if (fire && !(member == 6 && pile && pile->fire_int[1])) return 0;

  // 7.–9. Optional settings.
  int* s = nw->settings;
  Stbfr21_Modul& mod = Stbfr21_State();
  if (neu && kind == 1 && !fire) {
    int reset = 0;
    for (int i = 0; i < 7; ++i) {
      const int limit = i == 0 ? 2 : (i == 1 || i == 3) ? 1 : 2;
      if (s[i] < 0 || s[i] > limit) {
        s[i] = 0;
        ++reset;
      }
    }
    if (reset && !mod.meldung_gezeigt) {
      PrintMessage("Nachweis Biegebemessung %s\nBitte überprüfen Sie die 'optionalen Einstellungen'!",
                   f60 ? "DIN-Fb 102" : "DIN 1045-1");
      mod.meldung_gezeigt = 1;
    }
  }
  int choice = -1;
  int edition = Get_Norm_Edition_Flag();
  if (neu) {
    switch (kind) {
      case 1:
        if (fire) {
          choice = 0;  // the fire design's edition: 1 (0 for DIN-Fb 102)
        } else if (member == 2) {
          t.shear_a = s[5] == 0, t.shear_b = s[4], choice = s[6];
        } else {
          t.ec2_option = s[5], t.shear_a = s[4] == 0, t.shear_b = s[3], choice = s[5];
        }
        break;
      case 2: t.sls_option = s[4], choice = s[5]; break;
      case 3:
        t.sls_option = s[3];
        if (member == 4) {
          t.shear_fatigue = (ec2 || f90) ? s[4] : s[5];
          choice = s[4];
        } else {
          t.shear_fatigue = s[4];
          choice = s[5];
        }
        break;
      default: t.sls_option = s[3]; break;
    }
    if (choice < 0)
      edition = 0;  // the stress check
    else if (choice <= 1)
      edition = f60 ? 0 : 1;
    else if (choice == 2)
      edition = 0;
    else
      edition = f60 ? 0 : choice;
  }

  // 10.–12. The record.
  Set_Stb_Ergebnis_Layout(1);
  Calc21_Modul* engine = t.engine = Get_Calc21_Modul();
  engine->variante = 2;
  engine->exz_druck = 0.3;
  engine->exz_verhaeltnis = 0.2;
  engine->gebrauchsfaktor = 1.0;  // the loads carry their factor themselves
  int leicht = 0, grade = 0, steel = 0;
  if (neu) {
    grade = Map_Betonguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 35)), t.grade_kind, &leicht);
    if (grade == kBetonFrei) leicht = Get_Bemessungswert(row, norm, 55) < 2200.0;
    steel = Map_Stahlguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 36)), t.grade_kind);
  } else {
    grade = static_cast<int>(row[25]);
    steel = static_cast<int>(row[26]);
  }
  t.grade = grade;
  if (!mod.daten) {
    mod.daten = new Calc21_Daten{};
    Calc21_Init(mod.daten);
    if (New_Stbmat(&mod.daten->mat, 1, kStbfr21Gruppen)) {
      Stbfr21_Free_Daten(mod.daten);
      mod.daten = nullptr;
      Stb_Abbruch(protocol, " Abbruch: Materialdaten - Speicherfehler\n");
      return Set_Stb_Fehlerstatus(6, list, kind, member);
    }
    mod.daten->lastfaelle = nullptr;
    mod.daten->ergebnisse = nullptr;
    mod.daten->n_lastfaelle = 0;
  } else {
    Calc21_Reset(mod.daten);
    Reset_Stbmat(&mod.daten->mat);
  }
  Calc21_Daten& d = *mod.daten;
  Stbmat& m = d.mat;

  // 13. The annex.
  if (ec2 || f90) {
    Stb_Annex_Holen(member, pile, mod.nad_gelesen, mod.nad);
    if (member != 6 && !mod.nad) Stb_Annex_Fehlt(point->protocol, point->indent);
  }
  if (mod.nad) {
    if (ec2 || f90) {
      const EC2_Params& p = *mod.nad;
      nw->factors[2] = p.gamma_c[kEc2Persistent], nw->factors[3] = p.gamma_s[kEc2Persistent];
      nw->factors[4] = p.gamma_c[kEc2Accidental], nw->factors[5] = p.gamma_s[kEc2Accidental];
      nw->factors[6] = p.gamma_c[kEc2Fatigue], nw->factors[7] = p.gamma_s[kEc2Fatigue];
      nw->factors[8] = p.gamma_c[kEc2Seismic], nw->factors[9] = p.gamma_s[kEc2Seismic];
    }
    if (m.nad_ec2) Copy_EC2_Params(m.nad_ec2, mod.nad.get());
  }

  // 14. Materials, set again before every run (the engine's check works on them).
  t.materials = [&m, neu, f60, spare, ec2, f90, edition, grade, leicht, steel, row, norm]() {
    Reset_Stbmat(&m);
    m.neue_norm = neu, m.din_fb_102 = f60, m.oenorm = spare, m.ec2 = ec2, m.ec2_bruecke = f90;
    Set_Norm_Edition_Flag(edition);
    Stbmat_Beton& b = m.beton[0];
    b.guete = grade, b.leichtbeton = leicht;
    b.rho = leicht ? Get_Bemessungswert(row, norm, 55) : 2200.0;
    b.alpha_vorgabe = (ec2 || f90) ? 0.0 : Get_Bemessungswert(row, norm, 87);
    if (Get_Bemessungswert(row, norm, 148) != 0.0) {
      b.eps_cs = Get_Bemessungswert(row, norm, 212);
      b.phi = Get_Bemessungswert(row, norm, 213);
    }
    for (int i = 0; i < m.n_bewehrung; ++i) m.bewehrung[i].art = steel;
    if (neu && grade >= kBetonFrei)
      Set_Stbmat_Werte(&m, 0, 0, Get_Bemessungswert(row, norm, 86),
                       Get_Bemessungswert(row, norm, 87) * Get_Bemessungswert(row, norm, 86),
                       Get_Bemessungswert(row, norm, 88), Get_Bemessungswert(row, norm, 89),
                       Get_Bemessungswert(row, norm, 90), Get_Bemessungswert(row, norm, 106),
                       Get_Bemessungswert(row, norm, 216));
    if (neu && steel >= kStahlFrei)
      for (int i = 0; i < m.n_bewehrung; ++i)
        Set_Stbmat_Werte(&m, 1, i, Get_Bemessungswert(row, norm, 91), Get_Bemessungswert(row, norm, 92),
                         Get_Bemessungswert(row, norm, 93), Get_Bemessungswert(row, norm, 93),
                         Get_Bemessungswert(row, norm, 94), Get_Bemessungswert(row, norm, 94), 0.0);
    m.situation = neu ? 2 : 0;
  };
  t.materials();

  Stbfr21_Lauf k;
  k.nw = nw, k.point = point, k.list = list, k.d = &d, k.abbruch = protocol, k.out = point->protocol;
  k.ind = point->indent ? point->indent : "";
  k.row = row, k.kind = kind, k.member = member, k.norm = norm, k.neu = neu, k.f60 = f60, k.ec2 = ec2, k.f90 = f90;
  k.s = s, k.polygon = polygon, k.last_faktor = last_faktor;

  if (const std::optional<int> ende = Stbfr21_Querschnitt(k, t)) return *ende;
  Stbfr21_Eingangsbewehrung(k, t);
  // 19. The design flag: the checks design first when their option asks.
  bool design = true;
  if (kind == 2) design = s[1] != 0;
  if (kind == 3) design = s[0] != 0;
  if (kind == 4) design = s[2] != 0;
  Stbfr21_Grenzen_Gruppen(k, t);
  Stbfr21_Schubeinstellungen(k, t);
  if (const std::optional<int> ende = Stbfr21_Brandeinstellungen(k, t)) return *ende;
  if (const std::optional<int> ende = Stbfr21_Unbewehrt_Lastlisten(k)) return *ende;

  // 28.–37. Design situation passes.
  const int passes = (neu && kind == 1 && !fire) ? 3 : 1;
  int r = 0;
  const double* as = k.as_in;
  Stbfr21_Gebrauch g{{as[0], as[1], as[2], as[3]}, false};
  bool evaluate = kind != 1;  // the serviceability kinds evaluate after the passes
  bool from_design = false;
  int design_rc = 0;
  for (int pass = 0; pass < passes; ++pass) {
    k.pass = pass;
    if (!Stbfr21_Passfaktoren(k, t, pass)) return Stbfr21_Fehler(k, 2, " Abbruch: Fehler bei den Materialdaten !\n");
    if (Calc21_Alloc_Lastfaelle(&d.lastfaelle, list->count) > 0 ||
        Calc21_Alloc_Ergebnisse(&d.ergebnisse, list->count) > 0)
      return Stbfr21_Fehler(k, 6, " Abbruch: Speicherfehler bei den Lasten oder Ergebnisdaten !\n");
    Stbfr21_Passlasten(k, t, pass);
    if (k.n_lasten == 0) {
      if (neu && kind == 1 && !fire && pass < 2) continue;
      return Stbfr21_Ende(k, r);
    }
    if (kind == 3 && k.n_lasten == 1) {
      for (int i : k.index) list->states[i].flags->bits |= 0x8u;
      return Stbfr21_Ende(k, r);
    }
    if (!design) break;  // the evaluation takes the input reinforcement
    d.schub = 0;
    d.riss = d.ermuedung = d.spannung = 0;
    if (kind != 1) {
      d.art = 1;
      const int rc = Calc21_Nachweis(&d, protocol, nullptr);
      if (rc < 0) return Stbfr21_Ende(k, rc);
      if (rc == 0 && d.ergebnis[kC21ErgSicherheit] >= 1.0) break;  // holds with its input
      t.materials();
      Stbfr21_Auswertungsfaktoren(k, m);
      Calc_Stbmat_Werte(&m, 0);
      for (int q = 0; q < k.n_gruppen; ++q) d.gruppen[q].as_min = q < 4 ? as[q] : 0.0;
      d.n_lastfaelle = k.n_lasten;
    }
    d.art = 0;
    const int f = Calc21_Nachweis(&d, protocol, nullptr);
    if (f < 0) return Stbfr21_Ende(k, f);
    if (polygon && !d.querschnitt) return Stbfr21_Ende(k, 1);
    if (kind != 1) {
      design_rc = f;
      from_design = true;
      break;
    }
    if (f > 0 && member == 6)
      for (int j = 0; j < d.n_lastfaelle; ++j) {
        Calc21_Ergebnis& e = d.ergebnisse[j];
        for (int q = 0; q < k.n_gruppen; ++q) e.as[q] = e.brand[q] = -1.0;
        e.status |= kC21Unbestimmbar;
      }
    k.biegung_fehler = Stbfr21_Biegung(k);
    if (k.biegung_fehler) r = 1;
    if (k.schub && Stbfr21_Schubpass(k)) r = 1;
  }
  if (!evaluate) return Stbfr21_Ende(k, r);
  return Stbfr21_Auswertung(k, t, g, from_design, design_rc);
}
