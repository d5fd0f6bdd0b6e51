/*
 * Lets the user pick sets of section forces in an external desktop tool and reads the chosen
 * records back. The public import functions meet in Beamcut_Run, which settles the component,
 * provides its exchange file, starts the tool, waits for its window and passes the result file to
 * the single or the multi-cut reader. Both readers fill one global state that the getters then
 * query by index. The getters for records and cuts answer with nothing until a read has succeeded,
 * and pointers they return last only until a later import or clear.
 */
#include "vuklib/beamcut.h"

#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "itools/textfile.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukspawn.h"
#include "platform/vukstate.h"
#include "vuklib/vukexport.h"

namespace {

constexpr const char* kBeamCutTitle = "VUK - Schnittgrößenauswahl";

// The flag valid guards the records and cuts: it is raised once all records have been read, so a
// partly read file is never shown. The component is independent of it and outlives a clear, to be
// offered again at the next selection. The cut objects are owned here and have to be freed before
// their pointers are overwritten.
struct BeamCut_State {
  bool has_component = false;
  ComponentSelection component{};
  std::vector<BeamCutResult> records;
  int values_per_record = 0;
  bool valid = false;
  int cut_count = 0;
  VUKExportObject* cuts[kBeamCutMaxCuts] = {};
  int cut_records[16] = {};
  void Reset() {
    for (VUKExportObject*& c : cuts)
      if (c) Free_VUKExportObject(c), c = nullptr;
    *this = BeamCut_State{};
  }
};
BeamCut_State g_beamcut;
// Registration happens during static initialisation, so the state reset reaches this data without
// a call from an importer.
const int kBeamcutRegistered = Register_State_Reset([] { g_beamcut.Reset(); });

void Beamcut_Remove(const std::string& name) { std::remove(Vuk_Find_Path(name).c_str()); }

// A «text» field: false when no « follows; «» leaves the text absent.
bool Beamcut_Text(FILE* f, BeamCutResult& r, int k) {
  char buf[kQuotedTextSize];
  const int n = Read_Quoted_Text(f, buf);
  if (n < 0) return false;
  // An empty text is stored as absent, which lets the getters return null for it instead of an
  // empty string.
  r.present[k] = n > 0;
  r.texts[k] = n > 0 ? buf : "";
  return true;
}

// One record: k values, flags and real, text 1 and text 2.
bool Beamcut_Record(FILE* f, int k, BeamCutResult& r) {
  for (int i = 0; i < k; ++i) {
    float v = 0.0f;
    if (std::fscanf(f, "%f", &v) != 1) return false;
    r.values.push_back(v);
  }
  return std::fscanf(f, "%d%f", &r.flags, &r.real) == 2 && Beamcut_Text(f, r, 0) && Beamcut_Text(f, r, 1);
}

// Records are added as they are read, so a count in the file allocates
// nothing by itself.
bool Beamcut_Records(FILE* f, int m, int k) {
  BeamCut_State& s = g_beamcut;
  s.values_per_record = k;
  for (int i = 0; i < m; ++i) {
    // Records are appended, so the callers must have emptied the list first. A failure leaves the
    // unfinished record at the end, hidden because valid has not been set.
    s.records.emplace_back();
    if (!Beamcut_Record(f, k, s.records.back())) return false;
  }
  s.valid = true;
  return true;
}

const BeamCutResult* Beamcut_At(int index) {
  const BeamCut_State& s = g_beamcut;
  if (!s.valid || index < 0 || index >= static_cast<int>(s.records.size())) return nullptr;
  return &s.records[index];
}

const char* Beamcut_Text_At(int index, int k) {
  const BeamCutResult* r = Beamcut_At(index);
  // Texts 0 and 1 belong to the record itself, 2 to 6 to the optional Info section. Null stands
  // for a bad index as well as for an absent text.
  return r && r->present[k] ? r->texts[k].c_str() : nullptr;
}

// The import of either kind; n < 0 is the single import.
int Beamcut_Run(const ComponentSelection* component, int a, int b, int c, int d, int n,
                const char* const* cut_texts) {
  (void)kBeamcutRegistered;
  BeamCut_State& s = g_beamcut;
  // Old records go before anything can fail or be cancelled, so a return of 0 never leaves an
  // earlier selection looking like the current one.
  Free_BeamCutResults();
  s.valid = false;
  if (n > kBeamCutMaxCuts) {
    std::printf("Import_BeamCutMultiResults0: n=%d ? to much :-(\n", n);
    return 0;  // only ten cut objects can be held
  }
  const char* temp_dir = VUKGetEnv("TEMP");
  if (!temp_dir) return 0;
  const std::string temp = temp_dir;
  if (component) {
    if (component != &s.component) s.component = *component;
    s.has_component = true;
  } else {
    bool same = false;
    // The question is asked only when a component is remembered. Declining it, or having none,
    // leads to the selection dialog, and cancelling there ends the import while the remembered
    // component stays as it was.
    if (s.has_component) {
      Init_Message();
      Fill_Message("Gleiches Bauteil");
      Fill_Message("(%s)", s.component.name);
      Fill_Message("wie zuvor?");
      same = Answer_is_Yes(1) != 0;
    }
    if (!same) {
      const ComponentSelection* chosen = Select_Component(3);
      if (!chosen) return 0;
      s.component = *chosen;
      s.has_component = true;
    }
  }
  std::string exchange;
  bool temporary = false;
  // An archived component has its exchange file extracted to the temporary directory, and every
  // later exit has to remove that copy. Otherwise the file lies beside the component's own data
  // and must not be deleted, which is what the flag temporary keeps apart.
  if (s.component.archive_flag) {
    // Without the extracted file the tool would read a stale one.
    if (Extract_Archive(s.component.archive_path, "AAAA.EX2", temp.c_str()) != 0) return 0;
    exchange = temp + "\\AAAA.EX2";
    temporary = true;
  } else {
    exchange = std::string(s.component.file_base) + ".EX2";
  }
  const char* exec = VUKGetEnv("EXEC");
  // The window title is how a running tool is recognised, both here and in the wait below, so a
  // second instance could not be told from the first.
  if (Desktop_Tool_Window_Open(kBeamCutTitle)) {
    Init_Message();
    Fill_Message("Das VUK-Werkzeug zur Auswahl von Schnittgrößen-");
    Fill_Message("sätzen ist bereits aktiv. Bitte schließen Sie");
    Fill_Message("das Fenster und versuchen es erneut.");
    Draw_Message();
    if (temporary) Beamcut_Remove(exchange);
    return 0;
  }
  if (!exec) {
    if (temporary) Beamcut_Remove(exchange);
    return 0;
  }
  // A result of an earlier run must not pass for this one's.
  const std::string result = temp + "\\Tresnopa.res";
  Beamcut_Remove(result);
  const std::string program = std::string(exec) + "\\Tresnopa.exe";
  std::vector<std::string> args{program, exchange, Vuk_Format("%d", a), Vuk_Format("%d", b),
                                Vuk_Format("%d", c), Vuk_Format("%d", d)};
  if (n > 0) {
    // The count goes before the texts, and a missing text is passed as an empty argument so that
    // the later ones keep their positions.
    args.push_back(Vuk_Format("%d", n));
    for (int i = 0; i < n; ++i) args.emplace_back(cut_texts && cut_texts[i] ? cut_texts[i] : "");
  }
  // These pointers refer to the strings in args, which must not change from here until the tool
  // has been started. The closing null marks the end of the list.
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  // Empties the output buffers before another process starts, so that pending text keeps its
  // order.
  std::fflush(nullptr);
  VUKSpawnv(1, program.c_str(), argv.data());
  Wait_For_Desktop_Tool(kBeamCutTitle, "Bitte wählen Sie Schnittgrößen aus", -110);
  if (temporary) Beamcut_Remove(exchange);
  // Success is judged by the result file alone. It was deleted before the start, so if it is
  // missing the tool delivered nothing, for instance because the user closed it without choosing.
  FILE* f = Vuk_Fopen(result.c_str(), "r");
  if (!f) return 0;
  // With n equal to 0 the multi-cut reader is still chosen; it rejects that count and the import
  // returns 0.
  const int count = n < 0 ? Read_BeamCut_Result_File(f) : Read_BeamCut_Multi_Result_File(f, n);
  std::fclose(f);
  return count;
}

}  // namespace

int Is_BeamCutTool_Installed() {
  const char* exec = VUKGetEnv("EXEC");
  if (!exec) return 0;
  const std::string path = Vuk_Find_Path(std::string(exec) + "\\Tresnopa.exe");
  return access(path.c_str(), X_OK) == 0 ? 1 : 0;
}

// Expects "V:" with a number, then the record count m and the values per record k. With "2 6", two
// records follow, each of six values, flags, a real and two quoted texts. Returns m, or 0 if the
// header or a record cannot be read.
int Read_BeamCut_Result_File(FILE* f) {
  Free_BeamCutResults();
  BeamCut_State& s = g_beamcut;
  s.valid = false;
  int version = 0, m = 0, k = 0;
  if (!f || std::fscanf(f, " V:%d", &version) != 1) return 0;
  if (std::fscanf(f, "%d%d", &m, &k) != 2 || m <= 0 || k <= 0) return 0;
  if (!Beamcut_Records(f, m, k)) {
    s.valid = false;
    return 0;
  }
  // The Info section is optional.
  int again = 0;
  char word[8] = {};
  // The section is accepted only if it repeats the record count before the word Info. If it is
  // missing or breaks off, the records already read stay valid and m is still returned; just the
  // remaining info texts are absent.
  if (std::fscanf(f, "%d %7s", &again, word) == 2 && again == m && std::strcmp(word, "Info") == 0) {
    for (BeamCutResult& r : s.records)
      for (int t = 2; t < 7; ++t)
        if (!Beamcut_Text(f, r, t)) return m;
  }
  return m;
}

int Read_BeamCut_Multi_Result_File(FILE* f, int n) {
  Free_BeamCutResults();
  BeamCut_State& s = g_beamcut;
  s.valid = false;
  for (VUKExportObject*& c : s.cuts)
    if (c) Free_VUKExportObject(c), c = nullptr;
  s.cut_count = 0;
  if (!f || n <= 0 || n > kBeamCutMaxCuts) return 0;
  int stored = 0;
  // The file must hold exactly as many cuts as were requested, because the number of values per
  // record is derived from n below.
  if (!Find_Keyword_Line(f, "MULTICUT", 1) || std::fscanf(f, "%d", &stored) != 1 || stored != n) return 0;
  for (int i = 0; i < n; ++i) {
    s.cuts[i] = Read_VUKExportObject(f);
    if (!s.cuts[i]) return 0;
    s.cut_count = i + 1;
  }
  if (!Find_Keyword_Line(f, "RESULTS", 1)) return 0;
  long m = 0;
  for (int i = 0; i < n; ++i) {
    // A single cut may have no records, but the total must be positive: counts of 2, 0 and 3 make
    // five records. The total is limited to a million before it is narrowed to int.
    if (std::fscanf(f, "%d", &s.cut_records[i]) != 1 || s.cut_records[i] < 0) return 0;
    m += s.cut_records[i];
  }
  if (m <= 0 || m > 1000000) return 0;
  // Each record carries six values per cut, so three cuts give 18 values in one record.
  if (!Beamcut_Records(f, static_cast<int>(m), 6 * n)) {
    s.valid = false;
    return 0;
  }
  return static_cast<int>(m);
}

int Import_BeamCutResults(const ComponentSelection* component, int a, int b, int c, int d) {
  // Null has to be refused here, since Beamcut_Run takes it as the request to ask the user for a
  // component.
  if (!component) return 0;
  return Beamcut_Run(component, a, b, c, d, -1, nullptr);
}

int Import_BeamCutMultiResults0(const ComponentSelection* component, int a, int b, int c, int d, int n,
                                const char* const* cut_texts) {
  if (!component) return 0;
  // Raising a negative count to 0 keeps it from being taken for the single import, which is marked
  // by -1.
  return Beamcut_Run(component, a, b, c, d, std::max(n, 0), cut_texts);
}

int Select_And_Import_BeamCutResults(int a, int b, int c, int d) {
  return Beamcut_Run(nullptr, a, b, c, d, -1, nullptr);
}

int Select_And_Import_BeamCutMultiResults(int a, int b, int c, int d, int n, const char* const* cut_texts) {
  return Beamcut_Run(nullptr, a, b, c, d, std::max(n, 0), cut_texts);
}

int Get_BeamCutResult_Values(int index, float* out) {
  const BeamCutResult* r = Beamcut_At(index);
  if (!r || !out) return 0;
  // The caller's array needs room for Get_BeamCutResult_Value_Count() floats; no size is passed to
  // check against.
  std::copy(r->values.begin(), r->values.end(), out);
  return 1;
}

int Get_BeamCutResult_Flags(int index) {
  const BeamCutResult* r = Beamcut_At(index);
  // A 0 can be a stored value or a bad index, so callers that must tell them apart compare the
  // index with the count first.
  return r ? r->flags : 0;
}

float Get_BeamCutResult_Real(int index) {
  const BeamCutResult* r = Beamcut_At(index);
  return r ? r->real : 0.0f;
}

const char* Get_BeamCutResult_Text1(int index) { return Beamcut_Text_At(index, 0); }
const char* Get_BeamCutResult_Text2(int index) { return Beamcut_Text_At(index, 1); }
const char* Get_BeamCutResult_Info1(int index) { return Beamcut_Text_At(index, 2); }
const char* Get_BeamCutResult_Info2(int index) { return Beamcut_Text_At(index, 3); }
const char* Get_BeamCutResult_Info3(int index) { return Beamcut_Text_At(index, 4); }
const char* Get_BeamCutResult_Info4(int index) { return Beamcut_Text_At(index, 5); }
const char* Get_BeamCutResult_Info5(int index) { return Beamcut_Text_At(index, 6); }

int Get_BeamCutResult_Count() { return g_beamcut.valid ? static_cast<int>(g_beamcut.records.size()) : 0; }
int Get_BeamCutResult_Value_Count() { return g_beamcut.valid ? g_beamcut.values_per_record : 0; }

// The object stays owned by this module and must not be freed by the caller.
const VUKExportObject* Get_BeamCutMulti_Cut(int index) {
  const BeamCut_State& s = g_beamcut;
  if (!s.valid || index < 0 || index >= s.cut_count) return nullptr;
  return s.cuts[index];
}

int Get_BeamCutMulti_Count(int index) {
  const BeamCut_State& s = g_beamcut;
  if (!s.valid || index < 0 || index >= s.cut_count) return 0;
  return s.cut_records[index];
}

// Does not depend on valid: the name is available once a component has been chosen, even if the
// import then failed or was cleared.
const char* Get_BeamCut_Component_File() { return g_beamcut.has_component ? g_beamcut.component.file_base : nullptr; }

// Releases the records but leaves valid and the cuts alone. Index lookups then fail on the empty
// list, and shrink_to_fit asks for the memory back, which clear() by itself would keep.
void Free_BeamCutResults() {
  g_beamcut.records.clear();
  g_beamcut.records.shrink_to_fit();
}

// Drops the cuts and counts along with the records, yet keeps the remembered component for the
// next selection.
void Clear_BeamCutResults() {
  BeamCut_State& s = g_beamcut;
  Free_BeamCutResults();
  for (VUKExportObject*& c : s.cuts)
    if (c) Free_VUKExportObject(c), c = nullptr;
  s.values_per_record = 0;
  s.valid = false;
  s.cut_count = 0;
}
