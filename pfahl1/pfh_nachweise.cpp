/*
 * Builds the tree of verifications for the current pile and afterwards fills and prints the design
 * head loads at the pile head. Build_Pfahl_Nachweise generates and numbers the load cases, picks
 * rows from the constant tables by material and code, and for each situation lets
 * Add_Lastfall_Entry collect the factors from which a group of collectives is created.
 * Fill_Pfahl_Kopflasten then walks that tree and turns the collectives into table rows, which the
 * Write functions print. The build has to come first, because the fill uses the load case ids it
 * assigns as column indices. Both stages work on the program's current actions, parameters and
 * pile, and the flags set during the build steer later output.
 */
#include "pfahl1/pfh_nachweise.h"

#include <string>
#include <vector>

#include "bexalib/loadutil.h"
#include "itools/oliheads.h"
#include "itools/olitab_builder.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "platform/olilayout.h"

#include "btnfelka2/stbemop.h"
#include "itools/ioliwrt.h"
#include "itools/olinotat.h"
#include "nad/nadfactors.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_lfstr.h"
#include "platform/vukstate.h"
#include "stbem/nachweistyp.h"
#include "tarvextr/actions/bopfact.h"
#include "tarvextr/actions/lfbeiw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/nwwalk.h"
#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/exchange/einwlist.h"
#include "tarvextr/exchange/nwaux.h"
#include "tarvextr/superpos/nwinput.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/vankbeam.h"

namespace {

// Written as side effects of the build by Belongs and Add_Groups, and cleared at the start of each
// build, so the values describe the last build only.
Pfh_Nachweis_Flags g_flags{};
const int kPfhNachweiseRegistered = Register_State_Reset([] { g_flags = {}; });

constexpr int kHeaderWord = 268435463;  // 7 with the groups bit

// The last number of a row is the mask of situations that Add_Groups tests. For structural rows 23
// = 1 + 2 + 4 + 16 admits all four situations, while 7 leaves out the one with bit 16 (Brand).
constexpr Pfh_Nachweis_Zeile kStahl[] = {
    {12, "DIN 18800 Tragf. Th.II.O", 1, 1, 1, 23},
    {212, "Eurocode 3 Tragf. Th.II.O", 1, 2, 0, 23},
};
constexpr Pfh_Nachweis_Zeile kDin1045[] = {{1, "DIN 1045 Bemessung", 1, 8, 0, 1}};
constexpr Pfh_Nachweis_Zeile kDin1045_1[] = {
    {31, "DIN 1045-1 Bemessung", 1, 1, 1, 7},
    {32, "DIN 1045-1 Rissnachweis", 2, 1, 4, 1},
    {34, "DIN 1045-1 Spannungsnachweis", 2, 1, 1, 1},
    {37, "DIN 1045-1 Knicksicherheit Z2", 1, 1, 1, 7},
};
constexpr Pfh_Nachweis_Zeile kEc2[] = {
    {41, "EC 2 Bemessung", 1, 2, 1, 7},
    {42, "EC 2 Rissnachweis", 2, 2, 4, 1},
    {44, "EC 2 Spannungsnachweis", 2, 2, 1, 1},
    {47, "EC 2 Knicksicherheit Z2", 1, 2, 1, 7},
};
// Indexed by din1054_edition, so the order of the three pairs is fixed. The masks here use the
// geotechnical bits: 27 = 1 + 2 + 8 + 16 covers all four situations, 3 only the first two.
constexpr Pfh_Nachweis_Zeile kGeo[3][2] = {
    {{405, "DIN 1054 1976 Grundbruch", 1, 8, 0, 27}, {406, "DIN 1054 1976 Setzungen", 2, 8, 4, 1}},
    {{435, "DIN 1054 (01.05) GZ 1B", 1, 8, 0, 27}, {436, "DIN 1054 (01.05) GZ 2", 2, 8, 4, 3}},
    {{452, "DIN 1054:2010 Grundbruch ULS GEO-2", 1, 2, 0, 27}, {472, "DIN 1054:2010 Setzungen SLS", 2, 2, 4, 3}},
};

struct Rows {
  const Pfh_Nachweis_Zeile* rows;
  int count;
};

bool Is_Buckling(int kind) { return kind == 37 || kind == 47; }

// Together with Is_Serviceability_Kind this decides which of the two generated load cases enk1 and
// enk2 is left out of a verification. A kind in neither list keeps both.
bool Is_Ultimate_Kind(int kind) {
  for (int k : {11, 12, 31, 37, 41, 47, 211, 212, 405, 435, 452})
    if (k == kind) return true;
  return false;
}
bool Is_Serviceability_Kind(int kind) {
  for (int k : {32, 33, 34, 42, 43, 44, 406, 436, 472})
    if (k == kind) return true;
  return false;
}

// Whether the pile member's own design options (the record the options
// dialog edits and the document keeps) admit a concrete row.
bool Admitted(int kind) {
  // The design rows 31 and 41 are admitted unconditionally. The crack, fatigue and stress rows
  // need the options record, so a pile section without data or without that record gets none of
  // them. Buckling is switched by the pile parameters instead.
  const AbschnittData* data = Get_Abschnitt_Data(Get_Pfahl_Abschnitt());
  const Stbemop* o = data ? data->bemop : nullptr;
  switch (kind) {
    case 31:
    case 41:
      return true;
    case 32: return o && o->din_rissnachweis != 0;
    case 33: return o && o->din_ermuedungsnachweis != 0;
    case 34: return o && o->din_spannungsnachweis != 0;
    case 42: return o && o->ec2_rissnachweis != 0;
    case 43: return o && o->ec2_ermuedungsnachweis != 0;
    case 44: return o && o->ec2_spannungsnachweis != 0;
    case 37:
    case 47:
      return Current_PfhParam()->buckling_check != 0;
    default:
      return false;
  }
}

// Does the load case belong to the context's situation? The request's
// situation flag into *flag.
bool Belongs(const Pfh_Nachweis_Kontext* ctx, const Lastfall* lf, int* flag) {
  // A load case without pile data of its own belongs to every situation and is requested with flag
  // 1.
  const PfhLastfall* ext = Get_PfhLastfall(lf);
  *flag = 1;
  if (!ext) return true;
  if (ctx->mode == 0) {
    static constexpr int kBit[4] = {kSituationBsP, kSituationBsT, kSituationBsA, kSituationBsE};
    static constexpr int kFlag[4] = {1, 2, 8, 16};
    *flag = kFlag[ctx->situation];
    // For the editions before 2010 the earthquake situation (index 3) has no bit test of its own:
    // it takes the load cases marked as accidental and filters them by category below. Edition 2
    // tests the earthquake bit like the others.
    if (ctx->situation < 3 || Current_PfhParam()->din1054_edition == 2) return ext->situations & kBit[ctx->situation];
    if (!(ext->situations & kSituationBsA)) return false;
    const int category = lf->action ? lf->action->subclass : 0;
    if (category >= 7 && category <= 9) {
      // This query therefore has a side effect: the flag makes Write_Erdbeben_Hinweis print its
      // note, and it is set only when a load case was really dropped for this reason.
      g_flags.erdbeben_hinweis = 1;  // wind, snow and temperature stay out of earthquake combinations
      return false;
    }
    return true;
  }
  // Structural verifications test the kinds of action, not the situations. The values are the same
  // bits as kStructBits in Add_Groups, so the two lists must change together.
  static constexpr int kKind[4] = {1, 2, 4, 16};
  *flag = kKind[ctx->situation];
  return ext->action_kinds & kKind[ctx->situation];
}

// The pile's defaults of a structural kind: its design factors and option
// words.
void Fill_Pfahl_NachweisDaten(NachweisDaten* d) {
  // Data with too few factors or option words are left untouched, which keeps the writes below
  // inside both arrays.
  if (d->n < kBopFactors || d->c < 10) return;
  const int kind = d->kind;
  // The library's factors of the kind: for kinds 1 and 9 the pair 0/1.75
  // leads and the others stay 1.0; above 30 the material factors.
  Get_BOP_Factors(kind, d->values);
  // The standard options are set first and the pile's own values overwrite single words
  // afterwards; in the other order they would be lost.
  Set_Nachweis_Standardoptionen(kind, d->ints);
  if (kind == 31 || kind == 41) d->ints[2] = 0;
  if (kind == 32 || kind == 42) d->ints[1] = 1;
  if (kind == 33 || kind == 37 || kind == 43 || kind == 47) d->ints[0] = 1;
  if (kind == 34 || kind == 44) d->ints[1] = 2;
}

// The verification's data as the host's verification type makes them, so
// that they travel with the document and the editors' round trips.
bool Give_Host_Data(Nachweis* v) {
  const Nw_Type_Ops* ops = Nw_Data_Type_Ops();
  // Existing data must be released by the operations that created them, so the free comes before
  // the pointer to the operations is replaced. Data that already have the right type are kept.
  if (v->ops != ops) {
    if (v->ops && v->ops->free) v->ops->free(v->nwdata, v->ops);
    v->ops = ops;
    v->nwdata = nullptr;
  }
  if (!v->nwdata) v->nwdata = ops->create(v);
  return v->nwdata != nullptr;
}

void Free_Tree(Nachweise* tree) {
  if (!tree) return;
  // The parameter data are reached through the tree and so have to be released before the tree
  // itself.
  Free_Nachweis_Param_Data(tree);
  Free_Nachweise(tree);
}

// The groups of one verification; false when a group cannot be made.
bool Add_Groups(Nachweis* verification, Pfh_Nachweis_Kontext* ctx, int m, int* group_number) {
  const Pfh_Nachweis_Zeile* row = ctx->row;
  const bool geo = ctx->mode == 0;
  static constexpr int kStructBits[4] = {1, 2, 4, 16};
  static constexpr int kGeoBits[4] = {1, 2, 8, 16};
  static constexpr const char* kStructNames[4] = {"standard", "außergew.", "Erdbeben", "Brand"};
  static constexpr const char* kGeoOld[4] = {"LF1", "LF2", "LF3S", "LF3E"};
  static constexpr const char* kGeo2010[4] = {"BS-P", "BS-T", "BS-A", "BS-E"};
  // Each pass reuses the entry and reference buffers of the context, so position, included and
  // reference_count restart at zero for every situation.
  for (int s = 0; s < 4; ++s) {
    const int bit = geo ? kGeoBits[s] : kStructBits[s];
    if (!(row->situations & bit)) continue;
    // Geotechnical groups are made only for situations that Collect_Situations found among the
    // load cases.
    if (geo && !(ctx->needed & bit)) continue;
    ctx->situation = s;
    ctx->position = 0;
    ctx->included = 0;
    ctx->reference_count = 0;
    if (For_Each_Lastfall(Current_Einwirkungen(), Add_Lastfall_Entry, ctx) == 0) return false;
    // A situation in which no load case takes part gets no group and uses up no group number.
    if (ctx->included < 1) continue;
    const int visited = ctx->position;
    // For structural verifications the last m entries visited are handed over separately as block
    // c. With 8 visited and m = 2, block a has 6 entries and rows_c starts at entry 6.
    // Geotechnical verifications put all entries into block a.
    const int alternatives = geo ? 0 : m;
    Lk_Generierung_Vorlage v{};
    v.options = Is_Buckling(row->kind) ? 18 : 0;
    v.rules = row->norm;
    v.nw_types = row->limit_state;
    v.combinations = row->rule;
    v.a = visited - alternatives;
    v.b = 0;
    v.c = alternatives;
    v.further[0] = v.further[1] = 2;
    v.rows_a = ctx->entries;
    v.rows_c = alternatives > 0 ? ctx->entries + (visited - alternatives) : nullptr;
    v.n_rules = ctx->reference_count;
    v.rule_rows = ctx->references;
    const int edition = Current_PfhParam()->din1054_edition;
    const char* name = !geo ? kStructNames[s] : edition == 2 ? kGeo2010[s] : kGeoOld[s];
    LastkollektivGruppe* g = Create_Generated_LastkollektivGruppe(1, s + 1, (*group_number)++, name, &v);
    if (!g) return false;
    // Until it has been added, the group belongs to this function and must be freed here on
    // failure; afterwards the verification holds it.
    if (!Add_LastkollektivGruppe(verification, g)) {
      Free_LastkollektivGruppe(g);
      return false;
    }
    g->verification = verification;
    // A group of another situation than the first makes the result labels
    // carry the group's name.
    if (s > 0) (geo ? g_flags.geotech_situation : g_flags.struktur_situation) = 1;
  }
  return true;
}

// The verifications of a list of rows; false on a failure.
bool Add_Rows(Nachweise* tree, const Rows& rows, int mode, int* k, Pfh_Nachweis_Kontext* ctx, int m,
              int* group_number) {
  for (int i = 0; i < rows.count; ++i) {
    const Pfh_Nachweis_Zeile* row = &rows.rows[i];
    // Only concrete rows (mode 1) depend on the design options. Steel rows come with mode 2 and
    // geotechnical rows with mode 0, and both pass unfiltered.
    if (mode == 1 && !Admitted(row->kind)) continue;
    // A geotechnical row keeps the type's zero data; the verification
    // reaches the verification library through them.
    Nachweis* v = Create_Nachweis(kHeaderWord, *k, *k, row->name, row->kind, nullptr);
    if (!v) return false;
    if (!Give_Host_Data(v)) {
      Free_Nachweis(v);
      return false;
    }
    if (mode != 0) Fill_Pfahl_NachweisDaten(static_cast<NachweisDaten*>(v->nwdata));
    // Up to this call a failure has to free the verification here. Once it is in the tree it is
    // released with the tree, which is why a failure of Add_Groups further down frees nothing.
    if (!Add_Nachweis(tree, v)) {
      Free_Nachweis(v);
      return false;
    }
    // Counted on only after the verification is in the tree, so rows that are not admitted leave
    // no gap in the numbering.
    ++*k;
    ctx->mode = mode;
    ctx->row = row;
    if (!Add_Groups(v, ctx, m, group_number)) return false;
  }
  return true;
}

}  // namespace

// Points at the live flags, not at a copy: the next build changes what the caller sees.
const Pfh_Nachweis_Flags* Get_Pfh_Nachweis_Flags() { return &g_flags; }

// The sizes kBopFactors and 10 are the least that Fill_Pfahl_NachweisDaten accepts; with smaller
// ones the data would stay without the pile's defaults. The result is null if the data cannot be
// created.
NachweisDaten* New_Pfahl_NachweisDaten(int kind) {
  NachweisDaten* d = New_NachweisDaten(kind, kBopFactors, 10, nullptr);
  if (d) Fill_Pfahl_NachweisDaten(d);
  return d;
}

// Callback of For_Each_Lastfall for one verification row and one situation. It writes an entry for
// every load case, also for one that takes no part (included 0, factors 0), so that the position
// in the buffer follows the order of the load cases. Returning 0 makes Add_Groups give up.
int Add_Lastfall_Entry(Lastfall* lf, int*, void* user) {
  Pfh_Nachweis_Kontext* ctx = static_cast<Pfh_Nachweis_Kontext*>(user);
  const int a = ctx->position;
  // Guards the buffers, which have room for exactly n load cases. A load case without an action
  // also ends the run, since its class is read below.
  if (a < 0 || a >= ctx->n || !lf || !lf->action) return 0;
  Lk_Faktor_Zeile& entry = ctx->entries[a];
  entry = {};
  const int kind = ctx->row->kind;
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  const bool imperfection = Is_Imperfektion_Lastfall(lf);
  int type = imperfection ? 3 : 2;
  entry.word[0] = imperfection ? Imperfektion_Index_Of_Number(lf) : lf->head.number;
  double f[4] = {0.0, 0.0, 0.0, 0.0};
  int included = 0;
  // Ultimate limit state kinds work without enk2 and serviceability kinds without enk1, so that
  // the two never act together in a verification of these kinds.
  const bool left_out = (Is_Ultimate_Kind(kind) && lf == gen->enk2) || (Is_Serviceability_Kind(kind) && lf == gen->enk1);
  int flag = 1;
  if (!left_out && Belongs(ctx, lf, &flag)) {
    const bool eccentric = lf == gen->exzentr_x || lf == gen->exzentr_y;
    // The generated load cases do not ask for code factors. Buckling takes the imperfections and
    // drops the eccentricities, other kinds take the eccentricities. The factor 0.0001 marks them
    // as taking part while adding next to nothing: 1000 kN would give 0.1 kN.
    if (Is_Buckling(kind) && imperfection) {
      f[0] = f[1] = f[2] = f[3] = 0.0001, included = 1;
    } else if (Is_Buckling(kind) && eccentric) {
      included = 0;
    } else if (!Is_Buckling(kind) && eccentric) {
      f[0] = f[1] = f[2] = f[3] = 0.0001, included = 1;
    } else {
      // The remaining load cases get their factors from the code, requested by kind, limit state,
      // norm and situation flag. An imperfection that reaches this branch has category -1 instead
      // of the class of its action.
      Lastfall_Beiwert_Anfrage q{};
      q.kind = kind;
      q.limit_state = ctx->row->limit_state;
      q.family = ctx->row->norm;
      q.variant = ctx->row->rule;
      q.situation = flag;
      q.category = imperfection ? -1 : lf->action->action_class;
      q.subclass = lf->action->subclass;
      q.factor_set = Lastfall_Ordner_Category(lf);
      included = Lastfall_Beiwerte_With_Hook(&q, &f[0], &f[1], &f[2], &f[3]) ? 1 : 0;
    }
  }
  if (left_out) type = 2;
  entry.word[1] = included;
  for (int i = 0; i < 4; ++i) entry.value[i] = static_cast<float>(f[i]);
  ++ctx->position;
  // Add_Groups reads this sum to drop situations in which nothing takes part.
  ctx->included += included;
  // reference_count runs in step with position, as both restart together and grow by one per call,
  // so the range check at the top covers this buffer too.
  Lk_Regel_Zeile& ref = ctx->references[ctx->reference_count++];
  ref.kind = type;
  ref.number = entry.word[0];
  ref.value[0] = 3;
  ref.value[1] = imperfection ? 2 : (lf->action->head.type == 0 ? 1 : 0);
  return 1;
}

// The tree is detached from the current state before it is freed, so that the state does not point
// at released memory in between.
void Free_Pfahl_Nachweise() { Free_Tree(Set_Current_Nachweise(nullptr)); }

// Returns 1 on success and 0 on failure. After a failure inside the rows, the part built so far
// stays the current tree until Free_Pfahl_Nachweise or the next build releases it.
int Build_Pfahl_Nachweise() {
  g_flags = {};
  // The imperfection and eccentricity load cases are created before anything is counted, because
  // they need ids, entries and factors like the others. The count m is passed on to split the
  // entries in Add_Groups.
  const int m = Create_Imperfektion_Lastfaelle();
  Create_Exzentrizitaet_Lastfaelle();
  Free_Pfahl_Nachweise();
  Nachweise* tree = New_Nachweise();
  if (!tree) return 0;
  Set_Current_Nachweise(tree);

  Einwirkungen* c = Current_Einwirkungen();
  // The passes build on each other: every load case gets its initial situations, then these are
  // collected over all load cases, and only the complete collection can be propagated back to each
  // of them.
  Reset_First_Permanent_Lastfall();
  For_Each_Lastfall(c, Init_Lastfall_Situations, nullptr);
  Pfh_Situation_Sammlung acc{};
  For_Each_Lastfall(c, Collect_Situations, &acc);
  For_Each_Lastfall(c, Propagate_Situations, &acc);
  // The renumbering also counts: n ends as the number of load cases and sizes both buffers, so no
  // load case may be added or removed until the groups are built.
  int n = 0;
  For_Each_Lastfall(c, Renumber_Lastfall_Ids, &n);
  Reset_Category_Flags();
  For_Each_Lastfall(c, Mark_Used_Categories, nullptr);
  For_Each_Lastfall(c, Assign_Accidental_Categories, nullptr);

  std::vector<Lk_Faktor_Zeile> entries(n > 0 ? n : 0);
  std::vector<Lk_Regel_Zeile> references(n > 0 ? n : 0);
  // One context serves all rows. It only points into the two vectors, so these must not be resized
  // while it is in use.
  Pfh_Nachweis_Kontext ctx{};
  ctx.n = n;
  ctx.entries = entries.data();
  ctx.references = references.data();
  ctx.needed = acc.needed;
  Apply_NAD_EC0_Factors();

  const PfhParam* param = Current_PfhParam();
  // Both counters run on from the internal to the external verifications, which keeps the numbers
  // unique within the tree.
  int k = 1, group_number = 1;
  if (param->internal_stability) {
    Rows rows{};
    int mode = 1;
    // A steel profile takes precedence over the concrete code. Without one, every concrete code
    // other than 0 and 1 leads to the EC 2 rows.
    if (Current_Pfahl()->steel_profile) {
      rows = {&kStahl[param->steel_code == 0 ? 0 : 1], 1};
      mode = 2;
    } else if (param->concrete_code == 0) {
      rows = {kDin1045, 1};
    } else if (param->concrete_code == 1) {
      rows = {kDin1045_1, 4};
    } else {
      rows = {kEc2, 4};
    }
    if (!Add_Rows(tree, rows, mode, &k, &ctx, m, &group_number)) return 0;
  }
  const int edition = param->din1054_edition;
  // The range check protects the index into kGeo; any other edition value yields no external
  // verifications.
  if (param->external_stability && edition >= 0 && edition <= 2) {
    if (!Add_Rows(tree, Rows{kGeo[edition], 2}, 0, &k, &ctx, m, &group_number)) return 0;
  }
  // The management renumbers the sets and generates their collectives
  // from the current actions.
  Sync_Einwirkungen_Nachweise();
  return 1;
}

// Prints nothing and returns 0 unless the last build left a wind, snow or temperature load case
// out of an earthquake situation.
int Write_Erdbeben_Hinweis(FILE* file) {
  if (!g_flags.erdbeben_hinweis) return 0;
  Oli_Print_Text(file, "╬bHinweis zur Bildung der Lastfallkombinationen bei Erdbebenlasten:");
  const int ref = Oli_Add_Reference("DIN 1055-100: Einwirkung auf Tragwerke, Teil 100, März 2001");
  Oli_Print_Text(file, "In Anlehnung an [%d] werden die Kombinationen im LF 3 mit den Erdbebenlasten ohne", ref);
  return Oli_Print_Text(file, "Berücksichtigung von Wind-, Schnee-, und Temperaturlastfällen gebildet.");
}

// --- Design head loads ------------------------------------------------------

namespace {

// These numbers select the tables of Bemessungslasten_Tabelle, so they have to match its order.
constexpr int kTabBiegung = 0, kTabRiss = 1, kTabSpannung = 2, kTabKnick = 3, kTabTragf = 4;
constexpr int kTabGz1B = 5, kTabGz2Zugeh = 6, kTabGz2 = 7;

// State for one verification during the walk. The tables are only referenced here; index is the
// next row to fill and runs on across the groups of the verification.
struct Kopflast_Walk {
  Kopflast_Record* primary = nullptr;
  Kopflast_Record* secondary = nullptr;
  int index = 0;
};

// The tables a verification kind fills under the current codes.
void Choose_Tables(int kind, Kopflast_Walk* w) {
  // A kind that does not fit the codes in force gets no primary table, and the later steps then
  // skip the whole verification. Kind 452 under edition 2 gives tables 5 and 6, under edition 1
  // none.
  const PfhParam* p = Current_PfhParam();
  const int concrete = p->concrete_code, steel = p->steel_code, edition = p->din1054_edition;
  int primary = -1, secondary = -1;
  switch (kind) {
    case 11: case 12: if (steel == 0) primary = kTabTragf; break;
    case 211: case 212: if (steel == 1) primary = kTabTragf; break;
    case 31: if (concrete == 1) primary = kTabBiegung; break;
    case 41: if (concrete == 4) primary = kTabBiegung; break;
    case 32: if (concrete == 1) primary = kTabRiss; break;
    case 42: if (concrete == 4) primary = kTabRiss; break;
    case 34: if (concrete == 1) primary = kTabSpannung; break;
    case 44: if (concrete == 4) primary = kTabSpannung; break;
    case 37: if (concrete == 1) primary = kTabKnick; break;
    case 47: if (concrete == 4) primary = kTabKnick; break;
    case 405: if (edition == 0) primary = kTabGz1B; break;
    case 406: if (edition == 0) primary = kTabGz2; break;
    case 435: if (edition == 1) primary = kTabGz1B, secondary = kTabGz2Zugeh; break;
    case 436: if (edition == 1) primary = kTabGz2; break;
    case 452: if (edition == 2) primary = kTabGz1B, secondary = kTabGz2Zugeh; break;
    case 472: if (edition == 2) primary = kTabGz2; break;
    default: break;
  }
  w->primary = primary >= 0 ? Bemessungslasten_Tabelle(primary) : nullptr;
  w->secondary = secondary >= 0 ? Bemessungslasten_Tabelle(secondary) : nullptr;
}

void Size_Table(Kopflast_Record* t, int rows, int n) {
  if (!t) return;
  // Old rows are released before the new ones are set up, so filling again does not leak them.
  // With no rows the table simply stays empty.
  Free_Bemessungslasten_Tabelle(t);
  if (rows <= 0) return;
  t->rows = static_cast<Kopflast_Zeile*>(Tool_Realloc(nullptr, static_cast<long>(rows) * sizeof(Kopflast_Zeile), 0));
  Init_Bemessungslasten_Eintraege(rows, t->rows);
  for (int r = 0; r < rows; ++r) {
    // One element more than needed is allocated, so that the arrays exist even when there are no
    // load cases.
    t->rows[r].factors = static_cast<double*>(Tool_Realloc(nullptr, static_cast<long>(n + 1) * sizeof(double), 0));
    t->rows[r].factors_2 = static_cast<double*>(Tool_Realloc(nullptr, static_cast<long>(n + 1) * sizeof(double), 0));
    for (int i = 0; i <= n; ++i) t->rows[r].factors[i] = t->rows[r].factors_2[i] = 0.0;
  }
  t->count = rows;
}

void Begin_Nachweis(const Nachweis* v, Kopflast_Walk* w, int n) {
  const int c = Count_Nachweis_Gruppen_Lastkollektive(v);
  Choose_Tables(v->type_id, w);
  w->index = 0;
  if (!w->primary) return;
  // Both tables get the same number of rows, one per collective, so that row k of the second holds
  // the characteristic values belonging to row k of the first.
  Size_Table(w->primary, c, n);
  Size_Table(w->secondary, c, n);
}

void Group_Collective(const LastkollektivGruppe* g, const Lastkollektiv* lk, Kopflast_Walk* w, int n) {
  if (!w->primary) return;
  // The index moves on for every collective, in the order of the walk; any beyond the counted rows
  // are ignored.
  const int k = w->index++;
  if (k >= w->primary->count) return;
  Kopflast_Zeile& row = w->primary->rows[k];
  Kopflast_Zeile* second = w->secondary && k < w->secondary->count ? &w->secondary->rows[k] : nullptr;
  if (w->primary->geotechnical) {
    // The group's situation: an earthquake group (4) keeps its own
    // situation, so that its combinations are labelled as the load cases'
    // table ticks them, not as accidental ones.
    const int code = g ? g->head.number : 0;
    // Group numbers 1, 2, 3 and 4 become the situations 0, 1, 2 and 3, which index the label lists
    // when printing. Number 5 is treated like 3.
    row.situation = code == 2 ? 1 : code == 4 ? 3 : (code == 3 || code == 5) ? 2 : 0;
    if (second) second->situation = row.situation;
  } else {
    row.situation = Lastkollektiv_Is_Accidental(lk) ? 1 : Lastkollektiv_Is_Earthquake(lk) ? 2 : 0;
  }
  for (int e = 0; e < Count_Lastkollektiv_Entries(lk); ++e) {
    const Lastkollektiv_Entry* entry = Get_Lastkollektiv_Entry(lk, e);
    if (entry->kind != kLastkollektiv_Lastfall || !entry->target) continue;
    // The temporary ids run 1..n; any other id would index outside the rows.
    const int j = static_cast<const Lastfall*>(entry->target)->head.id - 1;
    if (j < 0 || j >= n) continue;
    row.factors[j] = entry->f1;
    row.factors_2[j] = entry->f2;
    if (second) {
      // The second table only marks participation: f1 = 1.35 becomes 1.0 and f1 = 0 stays 0.0.
      second->factors[j] = entry->f1 > 0.0 ? 1.0 : 0.0;
      second->factors_2[j] = 1.0;
    }
  }
}

}  // namespace

// Takes the six components from the first single load of the load case that converts to a force
// and has auxiliary data. Further loads are not added, and without such a load all six values are
// zero.
void Pfh_Kopflast_Werte(const Lastfall* lf, double v[6]) {
  for (int i = 0; i < 6; ++i) v[i] = 0.0;
  for (int o = 0; o < Count_Lastobjekte(lf); ++o) {
    const Lastobjekt* obj = Get_Lastobjekt(lf, o);
    if (!obj->ops || obj->ops->type_id != kLoadTypeEinzellast || !obj->data) continue;
    const Einzellast* load = static_cast<const Einzellast*>(obj->data);
    int code = -1, side = 0;
    double x = 0.0, offset[3], values[kCalcComponents];
    if (!Einzellast_To_Calc_Load(load, &code, &x, &side, offset, values) || code != kCalcLoadForce || !load->aux)
      continue;
    for (int i = 0; i < 6; ++i) v[i] = load->aux->load[i];
    return;
  }
}

namespace {

// Runs after all collectives of the verification are in and sums the loads of each row over the
// load cases.
void End_Nachweis(Kopflast_Walk* w, int n) {
  if (!w->primary) return;
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  Einwirkungen* c = Current_Einwirkungen();
  for (int r = 0; r < w->primary->count; ++r) {
    Kopflast_Zeile& row = w->primary->rows[r];
    Kopflast_Zeile* second = w->secondary && r < w->secondary->count ? &w->secondary->rows[r] : nullptr;
    for (int i = 0; i < 6; ++i) {
      row.loads[i] = 0.0;
      if (second) second->loads[i] = 0.0;
    }
    // Column i was filled through id - 1, so this loop relies on the ids following the index order
    // of the load cases.
    for (int i = 0; i < n; ++i) {
      const Lastfall* lf = Get_Lastfall_By_Index(c, i);
      // Generated eccentricity and imperfection load cases carry only the marker factor or belong
      // to the buckling check, so they stay out of the head loads.
      if (!lf || lf == gen->exzentr_x || lf == gen->exzentr_y || Is_Imperfektion_Lastfall(lf)) continue;
      double v[6];
      Pfh_Kopflast_Werte(lf, v);
      const double f = row.factors[i] * row.factors_2[i];
      for (int k = 0; k < 6; ++k) row.loads[k] += v[k] * f;
      // The product decides whether a load case counts in the characteristic sum, where it then
      // enters unfactored. With f = 1.5 · 0.7 = 1.05 the load is added as it is; with f = 0 the
      // rounded value is -0.01 and it is left out.
      if (second && Round_Value(f - 0.01, 2) >= 0.0)
        for (int k = 0; k < 6; ++k) second->loads[k] += v[k];
    }
  }
}

std::string Number_Text(double v) {
  char buffer[64] = "";
  formatNumber(v, 882, 20, 5, 2, buffer);
  std::string s = buffer;
  const size_t a = s.find_first_not_of(' ');
  // Cuts the padding blanks on both sides; a text of blanks only is returned unchanged.
  return a == std::string::npos ? s : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

void Fill_Pfahl_Kopflasten() {
  // The head loads come from the collectives the groups generate.
  struct Lauf {
    Kopflast_Walk w;
    const LastkollektivGruppe* group = nullptr;
    int n = 0;
  } lauf;
  // The visitor callbacks capture nothing, so everything they share travels in this record through
  // the user pointer. The number of load cases is taken once and has to stay the same during the
  // walk, because it sizes the factor arrays.
  lauf.n = Count_Lastfaelle(Current_Einwirkungen());
  Nw_Visitor visitor{};
  visitor.user = &lauf;
  visitor.begin_nachweis = [](Nachweise*, Nachweis* v, void* user) {
    auto* l = static_cast<Lauf*>(user);
    l->w = Kopflast_Walk{};
    Begin_Nachweis(v, &l->w, l->n);
    return 1;
  };
  visitor.begin_gruppe = [](Nachweise*, Nachweis*, LastkollektivGruppe* g, void* user) {
    // Remembered for the collectives that follow, since their callback is not given the group but
    // needs its number for the situation.
    static_cast<Lauf*>(user)->group = g;
    return 1;
  };
  visitor.gruppe_lastkollektiv = [](Nachweise*, Nachweis*, Lastkollektiv* lk, void* user) {
    auto* l = static_cast<Lauf*>(user);
    Group_Collective(l->group, lk, &l->w, l->n);
    return 1;
  };
  visitor.end_nachweis = [](Nachweise*, Nachweis*, void* user) {
    auto* l = static_cast<Lauf*>(user);
    End_Nachweis(&l->w, l->n);
    return 1;
  };
  Walk_Nachweise(Current_Nachweise(), &visitor, nullptr, nullptr);
}

std::string Kopflast_Faktorisierung(const Kopflast_Zeile* row) {
  std::string text;
  if (!row || !row->factors || !row->factors_2) return text;
  Einwirkungen* c = Current_Einwirkungen();
  const int n = Count_Lastfaelle(c);
  std::vector<bool> used(n > 0 ? n : 0, false);
  const char* times = "╬/.╬r";
  for (int i = 0; i < n; ++i) {
    const Lastfall* lf = Get_Lastfall_By_Index(c, i);
    const double g = row->factors[i], p = row->factors_2[i];
    // Skips load cases already printed in an earlier term, generated ones, and those for which
    // either factor is zero.
    if (used[i] || !lf || Is_Generierter_Lastfall(lf) || g == 0.0 || p == 0.0) continue;
    std::vector<int> members;
    for (int j = i; j < n; ++j) {
      const Lastfall* other = Get_Lastfall_By_Index(c, j);
      if (used[j] || !other || Is_Generierter_Lastfall(other)) continue;
      if (row->factors[j] != g || row->factors_2[j] != p) continue;
      used[j] = true;
      members.push_back(other->head.number);
    }
    std::string term;
    // Factors equal to 1 are not written, so a term without factors is just the list of its load
    // cases.
    if (p != 1.0) term += Number_Text(p) + times;
    if (g != 1.0) term += Number_Text(g) + times;
    std::string list;
    for (size_t k = 0; k < members.size(); ++k) list += (k ? "+Lf" : "Lf") + std::to_string(members[k]);
    // Brackets are needed only when a factor applies to more than one load case.
    term += members.size() > 1 && (p != 1.0 || g != 1.0) ? "(" + list + ")" : list;
    text += (text.empty() ? "" : "+") + term;
  }
  return text;
}

int Write_Kopflast_Tabelle(FILE* file, int n, const Kopflast_Zeile* rows, const char* suffix) {
  const std::string s = suffix && *suffix ? std::string("╬\\") + suffix : "";
  // The subscript after the axis ("x,d"); none without a suffix.
  const std::string cs = suffix && *suffix ? "," + std::string(suffix).substr(0, 4) : "";
  const PfahlDaten* pile = Current_Pfahl();
  Oli_Table_Builder t(n);
  // The column functions keep only the pointer to the rows, so these must stay in place until the
  // table is printed.
  auto sum = [rows](int k) { return [rows, k](int r) { return rows[r].loads[k]; }; };
  t.Number("LK", "ZZ", 3, 0, std::vector<double>{});
  t.Number("N" + s, "kN", 8, 2, 1.0, sum(2));
  if (pile->transverse_loading) {
    // A spatial pile shows both transverse axes. The plane case shows only components 0 and 4, the
    // force in x and the moment about y that goes with it.
    if (Current_PfhParam()->spatial) {
      t.Number("Q╬\\x" + cs, "kN", 7, 2, 1.0, sum(0));
      t.Number("Q╬\\y" + cs, "kN", 7, 2, 1.0, sum(1));
      t.Number("M╬\\x" + cs, "kNm", 8, 2, 1.0, sum(3));
      t.Number("M╬\\y" + cs, "kNm", 8, 2, 1.0, sum(4));
      if (pile->torsion) t.Number("T" + s, "kNm", 8, 2, 1.0, sum(5));
    } else {
      t.Number("H" + s, "kN", 7, 2, 1.0, sum(0));
      t.Number("M" + s, "kNm", 8, 2, 1.0, sum(4));
    }
  }
  return t.Print(file, 32);
}

int Write_Bemessungswerte_Pfahlkopflast(FILE* file, int level, const char* suffix, const Kopflast_Record* primary,
                                        const Kopflast_Record* secondary, const char* note) {
  // A note takes the place of all tables, even if a primary table is given.
  if (note) {
    Oli_Advance_Lines(file, 0.5);
    return Oli_Print_Text(file, "%s", note);
  }
  if (!primary) return 0;
  const PfhParam* param = Current_PfhParam();
  const int n = primary->count;
  if (param->print_collective_factors) {
    Oli_Print_Heading(file, level, "Faktorisierung der Lastfallkombinationen");
    static constexpr const char* kOld[4] = {"LF 1", "LF 2", "LF 3", "LF 3"};
    static constexpr const char* k2010[4] = {"BS-P", "BS-T", "BS-A", "BS-E"};
    static constexpr const char* kStruct[3] = {"ständig und vorübergehend", "außergewöhnlich", "Erdbeben"};
    std::vector<std::string> situations, factors;
    int situation_width = 0, longest = 10, visible = 10;
    for (int r = 0; r < n; ++r) {
      const int last = primary->geotechnical ? 3 : 2;
      // A situation outside the label list falls back to the first label. Geotechnical tables have
      // four labels, structural ones three.
      const int code = primary->rows[r].situation >= 0 && primary->rows[r].situation <= last ? primary->rows[r].situation : 0;
      const char* text = !primary->geotechnical ? kStruct[code] : param->din1054_edition == 2 ? k2010[code] : kOld[code];
      situations.push_back(text);
      situation_width = std::max(situation_width, MT_String_Length(text) + 1);
      factors.push_back(Kopflast_Faktorisierung(&primary->rows[r]));
      // Two lengths are kept because they can differ: the bytes of the text including its markup,
      // and the length that MT_String_Length reports for the column width. Both are capped at 75
      // below.
      longest = std::max(longest, static_cast<int>(factors.back().size()));
      visible = std::max(visible, MT_String_Length(factors.back().c_str()) + 1);
    }
    longest = std::min(longest, 75);
    visible = std::min(visible, 75);
    Oli_Table_Builder t(n);
    t.Number("LK", "ZZ", 3, 0, std::vector<double>{});
    t.Text("Bemessungssit.", situation_width, 30, situations);
    t.Text("Faktorisierung", visible, longest + 1, factors);
    if (n > 10) OLI_setFlags(file, 640);
    t.Print(file, param->compact_factors ? 9 : 1);
  }
  if (param->print_design_loads) {
    OLI_setFlags(file, 640);
    Oli_Print_Heading(file, level, "Bemessungswerte Pfahlkopflast");
    Write_Kopflast_Tabelle(file, n, primary->rows, suffix);
    // The characteristic values appear only for the verifications to which Choose_Tables gives a
    // second table.
    if (secondary && secondary->count > 0) {
      Oli_Print_Text(file, "Zugehörige charakteristische Werte");
      Write_Kopflast_Tabelle(file, secondary->count, secondary->rows, "k");
    }
  }
  return OLI_setFlags(file, 896);
}

// Turns the id of a collective into its number counted from the first collective of the
// verification's first group: with first id 10, id 12 becomes 3. This presumes consecutive ids.
// Without a verification, group or collective the negated id is returned.
int Lastkollektiv_Nummer_In_Gruppe(int verification_number, int collective_id) {
  const Nachweis* v = Find_Nachweis_By_Number(Current_Nachweise(), verification_number);
  LastkollektivGruppe* g = v ? Get_LastkollektivGruppe(v, 0) : nullptr;
  const Lastkollektiv* first = g ? Get_Gruppe_Lastkollektiv(g, 0) : nullptr;
  if (!first) return -collective_id;
  return collective_id - first->head.id + 1;
}
