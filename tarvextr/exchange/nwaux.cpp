/*
 * Keeps a record of integers and doubles for a verification, with a growable table of
 * twelve-integer rows and integer pairs attached as its extension, and reads and writes both as
 * text. New_Nw_Data builds record and table together and Free_Nw_Data releases both; the reader
 * starts from New_Nw_Data, so text that breaks off still yields a record with its table. A row
 * finds its pairs through its second value, an index into the pair array. The shared state decides
 * whether rows read are kept and how many extra integers a record gets, so it must be set before
 * records are created or read.
 */
#include "tarvextr/exchange/nwaux.h"

#include <cstdlib>
#include <new>

#include "itools/textfile.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"

namespace {

struct Nwaux_State {
  int enabled = 0;
  Nachweis_Kind_Descriptor_Fn descriptor = nullptr;
  void Reset() { *this = Nwaux_State{}; }
};
Nwaux_State g_nwaux;
// The initialiser registers the reset, which switches row keeping off and also drops the
// descriptor hook.
const int kNwauxRegistered = Register_State_Reset([] { g_nwaux.Reset(); });

// Also handed out by Get_Nw_Aux_Row for an index outside the used rows, so it must stay a full row
// long.
constexpr int kNwauxNewRow[kNwAuxRowSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0};
constexpr int kNwauxDoubles = 10;
constexpr int kNwauxInts = 10;

const Nw_Type_Ops kNwauxOps = {0, New_Nw_Data, Free_Nw_Data, Read_Nw_Data, Write_Nw_Data,
                               nullptr, nullptr, nullptr, nullptr};

// Only capacity changes here, n_rows is the caller's business. If realloc fails, the old block and
// cap_rows stay valid; if it succeeds, the block may have moved, so row pointers obtained earlier
// must not be used again.
bool Nwaux_Grow_Rows(Nw_Aux_Table* t, int capacity) {
  if (capacity <= t->cap_rows) return true;
  void* p = std::realloc(t->rows, sizeof(*t->rows) * static_cast<size_t>(capacity));
  if (!p) return false;
  t->rows = static_cast<int(*)[kNwAuxRowSize]>(p);
  // realloc leaves the added part uninitialised, so just the rows from the old capacity on get the
  // new-row values.
  for (int i = t->cap_rows; i < capacity; ++i)
    for (int k = 0; k < kNwAuxRowSize; ++k) t->rows[i][k] = kNwauxNewRow[k];
  t->cap_rows = capacity;
  return true;
}

bool Nwaux_Grow_Pairs(Nw_Aux_Table* t, int capacity) {
  if (capacity <= t->cap_pairs) return true;
  void* p = std::realloc(t->pairs, sizeof(*t->pairs) * static_cast<size_t>(capacity));
  if (!p) return false;
  t->pairs = static_cast<int(*)[2]>(p);
  for (int i = t->cap_pairs; i < capacity; ++i) {
    t->pairs[i][0] = -1;
    t->pairs[i][1] = 1;
  }
  t->cap_pairs = capacity;
  return true;
}

bool Nwaux_Int(FILE* file, int* value) { return std::fscanf(file, " %d", value) == 1; }

// Reads rows x values integers keeping the first `keep` of each row into
// target (NULL: read and dropped); false when a number is missing.
bool Nwaux_Read_Rows(FILE* file, int rows, int values, int* target, int keep) {
  // All values are consumed even when dropped, which keeps the file position right. With values =
  // 14 and keep = 12 the last two of each row are skipped; with values = 8 the target's last four
  // stay as they were.
  for (int i = 0; i < rows; ++i)
    for (int k = 0; k < values; ++k) {
      int v = 0;
      if (!Nwaux_Int(file, &v)) return false;
      if (target && k < keep) target[i * keep + k] = v;
    }
  return true;
}

// Counts taken from a file: negative or absurd ones end reading.
constexpr int kNwauxMaxCount = 1000000;

}  // namespace

Nw_Aux_Table* New_Nw_Aux_Table() { return new (std::nothrow) Nw_Aux_Table{}; }

void Free_Nw_Aux_Table(Nw_Aux_Table* table) {
  if (!table) return;
  std::free(table->rows);
  std::free(table->pairs);
  delete table;
}

int Reserve_Nw_Aux_Rows(Nw_Aux_Table* table, int n) { return table && Nwaux_Grow_Rows(table, n) ? 1 : 0; }

int Reserve_Nw_Aux_Pairs(Nw_Aux_Table* table, int n) { return table && Nwaux_Grow_Pairs(table, n) ? 1 : 0; }

int* Nw_Aux_Row(Nw_Aux_Table* table, int i) {
  if (!table || i < 0) return nullptr;
  // Growing to i + 10 leaves slack for rows added one by one: row 0 of an empty table gives
  // capacity 10, row 10 then gives 20.
  if (i >= table->cap_rows && !Nwaux_Grow_Rows(table, i + 10)) return nullptr;
  if (table->n_rows < i + 1) table->n_rows = i + 1;
  return table->rows[i];
}

int* Nw_Aux_Pairs(Nw_Aux_Table* table, int i, int n) {
  int* row = Nw_Aux_Row(table, i);
  if (!row) return nullptr;
  // An index outside the used pairs counts as having none. With n_pairs = 5 and n = 3 the row gets
  // first index 5 and n_pairs becomes 8. A row that already has pairs returns them whatever n is,
  // and a negative n only looks up. The row pointer survives the growth below because rows and
  // pairs are separate blocks.
  if (row[1] < 0 || row[1] >= table->n_pairs) {
    if (n < 0) return nullptr;
    if (table->n_pairs + n > table->cap_pairs && !Nwaux_Grow_Pairs(table, table->n_pairs + n + 20)) return nullptr;
    row[1] = table->n_pairs;
    table->n_pairs += n;
  }
  return table->pairs[row[1]];
}

const int* Get_Nw_Aux_Row(const Nw_Aux_Table* table, int i) {
  if (!table || i < 0 || i >= table->n_rows) return kNwauxNewRow;
  return table->rows[i];
}

const int* Get_Nw_Aux_Pairs(const Nw_Aux_Table* table, int i) {
  if (!table || i < 0 || i >= table->n_rows) return nullptr;
  const int first = table->rows[i][1];
  return first >= 0 && first < table->n_pairs ? table->pairs[first] : nullptr;
}

// --- The type ---------------------------------------------------------------

void* New_Nw_Data(void* verification) {
  (void)kNwauxRegistered;
  const auto* v = static_cast<const Nachweis*>(verification);
  const int kind = v ? v->type_id : 0;
  const int* descriptor = g_nwaux.descriptor ? g_nwaux.descriptor(kind) : nullptr;
  // The third descriptor word counts only when positive: 3 gives 10 + 3 = 13 integers, while 0, a
  // negative value or no descriptor leaves 10.
  const int extra = descriptor && descriptor[2] > 0 ? descriptor[2] : 0;
  NachweisDaten* data = New_NachweisDaten(kind, kNwauxDoubles, kNwauxInts + extra, nullptr);
  if (!data) return nullptr;
  data->extension = New_Nw_Aux_Table();
  if (!data->extension) {
    Free_NachweisDaten(data);
    return nullptr;
  }
  return data;
}

void Free_Nw_Data(void* data, const Nw_Type_Ops*) {
  auto* d = static_cast<NachweisDaten*>(data);
  if (!d) return;
  // The table is freed first, while the record still holds its pointer, and the pointer is then
  // cleared so that the record does not go on with a dangling one.
  Free_Nw_Aux_Table(static_cast<Nw_Aux_Table*>(d->extension));
  d->extension = nullptr;
  Free_NachweisDaten(d);
}

void* Read_Nw_Data(FILE* file, void* verification, Einwirkungen*) {
  if (!file) return nullptr;
  auto* data = static_cast<NachweisDaten*>(New_Nw_Data(verification));
  if (!data) return nullptr;
  auto* table = static_cast<Nw_Aux_Table*>(data->extension);
  // The verification refers to the data before any number is read, so both it and the caller hold
  // the same record even when reading stops early.
  if (auto* v = static_cast<Nachweis*>(verification)) v->nwdata = data;
  int n = 0;
  if (!Nwaux_Int(file, &n) || n < 0 || n > kNwauxMaxCount) return data;
  for (int i = 0; i < n; ++i) {
    int value = 0;
    if (!Nwaux_Int(file, &value)) return data;
    // The stored count may differ from the record's: surplus integers are read and dropped, and
    // missing ones keep the values the record was created with.
    if (i < data->c) data->ints[i] = value;
  }
  if (!Nwaux_Int(file, &n) || n < 0 || n > kNwauxMaxCount) return data;
  for (int i = 0; i < n; ++i) {
    double value = 0.0;
    if (!Read_Finite_Double(file, &value)) return data;
    if (i < data->n) data->values[i] = value;
  }
  int rows = 0, values = 0;
  if (std::fscanf(file, " %d%d", &rows, &values) != 2) return data;
  if (rows < 0 || values < 0 || rows > kNwauxMaxCount || values > kNwauxMaxCount) return data;
  // Rows that are not kept are read all the same, or the rest of the
  // chapter would be read from the middle of them.
  const bool keep = g_nwaux.enabled != 0;
  if (keep && !Nwaux_Grow_Rows(table, rows)) return data;
  // With rows = 0 nothing may be allocated, hence the test before taking the address of the first
  // element.
  if (!Nwaux_Read_Rows(file, rows, values, keep && table->rows ? &table->rows[0][0] : nullptr, kNwAuxRowSize))
    return data;
  // Set only after every row has been read, so a table cut off in the middle keeps n_rows at 0.
  if (keep) table->n_rows = rows;
  int pairs = 0;
  if (std::fscanf(file, " %d%d", &pairs, &values) != 2) return data;
  if (pairs < 0 || values < 0 || pairs > kNwauxMaxCount || values > kNwauxMaxCount) return data;
  if (keep && !Nwaux_Grow_Pairs(table, pairs)) return data;
  if (!Nwaux_Read_Rows(file, pairs, values, keep && table->pairs ? &table->pairs[0][0] : nullptr, 2)) return data;
  if (keep) table->n_pairs = pairs;
  return data;
}

int Write_Nw_Data(FILE* file, void*, void* data, const Nw_Type_Ops*) {
  if (!file) return 0;
  const auto* d = static_cast<const NachweisDaten*>(data);
  // Four zero counts, one for each section Read_Nw_Data expects, so a verification without data
  // still reads back.
  if (!d) return Vuk_Fprintf(file, "0\n0\n0 0\n0 0\n") >= 0 ? 1 : 0;
  if (Vuk_Fprintf(file, "%d", d->c) < 0) return 0;
  for (int i = 0; i < d->c; ++i)
    if (Vuk_Fprintf(file, " %d", d->ints[i]) < 0) return 0;
  if (Vuk_Fprintf(file, "\n%d", d->n) < 0) return 0;
  for (int i = 0; i < d->n; ++i)
    if (Vuk_Fprintf(file, " %lf", d->values[i]) < 0) return 0;
  if (Vuk_Fprintf(file, "\n") < 0) return 0;
  const auto* t = static_cast<const Nw_Aux_Table*>(d->extension);
  if (!t) return Vuk_Fprintf(file, "0 0\n0 0\n") >= 0 ? 1 : 0;
  // The line break comes before each row, not after it, so a table without rows or pairs gives "0
  // 12", a new line and "0 2".
  if (Vuk_Fprintf(file, "%d %d", t->n_rows, kNwAuxRowSize) < 0) return 0;
  for (int i = 0; i < t->n_rows; ++i)
    for (int k = 0; k < kNwAuxRowSize; ++k)
      if (Vuk_Fprintf(file, "%c%d", k == 0 ? '\n' : ' ', t->rows[i][k]) < 0) return 0;
  if (Vuk_Fprintf(file, "\n%d %d", t->n_pairs, 2) < 0) return 0;
  for (int i = 0; i < t->n_pairs; ++i)
    if (Vuk_Fprintf(file, "\n%d %d", t->pairs[i][0], t->pairs[i][1]) < 0) return 0;
  // Output may be buffered, so the stream's error flag is checked as well as the last call's
  // result.
  return Vuk_Fprintf(file, "\n") >= 0 && !std::ferror(file) ? 1 : 0;
}

const Nw_Type_Ops* Nw_Data_Type_Ops() { return &kNwauxOps; }

const Nw_Type_Ops* Nw_Group_Type_Ops(int type_id) { return Lk_Gruppe_Type(type_id); }

Nw_Aux_Table* Nw_Aux_Table_Of(const Nachweis* verification) {
  // The address of kNwauxOps identifies the type; without this match the casts below could treat
  // another type's data as a NachweisDaten.
  if (!verification || verification->ops != &kNwauxOps || !verification->nwdata) return nullptr;
  return static_cast<Nw_Aux_Table*>(static_cast<NachweisDaten*>(verification->nwdata)->extension);
}

void Set_Nachweis_Aux_Rows_Enabled(int on) { g_nwaux.enabled = on ? 1 : 0; }
int Get_Nachweis_Aux_Rows_Enabled() { return g_nwaux.enabled; }
void Set_Nachweis_Kind_Descriptor_Hook(Nachweis_Kind_Descriptor_Fn hook) { g_nwaux.descriptor = hook; }
