/*
 * Manages the aux part of single and line load records, reads and writes the records as text
 * lines, and turns them into component vectors for the calculation. Two pairs of operation tables
 * offer the same load types in a long format, with picture and value lines, and a short one-line
 * format. For the calculation a picture number is first mapped to its base picture, which decides
 * load code, components and signs; the shifted variants then move the result from its offset point
 * to the axis. Convention and gravity are shared module state, and self-weight conversion reads
 * the gravity set there.
 */
#include "bexalib/loadutil.h"

#include <cmath>
#include <cstring>

#include "bexacalc/grbcalc.h"
#include "bexalib/load_internal.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "bexalib/system0.h"
#include "itools/ombu.h"
#include "itools/textfile.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"

namespace {

constexpr const char* kLoadutilSource = "bexalib/loadutil";
constexpr double kLoadutilPi = 3.14159265358979323846;

// A fresh object holds the defaults, so Reset only has to assign one.
struct Load_State {
  int convention = 1;
  Gravity gravity{kGravityAlongAxis, {0.0, 0.0, 0.0}};
  void Reset() { *this = Load_State{}; }
};
Load_State g_load;
// Runs during static initialisation, after g_load, which is defined above it in the same file. The
// callback puts convention and gravity back to their defaults.
const int kLoadutilRegistered = Register_State_Reset([] { g_load.Reset(); });

// The combined word of the file: flags above the slot's 8 bits.
int Combined_Word(int flags, int slot) { return flags * 256 + slot; }
// Undoes Combined_Word as long as the slot lies in 0..255: flags 2 and slot 3 give 515, which
// splits into 3 and 2 again.
void Split_Combined(int combined, int* slot, int* flags) {
  *slot = combined & 0xFF;
  *flags = combined >> 8;
}

// The object field is written even for NULL, while load case and action keep their values then. An
// object without load case clears the load case field but leaves the action field alone.
void Link_To_Object(Lastobjekt* object, Lastobjekt** obj_field, Lastfall** lc_field, Einwirkung** act_field) {
  *obj_field = object;
  if (!object) return;
  *lc_field = object->load_case;
  if (*lc_field) *act_field = (*lc_field)->action;
}

// Reads the rest of the current line (at most 99 characters).
bool Read_Rest(FILE* file, char* rest) {
  // Emptied first so that a later sscanf finds a terminated string. Reading the rest also moves
  // the file on to the next line, where the value lines begin.
  rest[0] = '\0';
  return std::fgets(rest, 100, file) != nullptr;
}

bool Write_Doubles(FILE* file, const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (Vuk_Fprintf(file, " %lf", v[i]) < 0) return false;
  return Vuk_Fprintf(file, "\n") >= 0;
}

}  // namespace

// --- Convention ---------------------------------------------------------------

int Get_Load_Convention() {
  (void)kLoadutilRegistered;
  return g_load.convention;
}
void Set_Load_Convention(int convention) { g_load.convention = convention; }

// Folds the second numbering onto the first: 7..12 become 1..6 and 16..18 become 13..15, so 17
// gives 14. Other numbers, unknown ones included, pass through unchanged. The stored convention
// plays no part.
int Map_Einzellast_Picture(int picture) {
  if (picture >= 7 && picture <= 12) return picture - 6;
  if (picture >= 16 && picture <= 18) return picture - 3;
  return picture;
}

// 23..44 become 1..22 and 45..63 become 64..82; picture 27 is thus the trapezoidal 5, and 45
// becomes 64. The conversion below tests mapped numbers only.
int Map_Linienlast_Picture(int picture) {
  if (picture >= 23 && picture <= 44) return picture - 22;
  if (picture >= 45 && picture <= 63) return picture + 19;
  return picture;
}

// --- Auxiliary records --------------------------------------------------------

SingleLoad_Aux* Create_SingleLoad_Aux(Einzellast* record) {
  if (!record) return nullptr;
  auto* aux = static_cast<SingleLoad_Aux*>(Mem_Alloc(kLoadutilSource, __LINE__, "null", sizeof(SingleLoad_Aux)));
  if (!aux) return nullptr;
  // The aux must hang on the record before the reset, which reaches it through the record. An aux
  // already there is not released, so call this on a record without one.
  record->aux = aux;
  Reset_SingleLoad_Aux(record);
  return aux;
}

Einzellast* Reset_SingleLoad_Aux(Einzellast* record) {
  if (record && record->aux) {
    *record->aux = SingleLoad_Aux{};
    // The assignment above clears the owner too, so it has to be set again afterwards.
    record->aux->owner = record;
  }
  return record;
}

// Copies the contents into the target's own aux and never shares the pointer. A target without aux
// stays as it is; a source without aux resets the target to defaults.
Einzellast* Copy_SingleLoad_Aux(const Einzellast* source, Einzellast* target) {
  if (!target || !target->aux) return target;
  if (!source || !source->aux) return Reset_SingleLoad_Aux(target);
  *target->aux = *source->aux;
  target->aux->owner = target;
  return target;
}

void Free_SingleLoad_Aux(Einzellast* record) {
  if (!record || !record->aux) return;
  Mem_Free(kLoadutilSource, __LINE__, "null", record->aux);
  // Clearing the pointer makes a second call do nothing.
  record->aux = nullptr;
}

LineLoad_Aux* Create_LineLoad_Aux(Linienlast* record) {
  if (!record) return nullptr;
  auto* aux = static_cast<LineLoad_Aux*>(Mem_Alloc(kLoadutilSource, __LINE__, "null", sizeof(LineLoad_Aux)));
  if (!aux) return nullptr;
  record->aux = aux;
  Reset_LineLoad_Aux(record);
  return aux;
}

// Besides the aux this changes the record itself: kind goes to kFormPartial. Copying from a source
// without aux ends here too and so changes the target's kind, whereas a normal copy leaves it
// alone.
Linienlast* Reset_LineLoad_Aux(Linienlast* record) {
  if (record && record->aux) {
    *record->aux = LineLoad_Aux{};
    record->aux->owner = record;
    record->kind = kFormPartial;
  }
  return record;
}

Linienlast* Copy_LineLoad_Aux(const Linienlast* source, Linienlast* target) {
  if (!target || !target->aux) return target;
  if (!source || !source->aux) return Reset_LineLoad_Aux(target);
  *target->aux = *source->aux;
  target->aux->owner = target;
  return target;
}

void Free_LineLoad_Aux(Linienlast* record) {
  if (!record || !record->aux) return;
  Mem_Free(kLoadutilSource, __LINE__, "null", record->aux);
  record->aux = nullptr;
}

// Cuts the piece between the fractions t1 and t2 out of a linear course. With start 2, end 10, t1
// = 0.25 and t2 = 0.75 the new start is 0.75 * 2 + 0.25 * 10 = 4 and the new end 8. Only the aux
// is changed; start_x and length of the target are left to the caller.
void Copy_LineLoad_Aux_Part(const Linienlast* source, Linienlast* target, double t1, double t2) {
  if (!target || !target->aux) return;
  if (!source || !source->aux) {
    Reset_LineLoad_Aux(target);
    return;
  }
  // Without the local copy a shared aux would have its start overwritten before the new end is
  // computed from it.
  const LineLoad_Aux from = *source->aux;  // source and target may share it
  *target->aux = from;
  target->aux->owner = target;
  for (int i = 0; i < 12; ++i) {
    // Tested for exactly 0 and 1, so an end that is not cut keeps its copied values without
    // rounding.
    if (t1 != 0.0) target->aux->start[i] = (1.0 - t1) * from.start[i] + t1 * from.end[i];
    if (t2 != 1.0) target->aux->end[i] = (1.0 - t2) * from.start[i] + t2 * from.end[i];
  }
}

// --- Load types -------------------------------------------------------------

void* Create_Einzellast_Payload(void* load_object) {
  Einzellast* r = Create_Einzellast_Object();
  // With a NULL load object, load case and action stay as the record's creation left them.
  Link_To_Object(static_cast<Lastobjekt*>(load_object), &r->object, &r->load_case, &r->action);
  return r;
}

void* Create_Linienlast_Payload(void* load_object) {
  Linienlast* r = Create_Linienlast_Object();
  Link_To_Object(static_cast<Lastobjekt*>(load_object), &r->object, &r->load_case, &r->action);
  return r;
}

// The aux goes first because it is reached through the record. The table argument is ignored, so
// the readers can pass nullptr on their failure path.
void Free_Einzellast_Payload(void* record, const Einw_Type_Ops*) {
  auto* r = static_cast<Einzellast*>(record);
  if (!r) return;
  Free_SingleLoad_Aux(r);
  Destroy_Einzellast_Object(r);
}

void Free_Linienlast_Payload(void* record, const Einw_Type_Ops*) {
  auto* r = static_cast<Linienlast*>(record);
  if (!r) return;
  Free_LineLoad_Aux(r);
  Destroy_Linienlast_Object(r);
}

// Reads the long format: five numbers, then up to four words on the same line, then six loads and
// six geometry values if the picture word is not 0. The caller gets either a complete, linked
// record or NULL; after a failure the file position is not put back.
void* Read_Einzellast(FILE* file, void* load_object) {
  if (!file) return nullptr;
  Einzellast* r = Create_Einzellast_Object();
  char rest[100];
  // scanf accepts "nan" and "inf" for %lf, hence the separate finite check. It runs only after all
  // five numbers were read.
  bool ok = std::fscanf(file, "%d%lf%lf%lf%lf", &r->section, &r->local_x, &r->value1, &r->value2,
                        &r->global_x) == 5 &&
            All_Finite(r->local_x, r->value1, r->value2, r->global_x) && Read_Rest(file, rest);
  int words[4] = {0, 0, 0, 0};
  if (ok) {
    // Shorter rests leave the missing words 0.
    std::sscanf(rest, " %d%d%d%d", &words[0], &words[1], &words[2], &words[3]);
    r->kind = words[0];
    Split_Combined(words[1], &r->slot, &r->flags);
    if (r->aux) {
      r->aux->picture = words[2];
      r->aux->side = words[3];
      // Picture 0 has no value lines, so reading on here would swallow the next record.
      if (words[2] != 0) ok = Read_Doubles(file, r->aux->load, 6) == 6 && Read_Doubles(file, r->aux->geometry, 6) == 6;
    }
  }
  if (!ok) {
    Free_Einzellast_Payload(r, nullptr);
    return nullptr;
  }
  // Linked only after everything was read, so a rejected record never refers to the load object.
  Link_To_Object(static_cast<Lastobjekt*>(load_object), &r->object, &r->load_case, &r->action);
  return r;
}

// Works like Read_Einzellast, but with eight leading numbers, three words and no side. A nonzero
// picture is followed by twelve start and twelve end values, which the writer spreads over four
// lines of six.
void* Read_Linienlast(FILE* file, void* load_object) {
  if (!file) return nullptr;
  Linienlast* r = Create_Linienlast_Object();
  char rest[100];
  bool ok = std::fscanf(file, "%d%d%lf%lf%lf%lf%lf%lf", &r->start, &r->end, &r->a, &r->b, &r->q1, &r->q2,
                        &r->start_x, &r->length) == 8 &&
            All_Finite(r->a, r->b, r->q1, r->q2, r->start_x, r->length) && Read_Rest(file, rest);
  int words[3] = {0, 0, 0};
  if (ok) {
    std::sscanf(rest, " %d%d%d", &words[0], &words[1], &words[2]);
    r->kind = words[0];
    Split_Combined(words[1], &r->slot, &r->flags);
    if (r->aux) {
      r->aux->picture = words[2];
      if (words[2] != 0) ok = Read_Doubles(file, r->aux->start, 12) == 12 && Read_Doubles(file, r->aux->end, 12) == 12;
    }
  }
  if (!ok) {
    Free_Linienlast_Payload(r, nullptr);
    return nullptr;
  }
  Link_To_Object(static_cast<Lastobjekt*>(load_object), &r->object, &r->load_case, &r->action);
  return r;
}

int Write_Einzellast(FILE* file, void* record, const Einw_Type_Ops*) {
  const auto* r = static_cast<const Einzellast*>(record);
  if (!file || !r) return 0;
  // A record without aux is written as picture 0 and side 0.
  const int picture = r->aux ? r->aux->picture : 0;
  const int side = r->aux ? r->aux->side : 0;
  if (Vuk_Fprintf(file, "%d %lf %lf %lf %lf %d %d %d %d\n", r->section, r->local_x, r->value1, r->value2,
                  r->global_x, r->kind, Combined_Word(r->flags, r->slot), picture, side) < 0)
    return 0;
  // A load without picture has its first line only, so it reads back as it is.
  if (picture == 0) return 1;
  // The aux exists here, since a nonzero picture can only have come from it.
  return Write_Doubles(file, r->aux->load, 6) && Write_Doubles(file, r->aux->geometry, 6) ? 1 : 0;
}

// The field order must match Read_Linienlast: the eight numbers, then kind, combined word and
// picture as the rest of the line.
int Write_Linienlast(FILE* file, void* record, const Einw_Type_Ops*) {
  const auto* r = static_cast<const Linienlast*>(record);
  if (!file || !r) return 0;
  const int picture = r->aux ? r->aux->picture : 0;
  if (Vuk_Fprintf(file, "%d %d %lf %lf %lf %lf %lf %lf %d %d %d\n", r->start, r->end, r->a, r->b, r->q1, r->q2,
                  r->start_x, r->length, r->kind, Combined_Word(r->flags, r->slot), picture) < 0)
    return 0;
  if (picture == 0) return 1;
  return Write_Doubles(file, r->aux->start, 6) && Write_Doubles(file, r->aux->start + 6, 6) &&
                 Write_Doubles(file, r->aux->end, 6) && Write_Doubles(file, r->aux->end + 6, 6)
             ? 1
             : 0;
}

// Long format. Type code, then create, free, read and write; the last two entries stay empty.
const Einw_Type_Ops Einzellast_Type_Ops = {kLoadTypeEinzellast, Create_Einzellast_Payload,
                                           Free_Einzellast_Payload, Read_Einzellast,
                                           Write_Einzellast, nullptr, nullptr};
const Einw_Type_Ops Linienlast_Type_Ops = {kLoadTypeLinienlast, Create_Linienlast_Payload,
                                           Free_Linienlast_Payload, Read_Linienlast,
                                           Write_Linienlast, nullptr, nullptr};

// --- Short-line load types ----------------------------------------------------

namespace {

void Destroy_Einzellast_Payload(void* record, const Einw_Type_Ops*) {
  Destroy_Einzellast_Object(static_cast<Einzellast*>(record));
}

void Destroy_Linienlast_Payload(void* record, const Einw_Type_Ops*) {
  Destroy_Linienlast_Object(static_cast<Linienlast*>(record));
}

// Gives the typed creator the void* signature that the table entry requires.
void* Create_Einzellast_For_Object(void* load_object) {
  return Create_Einzellast_For_Lastobjekt(static_cast<Lastobjekt*>(load_object));
}

void* Create_Linienlast_For_Object(void* load_object) {
  return Create_Linienlast_For_Lastobjekt(static_cast<Lastobjekt*>(load_object));
}

}  // namespace

// The short format ends with the combined word. Picture, side and value lines are not read, so the
// aux stays as the creation left it.
void* Read_Einzellast_Short(FILE* file, void* load_object) {
  if (!file) return nullptr;
  Einzellast* r = Create_Einzellast_Object();
  char rest[100];
  if (std::fscanf(file, "%d%lf%lf%lf%lf", &r->section, &r->local_x, &r->value1, &r->value2, &r->global_x) != 5 ||
      !All_Finite(r->local_x, r->value1, r->value2, r->global_x) || !Read_Rest(file, rest)) {
    Destroy_Einzellast_Object(r);
    return nullptr;
  }
  // Kind word and combined word; what the rest lacks stays 0.
  int words[2] = {0, 0};
  // Further words are ignored. The first line of a long record would be accepted as well, but its
  // value lines would remain in the file.
  std::sscanf(rest, " %d%d", &words[0], &words[1]);
  r->kind = words[0];
  Split_Combined(words[1], &r->slot, &r->flags);
  Link_To_Object(static_cast<Lastobjekt*>(load_object), &r->object, &r->load_case, &r->action);
  return r;
}

// Unlike in the long format, kind stands at the front of the line and is mandatory; only the
// combined word may be missing and then counts as 0.
void* Read_Linienlast_Short(FILE* file, void* load_object) {
  if (!file) return nullptr;
  Linienlast* r = Create_Linienlast_Object();
  char rest[100];
  if (std::fscanf(file, " %d%d%d%lf%lf%lf%lf%lf%lf", &r->kind, &r->start, &r->end, &r->a, &r->b, &r->q1, &r->q2,
                  &r->start_x, &r->length) != 9 ||
      !All_Finite(r->a, r->b, r->q1, r->q2, r->start_x, r->length) || !Read_Rest(file, rest)) {
    Destroy_Linienlast_Object(r);
    return nullptr;
  }
  int combined = 0;
  std::sscanf(rest, " %d", &combined);
  Split_Combined(combined, &r->slot, &r->flags);
  Link_To_Object(static_cast<Lastobjekt*>(load_object), &r->object, &r->load_case, &r->action);
  return r;
}

int Write_Einzellast_Short(FILE* file, void* record, const Einw_Type_Ops*) {
  const auto* r = static_cast<const Einzellast*>(record);
  if (!file || !r) return 0;
  return Vuk_Fprintf(file, "%d %lf %lf %lf %lf %d %d\n", r->section, r->local_x, r->value1, r->value2, r->global_x,
                     r->kind, Combined_Word(r->flags, r->slot)) < 0
             ? 0
             : 1;
}

// Writes kind first, in the order Read_Linienlast_Short expects. Picture and aux values are not
// part of this format.
int Write_Linienlast_Short(FILE* file, void* record, const Einw_Type_Ops*) {
  const auto* r = static_cast<const Linienlast*>(record);
  if (!file || !r) return 0;
  return Vuk_Fprintf(file, "%d %d %d %lf %lf %lf %lf %lf %lf %d\n", r->kind, r->start, r->end, r->a, r->b, r->q1,
                     r->q2, r->start_x, r->length, Combined_Word(r->flags, r->slot)) < 0
             ? 0
             : 1;
}

// Has the same type code as Einzellast_Type_Ops, so the code alone does not tell which line format
// applies; whoever picks the table decides that.
const Einw_Type_Ops Einzellast_Short_Type_Ops = {kLoadTypeEinzellast, Create_Einzellast_For_Object,
                                                 Destroy_Einzellast_Payload, Read_Einzellast_Short,
                                                 Write_Einzellast_Short, nullptr, nullptr};
const Einw_Type_Ops Linienlast_Short_Type_Ops = {kLoadTypeLinienlast, Create_Linienlast_For_Object,
                                                 Destroy_Linienlast_Payload, Read_Linienlast_Short,
                                                 Write_Linienlast_Short, nullptr, nullptr};

// --- Calculation loads ---------------------------------------------------------

Gravity* Gravity_Direction() {
  (void)kLoadutilRegistered;
  // Points into the module state: a change made through it takes effect at the next self-weight
  // conversion, and the state reset overwrites it in place.
  return &g_load.gravity;
}

// Gives one straight piece of the load per call, with positions, offsets and components at both
// ends. A trapezoidal load has parts 0 to 2, the others only part 0; a part beyond that returns 0.
// On 0 some outputs may already be written and must not be used.
int Linienlast_To_Calc_Load(const Linienlast* record, int* code, double* xa, double* start_offset,
                            double* start_values, double* xe, double* end_offset, double* end_values,
                            int part) {
  if (part < 0 || !record || !record->aux || !code || !xa || !start_offset || !start_values || !xe ||
      !end_offset || !end_values)
    return 0;
  const LineLoad_Aux& aux = *record->aux;
  const int p = Map_Linienlast_Picture(aux.picture);
  *xa = record->start_x;
  *xe = record->start_x + record->length;
  for (int i = 0; i < kCalcComponents; ++i) start_values[i] = end_values[i] = 0.0;
  for (int i = 0; i < 3; ++i) start_offset[i] = end_offset[i] = 0.0;

  const bool trapez = p == 5 || p == 14;
  int parts = 1;
  if ((p >= 1 && p <= 19) || p == 64) {
    *code = kCalcLoadForce;
    if (trapez) parts = 3;
  } else if (p == 20) {
    *code = kCalcLoadSelfWeight;
  } else if (p == 21 || p == 22) {
    *code = kCalcLoadTemperature;
  } else if (p >= 65 && p <= 82) {
    *code = kCalcLoadPredeformation;
  } else {
    return 0;
  }
  if (part >= parts) return 0;

  double v1 = 0.0, v2 = 0.0, f1 = 0.0, f2 = 0.0;
  if (*code != kCalcLoadPredeformation) {
    v1 = aux.start[0];
    v2 = aux.end[0];
    // Tested before the trapezoid branch zeroes an end, so an empty trapezoid yields none of its
    // three parts.
    if (v1 == 0.0 && v2 == 0.0) return 0;
    // With x from 1 to 4, a = 1, b = 0.5 and 4 at both ends, part 0 runs from 1 to 2 rising from 0
    // to 4, part 1 from 2 to 3.5 at 4, and part 2 from 3.5 to 4 falling to 0.
    if (trapez) {
      if (part == 0) {
        *xe = *xa + record->a;
        v1 = 0.0;
      } else if (part == 1) {
        *xa += record->a;
        *xe -= record->b;
      } else {
        *xa = *xe - record->b;
        v2 = 0.0;
      }
    }
  } else {
    v1 = aux.start[0];
    v2 = aux.end[0];
    bool ratio = false;
    if (p <= 80) {
      // Pictures 65..72 and 73..80 repeat the same eight cases: 67 gives group 2, a ratio, and 77
      // gives group 4, none.
      const int group = (p - 65) % 8;  // 0, 1, 4, 5: mm and percent; 2, 3, 6, 7: ratios
      ratio = group == 2 || group == 3 || group == 6 || group == 7;
      const double sign = p <= 72 ? -1.0 : 1.0;  // across X the rotation turns the other way
      // Rotations are wanted per thousand: 1 percent is 10. Ratios are converted further below
      // instead.
      const double scale = ratio ? 1.0 : 10.0;
      f1 = sign * scale * aux.start[3];
      f2 = sign * scale * aux.end[3];
    } else if (p == 81) {
      const double r1 = aux.start[1] * kLoadutilPi / 180.0, r2 = aux.end[1] * kLoadutilPi / 180.0;
      // atan2 of sine and cosine brings the angle into -pi..pi before scaling: 270 degrees becomes
      // -90 degrees, about -1570.8.
      f1 = 1000.0 * std::atan2(std::sin(r1), std::cos(r1));
      f2 = 1000.0 * std::atan2(std::sin(r2), std::cos(r2));
    } else {
      f1 = aux.start[1];
      f2 = aux.end[1];
      ratio = true;
    }
    // A ratio 1:n is stored as n. With a length of 4 m, n = 500 gives a displacement of 1000 * 4 /
    // 500 = 8 mm, and a rotation with n = 200 gives 5 per thousand. Zero means no share and must
    // not be divided by.
    if (ratio) {
      const double l = record->length;
      if (v1 != 0.0) v1 = 1000.0 * l / v1;
      if (v2 != 0.0) v2 = 1000.0 * l / v2;
      if (f1 != 0.0) f1 = 1000.0 / f1;
      if (f2 != 0.0) f2 = 1000.0 / f2;
    }
    if (v1 == 0.0 && v2 == 0.0 && f1 == 0.0 && f2 == 0.0) return 0;
  }

  // Offsets and angle come from the start values and apply to both ends.
  const double o1 = aux.start[6], o2 = aux.start[7];
  const double alpha = aux.start[10] * kLoadutilPi / 180.0;
  const double c = std::cos(alpha), s = std::sin(alpha);
  const auto offsets = [&] {
    start_offset[2] = end_offset[2] = o1;
    start_offset[1] = end_offset[1] = o2;
  };
  double* v[2] = {start_values, end_values};
  const double q[2] = {v1, v2};
  const double f[2] = {f1, f2};
  for (int e = 0; e < 2; ++e) {
    // Main direction is component 2; at 90 degrees the whole load lies in component 1. The next
    // group starts from component 1 and turns into negative component 2.
    if (p >= 1 && p <= 9) {
      v[e][2] = q[e] * c;
      v[e][1] = q[e] * s;
    } else if (p >= 10 && p <= 18) {
      v[e][1] = q[e] * c;
      v[e][2] = -q[e] * s;
    } else if (p == 19) {
      v[e][0] = -q[e];
    } else if (p == 64) {
      v[e][3] = -q[e];
    } else if (p == 20) {
      const Gravity& g = g_load.gravity;
      if (g.mode == kGravityAlongAxis) {
        v[e][0] = -q[e];
      } else {
        // The gravity vector's third value goes to the axial component: g = (0, 0, 1) gives the
        // same result as the along-axis mode.
        v[e][0] = -g.g[2] * q[e];
        v[e][1] = g.g[1] * q[e];
        v[e][2] = g.g[0] * q[e];
      }
    } else if (p == 21 || p == 22) {
      // Here the two stored offsets are the depths at start and end. The start value is the
      // uniform part and the end value the difference, both used at either end: 15 over a depth of
      // 0.4 gives a gradient of 37.5. A depth of 0 or less gives no gradient.
      const double depth = e == 0 ? o1 : o2;
      const double k = depth > 0.0 ? v2 / depth : 0.0;
      v[e][0] = v1;
      if (p == 21) {
        v[e][4] = k * c;
        v[e][5] = -k * s;
      } else {
        v[e][5] = k * c;
        v[e][4] = k * s;
      }
    } else if (p >= 65 && p <= 72) {
      v[e][2] = q[e] * c;
      v[e][1] = q[e] * s;
      v[e][4] = f[e] * c;
      v[e][5] = -f[e] * s;
    } else if (p >= 73 && p <= 80) {
      v[e][1] = q[e] * c;
      v[e][2] = -q[e] * s;
      v[e][5] = f[e] * c;
      v[e][4] = f[e] * s;
    } else {
      v[e][3] = -f[e];
    }
  }
  // The other load codes keep zero offsets; for temperature these fields were already used as
  // depths.
  if ((p >= 1 && p <= 19) || p == 64) offsets();
  return 1;
}

int Einzellast_To_Calc_Load(const Einzellast* record, int* code, double* x, int* side, double* offset,
                            double* values) {
  // Aux side 1 is passed on as 2, any other value as 1.
  if (!record || !record->aux || !code || !x || !side || !offset || !values) return 0;
  const SingleLoad_Aux& aux = *record->aux;
  const int p = Map_Einzellast_Picture(aux.picture);
  *x = record->global_x;
  *side = aux.side == 1 ? 2 : 1;
  for (int i = 0; i < kCalcComponents; ++i) values[i] = 0.0;
  for (int i = 0; i < 3; ++i) offset[i] = 0.0;
  // Unlisted pictures, 0 among them, give no load, though the code is still set.
  switch (p) {
    case 1: case 2: case 3: case 20: *code = kCalcLoadForce; break;
    case 4: case 5: case 6: case 21: *code = kCalcLoadStuev; break;
    case 13: case 14: case 15: case 22: *code = kCalcLoadJump; break;
    default: *code = kCalcLoadForce; return 0;
  }
  const double alpha = aux.geometry[4] * kLoadutilPi / 180.0;
  const double c = std::cos(alpha), s = std::sin(alpha);
  // General pictures 20 to 22 take all six components and turn the two cross pairs by the angle;
  // at 90 degrees load[2] moves wholly into component 1. There is no zero test, so an empty
  // general load still returns 1.
  if (p >= 20) {
    const double* l = aux.load;
    values[0] = l[0];
    values[1] = l[1] * c + l[2] * s;
    values[2] = l[2] * c - l[1] * s;
    values[3] = l[3];
    values[4] = l[4] * c + l[5] * s;
    values[5] = l[5] * c - l[4] * s;
    offset[1] = aux.geometry[0];
    offset[2] = aux.geometry[1];
    return 1;
  }
  const double f = aux.load[0], m = aux.load[3];
  if (f == 0.0 && m == 0.0) return 0;
  // Geometry 0 and 1 go to offsets 2 and 1 here, the other way round than for the general pictures
  // above.
  offset[2] = aux.geometry[0];
  offset[1] = aux.geometry[1];
  if (p == 1 || p == 4 || p == 13) {
    values[2] = f * c;
    values[1] = f * s;
    values[4] = m * c;
    values[5] = -m * s;
  } else if (p == 2 || p == 5 || p == 14) {
    values[1] = f * c;
    values[2] = -f * s;
    values[5] = m * c;
    values[4] = m * s;
  } else {
    // The axial pictures turn the sign of force and moment and ignore the angle.
    values[0] = -f;
    values[3] = -m;
  }
  return 1;
}

namespace {

// The components acting at the offset point moved onto the axis point: a
// force by the lever arm from the axis to the offset point, a deformation of
// the offset point into the axis point's.
void Loadutil_Move_To_Axis(const double* offset, const double* values, bool deformation, double* out) {
  // Starts at zero, so a component the shift does not write comes out as 0.
  double moved[kCalcComponents] = {};
  if (deformation) {
    Shift_Displacement_Vector(offset, 0.0, values, moved);
  } else {
    // The shift moves a force to the point at +lever from where it acts.
    const double lever[3] = {-offset[0], -offset[1], -offset[2]};
    Shift_Force_Vector(lever, 0.0, values, moved, nullptr, kCalcComponents);
  }
  // The shift routines answer the moved vector with its sign turned.
  for (int i = 0; i < kCalcComponents; ++i) out[i] = -moved[i];
}

}  // namespace

int Linienlast_To_Calc_Load_Shifted(const Linienlast* record, int* code, double* xa, double* start_values,
                                    double* xe, double* end_values, int part) {
  if (!start_values || !end_values) return 0;
  double start_offset[3], end_offset[3], start[kCalcComponents], end[kCalcComponents];
  const int made = Linienlast_To_Calc_Load(record, code, xa, start_offset, start, xe, end_offset, end, part);
  for (int i = 0; i < kCalcComponents; ++i) start_values[i] = end_values[i] = 0.0;
  // The result has to be tested first, because on 0 the code may be unset or its pointer NULL. A
  // predeformation is not moved: it returns 1 with both value arrays zero.
  if (!made || *code == kCalcLoadPredeformation) return made;
  Loadutil_Move_To_Axis(start_offset, start, false, start_values);
  Loadutil_Move_To_Axis(end_offset, end, false, end_values);
  return made;
}

int Einzellast_To_Calc_Load_Shifted(const Einzellast* record, int* code, double* x, int* side, double* values) {
  if (!values) return 0;
  double offset[3], at_offset[kCalcComponents];
  const int made = Einzellast_To_Calc_Load(record, code, x, side, offset, at_offset);
  // Cleared before the return below, so a caller that ignores the result finds zeros.
  for (int i = 0; i < kCalcComponents; ++i) values[i] = 0.0;
  if (!made) return 0;
  // Codes 1, 3, 4 and 5 are deformations; 0 and 2 forces.
  const bool deformation = *code == 1 || *code == 3 || *code == 4 || *code == 5;
  Loadutil_Move_To_Axis(offset, at_offset, deformation, values);
  return made;
}

Lastobjekt* Add_Einzellast_From_Desc(const Einzellast_Desc* desc, Lastfall* load_case) {
  Einzellast* r = Create_Einzellast_Object();
  r->load_case = load_case;
  // The record is handed over together with its deleter; after a failed append it is not touched
  // again here.
  Lastobjekt* object = load_internal::Append_Load(r, &Einzellast_Type_Ops, load_case,
                                                 [](void* p) { Free_Einzellast_Payload(p, nullptr); });
  if (!object) return nullptr;
  r->object = object;
  if (r->aux) {
    SingleLoad_Aux& aux = *r->aux;
    aux.picture = 20;
    if (desc) {
      // Reverses the code choice of Einzellast_To_Calc_Load. Other codes get picture 0, which
      // yields no calculation load and is written without value lines. Without a description the
      // picture stays 20.
      aux.picture = desc->code == kCalcLoadForce ? 20 : desc->code == kCalcLoadStuev ? 21
                    : desc->code == kCalcLoadJump ? 22 : 0;
      aux.side = desc->side == 2 ? 1 : 0;
      for (int i = 0; i < 6; ++i) aux.load[i] = desc->values[i];
      aux.geometry[0] = desc->offset1;
      aux.geometry[1] = desc->offset2;
      aux.geometry[4] = desc->angle;
    }
  }
  r->section = desc ? desc->section : 0;
  r->local_x = desc ? desc->local_x : 0.0;
  r->value1 = r->value2 = 0.0;
  // Needs section and local_x, so it follows their assignment.
  r->global_x = Get_Abschnitt_Global_X(r->section, r->local_x);
  r->kind = r->slot = r->flags = 0;
  // Taken from the appended object rather than from the argument, so record and object agree on
  // the load case.
  r->load_case = object->load_case;
  r->action = r->load_case ? r->load_case->action : nullptr;
  return object;
}
