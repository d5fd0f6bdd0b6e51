#include "calcrun/nwtreiber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

#include "bexacalc/clcbexa.h"
#include "bexalib/respoint.h"
#include "bexalib/system0.h"
#include "calcrun/achslager.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcprep.h"
#include "calcrun/lkpass.h"
#include "calcrun/nwarten.h"
#include "calcrun/nwlayout.h"
#include "calcrun/nwltab.h"
#include "calcrun/nwquer.h"
#include "calcrun/nwstab.h"
#include "calcrun/resfind.h"
#include "calcrun/stahltxt.h"
#include "itools/compfile.h"
#include "itools/textfile.h"
#include "pfahl1/pfhquer.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "stbem/nachweistyp.h"
#include "vank/vankbeam.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwcalc.h"
#include "tarvextr/results/nwdetail.h"
#include "tarvextr/results/nwdp.h"
#include "tarvextr/superpos/nwinput.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/results/nwrun.h"
#include "tarvextr/results/nwsect.h"
#include "tarvextr/results/pvw.h"
#include "tarvextr/results/resnode.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/results/xtrfile.h"

namespace {

constexpr int kMaxDetailpunkte = 10000;
constexpr double kDetailpunktToleranz = 1e-4;  // m
constexpr const char kNwtreiberLeseFehler[] = "Fehler beim Lesen der Nachweisinformationen !!!";

// One side of the library runs: the axis points (kind 1) or the supports
// (kind 2), with the descriptors its verifications get: one whose
// collectives take the engine's results per collective, one whose
// collectives are superposed from the load cases.
struct Seite {
  int kind;
  const char* xtr;
  const char* liste;
  int values_per_point;
  int n;
  Value_Source lk_source{};
  Value_Source lf_source{};
  Nachweis_Kind lk_kind{};
  Nachweis_Kind lf_kind{};
  Nachweis_Ops ops{};
  // Per kind code with node operations: its descriptors (collective
  // results per collective, superposed).
  std::map<int, std::pair<Nachweis_Kind, Nachweis_Kind>> kinds{};
};

struct NwtreiberState {
  int run_flags = 0;
  Seite* seite = nullptr;
  Achs_Detailpunkte_Fn detailpunkte = nullptr;
  std::vector<int> pairs;  // list number i + 1 for point pairs[i]
  std::map<int, Node_Ops*> node_ops;  // by kind code, the axis run's
  int result_slot = 0;  // the sections' message slot of the verification under way
  Nachweis_Error_Handler design_error = nullptr;
  // The collective node's row by collective id (an id's first place), for
  // the tree read for the run: the run does not change it, and the index
  // goes before the tree does.
  const Nachweise* lk_tree = nullptr;
  std::unordered_map<int, int> lk_rows;
  // The support run: the scopes of the node points by node number.
  std::map<int, Nwl_Auswahl> knoten_umfang;
  // The load-case rows of the side's load-case node by load-case number
  // (the first row of a number), for the node they were read from.
  const ResultNode* lf_node = nullptr;
  std::unordered_map<int, int> lf_rows;
};

NwtreiberState& Nwtreiber_State() {
  static NwtreiberState s;
  return s;
}

const int kNwtreiberReset = Register_State_Reset([] { Nwtreiber_State() = NwtreiberState{}; });

ResultNode* Nwtreiber_Find_Node(int kind, int number) {
  for (ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == kind && n->number == number) return n;
  return nullptr;
}

ResultMatrix Node_Row(const ResultNode* node, int r) {
  return ResultMatrix{node->row_values + static_cast<long>(r) * node->row_stride, node->components, node->layers,
                      node->layer_stride};
}

// --- Values ------------------------------------------------------------------

int Lastfall_Werte(int number, int, void* user, ResultMatrix* out) {
  const auto* s = static_cast<const Seite*>(user);
  const ResultNode* node = Nwtreiber_Find_Node(s->kind, 2);
  if (node && node->row_values) {
    const NwtreiberState& st = Nwtreiber_State();
    if (st.lf_node == node) {
      const auto at = st.lf_rows.find(number);
      if (at != st.lf_rows.end()) {
        *out = Node_Row(node, at->second);
        return 1;
      }
      return Report_Lastfall_Read_Error(number);
    }
    for (int r = 0; r < node->rows; ++r)
      if (node->row_numbers[r] == number) {
        *out = Node_Row(node, r);
        return 1;
      }
  }
  return Report_Lastfall_Read_Error(number);
}

// The collective's row in the collective node: its place among the
// collectives with results per collective, which the verifications read
// back keep in the program's order.
int Nwtreiber_Lk_Zeile(int id) {
  const NwtreiberState& s = Nwtreiber_State();
  if (s.lk_tree && s.lk_tree == Current_Nachweise()) {
    const auto at = s.lk_rows.find(id);
    return at == s.lk_rows.end() ? -1 : at->second;
  }
  Lastkollektiv probe;
  probe.head.id = id;
  return Index_Of_Lastkollektiv_Global(Current_Nachweise(), &Is_Lk_Nachweistyp, &probe);
}

void Index_Lk_Zeilen(const Nachweise* tree) {
  NwtreiberState& s = Nwtreiber_State();
  s.lk_rows.clear();
  const std::vector<int> ids = Lastkollektiv_Ids_Global(tree, &Is_Lk_Nachweistyp);
  for (size_t i = 0; i < ids.size(); ++i) s.lk_rows.emplace(ids[i], static_cast<int>(i));
  s.lk_tree = tree;
}

void Drop_Lk_Zeilen() {
  NwtreiberState& s = Nwtreiber_State();
  s.lk_tree = nullptr;
  s.lk_rows.clear();
}

int Lastkollektiv_Werte(int, int id, void* user, ResultMatrix* out) {
  const auto* s = static_cast<const Seite*>(user);
  return Get_Result_Node_Row(Nwtreiber_Find_Node(s->kind, 3), Nwtreiber_Lk_Zeile(id), out) && out->data ? 1 : 0;
}

// One point of them, for the kinds computed point by point (their own
// values need every state of a point at once).
int Lastfall_Zeilen_Werte(int number, int id, int row, void* user, ResultMatrix* out) {
  ResultMatrix all{};
  if (!Lastfall_Werte(number, id, user, &all) || row < 0 || row >= all.rows) return 0;
  *out = ResultMatrix{all.data + static_cast<long>(row) * all.stride, 1, all.columns, all.stride};
  return 1;
}

// The cell alone: the axis node is stored by layers, and a point's values
// are gathered from them without the collective's other points.
int Lastkollektiv_Zeilen_Werte(int, int id, int row, void* user, ResultMatrix* out) {
  const auto* s = static_cast<const Seite*>(user);
  const ResultNode* node = Nwtreiber_Find_Node(s->kind, 3);
  return Get_Result_Node_Cell(node, Nwtreiber_Lk_Zeile(id), row, out) && out->data ? 1 : 0;
}

// --- Result nodes ---------------------------------------------------------------
// A node made here has one row; its object is linked to the program's tree
// after the run (Relink_Result_Node): the row keeps the object's number,
// 100000 x group + number for a generated collective, and in its flags the
// verification's number.

void Node_Row_Key(ResultNode* node, const Nachweis* v, int number) {
  node->row_numbers[0] = number;
  node->row_flags[0] = v ? v->head.number : 0;
  node->row_objects[0] = nullptr;
}

// Each point described by its values of the point file (the axis: x; the
// supports: x and the six support values), as the run's own nodes are: the
// pile output takes a point's level from them. Each point keeps the result
// bits the kind's checks set there (one flag word), ORed over the points
// into the row's word: the result pane shows the design views by it.
ResultNode* New_Node(int number, int layers, const Nw_Result* r) {
  const Seite* s = Nwtreiber_State().seite;
  const int k = s->values_per_point;
  ResultNode* node = Create_Result_Node(s->kind, number, Window_Point_Count(), 1, k, layers, 1);
  if (!node) return nullptr;
  for (int i = 0; i < node->components; ++i)
    if (const float* v = Get_Point_Values(i))
      for (int j = 0; j < k; ++j) node->extra_values[static_cast<long>(j) * node->components + i] = v[j];
  for (int i = 0; r->flags && i < node->components && i < r->n_pnt; ++i) node->flags[i] = r->flags[i];
  Or_Result_Node_Flags(node);
  return node;
}

// The nodes of the axis points are in the profile's axes.
void Turn_Node(ResultNode* node, int envelope) {
  const Seite* s = Nwtreiber_State().seite;
  if (!node || s->kind != 1 || !Profil_Achsen_Getauscht()) return;
  for (int i = 0; i < node->components; ++i)
    Turn_Achs_Werte(node->row_values + static_cast<long>(i) * node->layer_stride, s->n, envelope);
}

// The kind's own components of a node of the axis points: the layout
// behind the base values (none at the supports).
std::vector<Nw_Component> Own_Components(int type, const Nachweis* v, int base) {
  if (Nwtreiber_State().seite->kind != 1 || !v) return {};
  std::vector<Nw_Component> layout = Objekt_Component_Layout(type, v->type_id);
  if (static_cast<int>(layout.size()) <= base) return {};
  return std::vector<Nw_Component>(layout.begin() + base, layout.end());
}

// A single state: the point's values and the kind's own values.
void Store_Single(int number, const Nachweis* v, int key, const Nw_Result* r) {
  if (!r || !r->holds_values || r->rows < 0) return;
  const Seite* s = Nwtreiber_State().seite;
  const std::vector<Nw_Component> own = Own_Components(6, v, kAchsComponents);
  ResultNode* node = New_Node(number, s->n + static_cast<int>(own.size()), r);
  if (!node) return;
  Node_Row_Key(node, v, key);
  const ResultMatrix own_rows = Nw_Result_Node_Rows(r);
  for (int i = 0; i < node->components && i < r->n_pnt; ++i) {
    const double* from = r->data + static_cast<long>(i) * r->stride + r->rows;
    double* to = node->row_values + static_cast<long>(i) * node->layer_stride;
    for (int k = 0; k < s->n && k < r->n_lf; ++k) to[k] = from[k];
    const double* values = own_rows.data ? Get_Result_Row(&own_rows, i) : nullptr;
    for (size_t j = 0; j < own.size() && values; ++j)
      if (own[j].index < own_rows.columns) to[s->n + static_cast<long>(j)] = values[own[j].index];
  }
  Turn_Node(node, 0);
}

// An envelope: per point the MIN of every value, then its MAX (the order
// of the library's envelope blocks, which the pile's output reads), then
// the kind's own envelope values.
void Store_Envelope(int number, const Nachweis* v, int key, const Nw_Result* r) {
  if (!r || !r->holds_values || r->envelope < 0) return;
  const Seite* s = Nwtreiber_State().seite;
  const std::vector<Nw_Component> own = Own_Components(15, v, 2 * kAchsComponents);
  ResultNode* node = New_Node(number, 2 * s->n + static_cast<int>(own.size()), r);
  if (!node) return;
  Node_Row_Key(node, v, key);
  const ExtremalMatrix env = Nw_Result_Envelope(r);
  const ExtremalMatrix own_env = Nw_Result_Node_Envelope(r);
  const int n = env.components;
  for (int i = 0; i < node->components && i < r->n_pnt; ++i) {
    const double* max = Get_Extremal_Max_Rows(&env, i);
    const double* min = Get_Extremal_Min_Rows(&env, i);
    double* to = node->row_values + static_cast<long>(i) * node->layer_stride;
    for (int k = 0; k < s->n && k < n; ++k) {
      to[k] = min ? min[k * n + k] : 0.0;
      to[s->n + k] = max ? max[k * n + k] : 0.0;
    }
    if (own_env.data)
      for (size_t j = 0; j < own.size(); ++j) to[2 * s->n + static_cast<long>(j)] = Own_Envelope_Value(own_env, i, own[j]);
  }
  Turn_Node(node, 1);
}

int Node_Kind(const Nachweis* v) { return v ? v->type_id : 0; }

// A node of the run is numbered by the verification's kind code and its
// result type, as the pile's output and the result graphics look it up
// (number / 100 = kind). Not by the library's result-node number: that
// folds every kind it does not know (the geotechnical 405 ... 472) into
// one, so the nodes of two verifications would carry the same number.
int Nwtreiber_Node_Number(const Nachweis* v, int type) { return 100 * Node_Kind(v) + type; }

// --- The list writers' surroundings ------------------------------------------

int Lager_Punkt(int i, int* id, double values[9]) {
  const float* v = Get_Point_Values(i);
  if (!v) return 0;
  *id = Get_Point_NW_Number(i);
  for (int k = 0; k < 9; ++k) values[k] = v[k];
  return 1;
}

int Achs_Punkt(int i, int* id, double* x) {
  const float* v = Get_Point_Values(i);
  if (!v) return 0;
  *id = Get_Point_NW_Number(i);
  *x = v[0];
  return 1;
}

template <int kKind>
int Lastfall_Anzahl() {
  const ResultNode* node = Nwtreiber_Find_Node(kKind, 2);
  return node ? node->rows : 0;
}

template <int kKind, int kN>
int Lastfall_Zeile(int j, int point, int* number, const char** label, double values[kN]) {
  const ResultNode* node = Nwtreiber_Find_Node(kKind, 2);
  if (!node || j < 0 || j >= node->rows || point < 0 || point >= node->components) return 0;
  *number = node->row_numbers[j];
  const auto* lc = static_cast<const Lastfall*>(node->row_objects[j]);
  *label = lc && lc->head.name ? lc->head.name : "";
  const double* v = node->row_values + static_cast<long>(j) * node->row_stride +
                    static_cast<long>(point) * node->layer_stride;
  for (int k = 0; k < kN; ++k) values[k] = k < node->layers ? v[k] : 0.0;
  return 1;
}

// The writers write into the detail-blocks file while the library runs.
void Bind_File() {
  FILE* f = Current_NWDP_File();
  if (Nwtreiber_State().seite && Nwtreiber_State().seite->kind == 2)
    Get_Nwl_Lager_Run().file = f;
  else
    Get_Nws_Achs_Run().file = f;
}

bool Rows_Wanted() { return !(NW_Switches() & 1) && Current_NWDP_File() && Run_NW_Count() > 0; }

bool Support_Side() { return Nwtreiber_State().seite && Nwtreiber_State().seite->kind == 2; }

// --- Hooks ---------------------------------------------------------------------------

int Hook_Point_Title(char* text, int size, int index, int list_number, int, const float*) {
  if (Support_Side())
    Format_Lager_Point_Name(text, size, list_number, index);
  else
    Format_Detail_Point_Name(text, size, index);
  return 1;
}

// A later library run of the calculation adds to the points the first one
// headed: their heading stands once.
int Hook_Point_Title_Empty(char* text, int size, int, int, int, const float*) {
  Empty_Text_Hook(text, size);
  return 1;
}

int Hook_Point_Block(int i) {
  if (Nwtreiber_State().run_flags & 0x10000) return 1;
  Bind_File();
  if (Support_Side()) {
    Write_Lagerangaben(i);
    return Write_Lager_Lastfall_Table(i);
  }
  Write_Querschnittsbeschreibung(i);
  return Write_Achs_Lastfall_Table(i);
}

int Hook_Point_Verification(int i, NachweisDaten* data, Nachweis* v, int a, int b) {
  Bind_File();
  if (Support_Side()) return Begin_Lager_Kombination_Table(i, data, v);
  Write_Nachweis_Heading(i, Node_Kind(v), data, v, a, b);
  return Begin_Achs_Kombination_Table(i, data, v);
}

int Hook_Point_Result(int i, const ExtremalMatrix* envelope, Nachweis* v, ExtrInfo* origins) {
  Bind_File();
  if (Support_Side()) return Write_Lager_Kombination_Extremes(i, envelope, v, origins);
  return Write_Achs_Kombination_Extremes(i, envelope, v, origins);
}

// The summaries of an axis point: opening and rows in the verification's
// protocol block (kinds with node operations), the summary of all
// verifications with the group result's block of the point.
int Hook_Summary_Begin(int i, NachweisDaten*, Nachweis* v, int, int) {
  Get_Nws_Achs_Run().file = NW_Protocol_Target();
  return Begin_Nachweis_Zusammenfassung(i, Node_Kind(v));
}

int Hook_Summary_Rows(int i, NachweisDaten*, Nachweis* v, int, int, int flags, int, const double*, const double*,
                      int node_count, const double* node_min, const double* node_max, ExtrInfo* origins) {
  Nws_Achs_Run& run = Get_Nws_Achs_Run();
  run.file = NW_Protocol_Target();
  run.node_min = node_min, run.node_max = node_max, run.node_count = node_count;
  const int r = Write_Nachweis_Zusammenfassung(i, flags, v, origins);
  run.node_min = run.node_max = nullptr, run.node_count = 0;
  return r;
}

int Hook_Summary_All(int i, int flags, const double* row, ExtrInfo* origins) {
  Get_Nws_Achs_Run().file = Current_NWDP_File();
  return Write_Zusammenfassung_Aller_Nachweise(i, flags, nullptr, origins, row);
}

// The rows of an envelope of an extreme set or group at every listed point.
template <typename Item>
void Envelope_Rows(const Nw_Result* r, Item* item,
                   int (*row)(int, int, int, const double*, Item*, const ExtrSlot*)) {
  if (!r || !r->holds_values || r->envelope < 0 || !Rows_Wanted()) return;
  Bind_File();
  const ExtremalMatrix env = Nw_Result_Envelope(r);
  const int n = env.components;
  for (int i = 0; i < Window_Point_Count() && i < r->n_pnt; ++i) {
    if (Get_Point_NW_Number(i) < 0) continue;
    const double* max = Get_Extremal_Max_Rows(&env, i);
    const double* min = Get_Extremal_Min_Rows(&env, i);
    for (int k = 0; k < n; ++k) {
      if (max) row(i, k, 1, max + k * n, item, Get_ExtrInfo_Slot(r->origins, i, k, 1));
      if (min) row(i, k, 0, min + k * n, item, Get_ExtrInfo_Slot(r->origins, i, k, 0));
    }
  }
}

// --- Phase operations: the defaults with the rows of the list, the nodes and
// the progress rows --------------------------------------------------------------

// The fire designs by the tabulated method keep their table in a design
// list of their own while the axis run computes them.
bool Fire_Kind(const Nachweis* v) {
  const int k = Node_Kind(v);
  return !Support_Side() && (k == 71 || k == 72 || k == 81 || k == 82);
}

// The sections' message slots of the verification under way (every
// section but the chain's closing record).
template <typename Fn>
void For_Each_Section_Slot(Fn fn) {
  for (Abschnitt* a = First_Abschnitt(); a && a->next; a = a->next)
    if (AbschnittData* d = Get_Abschnitt_Data(a)) fn(d);
}

int Ops_Init_Nachweis(NachweisDaten* data, Nachweis* v, void* user, int index) {
  Show_Nachweis_Row(v ? v->head.number : 0, v && v->head.name ? v->head.name : "");
  // The kinds of the axis points compute with the run's material factors.
  if (!Support_Side()) {
    Fill_Nachweis_Material_Record(data ? data : Get_Nachweis_Data(v));
    const int slot = Nwtreiber_State().result_slot;
    For_Each_Section_Slot([v, slot](AbschnittData* d) {
      Add_Section_Verification_Message(d, v ? v->head.number : 0, v && v->head.name ? v->head.name : "", slot);
    });
  }
  if (Fire_Kind(v)) Open_Bem_Oli(v->head.number, "Brandbemessung (tabellarisches Verfahren)");
  return Pvw_Init_Nachweis(data, v, user, index);
}

int Ops_Init_Lastkollektiv(NachweisDaten* data, Nachweis* v, Lastkollektiv* lk, void* user, int index) {
  Show_Nachweis_Lk_Row(v ? v->head.number : 0, lk ? lk->head.number : 0, lk && lk->head.name ? lk->head.name : "");
  return Pvw_Init_Lastkollektiv(data, v, lk, user, index);
}

// A group's own extreme set has the group's rows instead.
bool Nwtreiber_Group_Set(const Extremierung* set) { return set && (set->head.type & kExtr_Gruppe); }

int Ops_Init_Extremierung(NachweisDaten* data, Nachweis* v, Extremierung* set, void* user, int index) {
  if (Nwtreiber_Group_Set(set)) return 1;
  const int ok = Pvw_Init_Extremierung(data, v, set, user, index);
  Show_Nachweis_Ex_Row(v ? v->head.number : 0, set ? set->head.number : 0,
                       set && set->head.name ? set->head.name : "");
  return ok;
}

int Ops_Init_Gruppe(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* g, void* user, int index) {
  const int ok = Pvw_Init_LastkollektivGruppe(data, v, g, user, index);
  Show_Nachweis_Gen_Row(v ? v->head.number : 0, g ? g->head.number : 0, g && g->head.name ? g->head.name : "",
                        g ? Count_Gruppe_Lastkollektive(g) : 0);
  return ok;
}

int Ops_Init_Gruppen_Lastkollektiv(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* g, Lastkollektiv* lk,
                                   void* user, int index) {
  const int ok = Pvw_Init_LastkollektivGruppenLastkollektiv(data, v, g, lk, user, index);
  Show_Gen_Lk_Row(lk ? lk->head.number : 0);
  return ok;
}

int Ops_Exit_Lastkollektiv(NachweisDaten* data, Nachweis* v, Lastkollektiv* lk, Nw_Result* r, void* user,
                           int index) {
  Remove_Nachweis_Element_Row();
  if (lk && r && r->holds_values) {
    Store_Single(Nwtreiber_Node_Number(v, 11), v, lk->head.number, r);
    if (Rows_Wanted()) {
      Bind_File();
      for (int i = 0; i < Window_Point_Count() && i < r->n_pnt; ++i) {
        if (Get_Point_NW_Number(i) < 0) continue;
        const double* row = r->data + static_cast<long>(i) * r->stride + r->rows;
        const ExtrSlot* origin = r->origins ? Get_ExtrInfo_Extra_Slot(r->origins, i, 0) : nullptr;
        if (Support_Side())
          Lager_Kombination_Row(i, row, lk, origin);
        else
          Achs_Kombination_Row(i, row, lk, origin);
      }
    }
  }
  return Pvw_Exit_Lastkollektiv(data, v, lk, r, user, index);
}

int Ops_Exit_Extremierung(NachweisDaten* data, Nachweis* v, Extremierung* set, Nw_Result* r, void* user, int index) {
  if (!Nwtreiber_Group_Set(set)) Remove_Nachweis_Element_Row();
  if (set && !set->parent) {
    Store_Envelope(Nwtreiber_Node_Number(v, 7), v, set->head.number, r);
    Envelope_Rows<Extremierung>(r, set, Support_Side() ? &Lager_Extremierung_Row : &Achs_Extremierung_Row);
  }
  return Pvw_Exit_Extremierung(data, v, set, r, user, index);
}

int Ops_Exit_ExtremierungTotal(NachweisDaten* data, Nachweis* v, Extremierung* set, Nw_Result* r, void* user,
                               int index) {
  if (set && Count_Unterextremierungen(set) > 0)
    Store_Envelope(Nwtreiber_Node_Number(v, 7), v, set->head.number, r);
  return Pvw_Exit_ExtremierungTotal(data, v, set, r, user, index);
}

int Ops_Exit_Gruppe(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* g, Nw_Result* r, void* user, int index) {
  if (g) {
    Store_Envelope(Nwtreiber_Node_Number(v, 21), v, g->head.number, r);
    Envelope_Rows<LastkollektivGruppe>(r, g, Support_Side() ? &Lager_Gruppe_Row : &Achs_Gruppe_Row);
  }
  Remove_Gen_Lk_Row();
  Remove_Nachweis_Element_Row();
  return Pvw_Exit_LastkollektivGruppe(data, v, g, r, user, index);
}

int Ops_Exit_Nachweis(NachweisDaten* data, Nachweis* v, Nw_Result* r, void* user, int index) {
  Store_Envelope(Nwtreiber_Node_Number(v, 15), v, v ? v->head.number : 0, r);
  const int ok = Pvw_Exit_Nachweis(data, v, r, user, index);
  if (!Support_Side()) Add_Feuerwiderstandsklassen(Node_Kind(v), Nwtreiber_State().result_slot);
  Remove_Nachweis_Element_Row();
  if (Get_Bem_Oli_Stream().file) Close_Bem_Oli();
  ++Nwtreiber_State().result_slot;
  return ok;
}

int Hook_Point_Warning(int member, const float* values, int status, int verification, const char* kind_text,
                       int object_number) {
  const double x = values ? values[0] : 0.0;
  return Support_Side() ? Report_Lager_Nachweis_Error(member, x, status, verification, kind_text, object_number)
                        : Report_Objekt_Nachweis_Error(member, x, status, verification, kind_text, object_number);
}

// --- The two sides --------------------------------------------------------------------

// Without the collective pass (the nonlinear calculation switched off)
// there are no collective results: the collectives are superposed from the
// load cases then.
const Nachweis_Kind* Kind_Getter(int kind) {
  Seite* s = Nwtreiber_State().seite;
  if (!s) return nullptr;
  const bool per_collective = Is_Lk_Nachweistyp(kind) && Nwtreiber_Find_Node(s->kind, 3);
  const auto& bound = Nwtreiber_State().node_ops;
  const auto ops = bound.find(kind);
  if (s->kind != 1 || ops == bound.end() || !ops->second) return per_collective ? &s->lk_kind : &s->lf_kind;
  auto [at, made] = s->kinds.try_emplace(kind, s->lk_kind, s->lf_kind);
  if (made) at->second.first.node_ops = at->second.second.node_ops = ops->second;
  return per_collective ? &at->second.first : &at->second.second;
}

void Setup_Seite(Seite* s) {
  s->lf_source.n_lf = s->lk_source.n_lf = s->n;
  s->lf_source.Lastfall_Values = s->lk_source.Lastfall_Values = &Lastfall_Werte;
  s->lk_source.Lastkollektiv_Values = &Lastkollektiv_Werte;
  s->lf_source.Lastfall_Row_Values = s->lk_source.Lastfall_Row_Values = &Lastfall_Zeilen_Werte;
  s->lk_source.Lastkollektiv_Row_Values = &Lastkollektiv_Zeilen_Werte;
  s->lf_source.user = s->lk_source.user = s;
  s->ops = Pvw_Default_Ops;
  s->ops.Init_Nachweis = &Ops_Init_Nachweis;
  s->ops.Init_Lastkollektiv = &Ops_Init_Lastkollektiv;
  s->ops.Init_Extremierung = &Ops_Init_Extremierung;
  s->ops.Init_LastkollektivGruppe = &Ops_Init_Gruppe;
  s->ops.Exit_Lastkollektiv = &Ops_Exit_Lastkollektiv;
  s->ops.Exit_Extremierung = &Ops_Exit_Extremierung;
  s->ops.Exit_ExtremierungTotal = &Ops_Exit_ExtremierungTotal;
  s->ops.Exit_LastkollektivGruppe = &Ops_Exit_Gruppe;
  // A generated collective shows its progress row. The viewer files have
  // nothing per generated collective: without the exit phase a group folds
  // each of its collectives into its envelopes as it is read, instead of
  // keeping every collective's rows at every point.
  s->ops.Init_LastkollektivGruppenLastkollektiv = &Ops_Init_Gruppen_Lastkollektiv;
  s->ops.Exit_LastkollektivGruppenLastkollektiv = nullptr;
  s->ops.Exit_Nachweis = &Ops_Exit_Nachweis;
  for (Nachweis_Kind* k : {&s->lk_kind, &s->lf_kind}) {
    *k = Nachweis_Kind{};
    k->ops = &s->ops;
  }
  s->lk_kind.source = &s->lk_source;
  s->lf_kind.source = &s->lf_source;
  s->kinds.clear();
}

Seite& Lager_Seite() {
  static Seite s{2, "sys4.xtr", "NWLP.OLI", 9, kLagerWerte};
  return s;
}

Seite& Achs_Seite() {
  static Seite s{1, "sys2.xtr", "NWLS.OLI", 1, kAchsWerte};
  return s;
}

// Whatever the run leaves behind goes, also when an abort unwinds it: the
// detail-blocks file, the writers' surroundings, the hooks, the points and
// the verifications read back.
struct Nwtreiber_Guard {
  Nachweise* tree = nullptr;
  FILE* liro = nullptr;
  ~Nwtreiber_Guard() {
    if (Current_NWDP_File()) Close_And_Remove_NWDP();
    if (liro) std::fclose(liro);
    Set_Objekt_Liro_File(nullptr);
    Get_Stp_Quelle().check = nullptr;
    Get_Stp_Quelle().build = nullptr;
    if (Get_Bem_Oli_Stream().file) Close_Bem_Oli();
    Get_Nwl_Lager_Run() = Nwl_Lager_Run{};
    Get_Nws_Achs_Run() = Nws_Achs_Run{};
    Reset_App_Hooks();
    Get_App_Hooks().Point_Values_NW = nullptr;  // the reset keeps it
    Set_NW_List_File(nullptr);
    Clear_Detail_Records();
    Nwtreiber_State().knoten_umfang.clear();
    Free_Detail_Point_Tables();
    Free_Lastfall_Result_Arrays();
    Drop_Lk_Zeilen();
    if (tree) {
      if (Current_Nachweise() == tree) Set_Current_Nachweise(nullptr);
      Free_Nachweis_Param_Data(tree);
      Free_Nachweise(tree);
    }
    Nwtreiber_State().seite = nullptr;
  }
};

int Point_Of(void* user, int i, XtrPoint* out) {
  return static_cast<Seite*>(user)->kind == 2 ? Lager_Xtr_Point(i, out) : Achs_Xtr_Point(i, out);
}

int Pair_Of(void*, int i, int32_t out[2]) {
  const std::vector<int>& pairs = Nwtreiber_State().pairs;
  if (i < 0 || i >= static_cast<int>(pairs.size())) return 0;
  out[0] = pairs[static_cast<size_t>(i)];
  out[1] = i + 1;
  return 1;
}

// The points with a list of their own: every support point (the pile's
// supports are its special points); on the axis the detail points.
void Collect_Pairs(const Seite& s, int points) {
  std::vector<int>& pairs = Nwtreiber_State().pairs;
  pairs.clear();
  if (s.kind == 2) {
    for (int i = 0; i < points; ++i) pairs.push_back(i);
    return;
  }
  if (!Nwtreiber_State().detailpunkte || points <= 0) return;
  std::vector<double> xs(kMaxDetailpunkte);
  const int n = Nwtreiber_State().detailpunkte(xs.data(), kMaxDetailpunkte);
  for (int d = 0; d < n && d < kMaxDetailpunkte; ++d) {
    // The engine's result point at the detail point's x (the nearest; it
    // was handed to the engine as a point of its own).
    int best = -1;
    double distance = 0.0;
    for (int i = 0; i < points; ++i) {
      double x = 0.0, local = 0.0;
      Get_ClcBexa_Point_Info(i, &x, &local);
      const double dx = std::fabs(x - xs[static_cast<size_t>(d)]);
      if (best < 0 || dx < distance) best = i, distance = dx;
    }
    if (best >= 0 && distance <= kDetailpunktToleranz) pairs.push_back(best);
  }
}

Detail_Record Scope_Record(const Nwl_Auswahl& a) {
  Detail_Record r{};
  r.index = -1;
  for (int n = 0; n < 18; ++n) r.options[n] = a.s[n];
  return r;
}

// The node list that opens "4DETAILPOINTS": a count, then per node its
// number, a value count (at most 18) and the values. The support run's
// points know their node, not the run's node table, so the scopes are kept
// by number. Stops at the first line that does not scan.
void Read_Knoten_Umfang(FILE* in) {
  std::map<int, Nwl_Auswahl>& scopes = Nwtreiber_State().knoten_umfang;
  scopes.clear();
  std::rewind(in);
  int count = 0;
  if (!Find_Keyword_Line(in, "4DETAILPOINTS", 1) || std::fscanf(in, " %d", &count) != 1) return;
  Skip_Line(in);
  for (int k = 0; k < count; ++k) {
    int node = 0, values = 0;
    if (std::fscanf(in, " %d %d", &node, &values) != 2) return;
    Nwl_Auswahl a = Lager_Default_Auswahl();
    for (int n = 0; n < std::min(values, 18); ++n)
      if (std::fscanf(in, " %i", &a.s[n]) != 1) return;
    Skip_Line(in);
    scopes[node] = a;
  }
}

// The block of the side: the support run's nodes and points ("4DETAILPOINTS",
// three coordinates a point), the axis run's points ("2DETAILPOINTS", x).
void Read_Scope_Block(FILE* in, const Seite& s) {
  if (s.kind == 2) {
    Read_Lager_Detailpoints(in);
    return;
  }
  const Detail_Record fallback = Scope_Record(Achs_Default_Auswahl());
  std::rewind(in);
  Read_Detailpoints_Split(in, "2DETAILPOINTS", 1, &fallback, nullptr, 0, &fallback);
}

// The output selection of a listed point: its scope's 18 switches; a
// support point at a node point takes that node's scope.
int Scope_Selection(int i, Nwl_Auswahl* out) {
  const Seite* side = Nwtreiber_State().seite;
  if (side && side->kind == 2) {
    const std::map<int, Nwl_Auswahl>& scopes = Nwtreiber_State().knoten_umfang;
    const int node = Lager_Point_Node(i + Window_Point_Offset());
    const auto found = node > 0 ? scopes.find(node) : scopes.end();
    if (found != scopes.end()) {
      *out = found->second;
      return 1;
    }
  }
  const Detail_Record* r = Get_Detailpoint_Record(i);
  for (int n = 0; n < 18; ++n) out->s[n] = r->options[n];
  return 1;
}

int Calc_Seite(Seite& s) {
  // The load-case data of an earlier run go before anything is loaded.
  Free_Lastfall_Result_Arrays();
  Setup_Seite(&s);
  Nwtreiber_State().seite = &s;
  Nwtreiber_Guard guard;
  Set_Point_Value_Count(s.values_per_point);
  FILE* f = Open_Component_File(s.xtr, "rb");
  const int loaded = f && Load_Detail_Points(f);
  if (f) std::fclose(f);
  if (!loaded) {
    Add_Calc_Message(0, kCalcFehler, kNwtreiberLeseFehler);
    return 0;
  }
  s.lk_kind.n_pnt = s.lf_kind.n_pnt = Run_Point_Count();
  FILE* in = Open_Component_File("NWIN.TMP", "r");
  const int read = in && Read_Nachweise_Section(in, Current_Einwirkungen(), &guard.tree, &Kind_Getter, nullptr,
                                                nullptr, 0, 1);
  // The output scopes of the listed points; a point without one prints as
  // the side's default. A damaged block keeps what it read.
  if (read) Read_Scope_Block(in, s);
  if (in) std::fclose(in);
  if (!read) {
    Add_Calc_Message(0, kCalcFehler, kNwtreiberLeseFehler);
    return 0;
  }
  Set_Current_Nachweise(guard.tree);
  Index_Lk_Zeilen(guard.tree);
  Read_Lastfall_Result_Arrays(Nwtreiber_Find_Node(s.kind, 2));

  Reset_App_Hooks();
  App_Hooks& h = Get_App_Hooks();
  h.Point_Title = (Nwtreiber_State().run_flags & 0x10000) ? &Hook_Point_Title_Empty : &Hook_Point_Title;
  h.Point_Block_NW = &Hook_Point_Block;
  h.Point_Verification_NW = &Hook_Point_Verification;
  h.Point_Result_NW = &Hook_Point_Result;
  h.Nachweis_Filter = &Nachweis_Run_Filter;
  h.Point_Warning = &Hook_Point_Warning;
  if (s.kind == 2) {
    // The supports write no design summary of their group result.
    h.Begin_Gruppe_Result = [](Nw_Result*) { return 1; };
    h.End_Gruppe_Result = [](Nw_Result*) { return 1; };
    Nwl_Lager_Run& run = Get_Nwl_Lager_Run();
    run.point = &Lager_Punkt;
    run.lastfall_count = &Lastfall_Anzahl<2>;
    run.lastfall = &Lastfall_Zeile<2, kLagerWerte>;
    run.selection = &Scope_Selection;
    h.Point_Values_NW = nullptr;
  } else {
    h.Begin_Gruppe_Result = &Restore_Group_Result;
    h.End_Gruppe_Result = &Keep_Group_Result;
    h.Point_Detail_NW = &Hook_Summary_Begin;
    h.Point_Extremes_NW = &Hook_Summary_Rows;
    // The design kernels' lines per combination only where the point's
    // scope asks for them ("Nachweisprotokoll", "lastkombinationsweise").
    h.Point_Filter_NW = [](int i) { return Objekt_Summary_State(i); };
    h.Component_Name_NW = &Objekt_Component_Name;
    if (!(Nwtreiber_State().run_flags & 0x20000)) h.Point_Values_NW = &Hook_Summary_All;
    Nws_Achs_Run& run = Get_Nws_Achs_Run();
    run.option_word = Global_Option_Word();
    run.point = &Achs_Punkt;
    run.lastfall_count = &Lastfall_Anzahl<1>;
    run.lastfall = &Lastfall_Zeile<1, kAchsWerte>;
    run.selection = &Scope_Selection;
    // The sections of the points and the steel check on them; the steel
    // check reads the component's section exchange file, when there is one.
    Install_Objekt_Section_Provider();
    guard.liro = Open_Component_File("LIRO.EIN", "r");
    Set_Objekt_Liro_File(guard.liro);
  }
  // The first library run of a calculation begins the list; later ones add
  // to it.
  if (!(Nwtreiber_State().run_flags & 0x10000)) {
    Remove_Component_File(s.liste);
    Close_Component_List(Open_Component_File(s.liste, "w"), s.liste);
  }
  Set_NW_List_File(s.liste);
  Set_Gruppe_Values_Per_Point(s.kind == 1 ? 15 : 0);
  // Origin records serve the origin labels of the lists only; kept for
  // hundreds of axis points without a list they cost seconds.
  const int origin_switch = Get_Nachweis_Origin_Switch();
  Set_Nachweis_Origin_Switch(Run_NW_Count() > 0 ? 1 : 0);
  int ok = 0;
  if (Begin_Nachweis_Run(1)) {
    Select_Point_Window(0, Run_Point_Count());
    ok = Run_Point_Count() > 0 ? Calc_NachweisGruppe_Result() : 1;
    End_Nachweis_Run();
  }
  // The host's progress display ends with the verification results.
  Close_Progress();
  Set_Nachweis_Origin_Switch(origin_switch);
  return ok;
}

// Writes the side's exchange file of points (1 written, 0 not).
int Nwtreiber_Write_Xtr(Seite& s) {
  const int points = s.kind == 2 ? Get_ClcBexa_NumBoundCondPoints() : Get_ClcBexa_NumPoints();
  Collect_Pairs(s, points);
  int members = points;
  if (s.kind == 1) {
    members = 0;
    for (Abschnitt* a = First_Abschnitt(); a; a = a->next) ++members;
    members = members > 0 ? members - 1 : 0;
  }
  const XtrPointSource source{members,  points,   s.values_per_point, static_cast<int>(Nwtreiber_State().pairs.size()),
                              &Point_Of, &Pair_Of, &s};
  return Write_Xtr_Points(s.xtr, &source);
}

// Writes the side's exchange file of points for a run with these flags.
void Write_Seite(Seite& s, int run_flags) {
  Nwtreiber_State().run_flags = run_flags;
  Nwtreiber_State().result_slot = 0;
  Nwtreiber_Write_Xtr(s);  // a failed write shows when it is read
}

}  // namespace

int Read_Lager_Detailpoints(FILE* file) {
  if (!file) return 0;
  Read_Knoten_Umfang(file);
  std::rewind(file);
  const Detail_Record fallback = Scope_Record(Lager_Default_Auswahl());
  return Read_Detailpoints_Split(file, "4DETAILPOINTS", 3, &fallback, nullptr, 0, &fallback);
}

int Read_Lastfall_Result_Arrays(const ResultNode* node) {
  Free_Lastfall_Result_Arrays();
  if (!node || !node->row_values || !node->row_numbers) return 0;
  NwtreiberState& s = Nwtreiber_State();
  for (int r = 0; r < node->rows; ++r) s.lf_rows.emplace(node->row_numbers[r], r);
  s.lf_node = node;
  return 1;
}

void Free_Lastfall_Result_Arrays() {
  NwtreiberState& s = Nwtreiber_State();
  s.lf_node = nullptr;
  s.lf_rows.clear();
}

int Lastfall_Result_Zeile(int number) {
  const NwtreiberState& s = Nwtreiber_State();
  if (!s.lf_node) return -1;
  const auto at = s.lf_rows.find(number);
  return at == s.lf_rows.end() ? -1 : at->second;
}

int Nachweis_Run_Flags() { return Nwtreiber_State().run_flags; }
int Nachweis_Result_Slot() { return Nwtreiber_State().result_slot; }
void Set_Nachweis_Run_Flags(int flags) { Nwtreiber_State().run_flags = flags; }

int Nachweis_Run_Filter(Nachweis* v) {
  // This is the pile program (variants 6 and 7).
  return Is_Nachweis_In_Run(v && Is_Nachweis_Active(v) ? 1 : 0, v ? v->type_id : 0, Nwtreiber_State().run_flags, 6);
}

void Set_Achs_Detailpunkte(Achs_Detailpunkte_Fn fn) { Nwtreiber_State().detailpunkte = fn; }

void Set_Nachweisart_Node_Ops(int kind, Node_Ops* ops) {
  if (ops)
    Nwtreiber_State().node_ops[kind] = ops;
  else
    Nwtreiber_State().node_ops.erase(kind);
}

Node_Ops* Nachweisart_Node_Ops(int kind) {
  const auto& bound = Nwtreiber_State().node_ops;
  const auto at = bound.find(kind);
  return at == bound.end() ? nullptr : at->second;
}

void Set_Nachweis_Design_Error_Handler(Nachweis_Error_Handler handler) {
  Nwtreiber_State().design_error = handler;
}

int Report_Lager_Nachweis_Error(int section, double value, int flags, int a, const char* text, int b) {
  const int number = std::abs(section);
  AbschnittData* data = Get_AbschnittData_By_Nummer(number);
  const int slot = Nwtreiber_State().result_slot;
  // The error is the verification's result: never "ja" in the summary's ok
  // column beside it.
  if (data && data->messages && slot >= 0 && slot < data->message_count) {
    Add_Unique_Message(&data->messages[slot], "╬bAllgemeiner Fehler");
    data->messages[slot].valid = 0;
  }
  Add_Calc_Message(6998, kCalcWarnung, "%d %s %d %d %.2f %d", a, text ? text : "", b, number, value,
                   (flags >> 24) & 0xF);
  return 1;
}

int Forward_Design_Error(int section, double value, int level, int a, const char* text, int b) {
  const Nachweis_Error_Handler handler = Nwtreiber_State().design_error;
  return handler ? handler(section, value, level, a, text, b) : 0;
}

int Report_Objekt_Nachweis_Error(int section, double value, int flags, int a, const char* text, int b) {
  if ((flags & 0x80) && Forward_Design_Error(std::abs(section), value, (flags >> 24) & 0xF, a, text, b)) return 1;
  // The second handler (0x800000) accepts nothing.
  return Report_Lager_Nachweis_Error(section, value, flags, a, text, b);
}

void Add_Feuerwiderstandsklassen(int kind, int slot) {
  const int art = Nachweistyp_Art(kind);
  if (art != 11 && art != 17) return;
  For_Each_Section_Slot([slot](AbschnittData* d) { Add_Feuerwiderstandsklasse(d, slot); });
}

int Restore_Group_Result(Nw_Result* group) {
  ResultNode* kept = Nwtreiber_Find_Node(1, 5);
  if (!kept) return 1;
  if (group && !group->holds_values) {
    const ResultMatrix to = Nw_Result_Rows(group);
    if (to.data) {
      for (int i = 0; i < to.rows && i < kept->components; ++i) {
        const double* from = kept->row_values + static_cast<long>(i) * kept->layer_stride;
        for (int k = 0; k < to.columns && k < kept->layers; ++k) to.data[static_cast<long>(i) * to.stride + k] = from[k];
        if (group->flags) group->flags[i] = kept->flags[i];
      }
      group->holds_values = 1;
    }
  }
  Free_Result_Node(kept);
  return 1;
}

int Keep_Group_Result(Nw_Result* group) {
  const int written = Write_Gruppe_Result_Default(group);
  if (!group || !group->holds_values) return written;
  const ResultMatrix from = Nw_Result_Rows(group);
  if (!from.data) return written;
  if (ResultNode* old = Nwtreiber_Find_Node(1, 5)) Free_Result_Node(old);
  ResultNode* node = Create_Result_Node(1, 5, from.rows, 1, 2, from.columns, 1);
  if (!node) return written;
  for (int i = 0; i < from.rows; ++i) {
    const float* v = Get_Point_Values(i);
    node->extra_values[i] = v ? v[0] : 0.0;
    node->extra_values[node->components + i] = Get_Point_NW_Number(i);
    node->flags[i] = group->flags ? group->flags[i] : 0;
    double* to = node->row_values + static_cast<long>(i) * node->layer_stride;
    for (int k = 0; k < from.columns; ++k) to[k] = from.data[static_cast<long>(i) * from.stride + k];
  }
  Or_Result_Node_Flags(node);
  return written;
}

void Turn_Achs_Werte(double* v, int n, int envelope) {
  if (!v || n < 13) return;
  for (const int a : {8, 11}) {
    const int b = a + 1;
    if (!envelope) {
      const double old_a = v[a];
      v[a] = -v[b];
      v[b] = old_a;
      continue;
    }
    double* min = v;
    double* max = v + n;
    const double max_a = max[a], min_a = min[a];
    max[a] = -min[b];
    min[a] = -max[b];
    max[b] = max_a;
    min[b] = min_a;
  }
}

int Calc_Lastfall_Nachweise() { return Calc_Seite(Lager_Seite()); }
int Calc_Objekt_Nachweise() { return Calc_Seite(Achs_Seite()); }

int Write_Sys4_Xtr() { return Nwtreiber_Write_Xtr(Lager_Seite()); }
int Write_Sys2_Xtr() { return Nwtreiber_Write_Xtr(Achs_Seite()); }

int Run_Lastfall_Nachweise(int run_flags) {
  Write_Seite(Lager_Seite(), run_flags);
  return Calc_Lastfall_Nachweise();
}

int Run_Objekt_Nachweise(int run_flags) {
  Install_Nachweisart_Tabelle();
  Write_Seite(Achs_Seite(), run_flags);
  // The design kernels find a point's section through the registered set;
  // it goes with the run.
  struct Set_Guard {
    ~Set_Guard() { Free_Detail_Sets(); }
  } sets;
  Register_Achs_Detailpoints();  // without room the kernels find no section
  return Calc_Objekt_Nachweise();
}

int Register_Achs_Detailpoints() {
  const Detail_Set_Template set{kAchsDetailSet, 1, nullptr, nullptr, 0};
  if (!Define_Detail_Sets(1, &set)) return 0;
  // A section's point maps a relative position onto itself; one per record
  // of the chain, the closing one too.
  int ok = 1;
  For_Each_Abschnitt(
      [](Abschnitt*, int a, void* context) {
        static const float origin = 0.0F, unit = 1.0F;
        if (Set_Set_Point(kAchsDetailSet, a, a, &origin, &unit, nullptr)) return 1;
        *static_cast<int*>(context) = 0;
        return 0;
      },
      &ok, 0);
  if (!ok) return 0;
  for (int i = 0; i < Get_ClcBexa_NumPoints(); ++i) {
    double local = 0.0;
    int index = -1;
    if (!Find_Abschnitt_At_ResultPoint(i, nullptr, &local, &index)) continue;
    const float relative = static_cast<float>(local);
    if (!Add_Detailpoint(kAchsDetailSet, index, i, &relative, nullptr)) return 0;
  }
  return 1;
}

Abschnitt* Find_Abschnitt_At_Detailpoint(int n, double* relative, double* x) {
  int element = -1;
  float stored = 0.0F;
  if (!Get_Detailpoint(kAchsDetailSet, n, &element, &stored, nullptr)) return nullptr;
  Abschnitt* a = Get_Abschnitt_By_Index(element);
  if (!a) return nullptr;
  if (relative) *relative = stored;
  if (x) *x = a->start_x + stored * a->length;
  return a;
}

double Get_Detailpoint_X(int n) {
  double x = 0.0;
  return Find_Abschnitt_At_Detailpoint(n, nullptr, &x) ? x : -1.0;
}

int Get_Detailpoint_Abschnittsnummer(int n) {
  const Abschnitt* a = Find_Abschnitt_At_Detailpoint(n, nullptr, nullptr);
  return a ? a->number : -1;
}

AbschnittData* Get_Detailpoint_AbschnittData(int n) {
  return Get_Abschnitt_Data(Find_Abschnitt_At_Detailpoint(n, nullptr, nullptr));
}
