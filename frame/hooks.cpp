/*
 * Gives the section chain the functions that create, size, copy, divide and free the member record
 * hung on a section, and registers them at start-up. A new record begins as a zeroed block,
 * receives its defaults and attachment, and then its outline boxes. Copying and splitting end in
 * the same recomputation, Update_Section_Extents, which also reapplies the pile's design options,
 * so these hooks leave no stale boxes behind. Hooks working on an existing member return early
 * when the record or its member is null.
 */
#include "frame/hooks.h"

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "bexacalc/grbcalc.h"
#include "bexalib/bondutil.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "frame/framestate.h"
#include "itools/ombu.h"
#include "outlist/numtext.h"
#include "outlist/seccheck.h"
#include "outlist/secvalues.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_nwclc.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/profiles/qimport_liro.h"
#include "vank/editbeam.h"
#include "vank/vankbeam.h"

namespace {

constexpr int kPileAttachmentKind = 1;

// The outline box of one end about the system axis, in metres.
bool End_Box(const BeamMember* m, double x, const double* eff_ecc, double* box) {
  // The box is measured from the axis, so the eccentricity enters negated: with 5 cm in y, a
  // section from -25 to 25 cm spans -30 to 20 cm before turning.
  const double placement[3] = {-eff_ecc[1], -eff_ecc[2], m->angle};
  MemberProps p{};
  if (!Get_BeamMember_Properties_At(m, x, placement, &p)) return false;
  box[0] = p.y_min * 0.01;
  box[1] = p.y_max * 0.01;
  box[2] = p.z_min * 0.01;
  box[3] = p.z_max * 0.01;
  return true;
}

// The simplified box of one end (program mode 2): the section's two
// dimensions about the member axis, in metres; a round section spans its
// diameter both ways.
void Dimension_Box(const AbschnittQuerschnitt& q, const QuerschnittEnde& e, double* box) {
  // A ring of diameter 0.88 m gives -0.44 to 0.44 both ways; its second dimension is ignored.
  const bool round = q.kind == kQuerschnittKreis || q.kind == kQuerschnittKreisring;
  const double half_y = 0.5 * e.dimension1;
  const double half_z = round ? half_y : 0.5 * e.dimension2;
  box[0] = -half_y;
  box[1] = half_y;
  box[2] = -half_z;
  box[3] = half_z;
}

// The section editor may have dropped the last use of an imported section:
// the store and the cross-section program's input file follow it.
void Close_Section_Editor() {
  // Dropping comes first, so that the file written next lists only the sections left in the store.
  Free_Unused_QImport_Sections();
  Write_Querschnittsdatei();
}

// The entries are matched by position, and several share a signature, so two swapped ones would
// still compile.
constexpr Abschnitt_Hooks kHooks = {New_Section_Member,   New_Section_Design,  Update_Section_Extents,
                                    Free_Section_Member,  Init_Section_Support, Copy_Section_Design,
                                    Split_Section_Design, Copy_Section_Support, Free_Section_Support};

}  // namespace

void Install_Member_Hooks() {
  Set_Default_MemberOps(&Vank_MemberOps);
  Set_Abschnitt_Editor_Norm(Get_Design_Standard);
  Set_Abschnitt_Editor_View(Draw_Section_Check_View);
  Set_Abschnitt_Editor_Number_Texts(Set_Number_Text_Buffer, Number_Text);
  Set_Abschnitt_Editor_Close(Close_Section_Editor);
  Set_Pfh_Section_Values_At(Get_Section_Values_At);
  Set_Abschnitt_Hooks(&kHooks);
}

BeamMember* New_Section_Member(Abschnitt*) {
  return static_cast<BeamMember*>(Tool_Realloc(nullptr, sizeof(BeamMember), 1));
}

void New_Section_Design(Abschnitt* record) {
  if (!record || !record->member) return;
  // The null table selects the default operations, so Install_Member_Hooks must have run before.
  Init_BeamMember(record->member, nullptr, record);
  // A member without attachment cannot be filed.
  if (!record->member->attachment)
    Attach_BeamBond(New_BeamBond(record->member, kPileAttachmentKind), record->member);
  Update_Section_Extents(record);
}

int Update_Section_Extents(Abschnitt* record) {
  if (!record || !record->member) return 0;
  BeamMember* m = record->member;
  // Must precede the boxes, since End_Box reads the effective eccentricities renewed here.
  int ok = Update_BeamMember(m);
  const AbschnittData* data = Get_Abschnitt_Data(record);
  if (Frame().global.program_mode == 2) {
    if (data) {
      Dimension_Box(data->querschnitt, data->querschnitt.start, &m->extents[0]);
      Dimension_Box(data->querschnitt, data->querschnitt.end, &m->extents[4]);
    } else {
      for (double& e : m->extents) e = 0.0;
    }
  } else if (!End_Box(m, 0.0, m->eff_start_ecc, &m->extents[0]) ||
             !End_Box(m, 1.0, m->eff_end_ecc, &m->extents[4])) {
    // Without section values the section has no extent to draw.
    for (double& e : m->extents) e = 0.0;
  }
  // Every section with design data takes the pile's fixed design choices.
  if (AbschnittData* d = Get_Abschnitt_Data(record); d && d->bemop)
    Set_Pile_Design_Options(d->bemop, Current_Pfahl()->reinforcement_layout);
  // Reports the member update alone: boxes zeroed for want of section values do not make it 0.
  return ok;
}

void Copy_Section_Design(const Abschnitt* from, Abschnitt* to) {
  if (!from || !to || !from->member || !to->member) return;
  Copy_BeamMember(to->member, from->member, kCopyMemberAll);
  Update_Section_Extents(to);
}

void Split_Section_Design(Abschnitt* record, Abschnitt* next) {
  if (!record || !next || !record->member || !next->member) return;
  const double sum = record->length + next->length;
  // Lengths 2.5 and 7.5 give 0.25, so an end eccentricity of 40 beside a start of 0 becomes 10 at
  // the cut. Two zero lengths give 0 instead of a division by zero.
  const double x = sum != 0.0 ? record->length / sum : sum;
  Split_BeamMember(record->member, record->member, next->member, x);
  Update_Section_Extents(record);
  Update_Section_Extents(next);
  Free_BondCond(&next->member->support);
  Init_BondCond(&next->member->support, next, 1);
}

void Free_Section_Member(Abschnitt* record) {
  if (!record || !record->member) return;
  // The support lies inside the member block, so its extra data must go before the block does.
  Free_BondCond(&record->member->support);
  Free_BeamMember(record->member);
  Tool_Free(&record->member);
}

void Init_Section_Support(Abschnitt* record) {
  if (!record || !record->member) return;
  Init_BondCond(&record->member->support, record, 1);
}

void Copy_Section_Support(const Abschnitt* from, Abschnitt* to) {
  // Copying onto itself must stop here, or the release below would destroy the source.
  if (!from || !to || !from->member || !to->member || from == to) return;
  Free_BondCond(&to->member->support);
  Copy_BondCond(&from->member->support, &to->member->support, to);
  // Extra data stay with their record: two owners would free them twice.
  to->member->support.extra = nullptr;
}

void Free_Section_Support(Abschnitt* record) {
  if (record && record->member) Free_BondCond(&record->member->support);
}

int Set_Pile_Design_Options(Stbemop* o, int pile_switch) {
  if (!o) return 0;
  o->bemessen = 1;
  // Any nonzero switch counts as set: 3 gives 0 just as 1 does.
  o->bewehrungsanordnung = pile_switch == 0 ? 1 : 0;
  o->din_schubbewehrung_mindest = o->ec2_schubbewehrung_mindest = 1;
  o->din_verbund = o->ec2_verbund = 0;
  o->din_zwang_ausserhalb = o->ec2_zwang_ausserhalb = 0;
  o->din_spannungsgrenzen_faktor = o->ec2_spannungsgrenzen_faktor = 1;
  o->ec2_mindestbewehrung_zwang = o->din_mindestbewehrung_zwang;
  o->din_hebelarm = o->ec2_hebelarm = 0;
  o->din_rissverfahren = o->ec2_rissverfahren = 4;
  o->din_min_vrdct = o->ec2_min_vrdct = 0;
  o->din_mindestzugfestigkeit = o->ec2_mindestzugfestigkeit = 1;
  // Both flags come from the DIN options but decide k_zt for both codes; after either changes,
  // this must run again.
  const bool zwang_und_riss = o->din_mindestbewehrung_zwang != 0 && o->din_rissbreitenbegrenzung != 0;
  o->din_k_zt = o->ec2_k_zt = zwang_und_riss ? 0.5 : 1.0;
  return 1;
}
