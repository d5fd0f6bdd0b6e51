// The report of the axial resistance and the resistance-settlement line.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/olicheck.h"
#include "itools/oliheads.h"
#include "itools/olimsg.h"
#include "itools/olinotat.h"
#include "itools/oliplot.h"
#include "itools/oliplot_diagram.h"
#include "itools/oliplot_text.h"
#include "itools/olitab.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "pfahl1/pfh_hinweis_hooks.h"
#include "pfahl1/pfh_mantel.h"
#include "pfahl1/pfh_negmantel.h"
#include "pfahl1/pfh_oli_internal.h"
#include "pfahl1/pfh_setzung.h"
#include "pfahl1/pfh_wsl_internal.h"
#include "pfahl1/pfhdurch.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"

namespace pfh_wsl_internal {

namespace {

// Message list of the result list that names a missing line.
constexpr int kLinienListe = 2;

// Copies v from index from to the end and scales nothing; a conversion such as metres to
// centimetres is handed to Tabelle::Number as a factor. from is clamped to the size, so an empty
// vector gives an empty column. The callers pass 1 to leave out the starting point of a line.
std::vector<double> Scaled(const std::vector<double>& v, size_t from) {
  return std::vector<double>(v.begin() + static_cast<long>(std::min(from, v.size())), v.end());
}

// The search starts at 0, so an empty line, or one with only negative values, yields 0 and not an
// undefined maximum.
double Largest(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, x);
  return m;
}

}  // namespace

// konzept 0 selects the symbols of the global safety concept, any other value those with
// characteristic values (index k). Each report function builds its own set from b.konzept, so
// headings, tables and result lines use the same symbols.
Symbole::Symbole(int konzept) {
  const bool global = konzept == 0;
  base_pressure = global ? "╠╬\\s╬r" : "q╬\\b,k╬r";
  shaft_friction = global ? "Í╬\\mf╬r" : "q╬\\s,k╬r";
  cu = global ? "c╬\\u╬r" : "c╬\\u,k╬r";
  neg_friction = global ? "Í╬\\n╬r" : "Í╬\\n,k╬r";
  neg_load = global ? "E╬\\n╬r" : "E╬\\n,k╬r";
  base_res = global ? "Q╬\\s╬r" : "R╬\\b,k╬r";
  shaft_res = global ? "Q╬\\r╬r" : "R╬\\s,k╬r";
  total_res = global ? "Q╬\\ges╬r" : "R╬\\k╬r";
  tension_res = global ? "Q╬\\Zug,ges╬r" : "R╬\\k,Zug╬r";
  limit_marked = global ? "s╬\\rg*╬r" : "s╬\\sg*╬r";
  limit = global ? "s╬\\rg╬r" : "s╬\\sg╬r";
  torsion_res = global ? "T╬\\r╬r" : "R╬\\T,k╬r";
}

const char* Linienname(bool tension) {
  return tension ? "Widerstands-Setzungs/Hebungs-Linie" : "Widerstands-Setzungs-Linie";
}

// Without a file it returns at once, so no literature reference is registered either. With given
// resistances (resistance_mode not 0) the heading is all that is said about their origin;
// otherwise the source follows, then the factors, casing, inclination and head depth that apply.
void Bericht_Kopf(const Bericht& b) {
  FILE* file = b.file;
  if (!file) return;
  const PfahlDaten* pile = b.pile;
  if (pile->resistance_mode != 0) {
    Oli_Print_Heading(file, b.level, "Axialer Pfahlwiderstand aus vorgegebenem Mantel- und Spitzenwiderstand");
  } else {
    Oli_Print_Heading(file, b.level, "Axialer Pfahlwiderstand aus Erfahrungswerten");
    const char* reference;
    const char* caption;
    // Edition 0 is split by konzept into the DIN 1054 of 1976 and of 2005. Any other edition cites
    // the recommendations: 1 the first printing, every remaining value the second. reference and
    // caption must be set together on each path, because the caption is a format string that takes
    // the line name and then the reference number.
    if (b.edition == 0) {
      if (b.konzept == 0) {
        reference = "DIN 1054: Baugrund, Zulässige Belastung des Baugrunds, November 1976";
        caption = "Ermittlung der %s nach [%d], Abschn.7.1.4:";
      } else {
        reference = "DIN 1054: Baugrund; Sicherheitsnachweise im Erd- und Grundbau, Januar 2005";
        caption = pile->pile_kind == kBohrpfahl ? "Ermittlung der %s nach [%d], Anhang B:"
                                                : "Ermittlung der %s nach [%d], Anhang C:";
      }
    } else {
      reference = b.edition == 1 ? "Empf. des Arbeitskreises 'Pfähle', Ernst und Sohn, 1.Aufl., 2007"
                                 : "Empf. des Arbeitskreises 'Pfähle', Ernst und Sohn, 2.Aufl., 2012";
      // The last section number is the fallback for each pile kind that is neither bored nor
      // driven, so a new kind would silently cite Abschn.5.4.9.
      caption = pile->pile_kind == kBohrpfahl   ? "Ermittlung der %s nach [%d], Abschn.5.4.6:"
                : pile->pile_kind == kRammpfahl ? "Ermittlung der %s nach [%d], Abschn.5.4.4:"
                                                : "Ermittlung der %s nach [%d], Abschn.5.4.9:";
    }
    Oli_Print_Table_Line(file, caption, Linienname(b.tension), Oli_Add_Reference(reference));
    // The tables take f clamped to 0 ... 1; the text says what they took.
    const double f = std::clamp(pile->interpolation_factor, 0.0, 1.0);
    // At f = 0 the lower table values apply unchanged and nothing is said. The test uses the two
    // decimals that are printed, so f = 0.004 counts as 0.
    if ((b.edition == 1 || b.edition == 2) && Round_Value(f, 2) > 0.0) {
      Oli_Advance_Lines(file, 0.5);
      // The special cases are also compared at two decimals: f = 0.496 differs from 0.5 by 0.004
      // and gets the text for the mean. f = 1.7 was clamped to 1 and gets the one for the upper
      // values, while 0.3 falls through to the formula with 0.30.
      if (Round_Value(f - 0.5, 2) == 0.0) {
        Oli_Print_Text(file, "Die im folgenden angesetzten Widerstandswerte entsprechen dem Mittelwert aus oberem");
        Oli_Print_Text(file, "und unterem Tabellenwert.");
      } else if (Round_Value(f - 1.0, 2) == 0.0) {
        Oli_Print_Text(file, "Die im folgenden angesetzten Widerstandswerte entsprechen den oberen Tabellenwerten.");
      } else {
        Oli_Print_Text(file, "Die im folgenden angesetzten Widerstandswerte sind aus den untern und oberen");
        Oli_Print_Text(file, "Tabellwerten wie folgt interpoliert: q╬\\cal╬r = q╬\\min╬r + %.2f╬/.╬r(q╬\\max╬r - q╬\\min╬r)",
                       f);
      }
    }
  }
  Oli_Advance_Lines(file, 0.3);
  if (pile->model_factors) {
    Oli_Print_Text(file, "Modellfaktor Spitzenwiderstand ┴╬\\b╬r = %.2f", pile->eta_b);
    Oli_Print_Text(file, "Modellfaktor Mantelwiderstand ┴╬\\s╬r = %.2f", pile->eta_s);
  }
  // The reduction for tension concerns table values only, so it is not mentioned for given
  // resistances, nor when the factor rounds to 1.00.
  if (pile->resistance_mode == 0 && b.tension && Round_Value(pile->tension_reduction - 1.0, 2) != 0.0)
    Oli_Print_Text(file, "Abminderungsfaktor fuer Zugpfähle q╬\\cal,zug╬r = %.2f╬/.╬rq╬\\Tab╬r", pile->tension_reduction);
  if (pile->casing)
    Oli_Print_Text(file, "Schutzhülse von  z = %.2f bis %.2f m╬r", pile->casing_top_z, pile->casing_bottom_z);
  const double angle = Inclination_Angle_3D(pile->head, pile->foot);
  // The angle is in radians: the threshold of four decimals applies to radians, and the factor
  // 180/π converts for printing. A foot 1 m aside over 10 m of depth gives 0.0997 rad, printed as
  // 5.71°.
  if (Round_Value(angle, 4) != 0.0) Oli_Print_Text(file, "Pfahlneigung %s = %.2f°", "║", angle * 57.29577951308232);
  // z grows downwards. A head above the soil surface z0 would give a negative depth; it is clamped
  // to 0, which also drops the line.
  const double depth = std::max(pile->head[2] - b.soil->z0, 0.0);
  if (Round_Value(depth, 4) != 0.0) Oli_Print_Text(file, "Pfahlkopftiefe unter OK Boden t╬\\Kopf╬r = %.2f m╬r", depth);
}

// Stands in place of the base resistance caption and table for a micropile. It adds no notation,
// since no symbol is printed.
void Bericht_Spitze_Mikropfahl(const Bericht& b) {
  if (!b.file) return;
  Oli_Print_Heading(b.file, b.level + 1, "Pfahlspitzenwiderstand");
  Oli_Print_Text(b.file, "Bei Mikropfählen darf kein Spitzenwiderstand berücksichtigt werden.");
}

void Bericht_Spitze_Kopf(const Bericht& b) {
  const Symbole sym(b.konzept);
  // The factor enters the printed formula for steel_profile 1 or with model factors switched on.
  // The same flag decides on its notation entry, so the list explains the symbol exactly when the
  // formula shows it.
  const bool factored = b.pile->steel_profile == 1 || b.pile->model_factors;
  if (b.file) {
    Oli_Print_Heading(b.file, b.level + 1, "Pfahlspitzenwiderstand");
    Oli_Print_Table_Line(b.file, "%s(s) = %s%s╬/.╬rA╬\\b╬r   mit s = s╬\\g╬r = 0.1╬/.╬r%s als Bruchsetzung",
                         sym.base_res.c_str(), factored ? "┴╬\\b╬r╬/.╬r" : "", sym.base_pressure.c_str(),
                         Pfahl_Fuss_Symbol());
  }
  // The notation of the caption also when nothing is written; the next
  // clearing of the list removes it.
  if (factored) Oli_Add_Notation("┴╬\\b╬r", "Modellfaktor Pfahlspitzendruck");
  Oli_Add_Notation(sym.base_pressure.c_str(), "Pfahlspitzenwiderstand");
  Oli_Add_Notation("s", "Pfahlkopfsetzung");
  Oli_Advance_Lines(b.file, 0.3);
}

void Bericht_Spitze_Tabelle(const Bericht& b, int foot_layer, const Spitzen_Punkte& points, bool reduced) {
  (void)foot_layer;
  FILE* file = b.file;
  if (!file) return;
  const Symbole sym(b.konzept);
  // The first point is the start of the line and gets no row, hence n - 1. The max keeps an empty
  // set of points from giving a negative row count.
  const int rows = std::max(points.n - 1, 0);
  if (rows > 0) {
    bool varies = false;
    // The factor gets a column of its own only if it changes from point to point at the two
    // decimals shown.
    for (int k = 1; k < points.n; ++k) varies = varies || Round_Value(points.eta[k] - points.eta[0], 2) != 0.0;
    pfh_internal::Tabelle table(rows);
    table.Number(Vuk_Format("s/%s", Pfahl_Fuss_Symbol()), "-", 6, 3, Scaled(points.s_rel, 1));
    table.Number("s", "cm", 6, 2, Scaled(points.s, 1), 100.0);
    if (varies) table.Number("┴╬\\b╬r", "-", 5, 2, Scaled(points.eta, 1));
    std::string note;
    std::string pressure = sym.base_pressure;
    if (reduced) {
      // The footnote number comes from a counter shared beyond this function. It must be advanced
      // after use, or the next footnote would carry the same number.
      const int number = Pfh_Fussnote();
      pressure = Vuk_Format("%s╬/%d)", sym.base_pressure.c_str(), number);
      note = Vuk_Format("%d) Abminderung der Tabellenwerte auf 75%%%%, auf Grund der Fußerweiterung", number);
      Set_Pfh_Fussnote(number + 1);
    }
    table.Number(pressure, "kN/m╬/2", 8, 2, Scaled(points.q, 1));
    table.Number(sym.base_res, "kN", 8, 2, Scaled(points.r, 1));
    // Holds a bare pointer into note, so note must stay alive and unchanged until the table has
    // been printed.
    const char* after[] = {note.c_str()};
    table.Print(file, 0, nullptr, reduced ? 1 : 0, reduced ? after : nullptr);
  }
  // The last point belongs to the limit settlement, so its resistance is the result. This line is
  // also written when there is no table, then with 0.00 kN.
  Oli_Print_Text(file, "%s %s(s╬\\g╬r) = %.2f kN", "ê", sym.base_res.c_str(), points.n > 0 ? points.r.back() : 0.0);
}

void Bericht_Durchstanzen(const Bericht& b, int foot_layer, const Durchstanz& d) {
  FILE* file = b.file;
  if (!file) return;
  const Symbole sym(b.konzept);
  Oli_Print_Heading(file, b.level + 1, "Pfahlspitzenwiderstand im Durchstanzfall");
  Oli_Print_Text(file, "Es wird angenommen, dass sich unter dem Pfahlfuß ein Duchstanzkörper bis zur Oberkante der");
  Oli_Print_Text(file, "folgenden Schicht ausbildet. Dessen Ausbreitung ergibt sich aus dem Reibungswinkel ┌ = %.1f°.",
                 d.phi);
  Oli_Print_Text(file, "Unter dem Duchstanzkörper wird der Spitzenwiderstand ermittelt und auf %.0f %%%% abgemindert.",
                 75.0);
  Oli_Advance_Lines(file, 0.5);
  Oli_Print_Text(file, "Fußfläche des Durchstanzkörpers A╬\\b,stanz╬r = %.3f m╬/2╬r", d.a_st);
  Pfh_Axial_Hinweise* hints = Pfh_Axial_Hinweis_Hooks();
  // The hook is optional; if none is set, the report simply goes on without the hint.
  if (hints->voraussetzung_fussschicht) hints->voraussetzung_fussschicht(file, foot_layer + 1, b.param, b.soil, b.pile);
  const int rows = std::max(d.points.n - 1, 0);
  if (rows > 0) {
    pfh_internal::Tabelle table(rows);
    // The relative settlement refers to the diameter of the punching body, not to that of the pile
    // foot as in Bericht_Spitze_Tabelle.
    table.Number("s/D╬\\st╬r", "-", 6, 3, Scaled(d.points.s_rel, 1));
    table.Number("s", "cm", 6, 2, Scaled(d.points.s, 1), 100.0);
    table.Number("0.75╬/.╬r" + sym.base_pressure, "kN/m╬/2", 8, 2, Scaled(d.points.q, 1));
    table.Number(sym.base_res, "kN", 8, 2, Scaled(d.points.r, 1));
    table.Print(file, 0);
  }
  // The comparison gets the same two decimals as the printout, so the sign agrees with the numbers
  // beside it. Punching governs only if its resistance is smaller, for example 2227.40 < 2356.19
  // kN; equal values leave the ordinary base resistance in force.
  const char sign = Oli_Compare_Sign(d.r_p, d.r_b, 2);
  Oli_Print_Text(file, "ê %s(s╬\\g╬r) = %.2f %c %.2f kN  ê  %s", sym.base_res.c_str(), d.r_p, sign, d.r_b,
                 sign == '<' ? "╬bDurchstanzfall maßgebend!" : "╬bDurchstanzfall nicht maßgebend");
}

// The longer title sets this section apart from the one by Bericht_Mantel_Abgetastet, which covers
// the same friction with the settlement of the soil included.
void Bericht_Mantel_Kopf(const Bericht& b, bool soil_settles) {
  if (!b.file) return;
  Oli_Print_Heading(b.file, b.level + 1, "%s",
                    soil_settles ? "Mantelreibung ohne Berücksichtigung von Setzung des umgebenden Bodens"
                                 : "Mantelreibung");
}

// r1 and r2 are the shaft resistances in kN at the two settlements of the shaft line; s_sg is the
// limit settlement in metres. The compression value is worked out anew from the resistance to show
// it against its upper bound, while the tension value is taken from s_sg.
void Bericht_Grenzsetzung(const Bericht& b, double r1, double r2, double s_sg) {
  FILE* file = b.file;
  if (!file) return;
  const Symbole sym(b.konzept);
  const char* shaft = sym.shaft_res.c_str();
  char value[120];
  // If the two resistances differ at two decimals, the settlement marks the start of full
  // mobilisation: 0.5 times R in MN, at most 1 cm. With r1 = 1260 kN this is 0.0005 · 1260 = 0.63
  // cm.
  if (Round_Value(std::fabs(r1 - r2), 2) != 0.0) {
    const char* name = sym.limit_marked.c_str();
    Oli_Format_Check(name, 0.0005 * r1, "<=", 1.0, 2, value, sizeof value);
    Oli_Print_Text(file, "Setzung bei der die Mobilisierung der Bruchmantelreibung beginnt:");
    if (b.tension) {
      Oli_Print_Text(file, "╬/o╬r als Druckpfahl: %s  = 0.5╬/.╬r%s[MN] = %s cm ", name, shaft, value);
      // 130 combines the factor 1.3 for tension with the conversion from metres to centimetres:
      // s_sg = 0.021493 m gives 2.79 cm.
      Oli_Print_Text(file, "╬/o╬r als Zugpfahl:   %s╬\\,zug╬r = 1.30╬/.╬r%s = %.2f cm", name, name, 130.0 * s_sg);
    } else {
      Oli_Print_Text(file, "%s = 0.5╬/.╬r%s[MN] = %s cm ", name, shaft, value);
    }
  } else {
    const char* name = sym.limit.c_str();
    // 0.0005 holds the factor 0.5 and the step from kN to MN; the result is in cm. For r2 =
    // 3298.67 kN it is 1.65 + 0.5 = 2.15 cm, below the bound of 3 cm.
    Oli_Format_Check(name, 0.0005 * r2 + 0.5, "<=", 3.0, 2, value, sizeof value);
    Oli_Print_Text(file, "Grenzsetzung zur Aktivierung des vollen Pfahlmantelwiderstandes:");
    if (b.tension) {
      Oli_Printf_At_Tab(file, 25.0, "╬/o╬r als Druckpfahl: %s ╬t= 0.5╬/.╬r%s[MN] + 0.5 = %s cm ", name, shaft, value);
      Oli_Printf_At_Tab(file, 25.0, "╬/o╬r als Zugpfahl:   %s╬\\,zug╬r ╬t= 1.30╬/.╬r%s = %.2f cm", name, name,
                        130.0 * s_sg);
    } else {
      Oli_Print_Text(file, "%s = 0.5╬/.╬r%s[MN] + 0.5 = %s cm ", name, shaft, value);
    }
  }
}

void Bericht_Bodensetzung(const Bericht& b, double p, double z_limit) {
  FILE* file = b.file;
  if (!file) return;
  const PfahlDaten* pile = b.pile;
  const BodenProfil* soil = b.soil;
  const Symbole sym(b.konzept);
  Oli_Print_Heading(file, b.level + 1, "Setzungen aus Auflast und Grundwasserabsenkung je Schicht");
  Oli_Advance_Lines(file, 0.3);
  if (pile->neg_friction_limit_mode == 2)
    Oli_Print_Text(file, "Die negative Mantelreibung ist begrenz auf  Ö╬\\n,k,max╬r = %.2f kN/m²", pile->neg_friction_limit);
  Oli_Print_Text(file, "Auflast  ú╠╬\\a╬r = %.2f kN/m╬/2╬r", p);
  // The fluctuation flag counts only while the groundwater is marked as variable; a leftover flag
  // on a constant level is ignored. A fluctuation prints no lowering at all.
  const bool fluctuates = soil->Grundwasser_Variabel && soil->Grundwasser_Schwankung;
  if (!fluctuates) {
    // For a variable level this is the lowest depth less the present one, e.g. 8 - 5 = 3 m. It is
    // never negative, and it is 0 for a constant level whatever lowest depth is still stored.
    const double lowering = soil->Grundwasser_Variabel
                                ? std::max(soil->Grundwasser_Tiefe_Unten - soil->Grundwasser_Tiefe, 0.0)
                                : 0.0;
    Oli_Print_Text(file, "Grundwasserabsenkung  %sz╬\\w╬r = %.2f m", "ú", lowering);
  }
  if (pile->limit_depth_auto) {
    Oli_Advance_Lines(file, 0.3);
    Oli_Print_Text(file, "ê Die zugehörige Grenztiefe liegt bei z╬\\Grenz╬r = %.2f m", z_limit);
  } else {
    Oli_Print_Text(file, "Die Grenztiefe ist vorgegeben mit z╬\\Grenz╬r = %.2f m", z_limit);
  }
  Oli_Advance_Lines(file, 0.3);
  Print_Setzung_Boden(file, soil, p, z_limit, soil->z0);

  Oli_Print_Heading(file, b.level + 1, "Belastung des Pfahls infolge negativer Mantelreibung");
  Oli_Print_Table_Line(file, "Mantelreibung für bindige Böden %s = ║╬/.╬r%s %s %s  mit ║ = 1.0",
                       sym.neg_friction.c_str(), sym.cu.c_str(), "¾", sym.shaft_friction.c_str());
  Oli_Print_Table_Line(file,
                       "Mantelreibung für nicht bindige Böden %s = %s'╬\\v╬r╬/.╬rK╬\\0╬r╬/.╬rtan(%s) %s %s  mit "
                       "%s'╬\\v╬r %s %s╬/.╬rd",
                       sym.neg_friction.c_str(), "╠", "┌", "¾", sym.shaft_friction.c_str(), "╠", "¾", "└");
  Oli_Print_Table_Line(file, "Resultierende Last  %s = u╬\\s╬r╬/.╬r%s%s╬\\,i╬r╬/.╬rl╬\\s╬r╬\\,i╬r",
                       sym.neg_load.c_str(), "▓", sym.neg_friction.c_str());
  Oli_Add_Notation("╠'╬\\v╬r", "effektive Vertikalspannung");
  Calc_Negative_Mantelreibung(file, b.level + 2, b.param, pile, soil, 1);
  Calc_Negative_Mantelreibung(file, b.level + 2, b.param, pile, soil, 2);
  Oli_Advance_Lines(file, 0.5);
}

// z_np and e_n run parallel to the points of shaft: entry k of each belongs to the head settlement
// shaft.s[k], so all must have the same length.
void Bericht_Mantel_Abgetastet(const Bericht& b, double s_g, const Linie& shaft, const std::vector<double>& z_np,
                               const std::vector<double>& e_n) {
  FILE* file = b.file;
  if (!file) return;
  const Symbole sym(b.konzept);
  Oli_Print_Heading(file, b.level + 1, "Mantelreibung infolge Setzung des umgebenden Bodens");
  Oli_Print_Table_Line(file, "Resultierende Werte für positive und negative Mantelreibung und Lage des neutralen Punktes");
  Oli_Print_Table_Line(file, "in Abhängigkeit der Pfahlkopfsetzung.");
  Oli_Advance_Lines(file, 0.3);
  Oli_Print_Text(file, "Grenzwert für Pfahlsetzung  s╬\\Pfahl,1╬r = 0.1╬/.╬r%s = %.2f cm", Pfahl_Fuss_Symbol(),
                 s_g * 100.0);
  Oli_Advance_Lines(file, 0.3);
  const int n = shaft.Count();
  int* marks = nullptr;
  // The sampled line is too dense to print in full, so marks selects the rows. The spacing passed
  // is a twentieth of the settlement range: for 101 points up to 0.05 m that is 0.0025 m, or five
  // sampling steps. An empty line must skip this, since front() and back() need an element.
  if (n > 0) Mark_Kurvenpunkte(n, shaft.s.data(), shaft.r.data(), 0.05 * (shaft.s.back() - shaft.s.front()), &marks);
  pfh_internal::Tabelle table(n);
  table.Number("s", "cm", 6, 2, shaft.s, 100.0);
  table.Number("z╬\\nP╬r", "m", 8, 2, z_np);
  table.Number("E╬\\nk╬r", "kN", 8, 2, e_n);
  table.Number(sym.shaft_res, "kN", 8, 2, shaft.r);
  table.Print(file, 0, marks);
  Tool_Free(&marks);
  Oli_Add_Notation("z╬\\nP╬r", "z-Koord. des neutralen Punktes");
  Oli_Add_Notation("E╬\\nk╬r", "result. Last aus neg. Mantelreibung");
}

namespace {

// A line of the diagram: pen, line type, the segments (R, s), and the
// dashed vertical line up to where the resistance of its last point is
// labelled (added to labels).
void Diagramm_Linie(FILE* file, const Linie& line, int pen, const char* dashes, double h, std::vector<double>* labels) {
  const int n = line.Count();
  if (n == 0) return;
  Vuk_Fprintf(file, " 4 %d\n", pen);
  Vuk_Fprintf(file, " 38 %d %s %d\n", 2, dashes, 0);
  // n points make n - 1 segments; a line of one point draws only its vertical.
  for (int k = 0; k + 1 < n; ++k) OliPlot_Line(line.r[k], line.s[k], line.r[k + 1], line.s[k + 1]);
  Vuk_Fprintf(file, " 38 %d %s %d\n", 2, "0.03 0.05", 0);
  const double r = line.r.back(), s = line.s.back();
  OliPlot_Line(r, -h, r, s);
  labels->push_back(r);
}

// The resistances above the diagram, turned upright, in MN. Two that lie
// closer than a text's height (base and shaft resistance often do) would be
// printed over each other: the larger one moves right until it is clear.
void Widerstands_Marken(std::vector<double> labels, double w, double h) {
  // Each label is compared only with the one placed before it, so the values must be in ascending
  // order. The vector is a copy, and the caller's list keeps its order.
  std::sort(labels.begin(), labels.end());
  OliPlot_Set_Text_Angle(-std::numbers::pi / 2.0);
  double last = -1e300;
  for (double r : labels) {
    // last is the place where the previous label was really set, so a shift carries on to the next
    // one if needed. Only the position moves; the text still shows the true resistance, 5654.87 kN
    // as 5.655.
    const double at = std::max(r, last + 1.3 * w);
    OliPlot_Printf_Aligned(at, -1.5 * h, 2, 4, "%.3f", r * 0.001);
    last = at;
  }
  OliPlot_Set_Text_Angle(0.0);
}

// The diagram of the lines; returns whether the tables go beside it.
bool Diagramm(const Bericht& b, const Linien& lines, const int* marks, double saved_margin) {
  FILE* file = b.file;
  const PfhParam* param = b.param;
  double w = 0.0, h = 0.0;
  OliPlot_Page_To_Drawing_Length(0.2, &w, &h);
  // The position is stored before drawing so that the tables can later start level with the
  // diagram. Both ways out of this function must use up the slot, by restoring or by freeing it.
  const int slot = Oli_Store_Position(file);
  // Leaves 5 % of room beyond the largest resistance. A tension line that reaches further than the
  // compression line widens the axis.
  double x_max = 1.05 * Largest(lines.compression.r);
  if (b.tension) x_max = std::max(x_max, 1.05 * Largest(lines.tension.r));
  OliPlot_XY_Diagram diagram;
  OliPlot_XY_Diagram_Init(&diagram);
  diagram.width = param->rs_width;
  diagram.height = param->rs_height;
  diagram.margin_y_end = 1.2;
  diagram.margin_x_end = 1.5;
  diagram.margin_y_start = 1.0;
  diagram.margin_x_start = 1.0;
  diagram.x_min = 0.0;
  diagram.x_max = x_max;
  diagram.y_min = 0.0;
  diagram.y_max = 1.05 * Largest(lines.compression.s);
  diagram.x_orientation = 1;
  diagram.y_orientation = 2;
  diagram.x_step = -1.0;
  diagram.y_step = -1.0;
  Vuk_Snprintf(diagram.x_label, sizeof diagram.x_label, "%s", b.konzept == 0 ? "Q [MN]" : "R [MN]");
  Vuk_Snprintf(diagram.y_label, sizeof diagram.y_label, "%s", "s [cm]");
  if (OliPlot_XY_Diagram_Begin(file, &diagram) == 0) {
    // Inside the diagram, lengths count in the units of its axes, kN across and m down. The text
    // size therefore has to be converted again after the diagram has begun, and w and h differ
    // widely.
    OliPlot_Page_To_Drawing_Length(0.2, &w, &h);
    const Linie& c = lines.compression;
    const int n = c.Count();
    Vuk_Fprintf(file, " 13 %lf\n", 0.2);
    Vuk_Fprintf(file, " 4 %d\n", 3);
    Vuk_Fprintf(file, " 38 %d %s %d\n", 0, " ", 0);
    for (int k = 0; k + 1 < n; ++k) OliPlot_Line(c.r[k], c.s[k], c.r[k + 1], c.s[k + 1]);
    Vuk_Fprintf(file, " 4 %d\n", 1);
    Vuk_Fprintf(file, " 38 %d %s %d\n", 2, "0.03 0.05", 0);
    OliPlot_Set_Text_Angle(0.0);
    // Marked points get a dashed line to the settlement axis and their value in cm. The first
    // point is left out, as it lies at the start of the axis.
    for (int k = 1; k < n; ++k) {
      if (!marks[k]) continue;
      OliPlot_Line(0.0, c.s[k], c.r[k], c.s[k]);
      OliPlot_Printf_Aligned(-1.5 * w, c.s[k], 4, 1, "%.2f", c.s[k] * 100.0);
    }
    std::vector<double> labels;
    // The compression curve is already drawn as a solid line, so only its vertical and label are
    // added here; Diagramm_Linie would draw the curve a second time.
    if (n > 0) {
      Vuk_Fprintf(file, " 38 %d %s %d\n", 2, "0.03 0.05", 0);
      OliPlot_Line(c.r[n - 1], -h, c.r[n - 1], c.s[n - 1]);
      labels.push_back(c.r[n - 1]);
    }
    if (b.tension) Diagramm_Linie(file, lines.tension, 3, "0.1 0.1", h, &labels);
    // A missing line, such as the base of a micropile, draws nothing and adds no label.
    Diagramm_Linie(file, lines.base, 1, "0.1 0.1", h, &labels);
    Diagramm_Linie(file, lines.shaft, 1, "0.1 0.1", h, &labels);
    Widerstands_Marken(labels, w, h);
    OliPlot_XY_Diagram_End();
  }
  // The tables need more than 4.9 cm beside the diagram. A page of 15 cm with a diagram of 10 cm
  // leaves 5 cm and qualifies; one of 14 cm does not, and the tables follow below. The left margin
  // set here stays shifted, and the caller has to put it back.
  if (param->page_width - param->rs_width > 4.9) {
    Oli_Restore_Position(file, slot);
    Oli_Advance_Lines(file, 1.0);
    Oli_Set_Left_Margin(file, param->rs_width + 0.5 + saved_margin);
    return true;
  }
  Oli_Free_Position(slot);
  return false;
}

}  // namespace

void Bericht_Linie(const Bericht& b, const Linien& lines) {
  FILE* file = b.file;
  if (!file) return;
  const Symbole sym(b.konzept);
  const PfahlDaten* pile = b.pile;
  OLI_reserveSpaceCM(file, 10.0f);
  Oli_Print_Heading(file, b.level + 1, "%s", Linienname(b.tension));
  Oli_Print_Table_Line(file, "%s", b.tension ? "Resultierender Pfahlwiderstand bei Druckbelastung und Zuglast"
                                             : "Resultierender Pfahlwiderstand bei Druckbelastung");
  const Linie& c = lines.compression;
  const int n = c.Count();
  // Must come before the marks, which read the first and last point. The failure appears in the
  // text and in the message list, and the report of the line ends here.
  if (n == 0) {
    Oli_Advance_Lines(file, 0.5);
    Oli_Print_Text_Flagged(file, "Keine sinnvolle Widerstands-Setzungs-Linie ermittelbar.", 0);
    Oli_Add_Message(kLinienListe, "Keine sinnvolle Widerstands-Setzungs-Linie ermittelbar");
    return;
  }
  int* marks = nullptr;
  Mark_Kurvenpunkte(n, c.s.data(), c.r.data(), 0.05 * (c.s.back() - c.s.front()), &marks);
  const double saved_margin = Oli_Get_Left_Margin();
  bool beside = false;
  if (b.param->print_rs_line) beside = Diagramm(b, lines, marks, saved_margin);

  if (b.tension || pile->torsion) Oli_Print_Text(file, "╬bDruckwiderstand");
  // A separate copy for the table, in which the first row is hidden; marks itself stays as the
  // diagram used it.
  std::vector<int> filter(marks, marks + n);
  filter[0] = 0;
  std::vector<double> base, shaft;
  // Base and shaft have support points of their own, so both are read at the settlements of the
  // compression line. At 0.02 m this gives 824.67 and 3069.48 kN, which add up to the 3894.15 kN
  // of the total column.
  for (int k = 0; k < n; ++k) {
    base.push_back(Linienwert(lines.base, c.s[k]));
    shaft.push_back(Linienwert(lines.shaft, c.s[k]));
  }
  {
    pfh_internal::Tabelle table(n);
    table.Number("s", "cm", 6, 2, c.s, 100.0);
    table.Number(sym.base_res, "kN", 8, 2, base);
    table.Number(sym.shaft_res, "kN", 8, 2, shaft);
    table.Number(sym.total_res, "kN", 8, 2, c.r);
    table.Print(file, 0, filter.data());
  }
  Tool_Free(&marks);
  if (b.tension) {
    Oli_Print_Text(file, "╬bZugwiderstand");
    pfh_internal::Tabelle table(lines.tension.Count());
    table.Number("s╬\\Zug╬r", "cm", 6, 1, lines.tension.s, 100.0);
    table.Number(sym.tension_res, "kN", 8, 2, lines.tension.r);
    table.Print(file, 0);
  }
  // In the torsion line s holds the rotation in degrees and r the moment in kNm, so the column has
  // no factor 100. With a shaft radius of 0.175 m, a settlement of 0.0063 m corresponds to 0.036
  // rad or 2.06°.
  if (pile->torsion) {
    Oli_Advance_Lines(file, 0.5);
    Oli_Print_Text(file, "╬bTorsionswiderstand");
    Oli_Print_Table_Line(file, "%s(┌) = %s(s)╬/.╬rr╬\\s╬r  mit ┌ = s╬/.╬r180/Ò╬/.╬rr╬\\s╬r", sym.torsion_res.c_str(),
                         sym.shaft_res.c_str());
    Oli_Add_Notation("r╬\\s╬r", "Radius des Pfahlschaftes");
    pfh_internal::Tabelle table(lines.torsion.Count());
    table.Number("┌", "°", 6, 2, lines.torsion.s);
    table.Number(sym.torsion_res, "kNm", 8, 2, lines.torsion.r);
    table.Print(file, 0);
  }
  if (beside) OLI_setYPositionCM(file, 4, -0.75f);
  // Undoes the shift made by Diagramm. It has to precede the notation list, which would otherwise
  // be set in the narrow column beside the diagram.
  Oli_Set_Left_Margin(file, saved_margin);
  Oli_Print_Notation(file);
}

}  // namespace pfh_wsl_internal
