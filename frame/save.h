// Save and the copies around it. A save writes the input document between
// two hooks: the first keeps the old document as "-inp.bak" and puts an
// empty verification tree in place of the current one (the document stores
// no verifications), the second removes the backup once the document was
// written and puts the tree back. The document is written into a temporary
// file beside it and renamed over it only when every write and the close
// succeeded, so a failed save leaves the old document and its backup. Each
// save that wrote the document is recorded in the history file.
//
// The change test compares the current state, written as a document, with
// the copy ".bak" made earlier.
//
// The output list is written into "-.OLI" after a save that calculated, and
// into the temporary "VIEW.OLI" to be viewed or printed (removed after the
// hand-over). Each file is set up with flags 0x380 and layout 0x1013 first.
//
//   Save_Input_Document, Save_Input_Document_Only, Write_File_Safely
//   Before_Save_Hook, After_Save_Hook
//   Write_Document_Copy, Write_Document_Backup, Remove_Document_Backup,
//   Document_Changed, Keep_Unsaved_Edits, Keep_Unsaved_Text, Offer_Kept_Edits
//   End_Editing_Sheet, End_Program, Calculate_Now, Save_As, Show_Global_Help
//   Open_Output_List, Write_Output_List_File, Write_Component_Output_List,
//   Write_View_Output_List, Hand_Over_Output_List, View_Output_List, Print_Output_List,
//   View_Output_List_Calculated, Print_Output_List_Now, View_Output_List_Now
#pragma once

#include <cstdio>
#include <string>

// The save command: recalculates first when automatic calculation is on and
// the results are stale, then writes the document and appends
// "Eingabedaten gespeichert." to the history after a successful write; when
// it recalculated, it then rewrites "-.OLI". The kept edits ".bak" this
// program took or wrote go with a successful write (they are saved). 1 when
// the document was written.
int Save_Input_Document();
// Hooks and writer only; 1 when written and the after-save hook agreed.
int Save_Input_Document_Only();

// Writes a file through a temporary file of a unique name beside it,
// flushed to the disk and renamed over it only when the writer answered
// non-zero and every write and the close succeeded (Vuk_Write_File); two
// programs saving at once leave one whole version. Otherwise the temporary
// file goes and the file stays as it was. 1 when the file now holds the
// whole new text.
int Write_File_Safely(const char* name, int (*writer)(FILE* f, void* data), void* data);

// "-inp.bak", the desktop's copy of the output list (not while a copy is
// written), and the empty tree in place of the current one. 1.
int Before_Save_Hook(const char* suffix);
// Removes "-inp.bak" when written, puts the current tree back. 1.
int After_Save_Hook(const char* suffix, int written);

// Writes the document into the stream as a copy (without the desktop's
// summary list); the writer's result (0 success).
int Write_Document_Copy(FILE* f);
// The document as ".bak", written as the document is (Write_File_Safely):
// a failure leaves the old ".bak". It replaces only a ".bak" this program
// took or wrote itself (or none): kept edits of another program are never
// overwritten (then 1). 0 written, else 1.
int Write_Document_Backup();
// After a failed save or an end from outside: the whole current state as
// ".bak" beside the document; where another program's kept edits stand in
// ".bak", as "<id>-YYYYMMDD-HHMMSS.bak" beside them (a counter as below for
// more in a second); where that cannot be written, as a new file in TEMP.
// The name of the file that holds it; empty when nothing could be written.
std::string Keep_Unsaved_Edits();
// The same with the document's text given (the input a calculation started
// from) in place of the current state.
std::string Keep_Unsaved_Text(const std::string& document);
// At the start, after the document was read: edits kept in ".bak" that
// differ from the document are offered in a question (default no), which
// says whether they are younger or older than the document: a newer
// document need not hold them (copied back, restored from a backup). Yes
// reads them in place of the document (the document on disk stays until a
// save; the first save that writes it removes ".bak", so that they are not
// offered again); no moves them to "<id>-YYYYMMDD-HHMMSS.bak"
// (with "-2", "-3", ... before ".bak" for edits kept in the same second) and
// says so. 0 only when neither they nor the document could be read.
int Offer_Kept_Edits();
void Remove_Document_Backup();
// 1 when the current document differs from ".bak" (or ".bak" is missing or
// cannot be compared), 0 when the same. Leaves ".cmp" in place.
int Document_Changed();

// The sheet "BEARBEITUNG BEENDEN" with the switch "Bearbeitungszustand
// speichern" (yes at first): OK gives the switch (1 save, 0 do not), any
// other way out -1.
int End_Editing_Sheet();
// The end command: the end sheet; cancelled, it returns; otherwise saves
// when asked and ends the process with status 0. A save that fails keeps
// the edits in the backup ".bak" (or a file in TEMP), says where, and asks
// again: nothing is lost by ending, and a batch run that has no answer left
// ends with status 2.
void End_Program();

// "speichern unter" of the desktop.
void Save_As();

// Rebuilds a changed system, runs the calculation and clears the stale
// results on success; the calculation's result.
int Calculate_Now();

// "GlobalHelp" of the help file.
void Show_Global_Help();

// Opens and sets up an output-list file: mode < 0 "VIEW.OLI", else "-.OLI"
// (mode 0 starts it with "#NEWPAGE"). Null when it cannot be opened.
FILE* Open_Output_List(int mode);
// The same, with the output list written into it and the file closed. 0.
int Write_Output_List_File(int mode);
// The output list into "-.OLI". 0.
int Write_Component_Output_List();
// The viewing list into "VIEW.OLI". 0.
int Write_View_Output_List();
// Writes the list with the writer into the open component file f (the
// component's file suffix), closes it, hands it to the viewer or the print
// manager and removes the file; a null f is handed to nobody and the name
// is removed all the same.
void Hand_Over_Output_List(FILE* f, const char* suffix, int (*writer)(FILE*), bool print);
// Shows the list as it stands (no calculation) through "VIEW.OLI".
void View_Output_List();
// Recalculates when the results are stale (whatever automatic calculation
// says), then prints the list (mode > 0) or shows it through "VIEW.OLI".
void Print_Output_List(int mode);
// The same as Print_Output_List(0).
void View_Output_List_Calculated();
void Print_Output_List_Now();
void View_Output_List_Now();
