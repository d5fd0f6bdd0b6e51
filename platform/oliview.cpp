#include "platform/oliview.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/cp850.h"
#include "platform/events.h"
#include "platform/oli/olipdf.h"
#include "platform/propsheet.h"
#include "platform/transcript.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukspawn.h"
#include "platform/vukstate.h"

namespace {

// Serials tried after the first free one before the hand-over gives up
// (other processes filling the outbox at the same moment).
constexpr int kSerialAttempts = 100;
// Renderer warnings written to the transcript per list.
constexpr size_t kMaxPdfWarnings = 20;

std::string Name_Of(std::string_view path) {
  return std::string(path.substr(Vuk_Name_Part(path)));
}

// The serial number a name in the outbox starts with ("0012_..." or
// "0012-3_..."); -1 for any other name.
int Serial_Of(const std::string& name) {
  size_t i = 0;
  int n = 0;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9' && i < 9) n = n * 10 + (name[i++] - '0');
  if (i == 0 || i >= name.size() || (name[i] != '_' && name[i] != '-')) return -1;
  return n;
}

int Next_Serial(const std::string& outbox) {
  int top = 0;
  for (const std::string& name : Vuk_Find_Files(Vuk_Join_Path(outbox, "*")))
    if (int s = Serial_Of(name); s > top) top = s;
  return top + 1;
}

std::string Trim_Line(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' ||
                           line.back() == '\t'))
    line.pop_back();
  size_t start = line.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : line.substr(start);
}

// Only regular files are handed over: opening a FIFO or a device would
// wait forever.
bool Oliview_Is_Regular_File(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(Vuk_Find_Path(name), ec);
}

// The names the list includes, in the order they appear. Lists run to
// megabytes: they are read in blocks, and only a line that starts with '#'
// (or the one after "#INCLUDE") is looked at closer.
std::vector<std::string> Include_Lines(const std::string& list) {
  std::vector<std::string> out;
  FILE* f = Vuk_Fopen(list.c_str(), "rb");
  if (!f) return out;
  bool next_is_path = false;
  auto line_done = [&](std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || (!next_is_path && line[first] != '#')) return;
    std::string t = Trim_Line(std::string(line));
    if (next_is_path && !t.empty()) {
      out.push_back(std::move(t));
      next_is_path = false;
    } else if (t == "#INCLUDE") {
      next_is_path = true;
    }
  };
  std::vector<char> block(1 << 16);
  std::string carry;  // a line cut by the end of a block
  size_t n;
  while ((n = std::fread(block.data(), 1, block.size(), f)) > 0) {
    std::string_view rest(block.data(), n);
    for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      if (carry.empty()) {
        line_done(rest.substr(0, end));
      } else {
        carry.append(rest.data(), end);
        line_done(carry);
        carry.clear();
      }
    }
    carry.append(rest);
  }
  line_done(carry);
  std::fclose(f);
  return out;
}

// Every list file reached from list through includes, depth first, each
// once, without list itself.
void Collect_Includes(const std::string& list, const std::string& component_id, int depth,
                      std::set<std::string>& seen, std::vector<std::string>& out) {
  // Deeper includes are a loop the visited set missed (a file reached
  // under two spellings); the renderer stops there too.
  if (depth >= kOliMaxIncludeDepth) return;
  for (const std::string& line : Include_Lines(list)) {
    std::string file = Oli_Resolve_Include(line, component_id, list);
    if (file.empty() || !seen.insert(Vuk_Find_Path(file)).second) continue;
    out.push_back(file);
    Collect_Includes(file, component_id, depth + 1, seen, out);
  }
}

// Writes bytes into a new file of dir named name; never replaces a file.
bool Write_New_File(const std::string& dir, const std::string& name, const std::string& bytes) {
  char temp[1024];
  FILE* f = Vuk_Open_Temp_File(dir.c_str(), ".oli", "wb", temp, sizeof temp);
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  ok = ok && Vuk_Rename(temp, Vuk_Join_Path(dir, name).c_str()) == 0;
  if (!ok) {
    int err = errno;
    Vuk_Remove(temp);
    errno = err;
  }
  return ok;
}

// Places the first file under the next free serial: put(serial name) makes
// it and fails with EEXIST when another took the name first. Returns the
// serial, -1 on failure.
template <typename Put>
int Place_First(const std::string& outbox, const std::string& name, Put put) {
  int serial = Next_Serial(outbox);
  for (int i = 0; i < kSerialAttempts; ++i, ++serial) {
    std::string target = Vuk_Format("%04d_%s", serial, name.c_str());
    errno = 0;
    if (put(target)) return serial;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// The list as PDF beside its outbox copy, "%04d_<name without extension>.pdf",
// unless VUK_OLI_PDF is 0. The renderer's warnings go to the transcript.
// Returns the PDF's name, empty when none was written.
std::string Write_Pdf(const std::string& outbox, int serial, const std::string& name,
                      const std::string& list, const std::string& id, std::vector<std::string>* lost) {
  if (const char* on = VUKGetEnv("VUK_OLI_PDF"); on && std::string_view(on) == "0") return {};
  std::string stem = name;
  if (size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
  const std::string target = Vuk_Join_Path(outbox, Vuk_Format("%04d_%s.pdf", serial, stem.c_str()));
  char temp[1024];
  FILE* f = Vuk_Open_Temp_File(outbox.c_str(), ".pdf", "wb", temp, sizeof temp);
  if (!f) {
    lost->push_back(target + ": " + Vuk_Error_Text(errno));
    return {};
  }
  std::fclose(f);
  std::vector<Oli_Warning> warnings;
  std::string error;
  const bool ok = Oli_List_To_Pdf(list, temp, id, &warnings, &error);
  for (size_t i = 0; i < warnings.size() && i < kMaxPdfWarnings; ++i)
    Transcript_Event("OLI", Oli_Format_Warning(warnings[i]));
  if (warnings.size() > kMaxPdfWarnings)
    Transcript_Event("OLI", Vuk_Format("%zu more warnings", warnings.size() - kMaxPdfWarnings));
  // Never over a file already in the outbox.
  if (!ok || Vuk_Rename(temp, target.c_str()) != 0) {
    if (!ok) Transcript_Event("OLI", error);
    // The reason stands behind the last colon of the renderer's text.
    const size_t colon = error.rfind(": ");
    lost->push_back(target + ": " + (ok ? Vuk_Error_Text(errno) : colon == std::string::npos ? error : error.substr(colon + 2)));
    Vuk_Remove(temp);
    return {};
  }
  return target;
}

// Runs the command the variable names with the PDF as its only argument,
// as a companion (no shell; only from EXEC or VUK_SPAWN_DIRS): the print
// command waits, the viewer runs on. True when it was started.
bool Run_Command(const char* variable, const std::string& pdf) {
  const char* command = VUKGetEnv(variable);
  if (!command) return false;
  const bool print = std::string_view(variable) == "VUK_PRINT_CMD";
  // The viewer belongs to the live window; headless nobody looks.
  const char* live = VUKGetEnv("VUK_LIVE");
  if (!print && !(live && std::string_view(live) == "1")) return false;
  const std::string program = command;
  const char* argv[] = {program.c_str(), pdf.c_str(), nullptr};
  return VUKSpawnv(print ? 0 : 1, program.c_str(), argv) >= 0;
}

// A person who asked to see or print a list and has no program for it is
// told where the list is.
void Tell_Where_The_List_Is(bool view, const std::string& file) {
  Init_Message();
  Set_Message_Title("Druckliste");
  if (!view) Fill_Message("Kein Drucker eingerichtet (VUK_PRINT_CMD): die Druckliste");
  Fill_Message(view ? "Die Druckliste steht in" : "steht statt dessen in");
  Fill_Message("%s", file.c_str());
  Draw_Message();
}

// Every file of a hand-over that could not be written, with its reason:
// the user learns that the list did not arrive whole, and the end's status
// says so.
void Tell_What_Was_Lost(const char* kind, const std::vector<std::string>& lost) {
  if (lost.empty()) return;
  Vuk_Mark_Output_Lost();
  Init_Message();
  Set_Message_Title("Druckliste");
  Fill_Message(std::string_view(kind) == "PRINT" ? "Die Druckliste wurde nicht vollständig gedruckt."
                                                : "Die Druckliste wurde nicht vollständig übergeben.");
  Fill_Message("Nicht geschrieben:");
  for (const std::string& line : lost) Fill_Message("%s", line.c_str());
  Draw_Message();
}

int Hand_Over(const char* kind, const char* component_id, const char* file_name) {
  if (!file_name || !Oliview_Is_Regular_File(file_name)) return -1;
  const std::string outbox = Vuk_Outbox_Dir();
  std::vector<std::string> lost;
  if (outbox.empty()) {
    Tell_What_Was_Lost(kind, {Vuk_Format("%s: %s", file_name, "kein Ausgabeordner")});
    return -1;
  }
  const std::string list = file_name;
  const std::string id = component_id ? component_id : "";
  std::vector<std::string> includes;
  std::set<std::string> seen = {Vuk_Find_Path(list)};
  Collect_Includes(list, id, 0, seen, includes);

  const std::string name = Name_Of(list);
  std::string tried;
  int serial = Place_First(outbox, name, [&](const std::string& target) {
    tried = Vuk_Join_Path(outbox, target);
    return Vuk_Copy_File(list.c_str(), tried.c_str(), true) == 0;
  });
  if (serial < 0) {
    Tell_What_Was_Lost(kind, {tried + ": " + Vuk_Error_Text(errno)});
    return -1;
  }
  // An include that cannot be copied is left out, as the viewer shows a
  // list whose include is missing without it; the user is told.
  for (size_t k = 0; k < includes.size(); ++k) {
    // Under the name the file has: the lookup folds case, so a list naming
    // "A.OLI" includes a.oli, and its copy is found under either spelling.
    const std::string own = Name_Of(Vuk_Program_Name(Vuk_Find_Path(includes[k])));
    std::string target = Vuk_Join_Path(outbox, Vuk_Format("%04d-%zu_%s", serial, k + 1, own.c_str()));
    if (!Oliview_Is_Regular_File(includes[k])) continue;
    if (Vuk_Copy_File(includes[k].c_str(), target.c_str(), true) != 0)
      lost.push_back(target + ": " + Vuk_Error_Text(errno));
  }
  Transcript_Event(kind, Vuk_Format("%04d_%s", serial, name.c_str()));
  const std::string pdf = Write_Pdf(outbox, serial, name, list, id, &lost);
  Tell_What_Was_Lost(kind, lost);
  const bool view = std::string_view(kind) == "VIEW";
  const bool started = !pdf.empty() && Run_Command(view ? "VUK_VIEW_CMD" : "VUK_PRINT_CMD", pdf);
  if (!started && Vuk_Person_Answers())
    Tell_Where_The_List_Is(view, !pdf.empty() ? pdf
                                              : Vuk_Join_Path(outbox, Vuk_Format("%04d_%s", serial, name.c_str())));
  return 0;
}

}  // namespace

std::string Vuk_Outbox_Dir() {
  std::string dir;
  if (const char* box = VUKGetEnv("VUK_OUTBOX")) {
    dir = box;
  } else if (const char* temp = VUKGetEnv("TEMP")) {
    dir = Vuk_Join_Path(temp, "outbox");
  } else {
    std::error_code ec;
    std::filesystem::path sys = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    dir = Vuk_Join_Path(Vuk_Program_Name(sys.string()), "outbox");
  }
  std::error_code ec;
  std::filesystem::create_directories(Vuk_Find_Path(dir), ec);
  if (!Vuk_File_Exists(dir.c_str())) return {};
  return dir;
}

int Quick_OLI_View(const char* component_id, const char* file_name) {
  return Hand_Over("VIEW", component_id, file_name);
}

int Quick_OLI_Print(const char* component_id, const char* file_name) {
  return Hand_Over("PRINT", component_id, file_name);
}

namespace {

// One line of the stream with its end; false at the end of the stream.
bool Next_Line(FILE* file, OLITableLine* line) {
  line->text.clear();
  line->end.clear();
  int c = 0;
  bool any = false;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') {
      line->end = "\n";
      if (!line->text.empty() && line->text.back() == '\r') {
        line->text.pop_back();
        line->end = "\r\n";
      }
      return true;
    }
    line->text += static_cast<char>(c);
  }
  return any;
}

// The numbers of a line; false when something else stands on it.
bool Numbers(const std::string& text, std::vector<double>* out) {
  out->clear();
  const char* p = text.c_str();
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return !out->empty();
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p) return false;
    out->push_back(v);
    p = end;
  }
}

constexpr const char* kRowMark = "\xCE{\xCEL";

OLITableRow Body_Row(const OLITableLine& line) {
  OLITableRow row{line.text, "", line.end};
  const size_t at = line.text.rfind(kRowMark);
  if (at != std::string::npos) {
    const size_t from = at > 0 && line.text[at - 1] == ' ' ? at - 1 : at;
    row.text = line.text.substr(0, from);
    row.mark = line.text.substr(from);
  }
  return row;
}

std::string Printed(const OLITable& t) {
  std::string out;
  auto put = [&out](const OLITableLine& l) { out += l.text + l.end; };
  put(t.directive);
  put(t.caption_counts);
  for (const auto& group : t.captions)
    for (const OLITableLine& l : group) put(l);
  put(t.column_line);
  if (t.has_boundaries) put(t.boundary_line);
  for (const OLITableLine& l : t.headings) put(l);
  for (const OLITableRow& r : t.rows) out += r.text + r.mark + r.end;
  if (t.has_end) put(t.end_line);
  return out;
}

// A line as shown on the screen: the blank every line of the block starts
// with and the format codes (0xCE and the character after it) taken out.
std::string Shown(const std::string& text) {
  std::string out;
  for (size_t i = text.rfind(' ', 0) == 0 ? 1 : 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) == 0xCE) {
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

// Every line the screen shows of the table, top to bottom.
std::vector<std::string> Screen_Lines(const OLITable& t) {
  std::vector<std::string> out;
  for (const auto& group : t.captions)
    for (const OLITableLine& l : group) out.push_back(Shown(l.text));
  for (const OLITableLine& l : t.headings) out.push_back(Shown(l.text));
  for (const OLITableRow& r : t.rows) out.push_back(Shown(r.text));
  return out;
}

constexpr int kLineHeight = 14;

// Width in pixels of n characters of the current (monospaced) font. The
// characters advance by a fraction of a pixel more than the rounded cell,
// which over a wide table adds up to a whole character.
double Text_Advance(size_t n) {
  if (n == 0) return 0.0;
  const std::string zeros(n, '0');
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(zeros.c_str(), static_cast<int>(n), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

// Draws the lines from `first` into the rectangle in the monospaced font,
// with the column boundaries.
void Draw_Lines(const OLITable& t, int x1, int y1, int x2, int y2, int first, int shift_x) {
  int vx1, vy1, vx2, vy2;
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x1, y1, x2, y2);
  pxFgc(WHITE_CI);
  pxRect(x1, y1, x2, y2);
  Pop_RFont(4099);
  const std::vector<std::string> lines = Screen_Lines(t);
  pxFgc(BLACK_CI);
  int y = y1 + 2;
  for (size_t i = static_cast<size_t>(std::max(0, first)); i < lines.size() && y < y2; ++i) {
    pxText(x1 + 3 - shift_x, y + kLineHeight - 3, lines[i].c_str(), -1);
    y += kLineHeight;
  }
  pxFgc(DGREY_CI);
  // A boundary is the column's blank lead; the screen drops each line's
  // first blank, so the line runs through the middle of character b - 1.
  for (double b : t.boundaries) {
    const size_t k = b >= 1 ? static_cast<size_t>(b) - 1 : 0;
    const int x = x1 + 3 - shift_x + static_cast<int>(std::lround((Text_Advance(k) + Text_Advance(k + 1)) / 2));
    if (x > x1 && x < x2) pxLine(x, y1, x, y2);
  }
  Push_RFont();
  pxView(vx1, vy1, vx2, vy2);
  pxFlsh();
}

int Outbox_Copy(const char* title, const OLITable* table) {
  const std::string outbox = Vuk_Outbox_Dir();
  if (outbox.empty()) return -1;
  const std::string bytes = Printed(*table);
  int serial = Place_First(outbox, "TABLE.OLI", [&](const std::string& target) {
    return Write_New_File(outbox, target, bytes);
  });
  if (serial < 0) return -1;
  Transcript_Event("TABLE", Vuk_Format("%04d_TABLE.OLI %s", serial, title ? title : ""));
  return 0;
}

struct Table_Sheet_State {
  const OLITable* table = nullptr;
  int area = 0;
  int closed = 0;
  VUK_CLOSE_FCT previous_close = nullptr;
};
Table_Sheet_State* g_table_sheet = nullptr;

void Draw_Table_Area(int, int scroll_x, int scroll_y, int left, int top, int right, int bottom,
                     void* data) {
  const auto* t = static_cast<const OLITable*>(data);
  Draw_Lines(*t, left, top, right, bottom, scroll_y / kLineHeight, scroll_x);
}

// A close of the window while the table sheet is open closes the sheet.
int Close_Table_Sheet() {
  if (g_table_sheet) g_table_sheet->closed = 1;
  return 0;
}

}  // namespace

OLITable* readOLITableFromFILE(FILE* file) {
  if (!file) return nullptr;
  auto t = std::make_unique<OLITable>();
  OLITableLine line;
  bool found = false;
  while (Next_Line(file, &line))
    if (Trim_Line(line.text) == "#SHOWTABLE") {
      found = true;
      break;
    }
  if (!found) return nullptr;
  t->directive = line;
  std::vector<double> n;
  if (!Next_Line(file, &t->caption_counts)) return t.release();
  int counts[3] = {0, 0, 0};
  if (Numbers(t->caption_counts.text, &n))
    for (size_t g = 0; g < 3 && g < n.size(); ++g) counts[g] = std::max(0, static_cast<int>(n[g]));
  for (int g = 0; g < 3; ++g)
    for (int k = 0; k < counts[g]; ++k) {
      if (!Next_Line(file, &line)) return t.release();
      t->captions[g].push_back(line);
    }
  if (!Next_Line(file, &t->column_line)) return t.release();
  int heading_lines = 0, boundaries = 0;
  if (Numbers(t->column_line.text, &n)) {
    const bool one_line = n.size() == 4 && n[0] == 0 && n[1] == 0 && n[2] == 0 && n[3] == 0;
    if (one_line) return t.release();
    if (n.size() >= 4 && n[2] == -1 && n[3] == -1) {
      heading_lines = std::max(0, static_cast<int>(n[0])) + (n[1] != 0 ? 1 : 0);
      if (n.size() >= 5) boundaries = std::max(0, static_cast<int>(n[4]));
    } else if (n.size() == 8) {
      boundaries = std::max(0, static_cast<int>(n[7]));
    }
  }
  t->columns = boundaries + 1;
  if (boundaries > 0) {
    if (!Next_Line(file, &t->boundary_line)) return t.release();
    t->has_boundaries = true;
    Numbers(t->boundary_line.text, &t->boundaries);
  }
  for (int k = 0; k < heading_lines; ++k) {
    if (!Next_Line(file, &line)) return t.release();
    if (Trim_Line(line.text) == "#END_OF_TEXT") {
      t->has_end = true;
      t->end_line = line;
      return t.release();
    }
    t->headings.push_back(line);
  }
  while (Next_Line(file, &line)) {
    if (Trim_Line(line.text) == "#END_OF_TEXT") {
      t->has_end = true;
      t->end_line = line;
      break;
    }
    t->rows.push_back(Body_Row(line));
  }
  return t.release();
}

int printOLITable(FILE* file, const OLITable* table) {
  if (!file || !table) return 0;
  const std::string bytes = Printed(*table);
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && !std::ferror(file)
             ? 1
             : 0;
}

int getOLITableInfo(const OLITable* table, const int* /*layout*/, OLITableInfo* info) {
  if (!table || !info) return 0;
  *info = OLITableInfo{};
  info->columns = table->columns;
  for (const auto& group : table->captions) info->caption_lines += static_cast<int>(group.size());
  info->heading_lines = static_cast<int>(table->headings.size());
  info->body_lines = static_cast<int>(table->rows.size());
  size_t widest = 0;
  for (const std::string& l : Screen_Lines(*table)) widest = std::max(widest, l.size());
  Pop_RFont(4099);
  info->width = static_cast<int>(std::ceil(Text_Advance(widest))) + 6;
  Push_RFont();
  info->height = (info->caption_lines + info->heading_lines + info->body_lines) * kLineHeight + 4;
  return 1;
}

int activateOLITable(const OLITable* table, const int* layout) {
  if (!table || !layout || layout[3] <= layout[1] || layout[4] <= layout[2]) return 0;
  Draw_Lines(*table, layout[1], layout[2], layout[3], layout[4], 0, 0);
  return 1;
}

void deactivateOLITable(const OLITable* /*table*/) {}

int OLITablePropSheet(const char* title, int /*flags*/, const OLITable* table,
                      const int* /*layout*/) {
  if (!table) return -1;
  return Outbox_Copy(title, table);
}

int OLITablePropSheetEx(const char* title, int /*flags*/, const OLITable* table, const int* layout,
                        const OLITableHooks* hooks) {
  if (!table) return -1;
  Outbox_Copy(title, table);
  OLITableInfo info;
  getOLITableInfo(table, layout, &info);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (layout && layout[3] > layout[1] + 100 && layout[4] > layout[2] + 100) {
    x1 = layout[1], y1 = layout[2], x2 = layout[3], y2 = layout[4];
  } else {
    const int w = std::clamp(info.width + 60, 300, NPIXEL_X - 20);
    const int h = std::clamp(info.height + 110, 200, NPIXEL_Y - 20);
    x1 = (NPIXEL_X - w) / 2, y1 = (NPIXEL_Y - h) / 2, x2 = x1 + w - 1, y2 = y1 + h - 1;
  }
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  MEN_HEAD_t* menu = hooks && hooks->begin ? hooks->begin() : nullptr;
  Table_Sheet_State state;
  state.table = table;
  Table_Sheet_State* outer = g_table_sheet;
  g_table_sheet = &state;
  state.previous_close = VUKSetCloseFct(Close_Table_Sheet);
  constexpr int kClose = 1, kMenu = 2;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title ? title : "", 6, 1);
  const int ax1 = x1 + 8, ay1 = y1 + 30, ax2 = x2 - 26, ay2 = y2 - (menu ? 44 : 26);
  state.area = Add_Scrollable_Area_to_PS(ax1, ay1, ax2, ay2, std::max(info.width, ax2 - ax1 + 1),
                                         std::max(info.height, ay2 - ay1 + 1), 8, kLineHeight,
                                         Draw_Table_Area, const_cast<OLITable*>(table), 1);
  Add_VSlider_to_Scrollable_Area(state.area, 0, 0, 1, 0);
  Add_HSlider_to_Scrollable_Area(state.area, 0, 0, 1, 0);
  if (menu) Add_Single_Button_to_PS(x1 + 10, y2 - 36, kMenu, 1, 0, "Menü", 0);
  Set_Windows_Break_Button(kClose);
  Set_Prop_Sheet_ReturnFlag(&state.closed);
  Activate_Prop_Sheet();
  for (;;) {
    const int id = Edit_Prop_Sheet();
    if (id == kClose || state.closed) break;
    if (id == kMenu && menu) Menue_Manager(menu);
    if (hooks && hooks->is_done && hooks->is_done()) break;
    Set_Prop_Sheet_ReturnFlag(&state.closed);
  }
  Set_Prop_Sheet_ReturnFlag(nullptr);
  Undefine_Prop_Sheet();
  VUKSetCloseFct(state.previous_close);
  g_table_sheet = outer;
  if (hooks && hooks->end) hooks->end();
  return 0;
}

void deleteOLITable(OLITable* table) { delete table; }

