// The contour properties sheet "Konturflächen" and the contour value
// type's edit of a bare settings record.
#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/keyfile.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "viewer/contour.h"
#include "viewer/viewerstate.h"
#include "vuklib/viewarea_draw.h"

namespace {

// Edit_Prop_Sheet hands these numbers back to Run, which switches on them. The test scripts
// address fields by number as well (#8, #9, #11), so a renumbering has to be carried over there.
enum Contour_Id {
  kConCopy = 1,
  kConOk = 2,
  kConCancel = 4,
  kConRound = 7,
  kConReference = 8,
  kConAlignment = 9,
  kConCutPeaks = 10,
  kConStep = 11,
  kConAutomatic = 15,
  kConEven = 16,
};

constexpr int kConEditable = 1;
constexpr int kConInactive = -1;
// Store parks the previous entry under this name while it writes the new one.
constexpr const char* kConReservedName = "\n\r\t";

}  // namespace

// Edits the caller's ContourProps in place while the sheet is up. The input fields are bound by
// address to members such as even_ and shownStep_, so these already hold the new input when
// Edit_Prop_Sheet returns an id; Run then carries it into c_ and lays the levels out again.
class ContourSheet {
 public:
  // The comma expression computes the levels before the copy is made, so a cancelled sheet leaves
  // c_ with computed levels and not with whatever it held on entry.
  explicit ContourSheet(ContourProps& c) : c_(c), backup_((c.computeLevels(), c)) {}

  bool Run() {
    Build();
    for (;;) {
      switch (Edit_Prop_Sheet()) {
        case kConEven:
          if (even_) {
            c_.flags &= ~kContourExplicit;
            for (int b : {list_, roundButton_, autoButton_}) Change_Activity_PS(b, kConEditable);
            Change_Activity_PS(cutButton_, auto_ ? kConEditable : kConInactive);
            Set_Activity_of_Tabel(table_, kConInactive);
            // Lay_Out also makes the reference and step fields editable again, which is why they
            // are missing from the list above.
            Lay_Out();
          } else {
            // No layout follows here: the levels stay as they are and become the starting values
            // for input in the table.
            c_.flags |= kContourExplicit;
            for (int b : {list_, roundButton_, autoButton_, cutButton_, referenceField_, stepField_})
              Change_Activity_PS(b, kConInactive);
            Set_Activity_of_Tabel(table_, kConEditable);
          }
          break;
        case kConAutomatic:
          if (auto_) c_.flags &= ~kContourByHand;
          else c_.flags |= kContourByHand;
          for (int b : {cutButton_, roundButton_}) Change_Activity_PS(b, auto_ ? kConEditable : kConInactive);
          Lay_Out();
          break;
        case kConRound:
          if (round_) c_.flags |= kContourRound;
          else c_.flags &= ~kContourRound;
          Lay_Out();
          break;
        case kConCutPeaks:
          if (cut_) c_.flags |= kContourCutPeaks;
          else c_.flags &= ~kContourCutPeaks;
          Lay_Out();
          break;
        case kConAlignment:
          c_.alignment = alignment_;
          Lay_Out();
          break;
        case kConReference:
        case kConStep:
          // A step of zero or less never reaches c_; the field goes back to the step still in
          // force and the levels stay untouched.
          if (shownStep_ <= 0) {
            Init_Message();
            Fill_Message("%s", "Der Differenzwert muß");
            Fill_Message("%s", "größer als 0 sein.");
            Draw_Message();
            shownStep_ = c_.step;
            Change_Activity_PS(stepField_, kConEditable);
            break;
          }
          // Typing a reference or step of one's own ends the automatic layout. The comparison is
          // made in float, the precision c_ is given, so that a typed 1.6 equals a stored 1.6f and
          // confirming an unchanged value leaves the automatic on. With 1.8 and 1.6 shown, a typed
          // reference of 2 switches it off.
          if (auto_ && (static_cast<float>(shownReference_) != c_.reference ||
                        static_cast<float>(shownStep_) != c_.step)) {
            auto_ = 0;
            c_.flags |= kContourByHand;
            Change_Activity_PS(autoButton_, kConEditable);
            for (int b : {cutButton_, roundButton_}) Change_Activity_PS(b, kConInactive);
          }
          c_.reference = static_cast<float>(shownReference_);
          c_.step = static_cast<float>(shownStep_);
          Lay_Out();
          break;
        case kConOk:
          Remember_Position();
          // The table has to be read while the sheet still exists, so this comes before
          // Undefine_Prop_Sheet.
          Take_Table();
          Undefine_Prop_Sheet();
          c_.stamp = contourChangeCounter();
          return true;
        case kConCancel:
          Remember_Position();
          Undefine_Prop_Sheet();
          // Brings back name, flags and levels from before the sheet opened, even after a fetch.
          // Entries already stored in the archive stay there.
          c_ = backup_;
          c_.stamp = backup_.stamp;
          return false;
        case kConCopy:
          Copy_Action();
          break;
        default:
          break;
      }
    }
  }

 private:
  // Loads the shown members from c_ first and then builds the fields upon them. Copy_Action calls
  // it again after a fetch, so it must rely on nothing but c_ and the remembered centre.
  void Build() {
    shownReference_ = c_.reference;
    shownStep_ = c_.step;
    even_ = !(c_.flags & kContourExplicit);
    auto_ = !(c_.flags & kContourByHand);
    round_ = (c_.flags & kContourRound) ? 1 : 0;
    cut_ = (c_.flags & kContourCutPeaks) ? 1 : 0;
    alignment_ = c_.alignment;

    ViewerGlobals::SheetCentre& centre = viewerGlobals.contourSheetCentre;
    if (!centre.set) centre = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    // The frame is 256 by 356 around the centre. The check below gets the corners by address, so
    // the field positions are derived from x1_ and y1_ after it.
    x1_ = centre.x - 128, y1_ = centre.y - 178;
    x2_ = x1_ + 256, y2_ = y1_ + 356;
    Check_Prop_Sheet_Frames(&x1_, &y1_, &x2_, &y2_);
    Define_Prop_Sheet(x1_, y1_, x2_, y2_, 1, 1, "Konturflächen", 18, 1);
    Prop_Sheet_Displacement(&dx_, &dy_);
    const int x = x1_, y = y1_ - 28;

    Draw_Funny_Area_to_PS(4, x + 9, y + 66, x + 247, y + 96, 0);
    Draw_Funny_Area_to_PS(3, x + 9, y + 101, x + 117, y + 201, 0);
    Draw_Funny_Area_to_PS(3, x + 9, y + 207, x + 117, y + 286, 0);
    Draw_Funny_Area_to_PS(3, x + 124, y + 101, x + 247, y + 286, 0);
    Draw_Funny_Area_to_PS(3, x + 9, y + 291, x + 247, y + 344, 0);
    Draw_Funny_Text_to_PS(x + 20, y + 85, "Min:", 0, 0);
    Draw_Funny_Text_to_PS(x + 135, y + 85, "Max:", 0, 0);
    Draw_Funny_Text_to_PS(x + 20, y + 118, "Teilung", 0, 1);
    Draw_Funny_Text_to_PS(x + 159, y + 119, "Grenzen", 0, 1);
    Draw_Funny_Text_to_PS(x + 20, y + 223, "Bezugswert", 0, 0);
    Draw_Funny_Text_to_PS(x + 25, y + 311, "Differenzwert", 0, 0);
    Draw_Range(x, y);

    // Reference and step stay editable under the automatic, since input there is what switches it
    // off; rounding and cutting peaks start out editable only together with it.
    const int editableWhenEven = even_ ? kConEditable : kConInactive;
    const int editableWhenAuto = even_ && auto_ ? kConEditable : kConInactive;
    Add_Logical_Button_to_PS(x + 18, y + 125, kConEven, kConEditable, &even_, "äquidistant");
    autoButton_ = Add_Logical_Button_to_PS(x + 18, y + 144, kConAutomatic, editableWhenEven, &auto_, "automatisch");
    roundButton_ = Add_Logical_Button_to_PS(x + 18, y + 163, kConRound, editableWhenAuto, &round_, "runden");
    referenceField_ = Add_Float_to_PS(x + 19, y + 230, kConReference, editableWhenEven, &shownReference_, "%9.3f", 9);
    list_ = Add_Stringlist_to_PS(x + 19, y + 257, 0, kConAlignment, 9, 3, 3, &alignment_);
    // The position in the list is the stored alignment: 0 \"unten\", 1 \"zentr.\", 2 \"oben\".
    // Reordering the entries would change the meaning of stored records.
    for (const char* entry : {"unten", "zentr.", "oben"}) Fill_Stringlist_of_PS(list_, BLACK_CI, entry);
    Change_Activity_PS(list_, editableWhenEven);
    stepField_ = Add_Float_to_PS(x + 143, y + 298, kConStep, editableWhenEven, &shownStep_, "%9.3f", 9);
    cutButton_ = Add_Logical_Button_to_PS(x + 59, y + 322, kConCutPeaks, editableWhenAuto, &cut_, "Spitzen abschneiden");

    table_ = Add_Tabel_to_PS(x + 133, y + 127, 10, c_.levelCount);
    // The row numbers come first and the levels second. Fill_Levels and Take_Table address the
    // levels by the fixed index 1, so this order has to stay.
    const int counts = Add_Doub_Column_to_Tabel(table_, x + 133, "%2.0f", 2, 0);
    Add_Doub_Column_to_Tabel(table_, x + 159, "%8.2f", 8, 0);
    std::vector<double> numbers;
    for (int k = 1; k <= c_.levelCount; ++k) numbers.push_back(k);
    Fill_Doub_Column_of_Tabel(table_, counts, numbers.data(), c_.levelCount);
    Set_Tabel_Column_Activity(table_, counts, kConInactive);
    Fill_Levels();
    Set_Activity_of_Tabel(table_, even_ ? kConInactive : kConEditable);

    Add_Single_Button_to_PS(x + 77, y + 355, kConCopy, kConEditable, 0, SYMBOLIC_COPY_RASTER, 0);
    Add_Single_Button_to_PS(x + 211, y + 355, kConOk, kConEditable, 0, SYMBOLIC_OK_RASTER, 0);
    Add_Single_Button_to_PS(x + 19, y + 355, kConCancel, kConEditable, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x + 147, y + 355, "PVW:ContourSheet");
    Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
    Activate_Prop_Sheet();
    msStCu(x + 27, y + 363);
  }

  // formatText is used as the printf format itself, so it must hold exactly one conversion for a
  // double, such as \"% .3G\".
  void Draw_Range(int x, int y) {
    char text[64];
    std::snprintf(text, sizeof text, c_.formatText, static_cast<double>(c_.valueMin));
    Draw_Framed_Text_Area(x + 51, y + 74, x + 120, y + 91, text, 0, 2, -1, BLACK_CI, WHITE_CI);
    std::snprintf(text, sizeof text, c_.formatText, static_cast<double>(c_.valueMax));
    Draw_Framed_Text_Area(x + 166, y + 74, x + 235, y + 91, text, 0, 2, -1, BLACK_CI, WHITE_CI);
  }

  // The table works on doubles, hence the copy. levelCount must not exceed kContourMaxLevels, the
  // size of the local array.
  void Fill_Levels() {
    double values[kContourMaxLevels];
    for (int k = 0; k < c_.levelCount; ++k) values[k] = c_.levels[k];
    Fill_Doub_Column_of_Tabel(table_, 1, values, c_.levelCount);
    Re_Check_Tabel(table_);
  }

  // The levels again from the current range (the statistics stay).
  void Lay_Out() {
    // A count of 0 becomes 1, and the upper bound protects the fixed arrays.
    c_.levelCount = std::clamp(c_.levelCount, 1, kContourMaxLevels);
    c_.Lay_Out();
    c_.Rewrite_Format();
    // The layout may choose reference and step itself, so both are copied back for display. Five
    // levels between 1 and 9 give the step 8 / 5 = 1.6 and the first level 1.8.
    shownReference_ = c_.reference;
    shownStep_ = c_.step;
    if (even_) {
      Change_Activity_PS(referenceField_, kConEditable);
      Change_Activity_PS(stepField_, kConEditable);
    }
    Fill_Levels();
  }

  // The table's values into the levels; rows it lacks repeat its last.
  void Take_Table() {
    double values[kContourMaxLevels];
    const int n = Get_Doub_Column_of_Tabel(table_, 1, values, kContourMaxLevels);
    // An empty column leaves the levels as they are.
    if (n <= 0) return;
    // With three rows read and five levels, k = 3 and k = 4 both take values[2].
    for (int k = 0; k < c_.levelCount; ++k) c_.levels[k] = static_cast<float>(values[std::min(k, n - 1)]);
  }

  // Keeps the middle of the frame, moved by the displacement, for the next Build. A frame from 100
  // to 356 with dx_ = 20 gives 248, from which Build gets the left edge 120.
  void Remember_Position() {
    ViewerGlobals::SheetCentre& centre = viewerGlobals.contourSheetCentre;
    centre.x = (x1_ + x2_) / 2 + dx_;
    centre.y = (y1_ + y2_) / 2 + dy_;
  }

  // Replaces an entry without giving up the old one early: it is renamed, the new record is
  // written, and only then is the old one deleted. The table is read first so that levels typed
  // there go into the record.
  void Store(int archive, const char* entry) {
    Take_Table();
    const bool exists = VUKKeyFileSearch(archive, kContourArchiveKey, entry) == 0;
    if (exists && VUKKeyFileRename(archive, kContourArchiveKey, entry, kConReservedName) != 0) return;
    ContourSettings record;
    c_.getSettings(&record);
    if (VUKKeyFileNew(archive, kContourArchiveKey, entry) == 0 &&
        VUKKeyFileWrite(archive, &record, sizeof record) == static_cast<int>(sizeof record)) {
      VUKKeyFileDelete(archive, kContourArchiveKey, kConReservedName);
      VUKKeyFileFlush(archive);
      c_.setName(entry);
      return;
    }
    // The incomplete new entry goes first, which frees the name for the old one to return to.
    VUKKeyFileDelete(archive, kContourArchiveKey, entry);
    if (exists) VUKKeyFileRename(archive, kContourArchiveKey, kConReservedName, entry);
    PrintMessage("%s", "Fehler\nbeim Schreiben\nder Kontureigenschaften\n");
  }

  // Nothing in c_ changes until a record of the full size has been read, so a failed fetch leaves
  // the sheet's state intact.
  bool Fetch(int archive, const char* entry) {
    ContourSettings record;
    if (VUKKeyFileSearch(archive, kContourArchiveKey, entry) != 0 ||
        VUKKeyFileRead(archive, &record, sizeof record) != static_cast<int>(sizeof record)) {
      PrintMessage("%s", "Fehler\nbeim Lesen\nder Kontureigenschaften\n");
      return false;
    }
    c_.reference = record.reference;
    c_.step = record.step;
    std::copy(record.levels, record.levels + kContourMaxLevels, c_.levels);
    c_.alignment = record.alignment;
    // The record supplies just the bits in kContourStoredFlags; the others stay as they are in c_.
    // If that mask were 0x0F, a record of 0x35 and current flags of 0x4A would give 0x45, plus
    // kContourEven.
    c_.flags = (record.flags & kContourStoredFlags) | (c_.flags & ~kContourStoredFlags) | kContourEven;
    c_.levelCount = c_.paletteLevelCount();
    // Without a view part and a selection the record's own levels stand. Otherwise stale
    // statistics are renewed first, because the levels are computed from them.
    if (c_.viewPart && c_.selectionList) {
      if (c_.flags & kContourStale) c_.computeStatistics();
      c_.computeLevels();
    }
    c_.setName(entry);
    return true;
  }

  void Copy_Action() {
    const int archive = openPropsArchive();
    char entry[VUK_KEYFILE_NAME_SIZE] = {};
    // The buffer goes in with the current name as the suggestion and comes back with the entry to
    // use; a longer name is cut to fit.
    std::snprintf(entry, sizeof entry, "%s", c_.name.c_str());
    const int action = Edit_CopyAction_of_PS(archive, kContourArchiveKey, entry, CurOb_Programname());
    if (action == 1) {
      Store(archive, entry);
    } else if (action == 2 && Fetch(archive, entry)) {
      // The fetched record can bring another level count and other switches, so the sheet is taken
      // down and built anew at the same place.
      Remember_Position();
      Undefine_Prop_Sheet();
      Build();
    }
  }

  ContourProps& c_;
  // Taken once per sheet; a fetch does not renew it.
  const ContourProps backup_;
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, dx_ = 0, dy_ = 0;
  double shownReference_ = 0, shownStep_ = 1;
  int even_ = 1, auto_ = 1, round_ = 0, cut_ = 0, alignment_ = 0;
  int autoButton_ = 0, roundButton_ = 0, cutButton_ = 0, referenceField_ = 0, stepField_ = 0, list_ = 0;
  int table_ = 0;
};

bool ContourProps::editProperties() { return ContourSheet(*this).Run(); }

// Returns the edited record, or null for a null record, a cancelled sheet or failed allocation.
// The record is written only after OK.
void* editContourSettings(void* record) {
  if (!record) return nullptr;
  ContourSettings* def = contourDefaultSettings();
  ContourProps temporary("", defaultPalette(), 0, kContourCutPeaks | kContourStale | kContourEven, 7);
  temporary.formatDigits = 3;
  std::snprintf(temporary.formatText, sizeof temporary.formatText, "%s", "% .3G");
  temporary.step = 1;
  temporary.setSettings(static_cast<ContourSettings*>(record));
  if (!temporary.editProperties()) return nullptr;
  auto* target = static_cast<ContourSettings*>(record);
  // The shared default must not change, so its edit yields a new record, which then belongs to the
  // caller.
  if (target == def) {
    target = new (std::nothrow) ContourSettings();
    if (!target) return nullptr;
  }
  temporary.getSettings(target);
  return target;
}
