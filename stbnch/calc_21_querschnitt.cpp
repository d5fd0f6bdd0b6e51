// The standard shapes of the biaxial engine (rectangle, T, I) as a general
// cross-section: one concrete area and the reinforcement groups of the
// record's layout, every bar or line of unit area 0.0001 m².
#include <algorithm>
#include <cmath>
#include <vector>

#include "stbnch/calc_21.h"
#include "tarvextr/section/xsolmek_bau.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"

namespace {

using Calc21Qs_Bau = Qs_Bau;

// Position in metres, with y positive to the right and z running down from the top edge, so z = h
// is the bottom face.
struct Calc21Qs_Punkt {
  double y, z;
};

}  // namespace

// Works by building the concrete outline first, then the reinforcement groups, and touching d and
// tabelle only once everything exists, so a failed build returns null and leaves both as they
// were. The caller deletes the returned section; tabelle may be null.
Querschnitt* Calc21_Build_Querschnitt(Calc21_Daten* d, Querschnittsgruppe** tabelle) {
  if (!d || d->form < kC21Rechteck || d->form > kC21I) return nullptr;
  const Stbmat& m = d->mat;
  // At least one steel entry is required because stahl_von clamps to n_bewehrung - 1, which would
  // otherwise index -1.
  if (m.n_beton != 1 || !m.beton || m.n_bewehrung < 1 || !m.bewehrung) return nullptr;
  const int form = d->form;
  int layout = d->layout;
  // Only the local copy is lowered; d->layout keeps its value.
  if (form != kC21Rechteck && layout > kC21EckenGetrennt) layout = kC21EckenGetrennt;

  const double h = d->h * 0.01, hf = d->hf_o * 0.01, hu = d->hf_u * 0.01;
  // Half widths in metres: cm × 0.01 / 2, so bw 30 gives w = 0.15 and the section lies symmetric
  // about y = 0.
  const double w = d->bw * 0.005, wo = d->b_o * 0.005, wu = d->b_u * 0.005;
  const double dt = d->d_o * 0.01, db = d->d_u * 0.01, dr = d->d_r * 0.01;
  // With kC21Ecken the right-hand distance serves both sides and d_l is not read.
  const double dl = layout == kC21Ecken ? dr : d->d_l * 0.01;

  Calc21Qs_Bau bau;
  bau.q = New_Querschnitt(1, 0);
  if (!bau.q) return nullptr;
  const Stbmat_Beton& c = m.beton[0];
  Spannungsdehnungslinie* beton = bau.Linie(New_Beton_Spannungsdehnungslinie(
      m.neue_norm, c.guete, c.fcd, c.eps_c2, c.eps_cu2, 0.0, c.n_exponent, c.wert_j, c.wert_k, 0));
  if (!beton) return nullptr;
  // One steel law per reinforcement entry.
  std::vector<Spannungsdehnungslinie*> stahl(static_cast<size_t>(m.n_bewehrung));
  for (int i = 0; i < m.n_bewehrung; ++i) {
    const Stbmat_Bewehrung& s = m.bewehrung[i];
    stahl[i] = bau.Linie(New_Betonstahl_Spannungsdehnungslinie(m.neue_norm, s.art, s.fyd, s.ftd,
                                                               s.eps_su, 0.0, s.es, 0));
    // One entry without a law refuses the whole section, even if no group would use it.
    if (!stahl[i]) return nullptr;
  }
  auto stahl_von = [&](int eintrag) {
    // Groups beyond the last entry share it: with 2 entries, indices 0, 1, 2, 3 take 0, 1, 1, 1.
    return stahl[static_cast<size_t>(std::min(eintrag, m.n_bewehrung - 1))];
  };

  // Outline, closed by edges 1 … n.
  std::vector<Calc21Qs_Punkt> umriss;
  if (form == kC21Rechteck) umriss = {{w, h}, {-w, h}, {-w, 0}, {w, 0}};
  else if (form == kC21T)
    umriss = {{w, h}, {-w, h}, {-w, hf}, {-wo, hf}, {-wo, 0}, {wo, 0}, {wo, hf}, {w, hf}};
  else
    umriss = {{wu, h},  {-wu, h}, {-wu, h - hu}, {-w, h - hu}, {-w, hf},     {-wo, hf},
              {-wo, 0}, {wo, 0},  {wo, hf},      {w, hf},      {w, h - hu}, {wu, h - hu}};
  {
    Querschnittsgruppe* g = bau.Gruppe(New_Flaechengruppe(++bau.gruppen, beton));
    if (!g) return nullptr;
    std::vector<Querschnittsknoten*> kn;
    for (const Calc21Qs_Punkt& p : umriss) {
      kn.push_back(bau.Knoten(p.y, p.z));
      if (!kn.back()) return nullptr;
    }
    for (size_t i = 0; i < kn.size(); ++i) {
      // The modulo closes the ring: for a rectangle the last edge runs from node 3 back to node 0.
      Querschnittskante* e = bau.Kante(kn[i], kn[(i + 1) % kn.size()]);
      if (!e) return nullptr;
      if (!Add_Kante_to_Flaechengruppe(g, e)) {
        bau.Fehler();
        return nullptr;
      }
    }
  }

  // Reinforcement groups 2 …: the bars of each, steel entry = group − 2.
  std::vector<std::vector<Calc21Qs_Punkt>> staebe;
  // Order is bottom right, bottom left, top left, top right; the line layout relies on it to go
  // round the section.
  const Calc21Qs_Punkt ecken[4] = {{w - dr, h - db}, {dl - w, h - db}, {dl - w, dt}, {w - dr, dt}};
  if (layout == kC21Einzelstaebe) {
    int lagen = 0;
    for (int i = 0; i < std::min<int>(d->n_einzelstaebe, kC21Gruppen); ++i)
      lagen = std::max<int>(lagen, d->einzelstaebe[i].lage);
    // The highest layer number sets the group count, so layer n stays at index n - 1; a skipped
    // layer becomes an empty group.
    staebe.resize(static_cast<size_t>(std::min(lagen, kC21Gruppen)));
    for (int i = 0; i < std::min<int>(d->n_einzelstaebe, kC21Gruppen); ++i) {
      const Calc21_Einzelstab& s = d->einzelstaebe[i];
      // Bars with a layer below 1 or above the cap are dropped. Their z counts from mid-height: z
      // 20 in a 50 cm section gives 0.20 + 0.25 = 0.45.
      if (s.lage >= 1 && s.lage <= static_cast<int>(staebe.size()))
        staebe[static_cast<size_t>(s.lage - 1)].push_back({s.y * 0.01, s.z * 0.01 + h / 2});
    }
  } else if (layout == kC21Ecken && form == kC21T) {
    const double d_ = dr;
    // Mirrored pairs: web bottom, flange tips at the top, flange tips at the underside, web top.
    // The underside pair also uses dt, measured upwards: 0.12 - 0.05 = 0.07.
    staebe = {{{w - d_, h - db}, {d_ - w, h - db}},
              {{wo - d_, dt}, {d_ - wo, dt}},
              {{wo - d_, hf - dt}, {d_ - wo, hf - dt}},
              {{w - d_, dt}, {d_ - w, dt}}};
  } else if (layout == kC21Ecken && form == kC21I) {
    const double d_ = dr;
    // The third group joins the inner faces of both flanges, the fourth the web's top and bottom,
    // hence four bars each.
    staebe = {{{wu - d_, h - db}, {d_ - wu, h - db}},
              {{wo - d_, dt}, {d_ - wo, dt}},
              {{wo - d_, hf - dt}, {d_ - wo, hf - dt}, {wu - d_, h - hu + db}, {d_ - wu, h - hu + db}},
              {{w - d_, dt}, {d_ - w, dt}, {w - d_, h - db}, {d_ - w, h - db}}};
  } else {
    // One bar per group. The line layout also passes here, but reads ecken directly and ignores
    // staebe.
    for (const Calc21Qs_Punkt& p : ecken) staebe.push_back({p});
  }

  if (layout == kC21Linien) {
    // Lines between the four corner positions (bottom, left, top, right),
    // each of area 0.0001 m² at scale 1.
    Querschnittsknoten* kn[4];
    for (int i = 0; i < 4; ++i)
      if (!(kn[i] = bau.Knoten(ecken[i].y, ecken[i].z))) return nullptr;
    for (int i = 0; i < 4; ++i) {
      Querschnittsgruppe* g = bau.Gruppe(New_Liniengruppe(++bau.gruppen, stahl_von(i)));
      Querschnittskante* e = g ? bau.Kante(kn[i], kn[(i + 1) % 4]) : nullptr;
      if (!e) return nullptr;
      const double y = ecken[(i + 1) % 4].y - ecken[i].y, z = ecken[(i + 1) % 4].z - ecken[i].z;
      const double laenge = std::hypot(y, z);
      // Thickness is area over length, so a 0.22 m line gets about 0.000455 m. Coinciding corner
      // positions would divide by zero and are refused first.
      if (laenge <= 0.0 || !Add_Linie_to_Liniengruppe(g, e, 0.0001 / laenge)) {
        bau.Fehler();
        return nullptr;
      }
    }
  } else {
    for (size_t k = 0; k < staebe.size(); ++k) {
      Querschnittsgruppe* g =
          bau.Gruppe(New_Punktgruppe(++bau.gruppen, stahl_von(static_cast<int>(k))));
      if (!g) return nullptr;
      for (const Calc21Qs_Punkt& p : staebe[k]) {
        Querschnittsknoten* kn = bau.Knoten(p.y, p.z);
        if (!kn) return nullptr;
        if (!Add_Punkt_to_Punktgruppe(g, kn, 0.0001)) {
          bau.Fehler();
          return nullptr;
        }
      }
    }
  }

  const int n = Count_Querschnittsgruppen(bau.q);
  if (tabelle)
    for (int i = 0; i < n && i < kC21Gruppentabelle; ++i) tabelle[i] = Get_Querschnittsgruppe(bau.q, i);
  // Groups still to design start at as_stab per bar.
  for (int k = 0; k + 1 < n && k < kC21Gruppen; ++k) {
    Calc21_Gruppe& gr = d->gruppen[k];
    // Clearly negative means still to design; zero, positive or negligibly negative areas are
    // fixed and stay.
    if (gr.as_querschnitt >= -1.2e-7) continue;
    Querschnittsgruppe* g = Get_Querschnittsgruppe(bau.q, k + 1);
    const int staebe_k = layout == kC21Linien ? 1 : Count_Punktgruppe_Punkte(g);
    // From cm² per bar to m² per group: 2.5 × 0.0001 × 2 bars = 0.0005. Once this is non-negative,
    // a second build keeps it.
    gr.as_querschnitt = gr.as_stab * 0.0001 * staebe_k;
  }
  return bau.q;
}
