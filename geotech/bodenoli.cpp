/*
 * Prints the soil layers of a profile as tables with a legend, and the report chapter that
 * surrounds two such tables. The table function decides which columns appear, adds each one to a
 * table builder together with its legend entry, and prints table and legend at the end. The
 * chapter function turns the pile settings into page switches, adapts the catalogue texts of the
 * base resistances and calls the table function once for the shear parameters and once for
 * resistances and moduli. Catalogue and legend are shared state: catalogue texts must be set
 * before the table call that shows them.
 */
#include "geotech/bodenoli.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "itools/olinotat.h"
#include "itools/olitab.h"
#include "itools/olitab_builder.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "platform/vukfmt.h"

namespace {

using Table_Builder = Oli_Table_Builder;

// Strips trailing blanks only, for measuring a name's length in bytes. The text must not be null.
std::string Trimmed(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The symbol font's δ, one byte.
const int kDelta = static_cast<unsigned char>("¢"[0]);

// Rounds the difference, not the two values, so 0.00004 and 0.00006 are equal at 4 decimals
// although each alone would round differently.
bool Same_At(double a, double b, int decimals) { return Round_Value(a - b, decimals) == 0.0; }

// "%s╬\\%s╬r" of a catalogue entry's symbol and subscript.
std::string Catalogue_Heading(int i) {
  // The entry is read at the time of the call, so a subscript changed through
  // Set_Schichtparameter_Index shows up in the next table; the subscript "bk, 1" gives the heading
  // q╬\bk, 1╬r.
  const Schichtparameter* p = Get_Schichtparameter(i);
  return Vuk_Format("%s╬\\%s╬r", p->symbol, p->subscript);
}

}  // namespace

// Works in three steps: find out which columns have something to show, add them in print order
// with their legend entries, then print both. The result is 0 with or without layers, so it does
// not tell whether anything was written.
int Print_BodenProfil_Tabelle(FILE* file, const BodenProfil* profile, const int* page_switches) {
  const int rows = profile && profile->Schichten ? profile->Anzahl : 0;
  // Leaves before the legend is cleared or a line is reserved, so an empty profile leaves no trace
  // in the output.
  if (rows <= 0) return 0;
  const BodenSchicht* L = profile->Schichten;

  // Has to come before the columns 13 to 17 ask for their widths below.
  Reset_Schichtparameter_Breiten();
  int on[kSchichtparameter];
  // Without page switches the profile alone decides. A page switch can only hide a column, never
  // force one the profile has switched off.
  for (int i = 0; i < kSchichtparameter; ++i)
    on[i] = profile->Spaltenschalter[i] != 0 && (!page_switches || page_switches[i] > 0);

  // The legend collects entries while columns are added; clearing it here keeps the symbols of an
  // earlier table out of this one.
  Oli_Clear_Notation();
  Oli_Reserve_Lines(file, 5);

  std::vector<double> top(static_cast<size_t>(rows)), bottom(static_cast<size_t>(rows));
  bool cohesive = false, non_cohesive = false, rock = false;
  // Depths are running sums from z0: with z0 = 0 and thicknesses 2 and 3 the tops are 0 and 2, the
  // bottoms 2 and 5. The last bottom uses the stored thickness even where the thickness column
  // prints dashes.
  double z = profile->z0;
  for (int r = 0; r < rows; ++r) {
    top[static_cast<size_t>(r)] = z;
    z += L[r].Schichtdicke;
    bottom[static_cast<size_t>(r)] = z;
    // These flags drop a strength column, with its legend entry, when no layer has the soil type
    // it belongs to.
    cohesive = cohesive || L[r].Bodentyp == kBindig;
    non_cohesive = non_cohesive || L[r].Bodentyp == kNichtBindig;
    rock = rock || L[r].Bodentyp == kFelsig;
  }
  auto type_is = [&](int r, int type) { return L[r].Bodentyp == type; };

  Table_Builder t(rows);
  // Name and short name are added ahead of the soil type, although the type has index 0 in the
  // catalogue.
  if (on[1]) {
    int longest = 0;
    // The width follows the longest name plus one, at most 21: a longest name of 12 bytes gives
    // 13, one of 30 gives 21.
    for (int r = 0; r < rows; ++r) longest = std::max(longest, static_cast<int>(Trimmed(L[r].Bezeichnung).size()));
    t.Text("-Schicht", std::min(longest + 1, 21), 21, [&](int r) { return std::string(L[r].Bezeichnung); });
  }
  if (on[2]) t.Text("Kurzb.", 5, 6, [&](int r) { return std::string(L[r].Kurzbezeichnung); });
  if (on[0]) t.Text("Typ", 13, 14, [&](int r) { return std::string(Bodentyp_Text(L[r].Bodentyp)); });

  const BodenSchicht& last = L[rows - 1];
  // A modulus that is the same at top and bottom, to 4 decimals, marks the last layer as
  // unbounded. If it is also the only layer, the thickness column would hold nothing but dashes
  // and is left out.
  const bool last_constant = Same_At(last.Em_Oben, last.Em_Unten, 4);
  if (on[3] && (rows > 1 || !last_constant)) {
    // The last layer's thickness counts as unbounded unless its modulus
    // varies over it.
    t.Number("d", "m", 6, 2, 1, [&](int r) { return r == rows - 1 && last_constant ? kOliDashes : L[r].Schichtdicke; });
  }
  if (on[4]) {
    // The top level gets the subscript o only while the bottom level is shown too; alone it is a
    // plain z. Heading and legend share h so that they cannot differ.
    const char* h = on[5] ? "z╬\\o╬r" : "z";
    t.Number(h, "m", 6, 2, 1, [&](int r) { return top[static_cast<size_t>(r)]; });
    Oli_Add_Notation(h, "Kote an Oberkante der Schicht");
  }
  if (on[5]) {
    t.Number("z╬\\u╬r", "m", 6, 2, 1, [&](int r) { return bottom[static_cast<size_t>(r)]; });
    Oli_Add_Notation("z╬\\u╬r", "Kote an Unterkante der Schicht");
  }
  // In the symbol font └ stands for γ and, further down, ┌ for φ.
  if (on[6]) {
    t.Number("└", "kN/m╬/3", 5, 2, 1, [&](int r) { return L[r].Wichte; });
    Oli_Add_Notation("└", "Wichte");
  }
  if (on[7]) {
    t.Number("└'", "kN/m╬/3", 5, 2, 1, [&](int r) { return L[r].Wichte_Auftrieb; });
    Oli_Add_Notation("└'", "Wichte unter Auftrieb");
  }
  if (on[8]) {
    t.Number("┌", "°", 5, 1, 1, [&](int r) { return L[r].Reibungswinkel; });
    Oli_Add_Notation("┌", "Reibungswinkel");
  }
  if (on[9] && cohesive) {
    // A cohesive layer whose c_k rounds to 0 at 4 decimals prints dashes as well, whereas c_u,k
    // below prints its value even when it is 0.
    t.Number("c╬\\k╬r", "kN/m╬/2", 4, 1, 1, [&](int r) {
      return type_is(r, kBindig) && Round_Value(L[r].Kohaesion, 4) > 0.0 ? L[r].Kohaesion : kOliDashes;
    });
    Oli_Add_Notation("c╬\\k╬r", "char. Kohäsion des dränierten Bodens");
  }
  if (on[10] && cohesive) {
    t.Number("c╬\\u,k╬r", "kN/m╬/2", 4, 1, 1, [&](int r) { return type_is(r, kBindig) ? L[r].Cu : kOliDashes; });
    Oli_Add_Notation("c╬\\u,k╬r", "char. Kohäsion bzw. Scherfestigkeit des undränierten Bodens");
  }
  if (on[11] && non_cohesive) {
    // The factor 0.001 turns the stored kN/m² into the MN/m² of the unit line: 12000 prints as
    // 12.00. The modulus columns below do the same.
    t.Number("q╬\\c╬r", "MN/m╬/2", 5, 2, 0.001,
             [&](int r) { return type_is(r, kNichtBindig) ? L[r].Qc : kOliDashes; });
    Oli_Add_Notation("q╬\\c╬r", "mittl. Spitzenwiederstand der Drucksonde (nichtbindig)");
  }
  if (on[12] && rock) {
    t.Number("q╬\\u,k╬r", "MN/m╬/2", 5, 2, 0.001, [&](int r) { return type_is(r, kFelsig) ? L[r].Qu : kOliDashes; });
    Oli_Add_Notation("q╬\\u,k╬r", "Einaxiale Druckfestigkeit (Fels)");
  }
  // Heading, unit, width and legend text of these columns come from the catalogue, because the
  // soil protocol renames 13 to 15. The cells are Qbk[0] to Qbk[2] for 13 to 15, then Qsk_Bruch
  // for 16 and Qsk_Grenz for 17.
  for (int i = 13; i <= 17; ++i) {
    if (!on[i]) continue;
    const std::string h = Catalogue_Heading(i);
    // The cell function captures i by reference, so it is valid only while the loop stands at this
    // column.
    t.Number(h, Get_Schichtparameter(i)->unit, Get_Schichtparameter_Breite(i), 1, 1, [&](int r) {
      if (i <= 15) return L[r].Qbk[i - 13];
      return i == 16 ? L[r].Qsk_Bruch : L[r].Qsk_Grenz;
    });
    Oli_Add_Notation(h.c_str(), Get_Schichtparameter(i)->label);
  }
  if (on[18]) {
    // As with the levels, the subscript o and the word "oben" appear only when the lower value has
    // its own column; the same holds for E_m below.
    const char* h = on[19] ? "E╬\\s,o╬r" : "E╬\\s╬r";
    t.Number(h, "MN/m╬/2", 5, 2, 0.001, [&](int r) { return L[r].Es_Oben; });
    Oli_Add_Notation(h, on[19] ? "Steifemodul (oben)" : "Steifemodul");
  }
  if (on[19]) {
    t.Number("E╬\\s,u╬r", "MN/m╬/2", 5, 2, 0.001, [&](int r) { return L[r].Es_Unten; });
    Oli_Add_Notation("E╬\\s,u╬r", "Steifemodul (unten)");
  }
  if (on[20]) {
    t.Number("ı", "-", 5, 2, 1, [&](int r) { return L[r].Kappa; });
    Oli_Add_Notation("ı", "Quotient aus Steifemodul und Zusammendrückungsmodul");
  }
  if (on[21]) {
    const char* h = on[22] ? "E╬\\m,o╬r" : "E╬\\m╬r";
    t.Number(h, "MN/m╬/2", 5, 2, 0.001, [&](int r) { return L[r].Em_Oben; });
    Oli_Add_Notation(h, on[22] ? "mittl. Zusammendrückungsmodul (oben)" : "mittl. Zusammendrückungsmodul");
  }
  if (on[22]) {
    t.Number("E╬\\m,u╬r", "MN/m╬/2", 5, 2, 0.001, [&](int r) { return L[r].Em_Unten; });
    Oli_Add_Notation("E╬\\m,u╬r", "mittl. Zusammendrückungsmodul (unten)");
  }
  if (on[23]) {
    t.Number("k╬\\s,o╬r", "MN/m╬/3", 5, 2, 0.001, [&](int r) { return L[r].Ks_Oben; });
    Oli_Add_Notation("k╬\\s,o╬r", "Bettungsmodul an Schichtoberkante");
  }
  if (on[24]) {
    t.Number("k╬\\s,u╬r", "MN/m╬/3", 5, 2, 0.001, [&](int r) { return L[r].Ks_Unten; });
    Oli_Add_Notation("k╬\\s,u╬r", "Bettungsmodul an Schichtunterkante");
  }
  if (on[25]) {
    t.Number(on[27] ? "¢╬\\a╬r" : "¢", "°", 5, 1, 1,
             [&](int r) { return L[r].Delta_A_Eingabe ? L[r].Delta_A : kOliAuto; });
    // The symbol is passed as a single character, and without a closing ╬r, because the legend
    // line puts one behind each symbol itself. kDelta is cast through unsigned char so that the
    // byte does not turn negative.
    if (on[27])
      Oli_Add_Notation_Fmt("%c╬\\a", "Wandreibungswinkel auf der aktiven Seite", kDelta);
    else
      Oli_Add_Notation_Fmt("%c", "Wandreibungswinkel", kDelta);
  }
  if (on[26]) {
    // The side is named when the other factor, column 28, is shown; the angle columns 25 and 27
    // have no influence here.
    const char* h = on[28] ? "f╬\\¢,a╬r" : "f╬\\¢╬r";
    t.Number(h, "-", 6, 3, 1, [&](int r) { return L[r].F_A; });
    Oli_Add_Notation(h, on[28] ? "Faktor zur Berechnung des Wandreibungswinkels auf der aktiven Seite"
                                 "(¢╬\\a╬r = f╬/.╬r┌)"
                               : "Faktor zur Berechnung des Wandreibungswinkels (¢ = f╬/.╬r┌)");
  }
  if (on[27]) {
    // The passive side carries its subscript p even when it stands alone, unlike the active side.
    t.Number("¢╬\\p╬r", "°", 5, 1, 1, [&](int r) { return L[r].Delta_P_Eingabe ? L[r].Delta_P : kOliAuto; });
    Oli_Add_Notation_Fmt("%c╬\\p", "Wandreibungswinkel auf der passiven Seite", kDelta);
  }
  if (on[28]) {
    t.Number("f╬\\¢,p╬r", "-", 6, 3, 1, [&](int r) { return L[r].F_P; });
    Oli_Add_Notation("f╬\\¢,p╬r",
                     "Faktor zur Berechnung des Wandreibungswinkels auf der passiven Seite(¢╬\\p╬r = f╬/.╬r┌)");
  }
  // One earth pressure coefficient: given points to the member that flags an entered value, value
  // to the coefficient itself. Member pointers let one loop serve the four columns.
  struct K_Column {
    int index;
    const char* heading;
    const char* legend;
    int BodenSchicht::*given;
    double BodenSchicht::*value;
  };
  static constexpr K_Column kK[] = {
      {29, "K╬\\agh╬r", "horiz. aktiver Erddruckbeiwert", &BodenSchicht::Kagh_Eingabe, &BodenSchicht::Kagh},
      {30, "K╬\\ach╬r", "horiz. aktiver Kohäsionsbeiwert", &BodenSchicht::Kach_Eingabe, &BodenSchicht::Kach},
      {31, "K╬\\pgh╬r", "horiz. passiver Erddruckbeiwert", &BodenSchicht::Kpgh_Eingabe, &BodenSchicht::Kpgh},
      {32, "K╬\\pch╬r", "horiz. passiver Kohäsionsbeiwert", &BodenSchicht::Kpch_Eingabe, &BodenSchicht::Kpch},
  };
  for (const K_Column& k : kK) {
    if (!on[k.index]) continue;
    // The choice is made per layer, so one column can mix entered coefficients and "auto".
    t.Number(k.heading, "-", 6, 3, 1, [&](int r) { return L[r].*k.given ? L[r].*k.value : kOliAuto; });
    Oli_Add_Notation(k.heading, k.legend);
  }

  t.Print(file, kOliTabFitNumbers);
  Oli_Advance_Lines(file, -0.5);
  // Comes last because the entries were gathered while the columns were added.
  Oli_Print_Notation(file);
  return 0;
}

// Prints headings, two tables and the ground water text. Null daten means the default settings. A
// null profile still gets the headings and a top level of 0.00 m, but no table and no ground water
// section.
void Print_Boden_Protokoll(FILE* file, int n, const BodenProfil* profile, const Boden_Protokoll_Daten* daten) {
  const int layers = profile && profile->Schichten ? profile->Anzahl : 0;
  const Boden_Protokoll_Daten d = daten ? *daten : Boden_Protokoll_Daten{};

  Oli_Print_Heading(file, n, "Bezeichnung und Kennwerte der Bodenschichten");
  if (layers > 1) Oli_Print_Table_Line(file, "Hinweis: Die Dicke der letzten Schicht wird als unendlich angenommen.");
  Oli_Reserve_Lines(file, 8);
  Oli_Print_Heading(file, n + 1, layers == 1 ? "Scherbeiwerte" : "Schichtdicke und Scherbeiwerte");
  Oli_Print_Text(file, "Die Oberkante der ersten Schicht liegt bei z╬\\0╬r = %.2f m.", profile ? profile->z0 : 0.0);
  // Both the switch and a height above 0 are needed, so a fill of height 0 is not mentioned.
  if (profile && profile->Aufschuettung && profile->Aufschuettung_Hoehe > 0.0)
    Oli_Print_Text(file, "Darauf liegt eine Aufschüttung der Höhe h╬\\A╬r = %.2f m mit └╬\\A╬r = %.2f kN/m².",
                   profile->Aufschuettung_Hoehe, profile->Aufschuettung_Wichte);
  Oli_Advance_Lines(file, 0.3);

  // These are only requests: a column also needs the profile's own switch, and c_k a cohesive
  // layer.
  int columns[kSchichtparameter] = {};
  for (int i : {0, 1, 3, 6, 7, 8}) columns[i] = 1;
  if (d.Kohaesion_Beruecksichtigen) columns[9] = 1;
  // One layer with an entered passive wall friction angle or K_pgh is enough to show the column;
  // with none entered it would read "auto" throughout. Without layers the loop does not run, so a
  // null profile is not touched.
  for (int k = 0; k < layers; ++k) {
    if (profile->Schichten[k].Delta_P_Eingabe) columns[27] = 1;
    if (profile->Schichten[k].Kpgh_Eingabe) columns[31] = 1;
  }
  Print_BodenProfil_Tabelle(file, profile, columns);
  Oli_Advance_Lines(file, -0.5);
  Oli_Reserve_Lines(file, 6);

  // The array is reused, so the requests of the first table must be wiped first.
  std::fill(std::begin(columns), std::end(columns), 0);
  columns[0] = columns[1] = 1;
  // Moduli are left out only for a pile with axial resistance that has neither horizontal bedding
  // nor negative skin friction.
  const bool with_moduli = !d.Use_Axial_Widerstand || d.Horizontal_Bettung || d.Negative_Mantelreibung;
  if (!d.Use_Axial_Widerstand)
    Oli_Print_Heading(file, n + 1, "E-Moduli");
  else if (with_moduli)
    Oli_Print_Heading(file, n + 1, "Kennwerte für vertikalen Widerstand und E-Moduli");
  else
    Oli_Print_Heading(file, n + 1, "Kennwerte für vertikalen Widerstand");
  if (d.Use_Axial_Widerstand) {
    if (d.Widerstand_Quelle == 0) {
      // The empirical source shows the soil strengths c_u,k, q_c and q_u,k; the table leaves out
      // those whose soil type does not occur.
      columns[10] = columns[11] = columns[12] = 1;
    } else {
      if (d.Aus_Probebelastungen) Oli_Print_Text(file, "Die Widerstandswerte wurden aus Probebelastungen abgeleitet.");
      columns[13] = 1;
      if (d.Negative_Mantelreibung) columns[10] = 1;
      // Each branch renames 13 and 15, so no text of an earlier call survives in a shown column.
      // The new texts stay in the catalogue after the return, and must be set before the table
      // below reads them.
      if (d.Spitzenwiderstand_Setzungen == 1) {
        for (int i : {14, 15, 17}) columns[i] = 1;
        Set_Schichtparameter_Index(13, "bk, 0.02");
        Set_Schichtparameter_Index(14, "bk, 0.03");
        Set_Schichtparameter_Index(15, "bk, 0.10");
        Set_Schichtparameter_Text(13, "Pfahlspitzenwid. bei bez. Setzung s/D = 0.02");
        Set_Schichtparameter_Text(14, "Pfahlspitzenwid. bei bez. Setzung s/D = 0.03");
        Set_Schichtparameter_Text(15, "Pfahlspitzenwid. bei bez. Setzung s/D = 0.1");
      } else if (d.Spitzenwiderstand_Setzungen == 2) {
        for (int i : {14, 15, 16, 17}) columns[i] = 1;
        Set_Schichtparameter_Index(13, "bk, 1");
        Set_Schichtparameter_Index(14, "bk, 2");
        Set_Schichtparameter_Index(15, "bk, 3");
        Set_Schichtparameter_Text(13, "Pfahlspitzenwid. bei absoluten Setzungen s1");
        Set_Schichtparameter_Text(14, "Pfahlspitzenwid. bei absoluten Setzungen s2");
        Set_Schichtparameter_Text(15, "Pfahlspitzenwid. bei absoluten Setzungen s3");
      } else {
        // Only two base resistances exist here, so 14 stays hidden and keeps whatever text it had.
        for (int i : {15, 16, 17}) columns[i] = 1;
        Set_Schichtparameter_Index(13, "bk, 0.035");
        Set_Schichtparameter_Index(15, "bk, 0.10");
        Set_Schichtparameter_Text(13, "Pfahlspitzenwid. bei bez. Setzung s/D = 0.035");
        Set_Schichtparameter_Text(15, "Pfahlspitzenwid. bei bez. Setzung s/D = 0.1");
      }
    }
  }
  if (with_moduli) {
    // With the empirical source the switches 0, 1, 10, 11, 12 and these three make 8, which keeps
    // the soil type; 19 and 22 raise the count to 10, which drops it.
    columns[18] = columns[20] = columns[21] = 1;
    if (!d.EModul_Konstant) columns[19] = columns[22] = 1;
  }
  // With many columns the short name stands alone.
  if (std::count_if(std::begin(columns), std::end(columns), [](int c) { return c != 0; }) > 8) columns[0] = 0;
  Print_BodenProfil_Tabelle(file, profile, columns);
  Oli_Advance_Lines(file, -0.5);

  if (!profile || !(profile->Grundwasser_Tiefe < d.Fuss_Z + d.Pfahl_Laenge)) return;
  Oli_Print_Heading(file, n + 1, "Grundwasser");
  // The fluctuation flag counts only for a variable level; for a constant one it is ignored.
  if (profile->Grundwasser_Variabel && profile->Grundwasser_Schwankung) {
    Oli_Print_Text(file,
                   "Der Grundwasserstand schwankt zwischen z╬\\GW,max╬r = %.2f m und z╬\\GW,min╬r = %.2f m.",
                   profile->Grundwasser_Tiefe, profile->Grundwasser_Tiefe_Unten);
  } else if (profile->Grundwasser_Variabel) {
    // The sentence ends in a comma and is completed by the next call, so the two belong together.
    Oli_Print_Text(file,
                   "Der Grundwasserstand bei z╬\\GW,max╬r = %.2f m erfährt eine Absenkung auf z╬\\GW,min╬r = %.2f m,",
                   profile->Grundwasser_Tiefe, profile->Grundwasser_Tiefe_Unten);
    Oli_Print_Text(file, "für die der Boden noch nicht konsolidiert ist.");
  } else {
    Oli_Print_Text(file, "Der Grundwasserstand liegt konstant bei z╬\\GW╬r = %.2f m.", profile->Grundwasser_Tiefe);
  }
  Oli_Advance_Lines(file, 1.3);
}
