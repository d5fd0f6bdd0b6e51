// The section editor: the sheet in which the engineer edits one beam section
// of the column model, on seven tabs: height and division ("Höhe"), the
// cross-section with its reinforcement groups ("Querschnitt"), the design
// options ("Bemessung"), the orientation ("Ausrichtung"), the point and line
// springs and a view travelling along the section ("optische Kontrolle")
// with an info text. It edits a working copy of the member's cross-section
// in cm and writes it back only on OK with every check passed; cancel puts
// the member back as it was.
//
//   Edit_Abschnitt_Sheet        the sheet (the edit slot of MemberOps)
//   Commit_Abschnitt_Edit       the working copy into the member
//   Check_Abschnitt_Querschnitt the checks on OK
//   Compute_Abschnitt_Teilung   the division points asked for
//   Set_Edit_Abschnitt, Get_Edit_Abschnitt   the working copy the tabs edit
//   Get_Bemop_Typecode          design-option type code of a section kind
//   Show_Querschnitt_Tab, Querschnitt_Tab_Event, Check_Achsabstand_Aussen/_Innen,
//   Hinweis_Label, Init_Editor_Colours   cross-section tab
//   Bewehrung_As_Gew            the area of a bar choice
//   Sync_Bewehrungsgruppen_Table, Init_Bewehrungsgruppen_Table   group table
//   Movie_Event_Position        "zurück"/"vor" of the optical control
//   Add_Verschiebung_Info, Add_Querschnittswerte_Info, Fill_Abschnitt_Info
//   Set_Abschnitt_Editor_Norm   where the design standard comes from
//   Set_Abschnitt_Editor_Number_Texts   the number texts of the info texts
//   Set_Abschnitt_Editor_Close  what closing the sheet tidies up
#pragma once

#include <cstdint>
#include <vector>

struct AbschnittQuerschnitt;
struct BeamBond;
struct BeamMember;
struct InfoText;
struct MemberProps;

// What the caller of the editor asks and gets back.
struct AbschnittEditRequest {
  double start = 0.0;             // m, global position of the section's lower end
  double length = 0.0;            // m; out: the height confirmed
  double* division = nullptr;     // out: intermediate points, m from the start
  int32_t division_count = 0;     // in: capacity; out: points written
  int32_t number = 0;             // section number (info text)
  int32_t flags = 0;              // bit 0 one section, bit 1 may be divided
};

// 1 when confirmed with OK and every check passed (member and request
// updated), 0 when cancelled (member as before). Null member or request: 0.
int Edit_Abschnitt_Sheet(const char* title, BeamMember* member, AbschnittEditRequest* request);

// The working copy (cm) into the member: length := h, count := 0, angle,
// section part and groups (× 0.01), axis distances, type code, the design
// pages; then the member's update. True when the update succeeded.
bool Commit_Abschnitt_Edit(BeamMember* member, double* length, int32_t* count, const AbschnittQuerschnitt* q,
                           double h, double angle_degrees);

// The checks on OK of the working copy (cm): 0 passed; otherwise the message
// shown (error messages) and 1.
int Check_Abschnitt_Querschnitt(const AbschnittQuerschnitt* q);

// The division: mode 1 n points evenly over h; mode 2 the running sums of
// the distances (those not above 0 skipped) below h, measured from the start
// (from 1) or from the end (2), ascending from the start. At most capacity.
std::vector<double> Compute_Abschnitt_Teilung(int mode, int points, const std::vector<double>& distances,
                                              int measured_from, double h, int capacity);

void Set_Edit_Abschnitt(AbschnittQuerschnitt* q);
AbschnittQuerschnitt* Get_Edit_Abschnitt();
// Rectangle 3, circle 4, ring 5, any other kind 99; the kind into *kind.
int Get_Bemop_Typecode(const AbschnittQuerschnitt* q, int* kind);

// The cross-section tab in the view area; full 1 in the editor, 0 in the
// set-up wizard (no tapering). Reads the group table back first.
void Show_Querschnitt_Tab(int area, int full);
// Handles a click in the tab's area; true when it is to be rebuilt.
bool Querschnitt_Tab_Click(int area);
// A click on the tab: the group table first, then the tab's own controls;
// the tab is rebuilt.
void Querschnitt_Tab_Event(int area, int full);
// The axis-distance callbacks of the tab (values in cm of the working copy).
void Check_Achsabstand_Aussen(double* a);
void Check_Achsabstand_Innen(double* ai);
// Whether the cross-section program is there (asked once).
bool Liro_Available();
// A line of the tab's hint box: the text 20 pixels right of x; emphasised,
// the marker (character 6) in the emphasised label style stands at x and
// the text is bold.
void Hinweis_Label(int area, int x, int y, int emphasised, const char* text);
// The editor's three colour indices, looked up once: black, the blue
// (0, 127, 207) and white.
struct Editor_Colours {
  int black, blue, white;
};
const Editor_Colours& Init_Editor_Colours();

// As,gew in cm² of bars: count (rounded) × bundle × π/4 × d², at least 0.
double Bewehrung_As_Gew(double bars, int diameter_index, int bundle);
// The table in the view area (once per opening) and its read-back and
// refill from the working copy (every rebuild of the tab).
void Init_Bewehrungsgruppen_Table(int area);
void Sync_Bewehrungsgruppen_Table(int area);
void Free_Bewehrungsgruppen_Table();
// Requests of the tab to the table.
void Request_New_Bewehrungsgruppe(int kind);
void Request_Corner_Reset();
// The coordinates dialog of group i (0-based); 1 when confirmed.
int Edit_Bewehrungsgruppe_Koordinaten(int i);

// The event position for "zurück" (direction -1: the largest below p, else
// 0) and "vor" (+1: the smallest above p, else h, or 1 when h is not above 0).
double Movie_Event_Position(const std::vector<double>& events, double p, double h, int direction);

// Info-text blocks of the optical control.
void Add_Verschiebung_Info(InfoText* info, const char* suffix, const int* kinds, const double* offsets,
                           const double* shifts, double angle);
void Add_Querschnittswerte_Info(InfoText* info, const MemberProps* p);
void Fill_Abschnitt_Info(InfoText* info, const BeamMember* member, const AbschnittEditRequest* request, double h);

// The component's design standard for the design tab (4 Eurocode, else
// DIN 1045-1); the frame installs its own. Null: Eurocode.
void Set_Abschnitt_Editor_Norm(int (*standard)());
// The system view's drawing of a member at relative x with its springs into
// a rectangle, for the optical control; the frame installs it. Null: the
// section alone.
void Set_Abschnitt_Editor_View(void (*view)(BeamMember* member, const BeamBond* attachment, double x, int x0,
                                            int y0, int x1, int y1));
// The number texts of the info texts: set_buffer gets a buffer of ten
// 20-character slots before an info block is built and (null, 0) after it;
// text formats one number into the next slot. The frame installs the output
// list's; null: printf's "%.*f".
void Set_Abschnitt_Editor_Number_Texts(void (*set_buffer)(char* buffer, int size),
                                       const char* (*text)(double value, int decimals));
// Runs whenever the sheet closes (OK and cancel alike): the frame releases
// the imported cross-sections no longer referenced and rewrites the input
// file of the cross-section program. Null: nothing.
void Set_Abschnitt_Editor_Close(void (*close)());
