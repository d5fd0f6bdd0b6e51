/*
 * Writes the current actions and verifications to a text input file and reads such files back into
 * trees. Write_Nachweis_Eingabe moves the current trees into the saved slots and writes from
 * there, which leaves the current slots free; Restore_Nachweis_Eingabe frees what is current by
 * then and moves the saved trees back, with nwin_swapped telling whether a swap is in force. With
 * timber parameters the writer splits sets into sub-sets with changed factors. The reader follows
 * the same layout, and the actions have to be read first, because verifications find their load
 * cases and actions by number.
 */
#include "tarvextr/superpos/nwinput.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "itools/textfile.h"
#include "nad/nadec0.h"
#include "nad/nadec5.h"
#include "platform/vukmsg.h"
#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadnchw_internal.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwcalc.h"
#include "tarvextr/actions/nwparam.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Ctx;

namespace {

// The reader's buffers are kNameMax + 1 as well, so a name cut to this length fits there with its
// terminator.
constexpr int kNameMax = 100;

// "'name'", a blank for no name; at most 100 characters, an apostrophe
// (which would end the name early) as a grave accent and a line break or
// other control character (the reader would run on into the next line) as
// a blank, without the blanks at its end (which the reader drops).
bool Put_Name(FILE* f, const VUKParam& head) {
  char name[kNameMax + 1];
  const char* src = head.name ? head.name : "";
  size_t n = 0;
  for (; src[n] && n < kNameMax; ++n) {
    // Taken as unsigned, bytes from 0x80 up, as in umlauts, stay above 0x20; as signed characters
    // they would be negative and turn into blanks.
    const auto c = static_cast<unsigned char>(src[n]);
    name[n] = c == '\'' ? '`' : c < 0x20 ? ' ' : src[n];
  }
  // The reader drops blanks at the end: they are not written.
  while (n > 0 && name[n - 1] == ' ') --n;
  name[n] = '\0';
  // A name that is empty or all blanks goes out as one blank, which Read_Name trims back to an
  // empty string.
  if (n == 0) std::strcpy(name, " ");
  return std::fprintf(f, "'%s'", name) >= 0;
}

bool Has_Options(const Nw_Eingabe_Options* o) { return o && o->get; }

// Entries of kind 2 whose load case the options reject are left out.
bool Accepted(int kind, const void* target, const Nw_Eingabe_Options* o) {
  // Entries that name an action pass whatever the options say, and without an index callback load
  // cases pass too; a negative index rejects the load case.
  if (kind != kLastkollektiv_Lastfall || !o || !o->index) return true;
  return o->index(o->user, static_cast<const Lastfall*>(target)) >= 0;
}

// The kind alone tells what target points to, so a kind that doesn't match would be cast to the
// wrong type. No target gives 0.
int Nwinput_Target_Number(int kind, const void* target) {
  if (!target) return 0;
  return kind == kLastkollektiv_Einwirkung ? static_cast<const Einwirkung*>(target)->head.number
                                           : static_cast<const Lastfall*>(target)->head.number;
}

const Einwirkung* Entry_Action(int kind, const void* target) {
  if (!target) return nullptr;
  if (kind == kLastkollektiv_Einwirkung) return static_cast<const Einwirkung*>(target);
  return Lastfall_Einwirkung(static_cast<const Lastfall*>(target));
}

// Position over all folders (1-based), 0 when absent.
int Folder_Position(const Einwirkungen* actions, const Lastfallordner* folder) {
  if (!folder) return 0;
  int before = 0;
  // Adds up the folders of the actions before the right one, so the result equals the line number
  // under LOADBOXES, which the reader gives the folder as its id. With 3 folders in the first
  // action, index 1 of the second gives 3 + 1 + 1 = 5.
  for (int i = 0; i < Count_Einwirkungen(actions); ++i) {
    const Einwirkung* a = Get_Einwirkung(actions, i);
    const int at = Index_Of_Lastfallordner(a, folder);
    if (at >= 0) return before + at + 1;
    before += Count_Lastfallordner(a);
  }
  return 0;
}

// Read_Einwirk_Sections turns 1 and 2 back into these two types and other numbers into the
// additive one, so both places have to change together.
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
    // Without this check a folder of a foreign action would get position 0, which the reader takes
    // as no folder at all.
    if (Index_Of_Einwirkung(actions, lc->folder->action) < 0) return false;
    position = Folder_Position(actions, lc->folder);
  }
  const int category = lc->head.type;
  // The file holds the category less 29, and Read_Lastfall_Lines adds 29 again. A category outside
  // the range goes out as 0 and comes back as 1.
  const int group = category >= kLastfallAlternativA && category <= kLastfallAlternativZ ? category - 29 : 0;
  if (std::fprintf(f, "%d %d %d %d ", lc->head.number, group, a->head.number, a->head.type != 0 ? 1 : 0) < 0)
    return false;
  return Put_Name(f, lc->head) && std::fprintf(f, " %d /\n", position) >= 0;
}

// --- Timber forms -------------------------------------------------------------

bool Is_Permanent(const Einwirkung* a) { return a && a->action_class == kKlasseStaendig; }

// The low four bits of code_word pick one of the five kmod values; 5 to 15 give 0.0, which can't
// raise the maximum formed in Write_Nw_Lastkollektiv. The special value is tested first because it
// overrides that index. The action must not be null.
double Action_Kmod(const Einwirkung* a, const Holz_Nachweis_Param& h) {
  const int cls = a->code_word & 0xF;
  if (h.use_special && (a->code_word & 0x1000000) && a->action_class == 2 && a->subclass == 8) return h.kmod_special;
  return cls <= 4 ? h.kmod[cls] : 0.0;
}

// The table holds 11 values for the subclasses 1 to 11, hence c - 1: with the default table,
// subclass 2 of class 2 gives table[1] = 0.6. Class 4 uses just the rows 9 to 11. What falls
// outside, or has no action, gets 1.0 and so isn't reduced.
double Psi(const Einwirkung* a, const double* table) {
  if (!a) return 1.0;
  const int c = a->subclass;
  if ((a->action_class == 2 && c >= 1 && c <= 11) || (a->action_class == 4 && c >= 9 && c <= 11))
    return table[c - 1];
  return 1.0;
}

// The reverse of Decode_Set_Type: a set of actions with the leading-only and accidental bits gives
// 1 + 16 + 256 = 273.
int Set_Flags_Value(const Extremierung* set) {
  const int type = set->head.type;
  int v = (type & 0xFFFF) != kLastkollektiv_Lastfall ? 1 : 0;
  if (type & kExtr_Leitend_Only) v += 16;
  if (type & kExtr_Accidental) v += 256;
  if (type & kExtr_Earthquake) v += 512;
  return v;
}

// Has no 16 for a leading action, in step with the reader, which decodes collectives without that
// bit.
int Collective_Flags_Value(const Lastkollektiv* k) {
  int v = (k->head.type & 0xFFFF) == kLastkollektiv_Einwirkung ? 1 : 0;
  if (k->head.type & kExtr_Accidental) v += 256;
  if (k->head.type & kExtr_Earthquake) v += 512;
  return v;
}

// The fields stand in the order of the file's columns, f4 first, and the brace lists that fill
// them rely on it.
struct Factors {
  double f4, f3, f2, f1;
};

// The entries of a set as written: accepted ones with their target.
std::vector<const Extremierung_Entry*> Written_Entries(const Extremierung* set, const Nw_Eingabe_Options* o) {
  // The head line takes its count from this list, so leaving out rejected entries here keeps count
  // and lines in agreement.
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

// The tail closes the line and tells the reader what follows: a bare slash leads straight to the
// entries, a 2 before it announces sub-sets. Rest_Flags picks this up after the name.
bool Put_Set_Head(FILE* f, const Extremierung* set, int count, const char* tail) {
  return std::fprintf(f, "%d %d %d ", set->head.number, Set_Flags_Value(set), count) >= 0 && Put_Name(f, set->head) &&
         std::fprintf(f, "%s", tail) >= 0;
}

bool Put_Plain_Entries(FILE* f, const std::vector<const Extremierung_Entry*>& entries) {
  for (const Extremierung_Entry* e : entries)
    if (!Put_Entry(f, "", Nwinput_Target_Number(e->kind, e->target), {e->f4, e->f3, e->f2, e->f1})) return false;
  return true;
}

// How a part writes an entry: its factors, or the line that leaves it out
// with four zeros.
enum class Part_Line { kFactors, kZeros };
using Entry_Map = Part_Line (*)(const Extremierung_Entry* e, const Holz_Nachweis_Param& h, int part, Factors* out);

// One changed copy of a set's entries. label is printed through %s between apostrophes without
// passing Put_Name, so it must hold no apostrophe, and it has to stay valid until Write_Sub_Sets
// returns. part goes to map, block into the file.
struct Sub_Set {
  const char* label;  // printf form with the leading fields
  int block;          // the integer of the parameter block
  int part;
  Entry_Map map;
};

// Writes the set head and the number of parts, then for each part a head, a parameter block and
// the mapped entries, and last the set's own entries unchanged. A part has a line for every entry,
// so the counts are the same throughout.
bool Write_Sub_Sets(FILE* f, const Extremierung* set, const std::vector<const Extremierung_Entry*>& entries,
                    const Holz_Nachweis_Param& h, const std::vector<Sub_Set>& parts) {
  if (!Put_Set_Head(f, set, static_cast<int>(entries.size()), " 2 /\n")) return false;
  if (std::fprintf(f, "  %d / \n", static_cast<int>(parts.size())) < 0) return false;
  const int flags = Set_Flags_Value(set);
  for (size_t p = 0; p < parts.size(); ++p) {
    struct Line {
      int number;
      Factors x;
      Part_Line form;
    };
    std::vector<Line> lines;
    for (const Extremierung_Entry* e : entries) {
      Factors x{};
      const Part_Line form = parts[p].map(e, h, parts[p].part, &x);
      lines.push_back({Nwinput_Target_Number(e->kind, e->target), x, form});
    }
    // The 1 after the label announces the parameter block on the next line, here with a single
    // integer. The leading number is the position among the parts written, not Sub_Set::part.
    if (std::fprintf(f, "  %d %d %d '%s' 1 /\n  1 0 0   %d \n", static_cast<int>(p) + 1, flags,
                     static_cast<int>(lines.size()), parts[p].label, parts[p].block) < 0)
      return false;
    for (const Line& l : lines) {
      // A left-out entry keeps its line with zero factors, so the line count in the part's head
      // still holds.
      const bool ok = l.form == Part_Line::kZeros ? std::fprintf(f, "  %d 0.0 0.0 0.0 0.0 /\n", l.number) >= 0
                                                  : Put_Entry(f, "  ", l.number, l.x);
      if (!ok) return false;
    }
  }
  // After the sub-sets the reader skips one line before it reads the set's entries; the #EOF line
  // is there to be skipped.
  return std::fprintf(f, "/ #EOF\n") >= 0 && Put_Plain_Entries(f, entries);
}

// Part 1 keeps the factors. Part 3 sets f4 and f3 to the psi value and multiplies f2 and f1 by 1 +
// kdef, unless the low word of flag_word is 1: then it is mapped like part 2, which changes f4 and
// f3 alone. With kdef 0.6, psi 0.3 and f3 = 0.7, part 2 gives a variable action f4 = 1 + 0.18 =
// 1.18 and f3 = 0.88; a permanent one gets 1.6 for both.
Part_Line Map_222(const Extremierung_Entry* e, const Holz_Nachweis_Param& h, int part, Factors* x) {
  const Einwirkung* a = Entry_Action(e->kind, e->target);
  const double k = h.kdef;
  *x = {e->f4, e->f3, e->f2, e->f1};
  // The low word alone is compared, because Write_Nachweise_Section may add 0x10000 as a separate
  // switch.
  if (part == 3 && (h.flag_word & 0xFFFF) != 1) {
    const double m = a ? Psi(a, h.psi2) : 1.0;
    *x = {m, m, (1 + k) * e->f2, (1 + k) * e->f1};
  } else if (part >= 2) {
    // Without an action the entry counts as if psi were 1, so kdef is added in full.
    if (!a) {
      x->f4 = 1 + k;
      x->f3 = e->f3 + k;
    } else if (Is_Permanent(a)) {
      x->f4 = x->f3 = 1 + k;
    } else {
      const double m = Psi(a, h.psi2);
      x->f4 = 1 + m * k;
      x->f3 = e->f3 + m * k;
    }
  }
  return Part_Line::kFactors;
}

// Part 1 leaves out the permanent actions and keeps the others as they are. Part 2 gives a
// permanent action kdef alone, without the 1 of the initial deformation, and adds psi times kdef
// to the others: with kdef 0.6 and psi 0.3, f4 = 1.0 becomes 1.18. f2 and f1 stay unchanged in
// both.
Part_Line Map_122(const Extremierung_Entry* e, const Holz_Nachweis_Param& h, int part, Factors* x) {
  const Einwirkung* a = Entry_Action(e->kind, e->target);
  *x = {e->f4, e->f3, e->f2, e->f1};
  if (part == 1) return Is_Permanent(a) ? Part_Line::kZeros : Part_Line::kFactors;
  if (Is_Permanent(a)) {
    x->f4 = x->f3 = h.kdef;
  } else {
    const double m = a ? Psi(a, h.psi2_122) : 1.0;
    x->f4 = e->f4 + m * h.kdef;
    x->f3 = e->f3 + m * h.kdef;
  }
  return Part_Line::kFactors;
}

// Scales f2 and f1 alone: with the default kdef of 0.6 a factor of 1.0 becomes 1.6. The part
// number plays no role, as kind 123 has a single part.
Part_Line Map_123(const Extremierung_Entry* e, const Holz_Nachweis_Param& h, int, Factors* x) {
  *x = {e->f4, e->f3, (1 + h.kdef) * e->f2, (1 + h.kdef) * e->f1};
  return Part_Line::kFactors;
}

// Writes one sub-set for each kmod case that applies to the set. When none does, it returns true
// with *written false and has put nothing into the file, so that Write_Set can still write the set
// in its plain form.
bool Write_Kmod_Cases(FILE* f, int kind, const Extremierung* set, const std::vector<const Extremierung_Entry*>& entries,
                      const Nw_Eingabe_Options* o, const Holz_Nachweis_Param& h, bool* written) {
  struct Case {
    double kmod, a, b;
  };
  std::vector<Case> cases;
  for (int k = 0; k < h.n_cases; ++k) {
    Case c{};
    if (Holz_Kmod_Case(kind, set, k, &c.kmod, &c.a, &c.b, o, &h) == 1) cases.push_back(c);
  }
  *written = !cases.empty();
  if (cases.empty()) return true;
  // These sets have one kmod for all their actions, so no entry is cut off by its own kmod.
  const bool all = kind == 124 || kind == 224 || Extremierung_Is_Accidental(set) || Extremierung_Is_Earthquake(set);
  if (!Put_Set_Head(f, set, static_cast<int>(entries.size()), " 2 /\n")) return false;
  if (std::fprintf(f, "  %d / \n", static_cast<int>(cases.size())) < 0) return false;
  const int flags = Set_Flags_Value(set);
  for (size_t c = 0; c < cases.size(); ++c) {
    // A case takes the entries whose kmod doesn't exceed its own, with 0.001 to absorb rounding.
    // For actions of 0.6, 0.8 and 0.9, the case 0.6 holds the first, 0.8 the first two and 0.9 all
    // three.
    const double limit = all ? 1e30 : cases[c].kmod + 0.001;
    std::vector<const Extremierung_Entry*> lines;
    for (const Extremierung_Entry* e : entries) {
      const Einwirkung* a = Entry_Action(e->kind, e->target);
      // An entry without an action has no kmod and is missing from the cases; it still appears in
      // the plain list at the end.
      if (a && Action_Kmod(a, h) <= limit) lines.push_back(e);
    }
    // The number runs over the cases found, not over the kmod table: with 0.6 and 0.9 alone, 0.9
    // becomes Fall 2.
    const int n = static_cast<int>(c) + 1;
    if (std::fprintf(f, "  %d %d %d 'Fall %d (kmod=%.2f)' 1 /\n  0 3 0 %.4lf %.4lf %.4lf \n", n, flags,
                     static_cast<int>(lines.size()), n, cases[c].kmod, cases[c].a, cases[c].kmod, cases[c].b) < 0)
      return false;
    for (const Extremierung_Entry* e : lines)
      if (!Put_Entry(f, "  ", Nwinput_Target_Number(e->kind, e->target), {e->f4, e->f3, e->f2, e->f1})) return false;
  }
  return std::fprintf(f, "/ #EOF\n") >= 0 && Put_Plain_Entries(f, entries);
}

bool Write_Set(FILE* f, int kind, const Extremierung* set, const Nw_Eingabe_Options* o, const Holz_Nachweis_Param* h,
               const NachweisDaten* data) {
  // All targets are checked before anything of the set is written, also for entries the options
  // would reject.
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
        // With no case found, the break leads on to the plain form at the end.
        if (written) return true;
        break;
      }
      case 222: {
        std::vector<Sub_Set> parts;
        // With at least four integers the verification picks its parts; without them B and C are
        // written and A is not. If the first three are 1, 0, 1, the file gets A and C, numbered 1
        // and 2, while C still maps as part 3.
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

// The reader takes the third number as the group's type id. It is 0 here whatever type_id the
// group has, since the collectives are written out one by one.
bool Write_Group(FILE* f, int kind, LastkollektivGruppe* g, const Nw_Eingabe_Options* o,
                 const Holz_Nachweis_Param* h) {
  const int n = Count_Gruppe_Lastkollektive(g);
  if (std::fprintf(f, "%d 1 0 ", g->head.number) < 0 || !Put_Name(f, g->head) ||
      std::fprintf(f, " /\n%d /\n", n) < 0)
    return false;
  for (int i = 0; i < n; ++i) {
    const Lastkollektiv* k = Get_Gruppe_Lastkollektiv(g, i);
    if (!k || !Write_Nw_Lastkollektiv(f, kind, k, o, h)) return false;
  }
  return true;
}

}  // namespace

// Has to run before Free_Nachweise, while the verifications can still be reached. Data of a type
// with its own free goes through that, other data is freed as NachweisDaten; the cleared pointer
// makes a second call pass over it.
void Free_Nachweis_Param_Data(Nachweise* tree) {
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    Nachweis* v = Get_Nachweis(tree, i);
    if (!v || !v->nwdata) continue;
    if (v->ops && v->ops->free)
      v->ops->free(v->nwdata, v->ops);
    else
      Free_NachweisDaten(static_cast<NachweisDaten*>(v->nwdata));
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
    // Inactive verifications are skipped as they are in Write_Nachweise_Section, so there is no
    // warning about a group that isn't written.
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

// Frees what is current and puts the saved trees back; when no swap is in force it returns 0 and
// touches nothing, the file included. The verifications are freed before the actions, because
// their entries point at load cases and actions of that tree.
int Restore_Nachweis_Eingabe(const char* suffix) {
  if (!Ctx().nwin_swapped) return 0;
  // Each setter hands back the tree it replaces: the inner call empties the saved slot, the outer
  // one makes that tree current and yields the one to be freed.
  Nachweise* tree = Set_Current_Nachweise(Set_Saved_Nachweise(nullptr));
  Free_Nachweis_Param_Data(tree);
  Free_Nachweise(tree);
  Free_Einwirkungen(Set_Current_Einwirkungen(Set_Saved_Einwirkungen(nullptr)));
  if (suffix) Remove_Component_File(suffix);
  Ctx().nwin_swapped = false;
  return 1;
}

// Returns 1 with the trees swapped and 0 with them restored, so a Restore_Nachweis_Eingabe is owed
// after success alone. Without a suffix it just swaps and writes no file.
int Write_Nachweis_Eingabe(const char* suffix, const Nw_Eingabe_Options* options, int (*further)(FILE* file),
                           const Nw_Eingabe_Flags* flags) {
  // A swap left from an earlier call is undone first. Otherwise the lines below would put that
  // run's trees into the saved slots and lose the ones kept there.
  Restore_Nachweis_Eingabe(suffix);
  Generate_Rule_Groups(Current_Nachweise());
  Set_Saved_Einwirkungen(Set_Current_Einwirkungen(nullptr));
  Set_Saved_Nachweise(Set_Current_Nachweise(nullptr));
  Ctx().nwin_swapped = true;
  if (!suffix) return 1;
  errno = 0;
  FILE* f = Open_Component_File(suffix, "w");
  // Kept at once, as the calls that follow may overwrite errno before Close_Work_File gets it.
  const int open_error = errno;
  // The chain stops at the first section that fails, and further adds its own text last.
  bool ok = f != nullptr && Saved_Einwirkungen() && Saved_Nachweise() &&
            Write_Einwirk_Sections(f, Saved_Einwirkungen(), options) &&
            Write_Nachweise_Section(f, Saved_Nachweise(), options, flags) && (!further || further(f));
  // The verifications read the file back: one the disk refused fails the
  // run (Close_Work_File), its box naming the file; without it the
  // verifications went missing from the lists without a word.
  if (f) std::fflush(f);
  const char* named = Component_File_Name(suffix);
  if (!Close_Work_File(f, named ? named : suffix, open_error)) ok = false;
  if (ok) return 1;
  Add_Calc_Message(0, kCalcFehler, "Fehler beim Schreiben der Nachweis-Eingabedatei !!!");
  // Puts the trees back and removes the incomplete file, so that it can't be read later.
  Restore_Nachweis_Eingabe(suffix);
  return 0;
}

int Write_Nachweis_Eingabe(const char* suffix, const Nw_Eingabe_Options* options, int (*further)(FILE* file)) {
  return Write_Nachweis_Eingabe(suffix, options, further, nullptr);
}

// Writes EINWIRK, LOADBOXES and LOADCASES. The order of the folder lines matters: load cases and
// sub-folders refer to a folder by its line number in that list. Returns 0 at the first missing
// object or failed write.
int Write_Einwirk_Sections(FILE* f, const Einwirkungen* actions, const Nw_Eingabe_Options* options) {
  if (!f || !actions) return 0;
  const int n_actions = Count_Einwirkungen(actions);
  if (std::fprintf(f, "\nEINWIRK\n%d /\n", n_actions) < 0) return 0;
  int n_folders = 0;
  for (int i = 0; i < n_actions; ++i) {
    const Einwirkung* a = Get_Einwirkung(actions, i);
    if (!a) return 0;
    n_folders += Count_Lastfallordner(a);
    // The reader takes in the third and fourth number but makes no use of them. The flag keeps
    // just whether type is zero: 0 comes back as a permanent action, 1 as a variable one.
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
      // A folder without a parent gets 0 from Folder_Position, which the reader takes as no
      // parent.
      if (std::fprintf(f, "%d %d %d %d ", Folder_Kind(o->head.type), o->subtype, a->head.number,
                       Folder_Position(actions, o->parent)) < 0 ||
          !Put_Name(f, o->head) || std::fprintf(f, " /\n") < 0)
        return 0;
    }
  }
  // With options the load cases are those the callback hands out, in its order, instead of a walk
  // through the tree; a null one fails the section.
  if (Has_Options(options)) {
    if (std::fprintf(f, "\nLOADCASES\n%d /\n", options->count) < 0) return 0;
    for (int i = 0; i < options->count; ++i) {
      const Lastfall* lc = options->get(options->user, i);
      if (!lc || !Write_Lastfall_Line(f, actions, lc)) return 0;
    }
    return 1;
  }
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

// Writes a collective in one of three forms: plain, with a kmod block before the plain lines, or
// with kdef worked into f2. A missing target fails the write, while a load case the options reject
// is left out of both lines and count.
int Write_Nw_Lastkollektiv(FILE* f, int kind, const Lastkollektiv* k, const Nw_Eingabe_Options* o,
                           const Holz_Nachweis_Param* h) {
  if (!f || !k) return 0;
  std::vector<const Lastkollektiv_Entry*> entries;
  for (int i = 0; i < Count_Lastkollektiv_Entries(k); ++i) {
    const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(k, i);
    if (!e || !e->target) return 0;
    if (Accepted(e->kind, e->target, o)) entries.push_back(e);
  }
  const int n = static_cast<int>(entries.size());
  if (std::fprintf(f, "%d %d %d ", k->head.number, Collective_Flags_Value(k), n) < 0 || !Put_Name(f, k->head))
    return 0;
  const bool timber = h && (kind == 121 || kind == 124 || kind == 125 || kind == 221 || kind == 224 || kind == 225);
  const bool creep = h && kind == 222 && (h->flag_word & 0x10000);
  if (timber) {
    double kmod = 0, a = h->a[0], b = h->b[0];
    // The order decides: kinds 124 and 224 use their own values even for an accidental or
    // earthquake collective.
    if (kind == 124 || kind == 224) {
      kmod = h->kmod_124, a = h->a[3], b = h->b[3];
    } else if (Lastkollektiv_Is_Accidental(k)) {
      kmod = h->kmod_accidental, a = h->a[1], b = h->b[1];
    } else if (Lastkollektiv_Is_Earthquake(k)) {
      kmod = h->kmod_earthquake, a = h->a[2], b = h->b[2];
    } else {
      // The largest kmod among the actions counts for the whole collective: 0.6 and 0.9 give 0.9.
      // Without any action it stays 0.
      for (const Lastkollektiv_Entry* e : entries)
        if (const Einwirkung* act = Entry_Action(e->kind, e->target)) kmod = std::fmax(kmod, Action_Kmod(act, *h));
    }
    // The 1 announces the block, and the reader skips the #EOF line after it; the plain entries
    // then follow from the loop at the end.
    if (std::fprintf(f, " 1 /\n0 3 0 %.4lf %.4lf %.4lf \n/ #EOF\n", a, kmod, b) < 0) return 0;
  } else if (creep) {
    if (std::fprintf(f, " 1 /\n  1 0 0   2 \n/ #EOF\n") < 0) return 0;
    for (const Lastkollektiv_Entry* e : entries) {
      const Einwirkung* a = Entry_Action(e->kind, e->target);
      // The creep share goes into f2, while f1 stays. With kdef 0.8, psi 0.3 and f2 = 0.7 a
      // variable action gets 0.7 + 0.24 = 0.94; a permanent one gets 1.8 whatever its f2 was.
      const double f2 = !a ? h->kdef + e->f2 : Is_Permanent(a) ? 1 + h->kdef : e->f2 + Psi(a, h->psi2) * h->kdef;
      if (std::fprintf(f, "  %d %.4lf %.4lf /\n", Nwinput_Target_Number(e->kind, e->target), f2, e->f1) < 0) return 0;
    }
    return 1;
  } else if (std::fprintf(f, " /\n") < 0) {
    return 0;
  }
  for (const Lastkollektiv_Entry* e : entries)
    if (std::fprintf(f, "%d %.4lf %.4lf /\n", Nwinput_Target_Number(e->kind, e->target), e->f2, e->f1) < 0) return 0;
  return 1;
}

// Writes the active verifications in the order the reader expects: head, parameters, sets,
// collectives, groups. The closing 0 stands where a verification number would, so no verification
// may be numbered 0.
int Write_Nachweise_Section(FILE* f, const Nachweise* tree, const Nw_Eingabe_Options* options,
                            const Nw_Eingabe_Flags* flags) {
  if (!f || !tree) return 0;
  if (std::fprintf(f, "\n#NACHWEISE\n") < 0) return 0;
  const int value = flags ? flags->value : 0;
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    const Nachweis* v = Get_Nachweis(tree, i);
    if (!v) return 0;
    const auto* data = static_cast<const NachweisDaten*>(v->nwdata);
    // Checked before the active test, so even an inactive verification without data fails the
    // section.
    if (!data) return 0;
    if (!Is_Nachweis_Active(v)) continue;
    // Built anew for each verification, because the parameters depend on its kind.
    Holz_Nachweis_Param holz{};
    const Holz_Nachweis_Param* h = nullptr;
    if (value & 1) {
      Call_Holz_Param(flags, &holz, tree, data->kind);
      // Set after the call, as Default_Holz_Param replaces the whole structure and would wipe the
      // bit. The value 2 has no effect without the value 1.
      if (value & 2) holz.flag_word |= 0x10000;
      h = &holz;
    }
    // The fixed 0 is the number of object lines, as none are written. The group count goes after
    // the name, where the reader picks it up with Rest_Flags.
    if (std::fprintf(f, "%d %d %d %d 0 ", v->head.number, data->kind, Count_Extremierungen(v),
                     Count_Lastkollektive(v)) < 0 ||
        !Put_Name(f, v->head) || std::fprintf(f, " %d /\n", Count_LastkollektivGruppen(v)) < 0)
      return 0;
    for (int j = 0; j < data->n; ++j)
      if (std::fprintf(f, "%.4f ", data->values[j]) < 0) return 0;
    if (std::fprintf(f, " /\n") < 0) return 0;
    for (int j = 0; j < data->c; ++j)
      if (std::fprintf(f, "%d ", data->ints[j]) < 0) return 0;
    if (std::fprintf(f, " /\n") < 0) return 0;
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
  return std::fprintf(f, "0 /\n") >= 0 ? 1 : 0;
}

// --- Timber parameters --------------------------------------------------------

int Holz_Kmod_Case(int kind, const Extremierung* set, int k, double* kmod, double* a, double* b,
                   const Nw_Eingabe_Options* o, const Holz_Nachweis_Param* h) {
  // Returns 1 with the values of case k, or -1 when the case doesn't apply; the outputs are left
  // alone then. Each output pointer may be null.
  if (!set || !h) return -1;
  const auto give = [&](double m, double fa, double fb) {
    if (kmod) *kmod = m;
    if (a) *a = fa;
    if (b) *b = fb;
    return 1;
  };
  // One kmod covers the whole set here and in the next two lines, so just case 0 exists; a loop up
  // to n_cases gets -1 for the rest.
  if (kind == 124 || kind == 224) return k == 0 ? give(h->kmod_124, h->a[3], h->b[3]) : -1;
  if (Extremierung_Is_Accidental(set)) return k == 0 ? give(h->kmod_accidental, h->a[1], h->b[1]) : -1;
  if (Extremierung_Is_Earthquake(set)) return k == 0 ? give(h->kmod_earthquake, h->a[2], h->b[2]) : -1;
  if (k < 0 || k > 5) return -1;
  const double wanted = k == 5 ? h->kmod_special : h->kmod[k];
  // The case applies if at least one accepted entry has this kmod. With actions of 0.6 and 0.9 and
  // the default table, k = 0 and k = 3 give 1 and the others -1.
  for (int i = 0; i < Count_Extremierung_Entries(set); ++i) {
    const Extremierung_Entry* e = Get_Extremierung_Entry(set, i);
    if (!e || !Accepted(e->kind, e->target, o)) continue;
    const Einwirkung* act = Entry_Action(e->kind, e->target);
    if (act && std::fabs(Action_Kmod(act, *h) - wanted) <= 0.001) return give(wanted, h->a[0], h->b[0]);
  }
  return -1;
}

namespace {

// ψ2 of the action categories 1..11 from the annex's EN 1990 set: its
// building categories hold snow twice (up to and above 1000 m), the
// categories hold it once (7).
void Annex_Psi2(double psi2[11], bool above_1000) {
  const EC0_Params* ec0 = Get_NAD_EC0();
  // Without the set the values already in psi2 stay in force.
  if (!ec0) return;
  for (int j = 0; j < 11; ++j) {
    // Past snow the building rows lie one further on than the categories, because the table has a
    // second snow row. Column 2 is ψ2.
    const int row = j < kEc0SnowLow ? j : j == kEc0SnowLow ? (above_1000 ? kEc0SnowHigh : kEc0SnowLow) : j + 1;
    psi2[j] = ec0->building_psi[row][2];
  }
}

// kmod, kdef, the partial factors and the switches from the annex's EN 1995
// set for the service class; false without the set.
bool Annex_Timber(Holz_Nachweis_Param* h) {
  const EC5_Params* ec5 = Get_NAD_EC5();
  if (!ec5) return false;
  // Used as an index, so service_class has to be clamped before the call, as Default_Holz_Param
  // does.
  const int sc = h->service_class;
  for (int c = 0; c < 5; ++c) h->kmod[c] = ec5->kmod[c][sc];
  // Snow of the short and very short classes (NA.1, index b).
  if (ec5->na1_index_b) h->kmod_special = 0.5 * (h->kmod[3] + h->kmod[4]);
  // a and b are indexed alike: 0 is the normal case, 1 accidental, 2 earthquake, and 3 belongs to
  // kinds 124 and 224. Holz_Kmod_Case and Write_Nw_Lastkollektiv pick them by these indices.
  h->a[0] = ec5->gamma_m_solid;
  h->b[0] = ec5->gamma_m_glulam;
  h->a[1] = h->b[1] = h->a[2] = h->b[2] = ec5->gamma_m_accidental;
  h->a[3] = h->b[3] = ec5->gamma_m_fire;
  h->kdef = ec5->kdef[sc];
  h->n_cases = 6;
  h->use_special = ec5->na1_index_b ? 1 : 0;
  h->flag_word = ec5->w_inst_combination;
  return true;
}

}  // namespace

// Fills a local copy and hands it over at the end, so *out is replaced as a whole. The defaults
// come first; for kinds 221, 222, 224 and 225 the annex then overwrites the values it holds.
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
  // param carries no type of its own; comparing param_ops shows that it holds general parameters
  // before the cast.
  if (tree && tree->param && tree->param_ops && tree->param_ops == Get_Nw_Allgemein_Type())
    general = static_cast<const Nw_Allgemein_Param*>(tree->param);
  // Clamped because Annex_Timber indexes with it: -1 becomes 0 and 5 becomes 2. Without general
  // parameters it stays 0.
  if (general) h.service_class = general->service_class < 0 ? 0 : general->service_class > 2 ? 2 : general->service_class;
  const bool annex_kind = kind == 221 || kind == 222 || kind == 224 || kind == 225;
  const bool above_1000 = general && general->site_above_1000;
  if (annex_kind) Annex_Psi2(h.psi2, above_1000);
  // Annex_Timber returns false for a missing set and leaves h alone; the branches below then
  // supply the values, as they do for the other kinds.
  const bool from_annex = annex_kind && Annex_Timber(&h);
  if (from_annex) {
    // kmod, kdef, factors and switches are the annex's.
  } else if (kind >= 121 && kind <= 125) {
    if (above_1000) h.psi2_122[6] = 0.2;
    // Five cases leave out index 5, the special kmod, in step with use_special = 0.
    h.n_cases = 5;
    h.kdef = 0.6;
    h.use_special = 0;
    h.flag_word = 0;
  } else {
    h.n_cases = 6;
    h.kdef = 1.0;
    h.use_special = 1;
    // A low word of 1 makes Map_222 treat part 3 like part 2.
    h.flag_word = 1;
  }
  // Annex_Timber doesn't set these or kmod_124, so they hold with or without the annex.
  h.unused = h.kmod_accidental = h.kmod_earthquake = 1.1;
  h.kmod_124 = 1.0;
  if (!from_annex) {
    const double a[4] = {1.3, 1.0, 1.3, 0.0}, b[4] = {1.3, 1.0, 1.3, 1.0};
    std::memcpy(h.a, a, sizeof a);
    std::memcpy(h.b, b, sizeof b);
  }
  *out = h;
}

void Call_Holz_Param(const Nw_Eingabe_Flags* flags, Holz_Nachweis_Param* out, const Nachweise* tree, int kind) {
  if (flags && flags->fn)
    flags->fn(out, tree, kind);
  else
    Default_Holz_Param(out, tree, kind);
}

// --- Reading the actions ------------------------------------------------------

namespace {

// name needs room for kNameMax + 1 characters. Trimming the end undoes the blank that Put_Name
// writes for an empty name.
bool Read_Name(FILE* f, char* name) {
  if (Read_Delimited_String(f, name, kNameMax + 1, '\'', '\'') < 0) return false;
  for (size_t n = std::strlen(name); n > 0 && name[n - 1] == ' '; --n) name[n - 1] = '\0';
  return true;
}

// Takes three numbers whatever the format uses, as printf-style formatting ignores the ones left
// over. The tree being built is freed here, so callers just return 0.
Einwirkungen* Read_Fail(Einwirkungen* c, const char* fmt, int a = 0, int b = 0, int d = 0) {
  PrintMessage(fmt, a, b, d);
  return Free_Einwirkungen(c);
}

// The line is read away even when the count is bad, and a negative count is rejected.
bool Nwinput_Read_Count(FILE* f, int* count) {
  const bool ok = std::fscanf(f, " %d", count) == 1 && *count >= 0;
  Skip_Line(f);
  return ok;
}

// Load-case lines of LOADCASES or ADDLOADS; next_id runs on over both.
const char* Read_Lastfall_Lines(FILE* f, Einwirkungen* c, int count, bool with_folder, int* next_id, int* bad,
                                int* b, int* d) {
  // The method returns null, or a message format whose numbers stand in *bad, *b and *d. A line
  // with a negative action is passed over and takes no id; one with action 0 takes an id but makes
  // no load case. Actions 1, -1, 0, 2 thus give two load cases, with the ids 1 and 3.
  for (int i = 1; i <= count; ++i) {
    int number = 0, group = 0, action = 0, flag = 0, position = 0;
    char name[kNameMax + 1] = "";
    *bad = i;
    if (std::fscanf(f, " %d %d %d %d", &number, &group, &action, &flag) != 4 || !Read_Name(f, name))
      return "Lesefehler: %d. Lastfall.";
    // The writer puts a position on each line, but it counts just when folders were read;
    // otherwise Skip_Line drops it.
    if (with_folder && std::fscanf(f, " %d", &position) != 1) return "Lesefehler: %d. Lastfall: Lastfallgruppe.";
    Skip_Line(f);
    if (action < 0) continue;
    const int id = ++*next_id;
    if (action == 0) continue;
    Einwirkung* a = Find_Einwirkung_By_Number(c, action);
    *b = action;
    if (!a) return "Fehler: %d. Lastfall: Einwirkung %d existiert nicht.";
    Lastfallordner* folder = nullptr;
    if (position != 0) {
      folder = Find_Lastfallordner_By_Id(a, position);
      *b = position;
      *d = action;
      if (!folder) return "Fehler: %d. Lastfall: %d. Lastfallgruppe in Einwirkung %d existiert nicht.";
    }
    // The reverse of Write_Lastfall_Line: group 6 becomes category 35.
    const int category = group > 0 ? group + 29 : 1;
    if (!Add_New_Lastfall(a, category, number, id, name, 0, nullptr, folder)) return "Interner Fehler: %d. Lastfall.";
  }
  return nullptr;
}

}  // namespace

// The old tree in *slot is freed at the start and the new one goes in at the very end, so after a
// failed read *slot is null. On entry it has to be null or a tree that may be freed.
int Read_Einwirk_Sections(FILE* f, Einwirkungen** slot) {
  if (!slot) return 0;
  Free_Einwirkungen(*slot);
  *slot = nullptr;
  Einwirkungen* c = New_Einwirkungen();
  if (!c) {
    PrintMessage("Fehler beim Erzeugen der Einwirkungsgruppe");
    return 0;
  }
  if (!f) return Read_Fail(c, "Lesefehler: Anzahl Einwirkungen."), 0;
  int count = 0;
  // A missing keyword isn't an error: the tree then has no actions, and later lines that name one
  // fail.
  if (Find_Keyword_Line(f, "EINWIRK", 1)) {
    if (!Nwinput_Read_Count(f, &count)) return Read_Fail(c, "Lesefehler: Anzahl Einwirkungen."), 0;
    for (int i = 1; i <= count; ++i) {
      int number = 0, flag = 0, x = 0, y = 0;
      char name[kNameMax + 1] = "";
      if (std::fscanf(f, " %d %d %d %d", &number, &flag, &x, &y) != 4 || !Read_Name(f, name))
        return Read_Fail(c, "Lesefehler: %d. Einwirkung.", i), 0;
      Skip_Line(f);
      if (!Add_New_Einwirkung(c, flag != 0 ? 1 : 0, flag != 0 ? kKlasseVeraenderlich : kKlasseStaendig, 1, number,
                              i, name, 0, nullptr))
        return Read_Fail(c, "Interner Fehler: %d. Einwirkung.", i), 0;
    }
  }
  int n_folders = -1;
  if (Find_Keyword_Line(f, "LOADBOXES", 1)) {
    if (!Nwinput_Read_Count(f, &n_folders)) return Read_Fail(c, "Lesefehler: Anzahl Lastfallgruppen."), 0;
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
      // The id is the line number over all actions, the same count that Folder_Position writes.
      Lastfallordner* o = Add_New_Lastfallordner(a, type, parameter, i, i, name, 0, nullptr, nullptr);
      if (!o) return Read_Fail(c, "Interner Fehler: %d. Lastfallgruppe.", i), 0;
      if (parent > 0) parents.push_back({o, parent});
    }
    for (auto& [o, parent] : parents) o->parent = Find_Lastfallordner_By_Id(o->action, parent);
  }
  int next_id = 0, bad = 0, b = 0, d = 0;
  const bool with_folder = n_folders > 0;
  if (Find_Keyword_Line(f, "LOADCASES", 1)) {
    if (!Nwinput_Read_Count(f, &count)) return Read_Fail(c, "Lesefehler: Anzahl Lastfälle."), 0;
    if (const char* error = Read_Lastfall_Lines(f, c, count, with_folder, &next_id, &bad, &b, &d))
      return Read_Fail(c, error, bad, b, d), 0;
  }
  // The ids run on: if LOADCASES used up 10, the first load case here gets 11.
  if (Find_Keyword_Line(f, "ADDLOADS", 1)) {
    if (!Nwinput_Read_Count(f, &count)) {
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

// --- Reading the verifications ------------------------------------------------

namespace {

// Takes away the known bits and looks at the rest: if anything is left, the entries are actions.
// For a set, 273 leaves 1 and means actions, 272 leaves 0 and means load cases. For collectives
// the 16 isn't taken out and would itself count as actions.
int Decode_Set_Type(int flags, bool with_leader) {
  int type = 0;
  int rest = flags & ~(256 | 512);
  if (with_leader) {
    if (flags & 16) type |= kExtr_Leitend_Only;
    rest &= ~16;
  }
  if (flags & 256) type |= kExtr_Accidental;
  if (flags & 512) type |= kExtr_Earthquake;
  return type | (rest == 0 ? kLastkollektiv_Lastfall : kLastkollektiv_Einwirkung);
}

// The rest of the line: its first integer (0 when none), the line read away.
int Rest_Flags(FILE* f) {
  // Up to 255 characters are looked at; when the newline isn't among them, the remainder is read
  // away so that the next read starts on a new line. A bare slash gives 0, a 2 before the slash
  // gives 2.
  char rest[256] = "";
  if (!std::fgets(rest, sizeof rest, f)) return 0;
  if (!std::strchr(rest, '\n')) Skip_Line(f);
  int value = 0;
  return std::sscanf(rest, " %d", &value) == 1 ? value : 0;
}

// Name then the rest-of-line flags; false when no name stands there.
bool Read_Name_And_Flags(FILE* f, char* name, int* extra) {
  if (!Read_Name(f, name)) return false;
  *extra = Rest_Flags(f);
  return true;
}

void* Nwinput_Resolve(Einwirkungen* actions, int kind, int number) {
  if (kind == kLastkollektiv_Einwirkung) return Find_Einwirkung_By_Number(actions, number);
  return Find_Lastfall_By_Number(actions, number);
}

// Reads the parts of one verification after another and carries the running ids over all of them.
// Sub-sets count from 1000001, sets from 1. The methods return false at the first error and leave
// what they have attached to the verification for the caller to clear.
struct Section_Reader {
  FILE* f;
  Einwirkungen* actions;
  int nw = 0;  // number of the verification being read
  int set_id = 0;
  int sub_id = 1000000;

  bool Block(VUKParamBlock* block) {
    VUKParamBlock read{};
    // Read into a block of its own first, so *block changes on success alone; the temporary is
    // freed either way.
    const int ok = Read_VUKParamBlock(f, 10, 10, 0, &read, 0);
    if (ok) Copy_VUKParamBlock(block, &read);
    Free_VUKParamBlock(&read);
    Skip_Line(f);
    return ok != 0;
  }

  // Entries " number f4 f3 f2 f1" of a set or sub-set; `where` prefixes
  // the messages ("Nachweis 1: Extremierung 2" ...).
  bool Set_Entries(Extremierung* set, int count, const std::string& where, const char* unreadable) {
    const int kind = set->head.type & 0xFFFF;
    for (int i = 1; i <= count; ++i) {
      int number = 0;
      double f4 = 0, f3 = 0, f2 = 0, f1 = 0;
      if (std::fscanf(f, " %d %lf %lf %lf %lf", &number, &f4, &f3, &f2, &f1) != 5) {
        PrintMessage("%s", unreadable);
        return false;
      }
      Skip_Line(f);
      void* target = Nwinput_Resolve(actions, kind, number);
      if (!target) {
        PrintMessage("Fehler: %s: %s %d existiert nicht.", where.c_str(),
                     kind == kLastkollektiv_Einwirkung ? "Einwirkung" : "Lastfall", number);
        return false;
      }
      // The file gives f4 first, this call takes f1 first.
      if (!Add_Extremierung_Entry(set, kind, target, f1, f2, f3, f4)) {
        PrintMessage("Interner Fehler: %s: %d. Zeile", where.c_str(), i);
        return false;
      }
    }
    return true;
  }

  // File order for a set: head, parameter block if the number after the name holds 1, sub-sets if
  // it holds 2, one line to skip if it isn't 0, then the set's own entries. A 3 announces both
  // block and sub-sets.
  bool Sets(Nachweis* v, int count) {
    char text[200];
    for (int i = 1; i <= count; ++i) {
      int number = 0, flags = 0, entries = 0, extra = 0;
      char name[kNameMax + 1] = "";
      if (std::fscanf(f, " %d %d %d", &number, &flags, &entries) != 3 || !Read_Name_And_Flags(f, name, &extra)) {
        PrintMessage("Lesefehler: Nachweis %d: %d. Extremierung.", nw, i);
        return false;
      }
      Extremierung* set = Create_Extremierung(Decode_Set_Type(flags, true), number, ++set_id, name);
      // The set belongs to this method until it is attached, so a failed attach frees it;
      // afterwards it goes with the verification.
      if (!set || !Add_Extremierung(v, set)) {
        Free_Extremierung(set);
        PrintMessage("Interner Fehler: Nachweis %d: %d. Extremierung.", nw, i);
        return false;
      }
      set->verification = v;
      if ((extra & 1) && !Block(&set->params)) return false;
      if (extra & 2) {
        int n_sub = 0;
        if (std::fscanf(f, " %d", &n_sub) != 1) {
          PrintMessage("Lesefehler: Nachweis %d: Extremierung %d.", nw, number);
          return false;
        }
        Skip_Line(f);
        for (int s = 1; s <= n_sub; ++s) {
          int sn = 0, sflags = 0, scount = 0, sextra = 0;
          char sname[kNameMax + 1] = "";
          if (std::fscanf(f, " %d %d %d", &sn, &sflags, &scount) != 3 || !Read_Name_And_Flags(f, sname, &sextra)) {
            PrintMessage("Lesefehler: Nachweis %d: Extremierung %d, %d. Unterextremierung.", nw, number, s);
            return false;
          }
          Extremierung* sub = Create_Extremierung(Decode_Set_Type(sflags, true), sn, ++sub_id, sname);
          if (!sub || !Add_Unterextremierung(set, sub)) {
            Free_Extremierung(sub);
            PrintMessage("Interner Fehler: Nachweis %d: Extremierung %d, Unterextremierung %d.", nw, number, sn);
            return false;
          }
          sub->verification = v;
          if ((sextra & 1) && !Block(&sub->params)) return false;
          std::snprintf(text, sizeof text, "Nachweis %d: Extremierung %d, Unterextremierung %d", nw, number, sn);
          // Copied because text is filled anew with the message built from it.
          const std::string where = text;
          std::snprintf(text, sizeof text, "Lesefehler: %s.", where.c_str());
          if (!Set_Entries(sub, scount, where, text)) return false;
        }
      }
      if (extra != 0) Skip_Line(f);
      std::snprintf(text, sizeof text, "Nachweis %d: Extremierung %d", nw, number);
      const std::string where = text;
      std::snprintf(text, sizeof text, "Lesefehler: Nachweis %d: %d. Extremierung.", nw, i);
      if (!Set_Entries(set, entries, where, text)) return false;
    }
    return true;
  }

  // counter is shared with Groups, so the ids run on over the collectives of groups and of later
  // verifications.
  bool Collectives(Nachweis* v, int count, int* counter) {
    for (int i = 1; i <= count; ++i) {
      int number = 0, flags = 0, entries = 0, extra = 0;
      char name[kNameMax + 1] = "";
      if (std::fscanf(f, " %d %d %d", &number, &flags, &entries) != 3 || !Read_Name_And_Flags(f, name, &extra)) {
        PrintMessage("Lesefehler: Nachweis %d: %d. Lastkollektiv.", nw, i);
        return false;
      }
      Lastkollektiv* k = Create_Lastkollektiv(Decode_Set_Type(flags, false), number, ++*counter, name);
      if (!k || !Add_Lastkollektiv(v, k)) {
        Free_Lastkollektiv(k);
        PrintMessage("Interner Fehler: Nachweis %d: Lastkollektiv %d.", nw, number);
        return false;
      }
      k->verification = v;
      if ((extra & 1) && !Block(&k->params)) return false;
      if (extra != 0) Skip_Line(f);
      const int kind = k->head.type & 0xFFFF;
      for (int j = 1; j <= entries; ++j) {
        int target_number = 0;
        double f2 = 0, f1 = 0;
        if (std::fscanf(f, " %d %lf %lf", &target_number, &f2, &f1) != 3) {
          PrintMessage("Lesefehler: Nachweis %d: Lastkollektiv %d.", nw, number);
          return false;
        }
        Skip_Line(f);
        // A negative load case number drops the line without an error; Set_Entries has no such
        // exception.
        if (kind == kLastkollektiv_Lastfall && target_number < 0) continue;
        void* target = Nwinput_Resolve(actions, kind, target_number);
        if (!target) {
          PrintMessage("Fehler: Nachweis %d: Lastkollektiv %d: %s %d existiert nicht.", nw, number,
                       kind == kLastkollektiv_Einwirkung ? "Einwirkung" : "Lastfall", target_number);
          return false;
        }
        if (!Add_Lastkollektiv_Entry(k, kind, target, f1, f2)) {
          PrintMessage("Interner Fehler: Nachweis %d: Lastkollektiv %d: %d. Zeile", nw, number, j);
          return false;
        }
      }
    }
    return true;
  }

  bool Groups(Nachweis* v, int count, int* counter) {
    for (int i = 1; i <= count; ++i) {
      int number = 0, unused = 0, type_id = 0;
      char name[kNameMax + 1] = "";
      if (std::fscanf(f, " %d %d %d", &number, &unused, &type_id) != 3 || !Read_Name(f, name)) {
        PrintMessage("Lesefehler: Nachweis %d: %d. Lastkollektivgruppe.", nw, i);
        return false;
      }
      const Nw_Type_Ops* ops = Nw_Gruppe_Type(type_id);
      // The group takes the next id without moving the counter, which then advances by its
      // collectives: from 4, a group of 3 has id 5 and leaves the counter at 7.
      LastkollektivGruppe* g =
          ops ? tarvextr_internal::Make_LastkollektivGruppe(0, number, *counter + 1, name, type_id, ops) : nullptr;
      if (!g || !Add_LastkollektivGruppe(v, g)) {
        Free_LastkollektivGruppe(g);
        PrintMessage("Interner Fehler: Nachweis %d: Lastkollektivgruppe %d.", nw, number);
        return false;
      }
      g->verification = v;
      Skip_Line(f);
      if (ops->read) g->data = ops->read(f, g, actions);
      // The data must be there by now, from ops->read or from the making of the group; the group
      // is already attached, so it isn't freed here.
      if (!g->data) return false;
      *counter += Count_Gruppe_Lastkollektive(g);
    }
    return true;
  }

  bool Objects(NachweisDaten* data, int count, const int* kinds, int n_kinds) {
    for (int i = 1; i <= count; ++i) {
      int number = 0;
      if (std::fscanf(f, " %d", &number) != 1) {
        PrintMessage("Lesefehler: Nachweis %d: %d. Nachweisobjekt.", nw, i);
        return false;
      }
      const int kind = Rest_Flags(f);
      // With a filter, lines of other kinds are passed over before the object is looked up, so
      // they may name objects this verification doesn't have. Without one all lines count.
      if (kinds && n_kinds > 0 && std::find(kinds, kinds + n_kinds, kind) == kinds + n_kinds) continue;
      const Nachweis_Kind* d = data->param;
      const int at = d ? Find_Nachweis_Object_Index(number, d->member_numbers, d->member_count) : -1;
      if (at < 0 || !data->objects) {
        PrintMessage("Lesefehler: Nachweis %d: Nachweisobjekt %d existiert nicht.", nw, number);
        return false;
      }
      // Sets the lowest bit and keeps the others, so a repeated line changes nothing.
      data->objects[at] |= 1;
    }
    return true;
  }
};

}  // namespace

// mode is made of bits: 2 adds to the tree in *slot instead of replacing it, 1 selects all objects
// of the verifications read.
int Read_Nachweise_Section(FILE* f, Einwirkungen* actions, Nachweise** slot, Nachweis_Kind_Getter getter,
                           const char* keyword, const int* kinds, int n_kinds, int mode) {
  if (!slot) return 0;
  if (!actions) {
    PrintMessage("Unzulässige Einwirkungsgruppe");
    return 0;
  }
  const bool add = (mode & 2) != 0;
  Nachweise* tree = add ? *slot : nullptr;
  if (!add && *slot) {
    Free_Nachweis_Param_Data(*slot);
    Free_Nachweise(*slot);
    *slot = nullptr;
  }
  if (!tree) tree = New_Nachweise();
  if (!tree) {
    PrintMessage("Fehler beim Erzeugen der Nachweisgruppe");
    return 0;
  }
  *slot = tree;
  // When adding, the tree stays, with what was read up to the error; otherwise it is freed and
  // *slot cleared.
  const auto fail = [&] {
    if (!add) {
      Free_Nachweis_Param_Data(tree);
      Free_Nachweise(tree);
      *slot = nullptr;
    }
    return 0;
  };
  // No file or no such keyword counts as success and leaves the tree as it is, which is empty
  // unless verifications are being added.
  if (!f || !Find_Keyword_Line(f, keyword ? keyword : "#NACHWEISE", 1)) return 1;
  Section_Reader r{f, actions};
  int verification_id = Count_Nachweise(tree);
  int collective_id = -1;
  for (int i = 1;; ++i) {
    int number = 0;
    if (std::fscanf(f, " %d", &number) != 1) {
      PrintMessage("Lesefehler: Nachweis %d.", i);
      return fail();
    }
    if (number == 0) {
      Skip_Line(f);
      return 1;
    }
    r.nw = number;
    int kind = 0, n_sets = 0, n_coll = 0, n_obj = 0;
    char name[kNameMax + 1] = "";
    int n_groups = 0;
    if (std::fscanf(f, " %d %d %d %d", &kind, &n_sets, &n_coll, &n_obj) != 4 ||
        !Read_Name_And_Flags(f, name, &n_groups) || n_sets < 0 || n_coll < 0 || n_obj < 0 || n_groups < 0) {
      PrintMessage("Lesefehler: Nachweis %d.", number);
      return fail();
    }
    if (collective_id < 0) {
      const Nachweis_Kind* d = getter ? getter(kind) : nullptr;
      // The first verification's kind decides for the whole section: collectives count from
      // 1000001 when its source has no Lastkollektiv_Values, else from 1.
      collective_id = d && d->source && !d->source->Lastkollektiv_Values ? 1000000 : 0;
    }
    NachweisDaten* data = New_NachweisDaten(kind, 10, 10, getter);
    // One bit for each sort of content: sets and groups without collectives give 1 + 4 = 5.
    const int type = (n_sets > 0 ? 1 : 0) | (n_coll > 0 ? 2 : 0) | (n_groups > 0 ? 4 : 0);
    Nachweis* v = data ? tarvextr_internal::Make_Nachweis(type, number, ++verification_id, name, kind,
                                                          Nw_Nachweis_Type(kind))
                       : nullptr;
    if (v) v->nwdata = data;
    if (!v || !Add_Nachweis(tree, v)) {
      if (v) {
        // The data is freed and its pointer cleared before Free_Nachweis gets the verification,
        // the same order as for a whole tree.
        Free_NachweisDaten(data);
        v->nwdata = nullptr;
        Free_Nachweis(v);
      } else {
        Free_NachweisDaten(data);
      }
      PrintMessage("Interner Fehler: Nachweis %d.", number);
      return fail();
    }
    // How many values are read comes from n and c of the new data, not from the file.
    if (!Read_Double_Line(f, data->values, data->n) || !Read_Int_Line(f, data->ints, data->c)) {
      PrintMessage("Lesefehler: Nachweis %d: Nachweisparameter.", number);
      return fail();
    }
    // The order is that of the file, and the first part that fails ends the reading.
    if (!r.Sets(v, n_sets) || !r.Collectives(v, n_coll, &collective_id) || !r.Groups(v, n_groups, &collective_id) ||
        !r.Objects(data, n_obj, kinds, n_kinds))
      return fail();
    // Comes after the object lines, so the full selection wins over theirs.
    if (mode & 1) Select_All_Nachweis_Objects(data);
  }
}

int Read_Nachweise_Section_Kinds(FILE* f, Einwirkungen* actions, Nachweise** slot, Nachweis_Kind_Getter getter,
                                 const char* keyword, int kind, int mode) {
  return Read_Nachweise_Section(f, actions, slot, getter, keyword, &kind, 1, mode);
}

// Gives both trees or neither: after an error in either section the verifications and then the
// actions are freed, including a verification tree the caller passed in.
int Read_Nachweis_Eingabe(FILE* f, Einwirkungen** actions, Nachweise** tree, Nachweis_Kind_Getter getter) {
  if (!actions || !tree) return 0;
  if (Read_Einwirk_Sections(f, actions) && Read_Nachweise_Section(f, *actions, tree, getter, nullptr, nullptr, 0, 0))
    return 1;
  if (*tree) {
    Free_Nachweis_Param_Data(*tree);
    Free_Nachweise(*tree);
    *tree = nullptr;
  }
  *actions = Free_Einwirkungen(*actions);
  return 0;
}

// Replaces the current verifications and selects all objects of the new ones, as mode is 1. The
// numbers are resolved in the current actions, which have to be there already.
int Read_Nachweise_Section_File(const char* suffix, Nachweis_Kind_Getter getter, int kind) {
  FILE* f = suffix ? Open_Component_File(suffix, "r") : nullptr;
  Nachweise* tree = Current_Nachweise();
  const int ok = f && Read_Nachweise_Section_Kinds(f, Current_Einwirkungen(), &tree, getter, nullptr, kind, 1);
  if (f) std::fclose(f);
  // Needed after an error too: the reader may have freed the old tree and cleared the local
  // pointer, and the current slot must not keep the old address.
  Set_Current_Nachweise(tree);
  if (ok) return 1;
  Add_Calc_Message(0, kCalcFehler, "Fehler beim Lesen der Nachweisinformationen !!!");
  return 0;
}
