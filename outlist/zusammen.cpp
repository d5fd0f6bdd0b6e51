#include "outlist/zusammen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bexalib/system0.h"
#include "itools/ioliwrt.h"
#include "itools/olitab.h"
#include "outlist/olisel.h"
#include "outlist/querschn.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_liste.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "vank/vankbeam.h"

namespace {

constexpr int kRemarkRows = 5;  // of a section's own remarks: the record's row and four more
constexpr int kNrCell = 5;
constexpr int kNameCell = 38;
constexpr int kDoneCell = 8;
constexpr int kOkCell = 7;
constexpr int kRemarkCell = 45;

// Fixed-length cells of one text column.
struct Text_Column {
  int cell;
  std::vector<char> bytes;
  explicit Text_Column(int length) : cell(length) {}
  void Add(const char* text) {
    const size_t at = bytes.size();
    bytes.resize(at + cell, '\0');
    if (text) std::strncpy(bytes.data() + at, text, cell - 1);
  }
};

struct Conclusion {
  bool all_performed = true;
  bool all_successful = true;
};

bool Has_Results(const AbschnittData* data) { return data && data->message_count >= 1 && data->messages; }

// The kind code of the verification of the number (its parameter data's,
// else the tree's); 0 when the tree has none of that number.
int Nachweis_Kind(int number) {
  const Nachweise* tree = Current_Nachweise();
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    const Nachweis* v = Get_Nachweis(tree, i);
    if (!v || v->head.number != number) continue;
    const int kind = Get_Nachweis_Data_Kind(v);
    return kind ? kind : v->type_id;
  }
  return 0;
}

// A remark in lines that fit the remark cell, broken between words.
std::vector<std::string> Remark_Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > kRemarkCell - 1) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The pile's own checks of the verification (earth support, axial
// capacity, head displacement, ...) that its result list reports as failed.
std::vector<std::string> Pile_Failures(int number) {
  std::vector<std::string> out;
  const int kind = Nachweis_Kind(number);
  if (kind == 0) return out;
  for (const Pfh_Fehlschlag& f : Pfh_Liste_Fehlschlaege())
    if (std::find(f.kinds.begin(), f.kinds.end(), kind) != f.kinds.end()) out.push_back(f.text);
  return out;
}

// The reinforcement the pile's design requires, named beside the design's
// row: the program designs a pile's steel, so its section has none chosen.
std::vector<std::string> Required_Reinforcement(int number) {
  const int kind = Nachweis_Kind(number);
  std::vector<std::string> out;
  if (kind != 31 && kind != 41) return out;
  const PfhAusnutzung& u = Pfh_Ausnutzung();
  if (u.erf_asl >= 0) out.push_back(Vuk_Format("erf A╬\\sl╬r = %.2f cm²", u.erf_asl));
  if (u.erf_asl >= 0 && u.erf_asw >= 0) out.push_back(Vuk_Format("erf a╬\\sw╬r = %.2f cm²/m", u.erf_asw));
  return out;
}

void Write_Section_Table(FILE* file, const AbschnittData* data, Conclusion& c) {
  const int n = data->message_count;
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return data->messages[a].key1 < data->messages[b].key1; });
  Text_Column nr(kNrCell), name(kNameCell), done(kDoneCell), ok(kOkCell), remark(kRemarkCell);
  int rows = 0;
  int nr_width = 0, name_width = 0;
  for (int k = 0; k < n; ++k) {
    const Punktmeldungen& p = data->messages[order[k]];
    if (p.title[0] == '\0') continue;
    // A verification whose pile checks failed is no success, whatever its
    // section says; the failures are its remarks after the section's own.
    // The section's own remark lines, five at most; the pile's failures
    // whole, however many: a failure cut short would name no check.
    std::vector<std::string> remarks;
    for (int r = 0; r < p.count && p.messages && r < kRemarkRows; ++r) remarks.emplace_back(p.messages[r]);
    const std::vector<std::string> failures = p.shown ? Pile_Failures(p.key1) : std::vector<std::string>{};
    for (const std::string& f : failures)
      for (const std::string& line : Remark_Lines(f)) remarks.push_back(line);
    if (p.shown)
      for (const std::string& line : Required_Reinforcement(p.key1)) remarks.push_back(line);
    const bool valid = p.valid && failures.empty();
    // An external stability check the pile's list stopped before did not
    // run, whatever the section's record says.
    const bool performed = p.shown && !Pfh_Liste_Nicht_Geprueft(Nachweis_Kind(p.key1));
    if (!performed) c.all_performed = false;
    else if (!valid) c.all_successful = false;
    char number[16];
    std::snprintf(number, sizeof number, "%2d", p.key1);
    nr_width = std::max(nr_width, static_cast<int>(std::strlen(number)) + 1);
    const std::string title(p.title, strnlen(p.title, kNameCell - 1));
    name_width = std::max(name_width, static_cast<int>(title.size()) + 1);
    nr.Add(number);
    name.Add(title.c_str());
    done.Add(performed ? "  ja" : " \316bnein");
    ok.Add(performed ? (valid ? " ja" : "\316bnein") : "  ---");
    remark.Add(remarks.empty() ? "" : remarks[0].c_str());
    ++rows;
    for (size_t r = 1; r < remarks.size(); ++r) {
      nr.Add("");
      name.Add("");
      done.Add("");
      ok.Add("");
      remark.Add(remarks[r].c_str());
      ++rows;
    }
  }
  static Oli_Table_Column* columns = nullptr;
  Oli_Alloc_Table_Columns(6, &columns);
  struct Column_Def {
    const char* heading;
    int width;
    Text_Column* cells;
  };
  const Column_Def defs[5] = {{"Nr", std::min(nr_width, 5), &nr},
                             {"-Nachweis", std::min(name_width, kNameCell), &name},
                             {"geführt", 8, &done},
                             // The table writer shows one byte less than the width,
                             // format codes included: as wide as the cell, so that
                             // "  ---" and the bold "nein" show whole.
                             {"ok", kOkCell, &ok},
                             {"-Anmerkung", 45, &remark}};
  for (int i = 0; i < 5; ++i) {
    Oli_Table_Column& col = columns[i];
    std::snprintf(col.heading, sizeof col.heading, "%s", defs[i].heading);
    std::snprintf(col.kind, sizeof col.kind, "TXT");
    col.width = defs[i].width;
    col.decimals = defs[i].cells->cell;
    col.data = defs[i].cells->bytes.data();
  }
  OliTabelle(file, 5, rows, columns, nullptr, nullptr, 0, 1, nullptr, nullptr, 0, nullptr);
}

}  // namespace

void Write_Abschnitt_Zusammenstellung(FILE* file) {
  const Abschnitt* first = First_Abschnitt();
  if (!first || !Has_Results(Get_Abschnitt_Data(first))) return;
  OLI_setLayout(file, 4115);
  OLI_setFlags(file, 896);
  Oli_New_Page(file);
  Oli_Reserve_Lines(file, 6.0);
  std::fprintf(file, "#CONTENTS\n Abschnittsweise Zusammenstellung\n\n");
  Conclusion c;
  int k = 0;
  for (const Abschnitt* a = first; a && a->next; a = a->next) {
    ++k;
    Oli_Reserve_Lines(file, 15.0);
    Oli_Print_Text(file, "\316bAbschnitt %d", k);
    Write_Querschnitte(file, a);
    const AbschnittData* data = Get_Abschnitt_Data(a);
    if (!Has_Results(data)) continue;
    Write_Section_Table(file, data, c);
    Oli_Advance_Lines(file, 0.8);
  }
  Oli_Reserve_Lines(file, 4.0);
  Oli_Print_Caption(file, "Fazit");
  OLI_setBookmark(file, 1, "Fazit");
  OLI_setBookmark(file, 15, "");
  Oli_Advance_Lines(file, 0.2);
  // The pile's own checks (earth resistance, axial capacity, settlement, head
  // displacement, external stability) are no rows of the tables above: one
  // that failed makes the conclusion a failure too.
  const bool pile_failed = Pfh_Liste_Fehlgeschlagen();
  if (pile_failed) c.all_successful = false;
  if (c.all_performed && c.all_successful) {
    Oli_Print_Text(file, "\316bAlle Nachweise konnten an allen Abschnitten erfolgreich geführt werden.");
  } else if (c.all_performed) {
    Oli_Print_Text(file, "\316b\316_Nicht\316r\316b alle Nachweise konnten erfolgreich geführt werden!");
  } else {
    Oli_Print_Text(file, "Nicht an allen Abschnitten konnten alle Nachweise geführt werden.");
    if (c.all_successful)
      Oli_Print_Text(file, "\316bAlle geführten Nachweise waren erfolgreich.");
    else
      Oli_Print_Text(file, "\316b\316_Nicht\316r\316b alle Nachweise waren erfolgreich!");
  }
  // Named as the pile's result list names them.
  if (pile_failed)
    for (const std::string& failure : Pfh_Liste_Fehlermeldungen()) Oli_Print_Text(file, "\316/o\316r %s", failure.c_str());
}
