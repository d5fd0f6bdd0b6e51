/*
 * Fills the string lists of a dialog with the actions of a container or the load cases of an
 * action, and turns a list position back into its record. Filling and looking up run the same
 * filter on the list flags, so a caller has to pass the same flags to both; the entry texts come
 * from one helper that cuts them to length. The two editor buttons share a second helper, which
 * lays a small tree picture, cached with its palette until the next state reset, over a blank
 * button face.
 */
#include "tarvextr/exchange/einwlist.h"

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukstate.h"
#include "platform/vukmsg.h"
#include "tarvextr/actions/loadcase.h"

namespace {

// Counted in bytes with the number in front: "2: Nutzlast in einem sehr langen Namen" ends as "2:
// Nutzlast in einem sehr lan".
constexpr int kEinwlistTextRoom = 29;

// The buttons' face is blank (the picture is drawn over it): room for a
// button of 512 x 256 pixels.
constexpr int kEinwlistFaceBytes = 64;
constexpr int kEinwlistFaceRows = 256;
const unsigned char kEinwlistBlank[kEinwlistFaceBytes * kEinwlistFaceRows] = {};

// A tree of three nodes: a root on a stem with two branches, 13 x 11
// pixels, 0 edge, 1 inside, 2 the node colour, 255 transparent.
constexpr int kEinwlistTreeW = 13, kEinwlistTreeH = 11;
const char* const kEinwlistTree[kEinwlistTreeH] = {
    "000..........", "020..........", "000..........", ".0...........", ".0.....000...", ".00000.020...",
    ".0.....000...", ".0...........", ".0.....000...", ".00000.020...", "........000..",
};

// The image points at the pixels and palette of its own struct, so a filled picture must stay
// where it is; a copy would still point at the first one.
struct Einwlist_Picture {
  unsigned char pixels[kEinwlistTreeW * kEinwlistTreeH];
  int palette[3];
  TreeViewImage image;
  bool made = false;
};

// The picture in the node colour, made with its palette once.
const TreeViewImage* Einwlist_Tree_Picture(Einwlist_Picture* p, int red, int green, int blue) {
  if (!p->made) {
    for (int y = 0; y < kEinwlistTreeH; ++y)
      for (int x = 0; x < kEinwlistTreeW; ++x) {
        const char c = kEinwlistTree[y][x];
        p->pixels[y * kEinwlistTreeW + x] = c == '.' ? 255 : static_cast<unsigned char>(c - '0');
      }
    // Pixel values 0, 1 and 2 are positions in this palette, so its order has to follow the digits
    // of the drawing.
    p->palette[0] = Nearest_Color_Index(0, 0, 0);
    p->palette[1] = Nearest_Color_Index(255, 255, 255);
    p->palette[2] = Nearest_Color_Index(red, green, blue);
    p->image = TreeViewImage{kEinwlistTreeW, kEinwlistTreeH, p->pixels, p->palette};
    p->made = true;
  }
  return &p->image;
}

Einwlist_Picture g_einwlist_actions, g_einwlist_verifications;
// Clearing the flag makes the next button look its three colour indexes up again instead of using
// those from before the reset.
const int kEinwlistRegistered = Register_State_Reset([] {
  g_einwlist_actions.made = false;
  g_einwlist_verifications.made = false;
});

int Einwlist_Button(int x, int y, int w, int h, int id, int activity, const char* comment, const TreeViewImage* picture) {
  // Sizes are held to what the blank face covers: 64 bytes of 8 pixels give 512 across, so a width
  // of 600 becomes 512 and 0 becomes 1.
  w = w < 1 ? 1 : w > kEinwlistFaceBytes * 8 ? kEinwlistFaceBytes * 8 : w;
  h = h < 1 ? 1 : h > kEinwlistFaceRows ? kEinwlistFaceRows : h;
  (void)kEinwlistRegistered;
  const PS_Raster face{w, h, kEinwlistFaceBytes, kEinwlistBlank, nullptr};
  const int button = Add_Single_Button_to_PS(x, y, id, activity, 0, &face, 0);
  if (button < 0) return button;
  // Order matters: the blank face would cover a picture drawn before the button is added, and the
  // snap has to follow the drawing to take it in.
  Draw_TreeViewImage(picture, x + w / 2, y + h / 2, BLACK_CI);
  Snap_Colored_Layout_of_Single_Button(button);
  Set_Comment_to_Button_PS(button, comment);
  return button;
}

bool Einwlist_Imperf_Action(const Einwirkung* a) { return a && (a->flags & kEinwirkungFlagImperfektion); }

// With both flags set nothing passes, since one turns away the imperfections and the other the
// rest.
bool Einwlist_Passes(bool imperfection, int flags) {
  if ((flags & kListNoImperfections) && imperfection) return false;
  if ((flags & kListOnlyImperfections) && !imperfection) return false;
  return true;
}

bool Action_Passes(const Einwirkung* a, int flags) { return a && Einwlist_Passes(Einwlist_Imperf_Action(a), flags); }
bool Case_Passes(const Lastfall* lc, int flags) { return lc && Einwlist_Passes(Is_Imperfektion_Lastfall(lc), flags); }

std::string Einwlist_Text(int number, const char* name, int flags) {
  std::string text;
  const std::string n = name ? name : "";
  if ((flags & kListNumbers) && (flags & kListNames)) text = std::to_string(number) + ": " + n;
  else if (flags & kListNumbers) text = std::to_string(number);
  else if (flags & kListNames) text = n;
  else text = "?????";
  if (static_cast<int>(text.size()) > kEinwlistTextRoom) text.resize(kEinwlistTextRoom);
  return text;
}

}  // namespace

std::string Einwirkung_List_Text(const Einwirkung* action, int flags) {
  if (!action) return "?????";
  // The imperfection action shows its bare name whatever the flags ask for, so its number does not
  // appear in a list.
  if (Einwlist_Imperf_Action(action)) return action->head.name ? Einwlist_Text(0, action->head.name, kListNames) : "?????";
  return Einwlist_Text(action->head.number, action->head.name, flags);
}

std::string Lastfall_List_Text(const Lastfall* lc, int flags) {
  if (!lc) return "?????";
  // Load case 50003 thus shows as 3.
  const int number = Is_Imperfektion_Lastfall(lc) ? lc->head.number - kImperfektionBase : lc->head.number;
  return Einwlist_Text(number, lc->head.name, flags);
}

int Fill_Einwirkung_List(int control, const Einwirkungen* container, const Einwirkung* selected, int flags) {
  Truncate_Stringlist_of_PS(control, 0, 0);
  for (int i = 0; i < Count_Einwirkungen(container); ++i) {
    const Einwirkung* a = Get_Einwirkung(container, i);
    if (!a) {
      Fill_Stringlist_of_PS(control, RED_CI, "?????");
      continue;
    }
    if (!Action_Passes(a, flags)) continue;
    Fill_Stringlist_of_PS(control, Count_Lastfaelle_Of_Einwirkung(a) > 0 ? BLACK_CI : RED_CI,
                          Einwirkung_List_Text(a, flags).c_str());
  }
  return Index_Of_Einwirkung_In_List(container, selected, flags);
}

int Index_Of_Einwirkung_In_List(const Einwirkungen* container, const Einwirkung* action, int flags) {
  // 0 is also the index of the first action, so the result does not tell a hidden or unknown
  // action from that one.
  if (!Action_Passes(action, flags)) return 0;
  const int index = Index_Of_Einwirkung(container, action);
  return index >= 0 ? index : 0;
}

Einwirkung* Einwirkung_At_List_Position(int position, const Einwirkungen* container, int flags) {
  int k = 0;
  for (int i = 0; i < Count_Einwirkungen(container); ++i) {
    Einwirkung* a = Get_Einwirkung(container, i);
    if (!Action_Passes(a, flags)) continue;
    // Only passing actions advance the count: with the flag for imperfections alone, position 0 is
    // the imperfection action however many ordinary ones stand before it. A negative position
    // matches nothing.
    if (k++ == position) return a;
  }
  return nullptr;
}

int Fill_Lastfall_List(int control, const Einwirkung* action, const Lastfall* selected, int flags) {
  Truncate_Stringlist_of_PS(control, 0, 0);
  for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(action); ++i) {
    const Lastfall* lc = Get_Lastfall(action, i);
    // A gap in the action gets a visible red entry whatever the flags.
    if (!lc) {
      Fill_Stringlist_of_PS(control, RED_CI, "?????");
      continue;
    }
    if (Case_Passes(lc, flags)) Fill_Stringlist_of_PS(control, BLACK_CI, Lastfall_List_Text(lc, flags).c_str());
  }
  return Index_Of_Lastfall_In_List(action, selected, flags);
}

int Index_Of_Lastfall_In_List(const Einwirkung* action, const Lastfall* load_case, int flags) {
  if (!Case_Passes(load_case, flags)) return 0;
  const int index = Index_Of_Lastfall(action, load_case);
  return index >= 0 ? index : 0;
}

Lastfall* Lastfall_At_List_Position(int position, const Einwirkung* action, int flags) {
  int k = 0;
  for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(action); ++i) {
    Lastfall* lc = Get_Lastfall(action, i);
    if (!Case_Passes(lc, flags)) continue;
    if (k++ == position) return lc;
  }
  return nullptr;
}

int Confirm_Lastfall_Selection(const Einwirkung* action, const Lastfall* load_case) {
  if (action && load_case) return 1;
  Init_Message();
  Set_Message_Symbol(1, 0, 0, 0);
  Fill_Message("      Unzulässiger Lastfall!");
  Fill_Message("      Eingabe fortsetzen?");
  return Answer_is_Yes(1) ? -1 : 0;
}

int Lastfall_Ordner_Category(const Lastfall* load_case) {
  if (!load_case || !load_case->folder) return -1;
  const Lastfallordner* f = load_case->folder;
  // The offset lifts bridge folders above the others: a bridge folder of subtype 12 gives 113,
  // another folder of subtype 12 gives 12.
  return f->subtype + (f->head.type == kOrdnerBruecke ? 101 : 0);
}

int Add_Einwirkungen_Button(int x, int y, int w, int h, int id, int activity) {
  return Einwlist_Button(x, y, w, h, id, activity, "Einwirkungen und\nLastfälle bearbeiten",
                         Einwlist_Tree_Picture(&g_einwlist_actions, 0, 128, 0));
}

int Add_Nachweise_Button(int x, int y, int w, int h, int id, int activity) {
  return Einwlist_Button(x, y, w, h, id, activity, "Nachweise und Last-\nkombinationen bearbeiten",
                         Einwlist_Tree_Picture(&g_einwlist_verifications, 0, 0, 255));
}
