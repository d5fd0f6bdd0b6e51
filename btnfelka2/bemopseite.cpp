#include "btnfelka2/bemopseite.h"

#include "btnfelka2/bemopseiten.h"
#include "platform/canvas.h"
#include "vuklib/form.h"
#include "vuklib/formfields.h"
#include "vuklib/viewarea_items.h"

void Draw_Bemop_Seite(int area, int norm, int querschnittsart) {
  (void)area;
  (void)querschnittsart;
  Bemop_Seitenwerte& p = Bemop_Seiten();
  const char* title = nullptr;
  int32_t* crack = nullptr;
  int32_t* minimum = nullptr;
  switch (norm) {
    case 0:
      title = "Bemessungsoptionen nach DIN 1045 (7.88)";
      crack = &p.d88_rissnachweis;
      minimum = &p.d88_mindestbewehrung_art;
      break;
    case 1:
    case 2:
      title = "Bemessungsoptionen nach DIN 1045-1:2008-08";
      crack = &p.din_rissnachweis;
      minimum = &p.din_mindestbewehrung;
      break;
    case 4:
      title = "Bemessungsoptionen nach DIN EN 1992-1-1:2011-01";
      crack = &p.ec2_rissnachweis;
      minimum = &p.ec2_mindestbewehrung;
      break;
    default: return;
  }
  const int font = Form_Get_Font();
  Form_Set_Font(font | kVaBold);
  Form_Label(12, 20, title, nullptr);
  Form_Set_Font(font);
  Form_Choice(12, 45, "Mindestbewehrung", minimum, nullptr);
  Form_Choice(12, 65, "Nachweis der Rissbreite", crack, nullptr);
}
