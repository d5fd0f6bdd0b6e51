/*
 * Keeps a doubly linked list of cross-section entries in one file-wide state, and saves it to or
 * loads it from a numbered text store. Creating and copying both go through Append, so list order
 * is creation order and decides positions and store numbering. Every removal goes through
 * Free_QImport_Entry, which mends the links and releases the text. Callers count references
 * through Add_QImport_Refcount; a count that drops to 0 frees nothing until
 * Free_Unused_QImport_Sections runs. Writing leaves the list as it is, while reading discards it
 * first, so entry pointers held across a read are invalid.
 */
#include "tarvextr/profiles/qimport.h"

#include <cstdio>
#include <cstring>

#include "itools/compfile.h"
#include "itools/ombu.h"
#include "itools/textfile.h"
#include "platform/cp1252.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/qimport_text.h"

namespace {

// Head and tail are either both null or both set; Append and Free_QImport_Entry keep it so.
struct QImportState {
  QImport_Entry* head = nullptr;
  QImport_Entry* tail = nullptr;
  std::string extension = ".GRQ";
};
QImportState g_q;

void Qimport_Free_All() {
  while (g_q.head) Free_QImport_Entry(g_q.head);
}

// The entries must go before the state is overwritten: assigning a fresh state first would drop
// the only pointers to the list. The extension falls back to ".GRQ" as well.
const int kQimportRegistered = Register_State_Reset([] {
  Qimport_Free_All();
  g_q = QImportState{};
});

// Links the entry behind the tail; from then on the list owns it. Expects e->next to be null, as
// in a new entry, because every walk stops only at a null next.
QImport_Entry* Append(QImport_Entry* e) {
  e->previous = g_q.tail;
  if (g_q.tail)
    g_q.tail->next = e;
  else
    g_q.head = e;
  g_q.tail = e;
  return e;
}

}  // namespace

QImport_Entry* New_QImport_Entry() {
  (void)kQimportRegistered;
  return Append(new QImport_Entry);
}

QImport_Entry* Copy_QImport_Entry(const QImport_Entry* entry) {
  if (!entry) return nullptr;
  QImport_Entry* e = New_QImport_Entry();
  e->kind = entry->kind;
  e->text_length = entry->text_length;
  std::memcpy(e->name, entry->name, sizeof e->name);
  // text_length counts the terminator, so copying that many bytes leaves the copy terminated too.
  if (entry->text && entry->text_length > 0) {
    e->text = static_cast<char*>(Tool_Realloc(nullptr, entry->text_length, 1));
    std::memcpy(e->text, entry->text, entry->text_length);
  }
  return e;
}

void Free_QImport_Entry(QImport_Entry* entry) {
  if (!entry) return;
  // Comes first, while the entry is still linked and its text still exists.
  Forget_QImport_Models(entry);
  // Without a predecessor the entry should be the head; the comparison leaves head alone for an
  // entry that was never linked. The tail is treated the same way.
  if (entry->previous)
    entry->previous->next = entry->next;
  else if (g_q.head == entry)
    g_q.head = entry->next;
  if (entry->next)
    entry->next->previous = entry->previous;
  else if (g_q.tail == entry)
    g_q.tail = entry->previous;
  Tool_Free(&entry->text);
  delete entry;
}

QImport_Entry* Add_QImport_Refcount(QImport_Entry* entry, int delta) {
  if (entry) entry->refcount += delta;
  return entry;
}

void Free_Unused_QImport_Sections() {
  for (QImport_Entry* e = g_q.head; e;) {
    // Taken before the entry may be freed, since e->next cannot be read afterwards.
    QImport_Entry* next = e->next;
    if (e->refcount == 0) Free_QImport_Entry(e);
    e = next;
  }
}

void Free_All_QImport_Entries() { Qimport_Free_All(); }

int Compare_QImport_Entries(const QImport_Entry* a, const QImport_Entry* b) {
  if (!a || !b) return a == b ? 0 : 1;
  // Reference count and mark play no part. Equal lengths are settled here, so the memcmp below may
  // use a's length for both texts.
  if (a->kind != b->kind || a->text_length != b->text_length || std::strcmp(a->name, b->name) != 0) return 1;
  if (a->text_length <= 0) return 0;
  if (!a->text || !b->text) return a->text == b->text ? 0 : 1;
  return std::memcmp(a->text, b->text, a->text_length) == 0 ? 0 : 1;
}

// Searches from the head and keeps the first equal entry: 2 references merged into one with 3
// leave 5. The entry passed in is then freed with its mark, so the caller must go on with the
// returned pointer.
QImport_Entry* Merge_QImport_Duplicate(QImport_Entry* entry) {
  if (!entry) return nullptr;
  for (QImport_Entry* e = g_q.head; e; e = e->next) {
    if (e == entry || Compare_QImport_Entries(e, entry) != 0) continue;
    e->refcount += entry->refcount;
    Free_QImport_Entry(entry);
    return e;
  }
  return entry;
}

int Get_QImport_Kind(const QImport_Entry* entry) { return entry ? entry->kind : 0; }
const char* Get_QImport_Name(const QImport_Entry* entry) { return entry ? entry->name : nullptr; }

int Count_QImport_Entries() {
  int n = 0;
  for (const QImport_Entry* e = g_q.head; e; e = e->next) ++n;
  return n;
}

int Get_QImport_Index(const QImport_Entry* entry) {
  int i = 1;
  for (const QImport_Entry* e = g_q.head; e; e = e->next, ++i)
    if (e == entry) return i;
  return 0;
}

// For position 3 the loop steps at 2 and at 1 and stops at 0, on the third entry. Positions shift
// down when an earlier entry is freed.
QImport_Entry* Get_QImport_Entry(int position) {
  if (position <= 0) return nullptr;
  QImport_Entry* e = g_q.head;
  while (e && --position > 0) e = e->next;
  return e;
}

QImport_Entry* Mark_QImport_Entry(QImport_Entry* entry) {
  if (entry) entry->mark = 1;
  return entry;
}

void Clear_QImport_Marks() {
  for (QImport_Entry* e = g_q.head; e; e = e->next) e->mark = 0;
}

void Set_QImport_Store_Extension(const char* extension) {
  if (extension) g_q.extension = std::string(extension).substr(0, 100);
}

// With the identifier P1, number 2 gives "P12.GRQ", 0 gives "P10.GRQ" and -1 gives "P1.GRQ".
std::string QImport_Store_Name(int number) {
  // The store lies beside the component's other files, named by the whole
  // identifier so that two components of one directory keep theirs apart.
  std::string name = Get_Component_Id();
  if (number >= 0) name += std::to_string(number);
  return name + g_q.extension;
}

namespace {

// The name older versions used: only the first four characters of the
// identifier's name part. Read when the store of the whole name is missing.
std::string Qimport_Short_Store_Name(int number) {
  std::string name = Get_Component_Id();
  const size_t part = Vuk_Name_Part(name);
  // The size test keeps resize from lengthening a short name with zero bytes. A name part
  // "ABCDEFG" with number 3 ends as "ABCD3.GRQ"; the directory before it stays whole.
  if (name.size() > part + 4) name.resize(part + 4);
  if (number >= 0) name += std::to_string(number);
  return name + g_q.extension;
}

// Returns 1 whatever the box returns, so both failure paths of the writer report the same result.
int Qimport_Store_Failed() {
  static constexpr Cp1252_Text kLine1{u8"Dateieröffnungsfehler:"};
  static constexpr Cp1252_Text kLine3{u8"Querschnitte können nicht"};
  Init_Message();
  Fill_Message("%s", kLine1.c_str());
  Fill_Message("Die aus KX-LIRO importierten");
  Fill_Message("%s", kLine3.c_str());
  Fill_Message("gesichert werden!");
  Draw_Message();
  return 1;
}

bool Qimport_Write_Entries(FILE* f) {
  // The title has no line break of its own; the one that opens each @SYNC line ends it.
  bool ok = Vuk_Fprintf(f, "FELKA-LIRO-ConversionFile V.1") >= 0;
  int n = 1;
  for (const QImport_Entry* e = g_q.head; ok && e; e = e->next, ++n) {
    ok = Vuk_Fprintf(f, "\n@SYNC%d@\n", n) >= 0 &&
         Vuk_Fprintf(f, "%d %d «%s»", e->kind, e->text_length, e->name) >= 0;
    if (ok && e->text && e->text_length > 1) {
      // The terminator is not stored: a text_length of 12 writes 11 bytes, and the reader likewise
      // takes one byte less than the stored length.
      const size_t bytes = static_cast<size_t>(e->text_length - 1);
      ok = std::fwrite(e->text, 1, bytes, f) == bytes;
    }
    ok = ok && Vuk_Fprintf(f, "\n") >= 0;
  }
  // Flushing here brings out errors of buffered data, such as a full disk, before the result is
  // given.
  return ok && std::fflush(f) == 0 && !std::ferror(f);
}

}  // namespace

int Write_QImport_GRQ_File(int number) {
  const std::string name = QImport_Store_Name(number);
  if (!g_q.head) return Vuk_Remove(name.c_str());
  // Written beside the store and renamed over it only when complete: a failed
  // write keeps the old store.
  const std::string work = name + "$";
  FILE* f = Vuk_Fopen(work.c_str(), "w");
  if (!f) return Qimport_Store_Failed();
  const bool written = Qimport_Write_Entries(f);
  // Closed even after a failed write, so that the file is no longer open when it is renamed or
  // removed.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed ||
      std::rename(Vuk_Find_Path(work).c_str(), Vuk_Find_Path(name).c_str()) != 0) {
    Vuk_Remove(work.c_str());
    return Qimport_Store_Failed();
  }
  return 0;
}

int Read_QImport_GRQ_File(int number) {
  Qimport_Free_All();
  FILE* f = Vuk_Fopen(QImport_Store_Name(number).c_str(), "r");
  if (!f) f = Vuk_Fopen(Qimport_Short_Store_Name(number).c_str(), "r");
  if (!f) return 0;
  for (int n = 1;; ++n) {
    char sync[32];
    // The number is part of the mark, so entries are accepted only in the order 1, 2, 3 and the
    // first gap ends reading.
    std::snprintf(sync, sizeof sync, "@SYNC%d@", n);
    if (!Find_Keyword_Line(f, sync, 0)) break;
    int kind = 0, length = 0;
    if (std::fscanf(f, "%d%d", &kind, &length) != 2) break;
    char name[kQuotedNameSize];
    // A name of 24 characters: a zero byte inside it shortens it.
    if (Read_Quoted_Name(f, name) != kQImportNameLength ||
        std::strlen(name) != static_cast<size_t>(kQImportNameLength))
      break;
    // The text ends early at the end of the file; the entry keeps what was
    // there, and only that claims memory. Below 1 the entry has no text.
    std::string text;
    if (length > 1) {
      char chunk[4096];
      // Reads in pieces of at most 4096 bytes: a stored length of 10000 takes 4096, 4096 and 1807.
      for (long left = length - 1; left > 0;) {
        const size_t got = std::fread(chunk, 1, left < 4096 ? left : 4096, f);
        if (got == 0) break;
        text.append(chunk, got);
        left -= static_cast<long>(got);
      }
    }
    // Created only after the head has passed its checks, so a break above leaves no half-filled
    // entry in the list.
    QImport_Entry* e = New_QImport_Entry();
    e->kind = kind;
    std::memcpy(e->name, name, sizeof e->name);
    if (length >= 1) {
      // Taken from the bytes really read: a stored length of 500 with 120 bytes left gives 121.
      e->text_length = static_cast<int>(text.size()) + 1;
      e->text = static_cast<char*>(Tool_Realloc(nullptr, e->text_length, 1));
      if (!e->text) {
        // The entry is already linked, so it has to be unlinked as well as deleted.
        Free_QImport_Entry(e);
        break;
      }
      std::memcpy(e->text, text.data(), text.size());
      e->text[text.size()] = '\0';
    }
  }
  return std::fclose(f);
}
