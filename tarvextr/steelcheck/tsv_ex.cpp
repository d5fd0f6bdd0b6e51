/*
 * Passes the forces on a section to an installed provider that splits them over the wall lines,
 * and prints what comes back. One shared state holds the provider's table, its handle and the
 * yield strength that handle was made for, so a table must be installed before a computation can
 * succeed. A computation clears its result, fetches the handle, marks the method as applied, takes
 * options from the caller or the current thin-walled model and ends in Call_TSV_Linien_Compute.
 * The model is read here, not built, so it must already describe the section in question.
 */
#include "tarvextr/steelcheck/tsv_ex.h"

#include <cmath>
#include <cstring>

#include "itools/ombu.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/qdescr.h"
#include "tarvextr/steelcheck/stnachw.h"

namespace {

// The handle and busy hold for the stored fy alone, and a handle has to go back through the same
// ops that made it.
struct Tsv_Ex_State {
  const TSV_Linien_Ops* ops = nullptr;
  void* handle = nullptr;
  double fy = 0;
  bool busy = false;  // preparing, or the preparation for fy failed
};
Tsv_Ex_State g_tsv_ex;

// Needs the old table still in ops, so it must run before the table is replaced or wiped. Nulling
// the handle makes a second call do nothing.
void Tsv_Ex_Release() {
  Tsv_Ex_State& s = g_tsv_ex;
  if (s.handle && s.ops && s.ops->release) s.ops->release(s.handle, s.ops->user);
  s.handle = nullptr;
}
// The reset gives the handle back first, because wiping the state would lose both the handle and
// the table that can release it.
const int kTsvExRegistered = Register_State_Reset([] {
  Tsv_Ex_Release();
  g_tsv_ex = Tsv_Ex_State{};
});

// busy is raised before the provider is called, so a request for the same fy from inside prepare
// gets null instead of recursing. It stays raised when prepare yields nothing, which is how a
// failure is remembered.
void* Tsv_Ex_Prepare(double fy) {
  Tsv_Ex_State& s = g_tsv_ex;
  s.fy = fy;
  s.busy = true;
  s.handle = s.ops && s.ops->prepare ? s.ops->prepare(&fy, s.ops->user) : nullptr;
  if (s.handle) s.busy = false;
  return s.handle;
}

// Zeroing status keeps bits of an earlier run from passing for new ones, and -1.0 in Upl tells
// "not computed" from a utilisation of 0.
void Tsv_Ex_Clear(TSV_Linien_Ergebnis* r) {
  std::memset(r, 0, sizeof *r);
  r->Upl = -1.0;
}

// Options from the current thin-walled model; l 100 cm.
TSV_Optionen Tsv_Ex_Model_Options(int32_t bits) {
  const DWQB_Values& v = DWQB().values;
  TSV_Optionen o;
  o.bits = bits;
  o.alpha = v.alpha, o.yS = v.ys, o.zS = v.zs, o.yM = v.yM, o.zM = v.zM;
  o.l = 100.0;
  return o;
}

// Warping torsion is negligible against St. Venant torsion over l = 100 cm.
void Tsv_Ex_Warping_Test(TSV_Optionen* o) {
  const DWQB_Values& v = DWQB().values;
  // The factor is 100² / 2.4e6 and so belongs to the reference length set in Tsv_Ex_Model_Options;
  // change both together. With It = 24 the left side is 0.1, so an Iw of 0.08 sets bit 0 and an Iw
  // of 0.2 does not.
  if (v.It * 0.004166666666666667 >= v.Iw) o->bits |= 1;
}

int Tsv_Ex_Compute(void* handle, const TSV_Optionen& o, const TSV_Schnittgroessen* forces,
                   const TSV_Parameter* parameters, TSV_Linien_Ergebnis* result, TSV_Linienliste** list) {
  // The provider gets the address of a local copy that ends with this call, so it must not keep
  // the pointer.
  const TSV_Schnittgroessen copy = *forces;
  return Call_TSV_Linien_Compute(handle, &o, &copy, parameters, result, list);
}

// The line's label: number with the part letter, or number alone.
void Tsv_Ex_Label(FILE* f, const char* lead, const char* prefix, const TSV_Linie& l) {
  // Part 0 prints as a, part 2 as c. Both formats fill seven columns after the prefix, so the
  // values stay aligned with or without a letter.
  if (l.part >= 0)
    Vuk_Fprintf(f, "%s%s%3d%c:  ", lead, prefix, l.number, static_cast<char>('a' + l.part));
  else
    Vuk_Fprintf(f, "%s%s%3d:   ", lead, prefix, l.number);
}

}  // namespace

const TSV_Linien_Ops* Set_TSV_Linien_Ops(const TSV_Linien_Ops* ops) {
  (void)kTsvExRegistered;
  // The release must come first, while ops still names the table that made the handle. The fresh
  // state below also forgets fy and busy, so the new table is asked even for a yield strength the
  // old one failed on.
  Tsv_Ex_Release();
  const TSV_Linien_Ops* previous = g_tsv_ex.ops;
  g_tsv_ex = Tsv_Ex_State{};
  g_tsv_ex.ops = ops;
  return previous;
}

void* Get_TSV_Linien_Handle(const double* fy) {
  Tsv_Ex_State& s = g_tsv_ex;
  // This gate comes before the kept handle is looked at: switching the analysis off withholds the
  // handle without releasing it.
  if (!fy || !(dwqb_extended || (DWQB().options & kDwqbWinged))) return nullptr;
  if (std::fabs(*fy - s.fy) > 1e-8) {
    Tsv_Ex_Release();
    return Tsv_Ex_Prepare(*fy);
  }
  // Reached with fy unchanged. A raised busy means prepare is running or has failed; a null handle
  // without busy occurs when fy is 0, the value a fresh state starts with, and then the first
  // preparation is still due.
  if (s.busy) return nullptr;
  return s.handle ? s.handle : Tsv_Ex_Prepare(*fy);
}

int Call_TSV_Linien_Compute(void* handle, const TSV_Optionen* options, const TSV_Schnittgroessen* forces,
                            const TSV_Parameter* parameters, TSV_Linien_Ergebnis* result, TSV_Linienliste** list) {
  const TSV_Linien_Ops* ops = g_tsv_ex.ops;
  if (!ops || !ops->compute) return 0;
  return ops->compute(handle, options, forces, parameters, result, list, ops->user);
}

int Calc_TSV_Linien(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters, const TSV_Optionen* options,
                    TSV_Linien_Ergebnis* result, TSV_Linienliste** list) {
  if (!result) return 0;
  // Clearing comes before the remaining checks, so the early returns below leave a defined result.
  Tsv_Ex_Clear(result);
  if (!forces || !parameters) return 0;
  void* handle = Get_TSV_Linien_Handle(&parameters->fy);
  if (!handle) return 0;
  // Set before the provider runs, so the provider has to add its own bits to status; overwriting
  // it would make the report skip the lines.
  result->status |= kTsvLinienApplied;
  TSV_Optionen o = options ? *options : Tsv_Ex_Model_Options(0);
  // The mask 5 covers bits 0 and 2. Since o is a copy, a bit 0 added here does not reach the
  // caller's record.
  if (!options || !(options->bits & 5)) Tsv_Ex_Warping_Test(&o);
  return Tsv_Ex_Compute(handle, o, forces, parameters, result, list);
}

int Calc_TSV_Linien_Querschnitt(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters,
                                const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte, int,
                                TSV_Linien_Ergebnis* result, TSV_Linienliste** list) {
  if (!result) return 0;
  Tsv_Ex_Clear(result);
  if (!forces || !parameters) return 0;
  void* handle = Get_TSV_Linien_Handle(&parameters->fy);
  if (!handle) return 0;
  result->status |= kTsvLinienApplied;
  const int32_t flags = Get_Querschnitt_Flags(kopf, werte);
  // Only the bits come from the section record; the geometry still comes from the current model,
  // which must have been built for this same section.
  TSV_Optionen o = Tsv_Ex_Model_Options(flags);
  if (!(flags & 5)) Tsv_Ex_Warping_Test(&o);
  return Tsv_Ex_Compute(handle, o, forces, parameters, result, list);
}

int Is_TSV_Linien_Querschnitt(const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte,
                              const Querschnitt_Name* name) {
  if (!dwqb_extended || !kopf || !werte || !name) return 0;
  // An imported section is accepted before its profile index or form is considered.
  if (kopf->shape_code == kShapeImport) return 1;
  if (kopf->profile_index > 0) {
    char buf[37];
    // The 36 characters copied need a terminator of their own, hence the 37th byte.
    std::memcpy(buf, name->text + 4, 36);
    buf[36] = 0;
    const int form = Get_Profil_Form(buf);
    return form != 11 && form != 12;
  }
  return kopf->shape_code != 11 && kopf->shape_code != 12;
}

int Setup_TSV_Linien_Querschnitt(const int* option, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                                 const Querschnitt_Name* name) {
  if (!dwqb_extended || !kopf || !werte || !name) return 2;
  // The marks are zeroed before the check so that a refused section does not keep those of an
  // earlier setup. Setup_TSV_Querschnitt stores its idealisation in the same block, so a record
  // carries one method's setup at a time.
  werte->zusatz[0] = werte->zusatz[1] = 0.0f;
  if (!Is_TSV_Linien_Querschnitt(kopf, werte, name)) return 2;
  werte->zusatz[0] = werte->zusatz[1] = 1.0f;
  // Option 0x300005 becomes 0x1000005: bits 20 and up are cut, and bits 0 and 2, which skip the
  // warping test, survive.
  werte->flags = ((option ? *option : 0) & 0xFFFFF) | 0x1000000;
  return 5;
}

TSV_Linienliste* Alloc_TSV_Linien(TSV_Linienliste* list, int count) {
  TSV_Linienliste* l = list;
  if (!l) {
    l = static_cast<TSV_Linienliste*>(Mem_Calloc("tsv_ex", __LINE__, "TSV_Linienliste", 1, sizeof *l));
    if (!l) return nullptr;
  }
  // count is neither read nor changed and the added lines are not filled in; the caller does both.
  // A smaller request never shrinks the array.
  if (l->capacity < count) {
    void* items = Mem_Realloc("tsv_ex", __LINE__, "TSV_Linie", l->items, sizeof(TSV_Linie) * count);
    // The new pointer is held apart until it is known to be good, so list->items stays valid on
    // failure. Only a list header made in this call is freed; one passed in remains the caller's.
    if (!items) {
      if (!list) Mem_Free("tsv_ex", __LINE__, "TSV_Linienliste", l);
      return nullptr;
    }
    l->items = static_cast<TSV_Linie*>(items);
    l->capacity = count;
  }
  return l;
}

void Free_TSV_Linien(TSV_Linienliste* list) {
  if (!list) return;
  Mem_Free("tsv_ex", __LINE__, "TSV_Linie", list->items);
  Mem_Free("tsv_ex", __LINE__, "TSV_Linienliste", list);
}

// Returns the first match as a pointer into the array, which a later growth through
// Alloc_TSV_Linien may move.
TSV_Linie* Find_TSV_Linie(TSV_Linienliste* list, int number) {
  if (!list || !list->items) return nullptr;
  for (int i = 0; i < list->count; ++i)
    if (list->items[i].number == number) return &list->items[i];
  return nullptr;
}

int Print_TSV_Linien(FILE* file, int, const char* prefix) {
  if (!file) return 0;
  if (!prefix) prefix = "";
  const TSV_Parameter p{23.5, 23.5};
  TSV_Linien_Ergebnis r;
  Tsv_Ex_Clear(&r);
  // Asking for 23.5 releases a handle kept for another yield strength, so a handle fetched earlier
  // must not be used after printing.
  void* handle = Get_TSV_Linien_Handle(&p.fy);
  if (!handle) return 0;
  r.status |= kTsvLinienApplied;
  TSV_Optionen o = Tsv_Ex_Model_Options(0);
  Tsv_Ex_Warping_Test(&o);
  TSV_Schnittgroessen f;
  f.N = 100.0;
  TSV_Linienliste* list = nullptr;
  // A list may have been handed over even when the computation reports failure, so it is freed on
  // this path too.
  if (!Tsv_Ex_Compute(handle, o, &f, &p, &r, &list) || !list) {
    Free_TSV_Linien(list);
    return 0;
  }
  Vuk_Fprintf(file, " %sLinien des Querschnitts:\n", prefix);
  for (int i = 0; i < list->count; ++i) {
    const TSV_Linie& l = list->items[i];
    Tsv_Ex_Label(file, " ", prefix, l);
    Vuk_Fprintf(file,
                "y╬\\s╬r = %.2f cm,  z╬\\s╬r = %.2f cm,  w╬\\s╬r = %.2f cm╬/2╬r,  t = %.2f cm,  b = %.2f cm,  %s = "
                "%.2f °\n",
                l.ys, l.zs, l.ws, l.t, l.b, "║", l.angle * 57.29577951308232);
  }
  Free_TSV_Linien(list);
  return 1;
}

int Print_TSV_Linien_Ergebnis(FILE* file, int, const char* prefix, const TSV_Schnittgroessen* forces,
                              const TSV_Linien_Ergebnis* result, const TSV_Linienliste* list) {
  if (!file || !result) return 0;
  if (!prefix) prefix = "";
  // The line tables and the limit-state part below depend on separate status bits, so either can
  // appear without the other.
  if ((result->status & kTsvLinienApplied) && list) {
    Vuk_Fprintf(file, "%sSchnittgrößen bzgl. yz-Richtung in kN, m:  My = %.2f,  Mz = %.2f,  Vy = %.2f,  Vz = %.2f\n",
                prefix, result->My * 0.01, result->Mz * 0.01, result->Vy, result->Vz);
    Vuk_Fprintf(file, "%sTeilschnittgrößen der Linien des Querschnitts in kN, m:\n", prefix);
    for (int i = 0; i < list->count; ++i) {
      const TSV_Linie& l = list->items[i];
      Tsv_Ex_Label(file, "", prefix, l);
      // Weld lines are reported with shear and torsion only; N, My and Mz are left out.
      if (l.kind == kTsvLinieWeld) Vuk_Fprintf(file, "Schweissnaht:");
      else Vuk_Fprintf(file, "N = %.2f,  My = %.2f,  Mz = %.2f,", l.N, l.My * 0.01, l.Mz * 0.01);
      Vuk_Fprintf(file, "  Vy = %.2f,  Vz = %.2f,  T = %.2f\n", l.Vy, l.Vz, l.T * 0.01);
    }
    Vuk_Fprintf(file, "%sAusnutzungen der Linien des Querschnitts\n", prefix);
    for (int i = 0; i < list->count; ++i) {
      const TSV_Linie& l = list->items[i];
      Tsv_Ex_Label(file, "", prefix, l);
      if (l.kind == kTsvLinieWeld)
        Vuk_Fprintf(file, "Schweissnaht:  U╬\\%s╬r = U = %.3f\n", "Í", l.U);
      else
        Vuk_Fprintf(file, "U╬\\%s╬r = %.3f,  U╬\\%s╬r = %.3f,  U = %.3f\n", "╠", l.U_sigma, "Í", l.U_tau, l.U);
    }
  }
  if (!(result->status & kTsvLinienFound)) return 1;
  Vuk_Fprintf(file, "%smax. Lastfaktor (plast.): f╬\\pl╬r = %.3f\n", prefix, result->fpl);
  if (result->status & kTsvLinienNoWarpingBalance) {
    // The imbalance is the applied B scaled to the limit load, less the B reached there, with
    // kNcm² turned into kNm². For B = 5000, fpl = 1.5 and a reached B of 2500 it is (7500 - 2500)
    // · 0.0001 = 0.5. Without forces the applied B counts as 0.
    const double B = forces ? forces->B : 0.0;
    Vuk_Fprintf(file, "%sVerwölbungsungleichgewicht im Grenzzustand:  %sB = %.3f kNm╬/2╬r\n", prefix, "ú",
                (B * result->fpl - result->B) * 0.0001);
    Vuk_Fprintf(file, "%sAusnutzung", prefix);
    Vuk_Fprintf(file, " (ohne Verwölbungsgleichgewicht)");
  } else {
    Vuk_Fprintf(file, "%sAusnutzung", prefix);
  }
  Vuk_Fprintf(file, ":  U╬\\pl╬r = %.3f\n", result->Upl);
  return 1;
}
