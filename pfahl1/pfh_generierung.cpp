#include "pfahl1/pfh_generierung.h"

#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfh_nachweise.h"
#include "pfahl1/pfh_negmantel.h"
#include "pfahl1/pfh_nwclc.h"
#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

// A plane buckling check holds the head in y as it holds it in x.
void Head_Y_Like_X(PfahlDaten* pile) {
  if (pile->head_support[0] != 0) {
    pile->head_support[1] = pile->head_support[0];
    pile->head_spring[1] = pile->head_spring[0];
  }
  if (pile->head_support[3] != 0) {
    pile->head_support[2] = pile->head_support[3];
    pile->head_spring[2] = pile->head_spring[3];
  }
  Set_Pfahl_Lager(pile);
}

}  // namespace

void Pfh_Generierung_Ausfuehren() {
  PfahlDaten* pile = Current_Pfahl();
  const PfhParam* param = Current_PfhParam();
  const BodenProfil* soil = Current_Pfahl_Boden();
  if (param->buckling_check && !param->spatial) Head_Y_Like_X(pile);
  Remove_Lastobjekte();
  Create_Kopflasten();
  Set_Systemrichtung(pile);
  Create_Eigengewicht();
  if (pile->negative_skin_friction)
    Create_Enk_Lastfaelle(Calc_Negative_Mantelreibung(nullptr, 0, param, pile, soil, 1),
                          Calc_Negative_Mantelreibung(nullptr, 0, param, pile, soil, 2));
  Create_Mantelreibung_Lastfall(pile, soil);
  Build_Pfahl_Nachweise();
  // The design head loads count the rule groups' collectives: the
  // management generates them from the actions and verifications just built.
  Prepare_Generierte_Lastkollektive();
  Fill_Pfahl_Kopflasten();
}

void Pfh_Generierung_Entfernen() {
  Remove_Enk_Lastfaelle();
  Remove_Mantelreibung_Lastfall();
  Remove_Exzentrizitaet_Lastfaelle();
  Remove_Imperfektion_Aktion();
}

void Pfh_Generierung_Ids_Zurueck() { For_Each_Lastfall(Current_Einwirkungen(), Restore_Lastfall_Id, nullptr); }

void Install_Pfh_Generierung() {
  Pfh_Lastfall_Generierung_Hooks* hooks = Pfh_Generierung_Hooks();
  hooks->generate = Pfh_Generierung_Ausfuehren;
  hooks->negative_skin = nullptr;  // made inside the generation, after the head loads
  hooks->restore_values = Pfh_Generierung_Ids_Zurueck;
  hooks->remove = Pfh_Generierung_Entfernen;
}
