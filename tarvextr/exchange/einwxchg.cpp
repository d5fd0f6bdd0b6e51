/*
 * Carries the current actions and the current verification tree to and from text as the blocks
 * EINWIRK-2003 and NACHWEISE-2003. An actions block is first read whole into a staging record;
 * Apply_Stage then marks what the container holds, matches records by id, puts them in line order
 * and drops what stays marked. A verifications block is read straight into a new tree, current
 * meanwhile, and the old tree comes back if reading fails. Verifications name actions and load
 * cases by number, so the actions must be in place before that block is read.
 */
#include "tarvextr/exchange/einwxchg.h"

#include <cstring>
#include <string>
#include <vector>

#include "einwedit/einwset.h"
#include "itools/textfile.h"
#include "nachweise/nwverw.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_prep.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/exchange/nwaux.h"
#include "tarvextr/actions/nwparam.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/txb.h"
#include "vuklib/vukparam.h"

namespace {

// Settings shared by both blocks. A state reset puts back empty hooks, no purge flags and the
// default options.
struct Einwxchg_State {
  Einw_Exchange_Hooks hooks{};
  int purge_flags = 0;
  // 27 is 16 + 8 + 2 + 1, so bit 4, which stands for snow in the verifications block, starts
  // cleared.
  int options = 27;
  void Reset() { *this = Einwxchg_State{}; }
};
Einwxchg_State g_einwxchg;
const int kEinwxchgRegistered = Register_State_Reset([] { g_einwxchg.Reset(); });

constexpr int kEinwxchgImperfAction = 9999999;
// Upper bound for counts taken from a block, checked before they drive a loop or an allocation.
constexpr int kEinwxchgMaxCount = 1000000;

bool Is_Imperf_Action(const Einwirkung* a) { return a && (a->flags & kEinwirkungFlagImperfektion); }

const char* Name_Of(const VUKParam& head) { return head.name ? head.name : ""; }

// --- Creation through the hooks ---------------------------------------------

Einwirkung* Hook_Einwirkung(int type, int cls, int subclass, int number, int id, const char* name) {
  // A hook that is set replaces the library's creation entirely. The new record is not yet in the
  // container; Apply_Stage inserts it, and skips the line when NULL comes back.
  if (g_einwxchg.hooks.Create_Einwirkung_Hook)
    return g_einwxchg.hooks.Create_Einwirkung_Hook(type, cls, subclass, number, id, name);
  return Create_Einwirkung(type, cls, subclass, number, id, name, 0, nullptr);
}

Lastfallordner* Hook_Ordner(int type, int subtype, int number, int id, const char* name, Einwirkung* action) {
  if (g_einwxchg.hooks.Create_Lastfallordner_Hook)
    return g_einwxchg.hooks.Create_Lastfallordner_Hook(type, subtype, number, id, name, action, nullptr);
  return Create_Lastfallordner(type, subtype, number, id, name, 0, nullptr, action, nullptr);
}

// Action and folder stay NULL here: Place_Lastfall links the action when it inserts the load case,
// and Apply_Stage sets the folder after that.
Lastfall* Hook_Lastfall(int category, int number, int id, const char* name) {
  if (g_einwxchg.hooks.Create_Lastfall_Hook)
    return g_einwxchg.hooks.Create_Lastfall_Hook(category, number, id, name, nullptr, nullptr);
  return Create_Lastfall(category, number, id, name, 0, nullptr, nullptr, nullptr);
}

// --- Writing EINWIRK-2003 -----------------------------------------------------

struct Einw_Counts {
  // The max fields hold the highest id in use, the without fields how many records have no id yet.
  // Their sum is the highest id once the writer has numbered the rest.
  int actions = 0, max_action = 0, actions_without = 0;
  int folders = 0;
  int cases = 0, max_case = 0, cases_without = 0;
  int imperfs = 0, max_imperf = 0, imperfs_without = 0;
};

// One pass over the container before writing, because the header line needs the totals in advance.
// With action ids 3, 0 and 0 it finds max_action 3 and actions_without 2; the header then says 5,
// and the writer hands out 4 and 5.
Einw_Counts Count_Container(const Einwirkungen* c) {
  Einw_Counts n;
  for (int i = 0; i < Count_Einwirkungen(c); ++i) {
    const Einwirkung* a = Get_Einwirkung(c, i);
    // Load cases of the imperfection action are counted on their own, with ids taken relative to
    // the imperfection base; the action itself is not counted, as it gets no line.
    if (Is_Imperf_Action(a)) {
      for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) {
        const Lastfall* lc = Get_Lastfall(a, j);
        ++n.imperfs;
        if (lc->head.id <= 0) ++n.imperfs_without;
        else if (lc->head.number > kImperfektionBase && lc->head.id - kImperfektionBase > n.max_imperf)
          n.max_imperf = lc->head.id - kImperfektionBase;
      }
      continue;
    }
    ++n.actions;
    if (a->head.id <= 0) ++n.actions_without;
    else if (a->head.id > n.max_action) n.max_action = a->head.id;
    n.folders += Count_Lastfallordner(a);
    for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) {
      const Lastfall* lc = Get_Lastfall(a, j);
      ++n.cases;
      if (lc->head.id <= 0) ++n.cases_without;
      else if (lc->head.id > n.max_case) n.max_case = lc->head.id;
    }
  }
  return n;
}

// The folders of the ordinary actions in writing order; a folder's line
// number is its index + 1.
std::vector<const Lastfallordner*> Written_Folders(const Einwirkungen* c) {
  std::vector<const Lastfallordner*> folders;
  for (int i = 0; i < Count_Einwirkungen(c); ++i) {
    const Einwirkung* a = Get_Einwirkung(c, i);
    if (Is_Imperf_Action(a)) continue;
    for (int j = 0; j < Count_Lastfallordner(a); ++j) folders.push_back(Get_Lastfallordner(a, j));
  }
  return folders;
}

// Lines count from 1 so that 0 can mean no folder; a folder that is not in the list gives 0 as
// well.
int Folder_Line(const std::vector<const Lastfallordner*>& folders, const Lastfallordner* f) {
  for (size_t i = 0; f && i < folders.size(); ++i)
    if (folders[i] == f) return static_cast<int>(i) + 1;
  return 0;
}

// Writes an imperfection in one of three forms: kind 2 with its parameters and one line per pair,
// kind 2 with default values when the block is absent, or kind 1 with zeros. Index and number go
// out relative to the imperfection base, so 50003 is written as 3; a number not above the base
// gives -1 for both.
void Write_Imperfection(FILE* file, Lastfall* lc) {
  const int index = lc->head.number > kImperfektionBase ? lc->head.id - kImperfektionBase : -1;
  const int number = lc->head.number > kImperfektionBase ? lc->head.number - kImperfektionBase : -1;
  const char* name = Name_Of(lc->head);
  if (lc->param_kind == 2 && lc->params) {
    VUKParamBlock* b = lc->params;
    // The block is grown in place because the two start positions below sit in integers 3 and 4.
    // The load case itself is changed by this, not a copy.
    if (b->n_ints < 5 && !Resize_VUKParamBlock(b, 5, b->n_doubles, b->n_strings)) return;
    b->ints[3] = 5;
    b->ints[4] = 2;
    const int pairs = b->ints[0] > 0 ? b->ints[0] : 0;
    // A block shorter than its pair count promises reads as 0 past its end instead of being
    // overrun.
    auto i_at = [&](int k) { return k < b->n_ints ? b->ints[k] : 0; };
    auto d_at = [&](int k) { return k < b->n_doubles ? b->doubles[k] : 0.0; };
    Vuk_Fprintf(file, " %d %d %d %d %d %d %f %f «%s»\n", index, number, 2, pairs, i_at(1), i_at(2), d_at(0), d_at(1),
                name);
    for (int k = 0; k < pairs; ++k) Vuk_Fprintf(file, " %d %f\n", i_at(5 + k), d_at(2 + k));
  } else if (lc->param_kind == 2) {
    // The same defaults as New_Imperf_Params_N sets: no pairs, 1, 1, 0.1 and 2.5.
    Vuk_Fprintf(file, " %d %d %d %d %d %d %f %f «%s»\n", index, number, 2, 0, 1, 1, 0.1, 2.5, name);
  } else {
    Vuk_Fprintf(file, " %d %d %d 0 0 0 0.0 0.0 «%s»\n", index, number, 1, name);
  }
}

// --- Reading EINWIRK-2003 into a staging record --------------------------------

struct Stage_Action {
  int id, number, cls, subclass, ec2, kled, kled_auto;
  std::string name;
};
// The two references count differently: parent is a folder line from 1 with 0 for none, action is
// an index from 0 into the staged actions.
struct Stage_Folder {
  int kind, subtype, parent, action;
  std::string name;
};
// As with folders, action counts from 0 and folder from 1.
struct Stage_Case {
  int id, number, kind, group, action, folder;
  std::string name;
};
// cases and factors run in parallel and hold pairs entries each.
struct Stage_Imperf {
  int index, number, kind, pairs, fifth, eigenform;
  double ecc, creep;
  std::vector<int> cases;
  std::vector<double> factors;
  std::string name;
};
struct Stage_Text {
  // Kind 1 is an action, 2 a folder, 3 a load case and 4 an imperfection; index is the position
  // among the records of that kind.
  int kind, index;
  char* text;  // owned until applied
};
struct Einw_Stage {
  int version = 0;
  // The header line as written: 0 actions, 2 load cases, 4 imperfections, 6 folders, each of the
  // first three followed by its highest id, and 7 the code view.
  int counts[8] = {};
  std::vector<Stage_Action> actions;
  std::vector<Stage_Folder> folders;
  std::vector<Stage_Case> cases;
  std::vector<Stage_Imperf> imperfs;
  std::vector<Stage_Text> texts;
  // Frees the texts nobody took over: those of a block that failed to read and those whose kind or
  // index matched no record. Attach_Texts clears the pointers it hands on.
  ~Einw_Stage() {
    for (Stage_Text& t : texts) Free_Text(t.text);
  }
};

bool Stage_Int(FILE* f, int* v) { return std::fscanf(f, " %d", v) == 1; }

bool Stage_Ints(FILE* f, int* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!Stage_Int(f, &v[i])) return false;
  return true;
}

// Each list closes with -1. Asking for it right after the counted lines catches a header count
// that does not fit the lines.
bool Stage_End(FILE* f) {
  int v = 0;
  return Stage_Int(f, &v) && v == -1;
}

// A name of the library's readers: at most 99 characters, trailing blanks
// cut. False when no « follows.
bool Stage_Name(FILE* f, std::string* name) {
  int c = Skip_Blanks(f);
  // 0xAE is « in the DOS code page of these files. It goes back into the stream because
  // Read_Quoted_Name reads the opening mark itself.
  if (c != 0xAE) return false;
  std::ungetc(c, f);
  char buffer[kQuotedNameSize];
  Read_Quoted_Name(f, buffer);
  Trim_String(buffer, 2);
  *name = buffer;
  return true;
}

// Reads the block without touching the container, so a false result at whatever line leaves the
// current actions as they were. The order is fixed: header, actions, folders, load cases,
// imperfections, then from version 7 on the group names and texts.
bool Stage_Read(FILE* f, Einw_Stage* s) {
  int version = 0;
  if (!Seek_Keyword_Value("EINWIRK-2003", f, &version) || version < 3 || version > 7) return false;
  s->version = version;
  if (!Stage_Ints(f, s->counts, 8)) return false;
  // The code view at position 7 is a setting and not a count, so the limits do not apply to it.
  for (int k = 0; k < 8; ++k)
    if (k != 7 && (s->counts[k] < 0 || s->counts[k] > kEinwxchgMaxCount)) return false;
  // Action lines grew by one value with each of versions 4, 5 and 6. The last value of a line is
  // read but not kept.
  const int action_values = version <= 3 ? 5 : version == 4 ? 6 : version == 5 ? 7 : 8;
  for (int i = 0; i < s->counts[0]; ++i) {
    int v[8] = {};
    Stage_Action a{};
    if (!Stage_Ints(f, v, action_values) || !Stage_Name(f, &a.name) || !Is_Einwirkung_Id_Exchangeable(v[0]))
      return false;
    a.id = v[0];
    a.number = v[1];
    a.cls = v[2];
    a.subclass = v[3];
    // The version test is needed because in a version 3 line v[4] is that last, unkept value;
    // likewise v[5] in version 4 and v[6] in version 5.
    if (version >= 4) a.ec2 = v[4];
    if (version >= 5) a.kled = v[5];
    if (version >= 6) a.kled_auto = v[6];
    s->actions.push_back(std::move(a));
  }
  if (!Stage_End(f)) return false;
  for (int i = 0; i < s->counts[6]; ++i) {
    int v[7] = {};
    Stage_Folder fo{};
    if (!Stage_Ints(f, v, 7) || !Stage_Name(f, &fo.name)) return false;
    fo.kind = v[0];
    fo.subtype = v[1];
    fo.parent = v[4];
    fo.action = v[5];
    // A folder belongs to an action of the block.
    if (fo.action < 0 || fo.action >= s->counts[0]) return false;
    s->folders.push_back(std::move(fo));
  }
  if (!Stage_End(f)) return false;
  for (int i = 0; i < s->counts[2]; ++i) {
    int v[6] = {};
    Stage_Case c{};
    if (!Stage_Ints(f, v, 6) || !Stage_Name(f, &c.name) || !Is_Einwirkung_Id_Exchangeable(v[0])) return false;
    c = {v[0], v[1], v[2], v[3], v[4], v[5], std::move(c.name)};
    s->cases.push_back(std::move(c));
  }
  if (!Stage_End(f)) return false;
  for (int i = 0; i < s->counts[4]; ++i) {
    int v[6] = {};
    Stage_Imperf m{};
    if (!Stage_Ints(f, v, 6) || std::fscanf(f, " %lf %lf", &m.ecc, &m.creep) != 2 || !Stage_Name(f, &m.name))
      return false;
    m.index = v[0];
    m.number = v[1];
    m.kind = v[2];
    // A count that is negative or above the limit is taken as no pairs.
    m.pairs = v[3] > 0 && v[3] <= kEinwxchgMaxCount ? v[3] : 0;
    m.fifth = v[4];
    m.eigenform = v[5];
    for (int k = 0; k < m.pairs; ++k) {
      int lc = 0;
      double factor = 0.0;
      if (std::fscanf(f, " %d %lf", &lc, &factor) != 2) return false;
      m.cases.push_back(lc);
      m.factors.push_back(factor);
    }
    s->imperfs.push_back(std::move(m));
  }
  if (!Stage_End(f)) return false;
  // Older blocks end after the imperfections. Apply_Stage checks the version too, so that their
  // lack of texts does not clear existing comments.
  if (version < 7) return true;
  // The names of the alternative groups are read past and dropped; the writer puts out empty ones.
  // A negative index ends the list.
  for (;;) {
    int index = -1;
    if (!Stage_Int(f, &index)) return false;
    if (index < 0) break;
    char buffer[kQuotedTextSize];
    if (Read_Quoted_Text(f, buffer) < 0) return false;
  }
  for (;;) {
    int kind = -1, index = 0;
    if (!Stage_Int(f, &kind)) return false;
    if (kind < 0) break;
    if (!Stage_Int(f, &index)) return false;
    bool whole = false;
    // The text is stored before its completeness is checked, so that the staging record frees it
    // even when the block breaks off here.
    s->texts.push_back({kind, index, Read_Text_Block(f, &whole)});
    if (!whole) return false;
  }
  return true;
}

// --- Applying the staged block ----------------------------------------------

void Mark(VUKParam* head) { head->type |= kEinwMark; }
// Apply_Stage sets the mark on what is there before the block is applied. Set_Head passes a type
// without it, so a record named by the block loses the mark, and what still has it at the end was
// not in the block.
bool Marked(const VUKParam& head) { return (head.type & kEinwMark) != 0; }

void Set_Head(VUKParam* head, int type, int number, int id, const std::string& name) {
  Set_VUKParam(type, number, id, name.c_str(), head);
}

// Puts the load case at position pos of the action: swapped within it,
// moved from another one (its loads relinked), or inserted when new.
void Place_Lastfall(Lastfall* lc, Einwirkung* action, int pos) {
  // The previous owner has to be known before the link is overwritten below, as it decides between
  // swapping, moving and inserting.
  Einwirkung* from = lc->action;
  const int at = from == action ? Index_Of_Lastfall(action, lc) : -1;
  if (at >= 0) {
    // Swapping sends the load case now at pos to the old place, where a later line can still pick
    // it up or Free_Unconfirmed drops it.
    if (at != pos && pos < Count_Lastfaelle_Of_Einwirkung(action)) Swap_Lastfaelle(action, at, pos);
    return;
  }
  if (from) {
    const int old = Index_Of_Lastfall(from, lc);
    if (old >= 0) Remove_Lastfall_At(from, old);
  }
  // The position is held to the end of the list, since load cases skipped earlier can leave the
  // action shorter than the count suggests.
  const int count = Count_Lastfaelle_Of_Einwirkung(action);
  Insert_Lastfall_At(action, pos < count ? pos : count, lc);
  lc->action = action;
  // A new load case has no former action, so the hook for its loads runs just for one that has
  // moved.
  if (from)
    for (int k = 0; k < Count_Lastobjekte(lc); ++k) Call_Relink_Lastobjekt_Hook(Get_Lastobjekt(lc, k));
}

Lastfall* Find_Or_Create_Lastfall(Einwirkungen* c, int category, int number, int id, const std::string& name) {
  // Looked up by id in the whole container, so a load case keeps its record and its loads even
  // when the block puts it under another action. The folder link is cleared because the folders
  // have been made anew by then.
  Lastfall* lc = Find_Lastfall_By_Id(c, id);
  if (lc) {
    lc->folder = nullptr;
    Set_Head(&lc->head, category, number, id, name);
    return lc;
  }
  return Hook_Lastfall(category, number, id, name.c_str());
}

// Drops the actions and load cases still marked. The verification tree has to lose its references
// to a record before that record is freed, or its entries would point at released memory.
void Free_Unconfirmed(Einwirkungen* c) {
  Nachweise* tree = Current_Nachweise();
  // Backwards, because removing a record shifts those behind it; the load cases below are walked
  // the same way.
  for (int i = Count_Einwirkungen(c) - 1; i >= 0; --i) {
    Einwirkung* a = Get_Einwirkung(c, i);
    if (Marked(a->head)) {
      // Freeing the action takes its load cases along, so references to these are removed first.
      for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j)
        if (tree) Remove_Nachweis_References(tree, Get_Lastfall(a, j));
      if (tree) Remove_Nachweis_References(tree, a);
      Free_Einwirkung(Remove_Einwirkung_At(c, i));
      continue;
    }
    for (int j = Count_Lastfaelle_Of_Einwirkung(a) - 1; j >= 0; --j) {
      Lastfall* lc = Get_Lastfall(a, j);
      if (!Marked(lc->head)) continue;
      if (tree) Remove_Nachweis_References(tree, lc);
      Free_Lastfall(Remove_Lastfall_At(a, j));
    }
  }
}

void Attach_Texts(Einwirkungen* c, Einw_Stage* s) {
  // One list of record heads per text kind, filled in the container's order so that an index in
  // the block finds the record on the matching line; slot 0 stays empty.
  std::vector<VUKParam*> slots[5];
  for (int i = 0; i < Count_Einwirkungen(c); ++i) {
    Einwirkung* a = Get_Einwirkung(c, i);
    slots[1].push_back(&a->head);
    if (Is_Imperf_Action(a)) {
      for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) slots[4].push_back(&Get_Lastfall(a, j)->head);
      continue;
    }
    for (int j = 0; j < Count_Lastfallordner(a); ++j) slots[2].push_back(&Get_Lastfallordner(a, j)->head);
    for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) slots[3].push_back(&Get_Lastfall(a, j)->head);
  }
  // The block holds every text there is: a comment removed in the editor
  // goes here too.
  for (int k = 1; k <= 4; ++k)
    for (VUKParam* head : slots[k]) Set_VUKParam_Text(nullptr, head);
  for (Stage_Text& t : s->texts) {
    // A text whose kind or index fits no record is passed over and stays with the staging record,
    // which frees it.
    if (t.kind < 1 || t.kind > 4 || t.index < 0 || t.index >= static_cast<int>(slots[t.kind].size())) continue;
    Set_VUKParam_Text(t.text, slots[t.kind][t.index]);
    t.text = nullptr;
  }
}

// Turns the container into what the staged block describes while keeping records with known ids.
// The steps depend on each other: actions first, then folders, which need their action, then load
// cases, which need both, then the imperfections, and only after that the removal of unmentioned
// records and the texts.
void Apply_Stage(Einwirkungen* c, Einw_Stage* s) {
  for (int i = 0; i < Count_Einwirkungen(c); ++i) {
    Einwirkung* a = Get_Einwirkung(c, i);
    Mark(&a->head);
    for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) Mark(&Get_Lastfall(a, j)->head);
  }
  Set_Code_View(s->counts[7]);

  // Actions at the positions of their lines.
  std::vector<Einwirkung*> actions;
  for (const Stage_Action& sa : s->actions) {
    // The next free position in the container. Those before it hold actions already placed, so a
    // swap moves only actions not yet reached by the block.
    const int pos = static_cast<int>(actions.size());
    Einwirkung* a = Find_Einwirkung_By_Id(c, sa.id);
    if (a) {
      // Class 1 gives type 0 and the others type 1. The writer goes the opposite way when an
      // action has no class: type 0 becomes class 1, another type class 2.
      Set_Head(&a->head, sa.cls == 1 ? 0 : 1, sa.number, sa.id, sa.name);
      a->action_class = sa.cls;
      a->subclass = sa.subclass;
      const int at = Index_Of_Einwirkung(c, a);
      if (at != pos) Swap_Einwirkungen(c, at, pos);
    } else {
      a = Hook_Einwirkung(sa.cls == 1 ? 0 : 1, sa.cls, sa.subclass, sa.number, sa.id, sa.name.c_str());
      if (!a) continue;
      if (!Insert_Einwirkung_At(c, pos, a)) {
        Free_Einwirkung(a);
        continue;
      }
    }
    // An action with a line of its own is an ordinary one, so a flag left from an earlier use as
    // imperfection action has to go.
    a->flags &= ~(kEinwirkungFlagImperfektion | kEinwirkungFlagEC2);
    if (sa.ec2) a->flags |= kEinwirkungFlagEC2;
    // The low four bits hold kled and bit 24 its automatic choice: kled 3 with the choice on gives
    // 0x1000003. The writer takes the word apart the same way.
    a->code_word = (sa.kled_auto ? 1 << 24 : 0) | (sa.kled & 15);
    actions.push_back(a);
  }
  // An index outside the placed actions gives NULL, and the folder or load case that asked is
  // skipped.
  auto action_at = [&](int index) -> Einwirkung* {
    return index >= 0 && index < static_cast<int>(actions.size()) ? actions[index] : nullptr;
  };

  // Folders are made anew; nothing may keep a link to the old ones.
  for (int i = 0; i < Count_Einwirkungen(c); ++i) {
    // Runs over the whole container, so load cases that the block does not name lose their links
    // as well before the folders are freed.
    Einwirkung* a = Get_Einwirkung(c, i);
    for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) Get_Lastfall(a, j)->folder = nullptr;
    while (Count_Lastfallordner(a) > 0) Free_Lastfallordner(Remove_Lastfallordner_At(a, Count_Lastfallordner(a) - 1));
  }
  std::vector<Lastfallordner*> folders;
  for (size_t i = 0; i < s->folders.size(); ++i) {
    const Stage_Folder& sf = s->folders[i];
    Einwirkung* a = action_at(sf.action);
    const int type = sf.kind == 2 ? kOrdnerBruecke : sf.kind == 999 ? kOrdnerGeteilt : sf.kind == 1 ? kOrdnerAlternativ : kOrdnerAdditiv;
    // Number and id are the line number from 1, which is what parent and folder references in the
    // block use.
    const int n = static_cast<int>(i) + 1;
    Lastfallordner* f = a ? Hook_Ordner(type, sf.subtype, n, n, sf.name.c_str(), a) : nullptr;
    if (f && !Add_Lastfallordner(a, f)) {
      Free_Lastfallordner(f);
      f = nullptr;
    }
    if (f) f->action = a;
    // A folder that could not be made still takes its slot, which keeps this list in step with the
    // staged lines.
    folders.push_back(f);
  }
  // Parents are linked in a second pass, when all folders exist, so a folder may name a parent on
  // a later line. The search stays within the folder's own action.
  for (size_t i = 0; i < folders.size(); ++i) {
    Lastfallordner* f = folders[i];
    if (!f || s->folders[i].parent <= 0) continue;
    f->parent = Find_Lastfallordner_By_Id(f->action, s->folders[i].parent);
    // A folder naming itself becomes a top-level one; otherwise a walk up its parents would not
    // end.
    if (f->parent == f) f->parent = nullptr;
  }

  // Load cases at the next position of their action.
  int pos = 0, previous = -2;
  for (const Stage_Case& sc : s->cases) {
    // Group 3 of kind 2 becomes category 32, and the writer subtracts the same 29. A kind other
    // than 1, 2 or 999 gives -1, and its line is skipped.
    const int category = sc.kind == 2 ? 29 + sc.group : sc.kind == 999 ? 0 : sc.kind == 1 ? 1 : -1;
    if (category < 0) continue;
    Einwirkung* a = action_at(sc.action);
    if (!a) continue;
    if (sc.action != previous) pos = 0;
    previous = sc.action;
    Lastfall* lc = Find_Or_Create_Lastfall(c, category, sc.number, sc.id, sc.name);
    if (!lc) continue;
    Place_Lastfall(lc, a, pos++);
    // No folder with that id in the action leaves the load case without one.
    if (sc.folder >= 1) lc->folder = Find_Lastfallordner_By_Id(a, sc.folder);
  }

  // Imperfections in the imperfection action, the last one.
  if (!s->imperfs.empty()) {
    Einwirkung* imp = nullptr;
    for (int i = 0; i < Count_Einwirkungen(c) && !imp; ++i)
      if (Is_Imperf_Action(Get_Einwirkung(c, i))) imp = Get_Einwirkung(c, i);
    if (imp) {
      // Setting the head also takes the mark off, which keeps the action when the unmentioned
      // records are freed.
      Set_VUKParam(1, kEinwxchgImperfAction, kEinwxchgImperfAction, "Imperfektionen", &imp->head);
      imp->action_class = 0;
      imp->subclass = 0;
      imp->code_word = 0;
      const int at = Index_Of_Einwirkung(c, imp);
      // Taken out and added again so that it stands behind the ordinary actions, where the
      // writer's text index for it expects it.
      Remove_Einwirkung_At(c, at);
      Add_Einwirkung(c, imp);
    } else {
      imp = Hook_Einwirkung(1, 0, 0, kEinwxchgImperfAction, kEinwxchgImperfAction, "Imperfektionen");
      if (imp && !Add_Einwirkung(c, imp)) {
        Free_Einwirkung(imp);
        imp = nullptr;
      }
    }
    if (imp) {
      imp->flags |= kEinwirkungFlagImperfektion;
      int k = 0;
      for (const Stage_Imperf& m : s->imperfs) {
        // Number and index are stored relative to the base: a line with 3 and 3 finds or makes the
        // load case with id 50003.
        Lastfall* lc = Find_Or_Create_Lastfall(c, 1, kImperfektionBase + m.number, kImperfektionBase + m.index, m.name);
        if (!lc) continue;
        if (m.kind == 2) {
          VUKParamBlock block{};
          // Five leading integers and two leading doubles come before the pairs, so 3 pairs need 8
          // integers and 5 doubles. Integers 3 and 4 record those starts, 5 and 2.
          if (Resize_VUKParamBlock(&block, m.pairs + 5, m.pairs + 2, 0)) {
            block.ints[0] = m.pairs;
            block.ints[1] = m.fifth;
            block.ints[2] = m.eigenform;
            block.ints[3] = 5;
            block.ints[4] = 2;
            block.doubles[0] = m.ecc;
            block.doubles[1] = m.creep;
            for (int p = 0; p < m.pairs; ++p) {
              block.ints[5 + p] = m.cases[p];
              block.doubles[2 + p] = m.factors[p];
            }
            Set_Lastfall_Params(lc, 2, &block);
          }
          Free_VUKParamBlock(&block);
        } else {
          // An imperfection of another kind must not keep parameters its record had from before.
          Set_Lastfall_Params(lc, 0, nullptr);
        }
        Place_Lastfall(lc, imp, k++);
      }
    }
  }

  // Before the texts, because these are found by position and a leftover record would shift the
  // ones behind it.
  Free_Unconfirmed(c);
  if (s->version >= 7) Attach_Texts(c, s);
}

// --- NACHWEISE-2003 -----------------------------------------------------------

constexpr int kNwxParams = 20;

// Verifications refer by number. Imperfection load cases go out negative to stay apart from
// ordinary ones: 50003 becomes -3, and Nwx_Find turns it back with 50000 + 3. An empty target
// gives 0.
int Nwx_Reference(const void* target, int kind) {
  if (!target) return 0;
  const auto* head = static_cast<const VUKParam*>(target);
  if (kind == kLastkollektiv_Lastfall && head->number > kImperfektionBase) return -(head->number - kImperfektionBase);
  return head->number;
}

void* Nwx_Find(Einwirkungen* c, int kind, int reference) {
  if (kind != kLastkollektiv_Lastfall) return Find_Einwirkung_By_Number(c, reference);
  return Find_Lastfall_By_Number(c, reference < 0 ? kImperfektionBase - reference : reference);
}

// A load case takes the class of its action. The result is added to the type of the set or
// collective that refers to the target, so one accidental or earthquake member marks the whole.
int Nwx_Class_Bits(void* target, int kind) {
  const Einwirkung* a =
      kind == kLastkollektiv_Lastfall ? static_cast<Lastfall*>(target)->action : static_cast<Einwirkung*>(target);
  if (!a) return 0;
  return a->action_class == kKlasseAussergewoehnlich ? kExtr_Accidental : a->action_class == kKlasseErdbeben ? kExtr_Earthquake : 0;
}

// The ten editor values of an object: its row when that names it, else the
// defaults.
void Nwx_Editor_Values(const Nw_Aux_Table* t, int row, int number, bool is_set, int type, int* out) {
  const int* r = Get_Nw_Aux_Row(t, row);
  // The number has to match as well as the position, since the table may still describe an earlier
  // order of the sets and collectives.
  if (t && row < t->n_rows && r[0] == number) {
    for (int k = 0; k < 10; ++k) out[k] = r[2 + k];
    return;
  }
  // The first and third value carry meaning for the reader: 4 restores the flag for leading only,
  // 1 says that the entries are load cases. For a set without these the row is -1 -1 0 0 -1 -1 -1
  // -1 0 0.
  const int defaults[10] = {is_set && (type & kExtr_Leitend_Only) ? 4 : -1, -1, is_set && (type & 2) ? 1 : 0, 0,
                            -1, -1, -1, -1, 0, 0};
  for (int k = 0; k < 10; ++k) out[k] = defaults[k];
}

bool Nwx_Write_Group(FILE* f, const LastkollektivGruppe* g) {
  const auto* r = Get_Gruppe_Generierungsregel(const_cast<LastkollektivGruppe*>(g));
  // A group without a rule writes nothing. Nwx_Rule_Groups leaves it out by the same test, which
  // keeps the count in the header line true.
  if (!r) return true;
  Vuk_Fprintf(f, "%d %d %d %d %d %d %d %d %d %d %d «%s»\n", g->head.number, r->first_setting, r->n_rules, r->superposition,
              r->nw_type, r->combination, r->switches[0], r->switches[1], r->switches[2], r->switches[3], r->switches[4],
              Name_Of(g->head));
  for (int i = 0; i < r->n_rules; ++i)
    Vuk_Fprintf(f, "%d %d %d %d\n", r->rules[i].kind, r->rules[i].number, r->rules[i].value[0], r->rules[i].value[1]);
  Vuk_Fprintf(f, "%d %d %d %d %d\n", r->a, r->b, r->further[0], r->further[1], r->c);
  // One factor line per row of the three parts a, b and c, which lie one after the other; with 2,
  // 1 and 0 there are three lines.
  for (int i = 0; i < r->a + r->b + r->c; ++i) {
    const Lk_Faktor_Zeile& z = r->factors[i];
    Vuk_Fprintf(f, "%d %d %.4f %.4f %.4f %.4f\n", z.word[0], z.word[1], z.value[0], z.value[1], z.value[2], z.value[3]);
  }
  return true;
}

int Nwx_Rule_Groups(const Nachweis* v) {
  int n = 0;
  for (int i = 0; i < Count_LastkollektivGruppen(v); ++i)
    if (Get_Gruppe_Generierungsregel(Get_LastkollektivGruppe(v, i))) ++n;
  return n;
}

// Writes a verification in the order Nwx_Read_Tree expects: header line, three empty lists,
// parameters, sets, collectives, rule groups and the text. A change to a line here needs the same
// change there.
void Nwx_Write_Nachweis(FILE* f, const Nachweis* v) {
  const int sets = Count_Extremierungen(v), collectives = Count_Lastkollektive(v);
  Vuk_Fprintf(f, " %d %d %d %d %d %d 0 0 0 «%s»\n", v->head.number, v->type_id, Is_Nachweis_Active(v), sets, collectives,
              Nwx_Rule_Groups(v), Name_Of(v->head));
  // The lengths of three lists, which the reader skips over.
  Vuk_Fprintf(f, " 0 0 0\n");
  const auto* data = static_cast<const NachweisDaten*>(v->nwdata);
  int params[kNwxParams] = {};
  // Without data the count is 0, and no parameter lines follow.
  const int n = data ? Pack_Nachweis_Params(v->type_id, data->ints, data->c, params, kNwxParams) : 0;
  Vuk_Fprintf(f, "%d\n", n);
  for (int i = 0; i < n; ++i) Vuk_Fprintf(f, "%d\n", params[i]);
  const Nw_Aux_Table* t = Nw_Aux_Table_Of(v);
  int values[10];
  for (int i = 0; i < sets; ++i) {
    const Extremierung* e = Get_Extremierung(v, i);
    Nwx_Editor_Values(t, i, e->head.number, true, e->head.type, values);
    const int entries = Count_Extremierung_Entries(e);
    Vuk_Fprintf(f, " %d %d %d", e->head.number, entries, e->head.type & kExtr_Standard ? 1 : 2);
    for (int value : values) Vuk_Fprintf(f, " %d", value);
    Vuk_Fprintf(f, " «%s»\n", Name_Of(e->head));
    for (int k = 0; k < entries; ++k) {
      const Extremierung_Entry* en = Get_Extremierung_Entry(e, k);
      if (!en->target) Vuk_Fprintf(f, " 0 0 0 0 0\n");
      else Vuk_Fprintf(f, " %d %f %f %f %f\n", Nwx_Reference(en->target, en->kind), en->f4, en->f3, en->f2, en->f1);
    }
  }
  for (int j = 0; j < collectives; ++j) {
    const Lastkollektiv* lk = Get_Lastkollektiv(v, j);
    // The table holds the rows of the sets first, then those of the collectives: with 2 sets,
    // collective 0 has row 2.
    const int row = sets + j;
    Nwx_Editor_Values(t, row, lk->head.number, false, lk->head.type, values);
    const int entries = Count_Lastkollektiv_Entries(lk);
    Vuk_Fprintf(f, " %d %d", lk->head.number, entries);
    for (int value : values) Vuk_Fprintf(f, " %d", value);
    Vuk_Fprintf(f, " «%s»\n", Name_Of(lk->head));
    const bool own_row = t && row < t->n_rows && Get_Nw_Aux_Row(t, row)[0] == lk->head.number;
    const int* pairs = own_row ? Get_Nw_Aux_Pairs(t, row) : nullptr;
    const int first = own_row ? Get_Nw_Aux_Row(t, row)[1] : 0;
    for (int k = 0; k < entries; ++k) {
      const Lastkollektiv_Entry* en = Get_Lastkollektiv_Entry(lk, k);
      // pairs starts at the row's own first pair, while first is that pair's place in the whole
      // table, hence the two different indexes. Each pair is a reference and a flag; without a
      // stored one the flag is 1.
      const int flag = pairs && first + k < t->n_pairs ? pairs[2 * k + 1] : 1;
      if (!en->target) Vuk_Fprintf(f, " 0 0 0 0\n");
      else Vuk_Fprintf(f, " %d %d %f %f\n", Nwx_Reference(en->target, en->kind), flag, en->f2, en->f1);
    }
  }
  for (int i = 0; i < Count_LastkollektivGruppen(v); ++i) Nwx_Write_Group(f, Get_LastkollektivGruppe(v, i));
  Write_Text_Block(f, v->head.text);
}

Nw_Allgemein_Param* Nwx_Param(const Nachweise* tree) {
  // The type has to be the known one before the cast, as a tree may carry a parameter record of
  // another kind. NULL makes the callers use the option bit alone.
  if (!tree || !tree->param || tree->param_ops != Get_Nw_Allgemein_Type()) return nullptr;
  return static_cast<Nw_Allgemein_Param*>(tree->param);
}

bool Nwx_Int(FILE* f, int* v) { return std::fscanf(f, " %d", v) == 1; }

bool Nwx_Ints(FILE* f, int* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!Nwx_Int(f, &v[i])) return false;
  return true;
}

bool Nwx_Name(FILE* f, std::string* name) {
  char buffer[kQuotedNameSize];
  const int c = Skip_Blanks(f);
  if (c != 0xAE) return false;
  std::ungetc(c, f);
  Read_Quoted_Name(f, buffer);
  Trim_String(buffer, 2);
  *name = buffer;
  return true;
}

// The block carries only the parameters of a verification's definition:
// the rest of its data (the doubles, integers outside the definition) comes
// from the verification of the same number and kind in the tree it
// replaces, so that a round trip loses none of it. Where the provider in use
// has no type for the kind, the old verification's type makes the data, or
// its plain data is copied.
void Nwx_Keep_Data(const Nachweise* previous, Nachweis* v) {
  for (int i = 0; i < Count_Nachweise(previous); ++i) {
    const Nachweis* old = Get_Nachweis(previous, i);
    const auto* od = old ? static_cast<const NachweisDaten*>(old->nwdata) : nullptr;
    if (!od || old->head.number != v->head.number || old->type_id != v->type_id) continue;
    auto* data = static_cast<NachweisDaten*>(v->nwdata);
    // The old type makes the data, and the new verification takes over that type with it, so both
    // stay together.
    if (!data && !v->ops && old->ops && old->ops->create) {
      data = static_cast<NachweisDaten*>(old->ops->create(v));
      if (!data) return;
      v->ops = old->ops;
      v->nwdata = data;
    }
    // Plain means that the type has no creator, the data no extension and its description no
    // members, so copying the numbers carries everything over.
    const bool plain = old->ops && !old->ops->create && !od->extension && !(od->param && od->param->member_count > 0);
    if (!data && plain) {
      data = New_NachweisDaten(od->kind, od->n, od->c, nullptr);
      if (!data) return;
      data->param = od->param;
      v->ops = old->ops;
      v->nwdata = data;
    }
    if (!data) return;
    // Copied up to the shorter of the two lengths, since the new data may have been made with
    // another size than the old.
    for (int k = 0; k < data->n && k < od->n; ++k) data->values[k] = od->values[k];
    for (int k = 0; k < data->c && k < od->c; ++k) data->ints[k] = od->ints[k];
    return;
  }
}

// The block's parameters into the integers they belong to; the others keep
// their values (unpacking once more with every parameter 1 marks which).
void Nwx_Unpack_Params(int kind, const int* params, int n, NachweisDaten* data) {
  // The caller's array holds 20 parameters although the block may announce more; the surplus was
  // read and dropped.
  if (n > kNwxParams) n = kNwxParams;
  std::vector<int> values(static_cast<size_t>(data->c)), marks(static_cast<size_t>(data->c));
  int ones[kNwxParams];
  for (int& one : ones) one = 1;
  // Marking is needed because a parameter may itself be 0: looking at the unpacked values alone
  // could not tell it from an integer that no parameter belongs to.
  Unpack_Nachweis_Params(n, kind, params, values.data(), data->c);
  Unpack_Nachweis_Params(n, kind, ones, marks.data(), data->c);
  for (int k = 0; k < data->c; ++k)
    if (marks[k]) data->ints[k] = values[k];
}

// Reads the tree of the block into the current (new) tree.
bool Nwx_Read_Tree(FILE* f, Nachweise* tree, int count, const Nachweise* previous) {
  // The value behind the keyword is the number of verifications and arrives as count; the version
  // stands on the next line. Version 4 added a value to the group line and the timber lines of the
  // tail, version 5 the text.
  int version = 0;
  if (!Nwx_Int(f, &version) || version < 3 || version > 5) return false;
  if (count < 0 || count > kEinwxchgMaxCount) return false;
  Einwirkungen* c = Current_Einwirkungen();
  // Runs on through all verifications of the tree, while the ids of the collectives start again in
  // each one.
  int set_id = 0;
  for (int i = 0; i < count; ++i) {
    // In order: number, kind, active, then the counts of sets, collectives and rule groups; the
    // last three values are not used.
    int h[9];
    std::string name;
    if (!Nwx_Ints(f, h, 9) || !Nwx_Name(f, &name)) return false;
    for (int k = 3; k <= 5; ++k)
      if (h[k] < 0 || h[k] > kEinwxchgMaxCount) return false;
    // Bits 1, 2 and 4 tell which of the lists have members: two sets, no collective and one rule
    // group give 5.
    const int type = (h[3] ? 1 : 0) | (h[4] ? 2 : 0) | (h[5] ? 4 : 0) | (h[2] == 0 ? kNachweis_Inactive : 0);
    Nachweis* v = Create_Nachweis_In(tree, type, h[0], i + 1, name.c_str(), h[1], nullptr);
    if (!v) return false;
    for (int list = 0; list < 3; ++list) {
      int n = 0;
      if (!Nwx_Int(f, &n) || n < 0 || n > kEinwxchgMaxCount) return false;
      // h[8] serves as a place to drop the skipped values, as it is not needed any more.
      for (int k = 0; k < n; ++k)
        if (!Nwx_Int(f, &h[8])) return false;
    }
    int n = 0;
    if (!Nwx_Int(f, &n) || n < 0 || n > kEinwxchgMaxCount) return false;
    int params[kNwxParams] = {};
    for (int k = 0; k < n; ++k) {
      int value = 0;
      if (!Nwx_Int(f, &value)) return false;
      if (k < kNwxParams) params[k] = value;
    }
    // Before the unpacking, so that the parameters of the block win over the values taken from the
    // old tree.
    Nwx_Keep_Data(previous, v);
    if (auto* data = static_cast<NachweisDaten*>(v->nwdata)) Nwx_Unpack_Params(v->type_id, params, n, data);
    // The hook sees the verification with its data filled but still without sets and collectives.
    // Bit 1 of its answer lets the ids of the collectives start from 0 instead of 1000000.
    const int flags = g_einwxchg.hooks.Nachweis_Created_Hook ? g_einwxchg.hooks.Nachweis_Created_Hook(v) : 0;
    int collective_id = flags & 1 ? 0 : 1000000;
    Nw_Aux_Table* t = Nw_Aux_Table_Of(v);
    // Room for the sets and collectives together, since both kinds share the table.
    if (t) Reserve_Nw_Aux_Rows(t, h[3] + h[4]);

    for (int k = 0; k < h[3]; ++k) {
      int e[13];
      if (!Nwx_Ints(f, e, 13) || !Nwx_Name(f, &name) || e[1] < 0 || e[1] > kEinwxchgMaxCount) return false;
      if (int* row = t ? Nw_Aux_Row(t, k) : nullptr) {
        row[0] = e[0];
        // -1 stands for no pairs, which is how a set's row stays; for a collective with entries
        // Nw_Aux_Pairs is called next.
        row[1] = -1;
        for (int x = 0; x < 10; ++x) row[2 + x] = e[3 + x];
      }
      // e[5] and e[3] are the third and first editor value, the two that Nwx_Editor_Values fills
      // from the set's type.
      const int kind = e[5] == 1 ? kLastkollektiv_Lastfall : kLastkollektiv_Einwirkung;
      int set_type = (e[2] == 1 ? kExtr_Standard : 0) | kind | (e[3] == 4 ? kExtr_Leitend_Only : 0);
      Extremierung* set = Create_Extremierung_In(v, set_type, e[0], ++set_id, name.c_str());
      if (!set) return false;
      for (int x = 0; x < e[1]; ++x) {
        int reference = 0;
        double fac[4];
        if (!Nwx_Int(f, &reference) || std::fscanf(f, " %lf %lf %lf %lf", &fac[0], &fac[1], &fac[2], &fac[3]) != 4)
          return false;
        void* target = Nwx_Find(c, kind, reference);
        // A reference to an action or load case that is not in the container fails the whole
        // block, and the caller then keeps the old tree.
        if (!target) return false;
        // The line lists the factors from the fourth to the first, so they are handed over in
        // reverse.
        Add_Extremierung_Entry(set, kind, target, fac[3], fac[2], fac[1], fac[0]);
        set->head.type |= Nwx_Class_Bits(target, kind);
      }
    }
    for (int k = 0; k < h[4]; ++k) {
      int e[12];
      if (!Nwx_Ints(f, e, 12) || !Nwx_Name(f, &name) || e[1] < 0 || e[1] > kEinwxchgMaxCount) return false;
      const int row_index = h[3] + k;
      int* pairs = nullptr;
      if (int* row = t ? Nw_Aux_Row(t, row_index) : nullptr) {
        row[0] = e[0];
        row[1] = -1;
        for (int x = 0; x < 10; ++x) row[2 + x] = e[2 + x];
        if (e[1] > 0) pairs = Nw_Aux_Pairs(t, row_index, e[1]);
      }
      Lastkollektiv* lk = Create_Lastkollektiv_In(v, kLastkollektiv_Lastfall, e[0], ++collective_id, name.c_str());
      if (!lk) return false;
      for (int x = 0; x < e[1]; ++x) {
        int reference = 0, flag = 0;
        double f2 = 0.0, f1 = 0.0;
        if (!Nwx_Int(f, &reference) || !Nwx_Int(f, &flag) || std::fscanf(f, " %lf %lf", &f2, &f1) != 2) return false;
        if (pairs) {
          pairs[2 * x] = reference;
          pairs[2 * x + 1] = flag;
        }
        void* target = Nwx_Find(c, kLastkollektiv_Lastfall, reference);
        if (!target) return false;
        // Reversed as well: the writer puts f2 before f1.
        Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, target, f1, f2);
        lk->head.type |= Nwx_Class_Bits(target, kLastkollektiv_Lastfall);
      }
    }
    for (int k = 0; k < h[5]; ++k) {
      int g[11] = {};
      // The eleventh value, the fifth switch, exists from version 4 on; in an older block it stays
      // 0.
      if (!Nwx_Ints(f, g, 10)) return false;
      if (version >= 4 && !Nwx_Int(f, &g[10])) return false;
      if (!Nwx_Name(f, &name) || g[2] < 0 || g[2] > kEinwxchgMaxCount) return false;
      int lengths[5];
      // The number of factor rows follows only after the rules, so the record starts without them
      // and is resized below.
      Lk_Generierungsregel* r = New_Lk_Generierungsregel_Sized(g[2], 0, 0, 0);
      if (!r) return false;
      bool ok = true;
      for (int x = 0; ok && x < g[2]; ++x) {
        Lk_Regel_Zeile& z = r->rules[x];
        ok = Nwx_Int(f, &z.kind) && Nwx_Int(f, &z.number) && Nwx_Int(f, &z.value[0]) && Nwx_Int(f, &z.value[1]);
      }
      ok = ok && Nwx_Ints(f, lengths, 5);
      // Lengths 0, 1 and 4 are the row counts of the three factor parts. Lengths 2 and 3 are plain
      // values for further and do not count as rows.
      ok = ok && lengths[0] >= 0 && lengths[1] >= 0 && lengths[4] >= 0 &&
           lengths[0] + lengths[1] + lengths[4] <= kEinwxchgMaxCount;
      ok = ok && Resize_Lk_Generierungsregel(r, g[2], lengths[0], lengths[1], lengths[4]);
      for (int x = 0; ok && x < lengths[0] + lengths[1] + lengths[4]; ++x) {
        Lk_Faktor_Zeile& z = r->factors[x];
        ok = Nwx_Int(f, &z.word[0]) && Nwx_Int(f, &z.word[1]) &&
             std::fscanf(f, " %f %f %f %f", &z.value[0], &z.value[1], &z.value[2], &z.value[3]) == 4;
      }
      if (!ok) {
        // The rule belongs to this function until a group has taken it, so both failure paths free
        // it.
        Free_Lk_Generierungsregel(r);
        return false;
      }
      r->first_setting = g[1];
      r->superposition = g[3];
      r->nw_type = g[4];
      r->combination = g[5];
      for (int x = 0; x < 5; ++x) r->switches[x] = g[6 + x];
      r->further[0] = lengths[2];
      r->further[1] = lengths[3];
      // Ids go on behind the collectives: after 1000001 and 1000002 the group gets 1000003, and if
      // it generates five collectives the next group starts at 1000008.
      LastkollektivGruppe* group =
          Create_LastkollektivGruppe_In(v, 1, g[0], collective_id + 1, name.c_str(), kGruppe_Regel, r);
      if (!group) {
        Free_Lk_Generierungsregel(r);
        return false;
      }
      // Counting generates the group's collectives through the management,
      // on the tree as far as it is read.
      collective_id += Count_Gruppe_Lastkollektive(group);
    }
    if (version >= 5) {
      bool whole = false;
      Set_VUKParam_Text(Read_Text_Block(f, &whole), &v->head);
      if (!whole) return false;
    }
  }
  // The tail is optional; a damaged parameter part keeps the defaults.
  int snow = 0;
  if (std::fscanf(f, " Snow: %d", &snow) == 1) {
    // Set even where the tree has no parameter record, because the writer then takes the snow
    // value from this bit: 27 becomes 31 with snow.
    Set_Nachweis_Options(snow ? Get_Nachweis_Options() | 4 : Get_Nachweis_Options() & ~4);
    if (Nw_Allgemein_Param* p = Nwx_Param(tree)) {
      // Reading into a copy keeps a half-read line out of the tree's record.
      Nw_Allgemein_Param q = *p;
      // The concrete factors stand in the order 0 to 3, 6, 7, 4, 5, the same as in
      // Write_Nachweise_Block.
      double* k = q.concrete;
      bool ok = std::fscanf(f, " Para: %d %d %lf %lf %lf %lf %lf %lf %lf %lf", &q.steel_rule, &q.permanent_factors, &k[0],
                            &k[1], &k[2], &k[3], &k[6], &k[7], &k[4], &k[5]) == 10;
      if (ok && version >= 4) {
        ok = std::fscanf(f, " Holz: %d %d %d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf", &q.service_class,
                         &q.timber_settings[0], &q.timber_settings[1], &q.timber_settings[2], &q.timber[0],
                         &q.timber[1], &q.timber[2], &q.timber[3], &q.kmod[0], &q.kmod[1], &q.kmod[2], &q.kmod[3],
                         &q.kmod[4]) == 13;
        ok = ok && std::fscanf(f, " more: %d %lf %lf %lf %lf %lf %lf", &q.recommended_limits, &q.limits[0],
                               &q.limits[1], &q.limits[2], &q.limits[3], &q.limits[4], &q.limits[5]) == 7;
      }
      *p = ok ? q : kNw_Allgemein_Defaults;
      // Set last, because the assignment before it replaces the whole record, this field included.
      p->site_above_1000 = snow;
    }
  }
  return true;
}

}  // namespace

// --- Settings and hooks -----------------------------------------------------

void Set_Einw_Exchange_Hooks(const Einw_Exchange_Hooks& hooks) {
  (void)kEinwxchgRegistered;
  g_einwxchg.hooks = hooks;
}
const Einw_Exchange_Hooks& Get_Einw_Exchange_Hooks() { return g_einwxchg.hooks; }

void Call_Relink_Lastobjekt_Hook(Lastobjekt* load) {
  if (load && g_einwxchg.hooks.Relink_Lastobjekt_Hook) g_einwxchg.hooks.Relink_Lastobjekt_Hook(load);
}

void Set_Purge_Flags(int flags) { g_einwxchg.purge_flags = flags; }
int Get_Purge_Flags() { return g_einwxchg.purge_flags; }
void Set_Nachweis_Options(int options) { g_einwxchg.options = options; }
int Get_Nachweis_Options() { return g_einwxchg.options; }

// --- EINWIRK-2003 -------------------------------------------------------------

int Write_Einwirkungen_2003(FILE* file) {
  // Besides writing, this changes the records: missing ids, classes and subclasses are filled in
  // and stay. The ids have to stay, since a block that comes back finds its records by them.
  if (!file) return 0;
  Einwirkungen* c = Current_Einwirkungen();
  const Einw_Counts n = Count_Container(c);
  Vuk_Fprintf(file, "\n%s %d\n", "EINWIRK-2003", 7);
  if (n.actions == 0 && n.imperfs == 0) {
    // Three list ends for actions, folders and load cases; the one for the imperfections follows
    // after the branch, as in the full form.
    Vuk_Fprintf(file, " 0 0 0 0 0 0 0 %d\n -1\n -1\n -1\n", Code_View());
  } else {
    Vuk_Fprintf(file, " %d %d %d %d %d %d %d %d\n", n.actions, n.max_action + n.actions_without, n.cases,
                n.max_case + n.cases_without, n.imperfs, n.max_imperf + n.imperfs_without, n.folders, Code_View());
    // Both counters start at the highest id in use, so a new id cannot meet an existing one.
    int next_action = n.max_action, next_case = n.max_case;
    for (int i = 0; i < Count_Einwirkungen(c); ++i) {
      Einwirkung* a = Get_Einwirkung(c, i);
      if (Is_Imperf_Action(a)) continue;
      if (a->head.id <= 0) a->head.id = ++next_action;
      if (a->action_class <= 0) a->action_class = a->head.type != 0 ? 2 : 1;
      if (a->subclass <= 0) a->subclass = 1;
      Vuk_Fprintf(file, " %d %d %d %d %d %d %d %d «%s»\n", a->head.id, a->head.number, a->action_class, a->subclass,
                  a->flags & kEinwirkungFlagEC2 ? 1 : 0, a->code_word & 15, (a->code_word >> 24) & 1, 2, Name_Of(a->head));
    }
    Vuk_Fprintf(file, " -1\n");
    const std::vector<const Lastfallordner*> folders = Written_Folders(c);
    // Counts ordinary actions only, as the reader numbers the action lines it finds; the
    // imperfection action must not advance it.
    int position = 0;
    for (int i = 0; i < Count_Einwirkungen(c); ++i) {
      const Einwirkung* a = Get_Einwirkung(c, i);
      if (Is_Imperf_Action(a)) continue;
      for (int j = 0; j < Count_Lastfallordner(a); ++j) {
        const Lastfallordner* f = Get_Lastfallordner(a, j);
        // The mark may still sit in the type and would defeat the comparisons.
        const int type = f->head.type & ~kEinwMark;
        const int kind = type == kOrdnerAlternativ ? 1 : type == kOrdnerBruecke ? 2 : type == kOrdnerGeteilt ? 999 : 0;
        Vuk_Fprintf(file, " %d %d 0 0 %d %d %d «%s»\n", kind, f->subtype, Folder_Line(folders, f->parent), position, 2,
                    Name_Of(f->head));
      }
      ++position;
    }
    Vuk_Fprintf(file, " -1\n");
    position = 0;
    for (int i = 0; i < Count_Einwirkungen(c); ++i) {
      const Einwirkung* a = Get_Einwirkung(c, i);
      if (Is_Imperf_Action(a)) continue;
      for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) {
        Lastfall* lc = Get_Lastfall(a, j);
        if (lc->head.id <= 0) lc->head.id = ++next_case;
        const int cat = lc->head.type & ~kEinwMark;
        // A load case that is in no alternative group and is not a shared one goes out as kind 1
        // with group 1.
        int kind = 1, group = 1;
        if (cat >= kLastfallAlternativA && cat <= kLastfallAlternativZ) {
          kind = 2;
          group = cat - 29;
        } else if (cat == kLastfallGeteilt) {
          kind = 999;
        }
        Vuk_Fprintf(file, " %d %d %d %d %d %d «%s»\n", lc->head.id, lc->head.number, kind, group, position,
                    Folder_Line(folders, lc->folder), Name_Of(lc->head));
      }
      ++position;
    }
    Vuk_Fprintf(file, " -1\n");
    int next_imperf = n.max_imperf;
    for (int i = 0; i < Count_Einwirkungen(c); ++i) {
      Einwirkung* a = Get_Einwirkung(c, i);
      if (!Is_Imperf_Action(a)) continue;
      for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) {
        Lastfall* lc = Get_Lastfall(a, j);
        // With 2 as the highest index in use the next imperfection gets id 50003.
        if (lc->head.id <= 0) lc->head.id = kImperfektionBase + ++next_imperf;
        Write_Imperfection(file, lc);
      }
    }
  }
  Vuk_Fprintf(file, " -1\n");
  // Ten empty group names keep the form of the block; the reader here drops them.
  for (int g = 0; g < 10; ++g) Vuk_Fprintf(file, " %d «»\n", g);
  Vuk_Fprintf(file, " -1\n");
  // One counter per kind of text, advanced for records without a text too, because the index names
  // the record's line and not the text's.
  int action_index = 0, folder_index = 0, case_index = 0, imperf_index = 0;
  for (int i = 0; i < Count_Einwirkungen(c); ++i) {
    const Einwirkung* a = Get_Einwirkung(c, i);
    // An empty text is written as none: its block would read back as none.
    auto text = [&](int kind, int index, const VUKParam& head) {
      if (!head.text || !*head.text) return;
      Vuk_Fprintf(file, " %d %d ", kind, index);
      Write_Text_Block(file, head.text);
    };
    // An action's text goes by its line; the imperfection action has no
    // line and stands behind them once read, wherever its number sorts it
    // in this container.
    text(1, Is_Imperf_Action(a) ? n.actions : action_index++, a->head);
    if (Is_Imperf_Action(a)) {
      for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) text(4, imperf_index++, Get_Lastfall(a, j)->head);
      continue;
    }
    for (int j = 0; j < Count_Lastfallordner(a); ++j) text(2, folder_index++, Get_Lastfallordner(a, j)->head);
    for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) text(3, case_index++, Get_Lastfall(a, j)->head);
  }
  Vuk_Fprintf(file, " -1\n");
  return std::ferror(file) ? 0 : 1;
}

int Read_Einwirkungen_2003(FILE* file) {
  if (!file) return 0;
  Einw_Stage stage;
  // Nothing is applied unless the whole block was read; the staging record frees its own texts on
  // either way out.
  const bool ok = Stage_Read(file, &stage);
  Einwirkungen* c = Current_Einwirkungen();
  if (!ok || !c) return 0;
  Apply_Stage(c, &stage);
  // Comes after the block is in place, so the purge sees the new order and the removed records are
  // gone.
  Purge_Einwirkungen(c, g_einwxchg.purge_flags);
  return 1;
}

int Write_Einwirkungen_2003_File(FILE* file) { return file ? Write_Einwirkungen_2003(file) : 0; }
int Read_Einwirkungen_2003_File(FILE* file) { return file ? Read_Einwirkungen_2003(file) : 0; }

// --- NACHWEISE-2003 -----------------------------------------------------------

int Write_Nachweise_Block(FILE* file) {
  if (!file) return 0;
  const Nachweise* tree = Current_Nachweise();
  const int n = Count_Nachweise(tree);
  Vuk_Fprintf(file, "\n%s %d\n%d\n", "NACHWEISE-2003", n, 5);
  for (int i = 0; i < n; ++i) Nwx_Write_Nachweis(file, Get_Nachweis(tree, i));
  const Nw_Allgemein_Param* p = Nwx_Param(tree);
  // The parameter record has precedence over the option bit, which serves where the tree has none.
  Vuk_Fprintf(file, "Snow: %d\n", p ? p->site_above_1000 : (Get_Nachweis_Options() & 4 ? 1 : 0));
  if (p) {
    const double* k = p->concrete;
    Vuk_Fprintf(file, "Para: %d %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", p->steel_rule, p->permanent_factors, k[0],
                k[1], k[2], k[3], k[6], k[7], k[4], k[5]);
    Vuk_Fprintf(file, "Holz: %d %d %d %d %.2f %.2f %.2f %.2f", p->service_class, p->timber_settings[0],
                p->timber_settings[1], p->timber_settings[2], p->timber[0], p->timber[1], p->timber[2], p->timber[3]);
    for (double kmod : p->kmod) Vuk_Fprintf(file, " %.2f", kmod);
    Vuk_Fprintf(file, "\nmore: %d %.0f %.0f %.0f %.0f %.0f %.0f\n", p->recommended_limits, p->limits[0], p->limits[1],
                p->limits[2], p->limits[3], p->limits[4], p->limits[5]);
  }
  return std::ferror(file) ? 0 : 1;
}

// Builds a new tree beside the old one and frees one of the two at the end. The old tree has to
// live until then, as it supplies the data the block does not carry.
int Read_Nachweise_Block(FILE* file) {
  if (!file) return 0;
  Nachweise* fresh = New_Nachweise();
  if (!fresh) return 0;
  // The new tree must be current while it is read, since counting a group's collectives works
  // through the current tree.
  Nachweise* previous = Set_Current_Nachweise(fresh);
  int count = 0;
  const bool ok = Seek_Keyword_Value("NACHWEISE-2003", file, &count) && Nwx_Read_Tree(file, fresh, count, previous);
  if (!ok) {
    // Setting the old tree back returns the unfinished one, which is then freed.
    Free_Nachweise(Set_Current_Nachweise(previous));
    return 0;
  }
  Free_Nachweise(previous);
  return 1;
}

int Write_Nachweise_Block_File(FILE* file) { return file ? Write_Nachweise_Block(file) : 0; }

// --- Imperfection blocks ----------------------------------------------------

int New_Imperf_Params_N(VUKParamBlock* block, int pairs) {
  if (!block) return 0;
  // A negative count is taken as no pairs.
  if (pairs < 0) pairs = 0;
  Init_VUKParamBlock(block);
  if (!Resize_VUKParamBlock(block, pairs + 5, pairs + 2, 0)) return 0;
  block->ints[0] = pairs;
  block->ints[1] = 1;
  block->ints[2] = 1;
  // Where the pairs begin among the integers and the doubles. For 3 pairs the load case ids belong
  // in integers 5 to 7 and the factors in doubles 2 to 4; filling them is left to the caller.
  block->ints[3] = 5;
  block->ints[4] = 2;
  block->doubles[0] = 0.1;
  block->doubles[1] = 2.5;
  return 1;
}

int New_Imperf_Params(VUKParamBlock* block) { return New_Imperf_Params_N(block, 0); }

void Free_Imperf_Params(VUKParamBlock* block) {
  if (block) Free_VUKParamBlock(block);
}

// Parameter kind 2 is the one Write_Imperfection tests for when it writes the block's values and
// pairs.
int Set_Imperf_Params(Lastfall* load_case, const VUKParamBlock* block) { return Set_Lastfall_Params(load_case, 2, block); }
