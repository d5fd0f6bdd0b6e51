/*
 * Writes the input file of a verification run (actions, folders, load cases, verifications) and
 * reads the action sections back. Writing moves the current actions and verifications into saved
 * slots and writes from there; the swap lasts until the restore function puts them back and frees
 * what took their place meanwhile. Given timber parameters, extreme sets and load collectives of
 * certain kinds get extra blocks with kmod or creep factors. Reading builds a new collection and
 * hands it over when all sections have been read.
 */
#include "tarvextr/nwinput.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "itools/textfile.h"
#include "platform/vukmsg.h"
#include "tarvextr/lkgruppe.h"
#include "tarvextr/loadcase.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/nchwdata.h"
#include "tarvextr/nwparam.h"
#include "tarvextr/tarvctx.h"
#include "tarvextr/tarvctx_internal.h"

using tarvextr_internal::Ctx;

namespace {

constexpr int kNameMax = 100;

// "'name'", a blank for no name; at most 100 characters, an apostrophe
// (which would end the name early) as a grave accent.
bool Put_Name(FILE* f, const VUKParam& head) {
  char name[kNameMax + 1];
  const char* src = head.name ? head.name : "";
  size_t n = 0;
  for (; src[n] && n < kNameMax; ++n) name[n] = src[n] == '\'' ? '`' : src[n];
  name[n] = '\0';
  // A lone blank stands for the empty name; Read_Name strips trailing blanks, so it comes back
  // empty.
  if (n == 0) std::strcpy(name, " ");
  return std::fprintf(f, "'%s'", name) >= 0;
}

// Says whether the caller brings a load case list of its own. The index callback is independent of
// it and is tested in Accepted.
bool Has_Options(const Nw_Eingabe_Options* o) { return o && o->get; }

// Entries of kind 2 whose load case the options reject are left out.
bool Accepted(int kind, const void* target, const Nw_Eingabe_Options* o) {
  if (kind != kLastkollektiv_Lastfall || !o || !o->index) return true;
  return o->index(o->user, static_cast<const Lastfall*>(target)) >= 0;
}

int Target_Number(int kind, const void* target) {
  if (!target) return 0;
  // The target is untyped and kind alone decides the cast, so a wrong kind would read the wrong
  // structure.
  return kind == kLastkollektiv_Einwirkung ? static_cast<const Einwirkung*>(target)->head.number
                                           : static_cast<const Lastfall*>(target)->head.number;
}

const Einwirkung* Entry_Action(int kind, const void* target) {
  if (!target) return nullptr;
  if (kind == kLastkollektiv_Einwirkung) return static_cast<const Einwirkung*>(target);
  // A load case stands for the action it belongs to, so factors that depend on the action work for
  // both kinds of entry.
  return Lastfall_Einwirkung(static_cast<const Lastfall*>(target));
}

// Position over all folders (1-based), 0 when absent.
int Folder_Position(const Einwirkungen* actions, const Lastfallordner* folder) {
  if (!folder) return 0;
  int before = 0;
  for (int i = 0; i < Count_Einwirkungen(actions); ++i) {
    const Einwirkung* a = Get_Einwirkung(actions, i);
    const int at = Index_Of_Lastfallordner(a, folder);
    // If the first action has 2 folders, the second folder of the next action gets 2 + 1 + 1 = 4.
    // LOADBOXES is written in this same order, and the reader numbers its lines from 1, so the
    // position identifies the folder there.
    if (at >= 0) return before + at + 1;
    before += Count_Lastfallordner(a);
  }
  return 0;
}

// The reader maps these codes back; a type other than the two named becomes 0, which is read as
// additive.
int Folder_Kind(int type) {
  if (type == kOrdnerAlternativ) return 1;
  if (type == kOrdnerBruecke) return 2;
  return 0;
}

bool Write_Lastfall_Line(FILE* f, const Einwirkungen* actions, const Lastfall* lc) {
  const Einwirkung* a = Lastfall_Einwirkung(lc);
  if (!a) return false;
  int position = 0;
  if (lc->folder) {
    // A folder of a foreign action would get position 0 and pass for "no folder", so the write
    // fails instead.
    if (Index_Of_Einwirkung(actions, lc->folder->action) < 0) return false;
    position = Folder_Position(actions, lc->folder);
  }
  const int category = lc->head.type;
  // The reader adds the 29 again: group 2 becomes category 31. Categories outside the alternative
  // range are written as 0 and read back as category 1.
  const int group = category >= kLastfallAlternativA && category <= kLastfallAlternativZ ? category - 29 : 0;
  if (std::fprintf(f, "%d %d %d %d ", lc->head.number, group, a->head.number, a->head.type != 0 ? 1 : 0) < 0)
    return false;
  return Put_Name(f, lc->head) && std::fprintf(f, " %d /\n", position) >= 0;
}

// --- Timber forms -------------------------------------------------------------

bool Is_Permanent(const Einwirkung* a) { return a && a->action_class == kKlasseStaendig; }

// The low four bits of the code word choose the kmod value, 0 to 4; higher classes give 0. The
// special value takes precedence: with the default parameters, code word 0x1000003 on class 2,
// subclass 8 gives 1.0 if use_special is set, otherwise kmod[3] = 0.9. The action must not be
// null.
double Action_Kmod(const Einwirkung* a, const Holz_Nachweis_Param& h) {
  const int cls = a->code_word & 0xF;
  if (h.use_special && (a->code_word & 0x1000000) && a->action_class == 2 && a->subclass == 8) return h.kmod_special;
  return cls <= 4 ? h.kmod[cls] : 0.0;
}

// Subclasses count from 1, the table from 0: class 2 with subclass 3 reads table[2], 0.8 in the
// defaults. Without an action, or outside the listed classes, the factor is a neutral 1.0.
double Psi(const Einwirkung* a, const double* table) {
  if (!a) return 1.0;
  const int c = a->subclass;
  if ((a->action_class == 2 && c >= 1 && c <= 11) || (a->action_class == 4 && c >= 9 && c <= 11))
    return table[c - 1];
  return 1.0;
}

// The low 16 bits of the type hold the kind, the flags lie beside them. A set over actions that is
// marked leading-only and earthquake gives 1 + 16 + 512 = 529.
int Set_Flags_Value(const Extremierung* set) {
  const int type = set->head.type;
  int v = (type & 0xFFFF) != kLastkollektiv_Lastfall ? 1 : 0;
  if (type & kExtr_Leitend_Only) v += 16;
  if (type & kExtr_Accidental) v += 256;
  if (type & kExtr_Earthquake) v += 512;
  return v;
}

// Same coding as for sets, but without the 16 for leading-only.
int Collective_Flags_Value(const Lastkollektiv* k) {
  int v = (k->head.type & 0xFFFF) == kLastkollektiv_Einwirkung ? 1 : 0;
  if (k->head.type & kExtr_Accidental) v += 256;
  if (k->head.type & kExtr_Earthquake) v += 512;
  return v;
}

// The members stand in the order the fields are written, f4 first. The brace lists throughout this
// code rely on that order.
struct Factors {
  double f4, f3, f2, f1;
};

// The entries of a set as written: accepted ones with their target.
std::vector<const Extremierung_Entry*> Written_Entries(const Extremierung* set, const Nw_Eingabe_Options* o) {
  // The pointers refer into the set, which must not change while the list is in use.
  std::vector<const Extremierung_Entry*> out;
  for (int i = 0; i < Count_Extremierung_Entries(set); ++i) {
    const Extremierung_Entry* e = Get_Extremierung_Entry(set, i);
    if (e && Accepted(e->kind, e->target, o)) out.push_back(e);
  }
  return out;
}

bool Put_Entry(FILE* f, const char* indent, int number, const Factors& x) {
  return std::fprintf(f, "%s%d %.4lf %.4lf %.4lf %.4lf /\n", indent, number, x.f4, x.f3, x.f2, x.f1) >= 0;
}

// The count is that of the plain entries. The tail tells the form: " /" when they follow directly,
// " 2 /" when sub-sets come in between.
bool Put_Set_Head(FILE* f, const Extremierung* set, int count, const char* tail) {
  return std::fprintf(f, "%d %d %d ", set->head.number, Set_Flags_Value(set), count) >= 0 && Put_Name(f, set->head) &&
         std::fprintf(f, "%s", tail) >= 0;
}

bool Put_Plain_Entries(FILE* f, const std::vector<const Extremierung_Entry*>& entries) {
  for (const Extremierung_Entry* e : entries)
    if (!Put_Entry(f, "", Target_Number(e->kind, e->target), {e->f4, e->f3, e->f2, e->f1})) return false;
  return true;
}

using Entry_Map = bool (*)(const Extremierung_Entry* e, const Holz_Nachweis_Param& h, int part, Factors* out);

// One part of a set written with factors of its own. The label goes between apostrophes as it is,
// so it must not contain one; part picks the formula inside map.
struct Sub_Set {
  const char* label;  // printf form with the leading fields
  int block;          // the integer of the parameter block
  int part;
  Entry_Map map;
};

bool Write_Sub_Sets(FILE* f, const Extremierung* set, const std::vector<const Extremierung_Entry*>& entries,
                    const Holz_Nachweis_Param& h, const std::vector<Sub_Set>& parts) {
  if (!Put_Set_Head(f, set, static_cast<int>(entries.size()), " 2 /\n")) return false;
  if (std::fprintf(f, "  %d / \n", static_cast<int>(parts.size())) < 0) return false;
  const int flags = Set_Flags_Value(set);
  for (size_t p = 0; p < parts.size(); ++p) {
    // Collected before writing because the head line of the sub-set needs the number of lines, and
    // a map may leave an entry out by returning false.
    std::vector<std::pair<int, Factors>> lines;
    for (const Extremierung_Entry* e : entries) {
      Factors x{};
      if (parts[p].map(e, h, parts[p].part, &x)) lines.push_back({Target_Number(e->kind, e->target), x});
    }
    if (std::fprintf(f, "  %d %d %d '%s' 1 /\n  1 0 0   %d \n", static_cast<int>(p) + 1, flags,
                     static_cast<int>(lines.size()), parts[p].label, parts[p].block) < 0)
      return false;
    for (const auto& [number, x] : lines)
      if (!Put_Entry(f, "  ", number, x)) return false;
  }
  // After the sub-sets come the unchanged entries, the ones counted in the set's head.
  return std::fprintf(f, "/ #EOF\n") >= 0 && Put_Plain_Entries(f, entries);
}

bool Map_222(const Extremierung_Entry* e, const Holz_Nachweis_Param& h, int part, Factors* x) {
  const Einwirkung* a = Entry_Action(e->kind, e->target);
  const double k = h.kdef;
  *x = {e->f4, e->f3, e->f2, e->f1};
  // The mask is needed because bit 0x10000 may have been added for the creep form of collectives.
  // With the default low word of 1, part 3 falls through to the formula of part 2.
  if (part == 3 && (h.flag_word & 0xFFFF) != 1) {
    const double m = a ? Psi(a, h.psi2) : 1.0;
    *x = {m, m, (1 + k) * e->f2, (1 + k) * e->f1};
  } else if (part >= 2) {
    if (!a) {
      x->f4 = 1 + k;
      x->f3 = e->f3 + k;
    } else if (Is_Permanent(a)) {
      x->f4 = x->f3 = 1 + k;
    } else {
      // With kdef 0.8 and psi2 0.3 the creep share is 0.24, so f3 = 0.7 becomes 0.94. Permanent
      // actions take the full kdef instead: 1.8.
      const double m = Psi(a, h.psi2);
      x->f4 = 1 + m * k;
      x->f3 = e->f3 + m * k;
    }
  }
  return true;
}

bool Map_122(const Extremierung_Entry* e, const Holz_Nachweis_Param& h, int part, Factors* x) {
  const Einwirkung* a = Entry_Action(e->kind, e->target);
  *x = {e->f4, e->f3, e->f2, e->f1};
  if (part == 1) {
    // A permanent action drops out of part A through zero factors; its line is still written, so
    // both parts list the same entries.
    if (Is_Permanent(a)) *x = {0, 0, 0, 0};
    return true;
  }
  if (Is_Permanent(a)) {
    // Part B leaves a permanent action just its creep share, kdef. For the others psi times kdef
    // is added: with 0.3 and 0.6, f4 = 1.5 becomes 1.68.
    x->f4 = x->f3 = h.kdef;
  } else {
    const double m = a ? Psi(a, h.psi2_122) : 1.0;
    x->f4 = e->f4 + m * h.kdef;
    x->f3 = e->f3 + m * h.kdef;
  }
  return true;
}

// Scales f2 and f1 of every entry alike, whatever its action: with kdef 0.6, 1.35 becomes 2.16.
bool Map_123(const Extremierung_Entry* e, const Holz_Nachweis_Param& h, int, Factors* x) {
  *x = {e->f4, e->f3, (1 + h.kdef) * e->f2, (1 + h.kdef) * e->f1};
  return true;
}

bool Write_Kmod_Cases(FILE* f, int kind, const Extremierung* set, const std::vector<const Extremierung_Entry*>& entries,
                      const Nw_Eingabe_Options* o, const Holz_Nachweis_Param& h, bool* written) {
  struct Case {
    double kmod, a, b;
  };
  // Gathered first because their number precedes them in the file. When there is none, nothing is
  // written and the caller falls back to the plain form.
  std::vector<Case> cases;
  for (int k = 0; k < h.n_cases; ++k) {
    Case c{};
    // A kmod value makes a case when some accepted entry of the set has it; other values of k are
    // passed over.
    if (Holz_Kmod_Case(kind, set, k, &c.kmod, &c.a, &c.b, o, &h) == 1) cases.push_back(c);
  }
  *written = !cases.empty();
  if (cases.empty()) return true;
  const bool all = kind == 124 || kind == 224 || Extremierung_Is_Accidental(set) || Extremierung_Is_Earthquake(set);
  if (!Put_Set_Head(f, set, static_cast<int>(entries.size()), " 2 /\n")) return false;
  if (std::fprintf(f, "  %d / \n", static_cast<int>(cases.size())) < 0) return false;
  const int flags = Set_Flags_Value(set);
  for (size_t c = 0; c < cases.size(); ++c) {
    // A case holds the actions whose kmod is not above its own: case 0.8 keeps 0.6, 0.7 and 0.8
    // and leaves out 0.9. The 0.001 absorbs rounding. Kinds 124 and 224 and accidental or
    // earthquake sets have a single case, which takes every entry that has an action.
    const double limit = all ? 1e30 : cases[c].kmod + 0.001;
    std::vector<const Extremierung_Entry*> lines;
    for (const Extremierung_Entry* e : entries) {
      const Einwirkung* a = Entry_Action(e->kind, e->target);
      if (a && Action_Kmod(a, h) <= limit) lines.push_back(e);
    }
    // Numbers the cases found, without gaps: if just k = 0 and k = 2 apply, they become 1 and 2.
    const int n = static_cast<int>(c) + 1;
    if (std::fprintf(f, "  %d %d %d 'Fall %d (kmod=%.2f)' 1 /\n  0 3 0 %.4lf %.4lf %.4lf \n", n, flags,
                     static_cast<int>(lines.size()), n, cases[c].kmod, cases[c].a, cases[c].kmod, cases[c].b) < 0)
      return false;
    for (const Extremierung_Entry* e : lines)
      if (!Put_Entry(f, "  ", Target_Number(e->kind, e->target), {e->f4, e->f3, e->f2, e->f1})) return false;
  }
  return std::fprintf(f, "/ #EOF\n") >= 0 && Put_Plain_Entries(f, entries);
}

bool Write_Set(FILE* f, int kind, const Extremierung* set, const Nw_Eingabe_Options* o, const Holz_Nachweis_Param* h,
               const NachweisDaten* data) {
  // Checked for all entries, even those the options would leave out, before the first character of
  // the set is written.
  for (int i = 0; i < Count_Extremierung_Entries(set); ++i) {
    const Extremierung_Entry* e = Get_Extremierung_Entry(set, i);
    if (!e || !e->target) return false;
  }
  const std::vector<const Extremierung_Entry*> entries = Written_Entries(set, o);
  if (h) {
    switch (kind) {
      case 121:
      case 124:
      case 221:
      case 224: {
        bool written = false;
        if (!Write_Kmod_Cases(f, kind, set, entries, o, *h, &written)) return false;
        // No kmod case applied and nothing has been written yet, so the set goes on to the plain
        // form below.
        if (written) return true;
        break;
      }
      case 222: {
        std::vector<Sub_Set> parts;
        // With at least four ints, the first three switch the parts: {1, 0, 1, ...} writes A and
        // C, numbered 1 and 2 in the file. Without them B and C are written.
        const bool given = data && data->c >= 4;
        if (given && data->ints[0]) parts.push_back({"Teil A: winst", 1, 1, Map_222});
        if (!given || data->ints[1]) parts.push_back({"Teil B: wfin", 2, 2, Map_222});
        if (!given || data->ints[2]) parts.push_back({"Teil C: wnet,fin", 3, 3, Map_222});
        return Write_Sub_Sets(f, set, entries, *h, parts);
      }
      case 122:
        return Write_Sub_Sets(f, set, entries, *h,
                              {{"Teil A: wQ,inst < wA,req", 1, 1, Map_122},
                               {"Teil B: wfin - wG,inst < wB,req", 2, 2, Map_122}});
      case 123: {
        // The sub-set keeps a pointer to this buffer, which therefore has to outlive the call
        // below.
        char label[32];
        std::snprintf(label, sizeof label, "kdef=%.2f", h->kdef);
        return Write_Sub_Sets(f, set, entries, *h, {{label, 1, 1, Map_123}});
      }
      default:
        break;
    }
  }
  return Put_Set_Head(f, set, static_cast<int>(entries.size()), " /\n") && Put_Plain_Entries(f, entries);
}

bool Write_Group(FILE* f, int kind, LastkollektivGruppe* g, const Nw_Eingabe_Options* o,
                 const Holz_Nachweis_Param* h) {
  const int n = Count_Gruppe_Lastkollektive(g);
  if (std::fprintf(f, "%d 1 0 ", g->head.number) < 0 || !Put_Name(f, g->head) ||
      std::fprintf(f, " /\n%d /\n", n) < 0)
    return false;
  // Each generated collective is written in full, in the same form as the verification's own ones;
  // a missing one fails the whole group, since the count is already in the file.
  for (int i = 0; i < n; ++i) {
    const Lastkollektiv* k = Get_Gruppe_Lastkollektiv(g, i);
    if (!k || !Write_Nw_Lastkollektiv(f, kind, k, o, h)) return false;
  }
  return true;
}

}  // namespace

void Free_Nachweis_Param_Data(Nachweise* tree) {
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    Nachweis* v = Get_Nachweis(tree, i);
    if (!v || !v->nwdata) continue;
    // The data is untyped, so a type with its own free function must use it; the standard release
    // fits data laid out as NachweisDaten.
    if (v->ops && v->ops->free)
      v->ops->free(v->nwdata, v->ops);
    else
      Free_NachweisDaten(static_cast<NachweisDaten*>(v->nwdata));
    // Cleared so that the tree can be freed, or this be called again, without touching the
    // released block.
    v->nwdata = nullptr;
  }
}

namespace {

// Generation of rule groups needs their verification in the current tree,
// so it happens before the swap; a group that still yields nothing is
// written empty, which the user is told.
void Generate_Rule_Groups(const Nachweise* tree) {
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    Nachweis* v = Get_Nachweis(tree, i);
    // Switched-off verifications are not written either, so they need no warning.
    if (!Is_Nachweis_Active(v)) continue;
    for (int j = 0; j < Count_LastkollektivGruppen(v); ++j) {
      LastkollektivGruppe* g = Get_LastkollektivGruppe(v, j);
      if (g && g->type_id == kGruppe_Regel && Count_Gruppe_Lastkollektive(g) == 0)
        Add_Calc_Message(0, kCalcWarnung, "Nachweis %d: Lastkollektivgruppe %d enthält keine Lastkollektive.",
                         v->head.number, g->head.number);
    }
  }
}

}  // namespace

// --- Writing ------------------------------------------------------------------

int Nachweis_Eingabe_Swapped() { return Ctx().nwin_swapped ? 1 : 0; }

int Restore_Nachweis_Eingabe(const char* suffix) {
  // Does nothing unless a swap is in force, so it may be called at any time.
  if (!Ctx().nwin_swapped) return 0;
  // Each setter hands back what its slot held. The inner call empties the saved slot, the outer
  // one makes that tree current and returns the interim tree, which is then freed.
  Nachweise* tree = Set_Current_Nachweise(Set_Saved_Nachweise(nullptr));
  // The parameter data has to go while its verifications still exist.
  Free_Nachweis_Param_Data(tree);
  Free_Nachweise(tree);
  // The actions follow the verifications, whose entries point to them and to their load cases.
  Free_Einwirkungen(Set_Current_Einwirkungen(Set_Saved_Einwirkungen(nullptr)));
  if (suffix) Remove_Component_File(suffix);
  Ctx().nwin_swapped = false;
  return 1;
}

int Write_Nachweis_Eingabe(const char* suffix, const Nw_Eingabe_Options* options, int (*further)(FILE* file),
                           const Nw_Eingabe_Flags* flags) {
  // Undoes an earlier swap first; otherwise the interim collections would be saved over the
  // original ones.
  Restore_Nachweis_Eingabe(suffix);
  Generate_Rule_Groups(Current_Nachweise());
  // From here on the current slots are empty and the originals sit in the saved ones, where the
  // writing below takes them from.
  Set_Saved_Einwirkungen(Set_Current_Einwirkungen(nullptr));
  Set_Saved_Nachweise(Set_Current_Nachweise(nullptr));
  Ctx().nwin_swapped = true;
  // Without a suffix the call is just the swap; no file is written.
  if (!suffix) return 1;
  FILE* f = Open_Component_File(suffix, "w");
  // The chain stops at the first failure, including a missing collection. The caller's further
  // sections come last.
  bool ok = f != nullptr && Saved_Einwirkungen() && Saved_Nachweise() &&
            Write_Einwirk_Sections(f, Saved_Einwirkungen(), options) &&
            Write_Nachweise_Section(f, Saved_Nachweise(), options, flags) && (!further || further(f));
  // Buffered output may fail as late as here, so the result of closing counts. The file is also
  // closed after an earlier failure, before it is removed.
  if (f && std::fclose(f) != 0) ok = false;
  if (ok) return 1;
  Add_Calc_Message(0, kCalcFehler, "Fehler beim Schreiben der Nachweis-Eingabedatei !!!");
  // Puts the originals back and removes the incomplete file.
  Restore_Nachweis_Eingabe(suffix);
  return 0;
}

int Write_Nachweis_Eingabe(const char* suffix, const Nw_Eingabe_Options* options, int (*further)(FILE* file)) {
  return Write_Nachweis_Eingabe(suffix, options, further, nullptr);
}

int Write_Einwirk_Sections(FILE* f, const Einwirkungen* actions, const Nw_Eingabe_Options* options) {
  if (!f || !actions) return 0;
  const int n_actions = Count_Einwirkungen(actions);
  if (std::fprintf(f, "\nEINWIRK\n%d /\n", n_actions) < 0) return 0;
  // Summed up in the pass over the actions because LOADBOXES starts with the total.
  int n_folders = 0;
  for (int i = 0; i < n_actions; ++i) {
    const Einwirkung* a = Get_Einwirkung(actions, i);
    if (!a) return 0;
    n_folders += Count_Lastfallordner(a);
    // The type is reduced to 0 or 1, which the reader turns into permanent or variable. It reads
    // the third and fourth fields but doesn't use them.
    if (std::fprintf(f, "%d %d 0 %d ", a->head.number, a->head.type != 0 ? 1 : 0, i + 1) < 0 ||
        !Put_Name(f, a->head) || std::fprintf(f, " /\n") < 0)
      return 0;
  }
  if (std::fprintf(f, "\nLOADBOXES\n%d /\n", n_folders) < 0) return 0;
  for (int i = 0; i < n_actions; ++i) {
    const Einwirkung* a = Get_Einwirkung(actions, i);
    for (int j = 0; j < Count_Lastfallordner(a); ++j) {
      const Lastfallordner* o = Get_Lastfallordner(a, j);
      if (!o) return 0;
      // The parent is given by its position over all folders, 0 for none. It may come later in the
      // list than its child.
      if (std::fprintf(f, "%d %d %d %d ", Folder_Kind(o->head.type), o->subtype, a->head.number,
                       Folder_Position(actions, o->parent)) < 0 ||
          !Put_Name(f, o->head) || std::fprintf(f, " /\n") < 0)
        return 0;
    }
  }
  // The caller's own list replaces the load cases of the actions, and its order becomes the order
  // in the file.
  if (Has_Options(options)) {
    if (std::fprintf(f, "\nLOADCASES\n%d /\n", options->count) < 0) return 0;
    for (int i = 0; i < options->count; ++i) {
      const Lastfall* lc = options->get(options->user, i);
      if (!lc || !Write_Lastfall_Line(f, actions, lc)) return 0;
    }
    return 1;
  }
  // All load cases in the order of their actions; the total has to be known before the first line.
  int n_cases = 0;
  for (int i = 0; i < n_actions; ++i) n_cases += Count_Lastfaelle_Of_Einwirkung(Get_Einwirkung(actions, i));
  if (std::fprintf(f, "\nLOADCASES\n%d /\n", n_cases) < 0) return 0;
  for (int i = 0; i < n_actions; ++i) {
    const Einwirkung* a = Get_Einwirkung(actions, i);
    for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) {
      const Lastfall* lc = Get_Lastfall(a, j);
      if (!lc || !Write_Lastfall_Line(f, actions, lc)) return 0;
    }
  }
  return 1;
}

int Write_Nw_Lastkollektiv(FILE* f, int kind, const Lastkollektiv* k, const Nw_Eingabe_Options* o,
                           const Holz_Nachweis_Param* h) {
  if (!f || !k) return 0;
  std::vector<const Lastkollektiv_Entry*> entries;
  for (int i = 0; i < Count_Lastkollektiv_Entries(k); ++i) {
    const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(k, i);
    // An entry without a target fails before anything of the collective is written.
    if (!e || !e->target) return 0;
    if (Accepted(e->kind, e->target, o)) entries.push_back(e);
  }
  const int n = static_cast<int>(entries.size());
  if (std::fprintf(f, "%d %d %d ", k->head.number, Collective_Flags_Value(k), n) < 0 || !Put_Name(f, k->head))
    return 0;
  // The kinds whose collectives carry kmod and the two factors a and b; the creep form below
  // belongs to kind 222 alone.
  const bool timber = h && (kind == 121 || kind == 124 || kind == 125 || kind == 221 || kind == 224 || kind == 225);
  const bool creep = h && kind == 222 && (h->flag_word & 0x10000);
  if (timber) {
    // The order of the tests is a ranking: kinds 124 and 224 come before accidental, and
    // accidental before earthquake.
    double kmod = 0, a = h->a[0], b = h->b[0];
    if (kind == 124 || kind == 224) {
      kmod = h->kmod_124, a = h->a[3], b = h->b[3];
    } else if (Lastkollektiv_Is_Accidental(k)) {
      kmod = h->kmod_accidental, a = h->a[1], b = h->b[1];
    } else if (Lastkollektiv_Is_Earthquake(k)) {
      kmod = h->kmod_earthquake, a = h->a[2], b = h->b[2];
    } else {
      // An ordinary collective takes the greatest kmod among its actions: 0.6 and 0.9 give 0.9. It
      // stays 0 if no entry has an action.
      for (const Lastkollektiv_Entry* e : entries)
        if (const Einwirkung* act = Entry_Action(e->kind, e->target)) kmod = std::fmax(kmod, Action_Kmod(act, *h));
    }
    if (std::fprintf(f, " 1 /\n0 3 0 %.4lf %.4lf %.4lf \n/ #EOF\n", a, kmod, b) < 0) return 0;
  } else if (creep) {
    if (std::fprintf(f, " 1 /\n  1 0 0   2 \n/ #EOF\n") < 0) return 0;
    for (const Lastkollektiv_Entry* e : entries) {
      const Einwirkung* a = Entry_Action(e->kind, e->target);
      // With kdef 0.8 and psi2 0.3, f2 = 0.7 becomes 0.94 for a variable action. A permanent one
      // gets 1.8 whatever its f2, and an entry without action f2 + 0.8.
      const double f2 = !a ? h->kdef + e->f2 : Is_Permanent(a) ? 1 + h->kdef : e->f2 + Psi(a, h->psi2) * h->kdef;
      if (std::fprintf(f, "  %d %.4lf %.4lf /\n", Target_Number(e->kind, e->target), f2, e->f1) < 0) return 0;
    }
    // These lines stand in place of the plain entries, so the loop below must not run as well.
    return 1;
  } else if (std::fprintf(f, " /\n") < 0) {
    return 0;
  }
  for (const Lastkollektiv_Entry* e : entries)
    if (std::fprintf(f, "%d %.4lf %.4lf /\n", Target_Number(e->kind, e->target), e->f2, e->f1) < 0) return 0;
  return 1;
}

int Write_Nachweise_Section(FILE* f, const Nachweise* tree, const Nw_Eingabe_Options* options,
                            const Nw_Eingabe_Flags* flags) {
  if (!f || !tree) return 0;
  if (std::fprintf(f, "\n#NACHWEISE\n") < 0) return 0;
  const int value = flags ? flags->value : 0;
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    const Nachweis* v = Get_Nachweis(tree, i);
    if (!v) return 0;
    const auto* data = static_cast<const NachweisDaten*>(v->nwdata);
    // Required of switched-off verifications too, as the test comes before they are skipped.
    if (!data) return 0;
    if (!Is_Nachweis_Active(v)) continue;
    Holz_Nachweis_Param holz{};
    const Holz_Nachweis_Param* h = nullptr;
    // Bit 1 of the flags asks for the timber forms. The parameters are fetched anew for each
    // verification because they depend on its kind; without the bit h stays null and everything is
    // written plainly.
    if (value & 1) {
      Call_Holz_Param(flags, &holz, tree, data->kind);
      // Set after the call, which may overwrite the whole structure.
      if (value & 2) holz.flag_word |= 0x10000;
      h = &holz;
    }
    if (std::fprintf(f, "%d %d %d %d 0 ", v->head.number, data->kind, Count_Extremierungen(v),
                     Count_Lastkollektive(v)) < 0 ||
        !Put_Name(f, v->head) || std::fprintf(f, " %d /\n", Count_LastkollektivGruppen(v)) < 0)
      return 0;
    // Values and ints take one line each; the closing slash is written even when there are none,
    // so the number of lines stays the same.
    for (int j = 0; j < data->n; ++j)
      if (std::fprintf(f, "%.4f ", data->values[j]) < 0) return 0;
    if (std::fprintf(f, " /\n") < 0) return 0;
    for (int j = 0; j < data->c; ++j)
      if (std::fprintf(f, "%d ", data->ints[j]) < 0) return 0;
    if (std::fprintf(f, " /\n") < 0) return 0;
    // Sets, collectives and groups follow in the order of their counts in the head line.
    for (int j = 0; j < Count_Extremierungen(v); ++j) {
      const Extremierung* set = Get_Extremierung(v, j);
      if (!set || !Write_Set(f, data->kind, set, options, h, data)) return 0;
    }
    for (int j = 0; j < Count_Lastkollektive(v); ++j)
      if (!Write_Nw_Lastkollektiv(f, data->kind, Get_Lastkollektiv(v, j), options, h)) return 0;
    for (int j = 0; j < Count_LastkollektivGruppen(v); ++j) {
      LastkollektivGruppe* g = Get_LastkollektivGruppe(v, j);
      if (!g || !Write_Group(f, data->kind, g, options, h)) return 0;
    }
  }
  // A 0 in the place of a verification number ends the list.
  return std::fprintf(f, "0 /\n") >= 0 ? 1 : 0;
}

// --- Timber parameters --------------------------------------------------------

int Holz_Kmod_Case(int kind, const Extremierung* set, int k, double* kmod, double* a, double* b,
                   const Nw_Eingabe_Options* o, const Holz_Nachweis_Param* h) {
  if (!set || !h) return -1;
  // Fills the outputs the caller asked for; a null pointer is passed over. When no case applies,
  // the outputs keep their old values.
  const auto give = [&](double m, double fa, double fb) {
    if (kmod) *kmod = m;
    if (a) *a = fa;
    if (b) *b = fb;
    return 1;
  };
  // These situations have one fixed case, k = 0, taken without looking at the entries.
  if (kind == 124 || kind == 224) return k == 0 ? give(h->kmod_124, h->a[3], h->b[3]) : -1;
  if (Extremierung_Is_Accidental(set)) return k == 0 ? give(h->kmod_accidental, h->a[1], h->b[1]) : -1;
  if (Extremierung_Is_Earthquake(set)) return k == 0 ? give(h->kmod_earthquake, h->a[2], h->b[2]) : -1;
  if (k < 0 || k > 5) return -1;
  // k = 0 to 4 are the classes of the table, 5 is the special value.
  const double wanted = k == 5 ? h->kmod_special : h->kmod[k];
  for (int i = 0; i < Count_Extremierung_Entries(set); ++i) {
    const Extremierung_Entry* e = Get_Extremierung_Entry(set, i);
    if (!e || !Accepted(e->kind, e->target, o)) continue;
    const Einwirkung* act = Entry_Action(e->kind, e->target);
    // One accepted entry with this kmod is enough. In the defaults k = 2 asks for 0.8 and is
    // refused when the actions have just 0.6 and 0.9.
    if (act && std::fabs(Action_Kmod(act, *h) - wanted) <= 0.001) return give(wanted, h->a[0], h->b[0]);
  }
  return -1;
}

void Default_Holz_Param(Holz_Nachweis_Param* out, const Nachweise* tree, int kind) {
  if (!out) return;
  static constexpr double kPsi2[11] = {0.3, 0.6, 0.8, 0.6, 0.3, 0, 0, 0, 0, 1.0, 0.5};
  Holz_Nachweis_Param h{};
  std::memcpy(h.psi2, kPsi2, sizeof kPsi2);
  std::memcpy(h.psi2_122, kPsi2, sizeof kPsi2);
  const double kmod[5] = {0.6, 0.7, 0.8, 0.9, 1.1};
  std::memcpy(h.kmod, kmod, sizeof kmod);
  h.kmod_special = 1.0;
  const Nw_Allgemein_Param* general = nullptr;
  // The general parameters are untyped; comparing the type pointer comes before the cast.
  if (tree && tree->param && tree->param_ops && tree->param_ops == Get_Nw_Allgemein_Type())
    general = static_cast<const Nw_Allgemein_Param*>(tree->param);
  // Limits the service class to 0..2.
  if (general) h.service_class = general->service_class < 0 ? 0 : general->service_class > 2 ? 2 : general->service_class;
  if (kind >= 121 && kind <= 125) {
    // Index 6 is subclass 7, since Psi subtracts 1. The plain psi2 table keeps its 0 there.
    if (general && general->site_above_1000) h.psi2_122[6] = 0.2;
    h.n_cases = 5;
    h.kdef = 0.6;
    h.use_special = 0;
    h.flag_word = 0;
  } else {
    // Six cases, so that k = 5, the special kmod, is tried as well; the kinds above stop at k = 4.
    h.n_cases = 6;
    h.kdef = 1.0;
    h.use_special = 1;
    h.flag_word = 1;
  }
  h.unused = h.kmod_accidental = h.kmod_earthquake = 1.1;
  h.kmod_124 = 1.0;
  // Index 0 is the ordinary situation, 1 accidental, 2 earthquake and 3 the kinds 124 and 224.
  const double a[4] = {1.3, 1.0, 1.3, 0.0}, b[4] = {1.3, 1.0, 1.3, 1.0};
  std::memcpy(h.a, a, sizeof a);
  std::memcpy(h.b, b, sizeof b);
  *out = h;
}

void Call_Holz_Param(const Nw_Eingabe_Flags* flags, Holz_Nachweis_Param* out, const Nachweise* tree, int kind) {
  // A caller's function replaces the defaults entirely; they are not filled in beforehand.
  if (flags && flags->fn)
    flags->fn(out, tree, kind);
  else
    Default_Holz_Param(out, tree, kind);
}

// --- Reading the actions ------------------------------------------------------

namespace {

bool Read_Name(FILE* f, char* name) {
  // The buffer must hold kNameMax + 1 characters.
  if (Read_Delimited_String(f, name, kNameMax + 1, '\'', '\'') < 0) return false;
  for (size_t n = std::strlen(name); n > 0 && name[n - 1] == ' '; --n) name[n - 1] = '\0';
  return true;
}

// Reports the error and releases the half-built collection, so the callers can return at once.
Einwirkungen* Read_Fail(Einwirkungen* c, const char* fmt, int a = 0, int b = 0, int d = 0) {
  PrintMessage(fmt, a, b, d);
  return Free_Einwirkungen(c);
}

bool Read_Count(FILE* f, int* count) {
  const bool ok = std::fscanf(f, " %d", count) == 1 && *count >= 0;
  // The rest of the line is skipped after a failure too; a negative count is refused.
  Skip_Line(f);
  return ok;
}

// Load-case lines of LOADCASES or ADDLOADS; next_id runs on over both.
const char* Read_Lastfall_Lines(FILE* f, Einwirkungen* c, int count, bool with_folder, int* next_id, int* bad,
                                int* b, int* d) {
  // On an error the text returned is the message, and bad, b and d hold the numbers for it; null
  // means all lines were read.
  for (int i = 1; i <= count; ++i) {
    int number = 0, group = 0, action = 0, flag = 0, position = 0;
    char name[kNameMax + 1] = "";
    *bad = i;
    if (std::fscanf(f, " %d %d %d %d", &number, &group, &action, &flag) != 4 || !Read_Name(f, name))
      return "Lesefehler: %d. Lastfall.";
    if (with_folder && std::fscanf(f, " %d", &position) != 1) return "Lesefehler: %d. Lastfall: Lastfallgruppe.";
    Skip_Line(f);
    // A negative action skips the line without using up an id, while action 0 uses one and adds
    // nothing. Actions 1, -1, 0, 1 thus give ids 1, none, 2 and 3.
    if (action < 0) continue;
    const int id = ++*next_id;
    if (action == 0) continue;
    Einwirkung* a = Find_Einwirkung_By_Number(c, action);
    *b = action;
    if (!a) return "Fehler: %d. Lastfall: Einwirkung %d existiert nicht.";
    Lastfallordner* folder = nullptr;
    if (position != 0) {
      // The folder is looked for in the named action alone, so a position belonging to another
      // action is an error.
      folder = Find_Lastfallordner_By_Id(a, position);
      *b = position;
      *d = action;
      if (!folder) return "Fehler: %d. Lastfall: %d. Lastfallgruppe in Einwirkung %d existiert nicht.";
    }
    const int category = group > 0 ? group + 29 : 1;
    if (!Add_New_Lastfall(a, category, number, id, name, 0, nullptr, folder)) return "Interner Fehler: %d. Lastfall.";
  }
  return nullptr;
}

}  // namespace

int Read_Einwirk_Sections(FILE* f, Einwirkungen** slot) {
  if (!slot) return 0;
  // The old collection is released first and the slot emptied, so after a failure the caller finds
  // null there.
  Free_Einwirkungen(*slot);
  *slot = nullptr;
  Einwirkungen* c = New_Einwirkungen();
  if (!c) {
    PrintMessage("Fehler beim Erzeugen der Einwirkungsgruppe");
    return 0;
  }
  if (!f) return Read_Fail(c, "Lesefehler: Anzahl Einwirkungen."), 0;
  int count = 0;
  // A section that is absent is passed over and is no error.
  if (Find_Keyword_Line(f, "EINWIRK", 1)) {
    if (!Read_Count(f, &count)) return Read_Fail(c, "Lesefehler: Anzahl Einwirkungen."), 0;
    for (int i = 1; i <= count; ++i) {
      int number = 0, flag = 0, x = 0, y = 0;
      char name[kNameMax + 1] = "";
      if (std::fscanf(f, " %d %d %d %d", &number, &flag, &x, &y) != 4 || !Read_Name(f, name))
        return Read_Fail(c, "Lesefehler: %d. Einwirkung.", i), 0;
      Skip_Line(f);
      // The flag carries no more than permanent or variable; the finer class and subclass don't
      // come from the file.
      if (!Add_New_Einwirkung(c, flag != 0 ? 1 : 0, flag != 0 ? kKlasseVeraenderlich : kKlasseStaendig, 1, number,
                              i, name, 0, nullptr))
        return Read_Fail(c, "Interner Fehler: %d. Einwirkung.", i), 0;
    }
  }
  int n_folders = -1;
  if (Find_Keyword_Line(f, "LOADBOXES", 1)) {
    if (!Read_Count(f, &n_folders)) return Read_Fail(c, "Lesefehler: Anzahl Lastfallgruppen."), 0;
    std::vector<std::pair<Lastfallordner*, int>> parents;
    for (int i = 1; i <= n_folders; ++i) {
      int kind = 0, parameter = 0, action = 0, parent = 0;
      char name[kNameMax + 1] = "";
      if (std::fscanf(f, " %d %d %d %d", &kind, &parameter, &action, &parent) != 4 || !Read_Name(f, name))
        return Read_Fail(c, "Lesefehler: %d. Lastfallgruppe.", i), 0;
      Skip_Line(f);
      Einwirkung* a = Find_Einwirkung_By_Number(c, action);
      if (!a) return Read_Fail(c, "Fehler: %d. Lastfallgruppe: Einwirkung %d existiert nicht.", i, action), 0;
      const int type = kind == 1 ? kOrdnerAlternativ : kind == 2 ? kOrdnerBruecke : kOrdnerAdditiv;
      // The line number serves as the id, which matches the position the writer gives for folders
      // and parents.
      Lastfallordner* o = Add_New_Lastfallordner(a, type, parameter, i, i, name, 0, nullptr, nullptr);
      if (!o) return Read_Fail(c, "Interner Fehler: %d. Lastfallgruppe.", i), 0;
      if (parent > 0) parents.push_back({o, parent});
    }
    // Done once all folders exist, because a child may stand before its parent. The parent is
    // sought in the child's own action.
    for (auto& [o, parent] : parents) o->parent = Find_Lastfallordner_By_Id(o->action, parent);
  }
  int next_id = 0, bad = 0, b = 0, d = 0;
  // Without folders the lines may lack the position, so it isn't read; if present, it is skipped
  // with the rest of the line.
  const bool with_folder = n_folders > 0;
  if (Find_Keyword_Line(f, "LOADCASES", 1)) {
    if (!Read_Count(f, &count)) return Read_Fail(c, "Lesefehler: Anzahl Lastfälle."), 0;
    if (const char* error = Read_Lastfall_Lines(f, c, count, with_folder, &next_id, &bad, &b, &d))
      return Read_Fail(c, error, bad, b, d), 0;
  }
  if (Find_Keyword_Line(f, "ADDLOADS", 1)) {
    if (!Read_Count(f, &count)) {
      // Names the load case that would have come next, counting on from LOADCASES.
      PrintMessage("Lesefehler: %d. Lastfall: %s.", next_id + 1, "ADDLOADS");
      Free_Einwirkungen(c);
      return 0;
    }
    if (const char* error = Read_Lastfall_Lines(f, c, count, with_folder, &next_id, &bad, &b, &d))
      return Read_Fail(c, error, bad, b, d), 0;
  }
  *slot = c;
  return 1;
}
