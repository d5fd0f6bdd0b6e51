// The pile module's commands in the main window: the callback table the
// main sheet calls, and the module's two command bars. The input bar opens
// the pile's dialogs, saves the data state and starts the calculation; the
// output bar views and prints the output list and leads to help and to the
// end. Codes of 0 and above go back to the main sheet as its commands.
//
//   Pfh_Module_Callbacks                  the table the main sheet calls
//   Pfh_Layout_Bars, Pfh_Update_Bars      laying out and refreshing the bars
//   Pfh_Input_Bar, Pfh_Output_Bar         a command picked from a bar
//   Pfh_View_Output, Pfh_Print_Output     the output list through "XTMP.OLI"
//   Pfh_Input_Buttons, Pfh_Output_Buttons the bars as they stand (tests)
//   Pfh_Set_Pending_Command               a code the input bar takes next
#pragma once

struct Image_Bar;
struct Module_Callback_Table;

// Codes of the input bar's buttons (negative codes are the module's own).
inline constexpr int kPfhAllgemein = -1;
inline constexpr int kPfhEinwirkungen = -2;
inline constexpr int kPfhNachweise = -3;
inline constexpr int kPfhBoden = -4;
inline constexpr int kPfhGeometrie = -5;
inline constexpr int kPfhBelastung = -6;
inline constexpr int kPfhBerechnung = -21;
// The selection commands of other component programs: no button of the
// pile's bars sends them, a pending command can.
inline constexpr int kPfhAbschnitteBearbeiten = -7;
inline constexpr int kPfhAuflagerBearbeiten = -8;
inline constexpr int kPfhLinienlastenAngleichen = -9;
inline constexpr int kPfhEinzellastenAngleichen = -10;
inline constexpr int kPfhImperfektionenAngleichen = -11;
inline constexpr int kPfhAuswahlAufheben = -12;
inline constexpr int kPfhAuswahlLoeschen = -13;
// Codes of the output bar's buttons.
inline constexpr int kPfhDruckliste = -16;
inline constexpr int kPfhDruckmanager = -14;
inline constexpr int kPfhDruckOptionen = -15;

// The table: layout, refresh, input bar, output bar.
const Module_Callback_Table* Pfh_Module_Callbacks();

// Draws the start picture, adds the two bars' escape areas and the list of
// result windows at the origin (x, y), switches automatic calculation off
// and registers the backup and compare copies "<id>-pfh.bak/.clcbak/.cmp"
// with the document "-.INP" for the change test.
void Pfh_Layout_Bars(int x, int y);
// Sets the buttons' states, draws both bars and writes the backup copy.
void Pfh_Update_Bars(int selected);
// Lets the input bar pick a button and carries it out; a code for the main
// sheet, or 0 when the module did it itself.
int Pfh_Input_Bar();
// The same for the output bar.
int Pfh_Output_Bar();
// Write the output list into "XTMP.OLI", hand it to the viewer or the print
// manager, and remove the file.
void Pfh_View_Output();
void Pfh_Print_Output();

const Image_Bar* Pfh_Input_Buttons();
const Image_Bar* Pfh_Output_Buttons();
// A code the input bar takes instead of waiting for a button (0 none).
void Pfh_Set_Pending_Command(int code);
