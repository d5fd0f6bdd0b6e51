// Temperature profile of a verification section and its hot section.
#include "vank/Stbnw/stbnw2a_brand.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "btnfelka2/stbemop.h"
#include "itools/compfile.h"
#include "itools/ioliwrt.h"
#include "material/brandplot.h"
#include "material/brandprofil.h"
#include "material/heiss.h"
#include "material/tprofil.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"
#include "stbem/nachweistyp.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_bau.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/stbnwpkt.h"

namespace {

// State that outlives a single call: the copy of the last computed grid and the switch for
// splitting line groups. Calc_Temperaturprofil_Nachweis replaces the grid, Build_Heiss_Querschnitt
// reads both, and the callback registered below puts both back to their defaults.
struct Brand_Modul {
  Nw_Temperaturgitter_Kopie grid;
  int split_lines = 1;
};
// A function-local static is built on first use, so the state exists even when another file's
// static initialiser asks for it first.
Brand_Modul& Brand() {
  static Brand_Modul m;
  return m;
}
// The points come from calloc, so they are released with free. Resetting the whole struct clears
// count and pointer together, which makes a second call harmless because free accepts null.
void Brand_Free_Grid() {
  Brand_Modul& m = Brand();
  std::free(m.grid.points);
  m.grid = Nw_Temperaturgitter_Kopie{};
}
const int kBrandReset = Register_State_Reset([] {
  Brand_Free_Grid();
  Brand().split_lines = 1;
});

// The page a type code reads (1 DIN 1045-1, 2 EC 2), 0 for the codes
// without a hot method (61-69, 91-99) and invalid codes.
int Brand_Seite(int code) {
  // kind goes in as the code and is read back decoded; a 0 counts as invalid.
  int kind = code, f60 = 0, ec2 = 0, f90 = 0;
  Decode_Nachweistyp(&kind, &f60, &ec2, nullptr, &f90);
  if (kind == 0 || f60 || f90) return 0;
  return ec2 ? 2 : 1;
}

// The DIN page takes the German annex values (variant 1) while the hot
// values are read; the active set is restored afterwards.
struct Brand_Anhang {
  // Stays null for page 2 or when there is no parameter set, and the destructor then restores
  // nothing.
  EC2_Params* active = nullptr;
  EC2_Params saved{};
  // Overwrites the active set in place, so the object must be created before anything that reads
  // Get_NAD_EC2, such as Brand_Hochfest, and must live until the last such read. The copy into
  // saved has to come before the initialisation, which destroys the old values.
  explicit Brand_Anhang(int page) {
    if (page != 1) return;
    active = Get_NAD_EC2();
    if (!active) return;
    Copy_EC2_Params(&saved, active);
    Init_EC2_Params_By_Norm(1, active);
    Set_EC2_Params_Variant(active, 1);
  }
  // Runs on every return path of the functions that hold the object, so their early returns need
  // no restore of their own.
  ~Brand_Anhang() {
    if (active) Copy_EC2_Params(active, &saved);
  }
  // A copy would restore the same set a second time, possibly over values changed in between, so
  // copying is ruled out.
  Brand_Anhang(const Brand_Anhang&) = delete;
  Brand_Anhang& operator=(const Brand_Anhang&) = delete;
};

// The fire arrays are indexed by the option numbers directly, up to 20, hence 21 entries.
// Everything starts at zero.
struct Brand_Seitenwerte {
  int fire_int[21] = {};
  double fire_real[21] = {};
  double fck = 0, ecm = 0, n = 0;
  double fyk = 0, ftk = 0, eps_su = 0, es = 0;
};

// Takes fire options and material values from the same page, so that DIN and EC 2 values never mix
// in one law.
Brand_Seitenwerte Brand_Werte(const Stbemop& o, int page) {
  Brand_Seitenwerte w;
  Get_Brand_Optionen(&o, page, w.fire_int, w.fire_real);
  if (page == 1) {
    w.fck = o.din_fck, w.ecm = o.din_ecm, w.n = o.din_n;
    w.fyk = o.din_fyk, w.ftk = o.din_ftk, w.eps_su = o.din_eps_su, w.es = o.din_es;
  } else {
    w.fck = o.ec2_fck, w.ecm = o.ec2_ecm, w.n = o.ec2_n;
    w.fyk = o.ec2_fyk, w.ftk = o.ec2_ftk, w.eps_su = o.ec2_eps_su, w.es = o.ec2_es;
  }
  return w;
}

// The high-strength class of the annex for a concrete above C50/60, else 0.
int Brand_Hochfest(double fck) {
  // The limit lies just under 55, so a strength of 55 that carries a small rounding error still
  // counts as high-strength, while 50 gives 0. The class comes from the set active at the time of
  // the call, which for page 1 is the one Brand_Anhang installs.
  const EC2_Params* p = Get_NAD_EC2();
  return p && fck > 54.9 ? p->hsc_class_fi : 0;
}

// Option word 2 of the hot laws: the verification's, else the program's
// point-value flag.
int Brand_Wort2(const Stb_Nachweis& nw) {
  return nw.settings[2] ? nw.settings[2] : (Stb_Punkt_Umgebung_State().point_value_flag ? 1 : 0);
}

}  // namespace

// The reference stays valid, but the points pointer in it changes or becomes null with each new
// profile calculation.
const Nw_Temperaturgitter_Kopie& Nw_Temperaturgitter() { return Brand().grid; }
void Free_Nw_Temperaturgitter() { Brand_Free_Grid(); }
// Hands out the stored switch itself, so callers change the setting by assigning to the result.
int& Heiss_Linien_Teilen() { return Brand().split_lines; }

// Fills a profile request from the page's options, has it computed and keeps a copy of the grid.
// When the page gives the temperatures, or fire design is off, it answers 1 with count 0 and a
// null grid, so callers must not take 1 as proof of a grid.
int Calc_Temperaturprofil_Nachweis(const Stb_Nachweis* nw, const Stbemop* options, int kind, double dim1,
                                   double dim2, int* count, const Temperaturpunkt** grid, int* rotation,
                                   double* temperature, double* reductions) {
  if (count) *count = 0;
  if (grid) *grid = nullptr;
  if (rotation) *rotation = 0;
  if (temperature) *temperature = 0.0;
  if (reductions) std::fill(reductions, reductions + 4, 0.0);
  // The old grid goes before the arguments are checked. A grid pointer from an earlier call is
  // therefore dead after this one, even when the answer is 0 or -2.
  Brand_Free_Grid();
  if (!nw || !options) return 0;
  if (nw->settings[0] == 2 || nw->settings[1] == 4 || nw->settings[1] == 5) return -2;
  const int page = Brand_Seite(nw->code);
  if (page == 0) return 0;
  Brand_Anhang anhang(page);
  const Brand_Seitenwerte w = Brand_Werte(*options, page);
  const bool fire = w.fire_int[1] != 0;
  // Given temperatures, or no fire design: the page's values, no profile.
  if (!fire || w.fire_int[2]) {
    // Without fire design the section stays at 20 degrees and loses nothing at its faces. Given
    // reductions are in cm and apply to all four faces alike: 2.5 becomes 0.025 m.
    if (temperature) *temperature = fire ? w.fire_real[10] : 20.0;
    if (reductions) std::fill(reductions, reductions + 4, fire ? w.fire_real[12] * 0.01 : 0.0);
    return 1;
  }
  Temperaturprofil p{};
  const bool round = kind == kNwKreis || kind == kNwKreisring;
  p.form = round ? 1 : 0;
  p.branddauer = w.fire_int[4];
  p.zuschlag = w.fire_int[7];
  p.zonen = w.fire_int[8];
  // The request works in cm while the section is in m: sides of 0.30 and 0.50 become 30 and 50.
  // For round sections the two values are the inner and outer radius, not width and height.
  p.breite = dim1 * 100.0;
  p.hoehe = dim2 * 100.0;
  p.seiten = w.fire_int[5];
  p.lambda_oben = w.fire_int[3];
  p.feinheit = w.fire_int[9];
  p.methode = w.fire_int[13];
  p.feuchte = w.fire_real[6];
  p.dichte = w.fire_real[20];
  p.krit_temperatur = w.fire_real[17];
  p.option = nw->settings[1];
  // Option words 0 and 2 count as a column here, which decides below between k_fi_col and
  // k_fi_beam.
  p.stuetze = (nw->settings[1] == 0 || nw->settings[1] == 2) ? 1 : 0;
  p.ausgabe = nw->settings[0] != 0 ? 1 : 0;
  p.alpha_c = 25.0;
  p.emissivitaet = 0.7;
  p.festigkeitsklasse = Brand_Hochfest(w.fck);
  // Must run while anhang is alive, so that page 1 gets its own annex values. Without a parameter
  // set these fields keep the zeros from the initialisation of p.
  if (const EC2_Params* e = Get_NAD_EC2()) {
    p.nad_lambda_modus = e->conductivity_mode;
    p.lambda_faktor = e->conductivity_x;
    p.schadensfaktor = p.stuetze ? e->k_fi_col : e->k_fi_beam;
  }
  p.nad_option = 1;
  // A temperature computation the user cancels (-1) ends the run: its
  // request makes the next line written abort.
  const Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
  if (u.request_abort) u.request_abort(0);
  const int result = Calc_Temperaturprofil(&p);
  if (result == -1 && u.request_abort) u.request_abort(1);
  int ok = result > 0 ? 1 : 0;
  const Temperaturgitter& g = p.gitter;
  if (ok && g.anzahl > 0 && g.punkte) {
    Brand_Modul& m = Brand();
    // The points in p are released by Clear_Temperaturprofil below, so the caller gets a copy that
    // lives until the next calculation, Free_Nw_Temperaturgitter or a state reset.
    m.grid.points = static_cast<Temperaturpunkt*>(std::calloc(static_cast<size_t>(g.anzahl), sizeof(Temperaturpunkt)));
    if (m.grid.points) {
      std::copy(g.punkte, g.punkte + g.anzahl, m.grid.points);
      m.grid.count = g.anzahl;
      m.grid.rotation = g.drehung;
      m.grid.number = nw->number;
    } else {
      // Without memory for the copy the whole call fails, and the outputs keep the zeros set at
      // the start.
      ok = 0;
    }
  }
  if (ok) {
    if (count) *count = Brand().grid.count;
    if (grid) *grid = Brand().grid.points;
    if (rotation) *rotation = g.drehung;
    if (temperature) *temperature = p.theta_bezug;
    if (reductions) {
      // The order is bottom, right, top, left, as Build_Heiss_Querschnitt applies it. Only faces
      // whose bit is set in the page's face mask are reduced: mask 0x9 with 3.0 cm gives 0.03, 0,
      // 0, 0.03 m.
      static constexpr int kFace[4] = {0x8, 0x2, 0x4, 0x1};
      // A reduction entered on the page takes precedence over the computed one; values up to 0.001
      // cm count as not entered.
      const double r = w.fire_real[14] > 0.001 ? w.fire_real[14] : p.az;
      for (int i = 0; i < 4; ++i) reductions[i] = (w.fire_int[5] & kFace[i]) ? r * 0.01 : 0.0;
    }
  }
  // Comes last because g refers into p and both the rotation and the results are read from it
  // above.
  Clear_Temperaturprofil(&p);
  return ok;
}

int Temperaturprofil_Nachweis(const Stb_Nachweis* nw, const Stbemop* options, int kind, double dim1,
                              double dim2, int* count, const Temperaturpunkt** grid, int* rotation,
                              double* temperature, double* reductions) {
  // The outputs are already cleared when this fails, so the caller finds no leftovers from an
  // earlier verification.
  const int r =
      Calc_Temperaturprofil_Nachweis(nw, options, kind, dim1, dim2, count, grid, rotation, temperature, reductions);
  if (r == 1) return 1;
  if (r == 0) {
    const Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
    if (u.show) u.show("Abbruch der Berechnung, Temperaturprofil kann nicht erstellt werden");
  }
  return 0;
}

// Scales the cold concrete values with the factors at one temperature, theta. With a grid, the
// uneven heating enters separately as a curvature with its direction and as a mean strain.
// Compression is negative, hence the minus signs in the final call.
Spannungsdehnungslinie* Build_Heiss_Betonlinie(const Stb_Nachweis* nw, const Stbemop* options, double theta,
                                               int count, const Temperaturpunkt* grid, int rotation,
                                               double* value, double factor) {
  if (value) *value = 0.0;
  if (!nw || !options) return nullptr;
  const int page = Brand_Seite(nw->code);
  if (page == 0) return nullptr;
  Brand_Anhang anhang(page);
  const Brand_Seitenwerte w = Brand_Werte(*options, page);
  int word1 = nw->settings[1], word2 = nw->settings[2], word3 = nw->settings[3], aggregate = 0;
  if (w.fire_int[1]) {
    aggregate = w.fire_int[7];
    word2 = Brand_Wort2(*nw);
  } else {
    // Without fire design a nonzero word2 suppresses the thermal strain, and word3 = 1 selects law
    // kind 1 unless word1 is 2 or 3.
    word2 = word3 = 1;
  }
  double kc = 0, eps_c1 = 0, eps_cu1 = 0, eps_th = 0;
  Get_Beton_Heiss_Faktoren(theta, aggregate, Brand_Hochfest(w.fck), nw->settings[0], &kc, nullptr, &eps_c1,
                           &eps_cu1, &eps_th);
  const bool has_grid = count > 0 && grid;
  double kappa = 0, angle = 0, eps_field = 0;
  if (has_grid) {
    Calc_Temperaturfeld_Kennwerte(count, grid, rotation, aggregate, nullptr, &kappa, &angle);
    // The mean thermal strain along the middle line of the field.
    const double theta_m = Calc_Mitteltemperatur(count, grid, rotation, aggregate, 1);
    // The factor 1000 turns the strain into per mille.
    eps_field = 1000.0 * Get_Beton_Waermedehnung(theta_m, aggregate);
  }
  double curvature = 0, phi = 0, thermal = 0;
  // Word1 = 3 takes the field's values regardless of word2, word1 = 2 never does, and other values
  // do so only when word2 is 0. With a grid but a nonzero word2, curvature and thermal strain both
  // stay 0.
  const bool from_field = has_grid && (word1 == 3 || (word1 != 2 && !word2));
  if (word1 != 2 && from_field) {
    // The curvature is scaled by factor here, but the strain only in the final call; scaling
    // thermal here as well would apply factor twice.
    curvature = kappa * factor, phi = angle, thermal = eps_field;
  } else if (word1 != 2 && word1 != 3 && !has_grid) {
    thermal = word2 ? 0.0 : eps_th;
  }
  // With kc = 0.5 and a modulus of 30000 the result is 0.25 * 30000 = 7500.
  if (value) *value = kc * kc * w.ecm;
  // Word1 of 2 or 3 forces kind 2 whatever word3 says. Otherwise word3 = 1 gives kind 1, 0 gives
  // kind 2, and any other value gives 255.
  const int law_kind = (word1 == 2 || word1 == 3) ? 2 : word3 == 1 ? 1 : word3 == 0 ? 2 : 255;
  return New_Beton_Spannungsdehnungslinie(1, 30, kc * w.fck, -eps_c1, -eps_cu1, -thermal * factor, w.n, curvature,
                                          phi, law_kind);
}

// Finds the bar's temperature first, then takes one of two routes: a law made directly from
// reduced values, or a cold law whose stored values are replaced by hot ones.
Spannungsdehnungslinie* Build_Heiss_Stahllinie(const Stb_Nachweis* nw, const Stbemop* options, double dim1,
                                               double dim2, double y, double z, int count,
                                               const Temperaturpunkt* grid, int rotation, int, double factor) {
  if (!nw || !options) return nullptr;
  const int page = Brand_Seite(nw->code);
  if (page == 0) return nullptr;
  Brand_Anhang anhang(page);
  const Brand_Seitenwerte w = Brand_Werte(*options, page);
  const int word1 = nw->settings[1];
  int word2 = nw->settings[2], word3 = nw->settings[3], steel = 0, method = 1;
  double theta = 20.0;
  if (w.fire_int[1]) {
    // A method of 0 means the temperature is looked up in the grid. Any other value keeps the
    // page's steel temperature, matching the test by which Calc_Temperaturprofil_Nachweis skips
    // the profile.
    steel = w.fire_int[15], method = w.fire_int[2], theta = w.fire_real[11];
    word2 = Brand_Wort2(*nw);
  } else {
    word3 = word2 = 1;
  }
  if (method == 0) {
    // The grid is in cm and may be turned against the section, so the bar is converted and rotated
    // into the grid's frame before the lookup. Without the rotation the bar would read the
    // temperature of another place.
    double yy = y * 100.0, zz = z * 100.0;
    Rotate_Temperaturprofil_Punkt(&yy, &zz, rotation, 1, dim1 * 100.0, dim2 * 100.0);
    theta = Get_Temperatur_at_Punkt(yy, zz, count, grid);
  }
  const EC2_Params* e = Get_NAD_EC2();
  double ksy = 0, ksp = 0, kes = 0, eps_th = 0;
  Get_Stahl_Heiss_Faktoren(theta, steel, nw->settings[0], 0, e ? e->steel_class_fi : 0, &ksy, &ksp, &kes, &eps_th);
  double reduced = 0.0;
  if (word1 == 2) {
    // For word1 = 2 the thermal strain is dropped and the hot modulus is handed over in the
    // exponent slot instead; in the other cases that slot gets 0.
    eps_th = 0.0;
    reduced = kes * w.es;
  } else if (word2) {
    eps_th = 0.0;
  }
  if (word1 != 2 && word1 != 3 && word3 == 1)
    return New_Betonstahl_Spannungsdehnungslinie(1, 13, ksy * w.fyk, ksy * w.fyk, 50.0, -eps_th * factor,
                                                 kes * w.es, 0);
  if (word3 != 0 && word1 != 2 && word1 != 3) return nullptr;
  // Built with the cold values and then overwritten; the strain limit from the page does not
  // survive the assignments below.
  Spannungsdehnungslinie* l = New_Betonstahl_Spannungsdehnungslinie(1, 13, w.fyk, w.ftk, w.eps_su, 0.0, w.es, 5);
  if (!l) return nullptr;
  double* v = l->werte;
  // Strengths are stored a thousandfold: ksy = 0.6 and 500 give 300000. The slope below is stored
  // without that factor.
  v[kBetaD] = ksy * 1000.0 * w.fyk;
  v[kBetaZ] = ksp * 1000.0 * w.fyk;
  v[kEpsD] = 20.0;
  v[kEpsZ] = v[kEpsU] = 50.0;
  v[kEpsV] = -factor * eps_th;
  v[kExponent] = 1000.0 * reduced;
  v[kSteigung] = kes * w.es;
  return l;
}

namespace {

// The hot section under construction with its steel laws.
struct Heiss_Bau : Qs_Bau {
  const Stb_Nachweis* nw = nullptr;
  const Stbemop* options = nullptr;
  // d1 and d2 are the sizes for the profile request: inner and outer radius, or the two sides.
  double d1 = 0, d2 = 0, factor = 1;
  double frame_b = 0, frame_h = 0;  // the field's frame the bars are turned into
  int count = 0, rotation = 0;
  // Points into the kept grid copy and is not owned, so no new profile may be calculated while the
  // section is being built.
  const Temperaturpunkt* grid = nullptr;
  // Point and line groups are numbered separately, each from 1.
  int punkte = 0, linien = 0;

  // Makes a new law for the temperature at (y, z) and a group that uses it. Null means that one of
  // them could not be made.
  Querschnittsgruppe* Stahl(double y, double z, bool line) {
    Spannungsdehnungslinie* l =
        Linie(Build_Heiss_Stahllinie(nw, options, frame_b, frame_h, y, z, count, grid, rotation, 0, factor));
    if (!l) return nullptr;
    return Gruppe(line ? New_Liniengruppe(++linien, l) : New_Punktgruppe(++punkte, l));
  }
  void Staebe(const VerificationReinforcement& r, int mode) {
    for (int i = 0; i < std::min(r.bar_count, kNwMostBarGroups) && q; ++i) {
      const NwStabGruppe& s = r.bars[i];
      if (s.area_per < 0.0 || s.count < 1) continue;
      // The whole bar group shares one law, taken at its first bar, so the other bars get that
      // temperature too.
      Querschnittsgruppe* g = Stahl(s.y[0], s.z[0], false);
      for (int j = 0; g && q && j < std::min(s.count, kNwMostBars); ++j) {
        Querschnittsknoten* k = Knoten(s.y[j], s.z[j]);
        // Mode 1 uses the real area; otherwise each bar gets 0.0001.
        if (k && !Add_Punkt_to_Punktgruppe(g, k, mode == 1 ? s.area_per : 0.0001)) Fehler();
      }
    }
  }
};

}  // namespace

Querschnitt* Build_Heiss_Querschnitt(const Stb_Nachweis* nw, const VerificationOutline* o,
                                     const VerificationReinforcement* r, const Stbemop* options, int mode,
                                     double factor) {
  if (!nw || !o || !r || !options) return nullptr;
  if (o->kind != kNwRechteck && o->kind != kNwKreis && o->kind != kNwKreisring) return nullptr;
  const bool round = o->kind != kNwRechteck;
  Heiss_Bau b;
  b.nw = nw, b.options = options, b.factor = factor;
  double inner = 0.0, outer = 0.0;
  if (round) {
    outer = o->side2 / 2.0;
    if (o->kind == kNwKreisring && o->opening_count > 0 && o->opening_points[0] > 1) {
      const int half = o->opening_points[0] / 2;
      // The first point of the opening and the one half way round lie opposite each other, so
      // their distance is the inner diameter. With 24 points these are points 0 and 12; a distance
      // of 0.60 gives a radius of 0.30.
      inner = std::hypot(o->opening_y[half] - o->opening_y[0], o->opening_z[half] - o->opening_z[0]) / 2.0;
    }
    b.d1 = inner, b.d2 = outer;
    // A round field lies in the square of the outer diameter.
    b.frame_b = b.frame_h = 2.0 * outer;
  } else {
    b.d1 = b.frame_b = o->side1, b.d2 = b.frame_h = o->side2;
  }
  double theta = 0.0, red[4] = {};
  // Also succeeds with given temperatures. The grid is then empty, and the steel laws use the
  // page's temperature.
  if (Calc_Temperaturprofil_Nachweis(nw, options, o->kind, b.d1, b.d2, &b.count, &b.grid, &b.rotation, &theta,
                                     red) != 1)
    return nullptr;
  b.q = New_Querschnitt(1, 0);
  if (!b.q) return nullptr;
  Spannungsdehnungslinie* beton =
      b.Linie(Build_Heiss_Betonlinie(nw, options, theta, b.count, b.grid, b.rotation, nullptr, factor));
  if (!beton) return nullptr;
  if (round) {
    Querschnittsknoten* c = b.Knoten(0.0, 0.0);
    // A round section has one reduction for its whole circumference, taken from entry 0 of red.
    b.Gruppe(New_Kreisgruppe(1, beton, c, outer - red[0]));
    if (o->kind == kNwKreisring && inner > 0.0) {
      Querschnittsknoten* c2 = b.Knoten(0.0, 0.0);
      // The opening goes in as a second circle with a negative radius, and its edge is not
      // reduced.
      b.Gruppe(New_Kreisgruppe(2, beton, c2, -inner));
    }
    b.Staebe(*r, mode);
    // Round sections end here, so line groups are built for rectangles only.
    return b.q;
  }
  // Rectangle: the corners moved in by the reductions of the bottom, right,
  // top and left face.
  double y0 = o->y[0], y1 = o->y[0], z0 = o->z[0], z1 = o->z[0];
  for (int i = 1; i < std::min(o->count, kNwMostOutlinePoints); ++i) {
    y0 = std::min(y0, o->y[i]), y1 = std::max(y1, o->y[i]);
    z0 = std::min(z0, o->z[i]), z1 = std::max(z1, o->z[i]);
  }
  // For a section of 0.30 by 0.50 centred on the origin and reductions 0.03, 0.03, 0, 0.03, y runs
  // from -0.12 to 0.12 and z from -0.22 to 0.25.
  z0 += red[0], y1 -= red[1], z1 -= red[2], y0 += red[3];
  Querschnittsgruppe* f = b.Gruppe(New_Flaechengruppe(1, beton));
  Querschnittsknoten* k[4] = {b.Knoten(y0, z0), b.Knoten(y1, z0), b.Knoten(y1, z1), b.Knoten(y0, z1)};
  for (int i = 0; i < 4 && f && b.q; ++i)
    if (!Add_Kante_to_Flaechengruppe(f, b.Kante(k[i], k[(i + 1) % 4]))) b.Fehler();
  b.Staebe(*r, mode);
  for (int i = 0; i < std::min(r->line_count, kNwMostLineGroups) && b.q; ++i) {
    const NwLinienGruppe& s = r->lines[i];
    if (s.area_per < 0.0 || s.count < 1) continue;
    if (Heiss_Linien_Teilen()) {
      for (int j = 0; j < std::min(s.count, kNwMostLines) && b.q; ++j) {
        const double len = std::hypot(s.ye[j] - s.ys[j], s.ze[j] - s.zs[j]);
        for (int t = 0; t < 10 && b.q; ++t) {
          // The bars sit at the middle of each tenth, from 0.05 to 0.95 of the line, and each gets
          // the law for the temperature at its own place.
          const double a = 0.05 + 0.1 * t;
          const double y = s.ys[j] + a * (s.ye[j] - s.ys[j]), z = s.zs[j] + a * (s.ze[j] - s.zs[j]);
          Querschnittsgruppe* g = b.Stahl(y, z, false);
          Querschnittsknoten* n = b.Knoten(y, z);
          // The ten bars together carry the line's area: 2 m with 0.001 per metre gives 0.0002
          // each. In the other modes ten times 0.00001 makes the same 0.0001 per line as in the
          // unsplit case.
          if (g && n && !Add_Punkt_to_Punktgruppe(g, n, mode == 1 ? len * s.area_per * 0.1 : 0.00001)) b.Fehler();
        }
      }
      continue;
    }
    // Unsplit, the whole group has a single law, taken at the middle of its first line.
    Querschnittsgruppe* g = b.Stahl((s.ys[0] + s.ye[0]) / 2.0, (s.zs[0] + s.ze[0]) / 2.0, true);
    Querschnittsknoten* prev = b.Knoten(s.ys[0], s.zs[0]);
    for (int j = 0; g && j < std::min(s.count, kNwMostLines) && b.q; ++j) {
      const double len = std::hypot(s.ye[j] - s.ys[j], s.ze[j] - s.zs[j]);
      // Skips lines without length, which would otherwise divide by zero in the area below.
      if (len <= 0.0) continue;
      Querschnittsknoten* n = b.Knoten(s.ye[j], s.ze[j]);
      Querschnittskante* e = b.Kante(prev, n);
      if (e && !Add_Linie_to_Liniengruppe(g, e, mode == 1 ? s.area_per : 0.0001 / len)) b.Fehler();
      // The lines form a chain: each edge starts at the end node of the one before, so a line must
      // begin where its predecessor ended.
      prev = n;
    }
  }
  return b.q;
}

int Print_Temperaturprofil(FILE* f, const char* indent, int count, const Temperaturpunkt* grid, int rotation,
                           int, const void*) {
  if (!f || count < 1 || !grid) return 0;
  std::fputs("#END_OF_TEXT\n", f);
  OLI_setYPositionCM(f, 1, -0.5f);
  OLI_reserveSpaceCM(f, 8.0f);
  // The position is stored before the picture is written and restored afterwards, so that the cut
  // can start at the same height, to the right of the 8 cm box.
  const int slot = Oli_Store_Position(f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
  std::fprintf(f, " %sTemperaturprofil (um %d° gedreht):\n", indent ? indent : "", rotation);
  std::fputs("#END_OF_TEXT\n", f);
  OLI_setYPositionCM(f, 1, -0.8f);
  // The largest scale that fits the 8 cm box: a fixed scale below 1 would
  // be larger than 1:1, which the picture refuses.
  Write_Temperaturprofil_Grafik(f, 0.0, 8.0, 8.0, count, grid, rotation, 0, 0, nullptr);
  Oli_Restore_Position(f, slot);
  OLI_setMarginsCM(f, 1, 8.0f, 0.0f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
  std::fputs("   Horizontalschnitt durch das Temperaturprofil:\n\n", f);
  std::fputs("#END_OF_TEXT\n", f);
  double z_min = grid[0].z, z_max = grid[0].z;
  for (int i = 1; i < count; ++i) z_min = std::min(z_min, grid[i].z), z_max = std::max(z_max, grid[i].z);
  // The cut runs at mid-height of the grid: z from 0 to 50 gives 25.
  Write_Temperaturverlauf_Plot(f, 8.0, count, grid, (z_min + z_max) / 2.0);
  // The margin set for the cut must be taken back, or the text that follows would stay indented.
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  OLI_setYPositionCM(f, 4, 0.0f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
  return 1;
}

int Print_Temperaturprofil_Entry(FILE* f, const char* indent, int count, const Temperaturpunkt* grid,
                                 int rotation, int colour_mode, const void* palette) {
  return Print_Temperaturprofil(f, indent, count, grid, rotation, colour_mode, palette);
}

namespace {
constexpr const char* kHotDatei = "_HOT.EIN";
}

int Read_HOT_Datei() {
  FILE* f = Open_Component_File(kHotDatei, "r");
  if (!f) return 0;
  const int ok = Read_Temperaturprofil_Bloecke(f);
  // Closed before a possible removal, since some platforms refuse to delete an open file.
  std::fclose(f);
  if (!ok) Remove_Component_File(kHotDatei);
  return ok ? 1 : 0;
}

int Write_HOT_Datei() {
  FILE* f = Open_Component_File(kHotDatei, "w");
  if (!f) return 0;
  const int ok = Write_Temperaturprofil_Bloecke(f);
  // Buffered data may reach the disk only on closing, so a failing fclose counts as a failed write
  // just like an error in the blocks.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    Remove_Component_File(kHotDatei);
    return 0;
  }
  return 1;
}

void Remove_HOT_Datei() { Remove_Component_File(kHotDatei); }

// Reads only the leading number and leaves the file in place even when that number is unusable,
// unlike Read_HOT_Datei.
int Read_HOT_Zahl() {
  FILE* f = Open_Component_File(kHotDatei, "r");
  if (!f) return 0;
  // As long: a count beyond int is no count, not some other number.
  long n = 0;
  if (std::fscanf(f, "%ld", &n) != 1 || n < INT_MIN || n > INT_MAX) n = 0;
  std::fclose(f);
  return static_cast<int>(n);
}
