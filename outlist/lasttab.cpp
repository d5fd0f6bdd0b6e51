/*
 * Writes the load tables of the output list and drives the walks that draw the load pictures
 * between them. A pass stores its output file in g_lasttab, then walks the load objects of the
 * current actions once per table or picture group. A table callback reads the object through
 * lastdaten, passes over loads of other kinds, opens its table at the first match and adds rows;
 * Walk_Table then ends the table. The near-end flag comes from a walk of its own that must finish
 * before the flag is read. File and flags are shared, so passes must not overlap.
 */
#include "outlist/lasttab.h"

#include <cmath>
#include <cstdio>

#include "bexalib/system0.h"
#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "outlist/imperftab.h"
#include "outlist/lastbild.h"
#include "outlist/lastdaten.h"
#include "outlist/olisel.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

constexpr int kWalkFlags = 5;

struct Lasttab_State {
  // Borrowed from the caller: nothing here closes it, and Reset only forgets it.
  FILE* file = nullptr;
  int punkt_open = 0;
  int eigen_open = 0;
  int strecke_open = 0;
  int near_end = 0;
  void Reset() { *this = Lasttab_State{}; }
};
Lasttab_State g_lasttab;
const int kLasttabRegistered = Register_State_Reset([] { g_lasttab.Reset(); });

// The head of a load table: its graphic with the title (key 1204) or the
// title in the table.
struct Table_Head {
  // The strings are written back to back without separators, so each brings its own newline.
  const char* title;
  const char* placement;
  // Used as a printf format, which turns the doubled percent signs around FONT into single ones.
  const char* symbol;
  const char* head_with_graphic;
  const char* head_plain;
};

void Write_Table_Head(FILE* file, const Table_Head& h) {
  if (Is_Output_Selected(file, kSelLastGrafik)) {
    std::fprintf(file, "#SHOWGRAFIC\n1 0 0\n%s0 0 0\n-1\n%s", h.title, h.placement);
    std::fprintf(file, h.symbol);
    std::fprintf(file, "0\n#SHOWTABLE\n%s", h.head_with_graphic);
  } else {
    std::fprintf(file, "#SHOWTABLE\n%s%s", h.head_plain, h.title);
  }
}

// Starts the table of a writer: nothing and false when key 1007 is off.
bool Open_Table(int& open, const Table_Head& head, const char* columns) {
  // Once the table is open, later rows neither repeat the head nor ask for the selection again.
  if (open) return true;
  FILE* file = g_lasttab.file;
  // The writers turn this false into their return value 0, which ends the walk: no later load
  // could open the table either.
  if (!Is_Output_Selected(file, kSelLasttabellen)) return false;
  Write_Table_Head(file, head);
  std::fputs(columns, file);
  open = 1;
  return true;
}

// The common answer to a call without load object.
int No_Object(int& open, void* context) {
  // Only the call without context clears the flag; the closing call leaves it set. Both return 1,
  // so neither stops a walk.
  if (!context)
    open = 0;
  else if (open && g_lasttab.file)
    std::fprintf(g_lasttab.file, "#END_OF_TEXT\n");
  return 1;
}

char Letter(int index) { return static_cast<char>('A' + index); }

void Walk(int (*callback)(Lastobjekt*, int*, void*)) {
  For_Each_Lastobjekt(Current_Einwirkungen(), callback, nullptr, kWalkFlags);
}

// Clears the writer's flag, walks and closes the table it opened.
void Walk_Table(int (*callback)(Lastobjekt*, int*, void*), int& open) {
  // Cleared before the walk because the flag decides whether the head is written; a stale 1 would
  // give rows without a head.
  open = 0;
  Walk(callback);
  // The flag is still 0 if no load matched or the tables are switched off, and then no end mark is
  // written.
  if (open && g_lasttab.file) std::fprintf(g_lasttab.file, "#END_OF_TEXT\n");
  open = 0;
}

// Must accept exactly the kinds for which Line_Load_Cell has a format, since the row writer prints
// that format without a null check. Kind 28, for example, is in neither and gets no row.
bool Is_Line_Load_Kind(int kind) {
  return (kind >= 23 && kind <= 27) || kind == 29 || (kind >= 32 && kind <= 36) || kind == 38 || kind == 41 ||
         kind == 45;
}

// The caller passes qu and qo to every format. A cell with one conversion prints qu and ignores
// qo, even for kinds 25 and 34, where the number stands in the right-hand column.
const char* Line_Load_Cell(int kind) {
  switch (kind) {
    case 23: return " A/X  %11.3f        ---  ";
    case 24: return " B/X  %11.3f  %11.3f";
    case 25: return " C/X        ---    %11.3f";
    case 26: return " D/X  %11.3f        ---  ";
    case 27: return " E/X  %11.3f        ---  ";
    case 29: return " F/X  %11.3f  %11.3f";
    case 32: return " A/Y  %11.3f        ---  ";
    case 33: return " B/Y  %11.3f  %11.3f";
    case 34: return " C/Y        ---    %11.3f";
    case 35: return " D/Y  %11.3f        ---  ";
    case 36: return " E/Y  %11.3f        ---  ";
    case 38: return " F/Y  %11.3f  %11.3f";
    case 41: return " F/Z  %11.3f  %11.3f";
    case 45: return " F/D  %11.3f  %11.3f";
    default: return nullptr;
  }
}

// Each format takes value1, then value2, paired as Read_Oli_Punktlasten splits them: kind 7 is the
// X force with the moment about Y. For other kinds the null result makes the row go without this
// cell.
const char* Point_Load_Cell(int kind) {
  switch (kind) {
    case 7: return " F\316\\X\316r  =%11.3f kN   M\316\\Y\316r  =%11.3f kNm";
    case 8: return " F\316\\Y\316r  =%11.3f kN   M\316\\X\316r  =%11.3f kNm";
    case 9: return " F\316\\Z\316r  =%11.3f kN   M\316\\Z\316r  =%11.3f kNm";
    case 10: return "\243uX\316\\z\316r =%11.3f mm  \243\332Y\316\\z\316r =%11.3f \211  ";
    case 11: return "\243uY\316\\z\316r =%11.3f mm  \243\332X\316\\z\316r =%11.3f \211  ";
    case 12: return "\243uZ\316\\z\316r =%11.3f mm  \243\332Z\316\\z\316r =%11.3f \211  ";
    case 16: return "\243uX\316\\s\316r =%11.3f mm  \243\332Y\316\\s\316r =%11.3f \211  ";
    case 17: return "\243uY\316\\s\316r =%11.3f mm  \243\332X\316\\s\316r =%11.3f \211  ";
    case 18: return "\243uZ\316\\s\316r =%11.3f mm  \243\332Z\316\\s\316r =%11.3f \211  ";
    default: return nullptr;
  }
}

}  // namespace

FILE* Lastbild_File() { return g_lasttab.file; }

void Set_Lastbild_File(FILE* file) {
  (void)kLasttabRegistered;
  g_lasttab.file = file;
}

int Punktlast_Near_End() { return g_lasttab.near_end; }

int Write_Punktlasten_Table(Lastobjekt* object, int*, void* context) {
  if (!object) return No_Object(g_lasttab.punkt_open, context);
  Oli_Punktlast parts[kOliPunktlastTeile];
  const int n = Read_Oli_Punktlasten(object, parts);
  // Other load types return 1 before Open_Table, so the walk goes on and a table without rows is
  // never started.
  if (n == 0) return 1;
  static const Table_Head kHead = {" Verzeichnis der Punktlasten\n", "0 19.0 4.2 0\n",
                                   "27 0.1 0.1 %%FONT%%\\SINGLELOAD0.OCM\n", " 0 0 0\n", " 1 0 0\n"};
  if (!Open_Table(g_lasttab.punkt_open, kHead,
                  " 1 1 -1 -1 4\n 9.0 45.0 51.0 97.0\n"
                  " Lastfall  Anker     u         \243X        \243Y    Ufer              Lastart, -ordinaten"
                  "                  \332\n"
                  "     -       -       m         cm        cm     -                                       "
                  "              °\n"))
    return 0;
  FILE* file = g_lasttab.file;
  char label[32];
  // A load of all six components gives up to three rows, which repeat label, anchor and offsets
  // and differ in the value cell.
  for (int i = 0; i < n; ++i) {
    const Oli_Punktlast& p = parts[i];
    Oli_Lastfall_Label(p.load_case, label, sizeof label);
    std::fprintf(file, "%s%c %10.3f%10.3f%10.3f   %s    ", label, Letter(p.anchor), p.u, p.ex * 100.0,
                 p.ey * 100.0, p.side == 0 ? "R" : "L");
    if (const char* cell = Point_Load_Cell(p.kind)) std::fprintf(file, cell, p.value1, p.value2);
    std::fprintf(file, "   %6.2f\n", p.angle);
  }
  return 1;
}

int Write_Eigengewicht_Temperatur_Table(Lastobjekt* object, int*, void* context) {
  if (!object) return No_Object(g_lasttab.eigen_open, context);
  Oli_Linienlast l;
  // The kind is tested only after a successful read, because l is not initialised before that.
  if (!Read_Oli_Linienlast(object, &l) || l.kind < 42 || l.kind > 44) return 1;
  static const Table_Head kHead = {" Verzeichnis der Eigengewichts- und Temperaturlasten\n", "0 19.0 4.0 0\n",
                                   "27 0.1 0.1 %%FONT%%\\TEMPLOAD0.OCM\n", " 0 0 0\n", " 1 0 0\n"};
  if (!Open_Table(g_lasttab.eigen_open, kHead,
                  " 2 1 -1 -1 5\n 9.0 30.0 35.0 48.0 74.0\n Lastfall  Anfangs-      End-\n"
                  "           Anker    l    Anker  Typ        \300            tm           \243t        bu        bo\n"
                  "     -       -      m      -     -       kN/m\372          °C           °C        cm        cm\n"))
    return 0;
  FILE* file = g_lasttab.file;
  // Measured between the section starts without offsets: with sections of 2, 3 and 0 m, a load
  // from A to C is 5 - 0 = 5 m long.
  const double length =
      Get_Abschnitt_Global_X(l.end_anchor, 0.0) - Get_Abschnitt_Global_X(l.start_anchor, 0.0);
  char label[32];
  Oli_Lastfall_Label(l.load_case, label, sizeof label);
  std::fprintf(file, "%s%c %9.3f   %c    ", label, Letter(l.start_anchor), length, Letter(l.end_anchor));
  // Self weight fills only the qu column. For temperature the same fields hold tm and the
  // difference, and ex and ey, converted from m to cm, go under bu and bo.
  if (l.kind == 42)
    std::fprintf(file, "EG  %11.3f         --           --        --        --\n", l.qu);
  else
    std::fprintf(file, "%s         --    %11.3f  %11.3f   %8.3f  %8.3f\n", l.kind == 43 ? "TX" : "TY", l.qu, l.qo,
                 l.ex * 100.0, l.ey * 100.0);
  return 1;
}

int Write_Streckenlasten_Table(Lastobjekt* object, int*, void* context) {
  if (!object) return No_Object(g_lasttab.strecke_open, context);
  Oli_Linienlast l;
  if (!Read_Oli_Linienlast(object, &l) || !Is_Line_Load_Kind(l.kind)) return 1;
  static const Table_Head kHead = {
      " Verzeichnis der Streckenlasten\n", "0 19.0 4.8 0\n", "27 0.1 0.1 %%FONT%%\\LINELOAD0.OCM\n",
      " 0 0 2\n", " 1 0 2\n"};
  if (!Open_Table(g_lasttab.strecke_open, kHead,
                  " In der Spalte \"Typ\" ist zum Einen der in der Skizze dargestellte Lastbildtyp, zum Anderen "
                  "(durch \"/\" getrennt) die Lastrichtung der Streckenlast angegeben.\n"
                  " \"X\", \"Y\" und \"Z\" kennzeichnen normale Streckenlasten in kNm. \"D\" beschreibt ein Drillmoment "
                  "um die Längsachse der Teilstrecke in kNm/m.\n"
                  " 2 1 -1 -1 5\n 9.0 48.0 65.5 71.0 98.0\n"
                  " Lastfall  Anfangs-     Teilstrecken        End-  Exzentrizitäten\n"
                  "           Anker    u        l        o    Anker    \243X       \243Y     Typ        qu           qo"
                  "         \332\n"
                  "     -       -      m        m        m      -      cm       cm      -         kN, m        kN, m"
                  "      °\n"))
    return 0;
  FILE* file = g_lasttab.file;
  // The loaded part lies between the two offsets. With sections of 2, 3 and 0 m, u = 0.5 and o =
  // 1.0, it runs from 0.5 to 4.0 and is 3.5 m long.
  const double length =
      Get_Abschnitt_Global_X(l.end_anchor, -l.o) - Get_Abschnitt_Global_X(l.start_anchor, l.u);
  char label[32];
  Oli_Lastfall_Label(l.load_case, label, sizeof label);
  std::fprintf(file, "%s%c %9.3f%9.3f%9.3f   %c %9.3f%9.3f  ", label, Letter(l.start_anchor), l.u, length, l.o,
               Letter(l.end_anchor), l.ex * 100.0, l.ey * 100.0);
  std::fprintf(file, Line_Load_Cell(l.kind), l.qu, l.qo);
  std::fprintf(file, "   %6.2f\n", l.angle);
  return 1;
}

// Only ever raises the flag, so the result covers the whole walk and the flag has to be cleared
// beforehand.
int Mark_Punktlast_Near_End(Lastobjekt* object, int*, void*) {
  if (!object) {
    g_lasttab.near_end = 0;
    return 1;
  }
  Oli_Punktlast parts[kOliPunktlastTeile];
  const int n = Read_Oli_Punktlasten(object, parts);
  const Oli_Punktlast* axial = nullptr;
  // Kind 9 is the Z force, also when it is one part of a six-component load. Forces up to 0.001 kN
  // in either direction do not count.
  for (int i = 0; i < n; ++i)
    if (parts[i].kind == 9 && std::fabs(parts[i].value1) > 0.001) axial = &parts[i];
  if (!axial) return 1;
  const Oli_Punktlast& p = *axial;
  const double x = Get_Abschnitt_Global_X(p.anchor, p.u);
  const Abschnitt* end = Last_Abschnitt();
  const double total = end ? end->start_x : 0.0;
  // A missing last section or a beam without length has no lowest tenth, so the walk stops here.
  if (total < 0.001) return 0;
  // On a 10 m beam a load at 9.5 m raises the flag and one at 8.5 m does not; exactly 90 % is
  // still outside.
  if (x > 0.9 * total) g_lasttab.near_end = 1;
  return 1;
}

void Write_Lastbilder_Kapitel(FILE* file) {
  if (!file) return;
  // Setting the title writes nothing by itself: with tables and pictures switched off the chapter
  // stays empty.
  Oli_Set_Contents_Title("Beschreibung der Lastbilder");
  g_lasttab.file = file;
  Reset_Imperf_Legend();
  Walk_Table(&Write_Punktlasten_Table, g_lasttab.punkt_open);
  // The marking walk is completed before the first picture, since a load late in the walk can
  // still raise the flag.
  g_lasttab.near_end = 0;
  Walk(&Mark_Punktlast_Near_End);
  Reset_Punktlast_Bilder();
  Walk(&Draw_Punktlast_Bild);
  if (Is_Output_Selected(file, kSelLastbilder)) {
    OLI_setYPositionCM(file, 1, -0.5f);
    std::fprintf(file, "#SHOWTABLE\n 0 0 1\n Lastbilder aus Torsion und Zwangsverformungen werden grafisch nicht "
                       "dargestellt.\n 0 0 -1 -1\n#END_OF_TEXT\n");
  }
  Walk_Table(&Write_Eigengewicht_Temperatur_Table, g_lasttab.eigen_open);
  Walk_Table(&Write_Streckenlasten_Table, g_lasttab.strecke_open);
  Reset_Streckenlast_Bilder();
  Walk(&Draw_Streckenlast_Bild);
  Write_Imperfektion_Tables();
}

void Write_Punktlast_Grafiken(FILE* file, int level) {
  Reset_Imperf_Legend();
  g_lasttab.file = file;
  OLI_reserveSpaceCM(file, 6.0f);
  Oli_Print_Heading(file, level, "Grafiken der Punktlasten");
  Oli_Advance_Lines(file, 0.5);
  // Determined anew, because these pictures can be requested without the chapter having run.
  g_lasttab.near_end = 0;
  Walk(&Mark_Punktlast_Near_End);
  Reset_Punktlast_Bilder();
  Walk(&Draw_Punktlast_Bild);
  Oli_Advance_Lines(file, -0.5);
}

void Write_Streckenlast_Grafiken(FILE* file, int level) {
  Reset_Imperf_Legend();
  g_lasttab.file = file;
  OLI_reserveSpaceCM(file, 6.0f);
  Oli_Print_Heading(file, level, "Grafiken der Streckenlasten");
  Oli_Advance_Lines(file, 0.5);
  Reset_Streckenlast_Bilder();
  Walk(&Draw_Streckenlast_Bild);
  // Takes back the half line advanced after the heading.
  Oli_Advance_Lines(file, -0.5);
}
