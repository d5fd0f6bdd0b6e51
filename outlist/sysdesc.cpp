/*
 * Writes the system description of the output list as a stream of text and table commands.
 * Write_Systembeschreibung asks the output selection for each chapter and calls the writers in
 * page order, passing one result on: whether the graphic of the sections was written. The writers
 * of sections, supports and springs walk the chain from First_Abschnitt and convert the model's
 * values to the printed units. The support and spring tables are opened at the first row found, so
 * a system without such items leaves no empty table. Global settings come through a registered
 * function that is asked anew at each call.
 */
#include "outlist/sysdesc.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "calcrun/lkpass.h"
#include "itools/ioliwrt.h"
#include "nad/nadactive.h"
#include "nad/nadoli.h"
#include "nad/nadver.h"
#include "btnfelka2/bemeig.h"
#include "outlist/belastung.h"
#include "outlist/gefordert.h"
#include "outlist/lasttab.h"
#include "outlist/olisel.h"
#include "outlist/querschn.h"
#include "outlist/skizze.h"
#include "resview/outkeys.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"
#include "stbem/nachweistyp.h"
#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "vank/vankbeam.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/results/xtrfile.h"

namespace {

// Degrees per radian: an angle of 0.5236 prints as 30.00.
constexpr double kDegrees = 57.29577951308232;
constexpr int kFlagsStart = 640;
constexpr int kFlagsEnd = 960;
constexpr int kImperfectionsInDeformations = 1 << 29;

struct Sysdesc_State {
  void (*settings)(Oli_Global_Settings*) = nullptr;
  void Reset() { *this = Sysdesc_State{}; }
};
Sysdesc_State g_sysdesc;
const int kSysdescRegistered = Register_State_Reset([] { g_sysdesc.Reset(); });

// Codes outside 0 to 4 give three blanks, as wide as a label, so that the columns after it keep
// their place.
const char* Label_Y(int code) {
  static const char* const kLabels[] = {"(N)", "(R)", "(L)", "(S)", "(M)"};
  return code >= 0 && code < 5 ? kLabels[code] : "   ";
}

// Differs from Label_Y in codes 1 and 2; the width is the same.
const char* Label_Z(int code) {
  static const char* const kLabels[] = {"(N)", "(O)", "(U)", "(S)", "(M)"};
  return code >= 0 && code < 5 ? kLabels[code] : "   ";
}

// Spring types of the attachment: 1..3 translations, 4..6 rotations,
// 7 warping.
const char* Spring_Type_Name(int type) {
  // The translation names are padded to nine characters, the length of the longer names, because
  // the table columns are set by character count.
  if (type >= 1 && type <= 3) {
    static const char* const kNames[] = {"x-Feder  ", "y-Feder  ", "z-Feder  "};
    return kNames[type - 1];
  }
  if (type >= 4 && type <= 6) return "Drehfeder";
  if (type == 7) return "Wölbfeder";
  return "         ";
}

const char* Point_Spring_Unit(int type) {
  if (type >= 1 && type <= 3) return "kN/m ";
  if (type >= 4 && type <= 6) return "kNm/-";
  if (type == 7) return "kN/m\316/4\316r";
  return "     ";
}

const char* Line_Spring_Unit(int type) {
  if (type >= 4 && type <= 6) return "kNm/m";
  return "kN/m\316/2\316r";
}

// The sign is printed apart from the magnitude so that it stays in one column: the label (M) and
// -2.5 give "(M) -  2.50". Zero gets a plus.
void Offset_Cell(FILE* file, const char* lead, const char* label, double value) {
  std::fprintf(file, "%s%s %c%6.2f", lead, label, value >= 0.0 ? '+' : '-', std::fabs(value));
}

// ---------------------------------------------------------------- general information

void Write_Allgemein(FILE* file) {
  const Oli_Global_Settings g = Get_Oli_Global_Settings();
  const int n = Count_All_Lastkollektive(Current_Nachweise(), &Is_Lk_Nachweistyp);
  const char* version = Read_Program_Version("KX-VANK");
  OLI_setFlags(file, kFlagsStart);
  Oli_Reserve_Lines(file, 5.0);
  Oli_Print_Caption(file, "Allgemeine Informationen");
  Oli_Print_Table_Line(file, "%s", version ? version : "KX-VANK Version: ???");
  Oli_Advance_Lines(file, 0.5);
  Oli_Print_Text(file, "Die Ausdehnung der Längsachse der Stütze orientiert sich an der globalen Z-Achse.");
  Oli_Print_Text(file, "Der globale Ursprung befindet sich am Stützenkopf, die globale Z-Achse zeigt nach unten.");
  Oli_Print_Text(file, "Die lokale Stabachse x verläuft vom Stützenkopf (x = 0) nach unten in Richtung der globalen Z-Achse.");
  const char* s = "Die Eigengewichtslasten wirken in Richtung";
  switch (g.weight_direction) {
    case 0: Oli_Print_Text(file, "%s der X-Achse.", s); break;
    case 1: Oli_Print_Text(file, "%s der Y-Achse.", s); break;
    case 2: Oli_Print_Text(file, "%s der Z-Achse.", s); break;
    case 3:
      Oli_Print_Text(file, "%s des Vektors G mit GX=%8.5f, GY=%8.5f und GZ=%8.5f.", s, g.weight_vector[0],
                     g.weight_vector[1], g.weight_vector[2]);
      break;
    default: break;
  }
  // Without load combinations of the wanted type there is no nonlinear calculation to describe, so
  // the text ends before imperfections, iterations and tolerances.
  if (n < 1) {
    Oli_Print_Text(file, "Die Schnittgrößen und Verformungen werden allein nach Theorie I.Ordnung ermittelt.");
    Oli_Advance_Lines(file, 0.8);
    return;
  }
  if (g.flags & kImperfectionsInDeformations)
    Oli_Print_Text(file, "Die Verformungen der Lastkollektive enthalten die Imperfektionen.");
  else
    Oli_Print_Text(file, "Die Verformungen der Lastkollektive enthalten nicht die Imperfektionen.");
  Oli_Advance_Lines(file, 0.8);
  Oli_Print_Text(file, "Bei der nichtlinearen Berechnung werden maximal %d Iterationen pro Lastkollektiv durchgeführt.",
                 g.max_iterations);
  Oli_Print_Text(file,
                 "Konvergenzkriterium: Die Iteration wird beendet, wenn die Differenzen in den Ergebnissen zweier");
  Oli_Print_Text(file,
                 "aufeinanderfolgender Iterationen an keiner Stelle die nachfolgend aufgeführten Toleranzen überschreiten.");
  Oli_Advance_Lines(file, 0.8);
  std::fprintf(file, "#SHOWTABLE\n 0 0 0\n 1 0 -1 -1 1\n 16.0\n Kriterium        Toleranz\n");
  // The factor 1000 turns metres into millimetres: a tolerance of 0.0001 prints as 0.10000 mm.
  std::fprintf(file, " Verschiebungen   %8.5f mm\n", g.tol_displacement * 1000.0);
  std::fprintf(file, " Verdrehungen     %8.5f \211\n", g.tol_rotation * 1000.0);
  std::fprintf(file, " Schnittkräfte    %8.5f kN\n", g.tol_force);
  std::fprintf(file, " Momente          %8.5f kNm\n", g.tol_moment);
  std::fprintf(file, "#END_OF_TEXT\n");
}

// ---------------------------------------------------------------- sections

// Returns whether the graphic above the table was written.
bool Write_Abschnitte_Tabelle(FILE* file) {
  // The result goes to Write_Punktfedern, whose heading may point the reader to this graphic.
  bool graphic = false;
  // The heading is written once. With the graphic it stands above the drawing and the table below
  // gets an empty one; without it the table carries the heading itself.
  if (Is_Output_Selected(file, kSelAbschnitteGrafik)) {
    std::fprintf(file, "#SHOWGRAFIC\n1 0 0\n Verzeichnis der Abschnitte\n0 0 0\n-1\n0 19.0 4.2 0\n"
                       "27 0.1 0.1 %%FONT%%\\ABSCHNITTE.OCM\n0\n#SHOWTABLE\n 0 0 0\n");
    graphic = true;
  } else {
    std::fprintf(file, "#SHOWTABLE\n1 0 0\n Verzeichnis der Abschnitte\n");
  }
  std::fprintf(file, " 1 1 -1 -1 5\n 10.0 26.0 34.5 63.0 90.0\n");
  std::fprintf(file, " Abschnitt  von xu  bis xo    l        Ausrichtung am Anfang        Ausrichtung am Ende        \332\n");
  std::fprintf(file, "     -        m       m       m          \243y [cm]       \243z [cm]       \243y [cm]       \243z [cm]     °\n");
  int k = 0;
  double x = 0.0;
  // The last entry of the chain is the foot node and not a section of its own, so the loop stops
  // before it.
  for (const Abschnitt* a = First_Abschnitt(); a && a->next; a = a->next) {
    const BeamMember* m = a->member;
    if (!m) continue;
    ++k;
    std::fprintf(file, " %5d    %8.2f%8.2f%8.2f", k, x, x + a->length, a->length);
    // The kinds count from 0 for y, while in the eccentricities y has index 1 and z index 2.
    Offset_Cell(file, "   ", Label_Y(m->start_kinds[0]), m->start_ecc[1]);
    Offset_Cell(file, "   ", Label_Z(m->start_kinds[1]), m->start_ecc[2]);
    Offset_Cell(file, "   ", Label_Y(m->end_kinds[0]), m->end_ecc[1]);
    Offset_Cell(file, "   ", Label_Z(m->end_kinds[1]), m->end_ecc[2]);
    std::fprintf(file, "  %6.2f\n", m->angle * kDegrees);
    x += a->length;
  }
  std::fprintf(file, "#END_OF_TEXT\n");
  return graphic;
}

// ---------------------------------------------------------------- supports

bool Has_Support(const BondCond& c) {
  // A negative value means rigid and a positive one is a spring constant, so the magnitude
  // decides: -1 and 1000 make a support, 0.5 does not. Support_Cell uses the same bound, so what
  // counts here also shows there. The seventh value has a finer bound of its own.
  for (int i = 0; i < 6; ++i)
    if (std::fabs(c.values[i]) > 0.9) return true;
  return std::fabs(c.values[6]) > 0.009;
}

// Prints one eight-character cell: 0 becomes dashes, -1 becomes "fest" and 25000 is printed as a
// number.
void Support_Cell(FILE* file, double value) {
  char cell[32];
  if (std::fabs(value) < 0.9)
    std::snprintf(cell, sizeof cell, "  ----  ");
  else if (value < 0.0)
    std::snprintf(cell, sizeof cell, "  fest  ");
  else
    std::snprintf(cell, sizeof cell, "%8.0f", value);
  cell[8] = '\0';
  std::fprintf(file, "  %s", cell);
}

// Unlike the table of sections this runs through to the last entry, because the foot node can
// carry a support too.
void Write_Lager(FILE* file) {
  bool open = false;
  double x = 0.0;
  char letter = 'A';
  for (const Abschnitt* a = First_Abschnitt(); a; a = a->next) {
    const BeamMember* m = a->member;
    if (!m) continue;
    const BondCond& c = m->support;
    if (Has_Support(c)) {
      // Heading and column titles wait for the first support, and the same flag decides at the end
      // whether there is a table to close.
      if (!open) {
        std::fprintf(file, "#SHOWTABLE\n");
        if (Is_Output_Selected(file, kSelLagerErlaeuterung)) {
          std::fprintf(file, " 1 0 4\n Punktlager an den Abschnittsenden\n \n");
          std::fprintf(file, " Das Lager wird um \243X und \243Y versetzt von der Z-Achse angeordnet und um den Winkel \332 "
                             "verdreht. Zahlenwerte geben die Federkonstanten an.\n");
          std::fprintf(file, " CPX, CPY und CPZ beschreiben die Lager für die Kraftgrößen in der indizierten Richtung.\n");
          std::fprintf(file, " CMX, CMY und CMZ beschreiben die Momenteneinspannung um die indizierten Achsen.\n");
        } else {
          std::fprintf(file, " 1 0 0\n Punktlager an den Abschnittsenden\n");
        }
        std::fprintf(file, " 1 1 -1 -1 5\n 14.0 44.0 74.0 74.0 90.0\n");
        std::fprintf(file, " Lager  bei x      CPX       CPY       CPZ       CMX       CMY       CMZ      \243X      \243Y       \332\n");
        std::fprintf(file, "   -      m        kN/m      kN/m      kN/m     kNm/-     kNm/-     kNm/-     cm      cm       °\n");
        open = true;
      }
      std::fprintf(file, "   %c %8.2f ", letter, x);
      for (int i = 0; i < 6; ++i) Support_Cell(file, c.values[i]);
      // The two offsets are kept in metres and printed in centimetres, the turn is kept in
      // radians.
      std::fprintf(file, "%7.2f  %7.2f  %6.2f\n", c.geometry[0] * 100.0, c.geometry[1] * 100.0, c.geometry[2] * kDegrees);
    }
    x += a->length;
    // A node without support still uses up its letter: supports at the first and third node print
    // as A and C, matching the letters of the system sketch.
    ++letter;
  }
  if (open) std::fprintf(file, "#END_OF_TEXT\n");
}

// ---------------------------------------------------------------- springs

void Write_Punktfedern(FILE* file, bool sections_graphic) {
  bool open = false;
  int number = 1;
  char letter = 'A';
  // Number and letter move on in the loop head, so the continue for an entry without member cannot
  // put them out of step. Springs in the third section print as 3/C.
  for (const Abschnitt* a = First_Abschnitt(); a; a = a->next, ++number, ++letter) {
    const BeamMember* m = a->member;
    if (!m) continue;
    const int count = Get_BeamBond_Punktfeder_Count(m);
    for (int i = 0; i < count; ++i) {
      const Punktfeder_Item* p = Get_BeamBond_Punktfeder(m, i);
      if (!p) continue;
      if (!open) {
        std::fprintf(file, "#SHOWTABLE\n");
        // The reference to the drawing above is written just when that drawing exists and
        // explanations are selected; otherwise it would point to nothing.
        if (sections_graphic && Is_Output_Selected(file, kSelLagerErlaeuterung))
          std::fprintf(file, " 1 0 2\n Punktfedern innerhalb von Abschnitten\n \n"
                             " vgl. Skizze über Tabelle: Verzeichnis der Abschnitte\n");
        else
          std::fprintf(file, " 1 0 0\n Punktfedern innerhalb von Abschnitten\n");
        std::fprintf(file, " 2 1 -1 -1 4\n 13.0 22.0 48.5 77.0 \n");
        std::fprintf(file, "  Abschnitt/   Abstand         Ausrichtung         Federtyp         Feder-        \332\n");
        std::fprintf(file, " gemessen von     \243x            \243y           \243z                   konstante\n");
        std::fprintf(file, "      -            m            cm           cm        -            kN, m         °\n");
        open = true;
      }
      const Bond_Point_Group& g = p->group;
      // The position is a fraction of the section's length: 0.25 in a section of 4 m prints as
      // 1.00.
      std::fprintf(file, "   %3d/%c      %8.2f", number, letter, g.position * a->length);
      Offset_Cell(file, "  ", Label_Y(g.kind_y), g.y);
      Offset_Cell(file, "  ", Label_Z(g.kind_z), g.z);
      std::fprintf(file, "   %s  %9.0f %s  %6.2f\n", Spring_Type_Name(p->type), g.value, Point_Spring_Unit(p->type),
                   g.angle * kDegrees);
    }
  }
  if (open) std::fprintf(file, "#END_OF_TEXT\n");
}

// One printed line spring: the items of a section that continue one another
// with the same type, constant, offsets and turn (the bedding of a soil
// layer comes as one item per element), from the first's start to the last's
// end.
struct Line_Spring_Run {
  int type;
  // In the end group the position counts back from the section's end, again as a fraction, so a
  // run over the whole section has 0 in both.
  Bond_Point_Group start, end;
};

// Compares exactly, without a tolerance, so offsets that differ even slightly keep two items
// apart.
bool Same_Offsets(const Bond_Point_Group& a, const Bond_Point_Group& b) {
  return a.kind_y == b.kind_y && a.kind_z == b.kind_z && a.y == b.y && a.z == b.z;
}

// Joins neighbouring items into runs. An item from 0 to 0.25 has the end position 0.75; the next
// one starts at 0.25, and 1 - 0.75 - 0.25 is 0, so the two become one run that takes over the
// second item's end. Items that fit no run start a new one.
std::vector<Line_Spring_Run> Line_Spring_Runs(const BeamMember* m) {
  std::vector<Line_Spring_Run> runs;
  const int count = Get_BeamBond_Bettung_Count(m);
  for (int i = 0; i < count; ++i) {
    const Bettung_Item* b = Get_BeamBond_Bettung(m, i);
    if (!b) continue;
    // The end is kept as its distance from the section's end.
    const double from = b->start.position;
    bool joined = false;
    // Searches from the newest run back through all of them, so springs of several types that
    // alternate along the section still find their own run.
    for (auto r = runs.rbegin(); r != runs.rend() && !joined; ++r) {
      // The positions are fractions that carry rounding errors, so the gap is held against a small
      // tolerance and not against zero.
      const bool continues = std::fabs(1.0 - r->end.position - from) <= 1e-9;
      // Run and item must both have the same offsets at their two ends. A slanting spring is
      // therefore left as its own run, since merging would keep just the outer ends and lose the
      // point between them.
      if (r->type == b->type && continues && r->start.value == b->start.value && r->start.angle == b->start.angle &&
          Same_Offsets(r->start, r->end) && Same_Offsets(r->end, b->start) && Same_Offsets(b->start, b->end)) {
        r->end = b->end;
        joined = true;
      }
    }
    if (!joined) runs.push_back({b->type, b->start, b->end});
  }
  return runs;
}

void Write_Linienfedern(FILE* file) {
  bool open = false;
  int number = 1;
  for (const Abschnitt* a = First_Abschnitt(); a; a = a->next, ++number) {
    const BeamMember* m = a->member;
    if (!m) continue;
    // Each run takes two printed lines. The first holds type, start and turn, the second the
    // constant, its unit and the end; turn and constant come from the run's start.
    for (const Line_Spring_Run& run : Line_Spring_Runs(m)) {
      const Line_Spring_Run* b = &run;
      if (!open) {
        if (Is_Output_Selected(file, kSelLagerErlaeuterung))
          std::fprintf(file, "#SHOWGRAFIC\n1 0 0\n Linienfedern innerhalb von Abschnitten\n0 0 0\n-1\n"
                             "0 19.0 1.5 0\n27 0.1 0.1 %%FONT%%\\Linienfeder.ocm\n0\n#SHOWTABLE\n 0 0 0\n");
        else
          std::fprintf(file, "#SHOWTABLE\n 1 0 0\n Linienfedern innerhalb von Abschnitten\n");
        std::fprintf(file, " 2 1 -1 -1 3\n 9.5 26.5 73.5 \n");
        std::fprintf(file, " Abschnitt     Federtyp         Ort         u           Ausrichtung        Drehwinkel\n");
        std::fprintf(file, "            Federkonstante                  o            \243y           \243z       \332\n");
        std::fprintf(file, "     -          kN, m           -           m            cm           cm       °\n");
        open = true;
      }
      // The end point is kept as its distance from the section's end.
      const double start = b->start.position;
      // An end position of 0.25 becomes 0.75 from the start, which prints as 3.00 in a section of
      // 4 m.
      const double end = 1.0 - b->end.position;
      std::fprintf(file, "%6d         %s     am Anfang:  %6.2f", number, Spring_Type_Name(b->type), start * a->length);
      Offset_Cell(file, "  ", Label_Y(b->start.kind_y), b->start.y);
      Offset_Cell(file, "  ", Label_Z(b->start.kind_z), b->start.z);
      std::fprintf(file, "%9.2f\n", b->start.angle * kDegrees);
      std::fprintf(file, "          %10.0f %s     am Ende:  %6.2f", b->start.value, Line_Spring_Unit(b->type),
                   end * a->length);
      Offset_Cell(file, "  ", Label_Y(b->end.kind_y), b->end.y);
      Offset_Cell(file, "  ", Label_Z(b->end.kind_z), b->end.z);
      std::fprintf(file, "\n");
    }
  }
  if (open) std::fprintf(file, "#END_OF_TEXT\n");
}

// ---------------------------------------------------------------- verifications and annexes

// ---------------------------------------------------------------- design properties and options

// Kind code of the design-property rows by cross-section kind.
int Bemop_Kind_Code(int kind) {
  // Write_Bemessung passes the codes 3, 4 and 5 to the bar tables as plain numbers, so a change
  // here has to be made there as well.
  switch (kind) {
    case kQuerschnittRechteck: return 3;
    case kQuerschnittKreis: return 4;
    case kQuerschnittKreisring: return 5;
    case 999: return 99;
    default: return 0;
  }
}

// Every section with design data, numbered along the chain.
template <class Fn>
void For_Each_Design_Section(Fn fn) {
  int number = 0;
  for (const Abschnitt* a = First_Abschnitt(); a && a->next; a = a->next) {
    // Counted before the data is tested, so that numbers follow the chain and not the rows: if the
    // second section has no design data, the rows are numbered 1 and 3.
    ++number;
    const AbschnittData* d = a->member ? Get_Abschnitt_Data(a) : nullptr;
    if (d && d->bemop) fn(number, d->querschnitt.kind, d->bemop);
  }
}

using Material_Table = void (*)(FILE*, int, int, int, Stbemop*);

// The rows stand between two calls without design data, one with number 1 before them and one with
// number 0 after them. The null pointer tells the opening call from the row of section 1.
void Write_Material_Table(FILE* file, Material_Table table) {
  table(file, 1, 0, 0, nullptr);
  For_Each_Design_Section([&](int nr, int kind, Stbemop* o) { table(file, nr, Bemop_Kind_Code(kind), 0, o); });
  table(file, 0, 0, 0, nullptr);
}

// The verification's type code: its parameter data's, else the tree's.
int Nachweis_Typ_Code(const Nachweis* v) {
  const int kind = Get_Nachweis_Data_Kind(v);
  return kind ? kind : v->type_id;
}

// The first active verification whose code is one of the new codes, of the
// EC 2 family when ec2 is set; null when there is none.
const Nachweis* First_Rc_Nachweis(bool ec2_only) {
  const Nachweise* tree = Current_Nachweise();
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    const Nachweis* v = Get_Nachweis(tree, i);
    if (!v || !Is_Nachweis_Active(v)) continue;
    // Decode_Nachweistyp takes the code by pointer, so it works on a local copy and not on the
    // verification.
    int code = Nachweis_Typ_Code(v);
    int ec2 = 0;
    if (!Decode_Nachweistyp(&code, nullptr, &ec2, nullptr, nullptr)) continue;
    // Inactive verifications and codes that do not decode have been passed over by now, so with
    // ec2_only false the first one left is taken.
    if (!ec2_only || ec2) return v;
  }
  return nullptr;
}

bool Has_Design_Options_Table(int code) {
  // A code outside this list gets neither heading nor rows from Write_Bemessung.
  static const int kCodes[] = {31, 32, 33, 34, 37, 38, 39, 71, 72, 41, 42, 43, 44, 47, 48, 49, 81, 82};
  for (int c : kCodes)
    if (c == code) return true;
  return false;
}

void Write_Bemessung(FILE* file) {
  Set_Bemop_Erlaeuterungen(Is_Output_Selected(file, kSelBemessungErlaeuterung));
  // A first pass finds out which shapes occur, so that a bar table is opened only if it will have
  // rows. A pile with rectangular and round sections gets both tables.
  bool rectangles = false, circles = false;
  For_Each_Design_Section([&](int, int kind, Stbemop*) {
    if (kind == kQuerschnittRechteck) rectangles = true;
    if (kind == kQuerschnittKreis || kind == kQuerschnittKreisring) circles = true;
  });
  if (rectangles) {
    Print_Bemessungseigenschaften_Staebe(file, 1, 0, 0, nullptr, 0.0, 0.0);
    // Rows of the other shape are left out here, but the numbers stay those of the chain, so a
    // section has the same number in each table.
    For_Each_Design_Section([&](int nr, int kind, Stbemop* o) {
      if (kind == kQuerschnittRechteck) Print_Bemessungseigenschaften_Staebe(file, nr, 3, 0, o, 0.0, 0.0);
    });
    Print_Bemessungseigenschaften_Staebe(file, 0, 0, 0, nullptr, 0.0, 0.0);
  }
  if (circles) {
    Print_Bemessungseigenschaften_Rundstaebe(file, 1, 0, 0, nullptr);
    For_Each_Design_Section([&](int nr, int kind, Stbemop* o) {
      if (kind == kQuerschnittKreis || kind == kQuerschnittKreisring)
        Print_Bemessungseigenschaften_Rundstaebe(file, nr, kind == kQuerschnittKreis ? 4 : 5, 0, o);
    });
    Print_Bemessungseigenschaften_Rundstaebe(file, 0, 0, 0, nullptr);
  }

  // The DIN tables depend on the first active verification that decodes, the EC 2 tables on
  // whether an active EC 2 one exists. A DIN verification followed by an EC 2 one brings both
  // pairs.
  if (const Nachweis* first = First_Rc_Nachweis(false)) {
    int code = Nachweis_Typ_Code(first);
    int ec2 = 0;
    Decode_Nachweistyp(&code, nullptr, &ec2, nullptr, nullptr);
    if (!ec2) {
      Write_Material_Table(file, Print_Materialeigenschaften_DIN_Beton);
      Write_Material_Table(file, Print_Materialeigenschaften_DIN_Stahl);
    }
  }
  if (First_Rc_Nachweis(true)) {
    Write_Material_Table(file, Print_Materialeigenschaften_EC2_Beton);
    Write_Material_Table(file, Print_Materialeigenschaften_EC2_Stahl);
  }

  const bool buckling = Is_Output_Selected(file, kSelBemessungErlaeuterung);
  const Nachweise* tree = Current_Nachweise();
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    const Nachweis* v = Get_Nachweis(tree, i);
    if (!v || !Is_Nachweis_Active(v)) continue;
    const int code = Nachweis_Typ_Code(v);
    if (!Has_Design_Options_Table(code)) continue;
    // These four codes appear only if the explanations of the design chapter are selected too.
    if ((code == 37 || code == 38 || code == 47 || code == 48) && !buckling) continue;
    OLI_reserveSpaceCM(file, 4.0f);
    // The name may be null, which must not reach a %s, so an empty text takes its place.
    std::fprintf(file, "#SHOWTABLE\n 1 0 0\n Bemessungsoptionen für Nachweis %d: %s\n 0 0 -1 -1\n#END_OF_TEXT\n",
                 v->head.number, v->head.name ? v->head.name : "");
    OLI_setYPositionCM(file, 1, -0.5f);
    const NachweisDaten* data = Get_Nachweis_Data(v);
    if (!data) continue;
    // As with the material tables the rows are framed by two calls, here with number, section and
    // code 0.
    Print_Nachweisoptionen_Staebe(file, 0, 0, nullptr, 0, data->ints);
    For_Each_Design_Section([&](int nr, int, Stbemop* o) {
      Print_Nachweisoptionen_Staebe(file, v->head.number, nr, o, code, data->ints);
    });
    Print_Nachweisoptionen_Staebe(file, 0, 0, nullptr, 0, data->ints);
  }
}

// ---------------------------------------------------------------- verifications and annexes

void Write_Nachweise_Und_Anhaenge(FILE* file) {
  // The annexes hang on this selection as well: without it they are not written, even if they are
  // selected themselves.
  if (!Is_Output_Selected(file, kSelNachweise)) return;
  // Without verifications there is nothing to describe, and the
  // management's model may still hold earlier ones.
  const bool verified = Count_Nachweise(Current_Nachweise()) > 0;
  if (verified) {
    Set_Nachweis_Output_Flags(1, 1, 0, Is_Output_Selected(file, kSelNachweisErlaeuterung));
    // Loading comes before the text and also before Count_EC2_Nachweise and
    // Write_NAD_Part_Chapters below, which rely on the model as it stands after this call.
    Load_Management_Models();
    Write_Geforderte_Nachweise(file);
  }
  if (Is_Output_Selected(file, kSelNationaleAnhaenge) && Get_Oli_Global_Settings().design_standard == 4) {
    std::fprintf(file, "#CONTENTS\n Nationale Anhänge zu den Eurocodes\n\n");
    Oli_Advance_Lines(file, 1.0);
    // The load factors and EN 1992 always: a pile to DIN 1045-1 or DIN
    // 18800 is superposed by the Eurocodes all the same. The parameters of
    // EN 1993, 1995 and 1999 only beside an active verification that uses
    // them, as the management's model just loaded counts them; the part
    // chapters write EN 1992 themselves when they count one of its kinds.
    Write_NAD_Lastfaktoren_Oli(file);
    // EN 1992 has to appear exactly once. With no EC 2 verification counted it is written here;
    // with two counted the part chapters bring it. Testing verified first keeps the count of an
    // earlier model out of the decision.
    if (!verified || Count_EC2_Nachweise() == 0) Write_NAD_EC2_Oli(file);
    if (verified) Write_NAD_Part_Chapters(file);
  }
}

}  // namespace

// Keeps the function and not its result, so later changes of the settings show up at the next
// query. Null removes the source.
void Set_Oli_Global_Settings_Source(void (*fill)(Oli_Global_Settings* settings)) {
  (void)kSysdescRegistered;
  g_sysdesc.settings = fill;
}

// Builds a new struct at each call and lets the source fill it. Without a source the struct is
// returned as it was created, which is also the state after a program-wide reset.
Oli_Global_Settings Get_Oli_Global_Settings() {
  Oli_Global_Settings g;
  if (g_sysdesc.settings) g_sysdesc.settings(&g);
  return g;
}

void Write_Systembeschreibung(FILE* file) {
  if (!file) return;
  // Components in the line-load pictures turns away kinds 32 to 36 and 38 while this switch is
  // off, so it is set before the load pictures are written below.
  Set_Skizze_Switch(1);
  std::fprintf(file, "#LIBMASK\n%%FONT%%\\MASKEN.OLI\n#SETFLAGS\n 0\n");
  OLI_setFlags(file, kFlagsStart);

  Oli_Set_Contents_Title("Systembeschreibung");
  if (Is_Output_Selected(file, kSelAllgemein)) Write_Allgemein(file);
  // The negative height lets Write_Systemskizze choose one from the sections, between 5 and 13 cm.
  if (Is_Output_Selected(file, kSelSkizze)) Write_Systemskizze(file, 0, -1.0);
  // Stays false if the table of sections is not selected, so the point springs do not refer to a
  // graphic that was never written.
  bool sections_graphic = false;
  if (Is_Output_Selected(file, kSelAbschnitte)) sections_graphic = Write_Abschnitte_Tabelle(file);
  if (Is_Output_Selected(file, kSelLager)) Write_Lager(file);
  if (Is_Output_Selected(file, kSelFedern)) Write_Punktfedern(file, sections_graphic);
  if (Is_Output_Selected(file, kSelFedern)) Write_Linienfedern(file);
  if (Is_Output_Selected(file, kSelQuerschnitte)) Write_Querschnitte(file, nullptr);
  if (Is_Output_Selected(file, kSelBemessung)) Write_Bemessung(file);
  if (Is_Output_Selected(file, kSelStruktur)) {
    // The legend choice is handed over beforehand, since Write_Struktur_Der_Belastung takes
    // nothing but the file.
    Set_Belastung_Legend(Is_Output_Selected(file, kSelStrukturLegende));
    // The action editor's model as the current actions stand.
    Load_Einwirk_Model_From_Current();
    Write_Struktur_Der_Belastung(file);
  }

  Write_Lastbilder_Kapitel(file);

  // The title set at the start is cleared here so that verifications and annexes do not run under
  // it.
  Oli_Set_Contents_Title(nullptr);
  Write_Nachweise_Und_Anhaenge(file);
  Oli_Set_Contents_Title(nullptr);
  OLI_setFlags(file, kFlagsEnd);
}
