/*
 * Creates, frees, writes and reads the general verification parameters and bundles these
 * operations in a type table. The Ops_ functions adapt the typed functions to the untyped
 * signatures of that table. Writer and reader share one field order, so a change to the text has
 * to be made in both. Reading fills a local copy of the defaults and allocates a record only after
 * the last value has been read.
 */
#include "tarvextr/actions/nwparam.h"

#include <new>

#include "itools/textfile.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/loadnchw.h"

namespace {

constexpr int kVersion = 2;

// The concrete factors in the order of the text: 1, 2, 3, 4, 7, 8, 5, 6.
constexpr int kConcreteOrder[8] = {0, 1, 2, 3, 6, 7, 4, 5};

// A record that can't be read is left out of the tree (a version the
// program does not know); a word where a number stands is noted, so that
// the document is a read error instead.
bool Read(FILE* file, int* v) {
  if (Read_Whole_Int(file, v)) return true;
  // A position that is already noted is kept, so the first refused number remains the one
  // reported.
  if (Refused_Number_Position(file) < 0) Note_Word_Read_As_None(file);
  return false;
}
bool Read(FILE* file, double* v) {
  if (Read_Finite_Double(file, v) == 1) return true;
  if (Refused_Number_Position(file) < 0) Note_Word_Read_As_None(file);
  return false;
}

void* Ops_Create(void* owner) { return New_Nw_Allgemein_Param(owner); }
void Ops_Free(void* data, const Nw_Type_Ops* ops) { Free_Nw_Allgemein_Param(static_cast<Nw_Allgemein_Param*>(data), ops); }
void* Ops_Read(FILE* file, void* owner, Einwirkungen*) { return Read_Nw_Allgemein_Param(file, owner); }
int Ops_Write(FILE* file, void*, void* data, const Nw_Type_Ops* ops) {
  return Write_Nw_Allgemein_Param(file, static_cast<const Nw_Allgemein_Param*>(data), ops);
}

const Nw_Type_Ops kType = {kNw_Allgemein_Type_Id, Ops_Create, Ops_Free, Ops_Read, Ops_Write,
                           nullptr, nullptr, nullptr, nullptr};

}  // namespace

Nw_Allgemein_Param* New_Nw_Allgemein_Param(void*) { return new (std::nothrow) Nw_Allgemein_Param(kNw_Allgemein_Defaults); }

void Free_Nw_Allgemein_Param(Nw_Allgemein_Param* param, const Nw_Type_Ops*) { delete param; }

int Write_Nw_Allgemein_Param(FILE* file, const Nw_Allgemein_Param* param, const Nw_Type_Ops*) {
  if (!file) return 0;
  // NULL stands for the defaults, so the text is complete even without a record.
  const Nw_Allgemein_Param& p = param ? *param : kNw_Allgemein_Defaults;
  const double* c = p.concrete;
  Vuk_Fprintf(file, " %d\n", kVersion);
  Vuk_Fprintf(file, " %d\n", p.site_above_1000);
  // The indices follow kConcreteOrder: the fifth factor written is c[6] and the last is c[5]. With
  // its two decimals, c[5] = 1.666 becomes 1.67 and reads back as that.
  Vuk_Fprintf(file, " %d %d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.2f\n", p.steel_rule, p.permanent_factors, c[0],
              c[1], c[2], c[3], c[6], c[7], c[4], c[5]);
  // No line end yet: the kmod values below continue this line.
  Vuk_Fprintf(file, " %d %d %d %d %.3f %.3f %.3f %.3f", p.service_class, p.timber_settings[0], p.timber_settings[1],
              p.timber_settings[2], p.timber[0], p.timber[1], p.timber[2], p.timber[3]);
  for (double k : p.kmod) Vuk_Fprintf(file, " %.3f", k);
  Vuk_Fprintf(file, "\n");
  Vuk_Fprintf(file, " %d %.3f %.3f %.3f %.3f %.3f %.3f\n", p.recommended_limits, p.limits[0], p.limits[1],
              p.limits[2], p.limits[3], p.limits[4], p.limits[5]);
  return std::ferror(file) ? 0 : 1;
}

Nw_Allgemein_Param* Read_Nw_Allgemein_Param(FILE* file, void*) {
  if (!file) return nullptr;
  int version = 0;
  if (!Read(file, &version) || (version != 1 && version != 2)) return nullptr;
  // Starting from the defaults is what gives a version 1 record its timber values and limits,
  // since its text has none.
  Nw_Allgemein_Param p = kNw_Allgemein_Defaults;
  bool ok = Read(file, &p.site_above_1000) && Read(file, &p.steel_rule) && Read(file, &p.permanent_factors);
  // The && stops reading at the first failure; later values are not taken from a stream that is
  // already out of step. The fifth number lands in concrete[6].
  for (int i : kConcreteOrder) ok = ok && Read(file, &p.concrete[i]);
  if (ok && version == 2) {
    ok = Read(file, &p.service_class);
    for (int& s : p.timber_settings) ok = ok && Read(file, &s);
    for (double& t : p.timber) ok = ok && Read(file, &t);
    for (double& k : p.kmod) ok = ok && Read(file, &k);
    ok = ok && Read(file, &p.recommended_limits);
    for (double& l : p.limits) ok = ok && Read(file, &l);
  }
  // Nothing has been allocated up to here, so a failed read leaves nothing to free.
  if (!ok) return nullptr;
  return new (std::nothrow) Nw_Allgemein_Param(p);
}

const Nw_Type_Ops* Get_Nw_Allgemein_Type() { return &kType; }
