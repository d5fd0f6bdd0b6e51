/*
 * Keeps the pile's extension record of a load case and prepares the load cases for a calculation.
 * The record is reached through an ops table that the install step registers together with the
 * hook answering factor requests. The preparation functions are per-load-case callbacks that
 * return 1 and pass results on through an accumulator or the file's state. Their order matters:
 * init, collect, then propagate situations; reset, mark, then assign categories; renumber ids, and
 * later restore them. A table of padded names shares the same state, which the state reset frees.
 */
#include "pfahl1/pfh_lfstr.h"

#include <cstring>

#include "bexalib/load.h"
#include "geotech/din1054lf.h"
#include "itools/ombu.h"
#include "itools/typdata.h"
#include "pfahl1/pfahl.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

constexpr const char* kSourceTag = "pfh_lfstr";
constexpr const char* kMissingName = "?????";
constexpr int kCategories = 100;
constexpr int kFirstAccidentalCategory = 30;
constexpr int kLastAccidentalCategory = 39;
// Verification kinds of the buckling check in state II: the imperfection
// load cases take part only there.
constexpr int kBucklingKind1 = 37;
constexpr int kBucklingKind2 = 47;
constexpr int kImperfectionAction = -1;

// Both buffers are owned here. names holds name_count entries of name_size bytes each; saved_ids
// holds saved_count old ids, of which the first "restored" ones have already been given back.
struct LfState {
  // Name table.
  char* names = nullptr;
  long names_bytes = 0;
  int name_count = 0;
  int name_size = 0;
  int name_capacity = 0;
  // Preparation.
  Lastfall* first_permanent = nullptr;
  int* saved_ids = nullptr;
  int saved_count = 0;
  int saved_capacity = 0;
  int restored = 0;
  int category_free[kCategories] = {};
  void Reset() {
    // The buffers are freed first, since the assignment below overwrites the pointers to them.
    Tool_Free(&names);
    Tool_Free(&saved_ids);
    *this = LfState{};
  }
};
LfState g_pfh_lfstr_state;
const int kPfhLfstrRegistered = Register_State_Reset([] { g_pfh_lfstr_state.Reset(); });

void* Ops_Create(void* load_case) { return New_PfhLastfall(static_cast<Lastfall*>(load_case)); }
void Ops_Free(void* data, const Einw_Type_Ops* ops) { Free_PfhLastfall(static_cast<PfhLastfall*>(data), ops); }
void* Ops_Read(FILE* file, void* load_case) { return Read_PfhLastfall(file, static_cast<Lastfall*>(load_case)); }
int Ops_Write(FILE* file, void* data, const Einw_Type_Ops* ops) {
  return Write_PfhLastfall(file, static_cast<const PfhLastfall*>(data), ops);
}

void Set_Defaults(PfhLastfall* r) {
  *r = PfhLastfall{};
  // The kinds are bits: 1 for ordinary actions, 2 for accidental and 4 for earthquake ones, as set
  // in Init_Lastfall_Situations.
  r->action_kinds = 1;
  r->situations = kSituationBsP;
  r->row_choice = 1;
}

int Action_Class(const Lastfall* load_case) {
  const Einwirkung* action = Lastfall_Einwirkung(load_case);
  return action ? action->action_class : 0;
}

// The situation bit in which ordinary load cases lie by default.
int Default_Situation() {
  return Current_Situation_Optionen()->situation_default == 1 ? kSituationBsT : kSituationBsP;
}

// Each target may be null, so a caller can ask for only some of the four factors.
void Set_All(double v, double* f1, double* f2, double* f3, double* f4) {
  if (f1) *f1 = v;
  if (f2) *f2 = v;
  if (f3) *f3 = v;
  if (f4) *f4 = v;
}

}  // namespace

const Einw_Type_Ops PfhLastfall_Ops = {1, Ops_Create, Ops_Free, Ops_Read, Ops_Write, nullptr, nullptr};

// --- Record -----------------------------------------------------------------

PfhLastfall* New_PfhLastfall(Lastfall*) {
  (void)kPfhLfstrRegistered;
  auto* r = static_cast<PfhLastfall*>(Tool_Realloc(nullptr, sizeof(PfhLastfall), 1));
  Set_Defaults(r);
  return r;
}

// The null result lets Read_PfhLastfall free a half-read record and report the failure in one
// statement.
PfhLastfall* Free_PfhLastfall(PfhLastfall* record, const Einw_Type_Ops*) {
  if (record) Mem_Free(kSourceTag, __LINE__, "null", record);
  return nullptr;
}

// The fields must come in the order in which Write_PfhLastfall puts them: five integers, the
// forces, then the moments. Once a field fails, ok stays false and the && skips the remaining
// reads.
PfhLastfall* Read_PfhLastfall(FILE*, Lastfall* load_case) {
  PfhLastfall* r = New_PfhLastfall(load_case);
  bool ok = Begin_Read_Structure(kPfhLastfallVersion) == 0;
  ok = ok && Read_Typed_Field(&r->action_type, 'i', 0.0, 0) == 0 &&
       Read_Typed_Field(&r->action_kinds, 'i', 0.0, 1) == 0 &&
       Read_Typed_Field(&r->situations, 'i', 0.0, kSituationBsP) == 0 &&
       Read_Typed_Field(&r->word3, 'i', 0.0, 0) == 0 && Read_Typed_Field(&r->row_choice, 'i', 1.1, 1) == 0;
  for (double& f : r->force) ok = ok && Read_Typed_Field(&f, 'd', 1.2, 0.0) == 0;
  for (double& m : r->moment) ok = ok && Read_Typed_Field(&m, 'd', 1.2, 0.0) == 0;
  // Stands outside the ok chain, so the structure is also ended after a failed field.
  End_Read_Structure();
  if (!ok) return Free_PfhLastfall(r, &PfhLastfall_Ops);
  return r;
}

// The result is the reverse of the field functions' own: they give 0 for success, this gives 1,
// and 0 for a failure or a null argument.
int Write_PfhLastfall(FILE* file, const PfhLastfall* r, const Einw_Type_Ops*) {
  if (!file || !r) return 0;
  bool ok = Write_Structure_Version(kPfhLastfallVersion) == 0;
  const int ints[5] = {r->action_type, r->action_kinds, r->situations, r->word3, r->row_choice};
  for (const int& v : ints) ok = ok && Write_Typed_Field(&v, 'i') == 0;
  ok = ok && End_Write_Line() == 0;
  for (const double& f : r->force) ok = ok && Write_Typed_Field(&f, 'd') == 0;
  for (const double& m : r->moment) ok = ok && Write_Typed_Field(&m, 'd') == 0;
  ok = ok && End_Write_Line() == 0;
  return ok ? 1 : 0;
}

void Copy_PfhLastfall(PfhLastfall* dst, const PfhLastfall* src) {
  if (dst && src) *dst = *src;
}

// The cast relies on the extension having been made by PfhLastfall_Ops. The result is null when
// the load case has no data.
PfhLastfall* Get_PfhLastfall(const Lastfall* load_case) {
  const Lastfall_Data* data = Get_Lastfall_Data(load_case);
  return data ? static_cast<PfhLastfall*>(data->extension) : nullptr;
}

void Install_PfhLastfall_Ops() {
  Install_Load_Types();
  Set_Lastfall_Ext_Ops(&PfhLastfall_Ops);
  Set_Lastfall_Beiwerte_Hook(Pfh_Lastfall_Beiwerte_Hook);
}

// --- Name table -------------------------------------------------------------

int Count_Current_Lastfaelle() { return Count_Lastfaelle(Current_Einwirkungen()); }

// Each entry takes width + 1 bytes for the text and its terminator: with width 8, entry 2 starts
// at byte 18. A negative width counts as 0 and leaves empty strings.
int Build_Lastfall_Name_Table(int width) {
  const int n = Count_Current_Lastfaelle();
  const int w = width > 0 ? width : 0;
  const int s = w + 1;
  const long needed = static_cast<long>(n) * s;
  // The buffer only grows here; a smaller table reuses it. 100 bytes made for 10 entries of 10
  // bytes later hold 5 entries of 20.
  if (g_pfh_lfstr_state.names_bytes < needed) {
    g_pfh_lfstr_state.names = static_cast<char*>(Tool_Realloc(g_pfh_lfstr_state.names, needed, 0));
    g_pfh_lfstr_state.names_bytes = needed;
    g_pfh_lfstr_state.name_capacity = n;
  } else {
    g_pfh_lfstr_state.name_capacity = static_cast<int>(g_pfh_lfstr_state.names_bytes / s);
  }
  g_pfh_lfstr_state.name_count = n;
  g_pfh_lfstr_state.name_size = s;
  if (n <= 0) return 1;
  std::memset(g_pfh_lfstr_state.names, 0, static_cast<size_t>(needed));
  if (w <= 0) return 1;
  const Einwirkungen* container = Current_Einwirkungen();
  for (int i = 0; i < n; ++i) {
    const Lastfall* lf = Get_Lastfall_By_Index(container, i);
    const char* name = !lf ? kMissingName : lf->head.name ? lf->head.name : "";
    // Pads on the right and cuts to exactly w characters: with w = 5, "qs,k" gains one blank and
    // "Imperfektionen" becomes "Imper".
    Vuk_Snprintf(g_pfh_lfstr_state.names + static_cast<long>(i) * s, s, "%-*.*s", w, w, name);
  }
  return 1;
}

// The result points into the table, so it holds only until the table is rebuilt or freed. An index
// outside the table gives the placeholder instead of null.
const char* Get_Lastfall_Name_Entry(int index) {
  if (index < 0 || index >= g_pfh_lfstr_state.name_count || !g_pfh_lfstr_state.names) return kMissingName;
  return g_pfh_lfstr_state.names + static_cast<long>(index) * g_pfh_lfstr_state.name_size;
}

void Free_Lastfall_Name_Table() {
  Tool_Free(&g_pfh_lfstr_state.names);
  g_pfh_lfstr_state.names_bytes = 0;
  g_pfh_lfstr_state.name_count = 0;
  g_pfh_lfstr_state.name_size = 0;
  g_pfh_lfstr_state.name_capacity = 0;
}

// --- Preparation passes -----------------------------------------------------

void Reset_First_Permanent_Lastfall() { g_pfh_lfstr_state.first_permanent = nullptr; }

Lastfall* Get_First_Permanent_Lastfall() { return g_pfh_lfstr_state.first_permanent; }

int Init_Lastfall_Situations(Lastfall* load_case, int*, void*) {
  const Einwirkung* action = Lastfall_Einwirkung(load_case);
  // Only the first permanent load case visited is kept, so Reset_First_Permanent_Lastfall must run
  // before a new pass. This comes ahead of the record check, so a load case without a record can
  // be the one.
  if (!g_pfh_lfstr_state.first_permanent && action && action->action_class == kKlasseStaendig)
    g_pfh_lfstr_state.first_permanent = load_case;
  PfhLastfall* r = Get_PfhLastfall(load_case);
  if (!r || !action) return 1;
  r->action_type = action->head.type;
  switch (action->action_class) {
    case kKlasseAussergewoehnlich:
      r->action_kinds = 2;
      r->situations = kSituationBsA;
      break;
    case kKlasseErdbeben:
      r->action_kinds = 4;
      r->situations = Current_PfhParam()->din1054_edition == 2 ? kSituationBsE : kSituationBsA;
      break;
    default:
      r->action_kinds = 1;
      // Automatic choice overwrites the situations with the default one. Otherwise the engineer's
      // choice stays, and BsP is added only when neither BsP nor BsT is set.
      if (Current_Situation_Optionen()->situation_auto) {
        r->situations = Default_Situation();
      } else if (!(r->situations & (kSituationBsP | kSituationBsT))) {
        r->situations |= kSituationBsP;
      }
      break;
  }
  return 1;
}

int Collect_Situations(Lastfall* load_case, int*, void* user) {
  auto* acc = static_cast<Pfh_Situation_Sammlung*>(user);
  const PfhLastfall* r = Get_PfhLastfall(load_case);
  const Einwirkung* action = Lastfall_Einwirkung(load_case);
  if (!acc || !r || !action) return 1;
  acc->kinds |= r->action_kinds;
  acc->situations |= r->situations;
  // Moves bits 1 and 2 of the situations down to bits 0 and 1: a value of 6 gives 3. Bits 8 and 16
  // below come from the action class instead, so accidental and earthquake actions stay distinct
  // even when both lie in BsA.
  acc->needed |= (r->situations >> 1) & 3;
  if (action->action_class == kKlasseAussergewoehnlich) acc->needed |= 8;
  if (action->action_class == kKlasseErdbeben) acc->needed |= 16;
  return 1;
}

int Propagate_Situations(Lastfall* load_case, int*, void* user) {
  const auto* acc = static_cast<const Pfh_Situation_Sammlung*>(user);
  PfhLastfall* r = Get_PfhLastfall(load_case);
  // Only ordinary load cases (bit 1) take over the collected kinds: with 1 and 2 collected, kind 1
  // becomes 3 while an accidental 2 stays 2. Collect_Situations must have visited all load cases
  // before, or later ones would be missing.
  if (!acc || !r || !(r->action_kinds & 1)) return 1;
  r->action_kinds |= acc->kinds;
  if (Current_Situation_Optionen()->situation_auto && (r->situations & Default_Situation()))
    r->situations |= acc->situations;
  return 1;
}

// Gives the load cases the ids 1, 2, 3 and so on in visiting order and saves the old ones. The
// caller's counter must start at 0, as that value is what opens a new pass.
int Renumber_Lastfall_Ids(Lastfall* load_case, int*, void* user) {
  int* counter = static_cast<int*>(user);
  Lastfall* lf = load_case;
  if (!counter || !lf) return 1;
  if (*counter == 0) {
    // A new pass: ids left from a pass that was not restored are dropped.
    Tool_Free(&g_pfh_lfstr_state.saved_ids);
    g_pfh_lfstr_state.saved_count = 0;
    g_pfh_lfstr_state.restored = 0;
    g_pfh_lfstr_state.saved_capacity = Count_Current_Lastfaelle();
    if (g_pfh_lfstr_state.saved_capacity > 0)
      g_pfh_lfstr_state.saved_ids =
          static_cast<int*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(int)) * g_pfh_lfstr_state.saved_capacity, 0));
  }
  if (g_pfh_lfstr_state.saved_count >= g_pfh_lfstr_state.saved_capacity) {
    // More load cases than counted at the start: grow rather than overrun.
    g_pfh_lfstr_state.saved_capacity = g_pfh_lfstr_state.saved_count + 10;
    g_pfh_lfstr_state.saved_ids = static_cast<int*>(
        Tool_Realloc(g_pfh_lfstr_state.saved_ids, static_cast<long>(sizeof(int)) * g_pfh_lfstr_state.saved_capacity, 0));
  }
  g_pfh_lfstr_state.saved_ids[g_pfh_lfstr_state.saved_count++] = lf->head.id;
  lf->head.id = ++*counter;
  return 1;
}

// Ids are given back by position, not by load case. The visiting order must therefore match the
// renumbering pass, with no load case added or removed in between.
int Restore_Lastfall_Id(Lastfall* load_case, int*, void*) {
  Lastfall* lf = load_case;
  if (!lf || g_pfh_lfstr_state.restored >= g_pfh_lfstr_state.saved_count) return 1;
  lf->head.id = g_pfh_lfstr_state.saved_ids[g_pfh_lfstr_state.restored++];
  // The last id given back ends the pass, so further calls change nothing until the next
  // renumbering.
  if (g_pfh_lfstr_state.restored >= g_pfh_lfstr_state.saved_count) {
    Tool_Free(&g_pfh_lfstr_state.saved_ids);
    g_pfh_lfstr_state.saved_count = 0;
    g_pfh_lfstr_state.saved_capacity = 0;
    g_pfh_lfstr_state.restored = 0;
  }
  return 1;
}

// Must run before Mark_Used_Categories: the flags start as 0, which reads as used, and marking
// only ever clears them.
void Reset_Category_Flags() {
  for (int& f : g_pfh_lfstr_state.category_free) f = 1;
}

int Mark_Used_Categories(Lastfall* load_case, int*, void*) {
  const Lastfall* lf = load_case;
  const int kind = Action_Class(load_case);
  // Accidental and earthquake load cases are left out because Assign_Accidental_Categories
  // replaces their categories anyway; counting them would block numbers that are about to come
  // free.
  if (!lf || kind == kKlasseAussergewoehnlich || kind == kKlasseErdbeben) return 1;
  if (lf->head.type >= 0 && lf->head.type < kCategories) g_pfh_lfstr_state.category_free[lf->head.type] = 0;
  return 1;
}

int Assign_Accidental_Categories(Lastfall* load_case, int*, void*) {
  Lastfall* lf = load_case;
  if (!lf || !Get_PfhLastfall(load_case)) return 1;
  // Finds the two lowest free categories in 30..39: with 30 and 32 used, accidental load cases get
  // 31 and earthquake ones 33. The flags are not changed here, so load cases of the same class
  // share one category.
  int first = 0;
  int second = 0;
  for (int c = kFirstAccidentalCategory; c <= kLastAccidentalCategory; ++c) {
    if (!g_pfh_lfstr_state.category_free[c]) continue;
    if (!first) {
      first = c;
    } else {
      second = c;
      break;
    }
  }
  const int kind = Action_Class(load_case);
  if (kind == kKlasseAussergewoehnlich) lf->head.type = first;
  if (kind == kKlasseErdbeben) lf->head.type = second;
  return 1;
}

// --- Factor hook ------------------------------------------------------------

int Pfh_Lastfall_Beiwerte_Hook(const Lastfall_Beiwert_Anfrage* request, double* f1, double* f2, double* f3,
                               double* f4) {
  // A null request is answered like a default-constructed one.
  const Lastfall_Beiwert_Anfrage fallback{};
  const Lastfall_Beiwert_Anfrage* q = request ? request : &fallback;
  const int kind = q->kind;
  // Tested before the switch, so an imperfection load case never reaches the standards' factor
  // functions and gets 0 in every kind except the two buckling ones.
  if (q->category == kImperfectionAction) {
    Set_All(kind == kBucklingKind1 || kind == kBucklingKind2 ? 1.0 : 0.0, f1, f2, f3, f4);
    return 1;
  }
  switch (kind) {
    case 401:
    case 402:
    case 404:
    case 405:
    case 406:
      return Get_Beiwerte_DIN1054_1976(q, f1, f2, f3, f4);
    case 403:
      // Kind 403 counts permanent load cases alone; the others get factor 0 and so drop out.
      if (q->category == kKlasseStaendig) return Get_Lastfall_Beiwerte(q, f1, f2, f3, f4);
      Set_All(0.0, f1, f2, f3, f4);
      return 1;
    case 431:
    case 432:
    case 433:
    case 434:
    case 435:
    case 436:
      return Get_Beiwerte_DIN1054_2005(q, &Current_PfhParam()->factors_2005, f1, f2, f3, f4);
    case 450:
    case 451:
    case 452:
    case 460:
    case 470:
    case 471:
    case 472:
      return Get_Beiwerte_DIN1054_2010(q, &Current_PfhParam()->factors_2010, f1, f2, f3, f4);
    default:
      return Get_Lastfall_Beiwerte(q, f1, f2, f3, f4);
  }
}
