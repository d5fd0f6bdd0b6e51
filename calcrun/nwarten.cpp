#include "calcrun/nwarten.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "Wendrat/holzlauf.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcprep.h"
#include "calcrun/clcrun.h"
#include "calcrun/nwstab.h"
#include "calcrun/nwtreiber.h"
#include "calcrun/stahltxt.h"
#include "calcrun/stbsolmek.h"
#include "pfahl1/pfh_nwclc.h"
#include "pfahl1/pfhquer.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwnode.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/results/nwrun.h"
#include "tarvextr/results/nwsect.h"
#include "stbem/stbfr_15.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/section/xsolmek.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/querschnitt.h"
#include "vank/rckern.h"
#include "vank/stbnwerg.h"
#include "vank/stbnwpkt.h"
#include "vuklib/ptrarr.h"
#include "vuklib/vukparam.h"

namespace {

// Bits of a collective's type that mark an accidental or earthquake
// situation.
constexpr int kNachweisartAussergewoehnlich = 0x100000 | 0x200000;

// Own values of the steel check record.
enum { kStpSigmaMin, kStpSigmaMax, kStpTau, kStpSigmaV, kStpSigmaEl, kStpUEl, kStpUPl, kStpCtOO, kStpCtO, kStpU };

std::vector<Nachweisart_Zeile> Make_Tabelle() {
  const RC_Nachweis_Texts* rc = Get_RC_Nachweis_Texts();
  auto rc_row = [rc](int count) {
    return Nachweisart_Zeile{count, &Rc_Nachweis_Driver, nullptr, nullptr, &Rc_Merge_Zustand, rc, &Rc_Zustandsflags,
                             &Rc_Extremwerte};
  };
  auto timber = [](int count) {
    return Nachweisart_Zeile{count, nullptr, &Timber_Kombination_Check, &Timber_Kollektiv_Check, &Timber_Extremal_Check,
                             nullptr};
  };
  return {rc_row(11), rc_row(26), rc_row(14), rc_row(14), rc_row(28), rc_row(17), rc_row(27), rc_row(19), rc_row(23),
          Nachweisart_Zeile{10, &Steel_Nachweis_Driver, nullptr, nullptr, &Steel_Extremal_Check, nullptr},
          timber(1), timber(9), timber(11), timber(9), timber(9), timber(17)};
}

// The kind codes whose results each row handles (row 0 and 10: none).
const std::vector<std::vector<int>>& Zeilen_Arten() {
  static const std::vector<std::vector<int>> kinds{
      {},
      {1, 9},
      {2},
      {3},
      {31, 39, 41, 49, 51, 61, 69, 71, 81},
      {32, 42, 62},
      {33, 43, 63},
      {34, 44, 64},
      {7, 8, 37, 38, 47, 48, 67, 68, 72, 82},
      {11, 12, 211, 212},
      {},
      {121, 125, 221, 225},
      {122},
      {123},
      {124, 224},
      {222}};
  return kinds;
}

struct NachweisartState {
  bool ready = false;
  Node_Ops descriptors[kNachweisartDescriptors]{};
};
NachweisartState g_nachweisart;
void Nachweisart_Reset_State() { g_nachweisart = NachweisartState{}; }
const int kNachweisartResetRegistered = Register_State_Reset(&Nachweisart_Reset_State);

void Refresh_Descriptors() {
  const Nachweisart_Zeile* rows = Nachweisart_Tabelle();
  for (int i = 0; i < kNachweisartDescriptors; ++i) {
    const Nachweisart_Zeile& z = rows[i % kNachweisartZeilen];
    Node_Ops& d = g_nachweisart.descriptors[i];
    d = Node_Ops{};
    d.n_nw = z.count;
    d.Node_Data = z.driver;
    d.Extremierung_Node = z.row_check;
    d.Lastkollektiv_Node = z.collective_check;
    d.Store_Node = z.extremal;
    d.Check_Row = z.row_flags;
    d.Check_Point = z.point_finish;
  }
  g_nachweisart.ready = true;
}

bool Is_Descriptor(const Node_Ops* ops) {
  return ops >= g_nachweisart.descriptors && ops < g_nachweisart.descriptors + kNachweisartDescriptors;
}

bool Nachweisart_In(int kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The eight internal forces of a state among the axis components: N, Q┴,
// QË, T, M┴, MË, the bimoment and the secondary torsion moment.
// A profile whose axes the run exchanged is checked in its own axes, as
// its nodes are stored.
void Steel_Forces(const double* row, double forces[8]) {
  static const int kAt[8] = {7, 8, 9, 10, 11, 12, 13, 15};
  double v[16] = {};
  if (row) std::copy_n(row, 16, v);
  if (Profil_Achsen_Getauscht()) Turn_Achs_Werte(v, 16, 0);
  for (int k = 0; k < 8; ++k) forces[k] = v[kAt[k]];
}

int Steel_Check(const NachweisDaten* data, int point, int accidental, const double* row, double* out) {
  if (point == 0) Create_Stp_Oli();
  const Nws_Achs_Run& run = Get_Nws_Achs_Run();
  const Stp_Quelle& source = Get_Stp_Quelle();
  if (!out || !run.section_class || run.section_class(point) != 2 || !source.check) return 0;
  double factor = 1.0;
  if (data && data->n > 0 && data->values) {
    factor = data->values[0];
    if (accidental && data->n > 1 && data->values[1] > 0) factor = data->values[1];
  }
  double forces[8];
  Steel_Forces(row, forces);
  double r[7] = {};  // σmax, σmin, τ, σv, utilisation, the c/t ratios
  const int flags = source.check(data, point, accidental, forces, factor, r);
  out[kStpSigmaMax] = r[0];
  out[kStpSigmaMin] = r[1];
  out[kStpTau] = r[2];
  out[kStpSigmaV] = r[3];
  const bool elastic = flags & kStp_Elastic, plastic = flags & kStp_Plastic, ct = flags & kStp_Ct_Checked;
  out[kStpSigmaEl] = elastic ? r[4] : 0.0;
  out[kStpUEl] = elastic ? r[4] : 0.0;
  out[kStpUPl] = plastic ? r[4] : 0.0;
  out[kStpCtOO] = ct ? r[5] : 0.0;
  out[kStpCtO] = ct ? r[6] : 0.0;
  out[kStpU] = std::max({r[4], out[kStpCtOO], out[kStpCtO]});
  // The state's utilisation closes its lines in the point's protocol.
  Write_NW_Max_Ausnutzung(point, out[kStpU]);
  return flags;
}

void Keep_Origin(ExtrInfo* origins, ExtrInfo* kept_origins, int point, int component, int index) {
  const ExtrSlot* from = Get_ExtrInfo_Slot(origins, point, component, 1);
  ExtrSlot* to = Get_ExtrInfo_Extra_Slot(kept_origins, point, index);
  if (from && to) Copy_ExtrInfo_Slot(from, to, 1.0);
}

void Rc_Meldung(int number, int kind, const char* text) { Add_Calc_Message(number, kind, "%s", text); }

}  // namespace

Stb_Nachweis Rc_Typdaten(const NachweisDaten* data) {
  Stb_Nachweis nw{data ? data->kind : 0, {}, {}};
  const int n_factors = data && data->values ? std::clamp(data->n, 0, 10) : 0;
  const int n_settings = data && data->ints ? std::clamp(data->c, 0, 7) : 0;
  for (int i = 0; i < n_factors; ++i) nw.factors[i] = data->values[i];
  for (int i = 0; i < n_settings; ++i) nw.settings[i] = data->ints[i];
  if (Nachweise* tree = Current_Nachweise())
    for (int i = 0; i < tree->items.count; ++i) {
      const Nachweis* v = static_cast<const Nachweis*>(PtrArr_Get(&tree->items, i));
      if (v && data && Get_Nachweis_Data(v) == data) {
        nw.number = v->head.number;
        break;
      }
    }
  return nw;
}

namespace {

// The kind's own values per state.
int Rc_Eigene_Werte(const NachweisDaten* data) {
  const Node_Ops* ops = data ? Nachweisart_Node_Ops(data->kind) : nullptr;
  return ops ? ops->n_nw : 0;
}

// The row of the point's envelope that the merge gets: the library folds a
// point's MIN rows and then its MAX rows in order, point by point, so the
// row's place counts up while verification and point stay the same; it is
// the row's origin slot among the point's MIN and MAX slots.
struct Rc_Merge_Folge {
  const NachweisDaten* data = nullptr;
  int point = -1;
  int row = 0;
};
Rc_Merge_Folge g_rc_merge;
const int kRcMergeReset = Register_State_Reset([] { g_rc_merge = Rc_Merge_Folge{}; });

}  // namespace

void Install_Rc_Umgebung() {
  Begin_Stb_Lauf();
  g_rc_merge = Rc_Merge_Folge{};
  Stbnw_Setup& setup = Stbnw_Setup_State();
  setup.message = &Rc_Meldung;
  // Every design section carries its general cross-section.
  setup.build_solmek = &Build_Solmek_Querschnitt_Default;
  setup.delete_solmek = &Delete_Querschnitt;
  // The state II verification and stiffness analyse their sections here.
  Install_Zustand2_Dienste();
  Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
  u.point_count = &Run_Point_Count;
  // The axis points as the run registered them.
  u.section_of_point = [](int k, double* local) { return Find_Abschnitt_At_Detailpoint(k, local, nullptr); };
  u.progress = [](int point, int count) { Show_Nachweispunkt_Row(point, count); };
  u.point_done = [](int point, int count) { Remove_Nachweispunkt_Row(point, count); };
  u.show = [](const char* text) { Show_Calc_Message(3, 1, text); };
  u.fatal = [] { Abort_Calc(); };
  u.request_abort = &Request_Calc_Abort;
  // The pile's checks design its reinforcement (its list reports the steel
  // required over the base reinforcement): a design is no failed check.
  u.designs_reinforcement = 1;
  // The governing point's section and position for the warning on
  // compression reinforcement.
  u.lastfall_result = [](int k, double* value) {
    const float* v = Get_Point_Values(k);
    if (!v) return 0;
    if (value) *value = v[0];
    return std::abs(Get_Point_Member(k));
  };
  // A listed point's design lines go into its block of the verification list.
  u.protocol = [](int k) -> FILE* { return Begin_NW_Protocol_Masked(k, 0x2) ? NW_Protocol_Target() : nullptr; };
  // Each state's lines are headed by its collective or its extreme set's row.
  u.state_header = [](int k, int component, int side, const void* origin) {
    void* o = const_cast<void*>(origin);
    if (!o) return;
    if (component < 0)
      Print_Lastkollektiv_Header(k, static_cast<Lastkollektiv*>(o));
    else
      Print_Extremierung_Header(k, component, side, static_cast<Extremierung*>(o));
  };
  // The first failed point of the run is offered as a detail point.
  u.design_error = [](int k) {
    const float* v = Get_Point_Values(k);
    if (v && Pfh_Design_Error_X() <= -1.0) Pfh_Design_Error_X() = v[0];
  };
}

const Nachweisart_Zeile* Nachweisart_Tabelle() {
  static const std::vector<Nachweisart_Zeile> rows = Make_Tabelle();
  return rows.data();
}

int Objekt_Result_Type_Filter(int kind) {
  if (!g_nachweisart.ready) Refresh_Descriptors();
  const int k = Normalize_Nachweistyp(kind);
  if (k == 1) return 17;
  if (k == 2) return 18;
  if (k == 3) return 19;
  if (k == 9) return 1;
  if (Nachweisart_In(k, {39, 49, 69})) return 4;
  if (Nachweisart_In(k, {7, 8, 37, 38, 47, 48, 67, 68, 72, 82})) return 8;
  if (Nachweisart_In(k, {31, 41, 51, 61, 71, 81})) return 20;
  if (Nachweisart_In(k, {32, 42, 62})) return 21;
  if (Nachweisart_In(k, {33, 43, 63})) return 22;
  if (Nachweisart_In(k, {34, 44, 64})) return 23;
  if (Nachweisart_In(k, {11, 12, 211, 212})) return 25;
  if (k == 125) return 11;
  if (k == 121) return 27;
  if (k == 122) return 28;
  if (k == 123) return 29;
  if (k == 124) return 30;
  if (k == 222) return 31;
  return -1;
}

Node_Ops* Nachweisart_Descriptor(int index) {
  if (index < 0 || index >= kNachweisartDescriptors) return nullptr;
  if (!g_nachweisart.ready) Refresh_Descriptors();
  return &g_nachweisart.descriptors[index];
}

void Install_Nachweisart_Tabelle() {
  Install_Rc_Umgebung();
  Refresh_Descriptors();
  for (const std::vector<int>& kinds : Zeilen_Arten())
    for (int kind : kinds) {
      Node_Ops* bound = Nachweisart_Node_Ops(kind);
      if (bound && !Is_Descriptor(bound)) continue;  // a driver's own
      Set_Nachweisart_Node_Ops(kind, Nachweisart_Descriptor(Objekt_Result_Type_Filter(kind)));
    }
}

// --- Reinforced concrete -------------------------------------------------------

int Rc_Nachweis_Driver(NachweisDaten* data, int point, Nachweis_Layout* table) {
  if (!table) return 0;
  Stb_Nachweis nw = Rc_Typdaten(data);
  // The point's messages go to the sections' entry of this verification.
  Stbnw_Setup_State().entry = Nachweis_Result_Slot();
  const int n_factors = data && data->values ? std::clamp(data->n, 0, 10) : 0;
  const int n_settings = data && data->ints ? std::clamp(data->c, 0, 7) : 0;
  std::vector<Rc_Kernel_Row> rows;
  for (const Layout_Block& b : table->blocks)
    for (int k = std::max(b.first_row, 0); k < b.first_row + b.n_rows && k < static_cast<int>(table->rows.size());
         ++k) {
      Layout_Row& r = table->rows[static_cast<size_t>(k)];
      if (!r.pair || !r.pair[0]) continue;
      // The block's object (extreme set, collective, group) starts with its
      // head, whose type carries the design situation.
      const int type = b.owner ? static_cast<const VUKParam*>(b.owner)->type : 0;
      const int n_node = table->n_nw;
      rows.push_back(Rc_Kernel_Row{r.component, r.state, r.values, r.node, &r.pair[1], n_node, r.owner,
                                   (type & kExtr_Accidental) ? 1 : 0, (type & kExtr_Earthquake) ? 1 : 0});
    }
  // While the design runs its extreme sets' headings name the components.
  App_Hooks& hooks = Get_App_Hooks();
  const app_hooks::Component_Name names = hooks.Component_Name_NW;
  hooks.Component_Name_NW = [](int key, int, void*) { return Get_Stb_Komponentenname(key); };
  const int result = Run_Nachweis_Kernel(&nw, point, rows.data(), static_cast<int>(rows.size()));
  hooks.Component_Name_NW = names;
  // The driver may correct settings and take the annex's factors.
  for (int i = 0; i < n_factors; ++i) data->values[i] = nw.factors[i];
  for (int i = 0; i < n_settings; ++i) data->ints[i] = nw.settings[i];
  return result;
}

int Rc_Merge_Zustand(int merge, NachweisDaten* data, int point, const double* node_row, double* group_row,
                     ExtrInfo* origins, ExtrInfo* group_origins) {
  // A group result without a row of the point's values (the supports' run)
  // has nothing to fold into.
  if (!node_row || !group_row || Gruppe_Values_Per_Point() < kStbPunktZeile) return 0;
  (void)kRcMergeReset;
  Rc_Merge_Folge& f = g_rc_merge;
  f.row = data == f.data && point == f.point ? f.row + 1 : 0;
  f.data = data, f.point = point;
  const Stb_Nachweis nw = Rc_Typdaten(data);
  unsigned taken = 0;
  const int status = Merge_Stb_Zustand(merge, &nw, point, node_row, Rc_Eigene_Werte(data), group_row, &taken);
  // A value the row set or replaced takes the row's origin.
  if (origins && group_origins)
    for (int r = 0; r < kStbPunktZeile; ++r) {
      if (!(taken & 1u << r)) continue;
      ExtrSlot* slot = Get_ExtrInfo_Extra_Slot(group_origins, point, r);
      if (!slot) continue;
      Clear_ExtrInfo_Slot(slot);
      Add_Nachweis_Origin(slot, origins, point, f.row);
    }
  return status;
}

int Rc_Zustandsflags(NachweisDaten* data, int point, int* flags, double* node_row) {
  if (!node_row) return 0;
  const Stb_Nachweis nw = Rc_Typdaten(data);
  return Eval_Stb_Zustandsflags(&nw, point, flags ? static_cast<uint32_t>(*flags) : 0u, node_row,
                                Rc_Eigene_Werte(data));
}

int Rc_Extremwerte(NachweisDaten* data, int point, int* flags, int n_nw, double* min_block, double* max_block) {
  const Stb_Nachweis nw = Rc_Typdaten(data);
  double x = 0.0;
  const AbschnittData* section = Find_Nachweispunkt_Abschnitt(point, nullptr, &x);
  const double area = section ? Get_Abschnitt_Flaeche_At(section, x) : 0.0;
  return Finish_Stb_Extremwerte(&nw, point, flags ? static_cast<uint32_t>(*flags) : 0u, n_nw, min_block, max_block,
                                area);
}

// --- Steel ------------------------------------------------------------------------

int Steel_Nachweis_Driver(NachweisDaten* data, int point, Nachweis_Layout* table) {
  if (!table) return 0;
  for (Layout_Row& r : table->rows) {
    if (!r.pair || !r.pair[0]) continue;
    const int flags = r.component < 0
                          ? Steel_Kollektiv_Check(data, point, r.values, r.node, static_cast<Lastkollektiv*>(r.owner),
                                                  r.origin)
                          : Steel_Kombination_Check(data, point, r.component, r.state, r.values, r.node,
                                                    static_cast<Extremierung*>(r.owner), r.origin);
    r.pair[1] |= flags;
  }
  return 1;
}

int Steel_Kollektiv_Check(NachweisDaten* data, int point, const double* row, double* out, Lastkollektiv* collective,
                          const ExtrSlot*) {
  const int accidental = collective && (collective->head.type & kNachweisartAussergewoehnlich) ? 1 : 0;
  Print_Lastkollektiv_Header(point, collective);
  return Steel_Check(data, point, accidental, row, out);
}

int Steel_Kombination_Check(NachweisDaten* data, int point, int component, int state, const double* row,
                            double* out, Extremierung* set, const ExtrSlot*) {
  if (component < 7 || component > 15) return 0;
  const int accidental = set && (set->head.type & kNachweisartAussergewoehnlich) ? 1 : 0;
  Print_Extremierung_Header(point, component, state, set);
  return Steel_Check(data, point, accidental, row, out);
}

int Steel_Extremal_Check(int merge, NachweisDaten*, int point, const double* node_row, double* kept,
                         ExtrInfo* origins, ExtrInfo* kept_origins) {
  if (!node_row || !kept) return 256;
  // The kept value and its origin index: U(el) 11, U(pl) 12, the c/t ratios
  // 13 and 14, U 10.
  static const int kValue[5] = {kStpUEl, kStpUPl, kStpCtOO, kStpCtO, kStpU};
  static const int kOrigin[5] = {11, 12, 13, 14, 10};
  for (int j = 0; j < 5; ++j) {
    const int k = kValue[j];
    if (merge && !(node_row[k] > kept[k])) continue;
    kept[k] = node_row[k];
    Keep_Origin(origins, kept_origins, point, k, kOrigin[j]);
  }
  return 256;
}

// --- Timber -----------------------------------------------------------------------

int Timber_Check_Active(int kind, int point) { return Holz_Nachweis_Aktiv(kind, point); }

namespace {

// What the run hands the timber check of a state: the partial factor and
// k_mod that the verification management put into the collective's or the
// extreme set's parameters ({γ_M, k_mod, ...}), the deformation part of an
// extreme set (its first integer) and the verification's stress factor.
Holz_Laufdaten Timber_Laufdaten(const NachweisDaten* data, const VUKParamBlock* params) {
  Holz_Laufdaten l;
  if (data && data->n > 0 && data->values && data->values[0] > 0) l.faktor = data->values[0];
  if (params && params->doubles && params->n_doubles >= 2) {
    l.gamma_m = params->doubles[0];
    l.k_mod = params->doubles[1];
  }
  if (params && params->ints && params->n_ints >= 1 && params->ints[0] >= 1 && params->ints[0] <= 3)
    l.teil = params->ints[0];
  return l;
}

// A sub extreme set takes the parameters of the first set up its chain that
// has any.
const VUKParamBlock* Timber_Set_Params(const Extremierung* set) {
  for (const Extremierung* e = set; e; e = e->parent)
    if (e->params.n_ints > 0 || e->params.n_doubles > 0) return &e->params;
  return nullptr;
}

int Timber_Check(int kind, int point, const double* row, double* node_row, const Holz_Laufdaten& lauf) {
  double r[kHolzLaufErgebnisse] = {};
  const int bits = Holz_Nachweis_Pruefen(kind, point, row, &lauf, r);
  if (node_row) std::copy_n(r, kHolzLaufErgebnisse, node_row);
  return bits;
}

}  // namespace

int Timber_Kombination_Check(NachweisDaten* data, int point, int component, int state, const double* row,
                             double* node_row, Extremierung* set, const ExtrSlot*) {
  const int kind = data ? data->kind : 0;
  const bool deflection = Nachweisart_In(kind, {122, 123, 222});
  if (deflection ? (component < 1 || component > 2) : (component < 7 || component > 12)) return 0;
  if (!Timber_Check_Active(kind, point)) return 0;
  Print_Extremierung_Header(point, component, state, set);
  return Timber_Check(kind, point, row, node_row, Timber_Laufdaten(data, Timber_Set_Params(set)));
}

int Timber_Kollektiv_Check(NachweisDaten* data, int point, const double* row, double* node_row,
                           Lastkollektiv* collective, const ExtrSlot*) {
  const int kind = data ? data->kind : 0;
  if (!Timber_Check_Active(kind, point)) return 0;
  Print_Lastkollektiv_Header(point, collective);
  return Timber_Check(kind, point, row, node_row, Timber_Laufdaten(data, collective ? &collective->params : nullptr));
}

int Timber_Extremal_Check(int merge, NachweisDaten*, int point, const double* node_row, double* kept,
                          ExtrInfo* origins, ExtrInfo* kept_origins) {
  if (!node_row || !kept || (merge && !(node_row[0] > kept[0]))) return 0;
  kept[0] = node_row[0];
  Keep_Origin(origins, kept_origins, point, 0, 10);
  return 0x100000;
}
