/*
 * Exchanges one cross-section at a time with an external program through a text file, and turns
 * the content of that file into a QImport_Entry. The two writers check their descriptor, open the
 * file, pull nodes and lines from callbacks and end in Xprt_Finish, which parses the finished file
 * again; a section from memory therefore passes the same reader as one from the program.
 * Edit_QImport_Section sends the text an entry already holds, runs the program and reads the
 * result. The file suffix and caller tag are shared state, so changing them affects only later
 * calls.
 */
#include "tarvextr/profiles/qimport_xprt.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "itools/compfile.h"
#include "itools/ombu.h"
#include "itools/textfile.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukspawn.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/profiles/qimport_liro.h"
#include "tarvextr/profiles/qimport_text.h"

namespace {

struct Xprt_State {
  std::string suffix = "XPRT.TMP";
  std::string caller = "KX-DENO";
};
Xprt_State g_xprt;
// Stands after g_xprt because objects of one file are initialised in order. The reset puts both
// strings back to the defaults above.
const int kQimportXprtRegistered = Register_State_Reset([] { g_xprt = Xprt_State{}; });

// Afterwards the entry has kind 0, length 0 and an all-zero name, so a read that gives up later
// needs no clean-up of its own.
void Xprt_Reset_Entry(QImport_Entry* e) {
  Tool_Free(&e->text);
  e->kind = 0;
  e->text_length = 0;
  std::memset(e->name, 0, sizeof e->name);
}

// The head of the file: object line, the quoted name, a line break.
bool Xprt_Write_Head(FILE* f, const char* name, int number) {
  const char* shown = name;
  if (!shown) shown = CurOb_Basicname();
  if (!shown) shown = "QImport";
  // The first number is what the reader takes as the kind, here 1. Number 5 gives the line "1 4
  // 5", number 0 or below gives "1 1000 1001". The name is cut or padded to 24 characters because
  // Read_QImport_XPRT_File accepts no other length.
  return Vuk_Fprintf(f, "\nOBJECT\n%d %d %d\n", 1, number > 0 ? number - 1 : 1000, number > 0 ? number : 1001) >= 0 &&
         Vuk_Fprintf(f, "«%-24.24s»\n", shown) >= 0;
}

// The count goes out before the nodes, so a callback that fails half way leaves a file that
// promises more than it holds. The false result keeps Xprt_Finish from reading it.
bool Xprt_Write_Nodes(FILE* f, int count, QImport_Node_Callback node, void* user) {
  if (Vuk_Fprintf(f, "\nNODES %d\n", count) < 0) return false;
  for (int i = 0; i < count; ++i) {
    QImport_XPRT_Node n;
    if (!node(user, i, &n) || Vuk_Fprintf(f, "%d %.6lg %.6lg\n", n.number, n.y, n.z) < 0) return false;
  }
  return true;
}

// Closes the file; a new entry read back from it when everything was
// written, else null.
QImport_Entry* Xprt_Finish(FILE* f, bool ok) {
  ok = ok && std::fflush(f) == 0 && !std::ferror(f);
  // Buffered output can fail as late as the flush or the close, so both count. The close stands
  // left of the && to run even when ok is already false; the other way round, a failed section
  // would leave the file open.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) return nullptr;
  // Made only after a complete write, so a failed section adds no entry.
  QImport_Entry* e = New_QImport_Entry();
  Read_QImport_XPRT_File(e);
  return e;
}

// Mode "w" empties an existing exchange file before the first callback runs; a section that fails
// later has already replaced the earlier content.
FILE* Xprt_Open_For_Writing() {
  const std::string name = QImport_Exchange_Name();
  return name.empty() ? nullptr : Vuk_Fopen(name.c_str(), "w");
}

int Xprt_Installation_Failed() {
  Init_Message();
  Fill_Message("INSTALLATIONSFEHLER ?");
  Fill_Message("▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
  Fill_Message("Das Programm KX-LIRO");
  Fill_Message("ist nicht verfügbar.");
  return Draw_Message();
}

}  // namespace

void Set_QImport_Exchange_Name(const char* name) {
  (void)kQimportXprtRegistered;
  if (name) g_xprt.suffix = std::string(name).substr(0, 100);
}

void Set_QImport_Caller_Tag(const char* tag) {
  if (tag) g_xprt.caller = std::string(tag).substr(0, 100);
}

std::string QImport_Exchange_Name() {
  // The whole identifier: the first four characters alone would let two
  // components of one directory overwrite each other's exchange.
  const char* name = Component_File_Name(g_xprt.suffix.c_str());
  // Null becomes the empty string, which the users of the name here test for before they open or
  // remove anything.
  return name ? name : "";
}

// Empties the entry first and fills it last: kind, name and text are set only once the head has
// been accepted and the bytes are in memory. The head is parsed on the first pass, then the file
// is read again from its start, so the text keeps the head as well.
void Read_QImport_XPRT_File(QImport_Entry* entry) {
  if (!entry) return;
  Forget_QImport_Models(entry);
  Xprt_Reset_Entry(entry);
  const std::string file = QImport_Exchange_Name();
  FILE* f = file.empty() ? nullptr : Vuk_Fopen(file.c_str(), "rb");
  if (!f) return;
  int kind = 0, previous = 0, number = 0;
  char name[kQuotedNameSize];
  // Kind 0 is the empty entry's: an object of that kind is no section.
  if (!Find_Keyword_Line(f, "OBJECT", 1) || std::fscanf(f, "%d%d%d", &kind, &previous, &number) != 3 ||
      kind <= 0 || Read_Quoted_Name(f, name) != kQImportNameLength || std::fseek(f, 0, SEEK_END) != 0) {
    std::fclose(f);
    return;
  }
  const long size = std::ftell(f);
  if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return;
  }
  // One byte more than the file holds, for the terminator, which text_length counts too: a file of
  // 100 bytes gives 101. Reading in binary keeps the size from ftell in step with the bytes fread
  // delivers.
  char* text = static_cast<char*>(Tool_Realloc(nullptr, size + 1, 1));
  const size_t got = std::fread(text, 1, static_cast<size_t>(size), f);
  std::fclose(f);
  text[got] = '\0';
  entry->kind = kind;
  std::memcpy(entry->name, name, kQImportNameLength);
  entry->name[kQImportNameLength] = '\0';
  entry->text = text;
  entry->text_length = static_cast<int>(got) + 1;
}

QImport_Entry* Edit_QImport_Section(int mode, QImport_Entry* entry) {
  const char* exec = std::getenv("EXEC");
  const std::string program = exec ? Vuk_Format("%s\\KX-LIRO\\L.EXE", exec) : std::string();
  // The check goes through Vuk_Find_Path, while the spawn below gets the backslash form itself.
  if (!exec || ::access(Vuk_Find_Path(program).c_str(), F_OK) != 0) {
    Xprt_Installation_Failed();
    return nullptr;
  }
  const std::string file = QImport_Exchange_Name();
  if (file.empty()) return entry;
  // Whether the file exists after the run decides if there is a result, so one left from an
  // earlier section must go first or it would be read as the answer.
  Vuk_Remove(file.c_str());
  // The kind is tested as a bit mask: kind 2 shares no bit with mode 1 and is not sent, kind 3
  // would be. A length of 1 is the terminator alone, which also stays out of the file.
  if (entry && (entry->kind & mode) && entry->text && entry->text_length > 1) {
    if (FILE* f = Vuk_Fopen(file.c_str(), "wb")) {
      std::fwrite(entry->text, 1, static_cast<size_t>(entry->text_length - 1), f);
      std::fclose(f);
    }
  }
  // argv only borrows pointers, so the text of the number needs a variable that lives until the
  // spawn returns.
  const std::string mode_text = std::to_string(mode);
  const char* argv[] = {program.c_str(), mode_text.c_str(), file.c_str(), g_xprt.caller.c_str(),
                        Use_QImport_Modeller() ? "1" : "0", nullptr};
  Init_Message();
  Fill_Message("    Warte auf");
  Fill_Message("    KX-LIRO");
  Fill_Message(" ");
  Set_Message_Symbol(4, 1, 10, 10);
  Show_Message();
  VUKSpawnv(0, program.c_str(), argv);
  Quit_Message();
  if (!Vuk_File_Exists(file.c_str())) return entry;
  // The old content is given up only here, once a file has come back; the caller's entry is
  // refilled in place and its pointer stays the same.
  QImport_Entry* target = entry ? entry : New_QImport_Entry();
  Read_QImport_XPRT_File(target);
  return target;
}

QImport_Entry* Write_QImport_XPRT_Lines(const QImport_XPRT_Lines* s) {
  if (!s || s->nodes <= 0 || s->lines <= 0 || !s->node || !s->line) return nullptr;
  FILE* f = Xprt_Open_For_Writing();
  if (!f) return nullptr;
  bool ok = Xprt_Write_Head(f, s->name, s->number) && Xprt_Write_Nodes(f, s->nodes, s->node, s->user) &&
            Vuk_Fprintf(f, "\nLINES %d\n", s->lines) >= 0;
  // The first failure stops the loop, but control still reaches Xprt_Finish, which closes the
  // file.
  for (int i = 0; ok && i < s->lines; ++i) {
    QImport_XPRT_Line l;
    ok = s->line(s->user, i, &l) && Vuk_Fprintf(f, "%d %d %d %.6lg\n", l.number, l.start, l.end, l.t) >= 0;
  }
  return Xprt_Finish(f, ok);
}

// Each wall is written twice, first as a plain line with one thickness, then with its full data
// under NEWLINES. The wall callback is therefore asked twice for each index and has to give the
// same answer both times.
QImport_Entry* Write_QImport_XPRT_Walls(const QImport_XPRT_Walls* s) {
  if (!s || s->nodes <= 0 || s->lines <= 0 || !s->node || !s->wall) return nullptr;
  FILE* f = Xprt_Open_For_Writing();
  if (!f) return nullptr;
  bool ok = Xprt_Write_Head(f, s->name, s->number) && Xprt_Write_Nodes(f, s->nodes, s->node, s->user) &&
            Vuk_Fprintf(f, "\nLINES %d\n", s->lines) >= 0;
  for (int i = 0; ok && i < s->lines; ++i) {
    QImport_XPRT_Wall w;
    // The plain line has room for one thickness and takes the mean: 1.4 and 1.6 give 1.5.
    ok = s->wall(s->user, i, &w) &&
         Vuk_Fprintf(f, "%d %d %d %.6lg\n", w.number, w.start, w.end, (w.t1 + w.t2) * 0.5) >= 0;
  }
  ok = ok && Vuk_Fprintf(f, "\nNEWLINES\n") >= 0;
  for (int i = 0; ok && i < s->lines; ++i) {
    QImport_XPRT_Wall w;
    ok = s->wall(s->user, i, &w) &&
         Vuk_Fprintf(f, "%d %d %d 0 0 %.6lg %.6lg %.6lg %d %.6lg %.6lg %.6lg %.6lg 1 %.6lg %.6lg 0\n", w.number,
                     w.start, w.end, w.t1, w.t2, w.t3, w.code, w.further[0], w.further[1], w.further[2],
                     w.further[3], w.angle1, w.angle2) >= 0;
  }
  // NEWLINES carries no count, so -1 marks the end of its lines.
  ok = ok && Vuk_Fprintf(f, " -1\n") >= 0;
  if (ok && s->values) {
    QImport_XPRT_Values v;
    ok = s->values(s->user, 0, &v) && Vuk_Fprintf(f, "%d", v.count) >= 0;
    // Ten is the size of the values array; a larger count must not carry the loop past it.
    for (int i = 0; ok && i < v.count && i < 10; ++i) ok = Vuk_Fprintf(f, " %.6lg", v.values[i]) >= 0;
    ok = ok && Vuk_Fprintf(f, "\n") >= 0;
  }
  return Xprt_Finish(f, ok);
}

int Get_Wall_Record_Node(void* user, int index, QImport_XPRT_Node* node) {
  const auto* r = static_cast<const QImport_Wall_Record*>(user);
  if (!r || !node || !r->nodes || index < 0 || index >= r->node_count) return 0;
  *node = r->nodes[index];
  return 1;
}

int Get_Wall_Record_Line(void* user, int index, QImport_XPRT_Wall* wall) {
  const auto* r = static_cast<const QImport_Wall_Record*>(user);
  if (!r || !wall || !r->walls || index < 0 || index >= r->line_count) return 0;
  *wall = r->walls[index];
  return 1;
}

int Get_Wall_Record_Values(void* user, int index, QImport_XPRT_Values* values) {
  const auto* r = static_cast<const QImport_Wall_Record*>(user);
  if (!r || !values || index != 0 || r->value_count <= 0) return 0;
  values->count = r->value_count;
  // Slots beyond the count are set to zero, so the caller's struct keeps no old numbers, and the
  // index stays below ten whatever value_count says.
  for (int i = 0; i < 10; ++i) values->values[i] = i < r->value_count ? r->values[i] : 0.0;
  return 1;
}

QImport_Entry* Import_QImport_Wall_Record(const QImport_Wall_Record* r) {
  if (!r) return nullptr;
  QImport_XPRT_Walls s;
  s.name = r->name;
  s.number = r->number;
  s.nodes = r->node_count;
  s.lines = r->line_count;
  s.node = Get_Wall_Record_Node;
  s.wall = Get_Wall_Record_Line;
  // The cast is needed only because user is a plain void*; the three callbacks turn it back into a
  // const record and read from it.
  s.user = const_cast<QImport_Wall_Record*>(r);
  // Without values the pointer stays null and the writer skips that line. Set for a count of 0,
  // the callback would return 0 and the whole import would fail.
  if (r->value_count > 0) s.values = Get_Wall_Record_Values;
  return Write_QImport_XPRT_Walls(&s);
}

// The entry's name changes even when 0 is returned; the result speaks only of the text.
int Rename_QImport_Entry(QImport_Entry* entry, const char* name) {
  if (!entry || !name) return 0;
  std::snprintf(entry->name, sizeof entry->name, "%-24.24s", name);
  if (!entry->text || entry->text_length < 1) return 0;
  char* line = nullptr;
  // Each step lands on a line break and moves one character on, so OBJECT matches only at the
  // start of a line, the first line of the text included.
  for (char* p = entry->text; p; p = std::strchr(p, '\n')) {
    if (*p == '\n') ++p;
    if (std::strncmp(p, "OBJECT", 6) == 0) {
      line = std::strchr(p, '\n');
      break;
    }
  }
  if (!line) return 0;
  // The quoted name follows the object's numbers line: the first « after
  // the OBJECT line, closed on its own line.
  char* open = std::strchr(line + 1, "«"[0]);
  if (!open) return 0;
  char* end_of_line = std::strchr(open, '\n');
  if (!end_of_line) end_of_line = open + std::strlen(open);
  char* close = static_cast<char*>(std::memchr(open + 1, static_cast<unsigned char>("»"[0]), end_of_line - open - 1));
  if (!close || close == open + 1) return 0;
  const size_t field = static_cast<size_t>(close - open - 1);
  const size_t given = std::strlen(name);
  // Only bytes between the quotes change, so text_length and all that follows stay valid. In a
  // field of 24, "HEB 200" fills 7 places and 17 blanks follow.
  for (size_t i = 0; i < field; ++i) open[1 + i] = i < given ? name[i] : ' ';
  return 1;
}
