/*
 * Creates, copies, resets and frees design-option records on the basis of one default record built
 * at first use. New, reset and duplicated records all pass through the selective copy, which walks
 * the field list. The defaults depend on the application number at the time they are written.
 */
#include "btnfelka2/stbemop.h"

#include "itools/ombu.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"

namespace {

// The default record: filled at its first use, never changed afterwards.
struct Vorlage_State {
  bool bereit = false;
  Stbemop vorlage{};
  // Clearing bereit makes the next use build the default record again, for the application number
  // then in force.
  void Reset() { *this = Vorlage_State{}; }
} g_vorlage;

const int kStbemopRegistered = Register_State_Reset([] { g_vorlage.Reset(); });

// Writes every default, with the application's fire densities, crack widths
// and fatigue stress ranges.
void Write_Defaults(Stbemop* r) {
#define I(name, def, groups) r->name = def;
#define J(name, def, groups) r->name = def;
#define D(name, def, groups) r->name = def;
#include "btnfelka2/stbemop_felder.inc"
#undef I
#undef J
#undef D
  // These assignments must follow the field list, whose general defaults they replace.
  const int a = CurOb_Application_Number();
  const double rohdichte = a == 33 || a == 35 ? 2400.0 : 2300.0;
  r->din_rohdichte_stahlbeton = r->ec2_rohdichte_stahlbeton = rohdichte;
  const bool bruecke = a == 114 || a == 115;
  r->din_wk_1 = r->din_wk_2 = r->ec2_wk_1 = r->ec2_wk_2 = bruecke ? 0.2 : 0.3;
  r->din_dsigma_rsk = r->ec2_dsigma_rsk = bruecke ? 125.0 : 175.0;
}

const Stbemop* Vorlage() {
  (void)kStbemopRegistered;
  if (!g_vorlage.bereit) {
    Write_Defaults(&g_vorlage.vorlage);
    g_vorlage.vorlage.querschnittsart = -1;
    g_vorlage.vorlage.auswahlmaske = 0;
    g_vorlage.bereit = true;
  }
  return &g_vorlage.vorlage;
}

}  // namespace

void Copy_Stbemop_Selective(Stbemop* source, Stbemop* target, int selektiv) {
  // This changes the source, so a mask set there is gone after a full copy.
  if (selektiv == 0) source->auswahlmaske = 0;
  // Fields of group 0 are not copied below, so a full copy gives them their defaults here. Source
  // and target must therefore be different records.
  if (source->auswahlmaske == 0) Write_Defaults(target);
  target->querschnittsart = source->querschnittsart;
  target->auswahlmaske = 0;
  const int32_t m = source->auswahlmaske;
// With mask 0x10 a field of groups 0x14 is copied and one of 0x4 keeps the target's value.
#define I(name, def, groups) \
  if ((groups) != 0 && (m == 0 || ((groups) & m) != 0)) target->name = source->name;
#define J(name, def, groups) I(name, def, groups)
#define D(name, def, groups) I(name, def, groups)
#include "btnfelka2/stbemop_felder.inc"
#undef I
#undef J
#undef D
}

Stbemop* New_Stbemop() {
  auto* r = static_cast<Stbemop*>(Mem_Calloc(__FILE__, __LINE__, "null", 1, sizeof(Stbemop)));
  if (!r) return nullptr;
  // The copy needs a writable source to clear its mask; the default record's mask is 0 already.
  Copy_Stbemop_Selective(const_cast<Stbemop*>(Vorlage()), r, 0);
  return r;
}

Stbemop* Delete_Stbemop(Stbemop* record) {
  if (record) Mem_Free(__FILE__, __LINE__, "null", record);
  return nullptr;
}

void Reset_Stbemop(Stbemop* record) {
  const Stbemop* v = Vorlage();
  if (record) Copy_Stbemop_Selective(const_cast<Stbemop*>(v), record, 0);
}

void Copy_Stbemop(Stbemop* source, Stbemop* target, int selektiv) {
  if (source && target) Copy_Stbemop_Selective(source, target, selektiv);
}

Stbemop* Duplicate_Stbemop(Stbemop* source, Stbemop* target) {
  if (!source) {
    Delete_Stbemop(target);
    return nullptr;
  }
  if (!target) target = New_Stbemop();
  if (!target) return nullptr;
  Copy_Stbemop_Selective(source, target, 0);
  return target;
}

Stbemop* Set_Stbemop_Bemessen(Stbemop* record, int value) {
  if (record) record->bemessen = value;
  return record;
}

int Get_Materialdaten_Betonguete(const Stbemop*, double*) { return -1; }
