/*
 * Prints the line loads of imperfection cases as text tables, with one walk over the load objects
 * per description type. In a walk the callback decodes a load, passes over it unless it has the
 * walk's type, computes its ordinates and writes a row. A table is opened by its first row, so a
 * type without rows leaves no title behind. g_imperf carries the open flags and the legend flag
 * from one callback to the next; Reset_Imperf_Legend has to run before a new pass if the graphic
 * is to appear again.
 */
#include "outlist/imperftab.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "bexalib/imperf.h"
#include "bexalib/system0.h"
#include "outlist/lastdaten.h"
#include "outlist/lasttab.h"
#include "outlist/olisel.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

struct Imperf_State {
  int legend_written = 0;
  // Indexed by type - 1; set once the title and column lines of that table are written.
  int open[5] = {};
  void Reset() { *this = Imperf_State{}; }
};
Imperf_State g_imperf;
// Registered during static initialisation; the reset clears the legend flag and the five open
// flags together.
const int kImperfRegistered = Register_State_Reset([] { g_imperf.Reset(); });

// The figure of an imperfection line load, decoded.
struct Imperf_Figure {
  Oli_Linienlast load;
  int type;        // description type 1..5
  int plane;       // 1 "X", 0 "Y", 2 twist
  int absolute;    // mm and per cent, else l/n
  double length;
};

// q adds 1 and p adds 2: neither gives 1, q alone 2, p alone 3, both 4. A twist is type 5 whatever
// p and q say.
int Description_Type(int plane, int p, int q) {
  if (plane == 2) return 5;
  return 1 + (q ? 1 : 0) + (p ? 2 : 0);
}

// False for an object that is no line load, a case that is no imperfection or a kind without
// imperfection data. *f may then be partly filled and must not be used.
bool Read_Figure(const Lastobjekt* object, Imperf_Figure* f) {
  if (!Read_Oli_Linienlast(object, &f->load) || !Is_Imperfektion_Lastfall(f->load.load_case)) return false;
  int p = 0, q = 0;
  if (!Imperfektion_Kind_Info(f->load.kind, &f->plane, &p, &q, &f->absolute)) return false;
  f->type = Description_Type(f->plane, p, q);
  // u counts forward from the start anchor and o back from the end anchor, hence the negated o.
  f->length = Get_Abschnitt_Global_X(f->load.end_anchor, -f->load.o) -
              Get_Abschnitt_Global_X(f->load.start_anchor, f->load.u);
  return true;
}

// A length-related value: its last 9 characters of "       l/%.0f ".
std::string Ratio_Cell(double value) {
  // Zero would read as l/0, so it becomes a plain number, also nine characters wide.
  if (value == 0.0) return "   0.000 ";
  char text[64];
  std::snprintf(text, sizeof text, "       l/%.0f ", value);
  const size_t n = std::strlen(text);
  // 200 gives 13 characters; the last nine are three blanks, l/200 and the closing blank.
  return std::string(text + (n > 9 ? n - 9 : 0));
}

// Its first 8 characters of "l/%.0f        ".
std::string Short_Ratio_Cell(double value) {
  if (value == 0.0) return "0.000   ";
  char text[64];
  std::snprintf(text, sizeof text, "l/%.0f        ", value);
  // The eight trailing blanks of the format guarantee eight characters to copy: 200 becomes l/200
  // and three blanks.
  return std::string(text, 8);
}

const char* const kTableTitles[5] = {" Imperfektionen Beschreibungstyp 1\n", " Imperfektionen Beschreibungstyp 2\n",
                                     " Imperfektionen Beschreibungstyp 3\n", " Imperfektionen Beschreibungstyp 4\n",
                                     " Imperfektionen Beschreibungstyp 5\n"};

// Passed to fprintf as the format itself, so a per cent sign must be doubled and no conversion may
// be added. An octal escape ends after three digits: \2450 is one byte followed by the digit 0.
const char* const kColumnLines[5] = {
    " 2 1 -1 -1 3\n 9.0 48.0 63.0\n Imperf.-  Anfangs-     Teilstrecken        End-   Rich-\n"
    " fall      Anker    u        l        o    Anker   tung    \332        wc       w0       \2450\n"
    "     -       -      m        m        m      -      -      °        mm       mm       %%\n",
    " 2 1 -1 -1 3\n 9.0 48.0 63.0\n Imperf.-  Anfangs-     Teilstrecken        End-   Rich-\n"
    " fall      Anker    u        l        o    Anker   tung    \332        wu       wm       wo\n"
    "     -       -      m        m        m      -      -      °        mm       mm       mm\n",
    " 2 1 -1 -1 3\n 9.0 48.0 63.0\n Imperf.-  Anfangs-     Teilstrecken        End-   Rich-\n"
    " fall      Anker    u        l        o    Anker   tung    \332        wu       \332u       wo       \332o\n"
    "     -       -      m        m        m      -      -      °        mm       %%        mm       %%\n",
    " 2 1 -1 -1 3\n 9.0 48.0 63.0\n Imperf.-  Anfangs-     Teilstrecken        End-   Rich-\n"
    " fall      Anker    u        l        o    Anker   tung    \332                      Stützstellen\n"
    "     -       -      m        m        m      -      -      °                  xi in m,     wi in mm\n",
    " 2 1 -1 -1 2\n 9.0 48.0\n Imperf.-  Anfangs-     Teilstrecken        End-\n"
    " fall      Anker    u        l        o    Anker    \260u       \260o\n"
    "     -       -      m        m        m      -      °        °\n",
};

// Opens the writer's table (the explanation graphic first, once per pass);
// false when key 1008 is off.
bool Open_Imperf_Table(int type) {
  int& open = g_imperf.open[type - 1];
  if (open) return true;
  FILE* file = Lastbild_File();
  // Refused before anything is written, so without the selection neither graphic nor title
  // appears.
  if (!Is_Output_Selected(file, kSelImperfektionen)) return false;
  // The type that opens its table first decides the heading of the graphic; type 5 writes none of
  // the two "Verzeichnis" lines.
  if (!g_imperf.legend_written && Is_Output_Selected(file, kSelImperfGrafik)) {
    if (type == 5)
      std::fprintf(file, "#SHOWGRAFIC\n0 1 0\n");
    else
      std::fprintf(file, "#SHOWGRAFIC\n1 2 0\n%s\n \n",
                   type == 1 ? " Verzeichnis der Vorverformungen" : " Verzeichnis der Imperfektionen");
    std::fprintf(file, " \316HErläuterung der Imperfektions-Beschreibungstypen\316r\n0 0 0\n-1\n0 19.0 4.9 0\n"
                       "27 0.1 0.1 %%FONT%%\\IMPERLOAD.OCM\n0\n");
    g_imperf.legend_written = 1;
  }
  std::fprintf(file, "#SHOWTABLE\n 1 0 0\n%s", kTableTitles[type - 1]);
  std::fprintf(file, kColumnLines[type - 1]);
  open = 1;
  return true;
}

void Row_Start(FILE* file, const Imperf_Figure& f, bool with_direction) {
  const Oli_Linienlast& l = f.load;
  // Anchors are indices shown as letters, 0 as A and 2 as C. This part fills 47 characters and the
  // direction part 17 more, as long as no number outgrows its field.
  std::fprintf(file, "%6d       %c %9.3f%9.3f%9.3f   %c ", Imperfektion_Index_Of_Number(l.load_case),
               'A' + l.start_anchor, l.u, f.length, l.o, 'A' + l.end_anchor);
  if (with_direction) std::fprintf(file, "     %s   %6.2f  ", f.plane == 1 ? "X" : "Y", l.angle);
}

void Values(FILE* file, const Imperf_Figure& f, const double* v, int n) {
  // Both forms take nine characters per value, which keeps the columns in line.
  if (f.absolute) {
    for (int i = 0; i < n; ++i) std::fprintf(file, "  %7.3f", v[i]);
    std::fprintf(file, "\n");
    return;
  }
  for (int i = 0; i < n; ++i) std::fprintf(file, "%s", Ratio_Cell(v[i]).c_str());
  std::fprintf(file, "\n");
}

int Writer(int type, Lastobjekt* object, void* context) {
  int& open = g_imperf.open[type - 1];
  if (!object) {
    if (!context)
      open = 0;
    else if (open && Lastbild_File())
      std::fprintf(Lastbild_File(), "#END_OF_TEXT\n");
    return 1;
  }
  Imperf_Figure f;
  // A load of another type returns 1, because 0 would end the walk before the matching loads are
  // reached.
  if (!Read_Figure(object, &f) || f.type != type) return 1;
  const double* p = f.load.p;
  const int c = f.absolute;
  double v[4] = {};
  // A copy, so that the calculation gets a writable array while the load keeps its positions as
  // read.
  double x[4] = {f.load.x[0], f.load.x[1], f.load.x[2], f.load.x[3]};
  switch (type) {
    case 1: Calc_Imperfektion_Norm_Values(c, f.length, p[0], p[1], p[2], p[3], &v[0], &v[1], &v[2]); break;
    case 2: Calc_Imperfektion_Point_Values(c, f.length, p[0], p[1], p[2], p[3], &v[0], &v[1], &v[2]); break;
    case 3:
      // Type 3 prints its four values as read; the length plays no part.
      for (int i = 0; i < 4; ++i) v[i] = p[i];
      break;
    case 4: Calc_Imperfektion_Support_Values(c, f.length, p[0], p[1], p[2], p[3], x, v); break;
    default: break;
  }
  // Opened only now, when a row is certain to follow. A refusal ends the walk, as later loads
  // would be refused too.
  if (!Open_Imperf_Table(type)) return 0;
  FILE* file = Lastbild_File();
  // A twist has no direction columns and prints its two rotations as numbers, whatever f.absolute
  // says.
  if (type == 5) {
    Row_Start(file, f, false);
    std::fprintf(file, "  %7.3f  %7.3f\n", f.load.rotation[0], f.load.rotation[1]);
    return 1;
  }
  Row_Start(file, f, true);
  if (type == 4) {
    std::fprintf(file, "  x1=%6.4fl x2=%6.4fl x3=%6.4fl x4=%6.4fl\n", x[0], x[1], x[2], x[3]);
    // The row start takes 47 + 17 = 64 characters and two blanks precede x1, so 66 blanks put w1
    // right below it.
    std::fprintf(file, "%66s", "");
    if (c)
      std::fprintf(file, "w1=%7.3f w2=%7.3f w3=%7.3f w4=%7.3f\n", v[0], v[1], v[2], v[3]);
    else
      std::fprintf(file, "w1=%sw2=%sw3=%sw4=%s\n", Short_Ratio_Cell(v[0]).c_str(), Short_Ratio_Cell(v[1]).c_str(),
                   Short_Ratio_Cell(v[2]).c_str(), Short_Ratio_Cell(v[3]).c_str());
    return 1;
  }
  Values(file, f, v, type == 3 ? 4 : 3);
  return 1;
}

}  // namespace

// The walk hands over no type number, so each type needs a function of its own with the callback's
// signature.
int Write_Imperfektionen_Typ1(Lastobjekt* object, int*, void* context) { return Writer(1, object, context); }
int Write_Imperfektionen_Typ2(Lastobjekt* object, int*, void* context) { return Writer(2, object, context); }
int Write_Imperfektionen_Typ3(Lastobjekt* object, int*, void* context) { return Writer(3, object, context); }
int Write_Imperfektionen_Typ4(Lastobjekt* object, int*, void* context) { return Writer(4, object, context); }
int Write_Imperfektionen_Typ5(Lastobjekt* object, int*, void* context) { return Writer(5, object, context); }

void Write_Imperfektion_Tables() {
  (void)kImperfRegistered;
  int (*const writers[5])(Lastobjekt*, int*, void*) = {&Write_Imperfektionen_Typ1, &Write_Imperfektionen_Typ2,
                                                      &Write_Imperfektionen_Typ3, &Write_Imperfektionen_Typ4,
                                                      &Write_Imperfektionen_Typ5};
  for (int t = 0; t < 5; ++t) {
    // Cleared first, so that a flag left from an earlier call cannot suppress the title of this
    // table.
    g_imperf.open[t] = 0;
    For_Each_Lastobjekt(Current_Einwirkungen(), writers[t], nullptr, 5);
    // The end mark is written just for a table that a row has opened.
    if (g_imperf.open[t] && Lastbild_File()) std::fprintf(Lastbild_File(), "#END_OF_TEXT\n");
    g_imperf.open[t] = 0;
  }
}

void Reset_Imperf_Legend() {
  (void)kImperfRegistered;
  g_imperf.legend_written = 0;
}
