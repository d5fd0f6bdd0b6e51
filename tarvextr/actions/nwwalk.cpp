/*
 * Walks the verification tree with a table of callbacks and supplies small callbacks for other
 * iterators: marking, removing and matching records. The three walks nest, from tree to
 * verification to group, and a 0 from an operation travels up through them and ends the whole
 * walk. Marks are one bit in a record's first word, set in one pass and acted on in a later one.
 * The editor buttons depend on hooks kept in the shared context, so a hook must be set before its
 * button does anything.
 */
#include "tarvextr/actions/nwwalk.h"

#include <cstdlib>

#include "nad/nadedit.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Ctx;

namespace {

// A missing operation counts as "go on", so a visitor needs to fill in only the steps it is
// interested in.
bool Call(int (*op)(Nachweise*, Nachweis*, void*), Nachweise* t, Nachweis* v, void* user) {
  return !op || op(t, v, user) != 0;
}

template <typename T>
bool Call(int (*op)(Nachweise*, Nachweis*, T*, void*), Nachweise* t, Nachweis* v, T* item, void* user) {
  return !op || op(t, v, item, user) != 0;
}

// Mark_Object sets the type field of a VUKParam while Is_Marked reads the first word, so the two
// agree only as long as type is the first member.
int First_Word(const void* record) { return *static_cast<const int*>(record); }

// The third index is unused by the matches here and is set to -1, so that no value from an earlier
// search remains.
void Fill(Nw_Match* match, void* object, int i0, int i1, void* action) {
  match->found = 1;
  match->index[0] = i0;
  match->index[1] = i1;
  match->index[2] = -1;
  match->object = object;
  match->action = action;
}

}  // namespace

// --- Walks ------------------------------------------------------------------

int Walk_LastkollektivGruppe(Nachweise* tree, Nachweis* verification, LastkollektivGruppe* group,
                             const Nw_Visitor* visitor) {
  if (!visitor || !group) return 0;
  void* user = visitor->user;
  if (!Call(visitor->begin_gruppe, tree, verification, group, user)) return 0;
  // The count is taken once, before the first operation runs, whereas Walk_Nachweis asks for its
  // counts again on every turn.
  const int n = Count_Gruppe_Lastkollektive(group);
  for (int i = 0; i < n; ++i) {
    Lastkollektiv* collective = Get_Gruppe_Lastkollektiv(group, i);
    // Stopping here skips end_gruppe, so a visitor that acquires something in begin_gruppe can't
    // rely on the end call to release it. The same holds for end_nachweis.
    if (collective && !Call(visitor->gruppe_lastkollektiv, tree, verification, collective, user)) return 0;
  }
  return Call(visitor->end_gruppe, tree, verification, group, user) ? 1 : 0;
}

int Walk_Nachweis(Nachweise* tree, Nachweis* verification, const Nw_Visitor* visitor) {
  if (!visitor || !verification) return 0;
  void* user = visitor->user;
  if (!Call(visitor->begin_nachweis, tree, verification, user)) return 0;
  for (int i = 0; i < Count_Extremierungen(verification); ++i) {
    Extremierung* set = Get_Extremierung(verification, i);
    if (set && !Call(visitor->extremierung, tree, verification, set, user)) return 0;
  }
  for (int i = 0; i < Count_Lastkollektive(verification); ++i) {
    Lastkollektiv* collective = Get_Lastkollektiv(verification, i);
    if (collective && !Call(visitor->lastkollektiv, tree, verification, collective, user)) return 0;
  }
  for (int i = 0; i < Count_LastkollektivGruppen(verification); ++i) {
    LastkollektivGruppe* group = Get_LastkollektivGruppe(verification, i);
    // The NULL test comes first because the group walk answers 0 for a NULL group, which would
    // otherwise end the whole walk instead of skipping the entry.
    if (group && !Walk_LastkollektivGruppe(tree, verification, group, visitor)) return 0;
  }
  return Call(visitor->end_nachweis, tree, verification, user) ? 1 : 0;
}

int Walk_Nachweise(Nachweise* tree, const Nw_Visitor* visitor, Nachweis_Filter filter, void* filter_data) {
  if (!tree || !visitor) return 0;
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    Nachweis* verification = Get_Nachweis(tree, i);
    // A verification the filter rejects is passed over; it does not stop the walk.
    if (!verification || (filter && !filter(verification, filter_data))) continue;
    if (!Walk_Nachweis(tree, verification, visitor)) return 0;
  }
  return 1;
}

// --- Marks ------------------------------------------------------------------

int Mark_Word(int* word) {
  // The bit is added with OR: the rest of the word is kept, and marking twice changes nothing.
  // NULL also answers 1, so an iterator goes on.
  if (word) *word |= kEinwMark;
  return 1;
}

int Mark_Object(void* record) { return Mark_Word(record ? &static_cast<VUKParam*>(record)->type : nullptr); }

int Mark_Entry(void* entry) { return Mark_Word(static_cast<int*>(entry)); }

int Is_Marked(const void* record) { return record && (First_Word(record) & kEinwMark) ? -1 : 1; }

int Remove_Marked_Object(void* record) {
  if (Is_Marked(record) != -1) return 1;
  // The references must go before -1 is answered, because that answer makes the iterator remove
  // the record and the tree would keep pointing at it.
  Remove_Nachweis_References(Current_Nachweise(), record);
  return -1;
}

int Remove_Marked_Word(int* word) { return Remove_Marked_Object(word); }

// --- Matches ----------------------------------------------------------------

int Match_By_Number(void* object, const int* position, Nw_Match* match) {
  if (!object || !match || static_cast<const VUKParam*>(object)->number != match->wanted) return 1;
  // Without a position the match still counts, with -1 as its index.
  Fill(match, object, position ? position[0] : -1, -1, nullptr);
  return 0;
}

int Match_By_Number_Or_Imperfektion(Lastfall* load_case, const int* position, Nw_Match* match) {
  if (!load_case || !match) return 1;
  // A negative wanted value names an imperfection: -3 is turned into the load case number that
  // Imperfektion_Number gives for 3. match->wanted itself stays as it was, so the conversion is
  // repeated for each load case.
  const int number = match->wanted < 0 ? Imperfektion_Number(-match->wanted) : match->wanted;
  if (load_case->head.number != number) return 1;
  Fill(match, load_case, position ? position[0] : -1, position ? position[1] : -1, load_case->action);
  return 0;
}

int Match_By_Id(void* object, const int* position, Nw_Match* match) {
  if (!object || !match || static_cast<const VUKParam*>(object)->id != match->wanted) return 1;
  Fill(match, object, position ? position[0] : -1, -1, nullptr);
  return 0;
}

// --- Editor buttons ---------------------------------------------------------

void Set_Detailpunkte_Editor_Hook(Detailpunkte_Editor_Fn hook) { Ctx().detail_editor = hook; }

void* Edit_Detailpoints_Button() { return Ctx().detail_editor ? Ctx().detail_editor() : nullptr; }

void Set_NAD_Available_Hook(NAD_Available_Fn hook) { Ctx().nad_available = hook; }

// The hook is not called here; its mere presence opens the sheet.
int Edit_NAD_Button() { return Ctx().nad_available ? Edit_NAD_Parameters() : 0; }

// --- Index lists ------------------------------------------------------------

int* Make_Index_List(int n) {
  // The result belongs to the caller, who returns it through Free_Index_List. For n = 3 it holds
  // 1, 2, 3.
  if (n < 1) return nullptr;
  auto* list = static_cast<int*>(std::malloc(sizeof(int) * static_cast<size_t>(n)));
  if (list)
    for (int i = 0; i < n; ++i) list[i] = i + 1;
  return list;
}

void Free_Index_List(int* list) { std::free(list); }

int Make_Index_Lists(int n, int count, int** one_based, int** zero_based, int** cleared) {
  if (!one_based || !zero_based || !cleared) return 0;
  *one_based = *zero_based = *cleared = nullptr;
  // The three outputs are already NULL at this point, so the caller finds no old pointers after a
  // failure.
  if (n < 1) return 0;
  int* a = Make_Index_List(n);
  auto* b = static_cast<int*>(std::malloc(sizeof(int) * static_cast<size_t>(n)));
  // A count below 1 is no error: the third list is then NULL, and the check below treats NULL as a
  // failure only when a list was asked for.
  int* c = count > 0 ? static_cast<int*>(std::calloc(static_cast<size_t>(count), sizeof(int))) : nullptr;
  if (!a || !b || (count > 0 && !c)) {
    // Some of the three may have been allocated; free ignores the NULL ones, so one call covers
    // each mixture.
    Free_Index_Lists(a, b, c);
    return 0;
  }
  for (int i = 0; i < n; ++i) b[i] = i;
  *one_based = a;
  *zero_based = b;
  *cleared = c;
  return 1;
}

void Free_Index_Lists(int* one_based, int* zero_based, int* cleared) {
  std::free(one_based);
  std::free(zero_based);
  std::free(cleared);
}

// --- Folders and row views -------------------------------------------------

int Link_Lastfall_Folder(Lastfall* load_case, int column, const int* values) {
  if (!load_case || !load_case->action || !values || column < 1) return 1;
  // Column 1 reads values[0]. The length of the row is not known here, so the caller must pass a
  // column that lies within it.
  const int id = values[column - 1];
  // An id of 0 or below leaves the present folder as it is, while an id the action does not have
  // replaces it with the search's result.
  if (id > 0) load_case->folder = Find_Lastfallordner_By_Id(load_case->action, id);
  return 1;
}

namespace {

int Nwwalk_Narrow(Row_View_Get get, void* user, int a, int row, int b, ResultMatrix* view) {
  if (!view) return 0;
  if (get && get(user, a, b, view) && view->data && row >= 0 && row < view->rows) {
    // With a stride of 5, row 2 moves the data pointer on by 10 elements. The stride stays as it
    // was; the view shares the data and copies nothing.
    view->data += static_cast<long>(row) * view->stride;
    view->rows = 1;
    return 1;
  }
  *view = ResultMatrix{};
  // The view is cleared even if get has filled it, so a caller who ignores the 0 does not find a
  // full matrix in place of one row.
  return 0;
}

}  // namespace

int Narrow_To_Row(Row_View_Get get, void* user, int a, int row, int b, ResultMatrix* view) {
  // A negative row is answered here without calling get.
  if (row < 0) {
    if (view) *view = ResultMatrix{};
    return 0;
  }
  return Nwwalk_Narrow(get, user, a, row, b, view);
}

// Differs from Narrow_To_Row only for a negative row: get is called first and the row is rejected
// afterwards, with the same result for the caller.
int Narrow_To_Row_Checked(Row_View_Get get, void* user, int a, int row, int b, ResultMatrix* view) {
  return Nwwalk_Narrow(get, user, a, row, b, view);
}
