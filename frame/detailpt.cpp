/*
 * Holds the table of detail points set on nodes and members, each with its output scope, and
 * carries it between the input document, the calculation and the run file. The tables in g_points
 * are the shared state; the node and member standard scopes live with the Oli_Props functions and
 * are read and written together with them. Points refer to sections by number alone, so each use
 * looks the section up again. A point whose section is gone stays in the table and is saved with
 * it, but the counts, the result points and the run blocks leave it out, and Check_Detail_Points
 * reports it.
 */
#include "frame/detailpt.h"

#include "bexacalc/clcbexa.h"
#include "bexalib/system0.h"
#include "frame/inpdoc.h"
#include "itools/textfile.h"
#include "pfahl1/pfh_abschnitt.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kBlockVersion = 2;
// The first 15 settings are in every version; the last three came with 2.
constexpr int kOldSettings = 15;

Detail_Points g_points;
// Initialising this constant registers the reset, which empties the tables but does not touch the
// standard scopes.
const int kDetailptRegistered = Register_State_Reset([] { g_points = Detail_Points{}; });

void Write_Settings(FILE* f, const Oli_Props& p) {
  // The blank goes before each value except the first, so the caller can end the record with a
  // line end or with " /".
  for (int i = 0; i < kOliPropsFields; ++i) Vuk_Fprintf(f, i ? " %d" : "%d", p.v[i]);
}

// Position of a member point from its member's start.
double Start_Distance(const Detail_Member_Point& p, const Abschnitt* element) {
  // With from_end set, s runs back from the member's end: length 5.0 and s = 1.5 give 3.5 from the
  // start.
  return p.from_end ? Section_Length(element) - p.s : p.s;
}

// Reads the settings of one record as version v stores them: 15 values,
// then three more (v >= 2) or fields 15-17 of the member standard (v = 1).
// The scan stops at the first value it misses; 0 then.
int Read_Settings(FILE* f, int v, Oli_Props* p) {
  for (int i = 0; i < kOldSettings; ++i)
    if (std::fscanf(f, "%d", &p->v[i]) != 1) return 0;
  if (v == 1) {
    // The member standard used here is the one in memory, since a block's own standards follow its
    // points. When p is the member standard itself, these three fields are copied onto themselves
    // and so keep their values.
    for (int i = kOldSettings; i < kOliPropsFields; ++i) p->v[i] = Oli_Props_Member_Standard()->v[i];
    return 1;
  }
  for (int i = kOldSettings; i < kOliPropsFields; ++i)
    if (std::fscanf(f, "%d", &p->v[i]) != 1) return 0;
  return 1;
}

// A number ends at a blank, a line end or the end of the file: "1,5" is no
// distance of 1.
bool Detailpt_Number_Ends(FILE* f) {
  // The character is only looked at: it goes back to the stream for the next scan.
  const int c = std::getc(f);
  if (c == EOF) return true;
  std::ungetc(c, f);
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A record the block's counts promise is damaged or cut: the tables are
// emptied (saving must not write half of them back) and the field is kept
// for the read error's message. 0.
int Detailpt_Damaged(const char* field) {
  Free_Detail_Points();
  Note_Read_Field(field);
  return 0;
}

// 1 read, 0 failed; *last the count of the last scan.
int Read_Block(FILE* f, int* last) {
  // Emptying comes before the first possible return, so a null file, a missing block or a version
  // too new leaves empty tables, not those of the previous document.
  Free_Detail_Points();
  *last = 0;
  if (!f) return 0;
  int v = 0;
  // A document without the block counts as read, with no detail points; only a stream error makes
  // it a failure.
  if (!Seek_Keyword_Value("#SPECIALPOINTS", f, &v)) return std::ferror(f) ? 0 : 1;
  if (v > kBlockVersion) {
    PrintMessage("Alte Programmversion -> kann Daten nicht lesen!");
    return 0;
  }
  int n_nodes = 0, n_members = 0;
  *last = std::fscanf(f, "%d%d", &n_nodes, &n_members);
  // The counts are checked before the resize below: a negative one would turn into a huge vector
  // size.
  if (*last != 2 || n_nodes < 0 || n_members < 0 || n_nodes > kMaxDetailPoints || n_members > kMaxDetailPoints)
    return Detailpt_Damaged("Anzahl der Detailpunkte");
  g_points.nodes.resize(n_nodes);
  for (Detail_Node_Point& p : g_points.nodes) {
    // The defaults are set before scanning because a version 0 record holds only the node number
    // and keeps the standard scope.
    p.kind = kScopeStandard;
    p.settings = *Oli_Props_Node_Standard();
    if (std::fscanf(f, "%d", &p.node) != 1) return Detailpt_Damaged("Knoten");
    *last = 1;
    if (v < 1) continue;
    if (std::fscanf(f, "%d", &p.kind) != 1) return Detailpt_Damaged("Ausgabeumfang");
    if (!(*last = Read_Settings(f, v, &p.settings))) return Detailpt_Damaged("Einstellungen");
  }
  g_points.members.resize(n_members);
  for (Detail_Member_Point& p : g_points.members) {
    p.kind = kScopeStandard;
    p.settings = *Oli_Props_Member_Standard();
    if (std::fscanf(f, "%d", &p.member) != 1) return Detailpt_Damaged("Stab");
    // A version 0 record ends after this distance. Later versions go on with from_end, kind and
    // the settings, in the order Write_Detail_Points_Block writes them.
    if (!Read_Finite_Double(f, &p.s) || !Detailpt_Number_Ends(f)) return Detailpt_Damaged("Abstand");
    *last = 2;
    if (v < 1) continue;
    if (std::fscanf(f, "%d", &p.from_end) != 1) return Detailpt_Damaged("Bezugsknoten");
    if (std::fscanf(f, "%d", &p.kind) != 1) return Detailpt_Damaged("Ausgabeumfang");
    if (!(*last = Read_Settings(f, v, &p.settings))) return Detailpt_Damaged("Einstellungen");
  }
  // The two standards close the block, node before member, and exist from version 1 on; for
  // version 0 those in memory stay as they are.
  if (v >= 1 && (!Read_Settings(f, v, Oli_Props_Node_Standard()) ||
                 !Read_Settings(f, v, Oli_Props_Member_Standard())))
    return Detailpt_Damaged("Standardumfang");
  return std::ferror(f) ? 0 : 1;
}

}  // namespace

Detail_Points& Detail_Point_Tables() {
  (void)kDetailptRegistered;
  return g_points;
}

// The walk stops before the last element of the list, which only closes the last member and is a
// node but no member. With elements 1, 2 and 3, member 3 gives null while Find_Node_Section(3)
// finds the element.
Abschnitt* Find_Member_Section(int member) {
  for (Abschnitt* r = First_Abschnitt(); r && r->next; r = r->next)
    if (r->number == member) return r;
  return nullptr;
}

Abschnitt* Find_Node_Section(int node) {
  for (Abschnitt* r = First_Abschnitt(); r; r = r->next)
    if (r->number == node) return r;
  return nullptr;
}

double Section_Length(const Abschnitt* element) { return element ? element->length : 0.0; }
double Section_Start(const Abschnitt* element) { return element ? element->start_x : 0.0; }

// The pointer leads to a shared scope or into p itself, so for an individual point it lasts only
// as long as p does.
const Oli_Props* Effective_Node_Scope(const Detail_Node_Point& p) {
  if (p.kind == kScopeMaximal) return Oli_Props_Maximal();
  if (p.kind == kScopeStandard) return Oli_Props_Node_Standard();
  return &p.settings;
}

const Oli_Props* Effective_Member_Scope(const Detail_Member_Point& p) {
  if (p.kind == kScopeMaximal) return Oli_Props_Maximal();
  if (p.kind == kScopeStandard) return Oli_Props_Member_Standard();
  return &p.settings;
}

// This is the number of valid indices for Get_Member_Detail_Point, which skips the same points.
int Count_Detail_Points_On_Sections() {
  int n = 0;
  for (const Detail_Member_Point& p : g_points.members) n += Find_Member_Section(p.member) != nullptr;
  return n;
}

// Gives the i-th point whose member exists, counted from 0; output pointers may be null. *settings
// points to the point's own values inside the table, not to its effective scope, and is invalid
// once the table grows or is emptied.
int Get_Member_Detail_Point(int i, Abschnitt** element, double* x, int** settings, int* count) {
  for (Detail_Member_Point& p : g_points.members) {
    Abschnitt* e = Find_Member_Section(p.member);
    // The index is lowered only for points that have a section. With points on members 1, 9
    // (absent) and 2, i = 1 drops to 0 at the first, passes the second unchanged and returns the
    // third.
    if (!e || i-- > 0) continue;
    if (element) *element = e;
    if (x) *x = Section_Start(e) + Start_Distance(p, e);
    if (settings) *settings = p.settings.v;
    if (count) *count = kOliPropsFields;
    return 1;
  }
  return 0;
}

int Count_Node_Detail_Points() {
  int n = 0;
  for (const Detail_Node_Point& p : g_points.nodes) n += Find_Node_Section(p.node) != nullptr;
  return n;
}

// Works as Get_Member_Detail_Point does, with the same lifetime of *settings; here the closing
// element counts as a node too.
int Get_Node_Detail_Point(int i, Abschnitt** element, int** settings, int* count) {
  for (Detail_Node_Point& p : g_points.nodes) {
    Abschnitt* e = Find_Node_Section(p.node);
    if (!e || i-- > 0) continue;
    if (element) *element = e;
    if (settings) *settings = p.settings.v;
    if (count) *count = kOliPropsFields;
    return 1;
  }
  return 0;
}

// The member need not exist yet: the point is stored regardless and takes part once a section with
// that number is found.
void Add_Member_Detail_Point(int member, int from_end, double s) {
  if (member <= 0) return;
  Detail_Member_Point p;
  p.member = member;
  p.from_end = from_end;
  p.kind = kScopeIndividual;
  p.s = s;
  p.settings = Oli_Props_Pile_Point(Pfahl_Stahlprofil_Flag());
  g_points.members.push_back(p);
}

void Free_Detail_Points() { g_points = Detail_Points{}; }

// Passes on positions along the whole axis, not from the member's start. The result is 1 even when
// there is no point to add.
int Define_Detail_Result_Points() {
  for (const Detail_Member_Point& p : g_points.members)
    if (const Abschnitt* e = Find_Member_Section(p.member))
      ClcBexa_AddPoint(Section_Start(e) + Start_Distance(p, e));
  return 1;
}

// Returns how many positions were stored, at most capacity, in the order Get_Member_Detail_Point
// counts them.
int Detail_Result_Point_Positions(double* x, int capacity) {
  int n = 0;
  for (const Detail_Member_Point& p : g_points.members)
    if (const Abschnitt* e = Find_Member_Section(p.member))
      if (n < capacity) x[n++] = Section_Start(e) + Start_Distance(p, e);
  return n;
}

// The field order must match Read_Block. Points without a section are written too, so saving loses
// none; s keeps three decimals, so 2.0006 is stored as 2.001.
void Write_Detail_Points_Block(FILE* f) {
  if (!f) return;
  Vuk_Fprintf(f, "\n#SPECIALPOINTS %d\n", kBlockVersion);
  Vuk_Fprintf(f, "%d %d\n", static_cast<int>(g_points.nodes.size()),
              static_cast<int>(g_points.members.size()));
  for (const Detail_Node_Point& p : g_points.nodes) {
    Vuk_Fprintf(f, "%5d %d    ", p.node, p.kind);
    Write_Settings(f, p.settings);
    Vuk_Fprintf(f, "\n");
  }
  for (const Detail_Member_Point& p : g_points.members) {
    Vuk_Fprintf(f, "%5d %9.3f %d %d    ", p.member, p.s, p.from_end, p.kind);
    Write_Settings(f, p.settings);
    Vuk_Fprintf(f, "\n");
  }
  Write_Settings(f, *Oli_Props_Node_Standard());
  Vuk_Fprintf(f, "\n");
  Write_Settings(f, *Oli_Props_Member_Standard());
  Vuk_Fprintf(f, "\n");
}

int Write_Detail_Points_Chapter_Part(FILE* f) {
  if (!f) return 0;
  Write_Detail_Points_Block(f);
  // The stream's error flag stays set, so a write that failed earlier on f also gives 0 here.
  return std::ferror(f) ? 0 : 1;
}

int Read_Detail_Points_Block(FILE* f) {
  int last = 0;
  return Read_Block(f, &last);
}

// Returns what the last record's scan yielded: 1 after points with settings, 2 when the block
// lists no points. 0 stands for a failed read as well as for a missing block.
int Read_Detail_Points_Block_Count(FILE* f) {
  int last = 0;
  if (!f) return 0;
  if (!Read_Block(f, &last)) return 0;
  return last;
}

// The count ahead of each list comes from the same section lookup that filters its lines, so the
// two must change together. Member positions differ by block: for a member starting at 5.0 with
// length 5.0, a point at s = 1.0 from the end is 4.0 in SPECIALPOINTS and 9.0 in 2DETAILPOINTS.
void Write_Detail_Points_Run_Blocks(FILE* f) {
  if (!f) return;
  Vuk_Fprintf(f, "\nSPECIALPOINTS\n");
  Vuk_Fprintf(f, " %d /\n", Count_Node_Detail_Points());
  for (const Detail_Node_Point& p : g_points.nodes)
    if (Find_Node_Section(p.node)) Vuk_Fprintf(f, "%5d /\n", p.node);
  Vuk_Fprintf(f, " %d /\n", Count_Detail_Points_On_Sections());
  for (const Detail_Member_Point& p : g_points.members)
    if (const Abschnitt* e = Find_Member_Section(p.member))
      Vuk_Fprintf(f, "%5d %f /\n", p.member, Start_Distance(p, e));

  Vuk_Fprintf(f, "\n4DETAILPOINTS\n");
  Vuk_Fprintf(f, "%d /\n", Count_Node_Detail_Points());
  for (const Detail_Node_Point& p : g_points.nodes) {
    if (!Find_Node_Section(p.node)) continue;
    // The reader takes 15 values of a node and skips the rest of the line.
    Vuk_Fprintf(f, "%5d    15 ", p.node);
    Write_Settings(f, *Effective_Node_Scope(p));
    Vuk_Fprintf(f, " /\n");
  }
  // This block lists nodes only, so its second count is zero; 2DETAILPOINTS below has the zero
  // first and lists members only.
  Vuk_Fprintf(f, "0 /\n");

  Vuk_Fprintf(f, "\n2DETAILPOINTS\n");
  Vuk_Fprintf(f, "0 /\n%d /\n", Count_Detail_Points_On_Sections());
  for (const Detail_Member_Point& p : g_points.members) {
    const Abschnitt* e = Find_Member_Section(p.member);
    if (!e) continue;
    Vuk_Fprintf(f, "%5d %f    18 ", p.member, Section_Start(e) + Start_Distance(p, e));
    // The kind is resolved here, so the run file holds plain switches. The 18 written before them
    // must equal the number of values Write_Settings puts out.
    Write_Settings(f, *Effective_Member_Scope(p));
    Vuk_Fprintf(f, " /\n");
  }
}

int Write_Detail_Points_Run_File_Part(FILE* f) {
  if (!f) return 0;
  Write_Detail_Points_Run_Blocks(f);
  return std::ferror(f) ? 0 : 1;
}

// Draws from *y downwards and moves *y past what it drew, so the caller can go on below: two
// faults take 2 x 27 + 5 = 59, the line without faults 20. Returns the number of faults, at most
// one for each point.
int Check_Detail_Points(int view_area, int* y) {
  int faults = 0;
  const int hint_colour = Nearest_RGB_Color(30, 160, 180);
  auto fault = [&](const char* text, const char* remedy) {
    View_Area_Add_Text(view_area, 10, *y, text, 0x1000, BLACK_CI, 0);
    *y += 12;
    View_Area_Add_Text(view_area, 10, *y, remedy, 0x1002, hint_colour, 0);
    *y += 15;
    ++faults;
  };
  char text[160];
  for (const Detail_Node_Point& p : g_points.nodes) {
    if (Find_Node_Section(p.node)) continue;
    std::snprintf(text, sizeof text, "Detailnachweispunkte: Der Knoten %d existiert nicht.", p.node);
    fault(text, "Löschen Sie den Knoten in der Detailnachweispunkttabelle (unter Druckoptionen).");
  }
  for (const Detail_Member_Point& p : g_points.members) {
    const Abschnitt* e = Find_Member_Section(p.member);
    if (!e) {
      std::snprintf(text, sizeof text, "Detailnachweispunkte: Der Stab %d existiert nicht.", p.member);
      fault(text, "Löschen Sie den Stab in der Detailnachweispunkttabelle (unter Druckoptionen).");
    } else if (p.s < 0.0) {
      std::snprintf(text, sizeof text, "Detailnachweispunkte: Die s-Koordinate des Stabes %d ist kleiner als 0.",
                    p.member);
      fault(text, "Korrigieren Sie den Wert in der Detailnachweispunkttabelle (unter Druckoptionen).");
    } else if (p.s > Section_Length(e) + 0.01) {
      // The limit allows 0.01 over the length: on a member of 5.0, s = 5.005 passes and 5.02 is
      // reported. The same range holds for from_end, since s is then only measured from the other
      // side.
      std::snprintf(text, sizeof text,
                    "Detailnachweispunkte: Die s-Koordinate des Stabes %d ist größer als die Stablänge.", p.member);
      fault(text, "Korrigieren Sie den Wert in der Detailnachweispunkttabelle (unter Druckoptionen).");
    }
  }
  if (faults) {
    *y += 5;
    return faults;
  }
  std::snprintf(text, sizeof text, "Detailnachweispunkte %c", 6);
  View_Area_Add_Text(view_area, 10, *y, text, 0x1000, Nearest_RGB_Color(0, 120, 0), 0);
  *y += 20;
  return 0;
}
