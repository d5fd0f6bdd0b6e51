/*
 * Writes tables of design properties and material data for structural members as plain text with
 * layout commands to a caller's FILE. The application number picks the table layout, and option
 * getters decide which optional columns and tables appear. A table opens lazily: the first member
 * marked as designed triggers the header, later calls add one row each, and a call with a null
 * member writes the end marker. Open tables are remembered in one shared state object, not per
 * file, so a table has to be closed on its own stream before another stream is used for it. Column
 * headers and row formats are kept in separate functions and have to be changed together.
 */
#include "btnfelka2/bemeig.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "itools/ombu.h"
#include "nachweise/xnchw.h"
#include "platform/olilayout.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"

namespace {

struct Bemeig_State {
  // Nonzero prints explanatory lines under the table title. The default is 1, so a reset switches
  // explanations back on even if the caller had turned them off.
  int erlaeuterungen = 1;
  // The three flags below mark an open table for bars, bars with height, and round bars. They are
  // separate, so closing one table leaves the others as they are.
  int staebe_offen = 0;
  int hoehe_offen = 0;
  int rund_offen = 0;
  // Set once the explanatory graphic has been written. The round bar table reads it to avoid a
  // second copy; the ordinary bar tables write the graphic whenever asked.
  int grafik_geschrieben = 0;
  // One open flag per material table, indexed by Bemeig_Material_Tabelle. The size must grow with
  // that enum.
  int material_offen[6] = {};
  void Reset() { *this = Bemeig_State{}; }
} g_bemeig;

// The constant exists for its initialiser, which hands over the reset callback during static
// initialisation. It must stay below g_bemeig in this file.
const int kBemeigRegistered = Register_State_Reset([] { g_bemeig.Reset(); });

// The layout of the member tables; 0 for an application without them.
int Bemeig_Staebe_Layout() {
  int a = CurOb_Application_Number();
  // Two applications borrow the layout of another one: 114 prints as 104 and 115 as 105. Code that
  // needs the real application has to ask CurOb_Application_Number again, as the material tables
  // do.
  if (a == 114) a = 104;
  if (a == 115) a = 105;
  switch (a) {
    case 103:
    case 104:
    case 105:
    case 220:
    case 242:
    case 94:
      return a;
    default:
      return 0;
  }
}

const char* Bemeig_Grad_Symbol(int layout) {
  const int a = CurOb_Application_Number();
  return a == 56 || a == 58 || layout == 94 ? "╦" : "ã";
}

// These layouts carry four edge distances, four reinforcement values and their own set of symmetry
// codes. Header, row, graphic and explanation text all have to agree on this distinction.
bool Bemeig_Vierseitig(int layout) { return layout == 105 || layout == 242; }

// The same code reads differently by layout: 1 gives N in layout 105 but Z in layout 104. Each
// result is four characters wide so that the columns after it stay aligned; an unknown code prints
// a question mark.
const char* Bemeig_Symmetrie(int layout, int code) {
  if (Bemeig_Vierseitig(layout)) {
    switch (code) {
      case 0:
        return "  C ";
      case 1:
        return "  N ";
      case 2:
        return "  M ";
      case 3:
        return "  O ";
      default:
        return "  ? ";
    }
  }
  return code == 0 ? "  S " : code == 1 ? "  Z " : "  ? ";
}

// Layout 94 gets the frame and its terminator but no picture reference. The doubled percent signs
// leave a literal %FONT% in the output.
void Bemeig_Erlaeuterungsgrafik(FILE* f, int layout) {
  std::fprintf(f, "#SHOWGRAFIC\n0 1 0\n Erläuterung zu den Bemessungseigenschaften\n0 0 0\n-1\n");
  std::fprintf(f, "0 18.0 3.3 0\n");
  if (Bemeig_Vierseitig(layout))
    std::fprintf(f, "27 0.2 0.4 %%FONT%%\\BEAM_BEM.OCM\n");
  else if (layout != 94)
    std::fprintf(f, "27 0.2 0.4 %%FONT%%\\BEAM_BEM_P.OCM\n");
  std::fprintf(f, "0\n");
  g_bemeig.grafik_geschrieben = 1;
}

// The titles end in a newline, so the format "%s \n" puts a line holding one blank after them.
// That blank line is part of the line count in the title block.
constexpr const char* kBemeigTitelStaebe = " Bemessungseigenschaften der Stäbe\n";
constexpr const char* kBemeigTitelStuetzen = " Aufbau der Stahlbetonstützen\n";
constexpr const char* kBemeigZeileZS =
    " ╬HErläuterungen╬r: Spalte ╬H(S)╬r = Symmetriebedingung der Bewehrungsanordnung: Z = "
    "Zugbewehrung, S = symmetrisch (oben = unten)\n";
// The sentence ends in a comma because the caller's next line continues it with the letters M and
// O. It belongs to the four-sided layouts 105 and 242.
constexpr const char* kBemeigZeileCN =
    " ╬HErläuterungen╬r: Spalte ╬H(S)╬r = Symmetriebedingung der Bewehrungsanordnung: C = "
    "vollsymmetrisch, N = symmetrisch um die n-Achse,\n";
constexpr const char* kBemeigMitwirkend =
    "Die mitwirkende Breite ist nur bei Unter-/Überzügen relevant (b╬\\eff╬r ‗ b╬\\Steg╬r).";

// The third number of the leading "1 0 n" equals the lines that follow the title, including the
// blank one. Layout 105 has the blank line, two symmetry lines and the line for the maximum ratio,
// hence 4; without explanations it is 0. Adding or removing a line means adjusting the number.
void Bemeig_Titelblock(FILE* f, int layout) {
  const char* sym = Bemeig_Grad_Symbol(layout);
  if (!g_bemeig.erlaeuterungen) {
    std::fprintf(f, "1 0 0\n%s", layout == 94 ? kBemeigTitelStuetzen : kBemeigTitelStaebe);
    return;
  }
  switch (layout) {
    case 103:
    case 104:
      std::fprintf(f, "1 0 3\n%s \n%s", kBemeigTitelStaebe, kBemeigZeileZS);
      std::fprintf(f, " %s  max %s = maximaler (rechnerischer) Bewehrungsgrad\n", kBemeigMitwirkend, sym);
      break;
    case 105:
      std::fprintf(f, "1 0 4\n%s \n%s", kBemeigTitelStaebe, kBemeigZeileCN);
      std::fprintf(f, " M = symmetrisch um die m-Achse,  O = unsymmetrisch.  %s\n", kBemeigMitwirkend);
      std::fprintf(f, " max %s = maximaler (rechnerischer) Bewehrungsgrad\n", sym);
      break;
    case 220:
      std::fprintf(f, "1 0 3\n%s \n%s", kBemeigTitelStaebe, kBemeigZeileZS);
      std::fprintf(f, " max %s = maximaler (rechnerischer) Bewehrungsgrad\n", sym);
      break;
    case 242:
      std::fprintf(f, "1 0 3\n%s \n%s", kBemeigTitelStaebe, kBemeigZeileCN);
      std::fprintf(f,
                   " M = symmetrisch um die m-Achse,  O = unsymmetrisch.  max %s = maximaler "
                   "(rechnerischer) Bewehrungsgrad\n",
                   sym);
      break;
    default:  // 94
      std::fprintf(f, "1 0 2\n%s \n", kBemeigTitelStuetzen);
      std::fprintf(f, " ╬HErläuterungen╬r: max %s = maximaler (rechnerischer) Bewehrungsgrad\n", sym);
  }
}

// The fifth number of the first line equals the count of positions on the second: layout 94 with
// height has 4 and lists 5.5, 35.5, 43.5 and 61.5. The height flag adds a column only in layout
// 94; elsewhere it affects just the wording of positions or units.
void Bemeig_Tabellenkopf(FILE* f, int layout, bool hoehe) {
  if (layout == 94) {
    if (hoehe) {
      std::fprintf(f, "2 1 -1 -1 4\n5.5 35.5 43.5 61.5\n");
      std::fprintf(f, "   Nr.  Quer-   Breite/ Dicke  Höhe   Rand-   Grund-   max ╦\n");
      std::fprintf(f, "       schnitt  Durchm.              abstand bewehrung      \n");
      std::fprintf(f, "                  cm     cm     m      cm       cm╬/2╬r      %%  \n");
    } else {
      std::fprintf(f, "2 1 -1 -1 3\n5.5 28.5 53.5\n");
      std::fprintf(f, "   Nr.  Quer-   Breite/ Dicke  Rand-   Grund-   max ╦\n");
      std::fprintf(f, "       schnitt  Durchm.       abstand bewehrung      \n");
      std::fprintf(f, "                  cm     cm     cm       cm╬/2╬r      %%  \n");
    }
    return;
  }
  // Each case must fill all four strings, since they are printed unconditionally below. They are
  // first line, second line and units of the header, preceded by the column positions.
  const char *pos, *z1, *z2, *einheit;
  switch (layout) {
    case 105:
      pos = "2 1 -1 -1 6\n6.3 31.3 56.0 59.3 74.0 81.0\n";
      z1 = " Stab          Achsabstände          Grundbewehrung       S   mitw. Breite  max ╦";
      z2 = "        oben unten links rechts   (1)   (2)   (3)   (4)      Anfang  Ende        ";
      einheit = "         cm    cm    cm    cm     cm²   cm²   cm²   cm²   -     cm     cm     %  ";
      break;
    case 220:
      pos = "2 1 -1 -1 6\n6.3 21.3 38.0 41.3 56.0 63.0\n";
      z1 = " Stab   Achsabstände   Grundbewehrung   S   max ╦";
      z2 = "        oben   unten    oben   unten             ";
      einheit = "         cm     cm       cm²     cm²    -     %  ";
      break;
    case 242:
      pos = hoehe ? "2 1 -1 -1 5\n6.3 31.3 56.0 59.3 67.0\n" : "2 1 -1 -1 5\n6.3 31.3 56.0 59.3 67.\n";
      z1 = " Stab          Achsabstände          Grundbewehrung       S   max ╦";
      z2 = "        oben unten links rechts   (1)   (2)   (3)   (4)            ";
      einheit = "         cm    cm    cm    cm     cm²   cm²   cm²   cm²   -     %  ";
      break;
    default:  // 103, 104
      pos = "2 1 -1 -1 6\n6.3 21.3 38.0 41.3 56.0 63.0\n";
      z1 = " Stab   Achsabstände   Grundbewehrung   S   mitw. Breite  max ╦";
      z2 = "        oben   unten    oben   unten        Anfang  Ende       ";
      einheit = hoehe ? "         cm     cm       cm╬/2╬r    cm╬/2╬r     -     cm     cm     %  "
                      : "         cm     cm       cm²    cm²     -     cm     cm     %  ";
  }
  // The stirrup column is appended to each of the three header lines and does not change the
  // position list. Bemeig_Zeile leaves it out for layout 103 too, so both conditions must match.
  const bool buegel = Get_Bemop_Buegelspalte() && layout != 103;
  std::fprintf(f, "%s%s", pos, z1);
  if (buegel) std::fprintf(f, "  Grundb.");
  std::fprintf(f, "\n%s", z2);
  if (buegel) std::fprintf(f, "   Bügel ");
  std::fprintf(f, "\n");
  // The unit line contains a bare percent sign, so it is written with fputs and must not be used
  // as a format string.
  std::fputs(einheit, f);
  if (buegel) std::fprintf(f, "   cm²/m ");
  std::fprintf(f, "\n");
}

// Writes one row whose field widths follow Bemeig_Tabellenkopf. dim1 and dim2 are section
// dimensions in layout 94, effective widths at start and end in 103 and 104, and unused in 105,
// 220 and 242. hoehe is printed in layout 94 alone, and there only with the height variant and a
// known section type.
void Bemeig_Zeile(FILE* f, int layout, bool hoehe_variante, int nr, const Stbemop& o, double dim1,
           double dim2, double hoehe) {
  const bool buegel = Get_Bemop_Buegelspalte();
  if (layout == 94) {
    std::fprintf(f, " %4d  ", nr);
    // Type 3 prints two dimensions, type 4 one dimension and a dash. Other types get dashes only,
    // with one more when the height column exists, so the following values keep their columns.
    if (o.querschnittsart == 3) {
      std::fprintf(f, "%-9s%5.1f%7.1f", "Rechteck", dim1, dim2);
      if (hoehe_variante) std::fprintf(f, "%7.3f", hoehe);
    } else if (o.querschnittsart == 4) {
      std::fprintf(f, "%-9s%5.1f    -- ", "Kreis", dim1);
      if (hoehe_variante) std::fprintf(f, "%7.3f", hoehe);
    } else {
      std::fprintf(f, hoehe_variante ? "    --      --     --     --  " : "    --      --     --  ");
    }
    // This layout has a single edge distance and a single reinforcement value, taken from the
    // upper distance and the ol field.
    std::fprintf(f, "  %5.1f ", o.achsabstand_oben);
    std::fprintf(f, "   %6.2f ", o.grundbewehrung_ol);
    std::fprintf(f, "%6.1f\n", o.max_bewehrungsgrad);
    return;
  }
  // Only section types 1 and 2 have an effective width; for the others the two width columns show
  // dashes.
  const bool breite = o.querschnittsart == 1 || o.querschnittsart == 2;
  if (Bemeig_Vierseitig(layout)) {
    std::fprintf(f, " %5d %5.1f %5.1f %5.1f %5.1f ", nr, o.achsabstand_oben, o.achsabstand_unten,
                 o.achsabstand_links, o.achsabstand_rechts);
    // Both formats take 25 characters for four values. The first drops the separating blanks in
    // exchange for one more digit per value. The order ul, ur, or, ol fills the header columns (1)
    // to (4).
    std::fprintf(f, hoehe_variante ? "%6.2f%6.2f%6.2f%6.2f " : " %5.2f %5.2f %5.2f %5.2f ",
                 o.grundbewehrung_ul, o.grundbewehrung_ur, o.grundbewehrung_or, o.grundbewehrung_ol);
    std::fprintf(f, "%s", Bemeig_Symmetrie(layout, o.bewehrungsanordnung));
    if (layout == 105) {
      // The end width is stored as an increment: a start of 120.0 with an increment of 30.0 prints
      // 120.0 and 150.0.
      if (breite)
        std::fprintf(f, "%7.1f%7.1f", o.plattenbreite_anfang,
                     o.plattenbreite_anfang + o.plattenbreite_zuwachs);
      else
        std::fprintf(f, "   --     --  ");
    }
    std::fprintf(f, "%6.1f", o.max_bewehrungsgrad);
    if (buegel) std::fprintf(f, "   %6.2f", o.grundbewehrung_buegel);
    std::fprintf(f, "\n");
    return;
  }
  // Two-sided layouts show one value for top and one for bottom, read from the right-hand fields
  // or and ur.
  std::fprintf(f, " %5d %5.1f  %5.1f ", nr, o.achsabstand_oben, o.achsabstand_unten);
  std::fprintf(f, "   %6.2f  %6.2f ", o.grundbewehrung_or, o.grundbewehrung_ur);
  std::fprintf(f, "%s", Bemeig_Symmetrie(layout, o.bewehrungsanordnung));
  // Layout 220 has no width columns in its header, so nothing may be printed here, not even
  // dashes.
  if (layout != 220) {
    if (breite)
      std::fprintf(f, "%7.1f%7.1f", dim1, dim2);
    else
      std::fprintf(f, "   --     --  ");
  }
  std::fprintf(f, "%6.1f", o.max_bewehrungsgrad);
  if (buegel && layout != 103) std::fprintf(f, "   %6.2f", o.grundbewehrung_buegel);
  std::fprintf(f, "\n");
}

// Returns 1 when a row was written and 0 otherwise, including for the closing call. Without a
// layout or a file it leaves before touching any state, so a closing call with a null file does
// not clear the open flag.
int Bemeig_Staebe(FILE* f, int nr, int kind, int grafik, Stbemop* o, double dim1, double dim2,
           double hoehe, bool hoehe_variante) {
  const int layout = Bemeig_Staebe_Layout();
  if (!layout || !f) return 0;
  // A reference, so the code below opens and closes whichever of the two tables the caller's
  // variant selects.
  int& offen = hoehe_variante ? g_bemeig.hoehe_offen : g_bemeig.staebe_offen;
  // Closing a table that was never opened writes no end marker. A nonzero nr on this call also
  // forgets the graphic, which allows a later round bar table to write it again.
  if (!o) {
    if (offen) std::fprintf(f, "#END_OF_TEXT\n");
    if (nr != 0) g_bemeig.grafik_geschrieben = 0;
    offen = 0;
    return 0;
  }
  // Tested before the header is written, so a run in which no member was designed leaves no empty
  // table.
  if (!o->bemessen) return 0;
  if (!offen) {
    if (grafik) Bemeig_Erlaeuterungsgrafik(f, layout);
    std::fprintf(f, "#SHOWTABLE\n");
    Bemeig_Titelblock(f, layout);
    Bemeig_Tabellenkopf(f, layout, hoehe_variante);
    offen = 1;
  }
  // A negative type means not yet set. The caller's object is changed permanently, so the first
  // printer to reach the member fixes the type and a different kind passed later has no effect.
  if (o->querschnittsart < 0) o->querschnittsart = kind;
  Bemeig_Zeile(f, layout, hoehe_variante, nr, *o, dim1, dim2, hoehe);
  return 1;
}

}  // namespace

// Takes effect with the next header that is written; a table already open keeps the form it
// started with.
void Set_Bemop_Erlaeuterungen(int on) { g_bemeig.erlaeuterungen = on; }
int Get_Bemop_Erlaeuterungen() { return g_bemeig.erlaeuterungen; }

// Uses the table without a height column; the 0.0 is a filler that is never printed because the
// variant flag is false.
int Print_Bemessungseigenschaften_Staebe(FILE* f, int nr, int kind, int grafik, Stbemop* o,
                                         double dim1, double dim2) {
  return Bemeig_Staebe(f, nr, kind, grafik, o, dim1, dim2, 0.0, false);
}

// Keeps its own open flag, so it needs its own closing call with a null member, through this
// function.
int Print_Bemessungseigenschaften_Staebe_Hoehe(FILE* f, int nr, int kind, int grafik, Stbemop* o,
                                               double dim1, double dim2, double hoehe) {
  return Bemeig_Staebe(f, nr, kind, grafik, o, dim1, dim2, hoehe, true);
}

// Follows the same open, row and close cycle as the bar tables but has one fixed set of columns
// for all layouts. Layout 94 has no such table and returns 0 at once. The return value is 1 only
// when a row was written.
int Print_Bemessungseigenschaften_Rundstaebe(FILE* f, int nr, int kind, int grafik, Stbemop* o) {
  const int layout = Bemeig_Staebe_Layout();
  if (!layout || layout == 94 || !f) return 0;
  // Unlike the bar tables, closing here ignores nr and keeps the note that the graphic has been
  // written.
  if (!o) {
    if (g_bemeig.rund_offen) std::fprintf(f, "#END_OF_TEXT\n");
    g_bemeig.rund_offen = 0;
    return 0;
  }
  if (!o->bemessen) return 0;
  const bool buegel = Get_Bemop_Buegelspalte();
  if (!g_bemeig.rund_offen) {
    // Skipped if a bar table has already written the graphic, so both kinds of table can share
    // one.
    if (grafik && !g_bemeig.grafik_geschrieben) Bemeig_Erlaeuterungsgrafik(f, layout);
    std::fprintf(f, "#SHOWTABLE\n");
    if (g_bemeig.erlaeuterungen) {
      std::fprintf(f, "1 0 3\n Bemessungseigenschaften der Rundstäbe\n \n");
      std::fprintf(f,
                   " ╬HErläuterungen╬r: Spalte ╬H(S)╬r = Symmetriebedingung der "
                   "Bewehrungsanordnung: Z = Zugbewehrung, S = symmetrisch (außen = innen),\n");
      std::fprintf(f,
                   " Wendelbewehrung (nur DIN 1045 (7.88)): sk = Knicklänge der Stütze.  max %s = "
                   "maximaler (rechnerischer) Bewehrungsgrad\n",
                   "ã");
    } else {
      std::fprintf(f, "1 0 0\n Bemessungseigenschaften der Rundstäbe\n");
    }
    std::fprintf(f, "2 1 -1 -1 5\n6.3 21.3 38.0 42.0 73.0\n");
    std::fprintf(f, " Stab   Achsabstände   Grundbewehrung   S   Parameter der Wendelbewehrung  max ╦");
    if (buegel) std::fprintf(f, "  Grundb.");
    std::fprintf(f, "\n        außen  innen    außen  innen           dw    dsw     sw     sk          ");
    if (buegel) std::fprintf(f, "   Bügel ");
    std::fprintf(f, "\n");
    std::fprintf(f, "         cm     cm       cm²    cm²     -      cm     mm     cm      m       %%  ");
    if (buegel) std::fprintf(f, "   cm²/m ");
    std::fprintf(f, "\n");
    g_bemeig.rund_offen = 1;
  }
  if (o->querschnittsart < 0) o->querschnittsart = kind;
  std::fprintf(f, " %5d %5.1f ", nr, o->achsabstand_oben);
  // Outer values come from achsabstand_oben and grundbewehrung_or, inner ones from
  // achsabstand_unten and grundbewehrung_ur. Only type 5 has an inner side; the rest show dashes
  // there.
  if (o->querschnittsart == 5)
    std::fprintf(f, " %5.1f    %5.2f  %5.2f   ", o->achsabstand_unten, o->grundbewehrung_or,
                 o->grundbewehrung_ur);
  else
    std::fprintf(f, "   --     %5.2f    --    ", o->grundbewehrung_or);
  // The codes are read as S and Z whatever the layout, so code 1 is Z here even in layout 105,
  // where a bar row would show N. Each text is six characters wide, not four as in
  // Bemeig_Symmetrie.
  std::fprintf(f, "%s", o->bewehrungsanordnung == 0   ? "  S   "
                        : o->bewehrungsanordnung == 1 ? "  Z   "
                                                      : "  ?   ");
  // Spiral data needs both type 4 and the flag; all other members show four dashes.
  if (o->querschnittsart == 4 && o->wendel_oder_querbewehrung)
    std::fprintf(f, "%6.1f %6.1f %6.1f %6.1f", o->wendel_dw, o->wendel_dsw, o->wendel_sw,
                 o->wendel_sk);
  else
    std::fprintf(f, "   --     --     --     -- ");
  std::fprintf(f, "  %6.1f", o->max_bewehrungsgrad);
  if (buegel) std::fprintf(f, "   %6.2f", o->grundbewehrung_buegel);
  std::fprintf(f, "\n");
  return 1;
}

int Get_Max_Betonguete_Index() { return -1; }
int Bemeig_Hook_Minus_Eins() { return -1; }
int Bemeig_Hook_Eins_A() { return 1; }
int Bemeig_Hook_Eins_B() { return 1; }
void Bemeig_Hook_Leer() {}

// ---- Material tables ----

namespace {

// Adds up the checks of the given kinds for the applications listed. Any other application gets 1,
// meaning the family counts as present; for application 94 the DIN sum is therefore 1 + 1 = 2, and
// the option mask alone decides about the table.
int Bemeig_Count_Familie(std::initializer_list<int> arten) {
  switch (CurOb_Application_Number()) {
    case 103:
    case 104:
    case 105:
    case 114:
    case 115:
    case 121:
    case 220:
    case 242: {
      int n = 0;
      for (int art : arten) n += Count_Nachweise_Of_Kind(art);
      return n;
    }
    default:
      return 1;
  }
}

// The material set of one family.
struct Bemeig_Material_Satz {
  // Bemeig_Satz fills these fields by position. Most neighbours share a type, so swapping two of
  // them still compiles but puts values in the wrong column.
  int beton, stahl, kriechen;
  double rohdichte, fck, alpha, eps_c2, eps_c2u, n, ecm, fctm, phi, f_eff, eps_cs;
  double fyk, ftk, eps_su, es;
  int xc, xf, w;
};

// Copies the DIN or the EC 2 half of a member into one common form, so the row functions need no
// second set of fields. EC 2 leaves alpha and f_eff at 0.0; its rows print a text for the first
// and have no column for the second.
Bemeig_Material_Satz Bemeig_Satz(const Stbemop& o, bool ec2) {
  if (ec2)
    return {o.ec2_betonguete, o.ec2_stahlguete_laengs, o.ec2_kriechen_schwinden, o.ec2_rohdichte,
            o.ec2_fck, 0.0, o.ec2_eps_c2, o.ec2_eps_c2u, o.ec2_n, o.ec2_ecm, o.ec2_fctm,
            o.ec2_kriechzahl, 0.0, o.ec2_schwinddehnung, o.ec2_fyk, o.ec2_ftk, o.ec2_eps_su,
            o.ec2_es, o.ec2_expo_xc, o.ec2_expo_xf, o.ec2_expo_w};
  return {o.din_betonguete, o.din_stahlguete_laengs, o.din_kriechen_schwinden, o.din_rohdichte,
          o.din_fck, o.din_alpha, o.din_eps_c2, o.din_eps_c2u, o.din_n, o.din_ecm, o.din_fctm,
          o.din_kriechzahl, o.din_m1perm_m1ed, o.din_schwinddehnung, o.din_fyk, o.din_ftk,
          o.din_eps_su, o.din_es, o.din_expo_xc, o.din_expo_xf, o.din_expo_w};
}

// The values serve as indexes into material_offen, so they must run from 0 without gaps.
enum Bemeig_Material_Tabelle { kBemeigDinBeton, kBemeigDinStahl, kBemeigEc2Beton, kBemeigEc2Stahl, kBemeigDinVoll, kBemeigEc2Voll };

// A table needs its option bit, 16 for EC 2 and 4 for DIN, and at least one matching check.
bool Bemeig_Material_Bedingung(Bemeig_Material_Tabelle t) {
  const bool ec2 = t == kBemeigEc2Beton || t == kBemeigEc2Stahl || t == kBemeigEc2Voll;
  if (!(Get_Bemop_Optionsmaske() & (ec2 ? 16 : 4))) return false;
  // The separate EC 2 steel table ignores the Typ9x checks. With no EC 2 checks and three of Typ9x
  // it is withheld, while the EC 2 concrete and full tables are still printed.
  if (t == kBemeigEc2Stahl) return Count_Nachweise_EC2() != 0;
  return ec2 ? Count_Nachweise_EC2() + Count_Nachweise_Typ9x() != 0
             : Count_Nachweise_DIN1045_1() + Count_Nachweise_Typ6x() != 0;
}

int Bemeig_Material_App() { return CurOb_Application_Number(); }
// Tests the real application number, not the layout, because 114 and 115 need other titles and
// equation numbers than the 104 and 105 they share a layout with.
bool Bemeig_Bruecke() { return Bemeig_Material_App() == 114 || Bemeig_Material_App() == 115; }
int Bemeig_Stahl_Option() { return Bemeig_Material_App() == 220 && Get_Bemop_Normstufe() >= 2 ? 1 : 0; }

// Strips blanks at both ends: "  C30/37 " has its first character at 2 and its last at 7, which
// gives the six characters "C30/37". Null or all-blank text becomes an empty string.
std::string Bemeig_Ohne_Rand(const char* text) {
  std::string s = text ? text : "";
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Grade name in 8 characters and its class (0 normal weight).
std::string Bemeig_Betonname(const Bemeig_Material_Satz& m, bool ec2, int* klasse) {
  const int variant = Get_Bemop_Listenvariante();
  const int frei = Get_Betonliste_Frei_Index(variant);
  // The freely defined grade skips the list lookup. Its class 2 makes the rows print the member's
  // own density; a negative index means the list has no such entry.
  if (frei >= 0 && m.beton == frei) {
    *klasse = 2;
    return " frei   ";
  }
  std::string name = Bemeig_Ohne_Rand(Get_Betonguete_Text(m.beton, variant));
  // Pads or cuts to exactly eight characters, so "C30/37" gains two blanks and longer names lose
  // their end.
  name.resize(8, ' ');
  // Only the class is used; the other three results are discarded. The start value -1 keeps the
  // rows on the stored density unless the lookup reports 0.
  int art = -1;
  double ecm = 0, nu = 0, faktor = 0;
  Get_Betonkennwerte_Aus_Liste(ec2 ? 4 : 1, m.beton, m.rohdichte, &art, &ecm, &nu, &faktor);
  *klasse = art;
  return name;
}

// Steel name centred in 8 characters; a lattice girder is cut after "Gitter".
std::string Bemeig_Stahlname(const Bemeig_Material_Satz& m) {
  std::string name = Bemeig_Ohne_Rand(Get_Stahlguete_Text(m.stahl, Get_Bemop_Listenvariante(), Bemeig_Stahl_Option()));
  // Keeps six characters from the first capital G onward, and applies to any name with a G
  // followed by more than that.
  const size_t g = name.find('G');
  if (g != std::string::npos && name.size() > g + 6) name.resize(g + 6);
  // Blanks inside the name are dropped before centring to save width: "BSt 500 S" becomes
  // "BSt500S", which fits the eight characters.
  std::string ohne;
  for (char c : name)
    if (c != ' ') ohne += c;
  char* zentriert = Center_Text(ohne.c_str(), 8);
  // The text is copied before the buffer is freed on the next line. If there is no buffer, eight
  // blanks hold the column.
  std::string out = zentriert ? zentriert : "        ";
  Mem_Free(__FILE__, __LINE__, "null", zentriert);
  return out;
}

// art 0 selects the XC list, 1 the XF list and any other value the W list. Index 8 in the XC list
// gives XD3, index 0 gives dashes, and an index outside the list gives question marks. The bounds
// below are literal, so extending a list means changing its bound as well.
const char* Bemeig_Expo_Text(int art, int index) {
  static const char* const kXc[] = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4",
                                    "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};
  static const char* const kXf[] = {"---", "XF1", "XF2", "XF3", "XF4", "XA1",
                                    "XA2", "XA3", "XM1", "XM2", "XM3"};
  static const char* const kW[] = {"---", "WO ", "WF ", "WA ", "WS "};
  if (art == 0) return index >= 0 && index < 12 ? kXc[index] : "???";
  if (art == 1) return index >= 0 && index < 11 ? kXf[index] : "???";
  return index >= 0 && index < 5 ? kW[index] : "???";
}

void Bemeig_Expo_Spalten(FILE* f, const Bemeig_Material_Satz& m) {
  // An XC index of 0 leaves all three columns empty, even if XF or W is set.
  if (Get_Bemop_Normstufe() >= 2 && Get_Bemop_Expositionsklassen() && m.xc > 0)
    std::fprintf(f, " %3s %3s %3s", Bemeig_Expo_Text(0, m.xc), Bemeig_Expo_Text(1, m.xf), Bemeig_Expo_Text(2, m.w));
}

const char* Bemeig_N_Text(double n) { return formatNumber(n, 0, 5, 2, 2, nullptr); }

// Writes the header of the concrete table or, with voll, of the combined concrete and steel table.
// Its optional columns depend on the same getters as the rows, so these options must not change
// while a table is open.
void Bemeig_Betonkopf(FILE* f, bool ec2, bool voll) {
  const int a = Bemeig_Material_App();
  const int stufe = Get_Bemop_Normstufe();
  const bool kriechen = Get_Bemop_Global_Flag() != 0;
  const bool expo = Get_Bemop_Expositionsklassen() != 0;
  const int variant = Get_Bemop_Listenvariante();
  char titel[128];
  if (ec2)
    std::snprintf(titel, sizeof titel, " Materialeigenschaften der Stäbe für Nachweise nach EC 2\n");
  else if (a == 94)
    std::snprintf(titel, sizeof titel, " Materialeigenschaften der Stahlbetonstützen\n");
  else
    std::snprintf(titel, sizeof titel, " Materialeigenschaften der Stäbe für Nachweise nach DIN%s\n",
                  Bemeig_Bruecke() ? "-Fb 102" : " 1045-1");
  std::fprintf(f, "#SHOWTABLE\n");
  if (!g_bemeig.erlaeuterungen) {
    std::fprintf(f, "1 0 0\n%s", titel);
  } else {
    // Must match the lines printed after the title. A separate DIN table at level 2 with creep and
    // exposure classes has 6 + 1 + 1 = 8: the blank line, the symbols, concrete, the exponent,
    // tensile strength, effective creep, steel and exposure.
    int n = stufe < 2 ? 5 : 6;
    if (stufe >= 2) n += (kriechen && !ec2 && !voll ? 1 : 0) + (expo ? 1 : 0);
    std::fprintf(f, "1 0 %d\n%s \n", n, titel);
    std::fprintf(f,
                 " ╬HErläuterungen╬r: %s╬\\c╬r: Rohdichte des Betons;  BSt╬\\l╬r: Betonstahlgüte für "
                 "die Längsbewehrung",
                 "╦");
    if (variant == 4) std::fprintf(f, " (B500 = B500B)");
    if (variant == 7) std::fprintf(f, " (B500 = B500A)");
    std::fprintf(f, "\n");
    // The equation numbers depend on the standard. EC 2 is tested first and so wins over the
    // application; application 94 with DIN prints none.
    const char *gl1 = " (Gl. 67)", *gl2 = " (Gl. 65)";
    if (ec2) {
      gl1 = " (Gl. 3.15)";
      gl2 = " (Gl. 3.17)";
    } else if (Bemeig_Bruecke()) {
      gl1 = " (Gl. 4.4)";
      gl2 = " (Gl. 4.2)";
    } else if (a == 94) {
      gl1 = gl2 = "";
    }
    std::fprintf(f,
                 " Materialdaten des Betons: f╬\\ck╬r: Zylinderdruckfestigkeit;  ║╬\\c╬r: "
                 "Abminderungsbeiwert%s;  ¥╬\\c2╬r, ¥╬\\c2u╬r: Dehnungen;\n",
                 gl1);
    std::fprintf(f,
                 " n╬\\c╬r: Exponent zur Beschreibung der Spannungs-Dehnungs-Linie%s;  E╬\\cm╬r: "
                 "mittlerer Elastizitätsmodul (Sekantenmodul)\n",
                 gl2);
    if (stufe >= 2) {
      std::fprintf(f, " f╬\\ctm╬r: Mittelwert der zentrischen Zugfestigkeit; ");
      if (kriechen) {
        std::fprintf(f, " Für Verformungsberechnungen: Endkriechzahl ┌╬\\ý,t0╬r;  Endschwindmaß ¥╬\\cs,ý╬r");
        // This text starts with its own line break, which accounts for the extra line counted
        // above; the break after the block ends whichever line came last.
        if (!ec2 && !voll)
          std::fprintf(f,
                       "\n Berechnungen nach Theorie II. Ordnung im Zustand 2 erfolgen mit der "
                       "effektiven Kriechzahl ┌╬\\eff╬r = f╬\\eff╬r %s ┌╬\\ý,t0╬r",
                       "╬/.╬r");
      }
      std::fprintf(f, "\n");
    }
    const char* expo_zeile =
        " Expositionsklassen für Bewehrungskorrosion XC, Betonangriff XF, Betonkorrosion "
        "(Feuchtigkeitsklasse AKR) W\n";
    // The exposure line comes before the steel line in the full table and after it in the separate
    // one; the line count is the same either way.
    if (voll && stufe >= 2 && expo) std::fputs(expo_zeile, f);
    std::fprintf(f,
                 " Materialdaten der Bewehrung: f╬\\yk╬r: Streckgrenze;  f╬\\tk╬r: Zugfestigkeit;  "
                 "¥╬\\su╬r: Bruchdehnung;  E╬\\s╬r: Elastizitätsmodul\n");
    if (!voll && stufe >= 2 && expo) std::fputs(expo_zeile, f);
  }
  const char* stab = !ec2 && a == 94 ? "  Nr." : " Stab";
  const char* symbole = ec2 ? "  f╬\\ck╬r   ║╬\\c╬r     ¥╬\\c2╬r   ¥╬\\c2u╬r  n╬\\c╬r    E╬\\cm╬r    "
                            : "  f╬\\ck╬r   ║      ¥╬\\c2╬r   ¥╬\\c2u╬r  n╬\\c╬r    E╬\\cm╬r    ";
  if (voll) {
    const bool e = stufe >= 2 && expo;
    std::fprintf(f, "1 1 -1 -1 %d 0 0 0 0 0 0 0 %d\n", 3 + (e ? 1 : 0), stufe >= 2 ? 2 : 1);
    // The creep columns push the later positions right by 13.0: 74.0 becomes 87.0, and 101.5
    // becomes 114.5. The last position is present only with exposure classes, in step with the
    // count on the line above.
    if (stufe < 2)
      std::fprintf(f, "6.3 28.5 68.0\n");
    else
      std::fprintf(f, "%s%s\n", kriechen ? "6.3 28.5 87.0 " : "6.3 28.5 74.0 ",
                   !expo ? "" : kriechen ? "114.5" : "101.5");
    std::fprintf(f, "%s   Beton     %s╬\\c╬r    BSt╬\\l╬r %s", stab, "╦", symbole);
    if (stufe >= 2) {
      std::fprintf(f, " f╬\\ctm╬r ");
      if (kriechen) std::fprintf(f, " ┌╬\\ý,t0╬r  ¥╬\\cs╬r  ");
    }
    std::fprintf(f, "  f╬\\yk╬r   f╬\\tk╬r    ¥╬\\su╬r   E╬\\s╬r    ");
    if (e) std::fprintf(f, " XC  XF  W  ");
    std::fprintf(f, "\n                 kg/m╬/3╬r        ");
    std::fprintf(f, " MN/m╬/2╬r         %s     %s          MN/m╬/2╬r  ", "ë", "ë");
    if (stufe >= 2) {
      std::fprintf(f, " MN/m╬/2╬r");
      if (kriechen) std::fprintf(f, "         %s   ", "ë");
    }
    std::fprintf(f, " MN/m╬/2╬r MN/m╬/2╬r    %s   MN/m╬/2╬r  ", "ë");
    if (e) std::fprintf(f, "            ");
    std::fprintf(f, "\n");
    return;
  }
  std::fprintf(f, "1 1 -1 -1 %d 0 0 0 0 0 0 0 %d\n", stufe < 2 ? 2 : 3, 1);
  std::fprintf(f, stufe < 2 ? "6.3 21.0 61.0\n" : "6.3 21.0 67.0 \n");
  std::fprintf(f, "%s   Beton     %s╬\\c╬r  %s", ec2 ? " Stab" : stab, "╦", symbole);
  if (stufe >= 2) {
    std::fprintf(f, " f╬\\ctm╬r ");
    if (kriechen) {
      // Only the separate DIN table has the f_eff column; EC 2 and the full tables leave it out,
      // as do their rows.
      if (!ec2) std::fprintf(f, "  f╬\\eff╬r ");
      std::fprintf(f, " ┌╬\\ý,t0╬r   ¥╬\\cs╬r  ");
    }
  }
  std::fprintf(f, "\n                 kg/m╬/3╬r ");
  std::fprintf(f, " MN/m╬/2╬r         %s     %s          MN/m╬/2╬r  ", "ë", "ë");
  if (stufe >= 2) {
    std::fprintf(f, " MN/m╬/2╬r");
    if (kriechen) {
      if (!ec2) std::fprintf(f, "       ");
      std::fprintf(f, "          %s   ", "ë");
    }
  }
  std::fprintf(f, "\n");
}

// Shared by the separate and the full rows. For EC 2 the text " s.NAD" stands in for alpha and is
// six characters wide, just like the number it replaces.
void Bemeig_Betonwerte(FILE* f, const Bemeig_Material_Satz& m, bool ec2) {
  if (ec2)
    std::fprintf(f, "%6.1lf s.NAD%6.1lf%6.1lf %s%9.1lf", m.fck, m.eps_c2, m.eps_c2u, Bemeig_N_Text(m.n), m.ecm);
  else
    std::fprintf(f, "%6.1lf%6.3lf%6.1lf%6.1lf %s%9.1lf", m.fck, m.alpha, m.eps_c2, m.eps_c2u,
                 Bemeig_N_Text(m.n), m.ecm);
}

void Bemeig_Betonzeile(FILE* f, int nr, const Bemeig_Material_Satz& m, bool ec2) {
  int klasse = -1;
  const std::string name = Bemeig_Betonname(m, ec2, &klasse);
  std::fprintf(f, "%5d   %s", nr, name.c_str());
  // Class 0 prints a fixed 2200 in place of the stored density.
  std::fprintf(f, "%5.0f ", klasse == 0 ? 2200.0 : m.rohdichte);
  Bemeig_Betonwerte(f, m, ec2);
  if (Get_Bemop_Normstufe() >= 2) {
    std::fprintf(f, "%6.2lf", m.fctm);
    if (Get_Bemop_Global_Flag()) {
      if (!m.kriechen) {
        std::fprintf(f, "   ---    --- ");
      } else {
        // A creep coefficient up to 0.001 counts as not given. For DIN the dashes then cover f_eff
        // as well, since it is only a factor on that coefficient.
        if (m.phi <= 0.001)
          std::fprintf(f, ec2 ? "   ---  " : "   ---     ---  ");
        else if (ec2)
          std::fprintf(f, " %6.3lf ", m.phi);
        else
          std::fprintf(f, " %6.3lf %6.3lf ", m.f_eff, m.phi);
        // Shrinkage strain is expected to be negative: -0.320 is printed, while zero and positive
        // values show dashes.
        if (m.eps_cs >= -0.001)
          std::fprintf(f, "   --- ");
        else
          std::fprintf(f, " %6.3lf", m.eps_cs);
      }
    }
  }
  std::fprintf(f, "\n");
}

// Puts concrete and steel of one member on one line. It applies the same density and creep limits
// as Bemeig_Betonzeile, but with narrower fields and without f_eff.
void Bemeig_Vollzeile(FILE* f, int nr, const Bemeig_Material_Satz& m, bool ec2) {
  int klasse = -1;
  const std::string name = Bemeig_Betonname(m, ec2, &klasse);
  std::fprintf(f, "%5d   %s", nr, name.c_str());
  std::fprintf(f, "%5.0f", klasse == 0 ? 2200.0 : m.rohdichte);
  std::fprintf(f, "%s", Bemeig_Stahlname(m).c_str());
  Bemeig_Betonwerte(f, m, ec2);
  if (Get_Bemop_Normstufe() >= 2) {
    std::fprintf(f, "%6.2lf", m.fctm);
    if (Get_Bemop_Global_Flag()) {
      if (!m.kriechen) {
        std::fprintf(f, "  ---    --- ");
      } else {
        if (m.phi <= 0.001)
          std::fprintf(f, "  ---  ");
        else
          std::fprintf(f, "%6.3lf ", m.phi);
        if (m.eps_cs >= -0.001)
          std::fprintf(f, "  --- ");
        else
          std::fprintf(f, "%6.3lf", m.eps_cs);
      }
    }
  }
  std::fprintf(f, " %6.1lf%6.1lf%6.1lf%9.1lf", m.fyk, m.ftk, m.eps_su, m.es);
  Bemeig_Expo_Spalten(f, m);
  std::fprintf(f, "\n");
}

// The steel table has no title or explanations, whatever the explanation setting says; the symbols
// for steel are explained in the header of the concrete table.
void Bemeig_Stahlkopf(FILE* f, bool ec2) {
  const int stufe = Get_Bemop_Normstufe();
  const bool e = stufe >= 2 && Get_Bemop_Expositionsklassen();
  std::fprintf(f, "#SHOWTABLE\n0 0 0\n");
  std::fprintf(f, "1 1 -1 -1 %d 0 0 0 0 0 0 0 %d\n", stufe < 2 ? 2 : 2 + (e ? 1 : 0), 1);
  if (stufe < 2)
    std::fprintf(f, "6.3 15.5\n");
  else
    std::fprintf(f, "6.3 15.5 %s\n", e ? "42.5" : "");
  if (ec2)
    std::fprintf(f, " Stab      BSt╬\\l╬r  ");
  else
    std::fprintf(f, "%s      BSt╬\\l╬r  ", Bemeig_Material_App() == 94 ? "  Nr." : " Stab");
  std::fprintf(f, "  f╬\\yk╬r   f╬\\tk╬r   ¥╬\\su╬r    E╬\\s╬r    ");
  if (e) std::fprintf(f, " XC  XF  W  ");
  std::fprintf(f, "\n                 ");
  std::fprintf(f, " MN/m╬/2╬r MN/m╬/2╬r   %s    MN/m╬/2╬r  ", "ë");
  if (e) std::fprintf(f, "            ");
  std::fprintf(f, "\n");
}

void Bemeig_Stahlzeile(FILE* f, int nr, const Bemeig_Material_Satz& m) {
  std::fprintf(f, "%5d   %s", nr, Bemeig_Stahlname(m).c_str());
  std::fprintf(f, "%6.1lf%6.1lf%6.1lf%9.1lf ", m.fyk, m.ftk, m.eps_su, m.es);
  Bemeig_Expo_Spalten(f, m);
  std::fprintf(f, "\n");
}

// Common path of all six material tables: check the condition, open on the first designed member,
// write a row, close on null. The condition also guards the closing call, so option mask and check
// counts must still allow the table then, or the end marker is not written and the flag stays set.
void Bemeig_Materialtabelle(Bemeig_Material_Tabelle t, FILE* f, int nr, int kind, Stbemop* o) {
  if (!f || !Bemeig_Material_Bedingung(t)) return;
  int& offen = g_bemeig.material_offen[t];
  if (!o) {
    if (offen) std::fprintf(f, "#END_OF_TEXT\n");
    offen = 0;
    return;
  }
  if (!o->bemessen) return;
  const bool ec2 = t == kBemeigEc2Beton || t == kBemeigEc2Stahl || t == kBemeigEc2Voll;
  const bool stahl = t == kBemeigDinStahl || t == kBemeigEc2Stahl;
  const bool voll = t == kBemeigDinVoll || t == kBemeigEc2Voll;
  if (!offen) {
    if (stahl)
      Bemeig_Stahlkopf(f, ec2);
    else
      Bemeig_Betonkopf(f, ec2, voll);
    offen = 1;
  }
  // The material rows do not read the type; the assignment matters to other tables that print the
  // same member afterwards.
  if (o->querschnittsart < 0) o->querschnittsart = kind;
  const Bemeig_Material_Satz m = Bemeig_Satz(*o, ec2);
  if (stahl)
    Bemeig_Stahlzeile(f, nr, m);
  else if (voll)
    Bemeig_Vollzeile(f, nr, m, ec2);
  else
    Bemeig_Betonzeile(f, nr, m, ec2);
}

}  // namespace

// For applications without counting, each of these four functions returns 1. Callers can test the
// result against zero but should not treat it as a quantity.
int Count_Nachweise_DIN1045_1() { return Bemeig_Count_Familie({31, 32, 33, 34, 35, 37, 38, 39, 71, 72}); }
int Count_Nachweise_EC2() { return Bemeig_Count_Familie({41, 42, 43, 44, 47, 48, 49, 81, 82}); }
int Count_Nachweise_Typ6x() { return Bemeig_Count_Familie({61, 62, 63, 64, 67, 68, 69}); }
int Count_Nachweise_Typ9x() { return Bemeig_Count_Familie({91, 92, 93, 94, 97, 98, 99}); }

// The unnamed parameter keeps the argument list in line with the bar tables, where it requests the
// graphic; material tables never write one. This applies to all six functions here.
void Print_Materialeigenschaften_DIN_Beton(FILE* f, int nr, int kind, int, Stbemop* o) {
  Bemeig_Materialtabelle(kBemeigDinBeton, f, nr, kind, o);
}
void Print_Materialeigenschaften_DIN_Stahl(FILE* f, int nr, int kind, int, Stbemop* o) {
  Bemeig_Materialtabelle(kBemeigDinStahl, f, nr, kind, o);
}
void Print_Materialeigenschaften_EC2_Beton(FILE* f, int nr, int kind, int, Stbemop* o) {
  Bemeig_Materialtabelle(kBemeigEc2Beton, f, nr, kind, o);
}
void Print_Materialeigenschaften_EC2_Stahl(FILE* f, int nr, int kind, int, Stbemop* o) {
  Bemeig_Materialtabelle(kBemeigEc2Stahl, f, nr, kind, o);
}
// Carries the steel columns in the same row, so it covers what the separate DIN concrete and steel
// tables show, except f_eff. It has its own open flag and needs its own closing call.
void Print_Materialeigenschaften_DIN_Beton_Voll(FILE* f, int nr, int kind, int, Stbemop* o) {
  Bemeig_Materialtabelle(kBemeigDinVoll, f, nr, kind, o);
}
void Print_Materialeigenschaften_EC2_Beton_Voll(FILE* f, int nr, int kind, int, Stbemop* o) {
  Bemeig_Materialtabelle(kBemeigEc2Voll, f, nr, kind, o);
}
