/*
 * Sends a design code to its page builder; an unlisted code returns without touching the view
 * area.
 */
#include "btnfelka2/bemopseite.h"

void Draw_Bemop_Seite(int area, int norm, int querschnittsart) {
  switch (norm) {
    case 0: Define_Bemop_Seite_DIN1045(area, querschnittsart); break;
    case 1:
    case 2: Define_Bemop_Seite_DIN1045_1(area, querschnittsart); break;
    case 4: Define_Bemop_Seite_EC2(area, querschnittsart); break;
    default: break;
  }
}
