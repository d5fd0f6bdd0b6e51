#include "frame/sheets.h"

int Globales_Popup(int, int, int, int, int, int) { return 1; }
int Sonstiges_Popup(int, int, int, int, int, int) { return 1; }
void Screen_Display_Options() {}
int Print_Options_Hook() { return 0; }
void Open_Detail_Points_Table() {}
