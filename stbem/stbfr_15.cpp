#include "stbem/stbfr_15.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "material/stbnamen.h"
#include "material/stbwerte.h"
#include "nad/nadec2.h"
#include "nad/nadfile.h"
#include "nad/nadrecord.h"
#include "nad/normflag.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbbemess.h"
#include "stbem/stbfr_15_internal.h"
#include "stbnch/calc_15.h"

namespace stbfr15_internal {

// A lower and an upper value by quarters (0 bottom-left, 1 bottom-right,
// 2 top-right, 3 top-left): a circle keeps outer and inner in 0 and 1; a
// rectangle halves each face, the lower one being the bottom in the first
// pass and the right one in the second.
void Stbfr15_Viertel(bool kreis, int pass, double unten, double oben, double q[4]) {
  if (kreis) {
    q[0] = unten, q[1] = oben, q[2] = q[3] = 0.0;
    return;
  }
  const double u = unten / 2.0, o = oben / 2.0;
  if (pass == 0)
    q[0] = u, q[1] = u, q[2] = o, q[3] = o;
  else
    q[0] = o, q[1] = u, q[2] = u, q[3] = o;
}

// The heading of a state's lines: its collective or extreme set.
void Stbfr15_Kopf(const Stb_Punkt* p, const ResultState& st) {
  if (p && p->protocol && p->state_header) p->state_header(p, &st);
}

// Beam-like members and the pile's section say how they are designed: uniaxially, in the pass's direction.
bool Stbfr15_Einachsig(int member_kind) { return member_kind == 2 || member_kind == 4 || member_kind == 6; }
const char* Stbfr15_Richtung(int member_kind, int pass) {
  if (!Stbfr15_Einachsig(member_kind)) return "";
  return pass == 0 ? " (┴-Richtung)" : " (Ë-Richtung)";
}

// The axes of a pass: the moment's and the shear force's index (none for
// the members with the shear correction).
const char* Stbfr15_Achse(int member_kind, int pass, bool moment) {
  if (member_kind == 3 || member_kind == 7) return "";
  return (pass == 0) == moment ? "┴" : "Ë";
}

}  // namespace stbfr15_internal

using namespace stbfr15_internal;

namespace {

// The engine record and the run-wide flags.
struct Stbfr15_Modul {
  Calc15_Daten* daten = nullptr;  // owned, with its material record
  int meldung_gezeigt = 0;        // the settings message of this run
  int nad_gelesen = 0;            // the component's annex file was looked for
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

// The faces of the pass from the quarters.
void Stbfr15_Seiten(int pass, const double q[4], double* unten, double* oben) {
  *unten = pass == 0 ? q[0] + q[1] : q[1] + q[2];
  *oben = pass == 0 ? q[2] + q[3] : q[0] + q[3];
}

}  // namespace

void Reset_Stbfr15() {
  Stbfr15_Modul& m = Stbfr15_State();
  Stbfr15_Free_Daten(m.daten);
  m.daten = nullptr;
  m.meldung_gezeigt = 0;
  m.nad_gelesen = 0;
  m.nad.reset();
}

namespace {

// What the state II design of a nonlinear verification's state works with.
struct Stbfr15_Z2 {
  Calc15_Daten* d;
  Stbmat* m;
  Stb_Zustand2* z;
  std::function<void()> materials;  // the record's materials afresh
  int kind, norm;
  bool neu;    // the new codes (partial factors)
  bool ec2;    // EN 1992: buckling with the stiffness factor γcE
  bool annex;  // EN 1992 or its bridge family: the annex's serviceability factors
  int law;
  bool ohne_kriechen;  // s2: the strain states without creep and shrinkage
  bool design;         // s0 with the design on: design, else (buckling) check
  bool ring;
  double gamma_b, gamma_q;
  double tiefe;  // m
  bool kriechen;       // the point's creep and shrinkage apply
  double phi, eps_cs;  // creep coefficient, shrinkage strain [‰]
  const double* factors;
  double fck;
};

// One state of a nonlinear verification: designed (s0) or, for buckling,
// checked with its reinforcement, then its strain state under the same
// forces. Its failures are lines on standard output and give 1 with the
// state's values marked; they never abort the run.
int Stbfr15_Zustand2(const Stbfr15_Z2& k, ResultStateList* list, int member_kind, FILE* abort_stream) {
  Calc15_Daten& d = *k.d;
  Stbmat& m = *k.m;
  Stb_Zustand2& z = *k.z;
  Stbmat_Beton& beton = m.beton[0];
  auto fehler = [&](const char* text) {
    if (text) std::puts(text);
    z.oben = z.unten = -1.0;
    z.eps_oben = z.eps_unten = 0.0;
    z.tiefe = 1.0;
    return 1;
  };
  // The situation's partial factors (old code: none); deflections with
  // the annex's serviceability factors.
  k.materials();
  if (!k.neu) {
    m.gamma_c = m.gamma_s = 1.0;
  } else if (k.kind == 8) {
    m.gamma_c = k.annex && m.nad_ec2 && m.nad_ec2->gamma_c_sls > 0.001 ? m.nad_ec2->gamma_c_sls : 1.0;
    m.gamma_s = k.annex && m.nad_ec2 && m.nad_ec2->gamma_s_sls > 0.001 ? m.nad_ec2->gamma_s_sls : 1.0;
  } else {
    const int sit = (z.situation & 0x100000u) ? 1 : (z.situation & 0x200000u) ? 2 : 0;
    const int slot = 2 + 2 * (sit == 2 ? 3 : sit);
    double gc = k.factors[slot], gs = k.factors[slot + 1];
    Get_Teilsicherheitsbeiwerte(k.norm, k.fck, 2, &gc, &gs, m.nad_ec2);
    m.gamma_c = gc, m.gamma_s = gs;
  }
  if (k.kriechen) beton.phi = k.phi, beton.eps_cs = k.eps_cs;
  if (Calc_Stbmat_Werte(&m, 0) && (m.n_beton < 1 || m.n_bewehrung < 1)) {
    Stb_Abbruch(abort_stream, " Abbruch: Fehler bei den Materialdaten !\n");
    fehler(nullptr);
    return Set_Stb_Fehlerstatus(2, list, k.kind, member_kind);
  }
  if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, 1) > 0 || Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, 1) > 0) {
    Stb_Abbruch(abort_stream, " Abbruch: Speicherfehler bei den Bemessungslasten oder Ergebnisdaten !\n");
    fehler(nullptr);
    return Set_Stb_Fehlerstatus(6, list, k.kind, member_kind);
  }
  double as_u = z.unten, as_o = z.oben;
  const double N = Stb_Kraft(z.N), M = Stb_Kraft(z.M);
  z.tiefe = k.tiefe;
  if (N == 0.0 && M == 0.0) {
    // No forces: the reinforcement it has, no strains.
    z.eps_oben = z.eps_unten = 0.0;
    return 0;
  }
  d.schub = 0;
  // An accidental state tells the engine so.
  d.brandtabelle_w1 = (k.neu && (z.situation & 0x100000u)) ? 1.0 : 0.0;
  Calc15_Zeile last{};
  last.gamma = k.gamma_b;
  last.gamma_v = k.gamma_q;
  last.N = N;
  last.M = M;
  auto lauf = [&](int modus, double faktor) {
    d.bemessung.anz_zeilen = 1;
    // The factor on the forces: the engine's design under the new codes
    // takes a row's own factor as 1.
    d.bemessung.zeilen[0] = last;
    d.bemessung.zeilen[0].N *= faktor;
    d.bemessung.zeilen[0].M *= faktor;
    Calc15_Clear_Zeilenergebnis(&d.zeilenergebnisse[0]);
    d.modus = modus;
    d.as_u = as_u, d.as_o = as_o;
    return Calc15_Run_Nachweis(&d, nullptr);
  };
  // The state II law: the full concrete strength, the law of s1, the
  // situation's factors built into the law (the engine then divides by 1);
  // buckling by EN 1992 with the stiffness factor γcE.
  auto gesetz = [&]() {
    beton.alpha_vorgabe = beton.alpha_cc = 1.0;
    m.sdl_typ = k.law;
    if (k.ohne_kriechen) beton.phi = beton.eps_cs = 0.0;
    if (!k.neu) return;
    const double gc = m.gamma_c;
    Push_Stbmat_Werte(&m, m.gamma_c, m.gamma_s, 0);
    m.gamma_c = m.gamma_s = 1.0;
    if (k.kind == 7 && k.ec2 && m.nad_ec2 && m.nad_ec2->gamma_ce > 0.0) {
      beton.fcd *= gc / m.nad_ec2->gamma_ce;
      beton.n_exponent = Calc_Plastizitaetszahl_k(4, beton.fcd, beton.ecm, beton.eps_c2);
    }
  };
  auto zurueck = [&]() {
    if (k.neu) Pop_Stbmat_Werte(&m);
  };
  if (k.design) {
    // Checked first with what the state has; designed when that is not
    // enough. Deflections under 1.05 times the forces.
    gesetz();
    const double f = k.kind == 8 ? 1.05 : 1.0;
    int rc = lauf(1, f);
    bool bemessen = false;
    if (rc >= 0) {
      const Calc15_Zeilenergebnis& e = d.zeilenergebnisse[0];
      if (rc > 0 || (e.flags & kC15Versagt) || e.sicherheit < 1.001) {
        rc = lauf(0, f);
        bemessen = true;
      }
    }
    zurueck();
    if (rc < 0) return rc;
    const Calc15_Zeilenergebnis& e = d.zeilenergebnisse[0];
    if (rc > 0 || (e.flags & kC15Unbrauchbar)) return fehler("Z2: Fehler bei der Biegebemessung");
    if (bemessen) {
      as_u = std::max(as_u, e.as_1);
      if (d.typ != kC15Kreis || k.ring) as_o = std::max(as_o, e.as_2);
    }
  } else if (k.kind == 7) {
    // Buckling without design: the safety of the reinforcement it has.
    beton.phi = beton.eps_cs = 0.0;
    const int rc = lauf(1, 1.0);
    if (rc < 0) return rc;
    const Calc15_Zeilenergebnis& e = d.zeilenergebnisse[0];
    // A safety found but too small says so; anything else is a failure.
    if (e.sicherheit > 0.001 && e.sicherheit < 0.995)
      return fehler("Z2: Kontrolle: minimale Sicherheit nicht erreicht");
    if (rc > 0 || (e.flags & kC15Unbrauchbar)) return fehler("Z2: Fehler bei der Kontrolle (Sicherheitsnachweis)");
    if (k.kriechen) beton.phi = k.phi, beton.eps_cs = k.eps_cs;
  }
  // The strain state under the forces with the reinforcement found.
  gesetz();
  const int rc = lauf(2, 1.0);
  zurueck();
  if (rc < 0) return rc;
  if (rc > 0 || (d.zeilenergebnisse[0].flags & kC15Versagt)) return fehler("Z2: Fehler beim Dehnungszustand");
  z.unten = as_u, z.oben = as_o;
  z.eps_oben = d.eps_rand_oben, z.eps_unten = d.eps_rand_unten;
  return 0;
}

// One design point of the uniaxial driver: the verification, the point and
// its states, the kind and norm decoded, the engine record with its
// materials, the section and the reinforcement the point has.
struct Stbfr15_Lauf {
  Stb_Nachweis* nw;
  const Stb_Punkt* point;
  ResultStateList* list;
  int pass;
  FILE* abort_stream;
  int kind = 0, family60 = 0, ec2 = 0, family90 = 0;
  bool fire = false, alt = false, helix = false, z2 = false, tables = false;
  double gamma_b = 1.0, gamma_q = 1.0;
  int list_kind = 0, norm = 0;
  const SectionHeader* h = nullptr;
  const float* row = nullptr;
  int mk = 0;
  bool kreis = false, balken = false;
  const Stb_Pfahlblock* pile = nullptr;
  int* s = nullptr;
  int shear_design = 0;
  Calc15_Daten* d = nullptr;
  Stbmat* m = nullptr;
  int grade = 0, law = 0;
  // The record's materials afresh (reset per situation and check, so the
  // user-defined grades are set again each time).
  std::function<void()> materials{};
  double R = 0.0, Ri = 0.0, a_outer = 0.0, a_inner = 0.0;
  int anordnung = 0;
  bool confined = false;
  // The shear force a member of variable depth adds (kinds 3 and 7).
  bool korrektur = false;
  std::function<double(double, double)> querkraft_korrektur{};
  double asw_basic = 0.0;
  double as_outer = 0.0, as_inner = 0.0;
  double in_q[4] = {0.0, 0.0, 0.0, 0.0};
  double ac_cm2 = 0.0, rho_max = 0.0;
  FILE* out = nullptr;
  const char* ind = "";
};

// Section (cm): a circle's radii and axis distances as its value row gives
// them; a rectangle in the pass's direction (the second pass swaps height
// and width and takes the left and right faces), T and I sections.
void Stbfr15_Querschnitt(Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  const float* row = l.row;
  const int pass = l.pass;
  const double R = l.R, Ri = l.Ri;
  int& anordnung = l.anordnung;
  if (l.kreis) {
    d.typ = kC15Kreis;
    d.h = R;
    d.hf_o = Ri;
    d.b = 0.0;
    d.d_u = l.a_outer;
    d.d_o = Ri > 0.001 ? l.a_inner : 0.0;
    d.Ac = std::numbers::pi * (R * R - Ri * Ri) * 1e-4;
  } else {
    d.d_o = row[pass == 0 ? 41 : 43];
    d.d_u = row[pass == 0 ? 42 : 44];
    if (l.h->shape == 1) {
      d.typ = kC15Rechteck;
      d.h = row[pass == 0 ? 1 : 0];
      d.b = row[pass == 0 ? 0 : 1];
      d.Ac = d.h * d.b * 1e-4;
      if (pass == 0 && anordnung == 2) anordnung = 1;
      if (pass == 1 && anordnung == 1) anordnung = 2;
    } else if (l.h->shape == 2) {
      d.typ = kC15T;
      d.h = row[1], d.hf_o = row[3], d.b = row[2], d.b_o = row[0];
      d.Ac = (row[2] * (row[1] - row[3]) + row[3] * row[0]) * 1e-4;
    } else {
      d.typ = kC15I;
      d.hf_o = row[0], d.hf_u = row[4], d.h = row[0] + row[2] + row[4];
      d.b = row[3], d.b_o = row[1], d.b_u = row[5];
      d.Ac = (row[0] * row[1] + row[4] * row[5] + row[3] * (d.h - row[0] - row[4])) * 1e-4;
    }
  }
}

// 14. Dimension checks: 0 when the section can be designed, else the
// driver's failure status.
int Stbfr15_Abmessungen_Pruefen(const Stbfr15_Lauf& l) {
  const Calc15_Daten& d = *l.d;
  const double R = l.R, Ri = l.Ri, a_outer = l.a_outer, a_inner = l.a_inner;
  const bool kreis = l.kreis;
  if (kreis ? R < 0.001 || (l.confined && l.row[9] >= R - 0.001) : d.h < 0.001 || d.b < 0.001) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Querschnittsabmessungen überprüfen !\n");
    return Set_Stb_Fehlerstatus(2, l.list, l.kind, l.h->member_kind);
  }
  if (kreis ? a_outer < 0.001 || (Ri > 0.001 && a_inner < 0.001) : d.d_o < 0.001 || d.d_u < 0.001) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Achsabstände überprüfen !\n");
    return Set_Stb_Fehlerstatus(2, l.list, l.kind, l.h->member_kind);
  }
  if (kreis ? a_outer + a_inner > R - Ri - 0.001 : d.d_o + d.d_u > d.h - 0.001) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Achsabstände in Bezug auf die Querschnittsabmessungen überprüfen !\n");
    return Set_Stb_Fehlerstatus(2, l.list, l.kind, l.h->member_kind);
  }
  return 0;
}

// Shear fields of the record: stirrup grade, stirrup angle, strut value,
// the basic stirrups of the pile.
void Stbfr15_Schubfelder(Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  const float* row = l.row;
  const int norm = l.norm, mk = l.mk, kind = l.kind;
  const int* s = l.s;
  const bool kreis = l.kreis;
  d.schub = 0;
  d.schub_art = Map_Stahlguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 37)), l.list_kind);
  d.schub_winkel = Get_Bemessungswert(row, norm, 115);
  d.schub_wert = Get_Bemessungswert(row, norm, 104);
  d.schub_faktor = 1.0;
  l.asw_basic = mk == 6 ? (l.point->pile ? l.point->pile->asb0 : 0.0) : row[180];
  d.asw_eingabe = 0;
  d.asw = l.asw_basic;
  // The v_min bound of the shear resistance unless s4 turns it off; a
  // circle's factor on the stirrups.
  // (the pile and beam kind 4: s4, beams: s5, columns: s4, kinds 1, 3, 7: s3).
  const int vmin_off = mk == 2 ? s[5] : mk == 0 || mk == 4 || mk == 6 ? s[4] : s[3];
  d.schub_vmin = kind == 1 && !l.fire && vmin_off ? 0 : 1;
  d.schub_kreis_faktor = kreis ? Get_Bemessungswert(row, norm, 206) : 1.0;
  // A column strip of variable depth (member kind 3) with a rectangle is
  // designed for shear as a slab when the options' stirrup word asks for it,
  // a member of kind 7 always.
  d.schub_platte = mk == 7 || (!kreis && l.h->shape == 1 && mk == 3 &&
                               static_cast<int>(Get_Bemessungswert(row, norm, 20)) - 1 > 0)
                       ? 2
                       : 0;
  // The construction joint of the other shapes (a circle has none): the
  // share of the shear force it carries, the normal force across it, its
  // width (at most the web's), its own width value and strut angle.
  d.schub_winkel_modus = kreis ? 0 : static_cast<int>(Get_Bemessungswert(row, norm, 113));
  d.schub_fall = 1;
  d.schub_steg = 0;
  d.schub_w1 = 1.0;
  d.schub_w2 = static_cast<int>(Get_Bemessungswert(row, norm, 136)) ? 0.01 : 0.0;
  const double fugenbreite = Get_Bemessungswert(row, norm, 199);
  d.schub_stegbreite = fugenbreite < 0.001 || fugenbreite > d.b ? d.b : fugenbreite;
  d.schub_real3 = Get_Bemessungswert(row, norm, 203);
  d.schub_w3 = d.schub_wert;
  d.schub_variante = static_cast<int>(Get_Bemessungswert(row, norm, 114));
  // The options' simplified strut angle.
  d.schub_option_b = static_cast<int>(Get_Bemessungswert(row, norm, 134));
  // The lever arm of the shear design as the method text prints it: s2
  // "z = 0.9 d ≤ d - 2 c_v,D" with c_v,D of code 209.
  if (kind == 1 && !l.fire) {
    d.schub_option_a = s[2];
    d.bem_zusatzwert = Get_Bemessungswert(row, norm, 209);
  }
  if (l.alt) {
    // DIN 1045 (7.88): slab strip or beam (one more with staggered bars),
    // stirrup steel, full shear coverage, the limit of the shear range;
    // stirrups at right angles, no strut angle.
    const int method = static_cast<int>(row[17]);
    d.schub_platte = static_cast<int>(row[28]) ? method : method - 1;
    d.schub_art = static_cast<int>(row[27]);
    d.schub_int1 = static_cast<int>(row[29]);
    d.schub_int2 = static_cast<int>(row[30]) - 1;
    d.schub_int3 = s[1];
    d.schub_option_a = s[2];
    d.schub_int4 = s[3];
    d.schub_vmin = 1;
    d.schub_winkel = 90.0;
    d.schub_wert = d.schub_w3 = 0.0;
    // Precast with in-situ concrete: the joint (not for circles); no width
    // limit.
    d.schub_winkel_modus = kreis ? 0 : static_cast<int>(row[31]);
    d.schub_stegbreite = 0.0;
  }
}

// 15. Input reinforcement: outer and inner; the checks take what the point
// has (the bending design's result, at least the provided one). Other
// sections by quarters (bottom-left, bottom-right, top-right, top-left): a
// column's bottom and top face halved, a beam's four values; the second
// pass designs from nothing. The faces of the pass are its lower and upper
// layer, as the circle's outer and inner. The states start from it.
void Stbfr15_Eingangsbewehrung(Stbfr15_Lauf& l) {
  const float* row = l.row;
  const Stb_Punkt* point = l.point;
  const int kind = l.kind, pass = l.pass;
  double& as_outer = l.as_outer;
  double& as_inner = l.as_inner;
  double* in_q = l.in_q;
  as_outer = row[46], as_inner = row[48];
  if (l.z2) {
    as_outer = point->zustand2->unten, as_inner = point->zustand2->oben;
    Stbfr15_Viertel(false, 0, as_outer, as_inner, in_q);
  } else if (kind != 1 && point->vorhanden) {
    const double* v = point->vorhanden;
    as_outer = l.Ri > 0.001 ? v[0] : v[0] + v[1];
    as_inner = l.Ri > 0.001 ? v[1] : 0.0;
    for (int q = 0; q < 4; ++q) in_q[q] = v[q];
  } else if (!l.balken) {
    Stbfr15_Viertel(false, 0, row[48], row[46], in_q);
  } else {
    in_q[0] = row[47], in_q[1] = row[48], in_q[2] = row[46], in_q[3] = row[45];
  }
  if (l.kreis) {
    in_q[0] = as_outer, in_q[1] = as_inner, in_q[2] = in_q[3] = 0.0;
  } else {
    if (kind == 1 && pass == 1) in_q[0] = in_q[1] = in_q[2] = in_q[3] = 0.0;
    Stbfr15_Seiten(pass, in_q, &as_outer, &as_inner);
  }
  l.ac_cm2 = l.d->Ac * 1e4;
  ResultStateList* list = l.list;
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    if (!st.flags || !st.flags->active || !st.result || !Is_Stb_Zustand_Relevant(&st, kind, l.h->member_kind))
      continue;
    if (pass == 1 && (st.flags->bits & kStbBiegung)) continue;  // designed about the first axis
    double* r = st.result;
    for (int q = 0; q < 4; ++q) r[q] = r[9 + q] = in_q[q];
    if (kind == 1) r[15] = 0.0;
    r[4] = (in_q[0] + in_q[1] + in_q[2] + in_q[3]) / l.ac_cm2 * 100.0;
  }
}

// 16. and 17. Limits, the design mode, the cold design's utilisation or the
// fire tables; 0, or the driver's failure status.
int Stbfr15_Grenzen(Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  const float* row = l.row;
  const int kind = l.kind, mk = l.mk;
  const int* s = l.s;
  const bool alt = l.alt, fire = l.fire;
  const Stb_Pfahlblock* pile = l.pile;
  // (DIN 1045 (7.88) has no unreinforced design; its code 38 is the kind of
  // minimum reinforcement.)
  const double unbewehrt = alt ? 0.0 : Get_Bemessungswert(row, l.norm, 38);
  d.mindestbew = 0.0;
  if (unbewehrt > 0.0 && s[1] && !fire) d.mindestbew = std::trunc(unbewehrt);
  // The minimum rule: columns 1, the pile 2, else by the factor.
  d.druck_mindestbew = mk == 0 ? 1 : mk == 6 ? 2 : d.mindestbew == 2.0 ? 1 : d.mindestbew == 3.0 ? 2 : 0;
  d.maxbew_prozent = 1;
  d.maxbew = row[105] > 0.1f ? row[105] : 8.0;
  // DIN 1045 (7.88): 0.8 % of the statically required section when the
  // options ask for it (kind 2); at most 9 %, 5 % for B15.
  d.mindestbew_alt = 1;
  if (alt) {
    d.mindestbew = (kind == 1 || l.z2) && static_cast<int>(row[32]) == 2 ? 0.8 : 0.0;
    d.druck_mindestbew = 0;
    d.maxbew = row[105] > 0.1f ? row[105] : l.grade > 0 ? 9.0 : 5.0;
  }
  l.rho_max = d.maxbew;
  d.as_eingabe = 0;
  d.as_u = l.as_outer;
  d.as_o = l.as_inner;
  // Arrangement 0: symmetric reinforcement (a ring's two layers together),
  // else by faces (a circle by its outer layer).
  d.bem_modus = unbewehrt < -0.1 ? 4 : l.anordnung == 0 ? 3 : l.kreis ? 0 : 1;
  // The utilisation of the cold design (the pile block's fire check), or
  // the fire tables. The hot-design word stays cleared: the engine runs no
  // hot design here.
  d.brand = 0;
  d.brandtabelle = kind == 1 && !fire && !alt && mk == 6 && pile ? pile->fire_check : 0;
  d.brandtabelle_art = 0;
  d.brandtabelle_w1 = d.brandtabelle_w2 = d.brandtabelle_w3 = 0.0;
  if (l.tables) {
    d.brandtabelle = pile->fire_int[1] != 0;
    d.brandtabelle_art = 1;
    d.brandtabelle_seite = pile->fire_int[19];
    d.brandtabelle_w1 = 1.0;
    d.brandtabelle_w2 = pile->fire_real[18];
    d.brandtabelle_code = (l.ec2 || l.family90) ? (s[0] == 3 ? 57 : 521) : 31;
  }
  if (fire && d.bem_modus == 4) {
    Stb_Abbruch(l.abort_stream, " Abbruch: unbewehrter Querschnitt kann nicht brandbemessen werden !\n");
    return Set_Stb_Fehlerstatus(2, l.list, kind, l.h->member_kind);
  }
  if (d.bem_modus == 4 && l.as_outer + l.as_inner > 0.001) {
    Stb_Abbruch(l.abort_stream, " Abbruch: unbewehrter Querschnitt mit Bewehrung ?\n");
    return Set_Stb_Fehlerstatus(2, l.list, kind, l.h->member_kind);
  }
  return 0;
}

// 18. The check lists: the engine wants them present with their entries
// (the fatigue check two), each with the factor 1; 0, or the driver's
// failure status.
int Stbfr15_Prueflisten(const Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  const struct {
    Calc15_Zeilenliste* list;
    int n;
    const char* text;
  } lists[5] = {{&d.riss_zeilen, 1, " Abbruch: Speicherfehler bei den Risslasten !\n"},
                {&d.ermuedung_zeilen, 2, " Abbruch: Speicherfehler bei den Schwinglasten !\n"},
                {&d.spannung_zeilen, 1, " Abbruch: Speicherfehler bei den Spannungslasten !\n"},
                {&d.dicht_zeilen, 1, " Abbruch: Speicherfehler bei den Dichtungslasten !\n"},
                {&d.brand_zeilen, 1, " Abbruch: Speicherfehler bei den Brandlasten !\n"}};
  for (const auto& e : lists) {
    if (Calc15_Alloc_Zeilen(&e.list->zeilen, e.n) > 0) {
      Stb_Abbruch(l.abort_stream, e.text);
      return Set_Stb_Fehlerstatus(6, l.list, l.kind, l.h->member_kind);
    }
    e.list->anz_zeilen = e.n;
    for (int j = 0; j < e.n; ++j) e.list->zeilen[j].gamma = 1.0;
  }
  return 0;
}

// State II (kinds 7 and 8): the point's one state through the nonlinear
// verification.
int Stbfr15_Zustand2_Lauf(Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  const float* row = l.row;
  const int norm = l.norm;
  const int* s = l.s;
  const bool alt = l.alt, kreis = l.kreis;
  const bool design = s[0] != 0 && row[16] != 0.0f;
  const Stbfr15_Z2 k{&d,
                     l.m,
                     l.point->zustand2,
                     l.materials,
                     l.kind,
                     norm,
                     !alt,
                     l.ec2 != 0,
                     (l.ec2 || l.family90) != 0,
                     l.law,
                     !alt && s[2] != 0,
                     design,
                     kreis && l.Ri > 0.001,
                     l.gamma_b,
                     l.gamma_q,
                     kreis ? 2.0 * l.R * 0.01 : d.h * 0.01,
                     !alt && static_cast<int>(Get_Bemessungswert(row, norm, 148)) != 0,
                     Get_Bemessungswert(row, norm, 212),
                     Get_Bemessungswert(row, norm, 213),
                     l.nw->factors,
                     Get_Bemessungswert(row, norm, 86)};
  return Stbfr15_Zustand2(k, l.list, l.h->member_kind, l.abort_stream);
}

// The materials with the serviceability factors of the annex (1.0 without)
// and the full concrete strength (α 1.0).
void Stbfr15_Gebrauchsfaktoren(Stbmat& m, bool annex) {
  m.gamma_c = annex && m.nad_ec2->gamma_c_sls > 0.001 ? m.nad_ec2->gamma_c_sls : 1.0;
  m.gamma_s = annex && m.nad_ec2->gamma_s_sls > 0.001 ? m.nad_ec2->gamma_s_sls : 1.0;
  if (m.n_beton > 0) m.beton[0].alpha_cc = 1.0;
}

// Serviceability (kinds 2 to 4): one situation with the serviceability
// factors, an optional control design for bending first, then the check.
int Stbfr15_Gebrauchsnachweis(Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  Stbmat& m = *l.m;
  ResultStateList* list = l.list;
  const int kind = l.kind, mk = l.mk;
  const int* s = l.s;
  const bool alt = l.alt, kreis = l.kreis;
  const Stb_Nachweis* nw = l.nw;
  const Stb_Punkt* point = l.point;
  const SectionHeader* h = l.h;
  l.materials();
  const bool annex = (l.ec2 || l.family90) && m.nad_ec2;
  Stbfr15_Gebrauchsfaktoren(m, annex);
  if (Calc_Stbmat_Werte(&m, 0) && (m.n_beton < 1 || m.n_bewehrung < 1)) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Fehler bei den Materialdaten !\n");
    return Set_Stb_Fehlerstatus(2, list, kind, h->member_kind);
  }
  // 16. Columns and beams keep the compression zone within the code's x/d.
  d.xd_vorgabe = mk <= 2 && !alt ? Calc_xd_Grenze(&m, 0.0) : 0.0;
  Stbfr15_Gebrauch g{&d, list, kind, h->member_kind, l.norm, l.family60, s, l.row, l.Ri, l.ac_cm2, l.rho_max,
                     {l.as_outer, l.as_inner}, {l.as_outer, l.as_inner}, false, 1.0, l.out, l.ind, point};
  g.kreis = kreis;
  for (int q = 0; q < 4; ++q) g.in_q[q] = g.test_q[q] = l.in_q[q];
  if (l.korrektur) g.korrektur = l.querkraft_korrektur;
  g.alt = alt;
  if (kind == 3) {
    g.gamma_s_fat = nw->factors[7] > 0.001 ? nw->factors[7] : m.gamma_s > 0.001 ? m.gamma_s : 1.0;
    g.gamma_c_fat = nw->factors[6] > 0.001 ? nw->factors[6] : m.gamma_c > 0.001 ? m.gamma_c : 1.0;
    // The stirrups the point has; their fatigue switch needs the steel
    // check: s4, a beam's s5 outside EN 1992 and its bridge family, none
    // for the members with the shear correction.
    g.asw_basic = point->vorhanden ? point->vorhanden[5] : l.asw_basic;
    const int stirrups = mk == 4 && !(l.ec2 || l.family90) ? s[5] : mk == 3 || mk == 7 ? 0 : s[4];
    g.shear_fatigue = !alt && s[1] && stirrups ? 1 : 0;
  }
  // The crack check without its steel-stress part works without forces.
  if (kind == 2 && !s[3] && !alt) g.f = 0.0;
  // Loads: a stress check of a state without N and M has nothing to check.
  std::vector<int> index;
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    if (!st.flags || !st.flags->active || !st.forces || !st.result || !Is_Stb_Zustand_Relevant(&st, kind, h->member_kind))
      continue;
    const double* f = st.forces;
    if (kind == 4 && Stb_Kraft(f[0]) == 0.0 && Stb_Kraft(f[4]) == 0.0 && Stb_Kraft(f[5]) == 0.0) {
      Set_Stb_Erledigt(&st, 4, 0, 0);
      continue;
    }
    index.push_back(i);
  }
  if (index.empty()) return 0;
  // A fatigue check needs two states.
  if (kind == 3 && index.size() == 1) {
    list->states[index[0]].flags->bits |= 0x8u;
    return 0;
  }
  // A control design for bending first (kind 2 with s1, kind 3 with s0,
  // kind 4 with s2): its larger reinforcement is what the check then tests.
  if (kind == 2 ? s[1] : kind == 3 ? s[0] : s[2]) {
    const int n = static_cast<int>(index.size());
    if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, n) > 0 ||
        Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, n) > 0) {
      Stb_Abbruch(l.abort_stream, " Abbruch: Speicherfehler bei den Ergebnisdaten !\n");
      return Set_Stb_Fehlerstatus(6, list, kind, h->member_kind);
    }
    d.bemessung.anz_zeilen = n;
    Stbfr15_Zeilen(d, *list, index, g.f, kreis);
    for (int j = 0; j < n; ++j) d.bemessung.zeilen[j].gamma = l.gamma_b;
    d.modus = 0;
    d.schub = 0;
    d.riss = d.spannung = 0;
    d.as_u = l.as_outer, d.as_o = l.as_inner;
    const int rc = Calc15_Run_Nachweis(&d, nullptr);
    if (rc < 0) return rc;
    double need[2] = {0.0, 0.0};
    bool failed = rc > 0;
    for (int j = 0; j < n; ++j) {
      const Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
      if (e.flags & kC15Unbrauchbar) failed = true;
      need[0] = std::max(need[0], e.as_1);
      need[1] = std::max(need[1], e.as_2);
    }
    if (failed) {
      Stb_Abbruch(l.abort_stream, kind == 2   ? " Abbruch: Fehler beim Rissnachweis !\n"
                                  : kind == 3 ? " Abbruch: Fehler beim Ermüdungsnachweis !\n"
                                              : " Abbruch: Fehler beim Spannungsnachweis !\n");
      return Set_Stb_Fehlerstatus(kind == 2 ? 4 : kind == 3 ? 5 : 3, list, kind, h->member_kind);
    }
    for (int q = 0; q < 2; ++q) {
      if (need[q] > g.input[q]) g.test[q] = need[q] + 0.002;
      if (need[q] > g.input[q] + 0.002) g.designed = true;
      // A face of a rectangle: half of the need and 0.002 in each quarter.
      if (!kreis && need[q] > g.input[q])
        for (int k = 2 * q; k < 2 * q + 2; ++k) g.test_q[k] = need[q] / 2.0 + 0.002;
    }
    l.materials();
    Stbfr15_Gebrauchsfaktoren(m, annex);
    Calc_Stbmat_Werte(&m, 0);
  }
  for (double& t : g.test)
    if (t >= 0.0 && t < 0.002) t = 0.002;
  if (kreis && l.Ri <= 0.001) g.test[1] = 0.0;
  if (!kreis) {
    for (double& t : g.test_q)
      if (t >= 0.0 && t < 0.002) t = 0.002;
    Stbfr15_Seiten(0, g.test_q, &g.test[0], &g.test[1]);
  }
  return kind == 3 ? Stbfr15_Ermuedungspass(g) : Stbfr15_Gebrauchspass(g);
}

// The partial factors of situation sit (the hot design: the annex's
// serviceability factors) into the materials; false when the material
// values fail.
bool Stbfr15_Situationsfaktoren(Stbfr15_Lauf& l, int sit) {
  Calc15_Daten& d = *l.d;
  Stbmat& m = *l.m;
  l.materials();
  const int slot = 2 + 2 * (sit == 2 ? 3 : sit);
  double gc = l.nw->factors[slot], gs = l.nw->factors[slot + 1];
  // fck of the grade's table row; the options' own value for a free grade.
  const double fck = l.grade <= 4               ? 12.0
                     : l.grade < kBetonFrei ? Get_fck(1, l.grade)
                                            : Get_Bemessungswert(l.row, l.norm, 86);
  Get_Teilsicherheitsbeiwerte(l.norm, fck, 2, &gc, &gs, m.nad_ec2);
  // Plain concrete by DIN 1045-1 and DIN-Fb 102 has its own γc, raised once
  // here; the engine takes the given factor as it is.
  if (d.bem_modus == 4 && !(l.ec2 || l.family90)) gc = Calc_Gamma_c_Hochfest(sit, fck, gc);
  m.gamma_c = gc, m.gamma_s = gs;
  if (l.fire && !l.tables) {
    // The hot design takes the serviceability factors of the annex.
    const bool annex = (l.ec2 || l.family90) && m.nad_ec2;
    Stbfr15_Gebrauchsfaktoren(m, annex);
  }
  if (Calc_Stbmat_Werte(&m, 0) && (m.n_beton < 1 || m.n_bewehrung < 1)) return false;
  // 16. Columns and beams keep the compression zone within the code's x/d.
  d.xd_vorgabe = l.mk <= 2 && !l.alt ? Calc_xd_Grenze(&m, 0.0) : 0.0;
  return true;
}

// The loads of situation sit as design rows, with the states they come
// from; states with nothing to design are done at once.
void Stbfr15_Situationslasten(const Stbfr15_Lauf& l, int sit, std::vector<int>& index,
                              std::vector<Calc15_Zeile>& lasten) {
  const Calc15_Daten& d = *l.d;
  ResultStateList* list = l.list;
  const int kind = l.kind, pass = l.pass, anordnung = l.anordnung;
  const bool fire = l.fire, alt = l.alt, tables = l.tables, kreis = l.kreis;
  const int shear_design = l.shear_design;
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    if (!st.flags || !st.flags->active || !st.forces || !Is_Stb_Zustand_Relevant(&st, kind, l.h->member_kind))
      continue;
    if (!fire && !alt && Stb_Situation_Of(st) != sit) continue;
    if (st.flags->bits & kStbBiegung) continue;
    const double* f = st.forces;
    bool any = false;
    for (int k = 0; k < 6; ++k) any = any || Stb_Kraft(f[k]) != 0.0;
    const bool bending = Stb_Kraft(f[0]) != 0.0 || Stb_Kraft(f[4]) != 0.0 || Stb_Kraft(f[5]) != 0.0;
    if (fire ? (!tables && !bending) : (!any && !shear_design)) {
      // Nothing to design; the utilisation of nothing is asked all the same.
      Set_Stb_Erledigt(&st, 1, 0, !fire && d.brandtabelle ? 1 : 0);
      continue;
    }
    Calc15_Zeile z{};
    // The global safety factors of DIN 1045 (7.88); 1.0 for the new codes.
    z.gamma = l.gamma_b;
    z.gamma_v = l.gamma_q;
    z.N = Stb_Kraft(f[0]);
    z.Mt = Stb_Kraft(f[3]);
    const double Vy = Stb_Kraft(f[1]), Vz = Stb_Kraft(f[2]), My = Stb_Kraft(f[4]), Mz = Stb_Kraft(f[5]);
    if (kreis) {
      z.M = Stb_Kraft(std::hypot(My, Mz));
      z.V = Stb_Kraft(std::hypot(Vy, Vz));
      if (shear_design && z.V == 0.0) z.V = 0.002;
    } else if (!l.balken) {
      z.M = My;
      z.V = Stb_Kraft(Vz + l.querkraft_korrektur(My, z.N));
      if (shear_design && z.V == 0.0) z.V = 0.002;
    } else {
      // A beam's pass takes the states bent about its axis, the other
      // moment (and shear force) at most a tenth, relative to the
      // section's dimension; the others are the biaxial driver's.
      const double hh = pass == 0 ? d.h : d.b, bb = pass == 0 ? d.b : d.h;
      const double M1 = pass == 0 ? My : Mz, M2 = pass == 0 ? Mz : My;
      const double V1 = pass == 0 ? Vz : Vy, V2 = pass == 0 ? Vy : Vz;
      const double d1 = pass == 0 ? hh : bb, d2 = pass == 0 ? bb : hh;
      if (pass == 0 ? anordnung != 1 && anordnung != 3 : anordnung != 2 && anordnung != 3) continue;
      if (std::fabs(M2) / d2 > 0.1 * std::fabs(M1) / d1) continue;
      if (shear_design && std::fabs(V2) / d2 > 0.1 * std::fabs(V1) / d1) continue;
      z.M = M1;
      z.V = pass == 0 || V1 == 0.0 ? V1 : -V1;  // no "-0.00" in the lines
      if (shear_design && z.V == 0.0) z.V = 0.002;
    }
    lasten.push_back(z);
    index.push_back(i);
  }
}

// After the engine's run of n rows: the fire tables' raise of the
// reinforcement (the engine's totals), and the real loads' reinforcement
// raised to that of the loads the engine appends for the minimum
// reinforcement, unless the column minimum already applies.
void Stbfr15_Mindestzeilen(const Stbfr15_Lauf& l, int n, int rc) {
  Calc15_Daten& d = *l.d;
  if (l.tables && rc == 0 && d.brandtabelle_art == 1)
    for (int j = 0; j < n; ++j) {
      Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
      if (e.as_1 >= -0.001) e.as_1 = std::max(e.as_1, d.as_gesamt[0]);
      if (e.as_2 >= -0.001) e.as_2 = std::max(e.as_2, d.as_gesamt[1]);
    }
  if (rc == 0 && d.mindestbew > 0.001 && d.bemessung.anz_zeilen > n) {
    double least[2] = {0.0, 0.0};
    for (int j = n; j < d.bemessung.anz_zeilen; ++j) {
      least[0] = std::max(least[0], d.zeilenergebnisse[j].as_1);
      least[1] = std::max(least[1], d.zeilenergebnisse[j].as_2);
    }
    for (int j = 0; j < n; ++j) {
      Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
      if (e.flags & (kC15DruckMindest | kC15Unbrauchbar)) continue;
      for (int q = 0; q < 2; ++q) {
        double& a = q == 0 ? e.as_1 : e.as_2;
        if (a > 0.0 && a < least[q]) a = least[q], e.flags |= kC15Mindest;
      }
    }
  }
}

// The results of the run into the states of situation sit, with their
// protocol text; true when a state failed.
bool Stbfr15_Biegeergebnisse(Stbfr15_Lauf& l, int sit, const std::vector<int>& index, int rc,
                             bool* bending_failed) {
  Calc15_Daten& d = *l.d;
  Stbmat& m = *l.m;
  ResultStateList* list = l.list;
  const Stb_Punkt* point = l.point;
  const int n = static_cast<int>(index.size()), mk = l.mk, pass = l.pass;
  const bool kreis = l.kreis, fire = l.fire;
  const double Ri = l.Ri, ac_cm2 = l.ac_cm2, rho_max = l.rho_max;
  const double* in_q = l.in_q;
  FILE* out = l.out;
  bool failed = false;
  if (out) {
    std::fputs("\n", out);
    const std::string title = std::string("Biegebemessung") + Stbfr15_Richtung(l.h->member_kind, pass) + ":";
    Print_Protokoll_Titel(out, title.c_str());
  }
  const Stbfr15_Biegetext text{&m,         l.h->member_kind, fire ? 0 : sit, fire, l.tables, d.bem_modus == 4,
                               Ri > 0.001, rho_max,          d.mindestbew,   out,  l.ind,    kreis,
                               pass,       l.alt,            l.confined ? &d : nullptr,
                               &d,         l.pile,           l.s[1]};
  const Stbfr15_Brand brand{&d, &m, point, l.R, Ri, std::max(l.a_outer, l.a_inner),
                            (l.ec2 || l.family90 || l.family60) != 0, out, l.ind};
  for (int j = 0; j < n; ++j) {
    ResultState& st = list->states[index[j]];
    double* r = st.result;
    Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
    // A failed run of the pile's section: nothing determinable (other
    // members' rows tell by their flags).
    if (rc > 0 && (mk == 6 || fire)) e.flags |= kC15Versagt, e.as_1 = e.as_2 = -1.0;
    if (e.flags & kC15Unbrauchbar) {
      st.flags->bits |= (e.flags & kC15RhoMax) ? kStbRhoMax : kStbBiegungFehler;
      if (e.flags & kC15Iteration) st.flags->bits |= kStbBiegungFehler;
      for (int k = 0; k < 9; ++k) r[k] = -1.0;
      r[21] = r[22] = -1.0;
      if (!kreis) r[23] = r[24] = -1.0;
      Set_Stb_Erledigt(&st, 1, 0, 0);
      Stbfr15_Brandzustand(brand, st, e);
      Stbfr15_Kopf(point, st);
      Stbfr15_Biegung_Text(text, st, e, d.bemessung.zeilen[j]);
      failed = true;
      *bending_failed = true;
      continue;
    }
    if (kreis) {
      const double need_outer = std::max(e.as_1, 0.0), need_inner = Ri > 0.001 ? std::max(e.as_2, 0.0) : 0.0;
      r[21] = e.as_1, r[22] = Ri > 0.001 ? e.as_2 : 0.0;
      r[23] = r[24] = 0.0;
      r[5] = std::max(need_outer - l.as_outer, 0.0);
      r[6] = std::max(need_inner - l.as_inner, 0.0);
      r[7] = r[8] = 0.0;
      r[0] = l.as_outer + r[5];
      r[1] = l.as_inner + r[6];
      r[2] = r[3] = 0.0;
      r[4] = (r[0] + r[1]) / ac_cm2 * 100.0;
    } else {
      // The faces' need by quarters; the compression reinforcement on the
      // side the moment compresses (the upper face for a positive one).
      double need[4], druck[4] = {0.0, 0.0, 0.0, 0.0};
      Stbfr15_Viertel(false, pass, e.as_1, e.as_2, need);
      if (e.flags & kC15DruckGroesser) {
        const bool oben = d.bemessung.zeilen[j].M >= 0.0;
        Stbfr15_Viertel(false, pass, oben ? 0.0 : e.as_1, oben ? e.as_2 : 0.0, druck);
      }
      double sum = 0.0;
      for (int q = 0; q < 4; ++q) {
        r[21 + q] = need[q];
        r[25 + q] = druck[q];
        r[5 + q] = std::max(std::max(need[q], 0.0) - in_q[q], 0.0);
        r[q] = in_q[q] + r[5 + q];
        sum += r[q];
      }
      r[4] = sum / ac_cm2 * 100.0;
      d.as_u = std::max(d.as_u, e.as_1);
      d.as_o = std::max(d.as_o, e.as_2);
    }
    if (r[4] > rho_max - 0.001) {
      st.flags->bits |= kStbRhoMax;
      failed = true;
      *bending_failed = true;
    } else if (!kreis && (e.flags & kC15DruckGroesser)) {
      st.flags->bits |= kStbDruckbewehrung;
    }
    Stbfr15_Brandzustand(brand, st, e);
    Stbfr15_Kopf(point, st);
    Stbfr15_Biegung_Text(text, st, e, d.bemessung.zeilen[j]);
    Stbfr15_Brandtext(brand, st, e);
    Set_Stb_Erledigt(&st, 1, 0, 0);
  }
  return failed;
}

// 20. One design situation: its factors, its loads, the engine's run, the
// results and the shear design. A state that failed sets *result to 1; a
// value when the driver ends with it (a failure status, or negative when
// the user aborted).
std::optional<int> Stbfr15_Situation(Stbfr15_Lauf& l, int sit, int* result) {
  Calc15_Daten& d = *l.d;
  ResultStateList* list = l.list;
  const int kind = l.kind;
  if (!Stbfr15_Situationsfaktoren(l, sit)) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Fehler bei den Materialdaten !\n");
    return Set_Stb_Fehlerstatus(2, list, kind, l.h->member_kind);
  }
  // Loads of the situation.
  std::vector<int> index;
  std::vector<Calc15_Zeile> lasten;
  Stbfr15_Situationslasten(l, sit, index, lasten);
  const int n = static_cast<int>(index.size());
  if (n == 0) return std::nullopt;
  if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, n) > 0 || Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, n) > 0) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Speicherfehler bei den Ergebnisdaten !\n");
    return Set_Stb_Fehlerstatus(6, list, kind, l.h->member_kind);
  }
  d.bemessung.anz_zeilen = n;
  for (int j = 0; j < n; ++j) d.bemessung.zeilen[j] = lasten[j];
  d.modus = 0;
  d.schub = 0;
  d.as_u = l.as_outer, d.as_o = l.as_inner;
  const int rc = Calc15_Run_Nachweis(&d, nullptr);
  if (rc < 0) return rc;
  Stbfr15_Mindestzeilen(l, n, rc);
  bool bending_failed = false;
  if (Stbfr15_Biegeergebnisse(l, sit, index, rc, &bending_failed)) *result = 1;
  if (l.shear_design) {
    const bool kreis = l.kreis;
    Stbfr15_Schub k{&d,       list,      &index,      kind,  l.h->member_kind, l.shear_design, l.as_outer, l.as_inner,
                    l.Ri,     l.ac_cm2,  l.rho_max,   l.asw_basic, l.out,      l.ind,          l.point,    kreis,
                    l.pass,   l.in_q,    d.schub_winkel_modus != 0, d.bem_modus == 4,           l.alt,
                    kreis ? l.R : std::min(d.h, d.b), kreis ? 2.0 * l.R : d.h, l.s[1]};
    k.interaction_linear = (l.ec2 || l.family90) && !(l.m->nad_ec2 && l.m->nad_ec2->variant != 0);
    if (Stbfr15_Schubpass(k, bending_failed)) *result = 1;
  }
  return std::nullopt;
}

}  // namespace

int Calc_Bemessung_Einachsig(Stb_Nachweis* nw, const Stb_Punkt* point, ResultStateList* list, int pass,
                             FILE* abort_stream) {
  (void)kStbfr15Registered;
  if (!nw || !point || !list) return 0;
  Stbfr15_Lauf l{nw, point, list, pass, abort_stream};
  // 1. Kind and norm.
  int& kind = l.kind;
  kind = nw->code;
  int spare = 0;
  const int new_norm = Decode_Nachweistyp(&kind, &l.family60, &l.ec2, &spare, &l.family90);
  const int family60 = l.family60, ec2 = l.ec2, family90 = l.family90;
  // 2. The fire design is a bending design with the fire flag.
  const bool fire = l.fire = kind == 11;
  if (fire) kind = 1;
  // DIN 1045 (7.88) works with working loads and global safety factors
  // (bending, shear); kind 9 (every code family) is a bending design of
  // factored forces, without the confinement of a helix.
  const bool alt = l.alt = !new_norm;
  l.helix = alt;
  if (kind == 9) {
    kind = 1;
    l.helix = false;
  } else if (alt) {
    l.gamma_b = nw->factors[0];
    l.gamma_q = nw->factors[1];
  }
  if (l.gamma_q < 0.001) l.gamma_q = 1.75;
  // State II (7 buckling, 8 deflection): one state a nonlinear
  // verification hands in with the point.
  const bool z2 = l.z2 = kind == 7 || kind == 8;
  if (z2 ? !point->zustand2 : kind < 1 || kind > 4) return 0;
  const int norm = l.norm = Get_Nachweistyp_Norm(nw->code, &l.list_kind);
  // 3. The point.
  const SectionHeader* h = l.h = point->header;
  const float* row = l.row = point->row;
  if (!h || !row || point->row_length < kBemessungswerteZeile) return 0;
  // 4. Member kind and pass: kinds 0 to 4, 6 and 7; column-like members in
  // pass 0 only; the pile's section a circle or ring.
  const int mk = l.mk = h->member_kind;
  if (mk < 0 || mk == 5 || mk > 7) return 0;
  if (pass == 1 && (mk == 0 || mk == 1 || mk == 3 || mk == 7)) return 0;
  if (h->class_word != 3 || h->shape < 1 || h->shape > 4) return 0;
  if (mk == 6 && h->shape != 4) return 0;
  const bool kreis = l.kreis = h->shape == 4;
  const bool balken = l.balken = mk == 2 || mk == 4;
  // Only a beam's rectangle has a second pass (bending about its other axis).
  if (pass != 0 && h->shape != 1) return 0;
  // The serviceability of a beam's rectangle, T or I section is the biaxial driver's.
  if (balken && !kreis && kind >= 2 && kind <= 4) return 0;
  // 5. Design enabled, and the check asked for by the design options; state
  // II only for the members with the shear correction (kind 3), whose
  // nonlinear verification asks it whatever the design switch says.
  if (z2 ? mk != 3 : row[16] == 0.0f) return 0;
  if (kind == 2 && static_cast<int>(Get_Bemessungswert(row, norm, 21)) == 0) return 0;
  if (kind == 3 && static_cast<int>(Get_Bemessungswert(row, norm, 22)) == 0) return 0;
  if (kind == 4 && static_cast<int>(Get_Bemessungswert(row, norm, 23)) == 0) return 0;
  // Fire design: the pile's section with its fire design switched on.
  const Stb_Pfahlblock* pile = l.pile = point->pile;
  if (fire && !(mk == 6 && pile && pile->fire_int[1])) return 0;
  // Fire tables (s0 2 or 3) or the hot design.
  l.tables = fire && (nw->settings[0] == 2 || nw->settings[0] == 3);
  // 6. Optional settings (a bending design's).
  int* s = l.s = nw->settings;
  int reset = 0;
  for (int i = 0; i < 7 && kind == 1 && !fire && !alt; ++i) {
    const unsigned limit = (i == 1 || i == 3) ? 1u : 2u;
    if (static_cast<unsigned>(s[i]) > limit) {
      s[i] = 0;
      ++reset;
    }
  }
  // State II: s0 (design) 0-1, s1 (the concrete law) 0-2, by default 1.
  if (z2 && !alt) {
    if (static_cast<unsigned>(s[0]) > 1u) s[0] = 0, ++reset;
    if (static_cast<unsigned>(s[1]) > 2u) s[1] = 1, ++reset;
  }
  Stbfr15_Modul& mod = Stbfr15_State();
  if (reset && !mod.meldung_gezeigt) {
    PrintMessage("Nachweis %s %s\nBitte überprüfen Sie die 'optionalen Einstellungen'!",
                 kind == 1 ? "Biegebemessung" : kind == 7 ? "Knicksicherheit Z.2" : "Verformungen Z.2",
                 family60 ? "DIN-Fb 102" : "DIN 1045-1");
    mod.meldung_gezeigt = 1;
  }
  // 7. Switches of a pile's bending design: the shear design with option s0
  // when the design options ask for it.
  // (code 20 holds 0.1 when off, the minimum-stirrup word + 1.1 when on).
  l.shear_design = (kind == 1 && !fire && s[0] != 0 && static_cast<int>(Get_Bemessungswert(row, norm, 20)) != 0) ? s[0] : 0;
  // 9. Engine record.
  if (!mod.daten) {
    mod.daten = new Calc15_Daten{};
    Calc15_Init_Daten(mod.daten);
    if (New_Stbmat(&mod.daten->stbmat, 1, 2)) {
      Stb_Abbruch(abort_stream, " Abbruch: Materialdaten - Speicherfehler\n");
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
  l.d = &d;
  l.m = &m;
  Reset_Stbmat(&m);
  // EN 1992 and its bridge family: the bending design of the pile and of
  // beams (s5) and of a column strip of variable depth (s4) keeps the
  // minimum eccentricity of the normal force.
  d.bem_option = (ec2 || family90) && kind == 1 && !fire ? (mk == 4 || mk == 6 ? s[5] : mk == 3 ? s[4] : 0) : 0;
  // 10. Annex: the pile's set, or once per run the component's annex file,
  // into the private copy; its factors into the verification's.
  if (ec2 || family90) {
    Stb_Annex_Holen(mk, point->pile, mod.nad_gelesen, mod.nad);
    if (mk != 6 && !mod.nad) Stb_Annex_Fehlt(point->protocol, point->indent);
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
  // DIN 1045 (7.88): the grades are the rows B15 … B55 and BSt 220/340 … BSt 500 themselves.
  int leicht = 0;
  const int grade = l.grade = alt ? static_cast<int>(row[25])
                                  : Map_Betonguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 35)),
                                                         l.list_kind, &leicht);
  if (!alt && grade == kBetonFrei) leicht = Get_Bemessungswert(row, norm, 55) < 2200.0;
  const int steel = alt ? static_cast<int>(row[26])
                        : Map_Stahlguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 36)), l.list_kind);
  Stbmat_Beton& beton = m.beton[0];
  // The material record of a run: reset per situation and check, so the
  // user-defined grades are set again each time.
  const int law = l.law = alt ? 0 : kind == 2 ? s[4] : kind == 3 || kind == 4 ? s[3] : z2 ? s[1] : 0;
  l.materials = [&m, &beton, alt, family60, ec2, family90, law, grade, leicht, steel, row, norm]() {
    Reset_Stbmat(&m);
    m.neue_norm = alt ? 0 : 1, m.din_fb_102 = family60, m.ec2 = ec2, m.ec2_bruecke = family90;
    m.sdl_typ = law;
    beton.guete = grade, beton.leichtbeton = leicht;
    beton.rho = leicht ? Get_Bemessungswert(row, norm, 55) : 2200.0;
    // The options' αcc (the Eurocodes take the annex's: 0 leaves it to the
    // material record).
    beton.alpha_vorgabe = beton.alpha_cc = ec2 || family90 ? 0.0 : Get_Bemessungswert(row, norm, 87);
    // Creep and shrinkage when the point asks for them (an integer option:
    // 0.1 is off).
    if (static_cast<int>(Get_Bemessungswert(row, norm, 148)) != 0) {
      beton.phi = Get_Bemessungswert(row, norm, 212);
      beton.eps_cs = Get_Bemessungswert(row, norm, 213);
    }
    for (int i = 0; i < 2; ++i) m.bewehrung[i].art = steel;
    // A free grade: the record takes αcc times fck beside fck.
    if (grade >= kBetonFrei)
      Set_Stbmat_Werte(&m, 0, 0, Get_Bemessungswert(row, norm, 86),
                       Get_Bemessungswert(row, norm, 87) * Get_Bemessungswert(row, norm, 86),
                       Get_Bemessungswert(row, norm, 88), Get_Bemessungswert(row, norm, 89),
                       Get_Bemessungswert(row, norm, 90), Get_Bemessungswert(row, norm, 106),
                       Get_Bemessungswert(row, norm, 216));
    if (steel >= kStahlFrei)
      for (int i = 0; i < 2; ++i)
        Set_Stbmat_Werte(&m, 1, i, Get_Bemessungswert(row, norm, 91), Get_Bemessungswert(row, norm, 92), 0.0,
                         Get_Bemessungswert(row, norm, 93), Get_Bemessungswert(row, norm, 94), 0.0, 0.0);
    // DIN 1045 (7.88) has no partial factors (γ 1.0).
    m.situation = alt ? 0 : 2;
  };
  // The edition of the standard the verification asks for, as its option
  // (the fire design 0, the stress check and state II 2).
  int edition = 2;
  if (fire)
    edition = 0;
  else if (kind == 1)
    edition = mk == 2 ? s[6] : mk == 0 || mk == 4 || mk == 6 ? s[5] : s[4];
  else if (kind == 2)
    edition = s[5];
  else if (kind == 3)
    edition = mk <= 2 || mk == 6 ? s[5] : s[4];
  // DIN 1045 (7.88) keeps the edition the run has.
  if (!alt) Set_Norm_Edition_Flag(Get_Ausgabe_Schalter(edition, family60));
  l.materials();
  l.R = kreis ? row[0] : 0.0, l.Ri = kreis ? row[1] : 0.0;
  l.a_outer = kreis ? row[7] : 0.0, l.a_inner = kreis ? row[9] : 0.0;
  l.anordnung = static_cast<int>(row[24]);
  // A solid circle, or a ring whose inner layer has no axis distance, is
  // reinforced outside only (arrangement 1): the inner layer's place a
  // tenth of the wall inside the outer one.
  if (kreis && (l.Ri <= 0.001 || l.a_inner < 0.001)) {
    l.a_inner = (l.R - l.a_outer - l.Ri) * 0.1;
    l.anordnung = 1;
  }
  Stbfr15_Querschnitt(l);
  // 12. A solid circle designed by DIN 1045 (7.88) may be confined by a
  // helix (its kind + 1 in the row, 1 none): buckling length [m], core
  // radius [cm], helix bar diameter [mm] and pitch [cm].
  d.umschnuert = 0;
  if (kreis && l.helix && kind == 1 && l.Ri <= 0.001 && static_cast<int>(row[15]) > 1) {
    d.umschnuert = static_cast<int>(row[15]) - 1;
    d.hf_u = row[14];
    d.b = row[9];
    d.b_o = row[11];
    d.b_u = row[13];
  }
  l.confined = d.umschnuert != 0;
  // 14. Dimension checks.
  if (const int fehler = Stbfr15_Abmessungen_Pruefen(l)) return fehler;
  // 13. The shear force a member of variable depth adds (kinds 3 and 7):
  // coefficients k1..k4 and the reference depth z of its row.
  const double qk[4] = {row[108], row[109], row[110], row[111]}, qz = row[112];
  const bool korrektur = l.korrektur = (mk == 3 || mk == 7) && !kreis && qz > 0.002 &&
                                       (std::fabs(qk[0]) > 0.001 || std::fabs(qk[1]) > 0.001 ||
                                        std::fabs(qk[2]) > 0.001 || std::fabs(qk[3]) > 0.001);
  l.querkraft_korrektur = [&d, korrektur, qz, qk0 = qk[0], qk1 = qk[1], qk2 = qk[2], qk3 = qk[3]](double M, double N) {
    return korrektur ? Calc_Querkraftkorrektur(d.h, d.d_o, d.d_u, qz, M, N, qk0, qk1, qk2, qk3) : 0.0;
  };
  Stbfr15_Schubfelder(l);
  Stbfr15_Eingangsbewehrung(l);
  if (const int fehler = Stbfr15_Grenzen(l)) return fehler;
  if (const int fehler = Stbfr15_Prueflisten(l)) return fehler;
  if (z2) return Stbfr15_Zustand2_Lauf(l);
  l.out = point->protocol;
  l.ind = point->indent ? point->indent : "";
  if (kind >= 2 && kind <= 4) return Stbfr15_Gebrauchsnachweis(l);
  int result = 0;
  // 20. Per design situation.
  // The fire design and DIN 1045 (7.88) have one situation.
  for (int sit = 0; sit < (fire || alt ? 1 : 3); ++sit) {
    if (const std::optional<int> ende = Stbfr15_Situation(l, sit, &result)) return *ende;
  }
  return result;
}

double Calc_Querkraftkorrektur(double h, double d1, double d2, double z, double M, double N, double k1, double k2,
                               double k3, double k4) {
  // A negative moment stretches the top face: its lever from the top axis,
  // N moved from the reference line to it; a positive one the bottom face.
  const bool oben = M < 0.0;
  const double u = oben ? d1 : d2;
  const double v = (oben ? z - u : h - z - u) * 0.01;
  if (std::fabs(N) > 0.001 && v > 0.001) M += oben ? N * v : -N * v;
  const double l = (h - u) * 0.01;
  const double R = l > 0.001 ? -M / l * (oben ? k4 + k1 : k3 + k2) : 0.0;
  if (N < 0.001) return R - N * (oben ? k3 : k4);
  if (N > 0.001) return R - N * (oben ? k1 : k2);
  return R;
}

void Stb_Annex_Fehlt(FILE* protocol, const char* indent) {
  if (protocol)
    std::fprintf(protocol,
                 "%sWarnung: Die Datei \"_EC2.NAD\" der Komponente fehlt, es gelten die Regeln mit den empfohlenen "
                 "Werten !\n",
                 indent ? indent : "");
}

void Stb_Annex_Holen(int member, const Stb_Pfahlblock* pile, int& gelesen, std::unique_ptr<EC2_Params>& nad) {
  if (member == 6) {
    if (pile && pile->nad) {
      if (!nad) nad = std::make_unique<EC2_Params>();
      *nad = *pile->nad;
    }
  } else if (!gelesen) {
    gelesen = 1;
    if (FILE* f = std::fopen(Component_File_Name("_EC2.NAD"), "r")) {
      auto rec = std::make_unique<NadRecord>();
      if (Read_NAD_File(f, rec.get())) nad = std::make_unique<EC2_Params>(rec->ec2);
      std::fclose(f);
    }
  }
}
