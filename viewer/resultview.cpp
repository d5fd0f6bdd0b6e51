/*
 * Builds the lists of diagrams and tables for the beam results once, on first use, and prints the
 * selected ones for a result set. Static arrays describe the rows; the Glue constructor turns them
 * into lists, curves and component codes, which then keep their addresses because other objects
 * point at them. The code of a result set is split into kind and type, these give pages of rows,
 * and a row is printed as a diagram or through one of two reusable tables. Such a table is
 * attached to a part just for the time of one row.
 */
#include "viewer/resultview.h"

#include <array>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "classlib/thing.h"
#include "feview/bexa3d.h"
#include "feview/festate.h"
#include "geom/point.h"
#include "resview/outkeys.h"
#include "resview/tableformat.h"
#include "viewer/contour.h"
#include "viewer/selectlist.h"
#include "viewer/tableprops.h"
#include "viewer/tablesource.h"
#include "viewer/xyplot.h"

namespace {

// Bounds the graphs that printDiagramRow keeps; graphs it passes over do not count towards it.
constexpr int kMaxFilteredCurves = 200;
// Each marked constant differs from its plain one in the single bit 0x10000.
constexpr uint32_t kBeamCurveFlags = 0x134007F;
constexpr uint32_t kBeamCurveMarked = 0x135007F;
constexpr uint32_t kXCurveFlags = 0x4174007F;
constexpr uint32_t kXCurveMarked = 0x4175007F;
constexpr uint32_t kConcreteCurveFlags = 0x136007F;
constexpr uint32_t kLinePrintOptions = 0x40000;
// The X results hold the minima and, 42 components on, the maxima.
constexpr int kXPartnerOffset = 42;

// --- Static description of the views --------------------------------------------

struct Curve_Def {
  // Appended to XY_BEAM_FRM_, or to XY_BEAM_FRM_X for a group, to name the curve's table format.
  const char* name;
  int component;
  int groupKey;
  // Chooses the marked flag constant; in each of the five diagrams exactly one curve has it.
  bool marked;
};

// columns and format serve families 2 and 11, columnsX and formatX family X. count says how many
// entries of curves are filled: the last diagram uses 4 of 6.
struct Diagram_Def {
  const char* title;
  const char* columns;
  const char* columnsX;
  const char* format;
  const char* formatX;
  std::array<Curve_Def, 6> curves;
  int count;
};

const Diagram_Def kBeamDiagrams[5] = {
    {"Deformationen Durchlaufträger", "uX,uY,...", "uX,uY,...", "XY_BEAM_gDeform", "XY_BEAM_XgDeform",
     {{{"gUX", 2018, 2018, true}, {"gUY", 2019, 2018, false}, {"gUZ", 2020, 2020, false},
       {"gVX", 2021, 2021, false}, {"gVY", 2022, 2021, false}, {"gVZ", 2023, 2023, false}}},
     6},
    {"Deformationen Schubmittelpunkt", "ux,uy,...", "ux,uy,...", "XY_BEAM_Deform", "XY_BEAM_XDeform",
     {{{"UX", 2000, 2000, false}, {"UY", 2001, 2001, false}, {"UZ", 2002, 2001, true},
       {"VX", 2003, 2003, false}, {"VY", 2004, 2004, false}, {"VZ", 2005, 2004, false}}},
     6},
    {"Schnittgrößen Durchlaufträger", "N,VY,...", "N,V┴,...", "XY_BEAM_gSchni", "XY_BEAM_XgSchni",
     {{{"gMX", 2028, 2028, false}, {"gMY", 2029, 2028, false}, {"gMZ", 2030, 2030, false},
       {"gQX", 2025, 2025, true}, {"gQY", 2026, 2025, false}, {"gQZ", 2027, 2027, false}}},
     6},
    {"Schnittgrößen Hauptachsen", "N,V┴,...", "N,V┴,...", "XY_BEAM_Schni", "XY_BEAM_XSchni",
     {{{"MX", 2010, 2010, false}, {"MY", 2011, 2011, false}, {"MZ", 2012, 2011, false},
       {"QX", 2007, 2007, false}, {"QY", 2008, 2008, false}, {"QZ", 2009, 2008, true}}},
     6},
    {"Linienbettung Schubmittelpunkt", "bfx,bfy,...", "bfx,bfy,...", "XY_BEAM_Bett", "XY_BEAM_XBett",
     {{{"bQX", 2032, 2032, false}, {"bQY", 2033, 2033, false}, {"bQZ", 2034, 2033, true},
       {"bMX", 2035, 2035, false}}},
     4},
};

// Describes a diagram by a run of consecutive components, from base + firstOffset on. Beton
// Spannung in family 11 starts at 2042 + 11 = 2053 and, with a count of 4, ends at 2056.
struct Concrete_Def {
  const char* title;
  const char* columns;
  const char* format;
  int count;
  int firstOffset;  // of the first curve's component from the family's base
};
// Standard, Bemessung Standard, Riss, Spannung, Ermuedung, Zustand2.
const Concrete_Def kConcreteDiagrams[6] = {
    {"Beton Standard", "Asl,...", "XY_BEAM_BetonStd", 10, 0},
    {"Beton Bemessung Standard", "As0l,...", "XY_BEAM_Beton1Bemessung_Print", 15, 0},
    {"Beton Riss", "MinAsl,...", "XY_BEAM_Beton1Riss_Print", 6, 14},
    {"Beton Spannung", "MinAsl,...", "XY_BEAM_Beton1Spannung_Print", 4, 11},
    {"Beton Ermuedung", "DSigs,...", "XY_BEAM_Beton1Ermuedung_Print", 12, 11},
    {"Beton Zustand2", "U,...", "XY_BEAM_BetonZustand2_Print", 10, 15},
};
// Positions in kConcreteDiagrams. 5 plus the value is also the second key in diagramRows, behind
// the five beam diagrams, so the enum and the array have to change together.
enum { kStd, kBem, kRiss, kSpann, kErm, kZ2 };

struct Table_Def {
  const char* title;
  int id[3];  // families 2, 11, X (0: none)
  const char* format[3];
};
// Main_Page picks entries by position, so the order has to stay and new entries belong at the end.
// Entry 7 is replaced there by a choice of its own, which for some kinds of family X takes entry
// 11.
const Table_Def kBeamTables[12] = {
    {"Verformungen der Trägerachse", {32775, 32801, 32836}, {"B_gDEFORM", "B_gDEFORM", "B_XgDEFORM"}},
    {"Verschiebungen der Trägerachse", {32776, 32802, 32837}, {"B_gUI", "B_gUI", "B_XgUI"}},
    {"Schnittgrößen der Trägerachse", {32777, 32803, 32838}, {"B_gSCHNI", "B_gSCHNI", "B_XgSCHNI"}},
    {"Schnittkräfte der Trägerachse", {32778, 32804, 32839}, {"B_gVI", "B_gVI", "B_XgVI"}},
    {"Momente der Trägerachse", {32779, 32805, 32840}, {"B_gMI", "B_gMI", "B_XgMI"}},
    {"Verformungen des Schubmittelpunkts", {32768, 32794, 32829}, {"B_DEFORM", "B_DEFORM", "B_XDEFORM"}},
    {"Verschiebungen des Schubmittelpunkts", {32769, 32795, 32830}, {"B_UI", "B_UI", "B_XUI"}},
    {"Schnittgrößen im Hauptachsensystem", {32770, 32796, 32831}, {"B_SCHNI", "B_LKOM_SCHNI", "B_XSCHNI"}},
    {"Schnittkräfte im Hauptachsensystem", {32771, 32797, 32832}, {"B_VI", "B_VI", "B_XVI"}},
    {"Momente im Hauptachsensystem", {32772, 32798, 32833}, {"B_MI", "B_MI", "B_XMI"}},
    {"Linienbettung des Schubmittelpunkt", {32774, 32800, 32835}, {"B_BETT", "B_BETT", "B_XBETT"}},
    {"Schnittgrößen im Hauptachsensystem", {0, 0, 32842}, {nullptr, nullptr, "B_LKOM_XSCHNI"}},
};

// An id of 0 leaves the table out of that family.
struct Concrete_Table_Def {
  const char* title;
  int id11, idX;
  const char* format;
  const char* format11;  // when family 11 differs
};
// Ids in a group of five run in the order DL, L, D, PL, plain, and Concrete_Pages computes them
// from the first: BemessungDL is 32807, so Bemessung is 32807 + 4 = 32811. Fill_Components relies
// on the same order for its code lists.
const Concrete_Table_Def kConcreteTables[] = {
    {"BemessungDL", 32807, 32844, "B_XBeton1BemessungDL", nullptr},
    {"BemessungL", 32808, 32845, "B_XBeton1BemessungL", nullptr},
    {"BemessungD", 32809, 32846, "B_XBeton1BemessungD", nullptr},
    {"BemessungPL", 32810, 32847, "B_XBeton1BemessungPL", nullptr},
    {"Bemessung", 32811, 32848, "B_XBeton1Bemessung", nullptr},
    {"Schub", 32812, 32849, "B_XBeton1Schub", nullptr},
    {"RissDL", 32813, 32850, "B_XBeton1RissDL", nullptr},
    {"RissL", 32814, 32851, "B_XBeton1RissL", nullptr},
    {"RissD", 32815, 32852, "B_XBeton1RissD", nullptr},
    {"RissPL", 32816, 32853, "B_XBeton1RissPL", nullptr},
    {"Riss", 32817, 32854, "B_XBeton1Riss", nullptr},
    {"SpannungDL", 32818, 32855, "B_XBeton1SpannungDL", nullptr},
    {"SpannungL", 32819, 32856, "B_XBeton1SpannungL", nullptr},
    {"SpannungD", 32820, 32857, "B_XBeton1SpannungD", nullptr},
    {"SpannungPL", 32821, 32858, "B_XBeton1SpannungPL", nullptr},
    {"Spannung", 32822, 32859, "B_XBeton1Spannung", nullptr},
    {"ErmuedungDL", 0, 32866, "B_XBeton1ErmuedungDSIGDL", nullptr},
    {"Ermuedung Spannungen", 0, 32871, "B_XBeton1ErmuedungSIGDL", nullptr},
    {"ErmuedungL", 0, 32867, "B_XBeton1ErmuedungDSIGL", nullptr},
    {"ErmuedungD", 0, 32868, "B_XBeton1ErmuedungDSIGD", nullptr},
    {"ErmuedungPL", 0, 32869, "B_XBeton1ErmuedungDSIGPL", nullptr},
    {"Ermuedung", 0, 32870, "B_XBeton1ErmuedungDSIG", nullptr},
    {"Ermuedung Spannungen", 0, 32872, "B_XBeton1ErmuedungSIG", nullptr},
    {"Z2KnickenDL", 32823, 32860, "B_XBetonZ2KnickenDL", "B_BetonZ2KnickenDL"},
    {"Z2KnickenL", 32824, 32861, "B_XBetonZ2KnickenL", "B_BetonZ2KnickenL"},
    {"Z2Knicken", 32825, 32862, "B_XBetonZ2Knicken", "B_BetonZ2Knicken"},
};

const char* const kSupportTitles[6] = {"Ergebnisse",  "Verformungen", "Verschiebungen",
                                       "Lagerreaktionen", "Lagerkräfte", "Lagermomente"};
const char* const kSupportFormats[3][6] = {
    {"C_LRESULT", "C_DEFORM", "C_UI", "C_LREACT", "C_LVI", "C_LMI"},
    {"C_RESULT", "C_DEFORM", "C_UI", "C_REACT", "C_VI", "C_MI"},
    {"C_XRESULT", "C_XDEFORM", "C_XUI", "C_XREACT", "C_XVI", "C_XMI"},
};
// First of six consecutive ids for each family; support row k has the id kSupportFirstId[f] + k.
const int kSupportFirstId[3] = {65536, 65548, 65554};

// Entry k gets the id 32874 + k and the format at the same position in kTotalFormats.
const char* const kTotalTables[5] = {"BewehrungDL", "BewehrungL", "BewehrungD", "BewehrungPL", "Bewehrung"};
const char* const kTotalFormats[5] = {"B_TotalASALLDL", "B_TotalASALLL", "B_TotalASALLD", "B_TotalASALLPL",
                                      "B_TotalASALL"};

// --- Built objects ----------------------------------------------------------------

struct Built_Diagram {
  std::vector<std::unique_ptr<XYCurve>> curves;  // graphs and sub-curves
  // Not owning: the curves the diagram draws directly. The minima and maxima below a group are
  // reached through that group.
  std::vector<XYCurve*> graphs;
  // One array of two for each group; the curves member of the group points into it.
  std::vector<std::unique_ptr<XYCurve*[]>> subLists;
  // The curves keep c_str() pointers into these strings, so the vector must not change after
  // Finish_Diagram.
  std::vector<std::string> names;
  // A list row carries the address of this member, so a Built_Diagram lives on the heap and must
  // not be moved.
  XYDiagram diagram;
};

// A table with its settings record. The record is a bare pointer that has to be released through
// the same ops it came from.
struct Table_Slot {
  std::unique_ptr<TableProps> table;
  const ValueTypeOps* ops = nullptr;
  void* record = nullptr;
};

struct Glue {
  // Serves as the part while a table has no real one. It is declared first and so destroyed last,
  // after the tables in the slots that were attached to it.
  BEXA3DView emptyView;
  // Used from 1 to 11; entry 0 stays null.
  std::unique_ptr<ViewSelectionList> lists[12];
  std::vector<std::unique_ptr<ViewSelectionListRow>> rows;
  std::vector<std::unique_ptr<TableRowData>> rowData;
  std::vector<std::unique_ptr<Built_Diagram>> diagrams;
  std::map<int, const ViewSelectionListRow*> tableRows;  // by id
  // Diagram rows: [family 0..2][0..4 beam, 5.. concrete Std, Bem, Riss, Spann, Erm, Z2]; family 3 total.
  std::map<std::pair<int, int>, const ViewSelectionListRow*> diagramRows;
  // selectorLists points into these vectors, so they must not change once Fill_Components has
  // ended.
  std::map<int, std::vector<int32_t>> components;
  std::map<int, SelectorList> selectorLists;
  std::unique_ptr<XYPlotProps> plotProps;
  Table_Slot slots[2];

  Glue();
  ~Glue() {
    for (Table_Slot& s : slots)
      if (s.ops && s.record) s.ops->release(s.record);
  }
};

// Source of the flags that choose between table alternatives; null counts as every flag set.
int (*g_contentFlags)() = nullptr;

// The row is owned by g.rows and the list gets its bare pointer. That stays valid while the vector
// grows, since just the unique_ptr moves and not the row.
ViewSelectionListRow* Add_Row(Glue& g, ViewSelectionList* list, const char* columns, const char* title, int id,
                              void* data) {
  g.rows.push_back(std::make_unique<ViewSelectionListRow>(columns, title, id, 1, nullptr, data, -1));
  ViewSelectionListRow* row = g.rows.back().get();
  list->appendRow(row);
  return row;
}

// Enters the id twice: as the row's id and as data->column, under which Table_Is_Zero later looks
// up the component codes. tableRows lets the pages find the row by id.
void Add_Table_Row(Glue& g, ViewSelectionList* list, int table, const char* title, int id, const char* format) {
  auto data = std::make_unique<TableRowData>();
  data->first = table;
  data->column = id;
  data->formatName = format;
  ViewSelectionListRow* row = Add_Row(g, list, title, title, id, data.get());
  g.rowData.push_back(std::move(data));
  g.tableRows[id] = row;
}

Built_Diagram* New_Diagram(Glue& g, int id, const char* format) {
  g.diagrams.push_back(std::make_unique<Built_Diagram>());
  Built_Diagram* d = g.diagrams.back().get();
  d->diagram.id = id;
  d->diagram.tableFormatName = format;
  return d;
}

// Adds to names and curves in step, because Finish_Diagram pairs them by position. The name is not
// yet set in the curve, as a later push could still move the strings.
XYCurve* New_Curve(Built_Diagram* d, const std::string& name, int component, uint32_t flags, int groupKey) {
  d->names.push_back(name);
  d->curves.push_back(std::make_unique<XYCurve>());
  XYCurve* c = d->curves.back().get();
  c->component = component;
  c->flags = flags;
  c->lowerLimit = -0.01f;
  c->upperLimit = 0.01f;
  c->groupKey = groupKey;
  return c;
}

// Has to come after the last curve: the diagram also gets a bare pointer to the graphs array,
// which further growth would invalidate.
void Finish_Diagram(Built_Diagram* d) {
  // Names are kept in a vector that no longer grows.
  size_t k = 0;
  for (auto& c : d->curves) c->tableFormatName = d->names[k++].c_str();
  d->diagram.graphs = d->graphs.data();
  d->diagram.graphCount = static_cast<int>(d->graphs.size());
}

// Without x, each definition becomes one curve. With x it becomes a group without a component of
// its own (-1) and two sub-curves: gUX gives 2018 for the minima and 2018 + 42 = 2060 for the
// maxima. The mark then sits on the group alone.
void Add_Beam_Diagram(Glue& g, ViewSelectionList* list, int family, int index, bool x) {
  const Diagram_Def& def = kBeamDiagrams[index];
  Built_Diagram* d = New_Diagram(g, -1, x ? def.formatX : def.format);
  // Room for the X case, where each definition makes three names.
  d->names.reserve(static_cast<size_t>(def.count) * 3);
  for (int i = 0; i < def.count; ++i) {
    const Curve_Def& c = def.curves[static_cast<size_t>(i)];
    const std::string plain = std::string("XY_BEAM_FRM_") + c.name;
    if (!x) {
      d->graphs.push_back(New_Curve(d, plain, c.component, c.marked ? kBeamCurveMarked : kBeamCurveFlags, c.groupKey));
      continue;
    }
    XYCurve* group = New_Curve(d, std::string("XY_BEAM_FRM_X") + c.name, -1, c.marked ? kXCurveMarked : kXCurveFlags,
                               c.groupKey);
    auto subs = std::make_unique<XYCurve*[]>(2);
    // The minima's curve names its smallest value, the maxima's its largest.
    subs[0] = New_Curve(d, plain, c.component, kBeamCurveFlags & ~kXYTitleMax, c.groupKey);
    subs[1] = New_Curve(d, plain, c.component + kXPartnerOffset, kBeamCurveFlags & ~kXYTitleMin, c.groupKey);
    group->curves = subs.get();
    group->curveCount = 2;
    d->subLists.push_back(std::move(subs));
    d->graphs.push_back(group);
  }
  Finish_Diagram(d);
  // Diagram rows have the id -1, so they are found by family and index in diagramRows and not by
  // id.
  ViewSelectionListRow* row = Add_Row(g, list, x ? def.columnsX : def.columns, def.title, -1, &d->diagram);
  g.diagramRows[{family, index}] = row;
}

// Curve formats are numbered from 1 and all curves share the first component as groupKey. For
// Beton Riss in family X the formats end in _1 to _6, and the components run from 2084 + 14 = 2098
// to 2103.
void Add_Concrete_Diagram(Glue& g, ViewSelectionList* list, int family, int which, int base) {
  const Concrete_Def& def = kConcreteDiagrams[which];
  Built_Diagram* d = New_Diagram(g, -1, def.format);
  d->names.reserve(static_cast<size_t>(def.count));
  for (int i = 0; i < def.count; ++i)
    d->graphs.push_back(New_Curve(d, std::string(def.format) + "_" + std::to_string(i + 1),
                                  base + def.firstOffset + i, kConcreteCurveFlags, base + def.firstOffset));
  Finish_Diagram(d);
  ViewSelectionListRow* row = Add_Row(g, list, def.columns, def.title, -1, &d->diagram);
  g.diagramRows[{family, 5 + which}] = row;
}

void Set_Components(Glue& g, int id, std::vector<int32_t> codes) { g.components[id] = std::move(codes); }

// Both ends are included and more follows behind, so calls can be nested: 1000 to 1002 with {1014}
// gives 1000, 1001, 1002, 1014.
std::vector<int32_t> Codes_Range(int from, int to, std::vector<int32_t> more = {}) {
  std::vector<int32_t> r;
  for (int c = from; c <= to; ++c) r.push_back(c);
  r.insert(r.end(), more.begin(), more.end());
  return r;
}

// Moves the codes from 2042 on and keeps lower ones: 2049 raised by 42 becomes 2091.
std::vector<int32_t> Raised(const std::vector<int32_t>& codes, int by) {
  std::vector<int32_t> r = codes;
  for (int32_t& c : r)
    if (c >= 2042) c += by;
  return r;
}

// Stores the component codes under the ids of the table rows, then builds the selector lists over
// them. Many ids are computed from the first of a group, so the order of the arrays here has to
// match the ids in the definition tables.
void Fill_Components(Glue& g) {
  // Beam rows of families 2 and 11.
  const std::vector<int32_t> beam[11] = {
      Codes_Range(2000, 2005), {2000, 2001, 2002}, Codes_Range(2007, 2012), {2007, 2008, 2009}, {2010, 2011, 2012},
      Codes_Range(2032, 2035), Codes_Range(2018, 2023), {2018, 2019, 2020}, Codes_Range(2025, 2030), {2025, 2026, 2027},
      {2028, 2029, 2030}};
  const int ids2[11] = {32768, 32769, 32770, 32771, 32772, 32774, 32775, 32776, 32777, 32778, 32779};
  for (int i = 0; i < 11; ++i) {
    Set_Components(g, ids2[i], beam[i]);
    // Family 11 has the same beam components under ids 26 higher: 32768 becomes 32794.
    Set_Components(g, ids2[i] + 26, beam[i]);
  }
  // Sixteen lists for the ids 32807 to 32822: five for Bemessung, one for Schub, five for Riss and
  // five for Spannung. Family X reuses them raised by 42, except the one for Schub, which it lists
  // itself.
  const std::vector<int32_t> c11[] = {
      {2049, 2050, 2051, 2053, 2054, 2055, 2046, 2047, 2048, 2042, 2043, 2044, 2052, 2045},
      {2053, 2055, 2042, 2044, 2052, 2045},
      {2049, 2053, 2046, 2042, 2052, 2045},
      {2053, 2054, 2055, 2042, 2043, 2044, 2052, 2045},
      {2053, 2042, 2052, 2045},
      {2062, 2063, 2064, 2066, 2067, 2069, 2059, 2061, 2060, 2068, 2065},
      {2042, 2043, 2044, 2056, 2057, 2058, 2053, 2054, 2055, 2046, 2047, 2048, 2045},
      {2042, 2044, 2056, 2053, 2055, 2045},
      {2042, 2056, 2053, 2046, 2045},
      {2042, 2043, 2044, 2056, 2057, 2058, 2053, 2054, 2055, 2045},
      {2042, 2056, 2053, 2045},
      {2042, 2043, 2044, 2053, 2057, 2054, 2058, 2055, 2059, 2056, 2046, 2047, 2048, 2045},
      {2042, 2044, 2053, 2057, 2056, 2045},
      {2042, 2053, 2057, 2056, 2046, 2045},
      {2042, 2043, 2044, 2053, 2057, 2054, 2058, 2055, 2059, 2056, 2045},
      {2042, 2053, 2057, 2056, 2045},
  };
  for (int i = 0; i < 16; ++i) Set_Components(g, 32807 + i, c11[i]);
  const std::vector<int32_t> z2[3] = {{2042, 2043, 2044, 2057, 2058, 2059, 2060, 2061, 2062, 2052, 2045},
                                      {2042, 2044, 2057, 2058, 2059, 2060, 2062, 2052, 2045},
                                      {2042, 2057, 2058, 2059, 2060, 2052, 2045}};
  for (int i = 0; i < 3; ++i) {
    Set_Components(g, 32823 + i, z2[i]);
    Set_Components(g, 32826 + i, z2[i]);
  }
  // Family X: the minima and maxima of each quantity.
  Set_Components(g, 32829, Codes_Range(2000, 2005, Codes_Range(2042, 2047)));
  Set_Components(g, 32830, {2000, 2001, 2002, 2042, 2043, 2044});
  Set_Components(g, 32831, Codes_Range(2007, 2012, Codes_Range(2049, 2054)));
  Set_Components(g, 32832, {2007, 2008, 2009, 2049, 2050, 2051});
  Set_Components(g, 32833, {2010, 2011, 2012, 2052, 2053, 2054});
  Set_Components(g, 32835, Codes_Range(2032, 2035, Codes_Range(2074, 2077)));
  Set_Components(g, 32836, Codes_Range(2018, 2023, Codes_Range(2060, 2065)));
  Set_Components(g, 32837, {2018, 2019, 2020, 2060, 2061, 2062});
  Set_Components(g, 32838, Codes_Range(2025, 2030, Codes_Range(2067, 2072)));
  Set_Components(g, 32839, {2025, 2026, 2027, 2067, 2068, 2069});
  Set_Components(g, 32840, {2028, 2029, 2030, 2070, 2071, 2072});
  // Copies the list of 32831, which therefore has to be set before; otherwise operator[] would
  // supply an empty one.
  Set_Components(g, 32842, g.components[32831]);
  for (int i = 0; i < 5; ++i) Set_Components(g, 32844 + i, Raised(c11[i], 42));
  Set_Components(g, 32849, {2104, 2105, 2106, 2108, 2109, 2112, 2101, 2103, 2102, 2110, 2107});
  // Index 6 steps over the Bemessung lists and the one for Schub: c11[6] belongs to RissDL, which
  // is 32850 in family X.
  for (int i = 0; i < 10; ++i) Set_Components(g, 32850 + i, Raised(c11[6 + i], 42));
  const std::vector<int32_t> z2x[3] = {{2084, 2085, 2086, 2099, 2100, 2101, 2108, 2109, 2110, 2094, 2087},
                                       {2084, 2086, 2099, 2100, 2101, 2108, 2110, 2094, 2087},
                                       {2084, 2099, 2100, 2101, 2108, 2094, 2087}};
  for (int i = 0; i < 3; ++i) {
    Set_Components(g, 32860 + i, z2x[i]);
    Set_Components(g, 32863 + i, z2x[i]);
  }
  Set_Components(g, 32866, {2084, 2085, 2086, 2095, 2096, 2097, 2098, 2088, 2089, 2090, 2087, 2108, 2107, 2109});
  Set_Components(g, 32867, {2084, 2086, 2095, 2098, 2087, 2108, 2107, 2109});
  Set_Components(g, 32868, {2084, 2095, 2098, 2088, 2087, 2108, 2107, 2109});
  Set_Components(g, 32869, {2084, 2085, 2086, 2095, 2096, 2097, 2098, 2087, 2108, 2107, 2109});
  Set_Components(g, 32870, {2084, 2095, 2098, 2087, 2108, 2107, 2109});
  Set_Components(g, 32871, {2099, 2103, 2100, 2104, 2101, 2105, 2102, 2106});
  Set_Components(g, 32872, {2099, 2103, 2102, 2106});
  Set_Components(g, 32874, Codes_Range(2000, 2005, {2008, 2006, 2007, 2009, 2010}));
  Set_Components(g, 32875, {2003, 2005, 2008, 2006, 2007, 2009, 2010});
  Set_Components(g, 32876, {2000, 2003, 2008, 2006, 2007, 2009, 2010});
  Set_Components(g, 32877, {2003, 2004, 2005, 2008, 2006, 2007, 2009, 2010});
  Set_Components(g, 32878, {2003, 2008, 2006, 2007, 2009, 2010});
  // Supports.
  for (int first : {65536, 65548}) {
    Set_Components(g, first, Codes_Range(1007, 1012, Codes_Range(1000, 1005)));
    // Every support list begins with the code 100. The first of the six gets it here, the other
    // five in the loop below.
    g.components[first].insert(g.components[first].begin(), 100);
    Set_Components(g, first + 1, Codes_Range(1000, 1005));
    Set_Components(g, first + 2, {1000, 1001, 1002});
    Set_Components(g, first + 3, Codes_Range(1007, 1012));
    Set_Components(g, first + 4, {1007, 1008, 1009});
    Set_Components(g, first + 5, {1010, 1011, 1012});
    for (int k = 1; k <= 5; ++k) g.components[first + k].insert(g.components[first + k].begin(), 100);
  }
  // For the supports the partner in the X results lies 14 higher, as 1021 for 1007, and not 42 as
  // for the beam.
  Set_Components(g, 65554, Codes_Range(1007, 1012, Codes_Range(1000, 1005, Codes_Range(1021, 1026, Codes_Range(1014, 1019)))));
  Set_Components(g, 65555, Codes_Range(1000, 1005, Codes_Range(1014, 1019)));
  Set_Components(g, 65556, {1000, 1001, 1002, 1014, 1015, 1016});
  Set_Components(g, 65557, Codes_Range(1007, 1012, Codes_Range(1021, 1026)));
  Set_Components(g, 65558, {1007, 1008, 1009, 1021, 1022, 1023});
  Set_Components(g, 65559, {1010, 1011, 1012, 1024, 1025, 1026});
  for (int k = 0; k < 6; ++k) g.components[65554 + k].insert(g.components[65554 + k].begin(), 100);
  // Comes last, because the lists take the address and the length of the vectors, and the
  // insertions above can change both.
  for (auto& [id, codes] : g.components) g.selectorLists[id] = SelectorList{codes.data(), static_cast<int32_t>(codes.size())};
}

// Each family takes three lists, for diagrams, beam tables and supports: 1 to 3, 4 to 6 and 7 to
// 9. Lists 10 and 11 hold the diagram and the tables of the total reinforcement.
Glue::Glue() {
  for (int n = 1; n <= 11; ++n) lists[n] = std::make_unique<ViewSelectionList>("VANK", 0, 20, 100, 50);
  // Families 2, 11, X: diagrams, beam tables, support tables.
  for (int f = 0; f < 3; ++f) {
    ViewSelectionList* diagrams = lists[1 + 3 * f].get();
    ViewSelectionList* beam = lists[2 + 3 * f].get();
    ViewSelectionList* supports = lists[3 + 3 * f].get();
    for (int i = 0; i < 5; ++i) Add_Beam_Diagram(*this, diagrams, f, i, f == 2);
    if (f > 0) {
      // The concrete components of family X start 42 above those of family 11.
      const int base = f == 1 ? 2042 : 2084;
      // The kErm diagram is built for family X alone, like its tables, which have no id in family
      // 11.
      for (int which : {kStd, kBem, kRiss, kSpann, kErm, kZ2})
        if (which != kErm || f == 2) Add_Concrete_Diagram(*this, diagrams, f, which, base);
    }
    for (const Table_Def& t : kBeamTables)
      if (t.id[f]) Add_Table_Row(*this, beam, 0, t.title, t.id[f], t.format[f]);
    if (f > 0)
      for (const Concrete_Table_Def& t : kConcreteTables) {
        const int id = f == 1 ? t.id11 : t.idX;
        if (id) Add_Table_Row(*this, beam, 0, t.title, id, f == 1 && t.format11 ? t.format11 : t.format);
      }
    for (int k = 0; k < 6; ++k)
      Add_Table_Row(*this, supports, 1, kSupportTitles[k], kSupportFirstId[f] + k, kSupportFormats[f][k]);
  }
  // Family 5: the total reinforcement.
  {
    Built_Diagram* d = New_Diagram(*this, -1, "XY_BEAM_BetonTotal");
    d->names.reserve(11);
    for (int i = 0; i < 11; ++i)
      d->graphs.push_back(New_Curve(d, "XY_BEAM_BetonTotal_" + std::to_string(i + 1), 2000 + i, kConcreteCurveFlags, 2000));
    Finish_Diagram(d);
    // Family key 3 with index 5, the place of kStd behind the beam diagrams; resultPageRows asks
    // for this pair for kind 5.
    diagramRows[{3, 5}] = Add_Row(*this, lists[10].get(), "Asl,...", "Beton Standard", -1, &d->diagram);
    for (int k = 0; k < 5; ++k) Add_Table_Row(*this, lists[11].get(), 0, kTotalTables[k], 32874 + k, kTotalFormats[k]);
  }
  Fill_Components(*this);
}

// Built at the first call and kept until the program ends, so pointers to rows and lists that were
// handed out stay usable until then.
Glue& The_Glue() {
  static Glue glue;
  return glue;
}

// Null for an unknown id, 0 included; printResultPages passes over a row without a target.
const ViewSelectionListRow* Table_Row(int id) {
  auto& rows = The_Glue().tableRows;
  auto it = rows.find(id);
  return it == rows.end() ? nullptr : it->second;
}

const ViewSelectionListRow* Diagram_Row(int family, int index) {
  auto& rows = The_Glue().diagramRows;
  auto it = rows.find({family, index});
  return it == rows.end() ? nullptr : it->second;
}

// --- Pages -------------------------------------------------------------------------

bool In(int v, std::initializer_list<int> set) {
  for (int x : set)
    if (x == v) return true;
  return false;
}

// Output keys are kind * 1000 + code, so code 230 of kind 11 is 11230.
std::vector<int> Keys(int kind, std::initializer_list<int> codes) {
  std::vector<int> keys;
  for (int c : codes) keys.push_back(kind * 1000 + c);
  return keys;
}

// Both ends belong to the range.
std::vector<int> Key_Range(int kind, int from, int to) {
  std::vector<int> keys;
  for (int c = from; c <= to; ++c) keys.push_back(kind * 1000 + c);
  return keys;
}

ResultPageRow Row(int kind, const ViewSelectionListRow* row, std::vector<int> keys) {
  ResultPageRow r;
  r.kind = kind;
  r.row = row;
  r.keys = std::move(keys);
  return r;
}

// An id of 0 gives a null alternative, and printing then falls back to the row itself.
ResultPageRow With_Alternatives(ResultPageRow r, std::array<int, 6> ids) {
  r.hasAlternatives = true;
  for (int i = 0; i < 6; ++i) r.alternatives[i] = ids[static_cast<size_t>(i)] ? Table_Row(ids[static_cast<size_t>(i)]) : nullptr;
  return r;
}

// Lists the diagrams, each followed by its tables. The keys of a diagram pair with its curves by
// position, so their order must follow kBeamDiagrams: in the third diagram gMX takes 708 and the
// fourth curve, gQX, takes 712.
std::vector<ResultPageRow> Main_Page(int kind, int family) {
  auto id = [&](int t) { return kBeamTables[t].id[family]; };
  std::vector<ResultPageRow> p;
  p.push_back(Row(0, Diagram_Row(family, 0), Key_Range(kind, 701, 706)));
  p.push_back(Row(1, Table_Row(id(0)), Keys(kind, {230})));
  p.push_back(Row(1, Table_Row(id(1)), Keys(kind, {231})));
  p.push_back(Row(0, Diagram_Row(family, 1), Key_Range(kind, 721, 726)));
  p.push_back(Row(1, Table_Row(id(5)), Keys(kind, {210})));
  p.push_back(Row(1, Table_Row(id(6)), Keys(kind, {211})));
  p.push_back(Row(0, Diagram_Row(family, 2), Keys(kind, {708, 709, 710, 712, 713, 714})));
  p.push_back(Row(1, Table_Row(id(2)), Keys(kind, {232})));
  p.push_back(Row(1, Table_Row(id(3)), Keys(kind, {233})));
  p.push_back(Row(1, Table_Row(id(4)), Keys(kind, {234})));
  p.push_back(Row(0, Diagram_Row(family, 3), Keys(kind, {728, 729, 730, 732, 733, 734})));
  // This table depends on the kind and not just on the family: kinds 6 and 7 take 32831, while the
  // other kinds of family X take 32842.
  const int schni = kind == 2 ? 32770 : kind == 11 ? 32796 : kind == 6 || kind == 7 ? 32831 : 32842;
  p.push_back(Row(1, Table_Row(schni), Keys(kind, {212})));
  p.push_back(Row(1, Table_Row(id(8)), Keys(kind, {213})));
  p.push_back(Row(1, Table_Row(id(9)), Keys(kind, {214})));
  p.push_back(Row(0, Diagram_Row(family, 4), Key_Range(kind, 741, 744)));
  p.push_back(Row(1, Table_Row(id(10)), Keys(kind, {216})));
  return p;
}

std::vector<ResultPageRow> Support_Page(int kind, int family) {
  std::vector<ResultPageRow> p;
  // The key -1 never counts as selected, so printResultPages leaves this combined table out.
  p.push_back(Row(2, Table_Row(kSupportFirstId[family]), {-1}));
  for (int k = 1; k <= 5; ++k) p.push_back(Row(2, Table_Row(kSupportFirstId[family] + k), Keys(kind, {400 + k})));
  return p;
}

// The six alternatives (DL, L, D, plain, PL, none) of a concrete group.
std::array<int, 6> Group_Alternatives(int dl, int l, int d, int plain, int pl) { return {dl, l, d, plain, pl, 0}; }

// Types 1 and 2 give the standard page alone; the other types listed add one page for their group,
// and an unlisted type gives no page. Diagram keys stand in the order of the curves, hence
// sequences such as 758, 759, 760, 755.
std::vector<std::vector<ResultPageRow>> Concrete_Pages(int kind, int type) {
  const int f = kind == 11 ? 1 : 2;
  const bool x = f == 2;
  auto id = [&](int i11, int iX) { return x ? iX : i11; };
  std::vector<std::vector<ResultPageRow>> pages;
  auto Standard = [&] { pages.push_back({Row(0, Diagram_Row(f, 5 + kStd), Keys(kind, {758, 759, 760, 755, 756, 757, 751, 752, 753, 754}))}); };
  if (type == 1 || type == 2) {
    Standard();
  } else if (In(type, {31, 39, 41, 49, 51, 59, 61, 69, 71, 81})) {
    Standard();
    const int dl = id(32807, 32844);
    pages.push_back({Row(0, Diagram_Row(f, 5 + kBem),
                         Keys(kind, {801, 802, 803, 807, 818, 808, 809, 810, 811, 816, 812, 813, 814, 815, 817})),
                     With_Alternatives(Row(1, Table_Row(dl), Keys(kind, {251})), Group_Alternatives(dl, dl + 1, dl + 2, dl + 4, dl + 3)),
                     Row(1, Table_Row(id(32812, 32849)), Keys(kind, {252}))});
  } else if (In(type, {32, 42, 52, 62})) {
    Standard();
    const int dl = id(32813, 32850);
    pages.push_back({Row(0, Diagram_Row(f, 5 + kRiss), Key_Range(kind, 821, 826)),
                     With_Alternatives(Row(1, Table_Row(dl), Keys(kind, {253})), Group_Alternatives(dl, dl + 1, dl + 2, dl + 4, dl + 3))});
  } else if (In(type, {34, 44, 64})) {
    Standard();
    const int dl = id(32818, 32855);
    pages.push_back({Row(0, Diagram_Row(f, 5 + kSpann), Key_Range(kind, 831, 834)),
                     With_Alternatives(Row(1, Table_Row(dl), Keys(kind, {254})), Group_Alternatives(dl, dl + 1, dl + 2, dl + 4, dl + 3))});
  } else if (In(type, {33, 43, 63})) {
    // For other kinds these types add nothing, not even the standard page.
    if (kind == 15) {
      Standard();
      std::vector<int> keys = Key_Range(kind, 861, 869);
      for (int c : {872, 870, 871}) keys.push_back(kind * 1000 + c);
      // Table 32871 names itself as each alternative, so the content flags do not change it; 32866
      // does follow them.
      pages.push_back({Row(0, Diagram_Row(f, 5 + kErm), keys),
                       With_Alternatives(Row(1, Table_Row(32871), Keys(kind, {257})), {32871, 32871, 32871, 32871, 32871, 32871}),
                       With_Alternatives(Row(1, Table_Row(32866), Keys(kind, {258})),
                                         Group_Alternatives(32866, 32867, 32868, 32870, 32869))});
    }
  } else if (In(type, {7, 37, 47, 67, 72, 82}) || (In(type, {8, 38, 48, 68}) && kind != 7)) {
    Standard();
    const int dl = id(32823, 32860);
    // Ten keys for ten curves: 851 belongs to the first, 842 to 850 to the others.
    std::vector<int> keys{kind * 1000 + 851};
    for (int c = 842; c <= 850; ++c) keys.push_back(kind * 1000 + c);
    const int code = In(type, {8, 38, 48, 68}) ? 256 : 255;
    // Three tables serve six cases here: the plain one stands in for D as well, DL for PL, and L
    // for the sixth case.
    pages.push_back({Row(0, Diagram_Row(f, 5 + kZ2), keys),
                     With_Alternatives(Row(1, Table_Row(dl), Keys(kind, {code})), {dl, dl + 1, dl + 2, dl + 2, dl, dl + 1})});
  }
  return pages;
}

// The alternative of the content flags, counted from 1 (0: the row itself).
int Alternative_Index() {
  // The result runs from 1 to 6. Flags 8 give 3, flags 10 give 6, flags 3 give 5 and flags 0 give
  // 4. Without a source, -1 has each bit set and gives 1.
  const int flags = g_contentFlags ? g_contentFlags() : -1;
  const bool b0 = flags & 1, b1 = flags & 2, b3 = flags & 8;
  if (b3) return !b1 ? 3 : b0 ? 1 : 6;
  return !b1 ? 4 : b0 ? 5 : 2;
}

struct Printing {
  bool contentsWritten = false;
};
Printing g_printing;

// Called directly before output, so a run that prints nothing leaves no contents entry. The flag
// is set before the name is checked: a set without a name is not tried again in the same run.
void Write_Contents(FILE* file) {
  if (g_printing.contentsWritten) return;
  g_printing.contentsWritten = true;
  const ResultPrintRecord* set = currentResultSet();
  if (!set || !set->name) return;
  std::fprintf(file, "\n#CONTENTS\n %s\n\n", set->name);
  // The contents line only marks the place: the page itself names the set.
  std::fprintf(file, "#SHOWTABLE\n1 0 0\n %s\n0 0 -1 -1\n#END_OF_TEXT\n", set->name);
}

// The name of a graph's quantity: a group's title without its unit, else
// the symbol of its curve's first title line (" min uX = %.2f mm").
std::string Quantity_Name(const XYCurve* graph) {
  // Where a separator is not found, find gives npos and substr keeps the whole text. In the
  // example, cutting at " =" leaves " min uX", and erasing up to the end of "min " leaves "uX".
  const TableFormat* f = graph->tableFormatName ? findTableFormat(graph->tableFormatName) : nullptr;
  std::string name;
  if (f && (graph->flags & kXYGroup) && !f->titleLines[1].empty()) {
    name = f->titleLines[1][0].text;
    name = name.substr(0, name.find(" ["));
  } else if (f && !f->titleLines[2].empty()) {
    name = f->titleLines[2][0].hasFormat ? f->titleLines[2][0].format : f->titleLines[2][0].text;
    name = name.substr(0, name.find(" ="));
    const size_t min = name.find("min ");
    if (min != std::string::npos) name.erase(0, min + 4);
  }
  const size_t first = name.find_first_not_of(' ');
  // The question mark keeps the quantity's place in the printed line when no name can be found.
  return first == std::string::npos ? std::string("?") : name.substr(first);
}

// The diagram's title as printed above it, empty without one.
std::string Diagram_Title(const XYDiagram* d) {
  const TableFormat* f = d->tableFormatName ? findTableFormat(d->tableFormatName) : nullptr;
  if (!f || f->titleLines[0].empty()) return {};
  const std::string& t = f->titleLines[0][0].text;
  const size_t first = t.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : t.substr(first);
}

// Builds the table when it is first needed. The index must be 0 or 1, which both callers check
// beforehand.
void Make_Table(int index) {
  Table_Slot& slot = The_Glue().slots[index];
  if (!slot.table) resetResultTable(index);
}

bool Is_Beam_Node(Geometric* element, void*) { return element && element->isKindOf(&BEXA3DNode::staticClassDesc); }

Point* Node_Point(Geometric* element) {
  if (!element || !element->isKindOf(&BEXA3DNode::staticClassDesc)) return nullptr;
  return castdownChecked<Point>(element);
}

}  // namespace

// Null is allowed and brings back the default of all flags set.
void setContentFlagsSource(int (*source)()) { g_contentFlags = source; }

void initResultViewGlue() {
  setSelectionValueTypeOps(1, tableValueTypeOps(TableKind::kPlain));
  setSelectionValueTypeOps(2, tableValueTypeOps(TableKind::kLine));
  setSelectionValueTypeOps(30, contourValueTypeOps());
  setResultPagePrinter(&printResultPages);
}

// The list stays owned by the Glue; numbers outside 1 to 11 give null.
ViewSelectionList* resultViewList(int number) {
  return number >= 1 && number <= 11 ? The_Glue().lists[number].get() : nullptr;
}

// printResultPages installs this as the view's selector list function. The result points into the
// Glue and must not be freed.
const SelectorList* viewRowComponents(int rowId) {
  auto& lists = The_Glue().selectorLists;
  auto it = lists.find(rowId);
  return it == lists.end() ? nullptr : &it->second;
}

// Kinds 2 and 6 give one page with beam and supports, kind 5 one page for the total reinforcement.
// Kinds 7, 11, 15 and 21 give the main page, the concrete pages of the type and the supports, so
// the type matters for these alone. Other kinds give an empty result, which printResultPages
// reports as failure.
std::vector<std::vector<ResultPageRow>> resultPageRows(int kind, int type) {
  std::vector<std::vector<ResultPageRow>> pages;
  if (kind == 2 || kind == 6) {
    std::vector<ResultPageRow> page = Main_Page(kind, kind == 2 ? 0 : 2);
    std::vector<ResultPageRow> supports = Support_Page(kind, kind == 2 ? 0 : 2);
    page.insert(page.end(), supports.begin(), supports.end());
    pages.push_back(std::move(page));
  } else if (kind == 5) {
    pages.push_back({Row(0, Diagram_Row(3, 5), Keys(kind, {202, 203, 204, 205, 206, 207, 210, 208, 209, 211, 201})),
                     With_Alternatives(Row(1, Table_Row(32874), Keys(kind, {260})),
                                       Group_Alternatives(32874, 32875, 32876, 32878, 32877))});
  } else if (In(kind, {7, 11, 15, 21})) {
    const int family = kind == 11 ? 1 : 2;
    pages.push_back(Main_Page(kind, family));
    for (auto& p : Concrete_Pages(kind, type)) pages.push_back(std::move(p));
    pages.push_back(Support_Page(kind, family));
  }
  return pages;
}

// Replaces the table and its record by fresh ones. Pointers obtained earlier from resultTable or
// resultTableRecord must not be used afterwards.
TableProps* resetResultTable(int index) {
  if (index < 0 || index > 1) return nullptr;
  Glue& g = The_Glue();
  Table_Slot& slot = g.slots[index];
  slot.table.reset();
  std::unique_ptr<TableProps> t;
  if (index == 0) {
    t = std::make_unique<TableProps>("", 9, 0, 0);
    t->printOptions |= kLinePrintOptions;
    t->setCallbacks(pointValueSource, noPointLocator, insertLineVertexIntoBoxes, nullptr, nullptr, nullptr, 0);
  } else {
    t = std::make_unique<TableProps>("", 0x41, 3, 0);
    t->setCallbacks(Node_Point, locatePointInArea, insertAreaElementIntoBoxes, Is_Beam_Node, nullptr, nullptr, 0);
  }
  // Starts the table on the empty view, the state to which printResultPages returns it after each
  // row.
  t->update(&g.emptyView, nullptr);
  // The old record goes back through its own ops, so this has to happen before slot.ops is
  // changed.
  if (slot.ops && slot.record) slot.ops->release(slot.record);
  slot.ops = index == 0 ? tableValueTypeOps(TableKind::kLine) : noPropertiesValueTypeOps();
  if (index == 0) {
    // A record of its own: the shared default stays what "0" means.
    auto* record = new (std::nothrow) TableSettings();
    // Copies the settings of the new table, with the option bit set above, so that record and
    // table agree. If the allocation fails, the default record is used instead.
    if (record) t->getSettings(record);
    slot.record = record ? static_cast<void*>(record) : slot.ops->defaultValue();
  } else {
    slot.record = slot.ops->defaultValue();
  }
  slot.table = std::move(t);
  return slot.table.get();
}

TableProps* resultTable(int index) {
  if (index < 0 || index > 1) return nullptr;
  Make_Table(index);
  return The_Glue().slots[index].table.get();
}

// The record stays with the slot. A reset, an edit or a read can replace it, so callers should
// fetch it anew after those.
void* resultTableRecord(int index) {
  if (index < 0 || index > 1) return nullptr;
  Make_Table(index);
  return The_Glue().slots[index].record;
}

int editResultTableProperties(int index) {
  TableProps* t = resultTable(index);
  if (!t) return 0;
  Table_Slot& slot = The_Glue().slots[index];
  if (!slot.ops || !slot.ops->edit) return 0;
  void* edited = slot.ops->edit(slot.record);
  // A null result leaves both the record and the table as they were.
  if (!edited) return 0;
  slot.record = edited;
  // Slot 0 alone holds a TableSettings. The record of slot 1 comes from the ops without
  // properties, so it must not be cast to that type.
  if (index == 0) t->setSettings(static_cast<TableSettings*>(edited));
  return 1;
}

int readResultTableProperties(FILE* file, int index) {
  if (!file || !resultTable(index)) return 0;
  Table_Slot& slot = The_Glue().slots[index];
  void* record = slot.ops->read(file, slot.record);
  if (!record) return 0;
  slot.record = record;
  if (index == 0) {
    auto* settings = static_cast<TableSettings*>(record);
    slot.table->setSettings(settings);
    // The settings read may lack this option bit, so it is set again and the settings are copied
    // back to keep the record in step with the table.
    slot.table->printOptions |= kLinePrintOptions;
    slot.table->getSettings(settings);
  }
  char mark = 0;
  // Skips to the # that closes the record. If it comes at once, nothing matches and it stays in
  // place, so the result of this scan can be ignored. At the end of the file the next scan fails
  // and 0 is returned, with the new settings already in force.
  std::fscanf(file, "%*[^#]");
  return std::fscanf(file, "%c", &mark) == 1 && mark == '#' ? 1 : 0;
}

int writeResultTableProperties(FILE* file, int index) {
  if (!file || !resultTable(index)) return 0;
  const Table_Slot& slot = The_Glue().slots[index];
  // The # is the end mark that readResultTableProperties searches for.
  return slot.ops->write(file, slot.record) && std::fputs("\n#\n", file) >= 0 ? 1 : 0;
}

int readResultTablesBlock(FILE* file) {
  int count = 0;
  // A smaller count is accepted: with 1, table 0 is read and table 1 keeps its settings. A failure
  // at the second table does not undo the first.
  if (!file || std::fscanf(file, " %d", &count) != 1 || count > 2) return 0;
  for (int i = 0; i < count; ++i)
    if (!readResultTableProperties(file, i)) return 0;
  return 1;
}

// Goes on to the second table when the first one fails; the result still reports the failure.
int writeResultTablesBlock(FILE* file) {
  if (!file || std::fprintf(file, "\n%d\n", 2) < 0) return 0;
  int ok = 1;
  for (int i = 0; i < 2; ++i)
    if (!writeResultTableProperties(file, i)) ok = 0;
  return ok && !std::ferror(file) ? 1 : 0;
}

// Returns 0 for a missing argument or an empty diagram, 1 when no plot is drawn, and otherwise the
// result of writeXYPlot. The row must be one made for a diagram, as its data is cast to XYDiagram
// without a check.
int printDiagramRow(FILE* file, const ViewSelectionListRow* row, const std::vector<int>* keys, Thing* view) {
  if (!file || !row || !row->data || !view) return 0;
  auto* d = static_cast<XYDiagram*>(row->data);
  if (!d->graphs || d->graphCount <= 0) return 0;
  Glue& g = The_Glue();
  if (!g.plotProps) g.plotProps = std::make_unique<XYPlotProps>("", 1, 0);
  d->owner = g.plotProps.get();
  // A quantity that is zero along the whole pile gets no graph of its own,
  // only its name in one line below the diagram; so does one equal to a
  // quantity drawn before it, named in a line with that one.
  const Geometric* provider = dynamic_cast<const Geometric*>(view);
  // kept and same run in parallel: same[j] collects the names of graphs equal to kept[j]. With
  // graphs A, B and C, where B is zero and C equals A, kept holds A, same[0] names C and zero
  // names B.
  std::vector<XYCurve*> kept;
  std::vector<std::string> same;
  std::string zero;
  for (int i = 0; i < d->graphCount && static_cast<int>(kept.size()) < kMaxFilteredCurves; ++i) {
    XYCurve* c = d->graphs[i];
    if (!c) continue;
    if (keys && !keys->empty()) {
      // Key i belongs to graph i; a graph beyond the last key gets 0 and is left out. Null or
      // empty keys let every graph through.
      const int key = i < static_cast<int>(keys->size()) ? (*keys)[static_cast<size_t>(i)] : 0;
      if (key <= 0 || !isSelectedForOutput(0, key)) continue;
    }
    const int state = curveZeroState(provider, c);
    // A quantity the part does not hold (its content absent) is neither
    // drawn nor named.
    if (state < 0) continue;
    if (state == 1) {
      zero += (zero.empty() ? "" : ", ") + Quantity_Name(c);
      continue;
    }
    size_t j = 0;
    while (j < kept.size() && !curvesEqual(provider, kept[j], c)) ++j;
    if (j < kept.size()) {
      same[j] += (same[j].empty() ? "" : ", ") + Quantity_Name(c);
      continue;
    }
    kept.push_back(c);
    same.emplace_back();
  }
  // Returns before Write_Contents, so a diagram with nothing selected does not cause a contents
  // entry.
  if (kept.empty() && zero.empty()) return 1;
  Write_Contents(file);
  int r = 1;
  if (!kept.empty()) {
    // The shared diagram is lent the shorter list for the plot and then gets its own back. Since
    // kept is local, its array must not stay in the diagram after this call.
    XYCurve** graphs = d->graphs;
    const int count = d->graphCount;
    d->graphs = kept.data();
    d->graphCount = static_cast<int>(kept.size());
    const XYPlotFrame frame{0, 0.0f, 0.0f, 3.0f};
    r = writeXYPlot(file, view, row, &frame);
    d->graphs = graphs;
    d->graphCount = count;
  }
  for (size_t j = 0; j < kept.size(); ++j)
    if (!same[j].empty())
      std::fprintf(file, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Entlang des ganzen Pfahls gleich %s: %s\n#END_OF_TEXT\n",
                   Quantity_Name(kept[j]).c_str(), same[j].c_str());
  if (!zero.empty()) {
    // Without a diagram the line names what it belongs to.
    const std::string title = kept.empty() ? Diagram_Title(d) : std::string();
    std::fprintf(file, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n %s%s des ganzen Pfahls null: %s\n#END_OF_TEXT\n",
                 title.c_str(), title.empty() ? "Entlang" : ": entlang", zero.c_str());
  }
  return r;
}

// The row's table has values and all of them are zero along the whole pile
// (each quantity the part holds); false when in doubt.
bool Table_Is_Zero(const Geometric* part, const ViewSelectionListRow* row) {
  const auto* data = row ? static_cast<const TableRowData*>(row->data) : nullptr;
  if (!part || !data) return false;
  const Glue& g = The_Glue();
  const auto it = g.components.find(data->column);
  if (it == g.components.end()) return false;
  bool any = false;
  for (int32_t code : it->second) {
    // A bare curve with just its component set serves for the same zero test that the diagrams
    // use.
    XYCurve c;
    c.component = code;
    const int state = curveZeroState(part, &c);
    if (state < 0) continue;
    if (state == 0) return false;
    any = true;
  }
  // False when the part holds none of the quantities, so the table is then written in the usual
  // way.
  return any;
}

// The heading the table would print, else the row's title.
std::string Table_Title(const ViewSelectionListRow* row) {
  const auto* data = static_cast<const TableRowData*>(row->data);
  const TableFormat* f = data && data->formatName ? findNumberedTableFormat(data->formatName, 0) : nullptr;
  std::string t = f && !f->titleLines[0].empty() ? f->titleLines[0][0].text : std::string(row->title ? row->title : "");
  const size_t first = t.find_first_not_of(' ');
  t = first == std::string::npos ? std::string() : t.substr(first);
  while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
  return t;
}

// Returns 0 without a file, a set or pages, and on a stream error. The results of single rows are
// not passed on.
int printResultPages(FILE* file, const ResultPrintRecord* set) {
  if (!file || !set) return 0;
  g_printing = Printing{};
  Glue& g = The_Glue();
  BEXA3DView* view = feviewGlobals.currentBexa3DView;
  if (view) view->setSelectorListFunction(viewRowComponents);
  // The last two digits of the code are the kind, the digits before them the type: 3115 means kind
  // 15 and type 31.
  const auto pages = resultPageRows(set->code % 100, set->code / 100);
  if (pages.empty()) return 0;
  // From here on each way out has to restore the previous set.
  const ResultPrintRecord* previous = setCurrentResultSet(set);
  Thing* beamGroup = feviewGlobals.currentBexa3DBeamGroup;
  const int alternative = Alternative_Index();
  for (const auto& page : pages) {
    for (const ResultPageRow& r : page) {
      if (!r.row) continue;
      if (r.kind == 0) {
        printDiagramRow(file, r.row, &r.keys, beamGroup);
      } else {
        // Kind 1 uses table 0 on the beam group, kind 2 uses table 1 on the whole view. A missing
        // part skips the row.
        TableProps* t = resultTable(r.kind == 1 ? 0 : 1);
        Thing* part = r.kind == 1 ? beamGroup : static_cast<Thing*>(view);
        const bool selected = r.keys.empty() || (r.keys[0] > 0 && isSelectedForOutput(0, r.keys[0]));
        if (t && part && selected) {
          const ViewSelectionListRow* shown = r.row;
          // The index counts from 1, the array from 0. A null alternative keeps the row itself.
          if (r.hasAlternatives && alternative > 0 && r.alternatives[alternative - 1])
            shown = r.alternatives[alternative - 1];
          Write_Contents(file);
          if (r.kind == 1 && Table_Is_Zero(dynamic_cast<const Geometric*>(part), shown)) {
            // As for diagrams: one line instead of a table of zeros.
            std::fprintf(file, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n %s: entlang des ganzen Pfahls null\n#END_OF_TEXT\n",
                         Table_Title(shown).c_str());
          } else {
            // The table outlives this call, so after writing it goes back to the empty view and is
            // no longer attached to the part.
            t->update(part, nullptr);
            t->writeTable(file, shown);
            t->update(&g.emptyView, nullptr);
          }
        }
      }
      if (std::ferror(file)) {
        setCurrentResultSet(previous);
        return 0;
      }
    }
  }
  setCurrentResultSet(previous);
  return std::ferror(file) ? 0 : 1;
}
