/*
 * Draws a text panel at pixel positions: reinforcement first, then either the failure messages
 * with the negative verdict or the success line with its messages, and last the support reactions.
 */
#include "outlist/summary.h"

#include "bexalib/system0.h"
#include "itools/olimsg.h"
#include "outlist/resdiag.h"
#include "vank/querschnitt.h"
#include "vank/vankbeam.h"

void Draw_Summary_Panel(int x0, int y0, int, int y1) {
  Set_Result_Text_Font(0x1000);
  Draw_Text(x0 + 5, y0 + 10, "Zusammenfassung");
  // The second drawing, one pixel to the right, thickens the title.
  Draw_Text(x0 + 6, y0 + 10, "Zusammenfassung");
  const double total = Sum_Bewehrungsgruppen(Get_Abschnitt_Data(First_Abschnitt()), nullptr, nullptr);
  Draw_Text(x0 + 5, y0 + 25, "Grundbewehrung A,s0 = %.2f cm\375", total * 10000.0);
  const int failed = Oli_Message_Count(7);
  if (failed > 0) {
    for (int i = 0; i < failed; ++i) Draw_Text(x0 + 5, y0 + 40 + 15 * i, "%s", Oli_Get_Message(7, i));
    Draw_Text(x0 + 5, y0 + 40 + 15 * failed, "Berechnung NICHT erfolgreich!");
  } else {
    Draw_Text(x0 + 5, y0 + 40, "Alle Nachweise erfolgreich");
    for (int i = 0; i < Oli_Message_Count(8); ++i) Draw_Text(x0 + 5, y0 + 55 + 15 * i, "%s", Oli_Get_Message(8, i));
  }
  const Reaction_Cell_Views& c = Reaction_Cells();
  // Reactions are drawn when both head and foot cells are set; one alone is not enough.
  if (!c.head.data || !c.foot.data) return;
  Draw_Reaction_Values(x0, y0, y1, c.head.data, c.foot.data);
}

int Summary_Panel_Height(int, int) { return Model_Length_To_Pixels(2.0); }
