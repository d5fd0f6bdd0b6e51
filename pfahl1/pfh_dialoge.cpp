#include "pfahl1/pfh_dialoge.h"

// Until the dialogs are built they open nothing and change nothing.
int Edit_Allgemeine_Einstellungen() { return 0; }
int Edit_Bodenkennwerte() { return 0; }
int Edit_Pfahlgeometrie() { return 0; }
int Edit_Pfahlbelastung() { return 0; }
int Edit_Nachweisoptionen() { return 0; }
