#include "vank/rckern.h"

namespace {

int Rckern_Section(FILE*, int, int) { return 0; }
int Rckern_Parameter(FILE*, int, Nachweis*) { return 0; }
int Rckern_Summary(FILE*, int, int, Nachweis*) { return 0; }

const RC_Nachweis_Texts kRckernTexts{&Rckern_Section, &Rckern_Parameter, &Rckern_Summary};

}  // namespace

int Run_Nachweis_Kernel(int, int, Rc_Kernel_Row* rows, int n_rows) { return rows || n_rows == 0 ? 1 : 0; }

const RC_Nachweis_Texts* Get_RC_Nachweis_Texts() { return &kRckernTexts; }
