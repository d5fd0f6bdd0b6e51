/*
 * Handles the memory and the input consistency of the reinforced-concrete record, ahead of the
 * computing of values. New_Stbmat and Copy_Stbmat both free what the target holds before they
 * allocate, so its three pointers must be null or its own. Check_Stbmat settles the code flags
 * first, since the layer and entry checks branch on them, and then forces grades, densities and
 * kinds into the range of that code. The norm index is kept apart from the records, once for the
 * process.
 */
#include "material/stbmat.h"

#include <cstring>
#include <new>

#include "itools/ombu.h"
#include "nad/nadec2.h"
#include "nad/normflag.h"
#include "platform/vukstate.h"

namespace {

struct Stbmat_State {
  int norm = 1;
  void Reset() { *this = Stbmat_State{}; }
} g_stbmat;

// The constant exists for its initializer, which registers the reset that brings the norm index
// back to 1.
const int kStbmatRegistered = Register_State_Reset([] { g_stbmat.Reset(); });

// Returns null for a count of 0 as well as for a failed request, so Allocate_Blocks has to compare
// with the counts.
template <typename T>
T* Alloc_Zeroed(int count) {
  if (count <= 0) return nullptr;
  void* block = Mem_Calloc(__FILE__, __LINE__, "Stbmat", static_cast<size_t>(count), sizeof(T));
  if (!block) return nullptr;
  T* items = static_cast<T*>(block);
  // Zeroed bytes are not yet objects: the placement new starts their lifetime and applies the
  // member defaults.
  for (int i = 0; i < count; ++i) new (&items[i]) T{};
  return items;
}

// No destructor runs here, so the element types must not come to own anything themselves.
void Free_Block(void* block) {
  if (block) Mem_Free(__FILE__, __LINE__, "Stbmat", block);
}

// Allocates the three blocks for the stored counts; false when one fails
// (the failed pointers stay null).
bool Allocate_Blocks(Stbmat* r) {
  // Overwrites the three pointers unread; blocks still held must have been freed before.
  r->beton = Alloc_Zeroed<Stbmat_Beton>(r->n_beton);
  r->bewehrung = Alloc_Zeroed<Stbmat_Bewehrung>(r->n_bewehrung);
  r->nad_ec2 = Alloc_Zeroed<EC2_Params>(1);
  if (r->nad_ec2) Init_EC2_Params_By_Norm(1, r->nad_ec2);
  return r->nad_ec2 && (r->n_beton <= 0 || r->beton) && (r->n_bewehrung <= 0 || r->bewehrung);
}

void Check_Beton(Stbmat* r, Stbmat_Beton* b) {
  if (b->guete < 0) b->guete = 0;
  if (!r->neue_norm) {
    b->rho = 2200.0;
    b->leichtbeton = 0;
    b->alpha_cc = 1.0;
    if (b->guete > 4) b->guete = 1;  // B25
  } else if (r->oenorm) {
    b->rho = 2200.0;
    b->leichtbeton = 0;
    b->alpha_cc = 1.0;
    if (b->guete > kBetonFrei) b->guete = 22;               // Ö-B25
    if (b->guete >= 14 && b->guete <= 19) b->guete = 29;  // high strength: Ö-B60
  } else {
    if (b->guete > kBetonFrei) {
      b->guete = 7;  // C20/25
      b->rho = 2200.0;
      b->leichtbeton = 0;
    }
    if (b->rho > 2200.0 || r->din_fb_102 || r->ec2_bruecke) {
      b->rho = 2200.0;
      b->leichtbeton = 0;
    } else {
      // A density left at 0 ends here too, as lightweight concrete of 800.
      if (b->rho < 800.0) {
        b->rho = 800.0;
        b->leichtbeton = 1;
      }
      // At 2100 the given flag decides: with it the density becomes 2000 and stays lightweight,
      // without it 2200 and normal.
      if (b->leichtbeton && b->rho > 2000.0) b->rho = 2000.0;
      if (b->rho < 2001.0) {
        b->leichtbeton = 1;
      } else {
        b->rho = 2200.0;
        b->leichtbeton = 0;
      }
    }
    // Has to follow the density rules, because leichtbeton picks the factor. A value below 0.001
    // counts as not given.
    if (b->alpha_cc < 0.001) {
      const EC2_Params* set = r->nad_ec2;
      if (set && r->ec2)
        b->alpha_cc = b->leichtbeton ? set->alpha_lcc : set->alpha_cc;
      else if (set && r->ec2_bruecke)
        b->alpha_cc = set->alpha_cc_br;
      else
        b->alpha_cc = 0.85;
    }
  }
  if (b->n_exponent < 1.0) b->n_exponent = 1.0;
}

void Check_Bewehrung(Stbmat* r, Stbmat_Bewehrung* s) {
  if (s->art < 0) s->art = 0;
  if (!r->neue_norm) {
    if (s->art > 2) s->art = 2;
  } else if (r->oenorm) {
    if (s->art > kStahlFrei) s->art = 12;
    if (s->art == kStahlGittertraeger) s->art = 11;
  } else if (s->art > kStahlFrei) {
    s->art = kStahlB500A;
  }
  // A glass-fibre bar carries its own factor.
  if (s->art == kStahlGFK && (r->situation == 0 || r->situation == 1)) {
    // Moving to situation 2 keeps the next check from writing 2.0 over a factor the caller sets
    // later. The factor belongs to the record, so one such bar sets it for the other entries too.
    r->situation = 2;
    r->gamma_s = 2.0;
  }
}

}  // namespace

int New_Stbmat(Stbmat* record, int n_beton, int n_bewehrung) {
  if (!record) return 1;
  Free_Stbmat(record);
  record->n_beton = n_beton;
  record->n_bewehrung = n_bewehrung;
  // After a failed allocation the blocks that were obtained stay in the record, so it still has to
  // be freed.
  const bool ok = Allocate_Blocks(record);
  Reset_Stbmat(record);
  return ok ? 0 : 1;
}

void Free_Stbmat(Stbmat* record) {
  if (!record) return;
  Free_Block(record->beton);
  Free_Block(record->bewehrung);
  Free_Block(record->nad_ec2);
  record->beton = nullptr;
  record->bewehrung = nullptr;
  record->nad_ec2 = nullptr;
}

Stbmat* Reset_Stbmat(Stbmat* record) {
  if (!record) return nullptr;
  // Carries the counts and pointers across the assignment, which would otherwise lose the blocks.
  // The contents of nad_ec2 are left as they were.
  Stbmat kept = *record;
  *record = Stbmat{};
  record->n_beton = kept.n_beton;
  record->n_bewehrung = kept.n_bewehrung;
  record->beton = kept.beton;
  record->bewehrung = kept.bewehrung;
  record->nad_ec2 = kept.nad_ec2;
  if (record->beton)
    for (int i = 0; i < record->n_beton; ++i) record->beton[i] = Stbmat_Beton{};
  if (record->bewehrung)
    for (int i = 0; i < record->n_bewehrung; ++i) record->bewehrung[i] = Stbmat_Bewehrung{};
  return record;
}

void Clear_Stbmat(Stbmat* record) {
  if (!record) return;
  // The pointers must go before the reset, which would otherwise zero the layers and entries of
  // the other record.
  record->n_beton = 0;
  record->n_bewehrung = 0;
  record->beton = nullptr;
  record->bewehrung = nullptr;
  record->nad_ec2 = nullptr;
  Reset_Stbmat(record);
}

void Copy_Stbmat(const Stbmat* source, Stbmat* target) {
  // A record copied onto itself would lose its blocks to the free below before they are read.
  if (!source || !target || source == target) return;
  Free_Stbmat(target);
  Stbmat copy = *source;
  copy.beton = nullptr;
  copy.bewehrung = nullptr;
  copy.nad_ec2 = nullptr;
  *target = copy;
  if (!Allocate_Blocks(target)) {
    Free_Stbmat(target);
    return;
  }
  // A source already freed but with its counts kept gives the target zeroed layers.
  if (source->beton)
    for (int i = 0; i < source->n_beton; ++i) target->beton[i] = source->beton[i];
  if (source->bewehrung)
    for (int i = 0; i < source->n_bewehrung; ++i)
      Copy_Stbmat_Bewehrung(&source->bewehrung[i], &target->bewehrung[i]);
  Copy_EC2_Params(target->nad_ec2, source->nad_ec2);
}

void Copy_Stbmat_Bewehrung(const Stbmat_Bewehrung* source, Stbmat_Bewehrung* target) {
  if (source && target) *target = *source;
}

void Set_Stbmat_Werte(Stbmat* record, int what, int index, double a, double b, double c,
                      double d, double e, double f, double g) {
  if (!record) return;
  if (what == 0 && record->beton && record->n_beton > 0) {
    Stbmat_Beton* layer = &record->beton[0];
    layer->fck = a;
    // 30 and 25.5 give 0.85; an fck of 0 gives 0 instead of a division by zero.
    layer->alpha_cc = a != 0.0 ? b / a : 0.0;
    layer->eps_c2 = c;
    layer->eps_cu2 = d;
    layer->n_exponent = e;
    layer->ecm = f;
    layer->fctm = g;
    layer->fcd = 0.0;
    layer->fcm = 0.0;
  } else if (what == 1 && record->bewehrung && index >= 0 && index < record->n_bewehrung) {
    Stbmat_Bewehrung* entry = &record->bewehrung[index];
    entry->fyk = entry->fyk2 = a;
    entry->ftk = b;
    entry->eps_su = d;
    entry->es = e;
    entry->wert_20 = 0.0;
    entry->fyd = 0.0;
    entry->ftd = 0.0;
  }
}

int Check_Stbmat(Stbmat* record) {
  if (!record) return 0;
  if (record->neue_norm > 0 && record->din_fb_102) Set_Norm_Edition_Flag(0);
  if (record->neue_norm <= 0) {
    record->neue_norm = 0;
    record->din_fb_102 = record->oenorm = record->ec2 = record->ec2_bruecke = 0;
    record->gamma_c = record->gamma_s = 1.0;
  } else {
    record->neue_norm = 1;
    const EC2_Params* set = (record->ec2 || record->ec2_bruecke) ? record->nad_ec2 : nullptr;
    // Set before the entries are checked, so that the 2.0 of a glass-fibre bar can replace this
    // default.
    if (record->gamma_c < 0.001) record->gamma_c = set ? set->gamma_c_sls : 1.0;
    if (record->gamma_s < 0.001) record->gamma_s = set ? set->gamma_s_sls : 1.0;
  }
  if (record->beton)
    for (int i = 0; i < record->n_beton; ++i) Check_Beton(record, &record->beton[i]);
  if (record->bewehrung)
    for (int i = 0; i < record->n_bewehrung; ++i) Check_Bewehrung(record, &record->bewehrung[i]);
  return 0;
}

void Set_Stbmat_Norm(int norm) { g_stbmat.norm = norm; }

int Get_Stbmat_Norm() { return g_stbmat.norm; }
