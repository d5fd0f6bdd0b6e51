/*
 * Paints a page that counts the switched-off hints and offers a button to switch them all on
 * again. The button only writes 1 into a request variable; the next paint takes that request, sets
 * the switches, and then counts and draws, so the new state shows at once. The four-switch entry
 * point passes the process-wide request to the general one. Font and colours are form state, so
 * the order of the setting calls decides how each label looks.
 */
#include "vuklib/hintspage.h"

#include <cmath>
#include <string>

#include "itools/numwords.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/form.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kHints = 4;
constexpr int kFont = 4096;
constexpr int kHintspageHandCursor = 18;
constexpr int kButtonWidth = 212;
constexpr int kHintspageButtonHeight = 21;
constexpr int kBoxWidth = 365;
constexpr const char* kTitle = "Programmhinweise";
constexpr const char* kExplanation[] = {
    "Programmhinweise machen den Anwender darauf aufmerksam, dass die",
    "aktuellen Einstellungen entweder den Anwendungsvoraussetzungen nicht",
    "entsprechen oder zu ungültigen bzw. außergewöhnlichen Ergebnissen",
    "führen.",
};

struct Hints_State {
  int request = 0;  // written 1 by the page's button

  void Reset() { *this = Hints_State{}; }
};
Hints_State g_hints;
const int kHintspageRegistered = Register_State_Reset([] { g_hints.Reset(); });

// n / 2 with a half rounded away from zero.
int Hintspage_Half(int n) { return static_cast<int>(std::lround(n / 2.0)); }

// A label starting at x.
void Label(int x, int y, const char* text) { Form_Label_Aligned(x, y, text, 1, 0, nullptr); }

// The width is measured in the current form font, so the font must be set first. A measured width
// of 97 plus 3 on a page of 500 starts the line at 200.
void Centred_Line(int width, int y, const char* text) {
  const int w = Text_Width_In_Font(text, Form_Get_Font()) + 3;
  Label(Hintspage_Half(width - w), y, text);
}

}  // namespace

void Program_Hints_Page(int area, int* switches, int width) {
  (void)kHintspageRegistered;
  Program_Hints_Page_Of(area, switches, kHints, &g_hints.request, Number_To_Word(0), width);
}

void Program_Hints_Page_Of(int area, int* switches, int count, int* request, const char* zero_word,
                           int width) {
  // The copy has to be taken before the Number_To_Word calls below, which could overwrite that
  // buffer.
  const std::string zero = zero_word;  // may be the shared count-word buffer
  Form_Begin(area);
  // Without switches the area stays empty and a pending request is left alone.
  if (!switches) return;
  // Must precede the count below; otherwise this paint would still show the old number and an
  // active button.
  if (*request == 1)
    for (int i = 0; i < count; ++i) switches[i] = 1;
  *request = 0;
  // Only an exact 0 counts as switched off; any other value counts as shown.
  int d = 0;
  for (int i = 0; i < count; ++i) d += switches[i] == 0 ? 1 : 0;

  Form_Set_Font(kFont);
  Form_Set_Text_Colour(BLACK_CI);
  // The singular covers 0 as well as 1, since the sentence then reads "ist keiner deaktiviert".
  const std::string first = std::string("Von insgesamt ") + Number_To_Word(count) +
                            " möglichen Programmhinweisen " + (d < 2 ? "ist" : "sind");
  Centred_Line(width, 50, first.c_str());
  Form_Set_Text_Colour(Nearest_Color_Index(0, 95, 0));
  const std::string count_word = d == 0 ? zero : Number_To_Word(d);
  Centred_Line(width, 75, count_word.c_str());
  Form_Set_Text_Colour(BLACK_CI);
  Centred_Line(width, 100, "deaktiviert.");

  char hint[64];
  Vuk_Snprintf(hint, sizeof hint, "%d %s wieder aktivieren", d, d < 2 ? "Hinweis" : "Hinweise");
  // The button keeps the request pointer and writes to it after this function has returned, so the
  // variable must outlive the painted page. With nothing to reactivate, the button is locked.
  View_Area_Add_Image_Button(area, Hintspage_Half(width - kButtonWidth), 130, kButtonWidth, kHintspageButtonHeight,
                             "but_hinweise_reaktivieren.bmp", 0, Nearest_RGB_Color(255, 251, 240),
                             kHintspageHandCursor, hint, 1, request,
                             d == 0 ? Form_Locked_Flag() : Form_Editable_Flag());

  // The frame runs from f - 3 to f + 362, which is the box width of 365. On a page of 440, 75 / 2
  // rounds up to 38, so it spans 35 to 400.
  const int f = Hintspage_Half(width - kBoxWidth);
  const int green = Nearest_Color_Index(0, 95, 0);
  Form_Set_Background(Nearest_RGB_Color(240, 240, 240));
  View_Area_Add_Frame(area, f - 3, 202, f + 362, 262, Form_Get_Background());
  View_Area_Add_Line(area, f - 3, 202, f + 362, 202, green);
  View_Area_Add_Line(area, f + 362, 202, f + 362, 262, green);
  View_Area_Add_Line(area, f + 362, 262, f - 3, 262, green);
  View_Area_Add_Line(area, f - 3, 262, f - 3, 202, green);
  Form_Set_Background(Nearest_RGB_Color(255, 251, 240));
  // Drawn after the border because this patch, from y 193 to 210, has to cover the top line at 202
  // behind the title.
  View_Area_Add_Frame(area, f + 2, 210, f + Text_Width_In_Font(kTitle, Form_Get_Font()) + 8, 193,
                      Form_Get_Background());
  Label(f + 5, 205, kTitle);

  const int saved_font = Form_Get_Font();
  // Adds one bit to the font for the explanation and restores the saved value afterwards, so later
  // form output is not affected.
  Form_Set_Font(saved_font | 2);
  for (int k = 0; k < 4; ++k) Form_Label(f + 5, 221 + 10 * k, kExplanation[k], nullptr);
  Form_Set_Font(saved_font);
}

int* Program_Hints_Request() { return &g_hints.request; }
