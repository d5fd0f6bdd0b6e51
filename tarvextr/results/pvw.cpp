/*
 * Writes the results of a verification run as numbered PVW text files, plus a tree file per
 * verification that lists them by section. The exit operations run once an object's values are
 * there: each opens its file, writes a row per point, adds the detail nodes, closes the file and
 * enters it in the tree if it is whole. One static state carries the name counters, the open tree
 * and the node envelope from call to call. A run may go through in several windows of points and
 * nodes; later windows append to the files of the first, so the counters must stand where they
 * stood when an object comes round again.
 */
#include "tarvextr/results/pvw.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/results/nwdp.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/superpos/nwcalc.h"
#include "tarvextr/superpos/nwcalc_internal.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/superpos/nwsuper.h"
#include "tarvextr/results/nwrun.h"
#include "tarvextr/results/nwsect.h"

namespace {

// The order matters: kLetterChar is indexed by it, and Save_Pvw_Counters and Restore_Pvw_Counters
// start at kX so as to pass over the tree letter kA.
enum Letter { kA, kX, kN, kG, kT, kPvwLetters };
constexpr char kLetterChar[kPvwLetters] = {'A', 'X', 'N', 'G', 'T'};

// Tree sections by object kind: extreme set, load collective, group.
enum Section { kSecExtremierung, kSecLastkollektiv, kSecGruppe, kSections };
constexpr const char* kSectionTitle[kSections] = {"Extremierung", "Lastkollektiv", "Lastkollektivgruppe"};
// Parallel to Section and kSectionTitle: the kind number under which Tree_Number asks for the
// number of a section heading.
constexpr int kSectionKind[kSections] = {1, 2, 4};

struct Pvw_State {
  // The number the next file of a letter gets; Open_Result and Open_Tree raise it with every name
  // they take, whether or not the open succeeds.
  int counter[kPvwLetters] = {};
  // Copy taken by Save_Pvw_Counters, so that a repeated pass can give its objects the same names
  // again.
  int saved[kPvwLetters] = {};
  // Names written since the last removal, per letter: the counters go back
  // to 0 with every run and window, these only with Remove_Pvw_Files.
  int written[kPvwLetters] = {};
  // Set by Reset_Pvw_Output(0): files are extended and get no second header, even in the first
  // window.
  bool append = false;
  FILE* tree = nullptr;
  char tree_name[24] = {};
  // True while a section's heading stands in the tree without its closing "-1".
  bool open_section[kSections] = {};
  int row_flags = 6;
  // A file cut short was named since the run began writing afresh.
  bool cut_named = false;
  // The text blocks of the load collectives (not owned); NULL: none.
  FILE* lk_texts = nullptr;
  // The envelope of the detail nodes over the current verification (NULL:
  // the run has no nodes).
  Nw_Result* node_envelope = nullptr;
};

// The state is built at the first call, so it does not depend on the order in which static objects
// of different sources are initialised.
Pvw_State& W() {
  static Pvw_State s;
  return s;
}

// The tree and the envelope are owned here and must be released before the state is overwritten,
// or their pointers would be lost. The tree is closed as it stands, without end marks; lk_texts is
// merely forgotten, since its owner closes it.
const int kPvwReset = Register_State_Reset([] {
  if (W().tree) std::fclose(W().tree);
  Free_Nachweis_Result(W().node_envelope);
  W() = Pvw_State{};
});

// Keeps the exponent of a printed value at two digits: 1e-45 becomes 0 and 5e42 becomes 1e30. A
// NaN fails all three comparisons and passes through unchanged.
double Clamp(double v) {
  if (std::fabs(v) < 1e-30) return 0.0;
  if (v > 1e30) return 1e30;
  if (v < -1e30) return -1e30;
  return v;
}

// Reads an n by n block stored row by row: with n = 6, row 1 and column 2 lie at index 8. A
// missing block or a place outside it counts as 0, so selection lists may name components that a
// result does not have.
double Block_Value(const double* block, int n, int row, int column) {
  if (!block || row < 0 || column < 0 || row >= n || column >= n) return 0.0;
  return block[row * n + column];
}

// --- Files -------------------------------------------------------------------

// Closes a result file (null: it could not be opened, open_error says why);
// true when every byte went in. A file cut short (a full disk) is removed,
// so that no viewer reads it as whole; the first of a run is named in a box,
// and the end's status says output was lost.
bool Close_Pvw_File(FILE* f, const char* name, int open_error) {
  const char* component_name = Component_File_Name(name);
  const std::string path = component_name ? component_name : name;
  bool whole = false;
  // Only the first loss goes through Close_Written_File with its path and error; cut_named then
  // sends later ones down the quiet branch, which just marks the output as lost. Reset_Pvw_Output
  // with a nonzero start clears the flag again.
  if (!W().cut_named) {
    whole = Close_Written_File(f, path, open_error);
    W().cut_named = !whole;
  } else {
    // The error flag has to be read before fclose, as the stream is gone afterwards. The result of
    // fclose counts too, because buffered bytes may reach the disk only there.
    whole = f && !std::ferror(f);
    if (f && std::fclose(f) != 0) whole = false;
    if (!whole) Vuk_Mark_Output_Lost();
  }
  // While appending, this also takes away the rows that earlier windows put into the file.
  if (!whole) Remove_Component_File(name);
  return whole;
}

// An open file with what is needed to close and report it later; file stays NULL when the open
// failed, and open_error then holds errno.
struct Result_File {
  FILE* file = nullptr;
  char name[24] = {};
  int open_error = 0;
};

// True for any window but the first, in points or in nodes, and for a run that continues existing
// files.
bool Appending() { return W().append || Window_Point_Offset() > 0 || Window_Node_Offset() > 0; }

// Takes the next name of the letter and opens it. The counter moves on even when the open fails,
// so the objects that follow keep the same names in every window.
Result_File Open_Result(Letter letter, void* object, int kind) {
  Result_File r;
  Format_Pvw_Name(kLetterChar[letter], W().counter[letter]++, r.name);
  // The maximum is kept because the counter may start again from a lower value, while
  // Remove_Pvw_Files still has to reach the highest name used.
  W().written[letter] = std::max(W().written[letter], W().counter[letter]);
  const bool append = Appending();
  // Cleared first so that an older error is not taken for the reason of this open.
  errno = 0;
  r.file = Open_Component_File(r.name, append ? "a" : "w");
  r.open_error = errno;
  if (r.file && !append) Write_Pvw_Header(r.file, object, kind);
  return r;
}

int Provide_Name(void* object, int kind, int* number, const char** name, const char** text) {
  const auto hook = Get_App_Hooks().Object_Name;
  return hook ? hook(object, kind, number, name, text) : Default_Pvw_Name_Provider(object, kind, number, name, text);
}

// Gives a single space for a missing or empty string, so that the quotes in the files do not stand
// empty.
const char* Or_Blank(const char* s) { return s && *s ? s : " "; }

// Bit 0 of the hook's flags suppresses the output of a kind; without a hook nothing is left out.
bool Pvw_Left_Out(Nachweis* v, int kind) {
  const auto hook = Get_App_Hooks().Object_Flags;
  return hook && (hook(v, kind, 0) & 1);
}

// Ends the open sections except one; -1 matches no section and so ends them all. The flags are
// cleared even without a tree, which leaves a clean state for the next verification.
void Close_Sections(FILE* tree, int except) {
  for (int s = 0; s < kSections; ++s)
    if (s != except && W().open_section[s]) {
      if (tree) std::fputs("-1\n", tree);
      W().open_section[s] = false;
    }
}

int Tree_Number(int kind, NachweisDaten* data) {
  const auto hook = Get_App_Hooks().Tree_Object_Number;
  return hook ? hook(kind, data) : 0;
}

// Closes a written file, then enters it into its section of the tree when
// it is whole.
void Finish_Result(Result_File& r, int section, NachweisDaten* data) {
  // The file is closed first because only the close shows whether it is whole; a removed file must
  // not be listed in the tree.
  const bool whole = Close_Pvw_File(r.file, r.name, r.open_error);
  r.file = nullptr;
  FILE* tree = W().tree;
  if (tree && whole) {
    // Entries of one section follow each other under a single heading. When an N file comes after
    // X files, the X section gets its "-1" and the new heading is written; a later X file would
    // then open its section anew.
    if (!W().open_section[section]) {
      Close_Sections(tree, section);
      Vuk_Fprintf(tree, "1\n%d «%s»\n", Tree_Number(kSectionKind[section], data), kSectionTitle[section]);
      W().open_section[section] = true;
    }
    Vuk_Fprintf(tree, "0 «%s»\n", r.name);
  }
}

// --- Rows ----------------------------------------------------------------------

enum Row_Form { kRowCollective, kRowEnvelope, kRowSummary };

// A borrowed list: the hook that supplies it keeps the array.
struct Value_List {
  const PvwValueSel* list = nullptr;
  int count = 0;
};

// The value list the application's hook selects; empty without one.
Value_List Value_List_Of(app_hooks::Value_Names hook, int code, const NachweisDaten* data) {
  Value_List l;
  if (hook) hook(code, data ? data->kind : 0, &l.count, &l.list);
  // Makes a missing list or a negative count an empty list, so the loops over it need no check of
  // their own.
  if (!l.list || l.count < 0) l.count = 0;
  return l;
}

Value_List Point_List(int code, NachweisDaten* data) {
  return Value_List_Of(Get_App_Hooks().Point_Value_Names, code, data);
}

// Writes one row: the optional count, number and status, then the values. Unless kPvwRowOneLine is
// set, the leading numbers get a line of their own.
void Put_Row(FILE* f, const Value_List& l, const double* values, Row_Form form, int row_number, int status) {
  const int flags = W().row_flags;
  const bool one_line = (flags & kPvwRowOneLine) != 0;
  if (flags & kPvwRowCount) Vuk_Fprintf(f, " %d", l.count);
  if (flags & kPvwRowNumber) Vuk_Fprintf(f, " %d", row_number);
  if (flags & kPvwRowStatus) Vuk_Fprintf(f, " %d", status);
  if ((flags & (kPvwRowCount | kPvwRowNumber | kPvwRowStatus)) && !one_line) std::fputc('\n', f);
  int since_break = 0;
  for (int i = 0; i < l.count; ++i) {
    // A negative index marks an empty place: it prints a plain 0 and does not count towards the
    // ten values of a line.
    if (l.list[i].index < 0) {
      std::fputs(" 0", f);
      continue;
    }
    Vuk_Fprintf(f, " %.5le", values[i]);
    ++since_break;
    if (form != kRowSummary && !one_line && since_break == 10) {
      std::fputc('\n', f);
      since_break = 0;
    }
  }
  // Twelve values give a line of ten and one of two. After exactly ten the line has already been
  // ended, so since_break is 0 and no empty line follows.
  if (form == kRowSummary || since_break > 0) std::fputc('\n', f);
}

// The point rows of a result block (or of the group result for the design
// summary); warnings for status bit 28 unless it is a summary.
void Put_Point_Rows(FILE* f, const Nw_Result* result, const Value_List& l, Row_Form form, NachweisDaten* data,
                    Nachweis* v, const char* kind_text, int object_number) {
  if (!f || !result) return;
  // One element more than needed, so that data() points to real storage even for an empty list.
  std::vector<double> values(static_cast<size_t>(l.count) + 1);
  const ResultMatrix rows = Nw_Result_Rows(result);
  const ResultMatrix node_rows = Nw_Result_Node_Rows(result);
  const ExtremalMatrix env = Nw_Result_Envelope(result);
  const ExtremalMatrix node_env = Nw_Result_Node_Envelope(result);
  // Numbering goes on from the rows of earlier windows, so that the appended parts of a file form
  // one sequence.
  int row_number = Run_Point_Rows_Before_Window();
  // The last window may be shorter than the result block, and the block shorter than the window;
  // the smaller count bounds both.
  const int points = std::min(Window_Point_Count(), result->n_pnt);
  for (int i = 0; i < points; ++i) {
    // Cleared for every point, because the selection functions leave entries with a negative index
    // untouched and values of the previous point would remain.
    std::fill(values.begin(), values.end(), 0.0);
    if (form == kRowCollective) {
      Select_Row_Values(values.data(), l.list, l.count, Get_Result_Row(&rows, i), rows.columns,
                        Get_Result_Row(&node_rows, i), node_rows.columns);
    } else if (form == kRowEnvelope) {
      Select_Envelope_Values(values.data(), l.list, l.count, env.components, Get_Extremal_Min_Rows(&env, i),
                             Get_Extremal_Max_Rows(&env, i), node_env.components,
                             Get_Extremal_Min_Rows(&node_env, i), Get_Extremal_Max_Rows(&node_env, i));
    } else {
      const double* row = Get_Result_Row(&rows, i);
      for (int j = 0; j < l.count; ++j) {
        const int at = l.list[j].index;
        // The summary takes the index straight into the result row and ignores the type of the
        // entry.
        values[static_cast<size_t>(j)] = row && at >= 0 && at < rows.columns ? Clamp(row[at]) : 0.0;
      }
    }
    const int status = result->flags ? result->flags[i] : 0;
    Put_Row(f, l, values.data(), form, ++row_number, status);
    if (kind_text && (status & 0x10000000))
      Report_Pvw_Point_Warning(data, v, i, status, kind_text, object_number);
    // Such a point gets its row twice, with the same values and status under consecutive numbers:
    // after 10 earlier rows, the first point would fill rows 11 and 12.
    if (Get_Point_Member(i) >= 0) Put_Row(f, l, values.data(), form, ++row_number, status);
  }
}

// Declared ahead because Object_File passes it on by reference before its definition; the full
// type is not needed there.
struct Node_Part;
void Detail_Node_Part(const Node_Part& part, FILE* f, NachweisDaten* data, Nachweis* v);

// The file of one object: header, its point rows (value list `code`), the
// node part (when given), the tree entry.
void Object_File(Letter letter, void* object, int kind, Section section, int code, Row_Form form,
                 const char* kind_text, int number, NachweisDaten* data, Nachweis* v, const Nw_Result* result,
                 const Node_Part* nodes) {
  Result_File r = Open_Result(letter, object, kind);
  if (r.file && Window_Point_Count() > 0)
    Put_Point_Rows(r.file, result, Point_List(code, data), form, data, v, kind_text, number);
  // Runs even when the file could not be opened: besides writing rows it calls the node hooks and
  // feeds the node envelope, which must not depend on the disk.
  if (nodes) Detail_Node_Part(*nodes, r.file, data, v);
  Finish_Result(r, section, data);
}

}  // namespace

// --- Names and headers ----------------------------------------------------------

void Format_Pvw_Name(char letter, int counter, char* out) {
  // Turns the counter into three base 36 digits: 1300 is 1 * 1296 + 0 * 36 + 4, so letter X gives
  // "X104.PVW". From 46656 on, three digits no longer suffice and the decimal form with an
  // underscore is used, which cannot clash with the short names. The buffer must hold 16
  // characters.
  if (counter < 0 || counter >= 36 * 36 * 36) {
    std::snprintf(out, 16, "%c_%d.PVW", letter, counter);
    return;
  }
  const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::snprintf(out, 16, "%c%c%c%c.PVW", letter, digits[counter / 1296], digits[counter / 36 % 36], digits[counter % 36]);
}

// Names an object when no hook is set; returns 0 for an unknown kind or a missing object. Only
// kind 0, the design summary, may come without an object.
int Default_Pvw_Name_Provider(void* object, int kind, int* number, const char** name, const char** text) {
  if (kind > 5 || kind < 0 || (!object && kind != 0)) return 0;
  // Static because the caller receives a pointer into it; the name holds until the next request
  // for kind 5.
  static std::string verification_name;
  switch (kind) {
    case 0:
    case 3:
      *number = 0;
      *name = "Zusammenfassung";
      *text = "";
      return 1;
    case 5: {
      auto* v = static_cast<Nachweis*>(object);
      *number = v->head.number;
      verification_name = Vuk_Format("Nachweis %d", v->head.number);
      *name = verification_name.c_str();
      *text = v->head.name ? v->head.name : "";
      return 1;
    }
    default: {
      // Extreme sets, collectives and groups all begin with their header.
      const VUKParam* head = kind == 1   ? &static_cast<Extremierung*>(object)->head
                             : kind == 2 ? &static_cast<Lastkollektiv*>(object)->head
                                         : &static_cast<LastkollektivGruppe*>(object)->head;
      *number = head->number;
      *name = head->name;
      *text = "";
      return 1;
    }
  }
}

// Returns 0 without a file or after a write error. If the name provider declines, nothing is
// written and the result is still 1. A NULL text drops its line, whereas an empty one gives a line
// with a blank.
int Write_Pvw_Header(FILE* f, void* object, int kind) {
  if (!f) return 0;
  int number = 0;
  const char* name = nullptr;
  const char* text = nullptr;
  if (!Provide_Name(object, kind, &number, &name, &text)) return 1;
  Vuk_Fprintf(f, "DIZODOZO %d\n«%d»\n«%s»\n", 200, number, Or_Blank(name));
  if (text) Vuk_Fprintf(f, "«%s»\n", Or_Blank(text));
  return std::ferror(f) ? 0 : 1;
}

int Report_Pvw_Point_Warning(NachweisDaten*, Nachweis* v, int point, int status, const char* kind_text,
                             int object_number) {
  int member = 0;
  const float* values = nullptr;
  const auto hook = Get_App_Hooks().Point_Warning;
  const int number = v ? v->head.number : 0;
  // The application's hook goes first and settles the matter with a nonzero result, which is
  // passed on. Otherwise the warning becomes a calculation message and the result is 0.
  if (hook && Get_Detail_Point(point, &member, &values)) {
    const int handled = hook(member, values, status, number, kind_text, object_number);
    if (handled) return handled;
  }
  // Bit 28 only says that there is a warning, so it is masked out of the status shown.
  Add_Calc_Message(6999, kCalcWarnung, "%d %s %d %d %d", number, kind_text ? kind_text : "", object_number, point,
                   status & ~0x10000000);
  return 0;
}

int Set_Pvw_Row_Flags(int flags) {
  const int previous = W().row_flags;
  W().row_flags = flags;
  return previous;
}

int Get_Pvw_Row_Flags() { return W().row_flags; }

// Starts the names at 0 again. With start 0 the run continues the files of those names by
// appending; any other value writes them afresh. The written counts stay, so that Remove_Pvw_Files
// still finds everything.
int Reset_Pvw_Output(int start) {
  for (int l = 0; l < kPvwLetters; ++l) W().counter[l] = W().saved[l] = 0;
  W().append = start == 0;
  if (start != 0) W().cut_named = false;
  return start != 0 ? 1 : 0;
}

// Goes through every name from 0 up to the highest count reached, not just those of the current
// run, and then resets the counts. Names whose file was already removed are tried as well.
void Remove_Pvw_Files() {
  char name[24];
  for (int l = 0; l < kPvwLetters; ++l) {
    for (int c = 0; c < W().written[l]; ++c) {
      Format_Pvw_Name(kLetterChar[l], c, name);
      Remove_Component_File(name);
    }
    W().written[l] = 0;
  }
  Remove_Component_File("BEMS.PVW");
}

void Save_Pvw_Counters() {
  // The tree letter is left out, since Open_Tree takes no name while appending.
  for (int l = kX; l < kPvwLetters; ++l) W().saved[l] = W().counter[l];
}

void Restore_Pvw_Counters() {
  for (int l = kX; l < kPvwLetters; ++l) W().counter[l] = W().saved[l];
}

// --- Value selection --------------------------------------------------------------

int Select_Row_Values(double* out, const PvwValueSel* list, int count, const double* first, int n1,
                      const double* second, int n2) {
  // Type 0 reads from the first row and type 1 from the second; other types, a missing row or an
  // index beyond its end give 0. Entries with a negative index are skipped, so the caller must
  // have filled out beforehand.
  for (int i = 0; out && list && i < count; ++i) {
    const int at = list[i].index;
    if (at < 0) continue;
    double v = 0.0;
    if (list[i].type == 0 && first && at < n1) v = first[at];
    if (list[i].type == 1 && second && at < n2) v = second[at];
    out[i] = Clamp(v);
  }
  return 1;
}

int Select_Envelope_Values(double* out, const PvwValueSel* list, int count, int n1, const double* min1,
                           const double* max1, int n2, const double* min2, const double* max2) {
  for (int i = 0; out && list && i < count; ++i) {
    const int at = list[i].index;
    if (at < 0) continue;
    // Types 9 to 12 pack both places into the index, row in the low 16 bits and column above:
    // 65538 is 1 * 65536 + 2, hence row 2, column 1. Types 2 to 5 use the whole index for both and
    // so read the diagonal.
    const int row = at & 0xFFFF, column = at >> 16;
    double v = 0.0;
    switch (list[i].type) {
      case 2: v = Block_Value(min1, n1, at, at); break;
      case 3: v = Block_Value(max1, n1, at, at); break;
      case 4: v = Block_Value(min2, n2, at, at); break;
      case 5: v = Block_Value(max2, n2, at, at); break;
      case 9: v = Block_Value(min1, n1, row, column); break;
      case 10: v = Block_Value(max1, n1, row, column); break;
      case 11: v = Block_Value(min2, n2, row, column); break;
      case 12: v = Block_Value(max2, n2, row, column); break;
      default: break;
    }
    out[i] = Clamp(v);
  }
  return 1;
}

// --- Detail nodes ----------------------------------------------------------------------

namespace {

// The kind's variant 0 holds the run's detail nodes.
bool Pvw_Has_Nodes(const NachweisDaten* data) {
  const Nachweis_Kind* kind = data ? data->param : nullptr;
  // Asks for the nodes of the whole run, not of the window, so the answer is the same in every
  // window.
  return Run_Node_Count() > 0 && kind && kind->variant_count >= 1 && kind->variants;
}

Value_List Node_List(int code, NachweisDaten* data) {
  return Value_List_Of(Get_App_Hooks().Node_Value_Names, code, data);
}

// One row per node of the window: a collective's rows take the index into
// the node's value row whatever the type, on one line; an envelope's take
// types 2 and 3 as the diagonal of the node's MIN and MAX blocks.
void Put_Node_Rows(FILE* f, const Nw_Result* block, const Value_List& l) {
  if (!f || !block) return;
  const bool collective = block->kind == kResult_Lastkollektiv;
  const ResultMatrix rows = Nw_Result_Rows(block);
  const ExtremalMatrix env = Nw_Result_Envelope(block);
  const bool one_line = (W().row_flags & kPvwRowOneLine) != 0;
  // Node results use the same block type as point results; n_pnt is then the number of nodes.
  const int nodes = std::min(Window_Node_Count(), block->n_pnt);
  for (int i = 0; i < nodes; ++i) {
    int since_break = 0;
    for (int j = 0; j < l.count; ++j) {
      const int at = l.list[j].index;
      if (at < 0) {
        std::fputs(" 0", f);
        continue;
      }
      double v = 0.0;
      if (collective) {
        const double* row = Get_Result_Row(&rows, i);
        if (row && at < rows.columns) v = row[at];
      } else if (l.list[j].type == 2) {
        v = Block_Value(Get_Extremal_Min_Rows(&env, i), env.components, at, at);
      } else if (l.list[j].type == 3) {
        v = Block_Value(Get_Extremal_Max_Rows(&env, i), env.components, at, at);
      }
      Vuk_Fprintf(f, " %.5le", Clamp(v));
      ++since_break;
      if (!collective && !one_line && since_break == 10) {
        std::fputc('\n', f);
        since_break = 0;
      }
    }
    // A collective's row ends its line even when every entry was an empty place; an envelope's row
    // only when values are waiting on the line.
    if (collective || since_break > 0) std::fputc('\n', f);
  }
}

enum Node_Object { kNodeCollective, kNodeGruppe, kNodeSet };

// What Detail_Node_Part needs to know about one object; what decides to which type object is cast,
// so the two must agree.
struct Node_Part {
  Node_Object what;
  void* object;     // the collective, group or set
  bool hooks;       // false for the total of a set with sub-sets
  int code;         // node value list
};

void Node_Collective_Hooks(const Nw_Result* block, Lastkollektiv* collective) {
  const App_Hooks& h = Get_App_Hooks();
  const ResultMatrix rows = Nw_Result_Rows(block);
  const int nodes = std::min(Window_Node_Count(), block->n_pnt);
  for (int i = 0; i < nodes; ++i) {
    const bool nw = Get_Node_NW_Number(i) >= 0, ex = Get_Node_EX_Number(i) >= 0;
    // Nodes with neither an NW nor an EX number have no receiver and are passed over.
    if (!nw && !ex) continue;
    const double* row = Get_Result_Row(&rows, i);
    const ExtrSlot* origin = block->origins ? Get_ExtrInfo_Extra_Slot(block->origins, i, 0) : nullptr;
    if (nw && h.Lastkollektiv_Node_NW) h.Lastkollektiv_Node_NW(i, row, collective, origin);
    if (ex && h.Lastkollektiv_Node_EX) h.Lastkollektiv_Node_EX(i, row, collective, origin);
  }
}

// Per node, component and state (MIN, then MAX): the NW side, then the EX
// side; a group's own hook, else the default one with the group's set.
void Node_Envelope_Hooks(const Nw_Result* block, LastkollektivGruppe* group, Extremierung* set) {
  const App_Hooks& h = Get_App_Hooks();
  const ExtremalMatrix env = Nw_Result_Envelope(block);
  const int n = env.components;
  const int nodes = std::min(Window_Node_Count(), block->n_pnt);
  for (int i = 0; i < nodes; ++i) {
    const bool nw = Get_Node_NW_Number(i) >= 0, ex = Get_Node_EX_Number(i) >= 0;
    if (!nw && !ex) continue;
    for (int k = 0; k < n; ++k) {
      for (int state = 0; state < 2; ++state) {
        const double* block_rows = state ? Get_Extremal_Max_Rows(&env, i) : Get_Extremal_Min_Rows(&env, i);
        // Row k of the node's n by n block holds the components that go with the extreme of
        // component k; with n = 6 and k = 2 it starts at element 12.
        const double* row = block_rows ? block_rows + static_cast<ptrdiff_t>(k) * n : nullptr;
        const ExtrSlot* origin = block->origins ? Get_ExtrInfo_Slot(block->origins, i, k, state) : nullptr;
        if (nw) {
          // A set comes in without a group, so only the default hooks are open to it.
          if (group && h.Gruppe_Row_NW)
            h.Gruppe_Row_NW(i, k, state, row, group, origin);
          else if (h.Gruppe_Row_NW_Default)
            h.Gruppe_Row_NW_Default(i, k, state, row, set, origin);
        }
        if (ex) {
          if (group && h.Gruppe_Row_EX)
            h.Gruppe_Row_EX(i, k, state, row, group, origin);
          else if (h.Gruppe_Row_EX_Default)
            h.Gruppe_Row_EX_Default(i, k, state, row, set, origin);
        }
      }
    }
  }
}

// The node results of one object (variant 0 of the kind): its node rows into
// the open file (NULL: none), the node hooks, the verification's node
// envelope.
void Detail_Node_Part(const Node_Part& part, FILE* f, NachweisDaten* data, Nachweis* v) {
  // Computes the nodes in a block of its own, separate from the point result, in a fixed order:
  // superpose, write rows, call hooks, merge into the verification's envelope, free.
  if (!Pvw_Has_Nodes(data)) return;
  Value_Source* source = Nachweis_Value_Source(data->param, 0);
  Nw_Result* block = nullptr;
  switch (part.what) {
    case kNodeCollective: block = Create_Lastkollektiv_Result(v, 0); break;
    case kNodeGruppe: block = Create_LastkollektivGruppe_Result(static_cast<LastkollektivGruppe*>(part.object), 0); break;
    case kNodeSet: block = Create_Extremierung_Result(v, 0); break;
  }
  if (!block) return;
  // When the source can give values for a whole collective, the superposition of collectives and
  // groups gets that callback instead of the one for single load cases; just one of the two is
  // set. Sets use the load case callback either way.
  const bool whole = source && source->Lastkollektiv_Values;
  int contributed = 0;
  if (part.what == kNodeCollective) {
    Lastkollektiv_Context ctx{0,      whole ? nullptr : Get_Lastfall_Values, whole ? Get_Lastkollektiv_Values : nullptr,
                              source, Nw_Result_Rows(block),                  block->origins,
                              nullptr};
    contributed = Superpose_Lastkollektiv(static_cast<Lastkollektiv*>(part.object), &ctx) && ctx.contributed;
    // The targets are released on each path, also when nothing contributed, and only after
    // ctx.contributed has been read.
    Release_Context_Targets(&ctx);
  } else if (part.what == kNodeGruppe) {
    Gruppe_Context ctx{0,
                       block->group_flags,
                       whole ? nullptr : Get_Lastfall_Values,
                       nullptr,
                       whole ? Get_Lastkollektiv_Values : nullptr,
                       source,
                       Nw_Result_Rows(block),
                       Nw_Result_Envelope(block),
                       block->origins,
                       nullptr,
                       nullptr};
    contributed = Superpose_LastkollektivGruppe(static_cast<LastkollektivGruppe*>(part.object), &ctx) && ctx.contributed;
    Release_Context_Targets(&ctx);
  } else {
    Contribution_Context ctx{0,      Get_Lastfall_Values,       nullptr, source,
                             Nw_Result_Envelope(block), block->origins, nullptr};
    contributed = Superpose_Extremierung(static_cast<Extremierung*>(part.object), &ctx) && ctx.contributed;
    Release_Context_Targets(&ctx);
  }
  // Left as created when nothing contributed: hooks and envelope then skip the block, so that
  // placeholder values do not enter the extremes. The rows are still written, which keeps one per
  // node in the file.
  if (contributed) block->holds_values = 1;
  Put_Node_Rows(f, block, Node_List(part.code, data));
  if (block->holds_values && part.hooks) {
    if (part.what == kNodeCollective) {
      Node_Collective_Hooks(block, static_cast<Lastkollektiv*>(part.object));
    } else if (part.what == kNodeGruppe) {
      auto* group = static_cast<LastkollektivGruppe*>(part.object);
      Node_Envelope_Hooks(block, group, group->set);
    } else {
      Node_Envelope_Hooks(block, nullptr, static_cast<Extremierung*>(part.object));
    }
  }
  // part.hooks is not asked here: the total of a set enters the envelope although its hooks are
  // off.
  if (block->holds_values && W().node_envelope) {
    if (part.what == kNodeCollective) {
      if (block->origins && !whole) {
        // The header origin names the collective in each node's extra slot; it has to be there
        // before the block is merged, as does the marking of the slots for groups and sets below.
        const ExtrOrigin header{kOrigin_Lk_Header, 1.0f, 1.0f, part.object, -1};
        for (int i = 0; i < block->n_pnt; ++i)
          Insert_ExtrInfo_Origin(&header, Get_ExtrInfo_Extra_Slot(block->origins, i, 0));
      }
      Add_Lastkollektiv_to_Nachweis_Result(block, W().node_envelope);
    } else if (part.what == kNodeGruppe) {
      nwcalc_internal::Mark_Slots(block->origins, static_cast<LastkollektivGruppe*>(part.object)->set, nullptr);
      Add_LastkollektivGruppe_to_Nachweis_Result(block, W().node_envelope);
    } else {
      nwcalc_internal::Mark_Slots(block->origins, static_cast<Extremierung*>(part.object), nullptr);
      Add_Extremierung_to_Nachweis_Result(block, W().node_envelope);
    }
  }
  // Each block goes back through the counterpart of the function that created it.
  switch (part.what) {
    case kNodeCollective: Free_Lastkollektiv_Result(block); break;
    case kNodeGruppe: Free_LastkollektivGruppe_Result(block); break;
    case kNodeSet: Free_Extremierung_Result(block); break;
  }
}

}  // namespace

// --- Phase operations ----------------------------------------------------------------

namespace {

// The tree file of the verification (header through the name provider).
void Open_Tree(Nachweis* v) {
  if (Pvw_Left_Out(v, 5)) return;
  // Later windows extend files under names they already have, so no tree is written for them.
  // W().tree stays NULL and Finish_Result then enters nothing.
  if (Appending()) {
    for (bool& open : W().open_section) open = true;
    return;
  }
  char* name = W().tree_name;
  Format_Pvw_Name('A', W().counter[kA]++, name);
  W().written[kA] = std::max(W().written[kA], W().counter[kA]);
  errno = 0;
  FILE* tree = Open_Component_File(name, "w");
  for (bool& open : W().open_section) open = false;
  if (!tree) {
    // Takes the failed open through the usual reporting. Without a tree the result files are still
    // written, just not listed.
    Close_Pvw_File(nullptr, name, errno);
    return;
  }
  int number = v ? v->head.number : 0;
  const char* title = nullptr;
  const char* text = nullptr;
  if (!Provide_Name(v, 5, &number, &title, &text)) {
    number = v ? v->head.number : 0;
    text = v ? v->head.text : nullptr;
  }
  Vuk_Fprintf(tree, "DIZODOZO %d\n0\n%d «%s» «%s»\n", 200, number, Or_Blank(title), Or_Blank(text));
  W().tree = tree;
}

// Ends the verification's tree file and closes it.
void Close_Tree() {
  // Sections must have been ended by Close_Sections before, since the "-1" written here ends the
  // tree itself.
  if (!W().tree) return;
  std::fputs("-1\n", W().tree);
  Close_Pvw_File(W().tree, W().tree_name, 0);
  W().tree = nullptr;
}

}  // namespace

int Pvw_Init_Nachweis(NachweisDaten* data, Nachweis* v, void*, int index) {
  // An envelope left over from a verification that did not reach its exit is freed before the new
  // one takes its place.
  if (Pvw_Has_Nodes(data)) {
    Free_Nachweis_Result(W().node_envelope);
    W().node_envelope = Create_Nachweis_Result(v, 0);
  }
  // Likewise, a tree still open is ended properly before the next one takes over the stream and
  // tree_name.
  if (W().tree) {
    Close_Sections(W().tree, -1);
    Close_Tree();
  }
  Open_Tree(v);
  Begin_Nachweis_Sections(data, v, index, 0);
  return 1;
}

// The init operations of the single objects have nothing to prepare: files are opened on exit,
// when the values are there.
int Pvw_Init_Extremierung(NachweisDaten*, Nachweis*, Extremierung*, void*, int) { return 1; }
int Pvw_Init_ExtremierungTotal(NachweisDaten*, Nachweis*, Extremierung*, void*, int) { return 1; }
int Pvw_Init_Lastkollektiv(NachweisDaten*, Nachweis*, Lastkollektiv*, void*, int) { return 1; }
int Pvw_Init_LastkollektivGruppe(NachweisDaten*, Nachweis*, LastkollektivGruppe*, void*, int) { return 1; }
int Pvw_Init_LastkollektivGruppenLastkollektiv(NachweisDaten*, Nachweis*, LastkollektivGruppe*, Lastkollektiv*,
                                               void*, int) {
  return 1;
}

namespace {

int Exit_Set(NachweisDaten* data, Nachweis* v, Extremierung* set, Nw_Result* result, bool total) {
  const Node_Part nodes{kNodeSet, set, !total, 7};
  // A sub-set gets no file of its own, nor does a set that is left out, but its nodes still go to
  // the hooks and the envelope; the NULL file merely drops the rows.
  if (!set || (!total && set->parent) || Pvw_Left_Out(v, 1)) {
    Detail_Node_Part(nodes, nullptr, data, v);
    return 1;
  }
  Object_File(kX, set, 1, kSecExtremierung, 7, kRowEnvelope, "Extremierung", set->head.number, data, v, result,
              &nodes);
  return 1;
}

}  // namespace

int Pvw_Exit_Extremierung(NachweisDaten* data, Nachweis* v, Extremierung* set, Nw_Result* result, void*, int) {
  return Exit_Set(data, v, set, result, false);
}

// The total writes a file whatever the set's parent, and its nodes skip the hooks.
int Pvw_Exit_ExtremierungTotal(NachweisDaten* data, Nachweis* v, Extremierung* set, Nw_Result* result, void*, int) {
  return Exit_Set(data, v, set, result, true);
}

namespace {

// The text blocks of the collective (its block number) into its file, once
// the last window of the run is written: every line between "#{" and "#}"
// with the number, of every such block.
void Copy_Lk_Text_Blocks(FILE* to, Lastkollektiv* collective) {
  FILE* from = W().lk_texts;
  if (!to || !from) return;
  // Later windows append their rows to the same file, so the texts must wait for the window that
  // reaches the end of both points and nodes. With 250 points, a window of 100 from offset 100
  // ends at 200 and copies nothing; one of 50 from offset 200 does.
  if (Window_Point_Offset() + Window_Point_Count() < Run_Point_Count() ||
      Window_Node_Offset() + Window_Node_Count() < Run_Node_Count())
    return;
  const auto hook = Get_App_Hooks().Lastkollektiv_Block_Number;
  const int number = hook ? hook(collective) : 0;
  // A negative number from the hook means the collective has no texts; without a hook, block 0 is
  // used.
  if (number < 0) return;
  char begin[24], end[24];
  // The number is padded with zeros to ten digits: 12 gives "#{0000000012". Only this beginning of
  // a line is compared, so anything may follow it.
  std::snprintf(begin, sizeof begin, "#{%10.10d", number);
  std::snprintf(end, sizeof end, "#}%10.10d", number);
  const size_t marker = std::strlen(begin);
  // The file is read from the top for each collective, so the order of its blocks is free.
  std::rewind(from);
  char line[200];
  bool inside = false;
  // A line of more than 199 characters arrives in pieces, which fputs joins again in the output.
  while (std::fgets(line, sizeof line, from)) {
    if (!inside) {
      inside = std::strncmp(line, begin, marker) == 0;
    } else if (std::strncmp(line, end, std::strlen(end)) == 0) {
      inside = false;
    } else {
      std::fputs(line, to);
    }
  }
  std::clearerr(from);
}

}  // namespace

// Does the steps of Object_File itself, because the text blocks have to follow the node rows and
// precede the close.
int Pvw_Exit_Lastkollektiv(NachweisDaten* data, Nachweis* v, Lastkollektiv* collective, Nw_Result* result, void*,
                           int) {
  const Node_Part nodes{kNodeCollective, collective, true, 6};
  if (Pvw_Left_Out(v, 2)) {
    Detail_Node_Part(nodes, nullptr, data, v);
    return 1;
  }
  Result_File r = Open_Result(kN, collective, 2);
  if (r.file && Window_Point_Count() > 0)
    Put_Point_Rows(r.file, result, Point_List(6, data), kRowCollective, data, v, "Lastkollektiv",
                   collective ? collective->head.number : 0);
  Detail_Node_Part(nodes, r.file, data, v);
  Copy_Lk_Text_Blocks(r.file, collective);
  Finish_Result(r, kSecLastkollektiv, data);
  return 1;
}

// Returns the previous file so that the caller can put it back. The file must stay open as long as
// it is set here.
FILE* Set_Pvw_Lastkollektiv_Texts(FILE* file) {
  FILE* previous = W().lk_texts;
  W().lk_texts = file;
  return previous;
}

// A collective met inside a group gets neither file nor tree entry; only its node hooks and its
// share in the envelope remain.
int Pvw_Exit_LastkollektivGruppenLastkollektiv(NachweisDaten* data, Nachweis* v, LastkollektivGruppe*,
                                               Lastkollektiv* collective, Nw_Result*, void*, int) {
  Detail_Node_Part(Node_Part{kNodeCollective, collective, true, 6}, nullptr, data, v);
  return 1;
}

int Pvw_Exit_LastkollektivGruppe(NachweisDaten* data, Nachweis* v, LastkollektivGruppe* group, Nw_Result* result,
                                 void*, int) {
  const Node_Part nodes{kNodeGruppe, group, true, 14};
  if (Pvw_Left_Out(v, 4)) {
    Detail_Node_Part(nodes, nullptr, data, v);
    return 1;
  }
  Object_File(kG, group, 4, kSecGruppe, 14, kRowEnvelope, "Lastkollektivgruppe", group ? group->head.number : 0,
              data, v, result, &nodes);
  return 1;
}

int Pvw_Exit_Nachweis(NachweisDaten* data, Nachweis* v, Nw_Result* result, void*, int index) {
  // Comes first because it still needs the node envelope, which is freed at the end of this
  // function.
  End_Nachweis_Sections(data, v, result, W().node_envelope, index, 0);
  FILE* tree = W().tree;
  // The summary is entered as a complete section of its own, from "1" to "-1", so all others must
  // be ended before it.
  Close_Sections(tree, -1);
  if (!Pvw_Left_Out(v, 3)) {
    Result_File r = Open_Result(kT, v, 3);
    // The NULL kind text turns off the point warnings for the summary.
    if (r.file && Window_Point_Count() > 0)
      Put_Point_Rows(r.file, result, Point_List(15, data), kRowEnvelope, data, v, nullptr, 0);
    if (r.file && Pvw_Has_Nodes(data)) Put_Node_Rows(r.file, W().node_envelope, Node_List(15, data));
    if (Close_Pvw_File(r.file, r.name, r.open_error) && tree)
      Vuk_Fprintf(tree, "1\n%d «%s»\n0 «%s»\n-1\n", Tree_Number(3, data), "Zusammenfassung Nachweis", r.name);
  }
  Close_Tree();
  Free_Nachweis_Result(W().node_envelope);
  W().node_envelope = nullptr;
  return 1;
}

// Filled by position, so the entries must keep the order of the members of Nachweis_Ops.
const Nachweis_Ops Pvw_Default_Ops = {Pvw_Init_Nachweis,
                                      Pvw_Init_Extremierung,
                                      Pvw_Exit_Extremierung,
                                      Pvw_Init_Lastkollektiv,
                                      Pvw_Exit_Lastkollektiv,
                                      Pvw_Init_LastkollektivGruppe,
                                      Pvw_Init_LastkollektivGruppenLastkollektiv,
                                      Pvw_Exit_LastkollektivGruppenLastkollektiv,
                                      Pvw_Exit_LastkollektivGruppe,
                                      Pvw_Exit_Nachweis,
                                      nullptr,
                                      Pvw_Init_ExtremierungTotal,
                                      Pvw_Exit_ExtremierungTotal};

// --- The design summary ----------------------------------------------------------------

void Write_Bems_Pvw(Nw_Result* group) {
  // Leaving out the summary only drops the file; the point values further down are handed on
  // regardless.
  if (!Pvw_Left_Out(nullptr, 0)) {
    const bool append = Appending();
    errno = 0;
    FILE* f = Open_Component_File("BEMS.PVW", append ? "a" : "w");
    const int open_error = errno;
    if (f) {
      if (!append) Write_Pvw_Header(f, nullptr, 0);
      // Without a group result no rows follow, and a fresh file then holds its header alone.
      Put_Point_Rows(f, group, Point_List(8, nullptr), kRowSummary, nullptr, nullptr, nullptr, 0);
    }
    Close_Pvw_File(f, "BEMS.PVW", open_error);
  }
  if (!group) return;
  const int points = std::min(Window_Point_Count(), group->n_pnt);
  // Bit 8 of the switches turns the transfer off; it also needs an open target file and at least
  // one NW number in the run. The EX side below follows the same pattern with its own switches.
  if (!(NW_Switches() & 8) && Current_NWDP_File() && Run_NW_Count() > 0)
    for (int i = 0; i < points; ++i) NW_Point_Values(i, group);
  if (!(EX_Switches() & 8) && Get_Nwep_File() && Run_EX_Count() > 0)
    for (int i = 0; i < points; ++i) EX_Point_Values(i, group);
}
