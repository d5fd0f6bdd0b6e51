/*
 * Builds reinforced concrete sections for the nonlinear section solver and offers that solver to
 * the state II engine as a table of plain functions. Build_Nichtlinear_Querschnitt prepares the
 * options, Build_Stb_Linien makes the concrete and steel laws from them, and
 * Build_Solmek_Querschnitt copies these laws into a section of outline, openings, bars and line
 * reinforcement. The Z2 functions translate between the engine's arrays and the solver's
 * structures, or read a section for its graphic. Install_Zustand2_Dienste enters them in the
 * shared service table and has to run before the engine calls through it.
 */
#include "calcrun/stbsolmek.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "btnfelka2/stbemop.h"
#include "material/brandplot.h"
#include "material/stbcalc.h"
#include "material/stbwerte.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/vukstate.h"
#include "stbem/gradmap.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbfr_15.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_bau.h"
#include "tarvextr/section/xsolmek_integral.h"
#include "tarvextr/section/xsolmek_iter.h"
#include "calcrun/calcmsg.h"
#include "calcrun/lkcalc.h"
#include "tarvextr/actions/loadnchw.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/Stbnw/stbnw2a_brand.h"

namespace {

// The section builder with copies of laws and closed polygons.
struct Stbsolmek_Bau : Qs_Bau {
  // Number of the last law given to this section; it is raised before use, so laws count from 1.
  int linien = 0;

  // A copy of the law under its new name (never predefined).
  Spannungsdehnungslinie* Linie(const Spannungsdehnungslinie* vorlage, const char* name) {
    if (!q) return nullptr;
    // The predefined bit is masked out of the type, while the values are taken over as they are.
    // Until the section has accepted the copy it belongs to this method, which is why a refused
    // one is deleted here.
    Spannungsdehnungslinie* l =
        New_Spannungsdehnungslinie(++linien, vorlage->typ & ~kLinieVordefiniert, name, vorlage->werte);
    if (!l || !Add_Spannungsdehnungslinie(q, l)) {
      if (l) Delete_Spannungsdehnungslinie(l);
      Fehler();
      return nullptr;
    }
    return l;
  }
  // A closed polygon of area group g, its points from first to last or back.
  void Polygon(Querschnittsgruppe* g, const double* y, const double* z, int n, bool rueckwaerts) {
    // The first node is kept so that the last edge can return to it; neighbouring edges share
    // their node instead of each making one.
    Querschnittsknoten* erster = nullptr;
    Querschnittsknoten* vorher = nullptr;
    for (int i = 0; i < n && q; ++i) {
      // With n = 4 the reversed order is 3, 2, 1, 0. Openings are added this way, so one given in
      // the same sense as the outline runs against it in the section.
      const int j = rueckwaerts ? n - 1 - i : i;
      Querschnittsknoten* k = Knoten(y[j], z[j]);
      if (!erster) erster = k;
      if (vorher && !Add_Kante_to_Flaechengruppe(g, Kante(vorher, k))) Fehler();
      vorher = k;
    }
    if (q && n > 1 && !Add_Kante_to_Flaechengruppe(g, Kante(vorher, erster))) Fehler();
  }
};

// Signed area and first moments of a polygon (shoelace).
void Stbsolmek_Flaeche(const double* y, const double* z, int n, double* a, double* sy, double* sz) {
  *a = *sy = *sz = 0.0;
  // The unit square (0,0), (1,0), (1,1), (0,1) has c = 0, 1, 1, 0, hence area 1 and both moments
  // 0.5. Walked the other way, all three results change sign, which callers have to undo. Without
  // points all three stay 0.
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double c = y[i] * z[j] - y[j] * z[i];
    *a += c / 2.0;
    *sy += (y[i] + y[j]) * c / 6.0;
    *sz += (z[i] + z[j]) * c / 6.0;
  }
}

// A group of variable reinforcement is the one the design factor scales.
void Stbsolmek_Markieren(Querschnittsgruppe* g, int variable) {
  // The callers pass on the group even if it could not be made, so null has to be accepted.
  if (!g) return;
  const Auswertungsart a{variable ? 1 : 0, 0, 1.0};
  Set_Gruppe_Auswertungsart(nullptr, g, &a);
}

// The values one option page holds for the design laws.
struct Stbsolmek_Seite {
  // The macro below fills these fields by position, so the order here and there must be changed
  // together.
  int grade, steel_grade, creep;
  double fck, alpha, eps_c2, eps_c2u, ecm, density, creep_number, creep_share, shrinkage;
  double fyk, ftk, eps_su, es;
};

// Pastes the prefix ec2_ or din_ in front of each option name and reads from a variable called o,
// which must be in scope where the macro is used.
#define STBSOLMEK_SEITE(p)                                                                                   \
  Stbsolmek_Seite {                                                                                          \
    o.p##betonguete, o.p##stahlguete_laengs, o.p##kriechen_schwinden, o.p##fck, o.p##alpha, o.p##eps_c2,     \
        o.p##eps_c2u, o.p##ecm, o.p##rohdichte, o.p##kriechzahl, o.p##m1perm_m1ed, o.p##schwinddehnung,      \
        o.p##fyk, o.p##ftk, o.p##eps_su, o.p##es                                                             \
  }

// γc and γs of the kind for the situation (0 persistent, 1 accidental, 2
// earthquake).
void Stbsolmek_Faktoren(const Stb_Nachweis& nw, int kind, bool ec2, int situation, double fck, double* gc,
                        double* gs) {
  // The annex is asked for only under EC2. Where it is missing, both factors keep the 1.0 set
  // below until the last call of this function.
  const EC2_Params* nad = ec2 ? Get_NAD_EC2() : nullptr;
  *gc = *gs = 1.0;
  if (kind == 8) {
    // Deformations: the serviceability factors of the annex.
    if (nad) *gc = nad->gamma_c_sls, *gs = nad->gamma_s_sls;
  } else if (ec2) {
    if (nad) {
      const int at = situation == 1 ? kEc2Accidental : situation == 2 ? kEc2Seismic : kEc2Persistent;
      *gc = nad->gamma_c[at], *gs = nad->gamma_s[at];
    }
  } else {
    // The factors lie in pairs, concrete first: entries 2 and 3 for persistent, 4 and 5 for
    // accidental, 8 and 9 for earthquake.
    const int at = situation == 1 ? 4 : situation == 2 ? 8 : 2;
    *gc = nw.factors[at], *gs = nw.factors[at + 1];
  }
  // Written as a negated comparison so that NaN is caught along with zero and negative values. One
  // unusable factor resets both: 1.5 and 0 become 1.0 and 1.0.
  if (!(*gc > 0.0) || !(*gs > 0.0)) *gc = *gs = 1.0;
  // Gets both factors by pointer after the fallback, so it has the last word on them.
  Get_Teilsicherheitsbeiwerte(ec2 ? 4 : 1, fck, 2, gc, gs, nad);
}

}  // namespace

// beton and stahl are in and out: laws already there are deleted and replaced, and the new ones
// belong to the caller. A result of 0 does not prove that laws exist, because an unsupported kind
// or law setting also returns 0 and leaves both pointers as they were. Callers therefore have to
// test the pointers too. A result of 1 means a null argument or a law that could not be made.
int Build_Stb_Linien(const Stb_Nachweis* nw, const Stbemop* options, int situation_word,
                     Spannungsdehnungslinie** beton, Spannungsdehnungslinie** stahl, double* modul) {
  if (!nw || !options || !beton || !stahl) return 1;
  // kind goes in as the full code and comes back decoded; the checks below and the factors work
  // with the decoded value.
  int kind = nw->code, family60 = 0, ec2 = 0, spare = 0, family90 = 0;
  Decode_Nachweistyp(&kind, &family60, &ec2, &spare, &family90);
  if (family60 || family90) return 0;
  if (kind != 7 && kind != 8 && kind != 17) return 0;
  const Stbemop& o = *options;
  const Stbsolmek_Seite s = ec2 ? STBSOLMEK_SEITE(ec2_) : STBSOLMEK_SEITE(din_);
  const int norm = ec2 ? 4 : 1;
  const int variant = Get_Bemop_Listenvariante();
  const int grade = Map_Betonguete_Index(s.grade, variant, nullptr);
  const EC2_Params* nad = ec2 ? Get_NAD_EC2() : nullptr;
  // αcc: the page's, or the annex's when the page has none.
  double alpha = s.alpha;
  // The last resort is 0.85. A value of 1.0 on the page counts as given, which
  // Build_Nichtlinear_Querschnitt uses to switch the reduction off.
  if (!(alpha > 0.0)) alpha = nad && nad->alpha_cc > 0.0 ? nad->alpha_cc : 0.85;
  // Creep and shrinkage need the page's switch and are still suppressed by setting 2 equal to 1. A
  // creep number of 2.5 with a share of 0.6 gives phi = 1.5.
  const bool creep = s.creep && nw->settings[2] != 1;
  const double phi = creep ? s.creep_number * s.creep_share : 0.0;
  const double shrinkage = creep ? s.shrinkage : 0.0;
  // If both bits are set, accidental wins over earthquake.
  const int situation = (situation_word & kStbSituationAussergewoehnlich) ? 1
                        : (situation_word & kStbSituationErdbeben)      ? 2
                                                                        : 0;
  double gc = 1.0, gs = 1.0;
  Stbsolmek_Faktoren(*nw, kind, ec2 != 0, situation, s.fck, &gc, &gs);
  const double fc = s.fck * alpha;
  const double fcd = fc / gc;
  // Compressive strains are negative and in per mille, while fcd is positive. These start values
  // are the ones law setting 0 keeps.
  double peak = s.eps_c2, limit = s.eps_c2u, k = 1.0, e = s.ecm / gc;
  int law_kind = 0;
  switch (nw->settings[1]) {
    case 0:
      // Linear up to the page's peak strain, then flat to its limit
      // strain: the section's full compression lies at the code's εc2
      // (bars at Es·εc2), not where fcd / E would put it.
      break;
    case 1: {
      double u = 0.0;
      peak = Calc_Eps_c1(norm, grade, s.fck, s.density, &u);
      limit = u;
      // k depends on the peak strain, so the peak has to be replaced by εc1 first.
      k = Calc_Plastizitaetszahl_k(norm, fcd, e, peak);
      law_kind = 1;
      break;
    }
    case 2:
    case 3:
      // The larger of two negative strains is the one nearer to zero. For fcd = 17 and e = 22000
      // the elastic strain is -0.773, so with εc2 = -2.0 the peak becomes -0.773 and the rise
      // keeps the modulus e.
      if (s.ecm > 0.001) {
        peak = std::max(-fcd / e * 1000.0, s.eps_c2);
      } else {
        double u = 0.0;
        peak = Calc_Eps_c2(norm, grade, s.fck, s.density, &u);
        limit = u;
        // Without a modulus on the page it follows from the peak instead: 17 over 2.0 per mille
        // gives 8500. A peak of 0 gives a modulus of 0 rather than a division by zero.
        e = peak != 0.0 ? std::fabs(fcd / peak) * 1000.0 : 0.0;
      }
      break;
    // Leaves before any law is touched, so the caller's old laws stay valid.
    default: return 0;
  }
  // Creep stretches the strains and softens the modulus by the same factor. With phi = 1.5, -2.0
  // and -3.5 become -5.0 and -8.75, and 22000 becomes 8800.
  if (phi > 0.001) {
    peak *= 1.0 + phi, limit *= 1.0 + phi;
    e /= 1.0 + phi;
  }
  // Comes after the creep step so that shrinkage is added unscaled: -5.0 with -0.3 gives -5.3.
  // Only a negative value, a shortening, is taken.
  if (shrinkage < -0.001) peak += shrinkage, limit += shrinkage;
  int kind_byte = 0;
  // The top byte of the old steel law's type is carried over into the new law, so it must be read
  // before that law is deleted just below.
  if (*stahl) kind_byte = static_cast<int>((*stahl)->typ >> 24);
  if (*beton) Delete_Spannungsdehnungslinie(*beton);
  if (*stahl) Delete_Spannungsdehnungslinie(*stahl);
  *beton = New_Beton_Spannungsdehnungslinie(1, kBetonFrei, fcd, peak, limit, 0.0, k, 0.0, 0.0, law_kind);
  const int steel = Map_Stahlguete_Index(s.steel_grade, variant);
  *stahl = New_Betonstahl_Spannungsdehnungslinie(1, steel, s.fyk / gs, s.ftk / gs, s.eps_su, 0.0, s.es, kind_byte);
  if (!*stahl)  // a grade without a law of its own: the given values
    *stahl = New_Betonstahl_Spannungsdehnungslinie(1, kLinieStahlFrei, s.fyk / gs, s.ftk / gs, s.eps_su, 0.0, s.es,
                                                   kind_byte);
  if (modul) *modul = e;
  // After a failure one of the two laws may still exist; it remains the caller's to delete.
  return *beton && *stahl ? 0 : 1;
}

// Returns a section the caller has to free, or null. Bit 0x1 of flags keeps the chosen law and
// creep; without it the section gets the linear law without creep. Bits 0x2 and 0x4 count only
// together with 0x1.
Querschnitt* Build_Nichtlinear_Querschnitt(const Stb_Nachweis* nw, const VerificationOutline* outline,
                                           const VerificationReinforcement* reinforcement, const Stbemop* options,
                                           int flags, int situation, double factor) {
  if (!nw || !options) return nullptr;
  // The fire tables (sub-method 4, 5) need no hot materials: their states
  // are checked on the ordinary sections (the temperature profile refuses
  // them, so the hot section would always be missing).
  const bool tables = nw->settings[1] == 4 || nw->settings[1] == 5;
  // The hot section gets neither flags nor situation, and factor is used on this path alone.
  if ((nw->code == 72 || nw->code == 82) && (nw->settings[0] == 0 || nw->settings[0] == 1) && !tables) {
    return Build_Heiss_Querschnitt(nw, outline, reinforcement, options, 1, factor);
  }
  // Working copies instead of switching the caller's records and back.
  Stb_Nachweis typ = *nw;
  Stbemop o = *options;
  // Option word 1 of the fire kinds is their sub-method, no law kind: the
  // tables' sections take the linear law.
  if (tables) typ.settings[1] = 0;
  // Both pages are changed, because which of them is read is decided only when the laws are built.
  if (flags & 0x1) {
    o.din_alpha = o.ec2_alpha = 1.0;
  } else {
    typ.settings[1] = 0;
    o.din_kriechen_schwinden = o.ec2_kriechen_schwinden = 0;
  }
  // Null at the start matters: Build_Stb_Linien deletes whatever these pointers hold.
  Spannungsdehnungslinie* beton = nullptr;
  Spannungsdehnungslinie* stahl = nullptr;
  double modul = 0.0;
  Querschnitt* q = nullptr;
  if (Build_Stb_Linien(&typ, &o, situation, &beton, &stahl, &modul) == 0 && beton && stahl)
    q = Build_Solmek_Querschnitt(outline, reinforcement, beton, stahl, 1);
  // The section works with copies of its own, so the two templates are freed whether or not it
  // could be built.
  if (beton) Delete_Spannungsdehnungslinie(beton);
  if (stahl) Delete_Spannungsdehnungslinie(stahl);
  if (q && (flags & 0x1)) {
    // The settings are read, changed and written back, so those not named here survive. Clearing
    // bit 0x1 leaves the factor as it was.
    Auswertungsart a{};
    Get_Querschnitt_Auswertungsart(q, &a);
    if (flags & 0x2) {
      a.optionen |= 0x1;
      a.faktor = 100.0;
    } else {
      a.optionen &= ~0x1;
    }
    if (flags & 0x4)
      a.optionen |= 0x1000;
    else
      a.optionen &= ~0x1000;
    Set_Querschnitt_Auswertungsart(q, &a);
  }
  return q;
}

Querschnitt* Build_Solmek_Querschnitt(const VerificationOutline* o, const VerificationReinforcement* r,
                                      const Spannungsdehnungslinie* beton, const Spannungsdehnungslinie* stahl,
                                      int mode) {
  if (!o || !r || o->count < 3) return nullptr;
  if (!beton) beton = Find_Spannungsdehnungslinie("B25");
  if (!stahl) stahl = Find_Spannungsdehnungslinie("BSt 500 S");
  if (!beton || !stahl) return nullptr;
  Stbsolmek_Bau b;
  b.q = New_Querschnitt(1, 0);
  if (!b.q) return nullptr;
  // Net centroid: the outer polygon less its openings when they have an area.
  const int n = std::min(o->count, kNwMostOutlinePoints);
  double a, sy, sz;
  Stbsolmek_Flaeche(o->y, o->z, n, &a, &sy, &sz);
  // Turns the moments together with the area, so the centroid does not depend on the direction in
  // which the outline is given.
  const double sign = a < 0.0 ? -1.0 : 1.0;
  double A = std::fabs(a), Sy = sign * sy, Sz = sign * sz;
  const double outer_y = A > 0.0 ? Sy / A : 0.0, outer_z = A > 0.0 ? Sz / A : 0.0;
  double holes = 0.0, hy = 0.0, hz = 0.0;
  const int openings = std::min(o->opening_count, kNwMostOpenings);
  // The points of all openings lie one after another in the same arrays, and at is where the
  // current one begins: with 4 and 3 points they start at 0 and 4.
  for (int k = 0, at = 0; k < openings; at += o->opening_points[k], ++k) {
    Stbsolmek_Flaeche(o->opening_y + at, o->opening_z + at, o->opening_points[k], &a, &sy, &sz);
    const double s = a < 0.0 ? -1.0 : 1.0;
    holes += std::fabs(a), hy += s * sy, hz += s * sz;
  }
  // An outline of 1 m² centred at 0.5 with a hole of 0.2 m² centred at 0.7 gives (0.5 - 0.14) /
  // 0.8 = 0.45. If the holes are negligible or would use up the whole area, the outline's own
  // centroid is taken, which keeps the divisor positive.
  if (holes > 1e-6 && A - holes > 0.0) {
    b.y0 = (Sy - hy) / (A - holes), b.z0 = (Sz - hz) / (A - holes);
  } else {
    b.y0 = outer_y, b.z0 = outer_z;
  }
  // One concrete law serves the outline and all openings, whereas each reinforcement group below
  // gets its own copy of the steel law.
  Spannungsdehnungslinie* law = b.Linie(beton, "BETON");
  int flaechen = 0, punkte = 0, linien = 0;
  Querschnittsgruppe* g = law ? b.Gruppe(New_Flaechengruppe(++flaechen, law)) : nullptr;
  if (g) b.Polygon(g, o->y, o->z, n, false);
  for (int k = 0, at = 0; k < openings && b.q; at += o->opening_points[k], ++k) {
    Querschnittsgruppe* h = b.Gruppe(New_Flaechengruppe(++flaechen, law));
    if (h) b.Polygon(h, o->opening_y + at, o->opening_z + at, o->opening_points[k], true);
  }
  for (int i = 0; i < std::min(r->bar_count, kNwMostBarGroups) && b.q; ++i) {
    const NwStabGruppe& s = r->bars[i];
    // A negative area marks a group to leave out; a group with area 0 is still built.
    if (s.area_per < 0.0) continue;
    Spannungsdehnungslinie* l = b.Linie(stahl, "BETONSTAHL");
    Querschnittsgruppe* p = l ? b.Gruppe(New_Punktgruppe(++punkte, l)) : nullptr;
    Stbsolmek_Markieren(p, s.variable);
    for (int j = 0; p && b.q && j < std::min(s.count, kNwMostBars); ++j) {
      Querschnittsknoten* k = b.Knoten(s.y[j], s.z[j]);
      if (k && !Add_Punkt_to_Punktgruppe(p, k, mode == 1 ? s.area_per : 0.0001)) b.Fehler();
    }
  }
  for (int i = 0; i < std::min(r->line_count, kNwMostLineGroups) && b.q; ++i) {
    const NwLinienGruppe& s = r->lines[i];
    if (s.area_per < 0.0) continue;
    Spannungsdehnungslinie* l = b.Linie(stahl, "BETONSTAHL");
    Querschnittsgruppe* p = l ? b.Gruppe(New_Liniengruppe(++linien, l)) : nullptr;
    Stbsolmek_Markieren(p, s.variable);
    for (int j = 0; p && b.q && j < std::min(s.count, kNwMostLines); ++j) {
      const double dy = s.ye[j] - s.ys[j], dz = s.ze[j] - s.zs[j];
      const double l2 = dy * dy + dz * dz;
      // Lines shorter than about 1e-5 m are dropped. This also keeps the division by the length
      // below away from zero.
      if (l2 <= 1e-10) continue;
      Querschnittsknoten* k1 = b.Knoten(s.ys[j], s.zs[j]);
      Querschnittsknoten* k2 = b.Knoten(s.ye[j], s.ze[j]);
      Querschnittskante* e = b.Kante(k1, k2);
      // The value is an area per length, so the nominal one is divided by the length: a line of
      // 0.5 m gets 0.0002 per metre, again 0.0001 m² in total.
      if (e && !Add_Linie_to_Liniengruppe(p, e, mode == 1 ? s.area_per : 0.0001 / std::sqrt(l2))) b.Fehler();
    }
  }
  return b.q;
}

Querschnitt* Build_Solmek_Querschnitt_Default(const VerificationOutline* outline,
                                              const VerificationReinforcement* bars) {
  return Build_Solmek_Querschnitt(outline, bars, nullptr, nullptr, 0);
}

namespace {

// The solver settings shared by every call of the state II code.
constexpr Iterationsparameter kZ2Solver{1e-5, 200};

// type_data must point to a Stb_Nachweis, since the cast is not checked. The engine's mode arrives
// as the flags and its type word as the situation.
Querschnitt* Z2_Build(const void* type_data, const VerificationOutline* outline,
                      const VerificationReinforcement* reinforcement, const Stbemop* options, int mode,
                      int type_word, double factor) {
  return Build_Nichtlinear_Querschnitt(static_cast<const Stb_Nachweis*>(type_data), outline, reinforcement, options,
                                       mode, type_word, factor);
}

int Z2_Strain(Querschnitt* q, const double* forces, double* strain) {
  const Schnittgroessen F{forces[0], forces[1], forces[2], 0.0};
  // A section that gives compression only (cracked concrete without
  // reinforcement) balances no pull: the search could only fail, slowly, at
  // every point of every member the engine asks.
  if (Gleichgewicht_Unerreichbar(q, F, 1.0, kZ2Solver)) return 0;
  Gleichgewichtsergebnis r{};
  // strain is written only on success. Its order theta, eps, kappa is the one Z2_Resultants
  // expects, so a strain found here can be passed straight on.
  if (!Calc_Dehnungszustand_Iterativ(q, &F, 1.0, &kZ2Solver, &r, 0)) return 0;
  strain[0] = r.ebene.theta, strain[1] = r.ebene.eps, strain[2] = r.ebene.kappa;
  return 1;
}

// The load factor at failure; 1e30 when the forces never reach the limits.
int Z2_Safety(Querschnitt* q, const double* forces, double* safety) {
  const Schnittgroessen F{forces[0], forces[1], forces[2], 0.0};
  Grenzlastergebnis r{};
  // If the search fails, safety keeps the caller's value.
  if (!Calc_Sicherheit(q, &F, 1.0, &kZ2Solver, &r, 0)) return 0;
  *safety = r.lambda >= 1e10 ? 1e30 : r.lambda;
  return 1;
}

int Z2_Resultants(Querschnitt* q, const double* strain, double* out) {
  const Dehnungsebene e{strain[0], strain[1], strain[2], 0.0};
  Schnittgroessen_Tangente t{};
  if (!Calc_Querschnitt_Tangente(q, &e, 1.0, &t)) return 0;
  // out needs room for 20 values: N, My, Mz and T, followed by the 16 entries of the tangent
  // matrix.
  out[0] = t.N, out[1] = t.My, out[2] = t.Mz, out[3] = t.T;
  std::copy(t.k, t.k + 16, out + 4);
  return 1;
}

int Z2_Factor(Querschnitt* q, const double* forces, const double* range, double tolerance, int steps,
              double* factor, int* status) {
  const Schnittgroessen F{forces[0], forces[1], forces[2], 0.0};
  const Bewehrungsgrenzen g{range[0], range[1], range[2], range[3]};
  const Iterationsparameter par{tolerance, steps};
  Bewehrungsergebnis r{};
  // Tolerance and step count come from the engine here, not from kZ2Solver. Factor and status are
  // filled in even if the search fails, so the status can be read in either case.
  const int ok = Calc_Bewehrungsfaktor(q, &F, &g, &par, &r);
  *factor = r.factor;
  *status = r.outcome;
  return ok;
}

int Z2_Area(Querschnitt* q, int mask, int subdivision, double* area) {
  Querschnittswerte w{};
  // area is written whatever the result, so the return value has to be tested before it is used.
  const int ok = Calc_Querschnittswerte(q, mask, subdivision, &w);
  *area = w.A;
  return ok;
}

// The general section as the output list's section graphic reads it:
// outlines as border points, bars with their diameters, line groups as
// chains of their lines' ends, circles; coordinates in m.
const Querschnitt* Z2_Q(const void* q) { return static_cast<const Querschnitt*>(q); }
// The graphic's function table passes sections as untyped pointers; the cast back is made in one
// place and relied on by all readers below.
const Querschnittsgruppe* Z2_Gruppe(const void* q, int g) { return Get_Querschnittsgruppe(Z2_Q(q), g); }
int Z2_Gruppen(const void* q) { return Count_Querschnittsgruppen(Z2_Q(q)); }
int Z2_Art(const void* q, int g) {
  const Querschnittsgruppe* gr = Z2_Gruppe(q, g);
  if (!gr) return 0;
  switch (gr->art) {
    case kPunktgruppe: return kBrandGruppeStaebe;
    case kFlaechengruppe: return kBrandGruppeFlaeche;
    case kLiniengruppe: return kBrandGruppeLinie;
    case kKreisgruppe: return kBrandGruppeKreis;
    default: return 0;
  }
}
// Three lines of a line group form a chain of 4 points, and no lines give 0 rather than 1. Circles
// also give 0, as they are read through Z2_Kreis.
int Z2_Punkte(const void* q, int g) {
  const Querschnittsgruppe* gr = Z2_Gruppe(q, g);
  if (!gr) return 0;
  if (gr->art == kPunktgruppe) return Count_Punktgruppe_Punkte(gr);
  if (gr->art == kFlaechengruppe) return Count_Flaechengruppe_Kanten(gr);
  if (gr->art == kLiniengruppe) {
    const int n = Count_Liniengruppe_Linien(gr);
    return n > 0 ? n + 1 : 0;
  }
  return 0;
}
// Point i of a group: a bar, an outline corner (its edge's start) or a
// line group's chain point (the starts of its lines and the last end).
const Querschnittsknoten* Z2_Knoten(const void* q, int g, int i) {
  const Querschnittsgruppe* gr = Z2_Gruppe(q, g);
  if (!gr) return nullptr;
  if (gr->art == kPunktgruppe) {
    const Punktgruppe_Eintrag* e = Get_Punktgruppe_Punkt(gr, i);
    return e ? e->knoten : nullptr;
  }
  if (gr->art == kFlaechengruppe) {
    const Querschnittskante* k = Get_Flaechengruppe_Kante(gr, i);
    return k ? k->anf : nullptr;
  }
  if (gr->art == kLiniengruppe) {
    // With three lines, i = 0, 1 and 2 give their starts and i = 3 the end of the last one. This
    // matches the n + 1 points that Z2_Punkte reports and supposes that each line begins where the
    // one before ends.
    const int n = Count_Liniengruppe_Linien(gr);
    const Liniengruppe_Eintrag* e = Get_Liniengruppe_Linie(gr, i < n ? i : n - 1);
    if (!e || !e->kante) return nullptr;
    return i < n ? e->kante->anf : e->kante->end;
  }
  return nullptr;
}
// A missing point is reported as 0, 0, so the reader always gets defined coordinates.
void Z2_Stab(const void* q, int g, int i, double* y, double* z) {
  const Querschnittsknoten* k = Z2_Knoten(q, g, i);
  *y = k ? k->y : 0.0;
  *z = k ? k->z : 0.0;
}
void Z2_Punkt(const void* q, int g, int i, int* nummer, double* y, double* z) {
  const Querschnittsknoten* k = Z2_Knoten(q, g, i);
  *nummer = k ? Get_Element_Nummer(k) : 0;
  Z2_Stab(q, g, i, y, z);
}
// A bar's diameter (cm) from its area (m²).
void Z2_Stab_Daten(const void* q, int g, int i, int* nummer, double* d) {
  // The area is turned into cm² first: 3.1416e-4 m² is 3.1416 cm², which gives a diameter of 2.0
  // cm. A missing bar or one without area has diameter 0.
  const Punktgruppe_Eintrag* e = Get_Punktgruppe_Punkt(Z2_Gruppe(q, g), i);
  *nummer = e && e->knoten ? Get_Element_Nummer(e->knoten) : 0;
  *d = e && e->flaeche > 0.0 ? std::sqrt(4.0 * e->flaeche * 1e4 / std::numbers::pi) : 0.0;
}
void Z2_Kreis(const void* q, int g, double* y, double* z, double* r_aussen, double* r_innen) {
  // The radius is taken by its amount, so its sign does not reach the graphic; the inner radius is
  // reported as 0.
  const Querschnittsgruppe* gr = Z2_Gruppe(q, g);
  *y = gr && gr->mitte ? gr->mitte->y : 0.0;
  *z = gr && gr->mitte ? gr->mitte->z : 0.0;
  *r_aussen = gr ? std::fabs(gr->radius) : 0.0;
  *r_innen = 0.0;
}
// Filled by position, so the functions must stay in the order of the structure's fields.
const Brand_Schnittquelle kZ2Schnitt = {
    {Z2_Gruppen, Z2_Art, Z2_Punkte, Z2_Stab}, Z2_Punkt, Z2_Stab_Daten, Z2_Kreis, nullptr, nullptr};

int Z2_Grafik(std::FILE* f, Querschnitt* q) { return Write_Querschnitt_Grafik(f, q, &kZ2Schnitt, 6.0); }

}  // namespace

void Install_Zustand2_Dienste() {
  // The kept state II sections are freed through the set-up's hook.
  Stbnw_Setup_State().delete_solmek = &Delete_Querschnitt;
  // Plain assignments into the shared table: installing twice only writes the same pointers again.
  Zustand2_Dienste& d = Zustand2_Dienste_State();
  d.build = &Z2_Build;
  d.strain = &Z2_Strain;
  d.safety = &Z2_Safety;
  d.resultants = &Z2_Resultants;
  d.factor = &Z2_Factor;
  d.area = &Z2_Area;
  d.graphic = &Z2_Grafik;
  d.abort_requested = &Calc_Abort_Request;
  d.show = [](const char* text) { Show_Calc_Message(3, 1, text); };
  // An origin of null gives 0 and leaves number and index untouched; otherwise origin must point
  // to a Lastkollektiv, as the cast is not checked.
  d.collective = [](const void* origin, int* number, int* index) {
    const auto* lk = static_cast<const Lastkollektiv*>(origin);
    if (!lk) return 0;
    *number = lk->head.number;
    *index = Index_Of_Lk_Result(lk);
    return 1;
  };
}
