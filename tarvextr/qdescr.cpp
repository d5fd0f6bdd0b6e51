/*
 * Fills section descriptors and works out main dimensions and area for three plate shapes. Each
 * setter first puts the descriptor back to its defaults, then writes its own fields; dimensions
 * pass from the dialog record through Store into the start and end arrays.
 * Get_Descriptor_Hauptwerte reads the start array by index, so its indices and those in Store have
 * to change together. The profile mode is state of the whole process and is cleared by a
 * registered reset.
 */
#include "tarvextr/qdescr.h"

#include <cstring>

#include "platform/vukstate.h"

namespace {

constexpr int kPileBuilderWord = 122910;
// π/4, the factor of the circle area π/4·d².
constexpr double kQuarterPi = 0.785398163397448279;

// Indices of the dialog record.
enum { kH, kB, kS, kT, kBo, kBu, kCo, kCu, kTo, kTu };

struct QdescrState {
  int builder_word = 0;
  int database_flag = 0;
  void Reset() { *this = QdescrState{}; }
};
QdescrState g_state;
// The constant exists so that its initialiser runs and registers the reset.
const int kRegistered = Register_State_Reset([] { g_state.Reset(); });

// Sorts the dialog values into the order of the kind. Slots that a case does not name keep their
// old content, such as d[3] for kind 12; after a setter's reset they are 0.
void Store(int kind, const double* g, double* d) {
  switch (kind) {
    case 7:
      d[0] = g[kT], d[1] = g[kS], d[2] = g[kB], d[3] = g[kH], d[4] = g[kCo];
      break;
    case 8:
      d[0] = g[kH], d[1] = g[kBo], d[2] = g[kBu], d[3] = g[kS], d[4] = g[kTo], d[5] = g[kTu], d[6] = g[kCo],
      d[7] = g[kCu];
      break;
    case 9:
      d[0] = g[kH], d[1] = g[kBo], d[2] = g[kS], d[3] = g[kTo], d[4] = g[kTu], d[5] = g[kCo], d[6] = g[kCu];
      break;
    case 10:
      d[0] = g[kH], d[1] = g[kS];
      break;
    case 11:
      d[0] = g[kS];
      break;
    case 12:
      // Here t_u comes before t_o, the reverse of kind 8.
      d[0] = g[kH], d[1] = g[kBo], d[2] = g[kBu], d[4] = g[kTu], d[5] = g[kTo], d[6] = g[kS];
      break;
    default:
      // Takes the kinds without a case of their own, among them 0, 1 and 6, whose area code
      // expects t in d[5] and s in d[6].
      d[0] = g[kH], d[1] = g[kB], d[5] = g[kT], d[6] = g[kS];
      break;
  }
}

// Keeps a negative size from adding negative area; NaN also gives 0, since the comparison fails.
double Positive(double v) { return v > 0.0 ? v : 0.0; }

}  // namespace

int Init_Querschnitt_Descriptor(Querschnitt_Descriptor* desc) {
  (void)kRegistered;
  // The old content is overwritten without being read, so raw memory is fine here, but a held
  // import reference is not given back.
  if (!desc) return 0;
  *desc = Querschnitt_Descriptor{};
  desc->kind = 0;
  desc->material = 5;
  desc->caller_code = 110;
  desc->series = 5;
  desc->series_pos = 32;
  desc->profile_index = 311;
  desc->reserved_c = 7319;
  desc->extra[0] = 180.0;
  desc->extra[1] = 1.0;
  std::strcpy(desc->name, "IPE300");
  return 1;
}

namespace {
void Reset_For_Set(Querschnitt_Descriptor* desc, int material, int caller_code) {
  // The reference has to be dropped before the defaults clear the pointer. The descriptor must
  // therefore have been initialised once before any setter sees it.
  if (desc->import_entry) --desc->import_entry->refcount;
  Init_Querschnitt_Descriptor(desc);
  desc->material = material;
  desc->caller_code = caller_code;
}
}  // namespace

int Set_Descriptor_Profil(Querschnitt_Descriptor* desc, int material, int caller_code, const char* name) {
  if (!desc) return 0;
  Reset_For_Set(desc, material, caller_code);
  if (name) {
    // strncpy writes no terminator for names of 36 or more characters, so the next line sets it
    // and 35 remain. The reset has already overwritten desc->name, so name must not point there.
    std::strncpy(desc->name, name, sizeof desc->name);
    desc->name[sizeof desc->name - 1] = '\0';
    // The dimensions of a table profile come from the profile database,
    // which is not part of the program yet.
    std::memset(desc->start, 0, sizeof desc->start);
    std::memset(desc->end, 0, sizeof desc->end);
  }
  return 1;
}

int Set_Descriptor_Parametric(Querschnitt_Descriptor* desc, int material, int caller_code, int kind, int tapered,
                              const Querschnitt_Abmessungen* start, const Querschnitt_Abmessungen* end) {
  if (!desc) return 0;
  Reset_For_Set(desc, material, caller_code);
  desc->kind = kind;
  desc->parametric = 1;
  desc->tapered = tapered != 0;
  // Kind, parametric and tapered have to be set by now, because the storing reads them. If either
  // record is missing, the dimensions stay 0.
  if (start && end) Put_Descriptor_Abmessungen(desc, start, end);
  return 1;
}

void Put_Descriptor_Abmessungen(Querschnitt_Descriptor* desc, const Querschnitt_Abmessungen* start,
                                const Querschnitt_Abmessungen* end) {
  if (!desc || !start) return;
  // Without the parametric flag the layout of kind 0 is used, whatever kind says.
  const int kind = desc->parametric ? desc->kind : 0;
  Store(kind, start->values, desc->start);
  // A tube, kind 6, gets its start dimensions at both ends even when tapered.
  if (desc->tapered && end && kind != 6)
    Store(kind, end->values, desc->end);
  else
    std::memcpy(desc->end, desc->start, sizeof desc->end);
}

void Default_Querschnitt_Abmessungen(Querschnitt_Abmessungen* out) {
  if (!out) return;
  static constexpr double kDefaults[10] = {20, 10, 1, 1, 10, 10, 2, 2, 1, 1};
  std::memcpy(out->values, kDefaults, sizeof kDefaults);
}

void Set_Profil_Mode_Pfahl() {
  g_state.builder_word = kPileBuilderWord;
  g_state.database_flag = 1;
}

int Get_Profil_Mode() { return g_state.builder_word; }

int Get_Descriptor_Hauptwerte(const Querschnitt_Descriptor* desc, Querschnitt_Hauptwerte* out) {
  if (!out) return 0;
  *out = Querschnitt_Hauptwerte{};
  if (!desc || !desc->parametric) return 0;
  const double* d = desc->start;
  switch (desc->kind) {
    case 0: {  // I: two flanges b x t, the web between them
      // With the default dialog record (h 20, b 10, s 1, t 1) the area is 2·10·1 + (20 - 2)·1 = 38
      // cm².
      out->h = d[0], out->b = d[1], out->t_f = d[5], out->t_w = d[6];
      out->A = 2.0 * Positive(out->b) * Positive(out->t_f) +
               Positive(out->h - 2.0 * out->t_f) * Positive(out->t_w);
      return 1;
    }
    case 1: {  // rectangular hollow: walls along b of t_f, walls along h of t_w
      // The same record gives 2·10·1 + 2·18·1 = 56 cm², as the web height counts twice.
      out->h = d[0], out->b = d[1], out->t_f = d[5], out->t_w = d[6];
      out->A = 2.0 * Positive(out->b) * Positive(out->t_f) +
               2.0 * Positive(out->h - 2.0 * out->t_f) * Positive(out->t_w);
      return 1;
    }
    case 6: {  // round tube
      out->h = out->b = d[0];
      out->t_f = out->t_w = d[5];
      // For diameter 20 and wall 1 the inner diameter is 18 and the area π/4·(400 - 324) = 59.69
      // cm². A wall thicker than the radius leaves 0 and so a full circle.
      const double inner = Positive(out->h - 2.0 * out->t_f);
      out->A = kQuarterPi * (Positive(out->h) * Positive(out->h) - inner * inner);
      return 1;
    }
    default:
      return 0;
  }
}
