/*
 * Keeps one foundation as the module's current record and derives from it what the checks read:
 * equivalent side lengths, area, influence depth, soil list and earth resistance.
 * Set_Fundament_Aktuell copies the record, works out the geometry, builds the soil list and then
 * computes the earth resistance from that list, in this order. The Mean_ functions, the overburden
 * stress and the system stiffness all read the same soil list, so their results depend on which
 * call built it last. Records own their outline and layer arrays, which is why they are copied and
 * freed through the functions here.
 */
#include "geotech/fundament.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "geotech/erddruck_regel.h"
#include "geotech/schichttab.h"
#include "geotech/bodenops.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "platform/vukstate.h"

// Layers and soil entries are moved as raw bytes between these structs and arrays of doubles, so
// sizes and offsets have to agree exactly.
static_assert(sizeof(Fundament_Schicht) == kFundamentSchicht * sizeof(double),
              "a layer fills one stride of the checks' layer table");
static_assert(offsetof(Fundament_Schicht, Dicke) == kFundamentKopf * sizeof(double),
              "the values follow the 32-byte name");
static_assert(sizeof(Erddruck_Bodenschicht) == kSchichttabelleFelder * sizeof(double),
              "an entry of the soil list is an entry of the layer table");

namespace {

// The two flags in cur tell whether the record and the earth pressure problem hold anything to
// free; the output is freed without a flag.
struct Fundament_Modul {
  Fundament_Aktuell cur;
  const Fundament* source = nullptr;  // the record made current last
  void Release() {
    if (cur.has_record) Free_Fundament(&cur.f);
    if (cur.has_problem) Free_Erddruck_Problem(&cur.Problem);
    Free_Erddruck_Ausgabe(&cur.Ausgabe);
  }
  void Reset() {
    // Has to come before cur is overwritten, or the pointers to the owned arrays would be lost.
    Release();
    cur = Fundament_Aktuell{};
    source = nullptr;
  }
};
Fundament_Modul g_fundament;
// Initialised for its side effect, the registration of the reset; Init_Fundament mentions the
// constant only so that it counts as used.
const int kFundamentRegistered = Register_State_Reset([] { g_fundament.Reset(); });

void Fundament_Alloc_Outline(Fundament* f, int n) {
  f->X_Werte = static_cast<double*>(Tool_Realloc(f->X_Werte, static_cast<long>(sizeof(double)) * n, 1));
  f->Y_Werte = static_cast<double*>(Tool_Realloc(f->Y_Werte, static_cast<long>(sizeof(double)) * n, 1));
}

// Forms 0 to 2 (circle, strip, rectangle) need one entry in each outline array. From 3 on, Form is
// itself the number of corners, so Form 5 means five entries.
int Fundament_Outline_Count(const Fundament* f) { return f->Form >= 3 ? f->Form : 1; }

// Mean of one field of the current soil list.
double Fundament_Mean(double h, double t, double Erddruck_Bodenschicht::*field) {
  // Thickness and the chosen field are split into two parallel arrays for the averaging. An empty
  // list gives 0.0, which Calc_Systemsteifigkeit takes as the sign that there is no soil.
  const std::vector<Erddruck_Bodenschicht>& soil = g_fundament.cur.Boden;
  if (soil.empty()) return 0.0;
  std::vector<double> thickness, values;
  for (const Erddruck_Bodenschicht& s : soil) {
    thickness.push_back(s.Dicke);
    values.push_back(s.*field);
  }
  return Mean_Over_Schichten(h, t, static_cast<int>(soil.size()), thickness.data(), values.data());
}

}  // namespace

const Fundament_Aktuell& Get_Fundament_Aktuell() { return g_fundament.cur; }

Fundament_Schicht* Init_Fundament_Schicht(Fundament_Schicht* s) {
  // Clears the rest of the name and the fields not set below, as layers are later copied byte by
  // byte.
  std::memset(s, 0, sizeof *s);
  std::strcpy(s->Name, "Schicht");
  s->Dicke = 99.0;
  s->Wichte = 20.0;
  s->Wichte_Auftrieb = 11.0;
  s->Reibungswinkel = 27.5;
  s->Kohaesion = 0.0;
  s->Querdehnzahl = -1.0;
  s->Zusatzwert = -1.0;
  s->Wandreibungswinkel = -1.0;
  s->Reserve = 1.0;
  s->Steifemodul = 9000.0;
  return s;
}

void Init_Fundament(Fundament* f) {
  (void)kFundamentRegistered;
  // Treats the record as raw memory: the outline pointers become null so that the reallocation
  // below starts afresh. A record that already owns arrays must go through Free_Fundament first,
  // or they leak.
  std::memset(f, 0, sizeof *f);
  f->Norm = 1;
  f->Zeichen_N = 'N';
  f->Zeichen_M = 'M';
  f->Form = 1;
  Fundament_Alloc_Outline(f, 1);
  f->X_Werte[0] = f->Y_Werte[0] = 1.0;
  f->Hoehe = 1.0;
  f->Wichte_Beton = 25.0;
  f->E_Modul = 28309400.0;
  f->Querdehnzahl = 0.25;
  f->Gruendungstiefe = 1.0;
  f->Wichte_Hinterfuellung = 19.0;
  f->Anzahl_Schichten = 1;
  f->Schichten = static_cast<Fundament_Schicht*>(Tool_Realloc(nullptr, sizeof(Fundament_Schicht), 1));
  Init_Fundament_Schicht(f->Schichten);
  f->Grundwasser = 99.0;
  f->Erdwiderstand_Art = 0;
  f->Grenzwinkel_gekruemmt = 30.0;
  f->Wandreibung_Art = 1;
  f->Wandreibung_Faktor = 2.0 / 3.0;
  f->Kohaesion_Prozent = 50;
}

// Releases the owned arrays but not the record itself. Form 0 also denotes the circle, so a freed
// record has to be initialised again before it is made current.
void Free_Fundament(Fundament* f) {
  Tool_Free(&f->X_Werte);
  Tool_Free(&f->Y_Werte);
  Tool_Free(&f->Schichten);
  f->Form = 0;
  f->Anzahl_Schichten = 0;
}

// Deep copy into a record that must already be initialised or zeroed, because its own arrays are
// reused and resized.
void Copy_Fundament(Fundament* dst, const Fundament* src) {
  if (dst == src) return;
  // The struct assignment would replace these pointers with those of the source; both records
  // would then own the same arrays and the old ones would be lost.
  double* x = dst->X_Werte;
  double* y = dst->Y_Werte;
  Fundament_Schicht* layers = dst->Schichten;
  *dst = *src;
  dst->X_Werte = x;
  dst->Y_Werte = y;
  dst->Schichten = layers;
  const int n = Fundament_Outline_Count(src);
  Fundament_Alloc_Outline(dst, n);
  if (src->X_Werte) std::memcpy(dst->X_Werte, src->X_Werte, sizeof(double) * n);
  if (src->Y_Werte) std::memcpy(dst->Y_Werte, src->Y_Werte, sizeof(double) * n);
  // A negative count copies no layers, and room for at least one layer is requested even then.
  const int m = std::max(src->Anzahl_Schichten, 0);
  dst->Schichten = static_cast<Fundament_Schicht*>(
      Tool_Realloc(dst->Schichten, static_cast<long>(sizeof(Fundament_Schicht)) * std::max(m, 1), 1));
  if (m > 0 && src->Schichten) std::memcpy(dst->Schichten, src->Schichten, sizeof(Fundament_Schicht) * m);
}

Fundament_Last* Init_Fundament_Last(Fundament_Last* l) {
  *l = Fundament_Last{0, 0, 0, 0, 0, -1.0};
  return l;
}

Fundament_Beiwerte* Init_Fundament_Beiwerte(Fundament_Beiwerte* b) {
  std::fill(std::begin(b->Werte), std::end(b->Werte), 1.0);
  return b;
}

Gleit_Optionen* Init_Gleit_Optionen(Gleit_Optionen* o) {
  *o = Gleit_Optionen{0.0, 0.0, 0, 20.0, 1.0, 0, nullptr, 1};
  return o;
}

Verschiebung_Optionen* Init_Verschiebung_Optionen(Verschiebung_Optionen* o) {
  *o = Verschiebung_Optionen{0.0, 0.0, 0, 20.0, 0, 1, nullptr, 1};
  return o;
}

Sohldruck_Optionen* Init_Sohldruck_Optionen(Sohldruck_Optionen* o) {
  *o = Sohldruck_Optionen{0.0, 0.0, 0.0, 0, nullptr, 1};
  return o;
}

const Erddruck_Bodenschicht* Build_Erddruck_Bodenschichten(int n, const Fundament_Schicht* layers, double z_w,
                                                           double z_min) {
  std::vector<Erddruck_Bodenschicht>& soil = g_fundament.cur.Boden;
  // Cleared before the arguments are checked, so a call without layers leaves no soil from an
  // earlier foundation behind.
  soil.clear();
  if (n <= 0 || !layers) return nullptr;
  // Taken from the current record, which is why Set_Fundament_Aktuell copies the record before it
  // builds the list.
  Set_Fundament_Standardfaktor(g_fundament.cur.f.Wandreibung_Faktor);
  // The layer table reads the layers as its array of doubles.
  std::vector<double> flat(static_cast<size_t>(n) * kFundamentSchicht);
  std::memcpy(flat.data(), layers, sizeof(Fundament_Schicht) * n);
  Schichttabelle_Bis_Tiefe(n, flat.data(), z_w, z_min);
  const Schichttabelle* t = Get_Schichttabelle();
  soil.resize(static_cast<size_t>(t->count));
  if (t->count > 0) std::memcpy(soil.data(), t->entries, sizeof(Erddruck_Bodenschicht) * t->count);
  // Points to the deepest entry inside the module's own vector, so it holds only until the list is
  // next rebuilt or cleared.
  return soil.empty() ? nullptr : &soil.back();
}

// On the first call, makes a default record current so that later readers find defined values.
void Ensure_Fundament_Modul() {
  Fundament_Aktuell& c = g_fundament.cur;
  if (!c.Erster_Aufruf) return;
  Fundament f;
  Init_Fundament(&f);
  Set_Fundament_Aktuell(&f, 0, -1);
  Free_Fundament(&f);
  // The source was the local record above. Its address may be reused by another record, which
  // would then wrongly pass for the current one.
  g_fundament.source = nullptr;
  c.Erster_Aufruf = 0;
}

int Set_Fundament_Aktuell(Fundament* f, int numbering, int message_list) {
  Fundament_Aktuell& c = g_fundament.cur;
  // Zeroed before the first copy, since Copy_Fundament resizes whatever arrays the target's
  // pointers name.
  if (!c.has_record) {
    std::memset(&c.f, 0, sizeof c.f);
    c.has_record = true;
  }
  Copy_Fundament(&c.f, f);
  c.Nummerierung = numbering;
  c.Meldeliste = message_list;
  std::snprintf(c.Symbol_N, sizeof c.Symbol_N, "%c", f->Zeichen_N);
  std::snprintf(c.Symbol_M, sizeof c.Symbol_M, "%c", f->Zeichen_M);
  std::snprintf(c.Symbol_M0x, sizeof c.Symbol_M0x, "%c╬\\0,x╬r", f->Zeichen_M);
  std::snprintf(c.Symbol_M0y, sizeof c.Symbol_M0y, "%c╬\\0,y╬r", f->Zeichen_M);
  c.Drehwinkel = 0.0;
  const double T = f->Gruendungstiefe;
  if (f->Form == 0) {
    const double r = f->X_Werte[0];
    // For the circle a and b hold the radius, not the diameter; Calc_Systemsteifigkeit doubles it.
    c.a = c.b = r;
    c.Flaeche = M_PI * r * r;
    c.h = 4.0 * r;
  } else if (f->Form == 1) {
    // The strip counts as endlessly long, and its area is taken per unit of length. With b = 1 and
    // T = 1 the area is 1 and h is 3.
    c.a = 1e100;
    c.b = f->Y_Werte[0];
    c.Flaeche = c.b;
    c.h = 2.0 * c.b + T;
  } else if (f->Form == 2) {
    c.a = f->X_Werte[0];
    c.b = f->Y_Werte[0];
    c.Flaeche = c.a * c.b;
    // Twice the longer side below the base: sides of 2 and 3 with T = 1 give h = 7.
    c.h = 2.0 * std::max(c.a, c.b) + T;
  } else {
    // The caller's corners move to the centroid; the current copy keeps
    // them as given.
    Polygon_Equivalent_Rectangle(f->Form, f->X_Werte, f->Y_Werte, &c.a, &c.b, &c.Drehwinkel);
    c.Flaeche = Polygon_Area(f->Form, f->X_Werte, f->Y_Werte);
    c.h = 2.0 * std::max(c.a, c.b) + T;
  }
  // The list is requested down to a depth of at least 100, even when h is only 3.
  if (f->Mit_Boden && f->Anzahl_Schichten > 0)
    Build_Erddruck_Bodenschichten(f->Anzahl_Schichten, f->Schichten, f->Grundwasser, std::max(c.h, 100.0));
  else
    c.Boden.clear();
  // The resistance acts over the height of the foundation body, cut off at ground level: T = 1 and
  // Hoehe = 1.5 give the range 0 to 1, not -0.5 to 1. It reads the copied record and the soil
  // list, so both must be in place.
  const int result = Calc_Fundament_Erdwiderstand(std::max(T - f->Hoehe, 0.0), T, &c.E_ph, &c.z_E);
  // The caller's flag lets Ensure_Fundament_Aktuell skip the work next time. Whoever changes the
  // record afterwards has to clear it, or the old values stay in use.
  f->Vorbereitet = 1;
  c.f.Vorbereitet = 1;
  g_fundament.source = f;
  return result;
}

int Ensure_Fundament_Aktuell(Fundament* f, int numbering, int message_list) {
  Ensure_Fundament_Modul();
  // A prepared record is current only while no other one was made current
  // since; otherwise the checks would read the other foundation.
  if (f->Vorbereitet && g_fundament.source == f) return f->Vorbereitet;
  return Set_Fundament_Aktuell(f, numbering, message_list);
}

// Set_Fundament_Aktuell leaves this index alone, so it outlives a change of foundation until it is
// set again or the module is reset.
int Get_Massgebendes_Kollektiv() { return g_fundament.cur.Massgebend; }
void Set_Massgebendes_Kollektiv(int index) { g_fundament.cur.Massgebend = index; }

int Calc_Fundament_Erdwiderstand(double z_top, double z_bottom, double* E_ph, double* z_E) {
  Fundament_Aktuell& c = g_fundament.cur;
  *E_ph = *z_E = 0.0;
  if (c.Boden.empty()) return 0;
  const Fundament& f = c.f;
  // The previous problem and output are released before the new ones are set up; has_problem then
  // marks the new problem for release.
  if (c.has_problem) Free_Erddruck_Problem(&c.Problem);
  Free_Erddruck_Ausgabe(&c.Ausgabe);
  const int n = static_cast<int>(c.Boden.size());
  Init_Erddruck_Problem(&c.Problem, 0, 0, n, nullptr);
  c.has_problem = true;
  Erddruck_Problem& p = c.Problem;
  p.Oberkante = 0.0;
  p.Grundwasser = f.Grundwasser;
  // Only kind 2 passes on the record's own limit angle, 30 by default, and selects the other
  // cohesion method; the remaining kinds use 99. Any value other than 1 or 2 sets the earth
  // pressure share to 0.
  if (f.Erdwiderstand_Art == 1) {
    p.Anteil_Erddruck = 1.0;
    p.Grenzwinkel_gekruemmt = 99.0;
  } else if (f.Erdwiderstand_Art == 2) {
    p.Anteil_Erddruck = 1.0;
    p.Grenzwinkel_gekruemmt = f.Grenzwinkel_gekruemmt;
    p.Kohaesion_Verfahren = 1;
  } else {
    p.Anteil_Erddruck = 0.0;
    p.Grenzwinkel_gekruemmt = 99.0;
  }
  p.Gleitflaechen_Verfahren = 1;
  for (int i = 0; i < n; ++i) {
    const Erddruck_Bodenschicht& s = c.Boden[static_cast<size_t>(i)];
    Erddruck_Schicht& e = p.Schichten[i];
    e.Dicke = s.Dicke;
    e.Reibungswinkel = s.Reibungswinkel;
    // The ground water already went into building the soil list, so its one unit weight serves
    // both above and below the water table.
    e.Wichte = e.Wichte_unter_Auftrieb = s.Wichte;
    e.K_vorgegeben = s.K_vorgegeben;
    // Only a percentage of the cohesion is counted: at the default 50, a cohesion of 10 enters as
    // 5. Without Mit_Kohaesion it is 0.
    e.Kohaesion = f.Mit_Kohaesion ? f.Kohaesion_Prozent * 0.01 * s.Kohaesion : 0.0;
    // Kinds above 3 use each layer's own wall friction angle. For the others the angle is set to
    // -1 and a factor with its limits is supplied instead.
    if (f.Wandreibung_Art > 3) {
      e.Wandreibungswinkel = s.Wandreibungswinkel;
    } else {
      e.Wandreibungswinkel = -1.0;
      e.Faktor_delta_passiv = Get_Wandreibung_Faktor(nullptr, 1, f.Wandreibung_Art, f.Erdwiderstand_Art == 2, 0.0,
                                                     &e.delta_passiv_max, &e.delta_passiv_Abstand);
    }
  }
  Init_Erddruck_Wand(&c.Wand, nullptr);
  c.Wand.Oberkante = z_top;
  c.Wand.Unterkante = z_bottom;
  c.Wand.Breite = -1.0;
  Init_Erddruck_Ausgabe(&c.Ausgabe, 0, 0);
  c.Ausgabe.Art = 1;
  std::strcpy(c.Ausgabe.Symbol_1, "e");
  std::strcpy(c.Ausgabe.Index_1, "ph");
  // The distribution is stored in the module's output, which owns it until the next calculation or
  // reset; the resultant and its depth are then taken from it.
  c.Ausgabe.Anzahl_1 = Calc_Erddruck_Verteilung(0, &p, &c.Wand, &c.Ausgabe.Verlauf_1);
  Calc_Erddruck_Resultierende(E_ph, nullptr, nullptr, z_E, c.Ausgabe.Anzahl_1, c.Ausgabe.Verlauf_1);
  return 0;
}

// Averages over the height h starting at depth t, as the callers use it: Calc_Systemsteifigkeit
// passes the foundation depth as t to start at the base.
double Mean_Wichte(double h, double t) { return Fundament_Mean(h, t, &Erddruck_Bodenschicht::Wichte); }
double Mean_Reibungswinkel(double h, double t) {
  return Fundament_Mean(h, t, &Erddruck_Bodenschicht::Reibungswinkel);
}
double Mean_Kohaesion(double h, double t) { return Fundament_Mean(h, t, &Erddruck_Bodenschicht::Kohaesion); }
double Mean_Querdehnzahl(double h, double t) {
  return Fundament_Mean(h, t, &Erddruck_Bodenschicht::Querdehnzahl);
}
double Mean_Steifemodul(double h, double t) { return Fundament_Mean(h, t, &Erddruck_Bodenschicht::Steifemodul); }

// Replaces the module's soil list with the given layers, so the Mean_ functions read these
// afterwards. The list reaches 1.0 below t so that the averaged range is covered. A mean unit
// weight of 19 and t = 3 give 57.
double Calc_Ueberlagerungsspannung(int n, const Fundament_Schicht* layers, double ground_water, double t) {
  if (n > 0)
    Build_Erddruck_Bodenschichten(n, layers, ground_water, t + 1.0);
  else
    g_fundament.cur.Boden.clear();
  if (g_fundament.cur.Boden.empty()) return 0.0;
  return t * Mean_Wichte(t, 0.0);
}

int Calc_Systemsteifigkeit(Fundament* f, int message_list, double* K_x, double* K_y) {
  Ensure_Fundament_Modul();
  if (!f->Vorbereitet) Set_Fundament_Aktuell(f, 0, message_list);
  const Fundament_Aktuell& c = g_fundament.cur;
  const double E = f->E_Modul;
  const double d = c.f.Hoehe;
  const double T = c.f.Gruendungstiefe;
  // Bending stiffness of the slab per unit of width, E d³ / 12.
  const double d3 = E * d * d * d / 12.0;
  *K_x = *K_y = 0.0;
  double Es_a = 0.0, Es_b = 0.0, la = 0.0, lb = 0.0;
  if (c.f.Form == 0) {
    // The circle enters with its diameter in both directions, and the soil is averaged over twice
    // that depth below the base.
    la = lb = 2.0 * c.a;
    Es_a = Es_b = Mean_Steifemodul(4.0 * c.a, T);
  } else if (c.f.Form == 1) {
    lb = c.b;
    Es_b = Mean_Steifemodul(2.0 * c.b, T);
    // The strip has no stiffness in x; the value is copied only so that the check for missing soil
    // below does not reject it.
    Es_a = Es_b;
  } else {
    la = c.a;
    lb = c.b;
    Es_a = Mean_Steifemodul(2.0 * c.a, T);
    Es_b = Mean_Steifemodul(2.0 * c.b, T);
  }
  // Without soil the mean stiffness modulus is 0 and the stiffness has no
  // finite value.
  if (Round_Value(Es_a, 3) <= 0.0 || Round_Value(Es_b, 3) <= 0.0) return 1;
  // Skipped for the strip, where la is 0 and would be a divisor. In y, E = 28309400, d = 1, b = 1
  // and a modulus of 9000 give about 262.
  if (c.f.Form != 1) *K_x = d3 / (Es_a * la * la * la);
  *K_y = d3 / (Es_b * lb * lb * lb);
  return 0;
}

// The last situation is kept as 0 for P and 1 for T, and a change of the current foundation does
// not alter it.
void Remember_Situation_P() { g_fundament.cur.Letzte_Situation = 0; }
void Remember_Situation_T() { g_fundament.cur.Letzte_Situation = 1; }
int Letzte_Situation() { return g_fundament.cur.Letzte_Situation; }
