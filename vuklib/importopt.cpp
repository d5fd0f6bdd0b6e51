/*
 * Keeps the settings and data of a forces import in one shared state that every accessor reaches
 * through Forces_Import_State. The letters are set first, then Init_Forces_Import builds the value
 * names from them and empties the data, and Size_Sets makes room for the sets. The conversion
 * rules and the remembered component are written and read as separate versioned blocks, whose
 * fields must keep the same order in writer and reader.
 */
#include "vuklib/importopt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "itools/typdata.h"
#include "platform/vukstate.h"

namespace {

SchnittgroessenImport g_forces_import;
const int kImportoptRegistered = Register_State_Reset([] { g_forces_import = SchnittgroessenImport{}; });

constexpr const char* kImportoptForceTexts[6] = {"-APr", "+APr", "-APs", "+APs", "-APt", "+APt"};
constexpr const char* kImportoptMomentTexts[6] = {"-AMr", "+AMr", "-AMs", "+AMs", "-AMt", "+AMt"};

// Value c of each value count: its rule.
constexpr int kImportoptRules3[3] = {kRuleN, kRuleQx, kRuleMy};
// Five values use the first five entries, so kRuleT is reached only with six.
constexpr int kImportoptRules6[6] = {kRuleN, kRuleQx, kRuleQy, kRuleMx, kRuleMy, kRuleT};

void Importopt_Copy_Cut(char* field, size_t size, const char* text) {
  std::snprintf(field, size, "%s", text);
}

}  // namespace

// Needs value_count and name_length from Init_Forces_Import: 4 sets of 6 values give 24 numbers.
// Old contents are overwritten, a negative n counts as 0, and set_count is left to the caller.
void SchnittgroessenImport::Size_Sets(int n) {
  n = std::max(n, 0);
  values.assign(static_cast<size_t>(n) * std::max(value_count, 0), 0.0);
  designations.assign(static_cast<size_t>(n) * std::max(name_length, 0), '\0');
  if (collectives)
    situations.assign(n, 0);
  else
    situations.clear();
}

SchnittgroessenImport& Forces_Import_State() {
  (void)kImportoptRegistered;
  return g_forces_import;
}

// Letters changed afterwards do not reach the value names until the next call. The file name, the
// remembered component and the conversion rules survive it.
void Init_Forces_Import(int collectives, int selector, int name_length) {
  SchnittgroessenImport& s = Forces_Import_State();
  s.collectives = collectives ? 1 : 0;
  // A selector up to 3 gives three values, 4 or 5 gives five, and anything higher six.
  s.value_count = selector > 5 ? 6 : selector >= 4 ? 5 : 3;
  for (auto& n : s.value_names) n[0] = '\0';
  const char* l = s.letters;
  if (s.value_count == 3) {
    std::snprintf(s.value_names[0], kForcesValueNameSize, "%c", l[0]);
    std::snprintf(s.value_names[1], kForcesValueNameSize, "%c", l[1]);
    std::snprintf(s.value_names[2], kForcesValueNameSize, "%c", l[2]);
  } else {
    // With the letters N, Q, M, T and the axes x, y this yields N, Qx, Qy, Mx, My and, for six
    // values, T, the same order as kImportoptRules6.
    std::snprintf(s.value_names[0], kForcesValueNameSize, "%c", l[0]);
    std::snprintf(s.value_names[1], kForcesValueNameSize, "%c%c", l[1], l[4]);
    std::snprintf(s.value_names[2], kForcesValueNameSize, "%c%c", l[1], l[5]);
    std::snprintf(s.value_names[3], kForcesValueNameSize, "%c%c", l[2], l[4]);
    std::snprintf(s.value_names[4], kForcesValueNameSize, "%c%c", l[2], l[5]);
    if (s.value_count == 6) std::snprintf(s.value_names[5], kForcesValueNameSize, "%c", l[3]);
  }
  s.name_length = std::clamp(name_length, 1, kForcesNameLengthMax);
  s.set_count = 0;
  s.values.clear();
  s.designations.clear();
  s.situations.clear();
  s.assignment.clear();
  s.shown_assignment.clear();
  s.target_count = 0;
  s.target_names = nullptr;
}

void Set_Force_Letters(char normal, char shear, char moment, char torsion) {
  char* l = Forces_Import_State().letters;
  l[0] = normal, l[1] = shear, l[2] = moment, l[3] = torsion;
}
void Set_Normal_Force_Letter(char letter) { Forces_Import_State().letters[0] = letter; }
void Set_Shear_Force_Letter(char letter) { Forces_Import_State().letters[1] = letter; }
void Set_Axis_Letters(char first, char second) {
  char* l = Forces_Import_State().letters;
  l[4] = first, l[5] = second;
}

const char* Get_Forces_Import_File() { return Forces_Import_State().file_name; }

void Set_Forces_Import_File(const char* name) {
  char* f = Forces_Import_State().file_name;
  // Clearing one byte more than strncpy may fill keeps the name terminated when it is cut. It also
  // means that name must not point into this buffer.
  std::memset(f, 0, kImportTextLen + 1);
  if (name) std::strncpy(f, name, kImportTextLen);
}

const ComponentSelection* Get_Forces_Import_Component() {
  const SchnittgroessenImport& s = Forces_Import_State();
  return s.has_component ? &s.component : nullptr;
}

void Remember_Forces_Import_Component(const ComponentSelection* c) {
  SchnittgroessenImport& s = Forces_Import_State();
  if (!c) {
    Clear_Forces_Import_Component();
    return;
  }
  // The getter hands out a pointer to this very member, so a caller may pass it back; the copy is
  // then skipped.
  if (c != &s.component) s.component = *c;
  s.has_component = true;
}

void Clear_Forces_Import_Component() {
  SchnittgroessenImport& s = Forces_Import_State();
  s.has_component = false;
  s.component = ComponentSelection{};
}

// The text lives in a static buffer that the next call with a component overwrites, so copy it to
// keep it.
const char* Get_Forces_Import_Component_Label(int long_form) {
  static char label[128];
  const ComponentSelection* c = Get_Forces_Import_Component();
  if (!c) return "";
  const char* product = c->second == 220 ? (long_form ? "KX-Palu" : "Palu")
                        : c->second == 242 ? (long_form ? "KX-Deno" : "Deno")
                                           : "???";
  std::snprintf(label, sizeof label, "%s [%s]", product, c->name);
  return label;
}

const char* Forces_Rule_Text(int rule, int moment) {
  if (rule < 0 || rule > 5) return "";
  return moment ? kImportoptMomentTexts[rule] : kImportoptForceTexts[rule];
}

int Forces_Value_Rule(int value_count, int c) {
  if (c < 0 || c >= value_count || c >= kForcesMaxValues) return -1;
  return value_count == 3 ? kImportoptRules3[c] : kImportoptRules6[c];
}

// An index outside the current value count gets rule -1 and so counts as no moment.
int Forces_Value_Is_Moment(int c) {
  const int rule = Forces_Value_Rule(Forces_Import_State().value_count, c);
  return rule == kRuleMx || rule == kRuleMy || rule == kRuleT ? 1 : 0;
}

int Write_Forces_Conversion_Rules() {
  if (Write_Structure_Version(kImportBlockVersion)) return 1;
  for (int v : Forces_Import_State().rules.rule)
    if (Write_Typed_Field(&v, 'i')) return 1;
  return End_Write_Line();
}

// Rules go into the state one by one: if the third field fails, the first two are already
// replaced, the rest keep their values and the result is 1.
int Read_Forces_Conversion_Rules() {
  int result = 1;
  if (Begin_Read_Structure(kImportBlockVersion) == 0) {
    int* rules = Forces_Import_State().rules.rule;
    int i = 0;
    for (; i < kImportOptionen; ++i) {
      int v = 0;
      if (Read_Typed_Field(&v, 'i', kImportBlockVersion, 0.0)) break;
      // The rule page only makes 0..5; anything else would pick no reaction.
      rules[i] = v >= 0 && v <= 5 ? v : kDefaultKonvertierungsregeln.rule[i];
    }
    result = i == kImportOptionen ? 0 : 1;
  }
  End_Read_Structure();
  return result;
}

int Write_Forces_Import_Source() {
  if (Write_Structure_Version(kImportBlockVersion)) return 1;
  const ComponentSelection* c = Get_Forces_Import_Component();
  const int present = c ? 1 : 0;
  if (Write_Typed_Field(&present, 'i') || End_Write_Line()) return 1;
  // Without a component the block ends after the 0, which the reader accepts as a complete record.
  if (!c) return 0;
  const char* texts[] = {c->name, c->text2, c->text3, c->file_base, c->text5, c->text6, c->archive_path};
  if (Write_Typed_Field(&c->first, 'i') || Write_Typed_Field(&c->second, 'i') ||
      Write_Typed_Field(&c->archive_flag, 'i'))
    return 1;
  for (const char* t : texts)
    if (Write_Typed_Field(t, 't')) return 1;
  return End_Write_Line();
}

int Read_Forces_Import_Source() {
  int result = 1;
  if (Begin_Read_Structure(kImportBlockVersion) == 0) {
    int present = 0;
    if (Read_Typed_Field(&present, 'i', kImportBlockVersion, 0.0) == 0) {
      // A block without a component is a success and leaves the remembered one as it was.
      if (present != 1) {
        result = 0;
      } else {
        // A half-read record would point the next import at a wrong file.
        ComponentSelection c{};
        bool ok = Read_Typed_Field(&c.first, 'i', kImportBlockVersion, 0.0) == 0 &&
                  Read_Typed_Field(&c.second, 'i', kImportBlockVersion, 0.0) == 0 &&
                  Read_Typed_Field(&c.archive_flag, 'i', kImportBlockVersion, 0.0) == 0;
        struct Field {
          char* text;
          size_t size;
        } fields[] = {{c.name, sizeof c.name},         {c.text2, sizeof c.text2}, {c.text3, sizeof c.text3},
                      {c.file_base, sizeof c.file_base}, {c.text5, sizeof c.text5}, {c.text6, sizeof c.text6},
                      {c.archive_path, sizeof c.archive_path}};
        char word[kTypedTextSize];
        // The order must match texts in Write_Forces_Import_Source. After the first failure ok
        // stops further reads, and the state is touched only once all fields have arrived.
        for (Field& f : fields) {
          ok = ok && Read_Typed_Field(word, 't', kImportBlockVersion, 0.0) == 0;
          // The word buffer has its own size, so a text too long for its field is cut to fit and
          // stays terminated.
          if (ok) Importopt_Copy_Cut(f.text, f.size, word);
        }
        if (ok) {
          Remember_Forces_Import_Component(&c);
          result = 0;
        }
      }
    }
  }
  End_Read_Structure();
  return result;
}
