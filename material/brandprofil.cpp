/*
 * Turns a fire request for a section into a temperature field and derives the damaged depth, the
 * strength factors and the reference temperature from it. Calc_Temperaturprofil maps the request
 * to a canonical task, takes the field from the store or has it computed, works out the depth az,
 * marks the nodes within it and picks the reference temperature last. The remaining functions
 * interpolate in such a field, turn points into its frame or average thermal strains over it. The
 * averages share one flag that leaves marked nodes out, so it takes effect on a field once its
 * nodes have been marked.
 */
#include "material/brandprofil.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "itools/ombu.h"
#include "material/heiss.h"
#include "material/tfeld.h"
#include "platform/vukstate.h"

namespace {

struct Brandprofil_State {
  int skip_marked = 0;
  void Reset() { *this = Brandprofil_State{}; }
};
Brandprofil_State g_brandprofil;
const int kBrandprofilRegistered = Register_State_Reset([] { g_brandprofil.Reset(); });

// The canonical task of a request.
struct Brandprofil_Lage {
  // drehung is the turn in degrees between request and canonical section, seiten the exposed faces
  // after it. w is the thickness the zones divide, for instance half the width between two burning
  // sides. h_faktor 2 gives as many divisions in z as in y, 1 half as many.
  int drehung = 0, seiten = 0, h_faktor = 1;
  double w = 0;
  double breite = 0, hoehe = 0;  // of the task
  double flansch_breite = 0, flansch_dicke = 0;
  double c = 0;  // z of the centre point M
  double ausdehnung_z = 0;  // z extent of the canonical section
};

// Faces by coordinate: L at y = 0, R at the largest y, B at z = 0, T at the largest z. Sums name
// the cases below, such as 11 for L, R and B or 13 for L, T and B.
constexpr int kBpL = 1, kBpR = 2, kBpT = 4, kBpB = 8;

// Turns the request into one of a few arrangements, so that equal sections in different positions
// can share one field. False for an unknown form, and for a T-section whose web is wider than its
// flange or that burns neither at top nor at bottom.
bool Brandprofil_Kanonisch(const Temperaturprofil& p, Brandprofil_Lage* L) {
  const int F = p.seiten & 15;
  const double b = p.breite, h = p.hoehe;
  L->h_faktor = 2;
  if (p.form == 1) {
    // Exposure on any side counts as fire all round. The two lengths are radii: 10 and 25 cm give
    // w = 15 as the wall, a width of 50 and a height of 20.
    L->seiten = F ? 15 : 0;
    L->w = p.hoehe - p.breite;
    L->breite = 2.0 * p.hoehe;
    L->hoehe = 2.0 * p.breite;
    L->c = p.hoehe;
    L->ausdehnung_z = 2.0 * p.hoehe;  // the task's height is the inner diameter
    return true;
  }
  if (p.form == 2) {
    if (b > p.flansch_breite || !(F & (kBpT | kBpB))) return false;
    // The side bits of a T-section are not looked at: bottom alone becomes 11, top alone 4, both
    // 15.
    L->seiten = (F & kBpT) && (F & kBpB) ? 15 : (F & kBpB) ? 11 : 4;
    L->w = p.flansch_breite / 2.0;
    L->breite = b;
    L->hoehe = h - p.flansch_dicke;
    L->flansch_breite = p.flansch_breite;
    L->flansch_dicke = p.flansch_dicke;
    L->c = L->seiten == 4 ? L->hoehe : L->seiten == 11 ? h : h - p.flansch_dicke / 2.0;
    L->ausdehnung_z = h;
    return true;
  }
  if (p.form != 0) return false;
  const bool l = F & kBpL, r = F & kBpR, t = F & kBpT, u = F & kBpB;
  const int ny = l + r, nz = t + u;
  if (F == 15) {
    // The shorter side becomes the width: 30 × 50 stays as it is, 50 × 30 is turned, and both get
    // w = 15.
    if (b <= h) L->drehung = 0, L->w = b / 2.0;
    else L->drehung = 90, L->w = h / 2.0;
    L->seiten = 15;
  } else if (ny == 2 && nz == 0) {
    L->drehung = 0, L->seiten = 3, L->h_faktor = 1, L->w = b / 2.0;
  } else if (ny == 2 && nz == 1) {
    // The shorter way to the core decides. At 30 × 50 it starts from the two sides, with w = 15;
    // at 100 × 20 the section is turned and the long burning face counts, with w = 20.
    if (b / 2.0 <= h) L->drehung = u ? 0 : 180, L->seiten = 11, L->w = b / 2.0;
    else L->drehung = u ? 90 : 270, L->seiten = 13, L->w = h;
  } else if (ny == 0 && nz == 2) {
    L->drehung = 90, L->seiten = 3, L->h_faktor = 1, L->w = h / 2.0;
  } else if (ny == 1 && nz == 2) {
    if (b < h / 2.0) L->drehung = l ? 0 : 180, L->seiten = 13, L->w = b;
    else L->drehung = l ? 270 : 90, L->seiten = 11, L->w = h / 2.0;
  } else if (ny == 1 && nz == 1) {
    // The longer side is laid along y and the left face becomes a burning one. With b = 30, h = 50
    // and fire at left and bottom this gives a turn of 90, w = 50 and case 5.
    if (b <= h) L->drehung = t ? 270 : 90, L->w = h;
    else L->drehung = r ? 180 : 0, L->w = b;
    const bool neun = (b > h && ((l && u) || (r && t))) || (b <= h && ((r && u) || (l && t)));
    L->seiten = neun ? 9 : 5;
  } else if (ny + nz == 1) {
    L->drehung = l ? 0 : r ? 180 : u ? 90 : 270;
    L->seiten = 1, L->h_faktor = 1;
    L->w = (l || r) ? b : h;
  } else {
    L->drehung = 0, L->seiten = 0, L->h_faktor = 1, L->w = b;
  }
  const bool quer = L->drehung == 90 || L->drehung == 270;
  L->breite = quer ? h : b;
  L->hoehe = quer ? b : h;
  L->ausdehnung_z = L->hoehe;
  // M: across an exposed pair of faces the middle, else the face opposite
  // the single exposed one.
  L->c = L->seiten == 11 || L->seiten == 9 ? L->hoehe : L->seiten == 5 ? 0.0 : L->hoehe / 2.0;
  return true;
}

// Snaps a coordinate to the grid, since rows and columns are searched with a tolerance of 0.01.
// Rounds up from a remainder of about 0.444: with d = 2, 5.0 goes to 6 but 4.8 to 4. A step of 0
// or less gives 0.
double Brandprofil_Raster(double c, double d) {
  if (d <= 0.0) return 0.0;
  const double k = std::floor(std::fabs(c / d) + 0.5556);
  return (c < 0 ? -k : k) * d;
}

double Brandprofil_Kc(const Temperaturprofil& p, double theta) {
  return Get_Beton_Festigkeitsfaktor(p.zuschlag, p.festigkeitsklasse, p.ausgabe, theta);
}

// The temperature at which kc reaches k (the inverse of the edition's curve).
double Brandprofil_Ersatztemperatur(const Temperaturprofil& p, double k) {
  // Both lines meet at 400 °C for k = 0.8; k = 0.5 gives 587.5 °C. From k = 1 on the result is 20,
  // not the 100 °C at which the upper line would end.
  if (p.ausgabe == 2) {
    if (k >= 1.0) return 20.0;
    if (k >= 0.8) return 1600.0 - 1500.0 * k;
    if (k >= 0.0) return 900.0 - 625.0 * k;
    return 20.0;
  }
  const int id = p.ausgabe == 1 ? (p.zuschlag == 1 ? kHeissBetonKalkENV : kHeissBetonSilikatENV)
                                : (p.zuschlag == 1 ? kHeissBetonKalkEN : kHeissBetonSilikatEN);
  return Get_Tabellentemperatur(Get_Heiss_Tabelle(id), k);
}

double* Brandprofil_Array(int n) {
  return static_cast<double*>(
      Mem_Calloc(__FILE__, __LINE__, "Temperaturprofil", static_cast<size_t>(std::max(n, 1)),
                 sizeof(double)));
}

void Brandprofil_Array_Frei(double*& a) {
  if (a) Mem_Free(__FILE__, __LINE__, "Temperaturprofil", a);
  a = nullptr;
}

// Field from the store, or computed and stored. 1, 0 or -1 (cancelled).
int Brandprofil_Feld(Temperaturprofil* p, const Brandprofil_Lage& L) {
  // The key carries the inputs of the task below, with zonen and feinheit for its divisions. A new
  // input has to be added in both places, else a field stored for another value could be taken for
  // it. drehung is left out, so turned requests can share an entry.
  Temperaturprofil key{};
  key.form = p->form;
  key.seiten = L.seiten;
  key.branddauer = p->branddauer;
  key.zonen = p->zonen;
  key.zuschlag = p->zuschlag;
  key.lambda_oben = p->lambda_oben;
  key.ausgabe = p->ausgabe;
  key.feinheit = p->feinheit;
  key.breite = L.breite, key.hoehe = L.hoehe;
  key.flansch_breite = L.flansch_breite, key.flansch_dicke = L.flansch_dicke;
  if (p->form == 1) key.breite = p->breite, key.hoehe = p->hoehe;  // radii as requested
  key.dichte = p->dichte;
  key.alpha_c = p->alpha_c;
  key.emissivitaet = p->emissivitaet;
  key.feuchte = p->feuchte;
  key.nad_option = p->nad_option;
  key.nad_lambda_modus = p->nad_lambda_modus;
  key.festigkeitsklasse = p->festigkeitsklasse;
  key.lambda_faktor = p->lambda_faktor;
  key.gitter.art = p->gitter.art > 0 ? p->gitter.art : -1;

  Clear_Temperaturgitter(&p->gitter);
  if (Find_Temperaturprofil(&key)) {
    p->gitter = key.gitter;
    // The stored field may come from a request with another turn, so this request's own one is put
    // in.
    p->gitter.drehung = L.drehung;
    return 1;
  }
  Clear_Temperaturgitter(&key.gitter);

  Temperaturfeld_Aufgabe* a = Get_Temperaturfeld_Aufgabe();
  Init_Temperaturfeld_Aufgabe(a);
  a->form = p->form;
  a->seiten = L.seiten;
  a->breite = L.breite, a->hoehe = L.hoehe;
  a->flansch_breite = L.flansch_breite, a->flansch_dicke = L.flansch_dicke;
  a->branddauer = p->branddauer;
  a->feuchte = p->feuchte;
  a->dichte = p->dichte;
  a->alpha_c = p->alpha_c;
  a->emissivitaet = p->emissivitaet;
  a->zuschlag = p->zuschlag;
  a->lambda_oben = p->lambda_oben;
  a->ausgabe = p->ausgabe;
  a->nad_lambda_modus = p->nad_lambda_modus;
  a->nad_option = p->nad_option;
  a->lambda_faktor = p->lambda_faktor;
  a->anfangstemperatur = 20.0;
  const double halb = std::max(L.breite / 2.0, L.flansch_breite / 2.0);
  const int m = p->feinheit;
  // A zone of thickness w / zonen gets 2m + 2 intervals, and q is their number over half the
  // width. With 3 zones, m = 1, a width of 30 and w = 15, q is 12. Rounding to an even number and
  // doubling gives 24 divisions, a multiple of 4, so halving them for h_faktor 1 stays exact.
  const double q = L.w > 0.0 ? p->zonen * (2.0 * m + 2.0) * halb / L.w : 0.0;
  a->teilungen_y = 4 * ((static_cast<int>(std::floor(q + 0.9)) + 1) / 2);
  a->teilungen_z = a->teilungen_y * L.h_faktor / 2;
  const int ergebnis = Calc_Temperaturfeld(a);
  p->gitter.dy = a->dy;
  p->gitter.dz = a->dz;
  p->gitter.letzter_zeitschritt = a->letzter_zeitschritt;
  if (ergebnis < 1) return ergebnis;
  key.gitter.art = 1;
  key.gitter.anzahl = a->anzahl;
  key.gitter.punkte = a->punkte;
  key.gitter.dy = a->dy;
  key.gitter.dz = a->dz;
  key.gitter.letzter_zeitschritt = a->letzter_zeitschritt;
  key.gitter.drehung = L.drehung;
  Store_Temperaturprofil(&key);
  // The request owns the task's array from now on.
  p->gitter = key.gitter;
  // The task lets go of the array, so that its next use cannot touch what the request now holds.
  a->punkte = nullptr;
  a->anzahl = 0;
  return 1;
}

// Both ends of the interval are included, so a node on the border of two zones counts in both.
// Without a node the mean is 0, which Calc_Temperaturprofil takes as a zone to leave out.
double Brandprofil_Zeilenmittel(const Temperaturgitter& g, double y0, double y1, double z) {
  double summe = 0;
  int n = 0;
  for (int k = 0; k < g.anzahl; ++k) {
    const Temperaturpunkt& q = g.punkte[k];
    if (q.status && q.y >= y0 - 0.01 && q.y <= y1 + 0.01 && std::fabs(q.z - z) < 0.01)
      summe += q.temperatur, ++n;
  }
  return n ? summe / n : 0.0;
}

// Depth from the first node of a row (z = lage) or, for a column, of the
// column y = lage, at which the temperature falls to theta (linear between
// the nodes around it); from the far end when rueckwaerts.
double Brandprofil_Isotherme(const Temperaturgitter& g, bool spalte, double lage, double theta,
                             bool rueckwaerts) {
  // The nodes are taken in array order and not sorted, so the grid must list them with rising
  // coordinates.
  std::vector<const Temperaturpunkt*> linie;
  for (int k = 0; k < g.anzahl; ++k)
    if (g.punkte[k].status && std::fabs((spalte ? g.punkte[k].y : g.punkte[k].z) - lage) < 0.01)
      linie.push_back(&g.punkte[k]);
  if (rueckwaerts) std::reverse(linie.begin(), linie.end());
  if (linie.empty()) return 0.0;
  auto ort = [spalte](const Temperaturpunkt* q) { return spalte ? q->z : q->y; };
  const double rand = ort(linie.front());
  if (linie.front()->temperatur <= theta + 0.001) return 0.0;
  for (size_t i = 1; i < linie.size(); ++i) {
    const Temperaturpunkt *a = linie[i - 1], *b = linie[i];
    if (b->temperatur <= theta + 0.001) {
      // Between 800 °C at 0 cm and 400 °C at 2 cm, 500 °C lies at s = 0.75, so at 1.5 cm. Node a
      // is hotter than theta, so the divisor is not zero.
      const double s = (a->temperatur - theta) / (a->temperatur - b->temperatur);
      return std::fabs(ort(a) + s * (ort(b) - ort(a)) - rand);
    }
  }
  return std::fabs(ort(linie.back()) - rand);
}

// Distance of (y, z) from the segment (y0, z0)-(y1, z1).
double Brandprofil_Abstand(double y, double z, double y0, double z0, double y1, double z1) {
  const double dy = y1 - y0, dz = z1 - z0, l2 = dy * dy + dz * dz;
  const double s = l2 > 0.0 ? std::clamp(((y - y0) * dy + (z - z0) * dz) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(y - (y0 + s * dy), z - (z0 + s * dz));
}

// A node of a T-section within the depth of an exposed face: the web's
// sides and bottom, the flange's underside and top, its ends only when all
// four sides burn (otherwise they are cut faces).
bool Brandprofil_T_Geschaedigt(const Brandprofil_Lage& L, const Temperaturpunkt& q, double tiefe) {
  // Box of the section with its origin at the lower left and the web centred: a web of 30 under a
  // flange of 90 lies between s0 = 30 and s1 = 60.
  const double ey = std::max(L.breite, L.flansch_breite), hw = L.hoehe, ez = hw + L.flansch_dicke;
  const double s0 = (ey - L.breite) / 2.0, s1 = (ey + L.breite) / 2.0;
  const double f0 = (ey - L.flansch_breite) / 2.0, f1 = (ey + L.flansch_breite) / 2.0;
  auto nah = [&](double y0, double z0, double y1, double z1) {
    return Brandprofil_Abstand(q.y, q.z, y0, z0, y1, z1) <= tiefe;
  };
  if ((L.seiten & kBpL) && nah(s0, 0, s0, hw)) return true;
  if ((L.seiten & kBpR) && nah(s1, 0, s1, hw)) return true;
  if ((L.seiten & kBpB) && (nah(s0, 0, s1, 0) || nah(f0, hw, s0, hw) || nah(s1, hw, f1, hw)))
    return true;
  if ((L.seiten & kBpT) && nah(f0, ez, f1, ez)) return true;
  if (L.seiten == 15 && (nah(f0, hw, f0, ez) || nah(f1, hw, f1, ez))) return true;
  return false;
}

}  // namespace

void Set_Skip_Marked_Points(int value) { g_brandprofil.skip_marked = value; }
void Clear_Skip_Marked_Points() { g_brandprofil.skip_marked = 0; }
int Get_Skip_Marked_Points() { return g_brandprofil.skip_marked; }

// 1 on success, 0 for unusable input or a missing field or memory, -1 when cancelled. The order
// matters: az needs the values at M, the marks need az, and the strain average at the end may skip
// marked nodes. A zonen below 3 is raised in the request itself.
int Calc_Temperaturprofil(Temperaturprofil* p) {
  if (!p) return 0;
  if (p->zonen < 3) p->zonen = 3;
  if (p->methode < 0 || p->methode > 3) return 0;
  Brandprofil_Lage L;
  if (!Brandprofil_Kanonisch(*p, &L)) return 0;
  const int feld = Brandprofil_Feld(p, L);
  if (feld < 1) return feld;
  Temperaturgitter& g = p->gitter;
  if (g.anzahl < 1 || !g.punkte) return 0;

  p->w = L.w;
  p->z_mitte = Brandprofil_Raster(L.c, g.dz);
  const double breite_schaden = p->form == 2 ? L.breite / 4.0 : L.w;
  p->theta_mitte = Get_Temperatur_at_Punkt(L.w, p->z_mitte, g.anzahl, g.punkte);
  p->kc_mitte = Brandprofil_Kc(*p, p->theta_mitte);

  if (p->methode == 1) {
    double tiefe = 0;
    const double theta = p->krit_temperatur;
    if (L.seiten & kBpL) tiefe = Brandprofil_Isotherme(g, false, p->z_mitte, theta, false);
    if (L.seiten & kBpR)
      tiefe = std::max(tiefe, Brandprofil_Isotherme(g, false, p->z_mitte, theta, true));
    // A flange heated from the top only: down the column through its middle.
    if (!(L.seiten & (kBpL | kBpR)) && (L.seiten & kBpT))
      tiefe = Brandprofil_Isotherme(g, true, Brandprofil_Raster(L.w, g.dy), theta, true);
    if (p->festigkeitsklasse >= 1 && p->festigkeitsklasse <= 3) tiefe *= p->schadensfaktor;
    p->az = tiefe;
  } else {
    const int n = p->zonen;
    double* temps = Brandprofil_Array(n);
    double* faktoren = Brandprofil_Array(n);
    if (!temps || !faktoren) {
      Brandprofil_Array_Frei(temps);
      Brandprofil_Array_Frei(faktoren);
      return 0;
    }
    const double delta = L.w / n;
    // The zones are slices of w along one grid row, at mid-height or, in a T-section, at 0.8 of
    // the web height.
    const double zeile =
        Brandprofil_Raster(p->form == 2 ? 0.8 * L.hoehe : L.ausdehnung_z / 2.0, g.dz);
    double summe = 0;
    int gezaehlt = 0;
    for (int i = 0; i < n; ++i) {
      temps[i] = Brandprofil_Zeilenmittel(g, i * delta, (i + 1) * delta, zeile);
      if (temps[i] > 19.999) {
        faktoren[i] = Brandprofil_Kc(*p, temps[i]);
        summe += faktoren[i], ++gezaehlt;
      }
    }
    double hoechste = -1e30;
    for (int k = 0; k < g.anzahl; ++k)
      if (g.punkte[k].status) hoechste = std::max(hoechste, g.punkte[k].temperatur);
    const double mittel = gezaehlt ? summe / gezaehlt : 1.0;
    // A field that stays below 100 °C counts as undamaged: 20 °C here and az = 0 further down.
    p->theta_ersatz = hoechste < 100.0 ? 20.0 : Brandprofil_Ersatztemperatur(*p, mittel);
    p->kc_mittel = Brandprofil_Kc(*p, p->theta_ersatz);
    const double verhaeltnis = p->kc_mitte > 0.0 ? p->kc_mittel / p->kc_mitte : 0.0;
    // With factors of 0.6 on average and 0.8 at M the ratio is 0.75; a width of 15 loses 3.75 cm,
    // or about 4.7 cm with the exponent for stuetze. A factor of 0 at M gives up the whole width.
    p->az = (p->stuetze ? 1.0 - std::pow(verhaeltnis, 1.3) : 1.0 - verhaeltnis) * breite_schaden;
    if (hoechste < 100.0) p->az = 0.0;
    // The old arrays go once the new ones are complete; a failed allocation above leaves them in
    // place.
    Brandprofil_Array_Frei(p->zonen_temperaturen);
    Brandprofil_Array_Frei(p->zonen_faktoren);
    p->zonen_temperaturen = temps;
    p->zonen_faktoren = faktoren;
  }

  // Nodes inside the damaged depth of an exposed face are marked.
  for (int k = 0; k < g.anzahl; ++k) {
    Temperaturpunkt& q = g.punkte[k];
    // Inactive nodes keep 0. The others are set anew to 1 or 2, so marks from an earlier depth do
    // not survive. With az = 0 the nodes on a burning face are still marked.
    if (!q.status) continue;
    bool markiert = false;
    if (p->form == 1) {
      const double R = L.breite / 2.0;
      markiert = L.seiten && std::hypot(q.y - R, q.z - R) >= R - p->az;
    } else if (p->form == 2) {
      markiert = Brandprofil_T_Geschaedigt(L, q, p->az);
    } else {
      const double ey = L.breite, ez = L.hoehe;
      markiert = ((L.seiten & kBpL) && q.y <= p->az) || ((L.seiten & kBpR) && q.y >= ey - p->az) ||
                 ((L.seiten & kBpB) && q.z <= p->az) || ((L.seiten & kBpT) && q.z >= ez - p->az);
    }
    q.status = markiert ? 2 : 1;
  }

  // Reference temperature handed to the section checks.
  double bezug = p->theta_mitte;
  bool faktor_gegeben = false;
  if (p->methode == 2) {
    bezug = std::max(p->theta_mitte, p->ausgabe != 0 ? 100.0 : 75.0);
  } else if (p->methode == 3) {
    bezug = std::max(p->theta_mitte, 100.0);
  } else if (p->methode == 0 && p->methode_option < 0) {
    bezug = p->theta_ersatz, p->kc_bezug = p->kc_mittel, faktor_gegeben = true;
  } else if (p->methode == 0 && p->methode_option > 0) {
    bezug = p->theta_mitte, p->kc_bezug = p->kc_mitte, faktor_gegeben = true;
  } else {
    // Reached by method 1 and by method 0 with option 0. The window is 0.01 wider than the section
    // part, so that nodes on its edge are inside.
    const double y1 = Brandprofil_Raster(2.0 * breite_schaden, g.dy) + 0.01;
    const double z1 = Brandprofil_Raster(L.ausdehnung_z, g.dz) + 0.01;
    bezug = Calc_Aequivalente_Temperatur(g.anzahl, g.punkte, p->zuschlag, -0.01, -0.01, y1, z1,
                                         nullptr);
  }
  p->theta_bezug = bezug;
  if (!faktor_gegeben) p->kc_bezug = Brandprofil_Kc(*p, bezug);
  return 1;
}

// Expects the nodes row by row with rising y and z, so that the first and the last one bound the
// field. Interpolates in y on two rows, then in z between them; points before the first node give
// 0.
double Get_Temperatur_at_Punkt(double y, double z, int n, const Temperaturpunkt* P) {
  if (n < 1 || !P || y < P[0].y || z < P[0].z) return 0.0;
  const Temperaturpunkt& last = P[n - 1];
  // Beyond the last node the field is taken as mirrored: with the edge at 15, y = 20 reads the
  // value at 10.
  if (y > last.y) y = 2.0 * last.y - y;
  if (z > last.z) z = 2.0 * last.z - z;
  int k = -1;
  for (int i = 0; i < n; ++i)
    if (y <= P[i].y && z <= P[i].z) {
      k = i;
      break;
    }
  if (k < 0) return 0.0;
  auto aktiv = [&](int i) { return i >= 0 && i < n && P[i].status != 0; };
  // The corner found may lie outside the section, as beside the web of a T; an active neighbour
  // then takes over, tried in the order smaller y, larger y, smaller z, larger z.
  if (!aktiv(k)) {
    const int* nb = P[k].nachbar;
    const int kandidaten[4] = {nb[0], nb[1], nb[3], nb[2]};
    k = -1;
    for (int c : kandidaten)
      if (aktiv(c)) {
        k = c;
        break;
      }
    if (k < 0) return 0.0;
  }
  if (k == 0) return P[0].temperatur;
  // Where a neighbour is missing the node stands in for itself, and the temperature is constant in
  // that direction.
  auto nb_oder_selbst = [&](int i, int s) {
    const int m = P[i].nachbar[s];
    return aktiv(m) ? m : i;
  };
  auto in_y = [&](int i) {
    const int m = nb_oder_selbst(i, 0);
    if (m == i || P[i].y == P[m].y) return P[i].temperatur;
    return P[m].temperatur + (y - P[m].y) / (P[i].y - P[m].y) * (P[i].temperatur - P[m].temperatur);
  };
  const double oben = in_y(k);
  const int u = nb_oder_selbst(k, 3);
  if (u == k || P[k].z == P[u].z) return oben;
  const double unten = in_y(u);
  return unten + (z - P[u].z) / (P[k].z - P[u].z) * (oben - unten);
}

// y counts from the middle of the section, z from its middle too if zentriert, else from an edge.
// With B = 30, H = 50 and an uncentred point (5, 4), a turn of 0 gives (10, 46) and 180 gives (20,
// 4). Other angles than the four leave the point as it is.
void Rotate_Temperaturprofil_Punkt(double* y, double* z, int drehung, int zentriert, double B,
                                   double H) {
  if (!y || !z) return;
  const double y0 = *y, z0 = *z;
  switch (drehung) {
    case 0:
      *y = B / 2.0 - y0;
      *z = zentriert ? H / 2.0 - z0 : H - z0;
      break;
    case 90:
      *y = zentriert ? H / 2.0 - z0 : H - z0;
      *z = y0 + B / 2.0;
      break;
    case 180:
      *y = y0 + B / 2.0;
      *z = zentriert ? z0 + H / 2.0 : z0;
      break;
    case 270:
      *y = zentriert ? z0 + H / 2.0 : z0;
      *z = B / 2.0 - y0;
      break;
    default:
      break;
  }
}

// Averages the thermal strain, not the temperature, and looks for the temperature that has this
// strain. Gives 0 without nodes and 20 without strain.
double Calc_Aequivalente_Temperatur(int n, const Temperaturpunkt* P, int zuschlag, double y_min,
                                    double z_min, double y_max, double z_max, int* anzahl) {
  double summe = 0;
  int m = 0;
  for (int k = 0; k < n && P; ++k) {
    const Temperaturpunkt& q = P[k];
    if (!q.status || (q.status == 2 && g_brandprofil.skip_marked == 1)) continue;
    if (q.y < y_min || q.y > y_max || q.z < z_min || q.z > z_max) continue;
    summe += q.temperatur < 20.0 ? 0.0 : 1000.0 * Get_Beton_Waermedehnung(q.temperatur, zuschlag);
    ++m;
  }
  if (anzahl) *anzahl = m;
  if (!m) return 0.0;
  const double mittel = summe / m;
  if (mittel <= 0.0) return 20.0;
  // Up from 20 °C in steps of 100, 10, 1, 0.1 and 0.01 °C.
  double t = 20.0;
  // A step is repeated while the strain stays at or below the mean, which relies on a strain that
  // does not fall with temperature. A result of 437.26 is reached over 420, 430, 437 and 437.2.
  for (double schritt : {100.0, 10.0, 1.0, 0.1, 0.01})
    while (t + schritt < 1500.0 &&
           1000.0 * Get_Beton_Waermedehnung(t + schritt, zuschlag) <= mittel)
      t += schritt;
  return t;
}

double Calc_Mitteltemperatur(int n, const Temperaturpunkt* P, int drehung, int zuschlag,
                             int mittellinie) {
  double y0 = 1e30, y1 = -1e30, z0 = 1e30, z1 = -1e30;
  for (int k = 0; k < n && P; ++k)
    if (P[k].status) {
      y0 = std::min(y0, P[k].y), y1 = std::max(y1, P[k].y);
      z0 = std::min(z0, P[k].z), z1 = std::max(z1, P[k].z);
    }
  if (y0 > y1) return 0.0;
  // Shrinks the window to the middle row or column. Nodes must lie within 0.01 of that line, else
  // the result is 0.
  if (mittellinie) {
    if (drehung == 0 || drehung == 180) {
      z0 = z1 = z0 + (z1 - z0) / 2.0;
    } else if (drehung == 90 || drehung == 270) {
      y0 = y1 = y0 + (y1 - y0) / 2.0;
    } else {
      return 0.0;
    }
  }
  return Calc_Aequivalente_Temperatur(n, P, zuschlag, y0 - 0.01, z0 - 0.01, y1 + 0.01,
                                      z1 + 0.01, nullptr);
}

// Fills temperaturen in the order of the walk and stops at kapazitaet; the result is the number
// written.
int Calc_Bewehrung_Temperaturen(double B, double H, const void* q, const Brand_Stabquelle* quelle,
                                int n, const Temperaturpunkt* P, int drehung, int zentriert,
                                int kapazitaet, double* temperaturen) {
  if (!quelle || !temperaturen) return 0;
  int m = 0;
  const int gruppen = quelle->gruppen(q);
  for (int g = 0; g < gruppen && m < kapazitaet; ++g) {
    if (quelle->art(q, g) != 2) continue;
    const int staebe = quelle->staebe(q, g);
    for (int i = 0; i < staebe && m < kapazitaet; ++i) {
      double y = 0, z = 0;
      quelle->stab(q, g, i, &y, &z);
      // The walk gives metres, while the turn and the grid work in cm.
      y *= 100.0, z *= 100.0;
      Rotate_Temperaturprofil_Punkt(&y, &z, drehung, zentriert, B, H);
      temperaturen[m++] = Get_Temperatur_at_Punkt(y, z, n, P);
    }
  }
  return m;
}

// Describes the thermal strains by a plane: their mean over the area in per mille, and the slopes
// in y and z as first moment of the strain over second moment of the area.
void Calc_Temperaturfeld_Kennwerte(int n, const Temperaturpunkt* P, int drehung, int zuschlag,
                                   double* eps_mittel, double* kappa, double* winkel) {
  if (eps_mittel) *eps_mittel = 0.0;
  if (kappa) *kappa = 0.0;
  if (winkel) *winkel = 0.0;
  if (n < 1 || !P) return;
  auto zaehlt = [&](int k) {
    return k >= 0 && k < n && P[k].status &&
           !(P[k].status == 2 && g_brandprofil.skip_marked == 1);
  };
  double y0 = 1e30, y1 = -1e30, z0 = 1e30, z1 = -1e30;
  for (int k = 0; k < n; ++k) {
    y0 = std::min(y0, P[k].y), y1 = std::max(y1, P[k].y);
    z0 = std::min(z0, P[k].z), z1 = std::max(z1, P[k].z);
  }
  const double ym = (y0 + y1) / 2.0, zm = (z0 + z1) / 2.0;
  double sA = 0, sEA = 0, sEAy = 0, sEAz = 0, Iy = 0, Iz = 0;
  for (int k = 0; k < n; ++k) {
    if (!zaehlt(k)) continue;
    const Temperaturpunkt& q = P[k];
    // Half the distance to each active neighbour.
    auto halb = [&](int s, bool y_richtung) {
      // Looks at the status alone, so a marked neighbour that is skipped itself still lends its
      // half of the distance.
      const int m = q.nachbar[s];
      if (m < 0 || m >= n || !P[m].status) return 0.0;
      return std::fabs(y_richtung ? P[m].y - q.y : P[m].z - q.z) / 2.0;
    };
    const double l = halb(0, true), r = halb(1, true), o = halb(2, false), u = halb(3, false);
    const double b = l + r, h = o + u, A = b * h;
    if (A <= 0.0) continue;
    // Centre of the node's patch, from the middle of the field. A node on the left edge with 2 cm
    // spacing has l = 0 and r = 1, so its patch is centred 0.5 cm to the right.
    const double yc = q.y + (r - l) / 2.0 - ym, zc = q.z + (o - u) / 2.0 - zm;
    const double eps = q.temperatur < 20.0 ? 0.0 : Get_Beton_Waermedehnung(q.temperatur, zuschlag);
    sA += A, sEA += eps * A, sEAy += eps * A * yc, sEAz += eps * A * zc;
    Iy += b * b * b * h / 12.0 + A * yc * yc;
    Iz += b * h * h * h / 12.0 + A * zc * zc;
  }
  if (sA <= 0.0) return;
  if (eps_mittel) *eps_mittel = 1000.0 * sEA / sA;
  // Curvatures in 1/m from lengths in cm.
  const double ky = Iy > 0.0 ? 100.0 * sEAy / Iy : 0.0, kz = Iz > 0.0 ? 100.0 * sEAz / Iz : 0.0;
  double k1 = 0, k2 = 0;
  switch (drehung) {
    case 0:
      k1 = -ky, k2 = -kz;
      break;
    case 180:
      k1 = ky, k2 = kz;
      break;
    case 270:
      k1 = kz, k2 = -ky;
      break;
    default:
      break;
  }
  const double q2 = k1 * k1 + k2 * k2;
  if (kappa) *kappa = std::sqrt(q2);
  // Below a curvature of 1e-8 the direction has no meaning and is set to 0.
  if (winkel) *winkel = q2 >= 1e-16 ? std::atan2(k1, k2) : 0.0;
}
