/*
 * Writes the input chapter of the pile's report, from the title with the standards through the
 * pile data, supports and soil to bedding and loads. Pfh_Write_Eingabeprotokoll fixes the order
 * and hands the current records to helpers that write one part each. The helpers share the
 * output's state: stored positions, left margin and notation list. A position stored here is later
 * either restored or freed, and a helper that moves the margin puts it back. The notation list is
 * cleared before a table's columns are added, collects their symbols and is printed after the
 * table.
 */
#include "pfahl1/pfh_eingabeprotokoll.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bexacalc/beambond.h"
#include "geotech/bodenoli.h"
#include "geotech/erddruckbild.h"
#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "itools/olinotat.h"
#include "itools/oliplot.h"
#include "itools/olitab_builder.h"
#include "itools/rounding.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "nad/nadactive.h"
#include "platform/olilayout.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "pfahl1/pfh_belastung.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_erdwid.h"
#include "pfahl1/pfh_extrem.h"
#include "pfahl1/pfh_nwclc.h"
#include "pfahl1/pfh_oli_internal.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfhqdraw.h"
#include "pfahl1/pfhquer.h"
#include "pfahl1/pfh_systemgrafik.h"

namespace {

// Printed where the input names no known profile shape, concrete standard or national annex, so
// that the gap shows in the report.
constexpr const char* kFehlt = "?????";

// Null gives false, so a missing annex takes the branch of the foreign ones, which has a fallback
// text for it.
bool Ist_Deutschland(const char* annex) {
  // The first 12 bytes, terminator included: "Deutschland" and nothing after it.
  return annex && std::strncmp(annex, "Deutschland", 12) == 0;
}

std::string Pfahltyp_Zeile(const PfahlDaten* p, const PfhParam* q) {
  std::string s = " Einzelpfahl, Typ:";
  switch (p->pile_kind) {
    case kBohrpfahl:
      s += " Bohrpfahl";
      if (p->enlarged_base) s += " mit Fußverbreiterung";
      s += "\n";
      break;
    case kRammpfahl:
      // Subtypes 2, 3 and 4 have their own wording; every other value is printed as the default
      // type.
      switch (p->pile_subtype) {
        case 3: s += " gerammter Verdrängungspfahl aus Stahl\n"; break;
        case 4: s += " gerammter Verdrängungspfahl aus Ortbeton vom Typ Frankipfahl\n"; break;
        case 2: s += " gerammtes Fertigteil aus Stahlbeton\n"; break;
        default: s += " gerammter Verdrängungspfahl aus Ortbeton vom Typ Simplexpfahl\n"; break;
      }
      break;
    case kMikropfahl:
      // How a micropile is built is printed only when the internal checks are on; then
      // pile_subtype_option 1 gives reinforced concrete and every other value the second wording.
      if (!q->internal_stability)
        s += " verpresster Mikropfahl\n";
      else
        s += std::string(" Mikropfahl, Ausgeführt ") +
             (p->pile_subtype_option == 1 ? "in Stahlbeton\n" : "als GEWI-Pfahl\n");
      break;
    default: s += "\n"; break;
  }
  return s;
}

// Straight distance from head to foot along the axis, in m: a head at (0, 0, 0) and a foot at (3,
// 0, 4) give 5. For a vertical pile it is the difference of the levels.
double Pfahl_Laenge(const PfahlDaten* p) {
  const double dx = p->foot[0] - p->head[0], dy = p->foot[1] - p->head[1], dz = p->foot[2] - p->head[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

const char* Profilname(const PfahlDaten* p) {
  const PfhStahlProfil& s = p->steel_section;
  // A typed section with an empty name falls through to the name of its shape.
  if (s.typed && s.profile_name[0]) return s.profile_name;
  switch (s.shape_kind) {
    case 0: return "I-Profil";
    case 1: return "MSH-Profil";
    case 6: return "R-Profil";
    default: return kFehlt;
  }
}

// Step 7: the table of pile data with its notation.
void Pfahldaten_Tabelle(FILE* file, const PfahlDaten* p, const PfhParam* q) {
  using pfh_internal::Tabelle;
  // The notation is gathered while the columns are added below, so entries of an earlier table
  // have to go first.
  Oli_Clear_Notation();
  const bool geneigt = p->inclined != 0;
  const bool raeumlich = q->spatial != 0;
  Tabelle t(1);
  // The table has one row, hence a vector of one value for each column. The table is a parameter
  // because the sleeve's columns may go to a second one.
  auto col = [&](Tabelle& tab, const char* symbol, const char* unit, int width, double v) {
    tab.Number(symbol, unit, width, 2, std::vector<double>{v});
  };
  // A vertical pile shows only the z levels. An inclined one adds x, and y as well when the
  // analysis is spatial; the symbol in the notation follows the same choice.
  if (geneigt) {
    col(t, "x╬\\Kopf╬r", "m", 7, p->head[0]);
    if (raeumlich) col(t, "y╬\\Kopf╬r", "m", 7, p->head[1]);
    Oli_Add_Notation(raeumlich ? "x/y/z╬\\Kopf╬r" : "x/z╬\\Kopf╬r", "Koordinaten Pfahlkopf");
  }
  col(t, "z╬\\Kopf╬r", "m", 7, p->head[2]);
  if (geneigt) {
    col(t, "x╬\\Fuß╬r", "m", 7, p->foot[0]);
    if (raeumlich) col(t, "y╬\\Fuß╬r", "m", 7, p->foot[1]);
    Oli_Add_Notation(raeumlich ? "x/y/z╬\\Fuß╬r" : "x/z╬\\Fuß╬r", "Koordinaten Pfahlfuß");
  }
  col(t, "z╬\\Fuß╬r", "m", 7, p->foot[2]);
  if (p->pile_kind == kRammpfahl) {
    const char* name = p->steel_profile ? Profilname(p) : p->section_shape == 1 ? "Quadrat" : "Kreis";
    // A profile name gets the wider column; the two shape names of a concrete pile fit into 10.
    t.Text("Querschnitt", p->steel_profile ? 15 : 10, 40, std::vector<std::string>{name});
    if (!p->steel_profile) {
      col(t, "a", "m", 5, p->shaft_diameter);
      Oli_Add_Notation("a", "Kantenlänge/Durchmesser");
    }
  } else {
    col(t, "î", "m", 5, p->shaft_diameter);
  }
  col(t, "Länge", "m", 7, Pfahl_Laenge(p));
  double ax = 0, ay = 0;
  Get_Pfahl_Neigungswinkel(p, &ax, &ay);
  const double mx = std::tan(ax), my = std::tan(ay);
  // The slope as a tangent: 0.01 is 1 cm sideways for each metre of depth, about 0.6 degrees. One
  // direction above it brings both columns, and the inclined flag plays no part here.
  if (std::fabs(mx) > 0.01 || std::fabs(my) > 0.01) {
    col(t, "m╬\\x╬r", "-", 5, mx);
    col(t, "m╬\\y╬r", "-", 5, my);
    Oli_Add_Notation("m╬\\x/y╬r", "Neigung in Richtung der x/y-Achse");
  }
  // enlarged_base counts for a bored pile only; a flag left over on another kind of pile adds no
  // columns.
  const bool fuss = p->pile_kind == kBohrpfahl && p->enlarged_base;
  if (fuss) {
    col(t, "î╬\\Fuß╬r", "m", 5, p->base_diameter);
    col(t, "l╬\\Fuß╬r", "m", 7, p->base_length);
    Oli_Add_Notation("î╬\\Fuß╬r", "Durchmesser Fußverbreiterung");
    Oli_Add_Notation("l╬\\Fuß╬r", "Länge Fußverbreiterung");
  }
  Tabelle huelse(1);
  // With a widened foot the sleeve's columns go into a table of their own; otherwise h refers to t
  // and they continue the pile's row.
  Tabelle& h = fuss ? huelse : t;
  if (p->casing) {
    // Distance and length along the axis, from the sleeve's levels.
    const double dz = p->foot[2] - p->head[2];
    // The sleeve is given by levels, so vertical differences are stretched to the axis. With the
    // head at 0, the foot at 8 and a length of 10 m the factor is 1.25, and a sleeve from 1 to 3 m
    // is printed with distance 1.25 and length 2.50. If the foot is not below the head after
    // rounding to 2 decimals, the factor stays 1, which avoids a division by zero.
    const double along = Round_Value(dz, 2) > 0.0 ? Pfahl_Laenge(p) / dz : 1.0;
    col(h, "a╬\\Hülse╬r", "m", 7, (p->casing_top_z - p->head[2]) * along);
    col(h, "l╬\\Hülse╬r", "m", 7, (p->casing_bottom_z - p->casing_top_z) * along);
    col(h, "z╬\\o,Hülse╬r", "m", 7, p->casing_top_z);
    col(h, "z╬\\u,Hülse╬r", "m", 7, p->casing_bottom_z);
    Oli_Add_Notation("a╬\\Hülse╬r", "Abstand Hülse/Pfahlkopf");
    Oli_Add_Notation("l╬\\Hülse╬r", "Länge der Schutzhülse");
    Oli_Add_Notation("z╬\\o/u,Hülse╬r", "Koordinaten der Hülse");
  }
  t.Print(file, 0x20);
  // The condition mirrors the choice of h: only then has the second table received columns.
  if (fuss && p->casing) huelse.Print(file, 0x20);
  Oli_Advance_Lines(file, -0.5);
  Oli_Print_Notation(file);
}

// Code -1 prints a rigid support and 0 none; every other code prints the spring, which is
// otherwise ignored: 1250.5 becomes 1250.50.
std::string Lagerzelle(int code, double spring) {
  if (code == -1) return "   fest";
  if (code == 0) return "   ----";
  return Vuk_Format("%.2f", spring);
}

// Step 8: the support conditions at head and foot.
void Pfh_Eingabeprotokoll_Lager_Tabelle(FILE* file, const PfahlDaten* p, const PfhParam* q) {
  const bool gleit = p->foot_fixed != 0;
  const bool raeumlich = q->spatial != 0;
  // A plane analysis looks at entries 0 and 3 only, the ones its two columns print. Supports left
  // in entries 1 and 2 from a spatial input then do not bring up the table.
  const bool kopf = raeumlich ? (p->head_support[0] || p->head_support[1] || p->head_support[2] ||
                                 p->head_support[3])
                              : (p->head_support[0] || p->head_support[3]);
  if (!gleit && !kopf) return;
  Oli_Print_Text(file, "╬bLagersituation an Kopf- und Fußende des Pfahls");
  const std::string fuss_h = gleit ? "   fest╬/*╬r" : "   ----";
  pfh_internal::Tabelle t(2);
  t.Text("-Lager", 6, 8, std::vector<std::string>{"Kopf", "Fuß"});
  // Builds the two cells of a column, head then foot. foot_fixed acts on the two shear directions,
  // indexes 0 and 1; the moments at the foot, indexes 2 and 3, are shown as free.
  auto zelle = [&](int i) {
    return std::vector<std::string>{Lagerzelle(p->head_support[i], p->head_spring[i]), i < 2 ? fuss_h : "   ----"};
  };
  auto spalte = [&](const char* title, const char* heading, const char* unit, const std::vector<std::string>& cells) {
    Oli_Table_Column& c = t.Text(heading, 9, 24, cells);
    Oli_Table_Builder::Set_Text_Unit(c, unit);
    if (title) Oli_Table_Builder::Set_Title(c, title);
  };
  if (raeumlich) {
    spalte("Querkraft", "C╬\\QX", "kN/m", zelle(0));
    spalte("=", "C╬\\QY", "kN/m", zelle(1));
    spalte("Moment", "C╬\\MX", "kNm/-", zelle(2));
    spalte("=", "C╬\\MY", "kNm/-", zelle(3));
    // The torsion column does not come from the support entries: with torsion on, the head is
    // shown free and the foot fixed.
    if (p->torsion) spalte("=", "C╬\\MZ", "kNm/-", std::vector<std::string>{"   ----", "   fest"});
  } else {
    spalte(nullptr, "Querkraft", "kN/m", zelle(0));
    // The moment of the plane case is entry 3, not the entry next to the shear force.
    spalte(nullptr, "Moment", "kNm/-", zelle(3));
  }
  if (gleit) {
    // This note explains the star that fuss_h carries, so it is printed exactly when the foot is
    // held.
    const char* after[] = {"*) gilt nicht unter Zuglast!"};
    t.Print(file, 0x20, nullptr, 1, after);
  } else {
    t.Print(file, 0x20);
  }
}

// Collects from pile and parameters what the soil section needs to choose its columns, so that its
// printer takes neither record.
Boden_Protokoll_Daten Boden_Daten(const PfahlDaten* p, const PfhParam* q) {
  Boden_Protokoll_Daten d;
  d.Kohaesion_Beruecksichtigen = q->cohesion_mode != 0;
  d.EModul_Konstant = q->layer_constant;
  d.Use_Axial_Widerstand = Use_Axial_Widerstand(q, p);
  d.Horizontal_Bettung = p->transverse_loading;
  d.Negative_Mantelreibung = p->negative_skin_friction;
  d.Widerstand_Quelle = p->resistance_mode;
  d.Aus_Probebelastungen = p->resistance_options[0];
  d.Spitzenwiderstand_Setzungen = p->base_values_mode;
  // The level of the foot; the length beside it is measured along the axis, so for an inclined
  // pile it exceeds the difference of the levels.
  d.Fuss_Z = p->foot[2];
  d.Pfahl_Laenge = Pfahl_Laenge(p);
  return d;
}

// The bedding moduli of the section's springs along the pile (MN/m³, X
// direction, a shaded direction shown unshaded) beside the text, with the
// soil's depth scale: the approach, not what a bedding check lowered it to
// in the run; false when the pile has no bedding springs.
bool Bettungsdiagramm(FILE* file, const PfahlDaten* p, const PfhParam* q) {
  const int n = Get_Bettungsansatz_Count();
  if (n <= 0) return false;
  const double L = Pfahl_Laenge(p);
  // Depths along the axis at which the course can change: both ends of the pile, and below them
  // the start and end of each spring.
  std::vector<double> t = {0.0, L};
  for (int i = 0; i < n; ++i) {
    const Bettung_Item* item = Get_Bettungsansatz(i);
    t.push_back(L * item->start.position);
    // end.position is counted from the foot, as a share of the length. On a 10 m pile a start of
    // 0.2 and an end of 0.3 give a spring from 2 m to 7 m.
    t.push_back(L * (1.0 - item->end.position));
  }
  std::sort(t.begin(), t.end());
  // unique compares neighbours only, so the depths are sorted first. Depths that agree to 3
  // decimals become one, which keeps slivers of less than a millimetre out of the diagram.
  t.erase(std::unique(t.begin(), t.end(), [](double a, double b) { return Round_Value(a - b, 3) == 0; }), t.end());
  // Takes the shading back out of the values: a reduction of 0.25 gives 1 / 0.75 = 1.333. A
  // reduction of 1 would divide by zero and keeps the factor 1.
  const double unshade = p->shadow_x && p->shadow_reduction_x < 1 ? 1 / (1 - p->shadow_reduction_x) : 1.0;
  // Constant stretches as one segment each.
  struct Strecke {
    double t0, t1, k0, k1;
  };
  std::vector<Strecke> parts;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    double top = 0, bottom = 0;
    Get_Bettungsansatz_At(t[i], 1, &top, nullptr);
    Get_Bettungsansatz_At(t[i + 1], 0, &bottom, nullptr);
    // The first pass puts in a stretch of zero length with the top value, so that there is a last
    // one to extend. The reference must not be used after push_back, which may move the elements.
    Strecke& last = parts.empty() ? parts.emplace_back(Strecke{t[i], t[i], top, top}) : parts.back();
    // Stretches join only if both are constant at the same value: 5 from 0 to 2 m and 5 from 2 to
    // 4 m become one from 0 to 4 m, while 5 rising to 8 starts a new one.
    if (last.k0 == last.k1 && last.k1 == top && top == bottom)
      last.t1 = t[i + 1];
    else
      parts.push_back({t[i], t[i + 1], top, bottom});
  }
  // If the first stretch was not constant, the starting entry was never extended and still has
  // zero length; it is dropped.
  if (!parts.empty() && parts.front().t0 == parts.front().t1) parts.erase(parts.begin());
  const int segments = static_cast<int>(parts.size());
  if (segments < 1) return false;
  Erddruck_Ausgabe d;
  // Paired with Free_Erddruck_Ausgabe below. The early returns lie before this call, so no path
  // leaves the output data behind.
  Init_Erddruck_Ausgabe(&d, segments, 0);
  std::snprintf(d.Symbol_1, sizeof d.Symbol_1, "k");
  std::snprintf(d.Index_1, sizeof d.Index_1, "s");
  for (int i = 0; i < segments; ++i) {
    const Strecke& s = parts[static_cast<size_t>(i)];
    // The stretches run along the pile's axis but the diagram works with levels, so each depth is
    // converted; for an inclined pile the two differ.
    d.Verlauf_1[i].z_oben = Get_Pfahlachse_Hoehe(s.t0);
    d.Verlauf_1[i].z_unten = Get_Pfahlachse_Hoehe(s.t1);
    // The factor 0.001 turns kN/m³ into MN/m³: 30000 is drawn as 30 when nothing is shaded.
    d.Verlauf_1[i].eh_oben = s.k0 * unshade * 0.001;
    d.Verlauf_1[i].eh_unten = s.k1 * unshade * 0.001;
  }
  Erddruck_Bild_Optionen o;
  Init_Erddruck_Bild_Optionen(&o);
  // The diagram follows the general graphic height but stays between 4 and 7.5.
  o.Hoehe = std::clamp(Pfh_Grafikhoehe(), 4.0, 7.5);
  o.z_Oben = p->head[2];
  o.z_Unten = p->foot[2];
  Fill_Erddruck_System(q, Current_Pfahl_Boden());
  Draw_Erddruck_Bild(file, o, Erdwiderstand_System(), 1, &d);
  Free_Erddruck_Ausgabe(&d);
  return true;
}

// Whether the section has bedding springs across the pile in x and in y.
bool Bettung_Beide_Richtungen() {
  bool x = false, y = false;
  for (int i = 0; i < Get_Bettungsansatz_Count(); ++i) {
    x = x || Get_Bettungsansatz(i)->type == 2;
    y = y || Get_Bettungsansatz(i)->type == 3;
  }
  return x && y;
}

// Step 10: the bedding approach.
void Bettungsansatz(FILE* file, const PfahlDaten* p, const PfhParam* q, const BodenProfil* soil) {
  // Without transverse loading, or with springs in only one of the two directions, the section is
  // left out with its heading.
  if (!p->transverse_loading || !Bettung_Beide_Richtungen()) return;
  OLI_reserveSpaceCM(file, static_cast<float>(Pfh_Grafikhoehe() + 1));
  Oli_Print_Heading(file, 1, "Bettungsansatz");
  // Stored before the diagram is drawn, so that the text can return to the diagram's top and run
  // beside it. If no diagram comes, the position is freed and the text starts at the normal
  // margin.
  const int slot = Oli_Store_Position(file);
  const double margin0 = Oli_Get_Left_Margin();
  int below = -1;  // the position under the diagram
  if (Bettungsdiagramm(file, p, q)) {
    below = Oli_Store_Position(file);
    Oli_Restore_Position(file, slot);
    Oli_Set_Left_Margin(file, margin0 + 8);
  } else {
    Oli_Free_Position(slot);
  }
  if (p->bedding_from_soil) {
    Oli_Print_Text(file, "Der Bettungsmodul wird in Abhängigkeit von");
    Oli_Print_Text(file, "Steifemodul und Pfahldurchmesser ermittelt:");
    const double margin = Oli_Get_Left_Margin();
    Oli_Set_Left_Margin(file, margin + 0.5);
    // The added words for edition 0 announce the same limit that the table applies to d further
    // down; the two conditions must stay alike.
    Oli_Print_Text(file, "k╬\\s╬r = E╬\\s╬r/D   %s", q->din1054_edition == 0 ? "mit D ¾ 1,0 m" : "");
    Oli_Set_Left_Margin(file, margin);
    Oli_Advance_Lines(file, 1);
    const pfh_internal::Schicht_Namen names = pfh_internal::Get_Schicht_Namen(soil);
    const int n = static_cast<int>(names.names.size());
    // The springs divide by the pile's width (a square pile's side, not its
    // equivalent diameter); a profile of two widths keeps its equivalent
    // diameter here, its springs take one width per direction.
    const double b_x = Get_Pfahl_Breite(p, 'x'), b_y = Get_Pfahl_Breite(p, 'y');
    double d = b_x > 0 && b_x == b_y ? b_x : Get_Pfahl_Schaftdurchmesser(nullptr, 0, p);
    // With a pile of 1.5 m and a stiffness of 30000 kN/m², edition 0 divides by 1.0 and prints
    // 30.00; the other editions divide by 1.5 and print 20.00.
    if (q->din1054_edition == 0) d = std::min(d, 1.0);
    // The check on d guards the division in ks; without layers or a width the text stands without
    // a table.
    if (n > 0 && d > 0) {
      pfh_internal::Tabelle t(n);
      t.Text("-Schicht", names.width, names.length, names.names);
      // Returns the function that gives a layer's value, from its upper or its lower stiffness.
      // top is captured by value because the inner function outlives this call; the rest is
      // captured by reference and lives until the table is printed.
      auto ks = [&](bool top) {
        return [&, top](int i) { return (top ? soil->Schichten[i].Es_Oben : soil->Schichten[i].Es_Unten) / d; };
      };
      // Constant layers need one column, read from the upper value; otherwise the top and bottom
      // of each layer are printed apart.
      if (q->layer_constant) {
        t.Number("k╬\\s╬r", "MN/m·", 6, 2, 0.001, ks(true));
      } else {
        t.Number("k╬\\s,o╬r", "MN/m·", 6, 2, 0.001, ks(true));
        t.Number("k╬\\s,u╬r", "MN/m·", 6, 2, 0.001, ks(false));
      }
      t.Print(file, 0x20);
    }
  } else if (p->bedding_table) {
    Oli_Print_Text(file, "Vorgaben für den Bettungsmodul relativ");
    Oli_Print_Text(file, "zur OK des gewachsenen Bodens:");
    Oli_Clear_Notation();
    // If either array is absent the count is 0, so the cell functions below have no row to read.
    const int n = p->bedding_values && p->bedding_depths ? p->bedding_count : 0;
    pfh_internal::Tabelle t(n);
    // Depth and level differ by z0 only: with z0 = 2 a depth of 3 m is the level 5 m. At z0 = 0
    // both columns would be the same, so the depth is left out.
    if (soil->z0 != 0.0) {
      t.Number("t", "m", 6, 2, 1.0, [&](int i) { return p->bedding_depths[i]; });
      Oli_Add_Notation("t", "Tiefe ab OK gewachsener Boden");
    }
    t.Number("z", "m", 6, 2, 1.0, [&](int i) { return p->bedding_depths[i] + soil->z0; });
    t.Number("k╬\\s╬r", "MN/m·", 7, 2, 0.001, [&](int i) { return p->bedding_values[i]; });
    t.Print(file, 0x20);
    Oli_Print_Notation(file);
  } else {
    Oli_Print_Text(file, "Für den Bettungsmodul wird ein parabelförmiger");
    Oli_Print_Text(file, "Ansatz gewählt:");
    const double margin = Oli_Get_Left_Margin();
    Oli_Set_Left_Margin(file, margin + 0.5);
    Oli_Print_Text(file, "k╬\\s╬r(t) = k╬\\Fuß╬r╬/.╬r(t/t╬\\Fuß╬r)^%.1f", p->bedding_exponent);
    Oli_Set_Left_Margin(file, margin);
    Oli_Advance_Lines(file, 0.3);
    Oli_Print_Text(file, "mit");
    Oli_Set_Left_Margin(file, margin + 0.8);
    Oli_Print_Text(file, "k╬\\Fuß╬r = %.2f MN/m·", p->bedding_foot * 0.001);
    Oli_Print_Text(file, "t: Tiefe ab OK gewachsener Boden");
    // The parabola's reference depth counts from the ground surface, not from the pile's head: a
    // foot at 12 m with z0 = 2 gives 10.00 m.
    Oli_Print_Text(file, "t╬\\Fuß╬r = %.2f m", p->foot[2] - soil->z0);
    Oli_Set_Left_Margin(file, margin);
  }
  Oli_Advance_Lines(file, -0.5);
  // Only a spatial analysis names the directions, each with its own reduction; the plane one reads
  // the x values alone. The stored shares are multiplied by 100, so 0.25 is printed as 25.
  if (q->spatial) {
    if (p->shadow_x)
      Oli_Print_Text(file, "In X-Richtung reduziert sich die Bettung infolge Abschattung um %.0f %%%%",
                     p->shadow_reduction_x * 100);
    if (p->shadow_y)
      Oli_Print_Text(file, "In Y-Richtung reduziert sich die Bettung infolge Abschattung um %.0f %%%%",
                     p->shadow_reduction_y * 100);
  } else if (p->shadow_x) {
    Oli_Print_Text(file, "Durch Abschattung reduziert sich die Bettung um %.0f %%%% ", p->shadow_reduction_x * 100);
  }
  Oli_Set_Left_Margin(file, margin0);
  if (below >= 0) Oli_Restore_Position(file, below);  // the diagram is the taller part
}

}  // namespace

// Gives the pile's type first and then the standards of the checks that are switched on. Each
// entry begins with a blank and ends with its own newline, because the writer puts it into the
// title table unchanged.
std::vector<std::string> Pfh_Standards_Zeilen(const PfahlDaten* p, const PfhParam* q, const char* annex) {
  std::vector<std::string> lines{Pfahltyp_Zeile(p, q)};
  if (q->internal_stability) {
    if (p->steel_profile) {
      lines.push_back(q->steel_code == 1 ? " Stahlnachweise nach DIN EN 1993-1:2010-12 mit NA-Deutschland\n"
                                         : " Stahlnachweise nach DIN 18800-1:2008-11\n");
    } else if (q->concrete_code == 1) {
      lines.push_back(" Stahlbetonbemessung nach DIN 1045-1:2008-08\n");
    } else if (q->concrete_code == 4) {
      // The German annex is printed with its own standard number, every other one by its name as
      // passed in.
      const std::string norm =
          Ist_Deutschland(annex)
              ? Vuk_Format("%s mit NA-Deutschland (%s)", "DIN EN 1992-1-1:2011-01", "DIN EN 1992-1-1/NA:2013-04")
              : Vuk_Format("%s, Nationaler Anhang: %s", "DIN EN 1992-1-1:2011-01", annex ? annex : kFehlt);
      lines.push_back(" Stahlbetonbemessung nach " + norm + "\n");
    } else {
      lines.push_back(std::string(" Stahlbetonbemessung nach ") + kFehlt + "\n");
    }
  }
  if (q->external_stability) {
    const int e = q->din1054_edition;
    // Editions other than 0 and 1 share the last wording, but the supplementary rules follow for
    // edition 2 only.
    const std::string norm = e == 0   ? "DIN 1054:1976-11"
                             : e == 1 ? "DIN 1054:2005-01"
                                      : Vuk_Format("%s mit NA-Deutschland", "DIN EN 1997-1:2009-09");
    lines.push_back(" Äußere Standsicherheit nach " + norm + "\n");
    if (e == 2) lines.push_back(" Ergänzende Regeln nach DIN 1054:2010-12\n");
  }
  return lines;
}

namespace {

// A steel pile's section with its profile and grade: beside a narrow, tall
// system graphic (from its top, stored in slot), else below it with the
// text beside the drawing; then below both, the margin as before.
void Pfh_Eingabeprotokoll_Profil(FILE* file, const PfhStahlProfil* s, int slot, double margin, double width,
                                 double height) {
  // The caller passes 0 for both sizes when no graphic was drawn, so that case takes the lower
  // branch. Above a height of 7 the height - 4 handed on stays greater than 3.
  if (width < 15 && height > 7) {
    Oli_Restore_Position(file, slot);
    // The width passed in already holds 3 cm of clearance, so the section begins 2 cm beside the
    // drawing.
    Oli_Set_Left_Margin(file, margin + width - 1);
    Print_Pfahl_Querschnitt(file, s, 5, height - 4);
    Oli_Advance_Lines(file, -0.5);
  } else {
    Oli_Free_Position(slot);
    const int top = Oli_Store_Position(file);
    const double drawn = Print_Pfahl_Querschnitt(file, s, 10, 5);
    double b = 0.0, h = 0.0;
    Get_Pfahl_Querschnitt_Abmessungen(s, &b, &h);
    // The drawing shows d (the height, the width of a turned section) across
    // the page at 1:M with M = drawn / d, and 0.5 cm around it.
    const double d = s->turned ? b : h;
    // Both values are divisors in the scale, directly or through it. If either is missing, the
    // text goes below the drawing and the stored position is released.
    if (drawn > 0.0 && d > 0.0) {
      Oli_Restore_Position(file, top);
      // With d in m the drawing is 100 * d / M cm wide. For d = 0.3 and drawn = 3, M is 10 and the
      // width 3 cm; 1 cm for the two edges and 1 cm of gap put the text 5 cm right of the margin.
      Oli_Set_Left_Margin(file, margin + 100.0 * d * d / drawn + 1.0 + 1.0);
      Oli_Advance_Lines(file, 1);
    } else {
      Oli_Free_Position(top);
    }
  }
  Print_Pfahl_Querschnitt_Text(file, s);
  OLI_setYPositionCM(file, 4, 0.5f);
  Oli_Set_Left_Margin(file, margin);
}

}  // namespace

// A null file writes nothing. The current pile, parameters and soil must exist, as they are read
// without a test. The steps build on each other through the output's position and margin, so their
// order is part of the layout.
void Pfh_Write_Eingabeprotokoll(FILE* file) {
  if (!file) return;
  const PfahlDaten* p = Current_Pfahl();
  const PfhParam* q = Current_PfhParam();
  const BodenProfil* soil = Current_Pfahl_Boden();
  // 1. Page set-up: the pile's lists are laid out on its own page width,
  // which also places the program line and the marks of failed checks.
  Oli_Set_Page_Width(q->page_width);
  OLI_setLayout(file, 0x1013);
  OLI_setFlags(file, 0x380);
  Oli_Init_Headings(3, 1, q->print_section_numbers ? 1 : 2);
  // 2., 3. Title and standards.
  Oli_Para_End(file);
  Vuk_Fprintf(file, "#NEWPAGE\n");
  Vuk_Fprintf(file, "#CONTENTS\n");
  Vuk_Fprintf(file, " %s\n", CurOb_Basicname());
  Oli_Print_Version_Line(file, "KX-MORA");
  Oli_Para_End(file);
  // Must equal the number of lines that Pfh_Standards_Zeilen returns after the pile's type. With
  // both checks on and edition 2 that is 1 + 2 = 3, for four lines in all.
  const int columns = (q->internal_stability ? 1 : 0) +
                      (q->external_stability ? (q->din1054_edition == 2 ? 2 : 1) : 0);
  Vuk_Fprintf(file, "#SHOWTABLE\n 1 %d 0\n", columns);
  // The line goes through %s, so a percent sign in an annex name is not read as a format.
  for (const std::string& line : Pfh_Standards_Zeilen(p, q, Get_Active_NAD_Name())) Vuk_Fprintf(file, "%s", line.c_str());
  Vuk_Fprintf(file, " 0 0 -1 -1\n");
  Vuk_Fprintf(file, "#END_OF_TEXT\n");
  Oli_Advance_Lines(file, -1.5);
  // 4. Preliminary remark.
  if (q->preliminary_remark && q->preliminary_text && q->preliminary_text[0]) {
    Oli_Print_Heading(file, 0, "Vorbemerkung");
    Oli_Advance_Lines(file, 0.5);
    Oli_Para_Printf(file, "%s", q->preliminary_text);
    Oli_Para_End(file);
    Oli_Advance_Lines(file, 2);
  }
  // 5.-7. The system graphic and beside it the pile data.
  OliPlot_Set_Fill(q->print_fill_patterns);
  // Taken before the graphic is drawn, so that the table or the steel section can return to its
  // top.
  const int slot = Oli_Store_Position(file);
  // The graphic reports success with 0. When it is switched off the call is not made, and its
  // stored size is then not used for the layout.
  const bool drawn = q->print_system_graphic && Print_Pfahl_System_Grafik(file) == 0;
  const double margin = Oli_Get_Left_Margin();
  const double width = Get_Systemgrafik_Masse().width + 3;  // diagrams keep 3 cm off the drawing
  if (p->steel_profile) {
    // The steel section takes the place beside the graphic or below it (at
    // the top without one); the pile data follow below both.
    Pfh_Eingabeprotokoll_Profil(file, &p->steel_section, slot, margin, drawn ? width : 0.0,
                                drawn ? Get_Systemgrafik_Masse().height : 0.0);
  } else if (drawn && width <= 18) {
    // The width includes the 3 cm added above, so a drawing of up to 15 cm leaves room for the
    // table beside it; a wider one has the table below.
    Oli_Restore_Position(file, slot);
    Oli_Set_Left_Margin(file, margin + width - 1);
  } else {
    Oli_Free_Position(slot);
  }
  Pfahldaten_Tabelle(file, p, q);
  // The table may have been moved beside the graphic; the sections that follow start at the old
  // margin again.
  Oli_Set_Left_Margin(file, margin);
  OLI_setYPositionCM(file, 4, 0.5f);  // below the graphic and the table
  Oli_New_Page(file);
  // 8., 9. Supports and soil.
  Pfh_Eingabeprotokoll_Lager_Tabelle(file, p, q);
  Oli_New_Page(file);
  const Boden_Protokoll_Daten daten = Boden_Daten(p, q);
  // The layers as entered: a run's copy has its last layer made 1000 m
  // thick, or one appended, for the settlement below the foot.
  BodenProfil entered = *soil;
  // Only the layers and their number come from the snapshot; the other soil values, z0 among them,
  // stay the current ones. Without a snapshot the current layers are used. The bedding section
  // gets the same copy, so its layer table agrees with the soil section.
  if (const BodenProfil* own = Pfh_Snapshot_Boden()) {
    entered.Anzahl = own->Anzahl;
    entered.Schichten = own->Schichten;
  }
  Print_Boden_Protokoll(file, 1, &entered, &daten);
  // 10. Bedding, 11. loads.
  Bettungsansatz(file, p, q, &entered);
  Write_Belastung_Protokoll(file, 1);
  // The self weight is printed only if the unit weight is still above zero at 2 decimals; 0.004
  // counts as none.
  if (Round_Value(p->specific_weight, 2) > 0.0) Print_Eigengewicht(file, 2);
}
