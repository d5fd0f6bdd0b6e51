#include "frame/inpdoc.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bexalib/editors.h"
#include "bexalib/scales.h"
#include "bexalib/system0.h"
#include "frame/detailpt.h"
#include "frame/framestate.h"
#include "frame/globdat.h"
#include "frame/hosthooks.h"
#include "frame/oliprops.h"
#include "itools/compfile.h"
#include "itools/typdata.h"
#include "itools/textfile.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_bettung.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_text.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/exchange/nwaux.h"
#include "tarvextr/exchange/nwchapter.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

// The data version this program writes and the newest it reads.
constexpr int kDocumentDataVersion = 1;

int Data_Version_To_Write() {
  const Frame_Values& fr = Frame();
  return fr.data_version == -1 ? fr.data_version_read : fr.data_version;
}

// Replaces the actions; the tree refers to the old ones and goes first.
void Take_Einwirkungen(Einwirkungen* container) {
  Free_Nachweise(Set_Current_Nachweise(nullptr));
  Free_Einwirkungen(Set_Current_Einwirkungen(container));
}

const Nw_Type_Ops* No_Nw_Data_Type(int) { return nullptr; }

// The host's types, less the verification data: the records of documents
// written before the data travelled with them.
const Nw_Type_Provider kWithoutNwData = {nullptr, No_Nw_Data_Type, Nw_Group_Type_Ops};

// Verifications read without data get the host's type with the data it
// makes for a new verification, so that they are written like all others.
bool Give_Host_Nw_Data(Nachweise* tree) {
  const Nw_Type_Ops* ops = Nw_Data_Type_Ops();
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    Nachweis* v = Get_Nachweis(tree, i);
    if (!v || v->ops) continue;
    v->ops = ops;
    v->nwdata = ops->create(v);
    if (!v->nwdata) return false;
  }
  return true;
}

// Every verification writes its data lines in the form the reader takes.
bool All_Host_Nw_Data(const Nachweise* tree) {
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    const Nachweis* v = Get_Nachweis(tree, i);
    if (v && v->ops != Nw_Data_Type_Ops()) return false;
  }
  return true;
}

// Behind the tree follow the detail points and the settings (an older
// document has the settings alone): a rest without a single number was cut
// before them, and the detail points would be lost unseen. The stream is
// left at the end then, else where it was.
bool Inpdoc_Cut_Behind_The_Tree(FILE* f) {
  const long at = std::ftell(f);
  if (at < 0) return false;
  for (int c; (c = std::getc(f)) != EOF;)
    if (c >= '0' && c <= '9') {
      std::fseek(f, at, SEEK_SET);
      return false;
    }
  return true;
}

// From the document itself, or from the ".ini" file of an older one.
int Read_Verification_Source(FILE* f, bool document) {
  Frame_Values& fr = Frame();
  // Without a flags word the flags stay as they were (and no data follow).
  int flags = 0;
  bool with_data = false;
  if (std::fscanf(f, " %d", &flags) == 1) {
    with_data = (flags & kNwFlag_Data) != 0;
    fr.nw_flags = flags & ~kNwFlag_Data;
  }
  {
    Nw_Provider_Guard types(with_data ? Host_Nw_Type_Provider() : &kWithoutNwData);
    if (!Read_Nachweise_With_Hooks(f)) return 1;
  }
  if (!with_data && !Give_Host_Nw_Data(Current_Nachweise())) return 1;
  if (!(fr.nw_flags & kNwFlag_DetailPoints)) return 0;
  if (document && Inpdoc_Cut_Behind_The_Tree(f)) return 1;
  return Read_Detail_Points_Block(f) ? 0 : 1;
}

// Where the reader stopped: "Zeile N" with the field when a reader noted
// it, or the line the document ends in; empty for a stream without a
// position. The stream stays where it was.
std::string Inpdoc_Read_Error_Place(FILE* f) {
  if (!f) return {};
  const bool at_end = std::feof(f) != 0;
  std::clearerr(f);
  const long at = std::ftell(f);
  if (at < 0 || std::fseek(f, 0, SEEK_SET) != 0) return {};
  int newlines = 0, last = '\n';
  for (long i = 0; i < at; ++i) {
    const int c = std::getc(f);
    if (c == EOF) break;
    if (c == '\n') ++newlines;
    last = c;
  }
  std::fseek(f, at, SEEK_SET);
  // At the end the last line counts, whether or not a line end closes it.
  if (at_end) return Vuk_Format("Die Datei endet in Zeile %d", newlines + (last == '\n' ? 0 : 1));
  const int line = newlines + 1;
  const std::string& field = Frame().read_field;
  if (field.empty()) return Vuk_Format("Zeile %d", line);
  return Vuk_Format("Zeile %d, Feld «%s»", line, field.c_str());
}

// A reader may take a record it cannot read as absent and read on; a
// number in it that is not finite ("inf", "nan") still makes the chapter a
// read error.
bool Inpdoc_Passed_A_Refused_Number(FILE* f) { return Refused_Number_Position(f) >= 0; }

// The chapter's box with the place of the fault on a second line: behind a
// number that was refused for not being finite, where the fault began, else
// where the reader stopped. 101.
int Show_Read_Error_At(FILE* f, const char* chapter) {
  if (const long at = Refused_Number_Position(f); at >= 0) std::fseek(f, at, SEEK_SET);
  Init_Message();
  Fill_Message("Lesefehler [%s] !!!", chapter);
  const std::string place = Inpdoc_Read_Error_Place(f);
  if (!place.empty()) Fill_Message("%s", place.c_str());
  Draw_Message();
  return kReadError;
}

// The chapters in the order the document holds them; each writer's result
// 0 when written. The settings chapter's own failure shows in the stream's
// error state.
struct Inpdoc_Chapter {
  const char* name;
  int (*write)(FILE* f);
};
const Inpdoc_Chapter kInpdocChapters[] = {
    {"Versionsnummer", Write_Version_Line},
    {"globale Daten", Write_Global_Data},
    {"Abschnitte", [](FILE* f) { return Write_Abschnitte(f) ? 0 : 1; }},
    {"Einwirkungen", [](FILE* f) { return Write_Einwirkungen(f, Current_Einwirkungen()) ? 0 : 1; }},
    {"Nachweise", Write_Verification_Chapter},
    {"Einstellungen", [](FILE* f) { return (Write_Settings_Chapter(f), 0); }},
};

// A word as printf writes a number that is not finite ("inf", "-nan",
// "INF"): the document's readers refuse it.
bool Inpdoc_Is_Not_Finite_Word(std::string_view word) {
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
  if (word.size() != 3) return false;
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "inf" || lower == "nan";
}

// The first word in text that is a number not finite, outside the «»
// of a name; its offset, or npos.
size_t Inpdoc_Find_Not_Finite(std::string_view text) {
  static const std::string kQuotes = "«»";
  bool quoted = false;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == kQuotes[0] || text[i] == kQuotes[1]) {
      quoted = text[i] == kQuotes[0];
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != kQuotes[0] &&
           text[end] != kQuotes[1])
      ++end;
    if (!quoted && Inpdoc_Is_Not_Finite_Word(text.substr(i, end - i))) return i;
    i = end;
  }
  return std::string_view::npos;
}

// The box of a chapter that would take a number that is not finite: the
// chapter with the record it stands in ("globale Daten, PFAHL"), the
// document's line and the word. 102.
int Inpdoc_Show_Not_Finite(const char* chapter, std::string_view text, size_t chapter_start, size_t at) {
  const size_t line_end = text.rfind('\n', at);
  const size_t line_start = line_end == std::string_view::npos ? 0 : line_end + 1;
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  // The last record comment "# NAME" of the chapter before the word.
  std::string record;
  for (size_t l = chapter_start; l < line_start;) {
    const size_t e = text.find('\n', l);
    const std::string_view row = text.substr(l, e - l);
    if (row.size() > 2 && row.substr(0, 2) == "# ") record = std::string(row.substr(2));
    l = e + 1;
  }
  size_t end = at;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  Init_Message();
  if (record.empty())
    Fill_Message("Schreibfehler [%s] !!!", chapter);
  else
    Fill_Message("Schreibfehler [%s, %s] !!!", chapter, record.c_str());
  Fill_Message("Zeile %d: «%s» ist keine endliche Zahl", line, std::string(text.substr(at, end - at)).c_str());
  Draw_Message();
  return kWriteError;
}

}  // namespace

void Note_Read_Field(const char* field) { Frame().read_field = field ? field : ""; }

int Show_Read_Error(const char* chapter) {
  Init_Message();
  if (chapter)
    Fill_Message("Lesefehler [%s] !!!", chapter);
  else
    Fill_Message("Lesefehler !!!");
  Draw_Message();
  return kReadError;
}

int Show_Write_Error(const char* chapter) {
  Init_Message();
  if (chapter)
    Fill_Message("Schreibfehler [%s] !!!", chapter);
  else
    Fill_Message("Schreibfehler !!!");
  Draw_Message();
  return kWriteError;
}

int Load_Input_Document() {
  Frame_Values& fr = Frame();
  const char* own = Component_File_Name("-.INP");
  std::string name = own ? own : "";
  const char* program_path = CurOb_Programpath();
  // Without a document of its own the component starts from the template;
  // a program variant with a replacement document of its own would say so.
  if (!Vuk_File_Exists(name.c_str()) && Document_Replacement_Hook() == 0 && !fr.template_name.empty() &&
      program_path)
    name = std::string(program_path) + "\\" + fr.template_name;
  if (!Vuk_File_Exists(name.c_str())) {
    PrintMessage("Die Eingabedatei\n%s\nexistiert nicht !!!", name.c_str());
    return 0;
  }
  // A FIFO or a device in its place would block the start.
  FILE* f = Vuk_Open_Regular(name.c_str(), "r");
  if (!f) {
    PrintMessage("Die Eingabedatei\n%s\nist nicht lesbar (%s) !!!", name.c_str(), Vuk_Error_Text(errno).c_str());
    Show_Read_Error(nullptr);
    return 0;
  }
  const int r = Read_Input_Document(f);
  std::fclose(f);
  if (r != 0) {
    // The chapter's box said where in the file; this one names the file.
    Init_Message();
    Fill_Message("Lesefehler !!!");
    Fill_Message("%s", name.c_str());
    Draw_Message();
    return 0;
  }
  // The pile's head and foot are its length; a document edited by hand may
  // still hold the section's old one.
  Set_Pfahl_Laenge(Current_Pfahl());
  Update_Abschnitt_Positions();
  return 1;
}

int Read_Version_Line(FILE* f) {
  Frame_Values& fr = Frame();
  // A fault of the line is its own: the read error names line 1.
  const long start = std::ftell(f);
  const auto fail = [&] {
    if (start >= 0) std::fseek(f, start, SEEK_SET);
    return 1;
  };
  int version = 0;
  if (std::fscanf(f, " %d", &version) != 1) return fail();
  // The data version, whole ("1x" is none), or nothing (0).
  std::string rest;
  for (int c; (c = std::getc(f)) != EOF && c != '\n';)
    if (rest.size() < 64) rest += static_cast<char>(c);
  const size_t digits = rest.find_first_not_of(" \t\r");
  long data_version = 0;
  if (digits != std::string::npos) {
    char* end = nullptr;
    errno = 0;
    data_version = std::strtol(rest.c_str() + digits, &end, 10);
    if (end == rest.c_str() + digits || errno != 0 ||
        rest.find_first_not_of(" \t\r", static_cast<size_t>(end - rest.c_str())) != std::string::npos)
      return fail();
  }
  if (data_version < 0) return fail();
  // Written by a newer program: its chapters may hold what this one cannot
  // read, and a save would stamp them with this program's version.
  if (data_version > kDocumentDataVersion) {
    PrintMessage("Alte Programmversion -> kann Daten nicht lesen!");
    return fail();
  }
  fr.document_version = version;
  fr.data_version_read = static_cast<int>(data_version);
  return 0;
}

int Write_Version_Line(FILE* f) {
  return Vuk_Fprintf(f, "%d %d\n", Frame().document_version, Data_Version_To_Write()) > 0 ? 0 : 1;
}

int Read_Verification_Chapter(FILE* f) {
  Frame_Values& fr = Frame();
  const int before = fr.nw_flags;
  if (!(before & kNwFlag_Chapter)) {
    fr.data_version = -1;
    return 0;
  }
  Install_Einw_Library_Hooks(kOliPropsFields, 0);
  FILE* source = f;
  FILE* ini = nullptr;
  if ((before & kNwFlag_Ini) && fr.data_version_read <= 0) {
    const char* dir = CurOb_Privat_Datapath();
    if (fr.nw_ini_name.empty() || !dir) return 1;
    ini = Vuk_Fopen((std::string(dir) + "\\" + fr.nw_ini_name).c_str(), "r");
    if (!ini) return 1;
    source = ini;
  }
  const int failed = Read_Verification_Source(source, source == f);
  if (ini) std::fclose(ini);
  if (failed) return 1;
  if (!(fr.nw_flags & kNwFlag_Chapter)) fr.data_version = -1;
  fr.nw_flags = (fr.nw_flags & ~kNwFlag_Kept) | (before & kNwFlag_Kept);
  return 0;
}

int Write_Verification_Chapter(FILE* f) {
  const int flags = Frame().nw_flags;
  if (!(flags & kNwFlag_Chapter)) return 0;
  Install_Einw_Library_Hooks(kOliPropsFields, 0);
  // An empty tree reads alike with and without the data bit, so documents
  // without verifications stay as they were written before.
  const Nachweise* tree = Current_Nachweise();
  const bool with_data = Count_Nachweise(tree) > 0;
  if (with_data && !All_Host_Nw_Data(tree)) return 1;
  if (Vuk_Fprintf(f, "%d\n", with_data ? flags | kNwFlag_Data : flags) <= 0 || !Write_Nachweise_Chapter(f)) return 1;
  if ((flags & kNwFlag_DetailPoints) && !Write_Detail_Points_Chapter_Part(f)) return 1;
  return 0;
}

int Read_Settings_Chapter(FILE* f) {
  // The chapter holds only how the panes and drawings looked: whatever of
  // it is missing or damaged keeps its start value, and the document opens.
  Frame_Values& fr = Frame();
  int v[3] = {};
  const int n = std::fscanf(f, " %d%d%d", &v[0], &v[1], &v[2]);
  if (n < 1) return 0;
  fr.system_pane_width = v[0] < -1 ? -1 : v[0];
  if (n >= 2) fr.auto_calc = v[1] ? 1 : 0;
  if (n >= 3 && v[2] >= 0) fr.tree_pane_width = v[2];
  if (n < 3) return 0;
  int rest[3] = {};
  if (Read_Int_Line(f, rest, 3)) {
    fr.current_result_window = rest[0];
    fr.system_scroll = rest[1];
    fr.result_scroll = rest[2];
  } else {
    fr.current_result_window = 0;
    fr.system_scroll = 30000;
    fr.result_scroll = 0;
  }
  // A scale that cannot be read, or is not finite, keeps its value.
  Read_Display_Scales(f, Current_Display_Scales());
  return 0;
}

int Write_Settings_Chapter(FILE* f) {
  const Frame_Values& fr = Frame();
  if (Vuk_Fprintf(f, "%d %d %d %d %d %d\n", fr.system_pane_width, fr.auto_calc, fr.tree_pane_width,
                  fr.current_result_window, fr.system_scroll, fr.result_scroll) <= 0)
    return 1;
  return Write_Display_Scales(f, Current_Display_Scales()) ? 0 : 1;
}

int Read_Input_Document(FILE* f) {
  Frame().read_field.clear();
  Clear_Refused_Number();
  if (!f || Read_Version_Line(f) != 0) return Show_Read_Error_At(f, "Versionsnummer");
  if (Read_Global_Data(f) != 0 || Inpdoc_Passed_A_Refused_Number(f)) {
    // The chapter holds the blocks of several owners: the box names the one
    // the fault lies in ("# PFAHL").
    const std::string block = Read_Failure_Record();
    return Show_Read_Error_At(f, block.empty() ? "globale Daten" : ("globale Daten, " + block).c_str());
  }
  if (!Read_Abschnitte(f) || Inpdoc_Passed_A_Refused_Number(f)) return Show_Read_Error_At(f, "Abschnitte");
  Einwirkungen* actions = Read_Einwirkungen(f);
  if (!actions) return Show_Read_Error_At(f, "Einwirkungen");
  Take_Einwirkungen(actions);
  if (Inpdoc_Passed_A_Refused_Number(f)) return Show_Read_Error_At(f, "Einwirkungen");
  if (Read_Verification_Chapter(f) != 0 || Inpdoc_Passed_A_Refused_Number(f))
    return Show_Read_Error_At(f, "Nachweise");
  Read_Settings_Chapter(f);
  Set_Pfahl_Abschnitt(First_Abschnitt());
  return 0;
}

int Write_Input_Document(FILE* f) {
  if (!f) return Show_Write_Error("Versionsnummer");
  // Each chapter goes through memory: the document never takes a number
  // that is not finite, which its reader would refuse, so that a save keeps
  // the document that opens. Whether one was written the formatter counts,
  // so a name or comment that reads "inf" or "nan" is saved as any other;
  // the words only point at the line. A copy (the kept edits, the change
  // test) holds every byte as it is.
  const bool checked = !Frame().copy_writing;
  char* buffer = nullptr;
  size_t size = 0;
  FILE* memory = open_memstream(&buffer, &size);
  if (!memory) return Show_Write_Error("Versionsnummer");
  int result = 0;
  size_t done = 0;
  for (const Inpdoc_Chapter& chapter : kInpdocChapters) {
    const long long non_finite = Vuk_Non_Finite_Numbers();
    const bool written = chapter.write(memory) == 0 && std::fflush(memory) == 0;
    const std::string_view text(buffer, size);
    const bool refused = written && checked && Vuk_Non_Finite_Numbers() != non_finite;
    const size_t at = refused ? Inpdoc_Find_Not_Finite(text.substr(done)) : std::string_view::npos;
    if (at != std::string_view::npos) {
      result = Inpdoc_Show_Not_Finite(chapter.name, text, done, done + at);
      break;
    }
    if (!written || refused || std::fwrite(buffer + done, 1, size - done, f) != size - done) {
      result = Show_Write_Error(chapter.name);
      break;
    }
    done = size;
  }
  std::fclose(memory);
  Begin_Write_Data(nullptr, 0.0);  // no writer is left with the closed stream
  std::free(buffer);
  return result;
}

int Free_Document_Data() {
  Free_All_Abschnitte();
  Take_Einwirkungen(nullptr);
  Set_Pfahl_Abschnitt(nullptr);
  return 0;
}

int Read_Document_Text(FILE* f, char* text) {
  if (!f || !text) return 1;
  text[0] = '\0';
  return std::fscanf(f, " «%100[^»]»", text) == 1 ? 0 : 1;
}

int Write_Document_Text(FILE* f, const char* text) {
  if (!f || !text) return 1;
  return Vuk_Fprintf(f, "«%s»\n", text) > 0 ? 0 : 1;
}
