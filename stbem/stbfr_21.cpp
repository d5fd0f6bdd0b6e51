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
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "material/stbnamen.h"
#include "material/stbwerte.h"
#include "nad/nadec2.h"
#include "nad/nadfile.h"
#include "nad/normflag.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbbemess.h"
#include "stbem/stbfr_21_internal.h"
#include "stbnch/calc_21.h"

namespace stbfr21_internal {

namespace {

// Done bit of a check kind.
uint32_t Stbfr21_Erledigt_Bit(int kind) {
  switch (kind) {
    case 1: return 0x1u;
    case 2: return 0x4u;
    case 3: return 0x8u;
    default: return 0x20u;
  }
}

}  // namespace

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

}  // namespace stbfr21_internal

using namespace stbfr21_internal;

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

// The materials with the serviceability factors of the annex (1.0 without)
// and the full concrete strength (α 1.0).
void Stbfr21_Gebrauchsfaktoren(Stbmat& m, bool annex) {
  m.gamma_c = annex && m.nad_ec2->gamma_c_sls > 0.001 ? m.nad_ec2->gamma_c_sls : 1.0;
  m.gamma_s = annex && m.nad_ec2->gamma_s_sls > 0.001 ? m.nad_ec2->gamma_s_sls : 1.0;
  if (m.n_beton > 0) m.beton[0].alpha_cc = 1.0;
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
    // The fire design's s1 is its temperature method, not the minimum
    // reinforcement switch.
    if (kind == 1 && !t.fire && s[1] && t38 >= 1) {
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
  // The design options' strut angle (0: the engine chooses it); a control
  // calculation of the shear pass overwrites it.
  d.schub_theta = Get_Bemessungswert(row, norm, 104);
  d.schub_wert = k.schub && neu ? Get_Bemessungswert(row, norm, 209) : 0.0;
  d.schub_option_a = neu ? t.shear_a : 1;
  // The old standard designs the joint of precast members with the shear;
  // the engine clears its copy when it runs the shear design.
  d.verbund = neu ? 0 : static_cast<int32_t>(row[31]);
  k.verbund = d.verbund != 0;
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
    // fck of the grade's table row; the options' own value for a free grade.
    const double fck = t.grade <= 4               ? 12.0
                       : t.grade < kBetonFrei ? Get_fck(1, t.grade)
                                              : Get_Bemessungswert(row, norm, 86);
    Get_Teilsicherheitsbeiwerte(norm, fck, 2, &gc, &gs, m.nad_ec2);
    if (k.unbewehrt && !(k.ec2 || k.f90)) gc = Calc_Gamma_c_Hochfest(pass, fck, gc);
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
    // The fire tables rate every state. A state with nothing to design still
    // counts as checked by the cold design's utilisation.
    if (kind == 1 && !fire && !k.schub && !bending && L[1] == 0.0 && L[2] == 0.0 && L[3] == 0.0) {
      Set_Stb_Erledigt(&st, 1, 0, d.brand_nachweis && d.brand_verfahren == 0 ? 1 : 0);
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
  if (m.n_beton > 0) m.beton[0].alpha_cc = 1.0;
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
  // The design by second-order theory carries its safety in its forces.
  const bool zweite_ordnung = kind == 9;
  if (kind == 9) kind = 1;
  // The fire design is a design with the fire flag; fire buckling and the
  // state II kinds are not this driver's.
  const bool fire = t.fire = kind == 11;
  if (fire) kind = 1;
  if (kind == 17 || kind == 7 || kind == 8) return 0;
  if (kind < 1 || kind > 4) return 0;
  double last_faktor = 1.0;
  if (!neu && !zweite_ordnung) {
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
    edition = choice < 0 ? 0 : Get_Ausgabe_Schalter(choice, f60);  // the stress check: the current one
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
    // The design's α is the options' (the Eurocodes': the annex's).
    b.alpha_vorgabe = b.alpha_cc = (ec2 || f90) ? 0.0 : Get_Bemessungswert(row, norm, 87);
    // Creep (212) and shrinkage (213) when the point asks for them (an
    // integer option: 0.1 is off).
    if (static_cast<int>(Get_Bemessungswert(row, norm, 148)) != 0) {
      b.phi = Get_Bemessungswert(row, norm, 212);
      b.eps_cs = Get_Bemessungswert(row, norm, 213);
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
