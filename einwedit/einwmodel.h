// The editor model of actions: what the editors of actions work on instead
// of the actions container. A flat model of actions, load-case folders,
// load cases and imperfections, filled from an EINWIRK-2003 block and
// written back as one; the round trips of the exchange fill it from the
// container and carry the result back. Names are fixed width and padded
// with blanks: 24 characters for actions, load cases and imperfections, 31
// for folders, 41 for the names of the alternative groups A to J. One
// process-wide instance; the display norm, the group names and the
// load-count hook survive Free_Einwirk_Model.
//
// Also the request with which an editor of actions is opened and its block
// "EINWIRK-ARGS" (version 7, no leading blanks): the three list counts,
// flags, ids to select, locked ids, then one line per list element.
//
//   Einwirk_Model, Einwirk_Model_Einwirkung/_Ordner/_Lastfall/_Imperfektion,
//   Get_Einwirk_Model
//   Read_Einwirk_Block, Read_Einwirk_Block_Version, Read_Einwirk_Scheme_Body,
//   Write_Einwirk_Block,
//   Free_Einwirk_Model, Commit_Einwirk_Model, Apply_KLED_Defaults,
//   Default_KLED_Class, Clean_Name_Quotes, Set_Lastbild_Count_Hook,
//   Refresh_Lastbild_Counts
//   Einwirk_Editor_Request, Default_Einwirk_Request,
//   Write_/Read_/Free_Einwirk_Args
//   Edit_Einwirkungen_Sheet, Set_Einwirkungen_Sheet_Entry
#pragma once

#include <cstdio>
#include <vector>

inline constexpr int kModelNameSize = 25;        // 24 characters
inline constexpr int kModelOrdnerNameSize = 32;  // 31 characters
inline constexpr int kModelGroupNameSize = 45;   // "A: " and 41 characters
inline constexpr int kModelGroups = 10;

struct Einwirk_Model_Einwirkung {
  char name[kModelNameSize];
  char* text = nullptr;  // owned
  int id = 0, number = 0;
  int action_class = 0;  // 1..7
  int subclass = 0;      // 1..11
  int ec2 = 0;
  int kled_auto = 0;
  int kled = 0;  // 0 "ständig" .. 4 "sehr kurz"
  int tree_state = 2;
  void* tree_element = nullptr;
};

struct Einwirk_Model_Ordner {
  char name[kModelOrdnerNameSize];
  char* text = nullptr;
  int kind = 0;  // 0 additive, 1 alternative, 2 bridge-specific, 999 split section-wise
  int subtype = 0;
  int ordinal = 0;  // 1-based position before writes and commits
  int tree_state = 2;
  Einwirk_Model_Ordner* parent = nullptr;
  Einwirk_Model_Einwirkung* action = nullptr;
  void* tree_element = nullptr;
};

struct Einwirk_Model_Lastfall {
  char name[kModelNameSize];
  char* text = nullptr;
  char label[36] = "";
  int id = 0, number = 0;
  int kind = 1;   // 1 additive, 2 alternative group member, 999 split section-wise
  int group = 1;  // 1..26 = A..Z
  int load_count = 0;
  int import_mark = 0;
  void* payload = nullptr;
  Einwirk_Model_Ordner* folder = nullptr;
  Einwirk_Model_Einwirkung* action = nullptr;
  void* tree_element = nullptr;
};

struct Einwirk_Imperf_Pair {
  int load_case;
  double factor;
};

struct Einwirk_Model_Imperfektion {
  char name[kModelNameSize];
  char* text = nullptr;
  char label[36] = "";
  int id = 0, number = 0;  // the load case has id 50000 + id, number 50000 + number
  int kind = 1;            // 1 "manuell", 2 "Eigenwert"
  int fifth = 1;
  int eigenform = 1;
  double eccentricity = 0.0;
  double creep = 0.0;
  void* payload = nullptr;
  std::vector<Einwirk_Imperf_Pair> pairs;
  void* tree_element = nullptr;
};

struct Einwirk_Model {
  std::vector<Einwirk_Model_Einwirkung*> actions;
  std::vector<Einwirk_Model_Ordner*> folders;
  std::vector<Einwirk_Model_Lastfall*> load_cases;
  std::vector<Einwirk_Model_Imperfektion*> imperfections;
  int max_action_id = 0;
  int max_load_case_id = 0;
  int max_imperfection_index = 0;
  // The current object and the remembered selection (-1 none).
  Einwirk_Model_Einwirkung* current_action = nullptr;
  Einwirk_Model_Ordner* current_folder = nullptr;
  Einwirk_Model_Lastfall* current_load_case = nullptr;
  Einwirk_Model_Imperfektion* current_imperfection = nullptr;
  int unassigned_selected = 0;
  int remembered[3] = {-1, -1, -1};
  char group_names[kModelGroups][kModelGroupNameSize];
  int (*load_count_hook)(int id) = nullptr;
};

// The one model (empty at start).
Einwirk_Model* Get_Einwirk_Model();
// Position of a record in its list; -1 for NULL or absent.
int Model_Position(const Einwirk_Model_Einwirkung* action);
int Model_Position(const Einwirk_Model_Ordner* folder);

// Frees the model and fills it from an EINWIRK-2003 (or EINWIRK-2001)
// block; 0 when there is none. A version above 7 is read as 7 after a
// warning. A list that does not end with " -1" ends reading; what was read
// stays. A «name» without its » ends at its line.
int Read_Einwirk_Block(FILE* file);
// The warning box of a block written by a younger version.
void Warn_Einwirk_Block_Version();
// The same without a header line, with the version given (the store of
// load schemes).
int Read_Einwirk_Block_Version(FILE* file, int version);
// The same for a body that must read whole: 0 when a record of it can't be
// read (a word or a number that is not finite where a number stands, a
// list without its end), and the model is then left as it was.
int Read_Einwirk_Scheme_Body(FILE* file, int version);
// Writes the model as EINWIRK-2003 version 7 (header only with_header);
// applies the load-duration defaults first. 1 unless the file reports an
// error.
int Write_Einwirk_Block(FILE* file);
int Write_Einwirk_Block_Body(FILE* file, int with_header);
// Empties the four lists, the current object and the counters.
void Free_Einwirk_Model();
// Publishes the model to the verification management's tables (with
// only_loaded only load cases with load pictures); the result of finishing
// the tables.
int Commit_Einwirk_Model(int only_loaded);
// Every action with the auto flag gets the default load-duration class.
void Apply_KLED_Defaults();
// The default load-duration class of a class and subclass.
int Default_KLED_Class(int action_class, int subclass);
// Replaces every ' by `.
void Clean_Name_Quotes(char* text);
void Set_Lastbild_Count_Hook(int (*hook)(int id));
void Refresh_Lastbild_Counts();

// --- The request ------------------------------------------------------------

struct Einwirk_Editor_Request {
  int flags;
  int ids[3];     // action, load case, imperfection to select; returned selection
  int locked[3];  // ids that may not be deleted (flag 0x200)
  int n_norms;
  int* norms;
  int n_load_case_kinds;
  int* load_case_kinds;
  int n_folder_kinds;
  int* folder_kinds;
};

inline constexpr int kEinwReqNoStore = 0x1;
inline constexpr int kEinwReqNorms = 0x20;
inline constexpr int kEinwReqLoadCaseKinds = 0x40;
inline constexpr int kEinwReqLocked = 0x200;
inline constexpr int kEinwReqFolderKinds = 0x800;
inline constexpr int kEinwReqExternal = 0x1000;

// Flags 0, every id -1, no lists.
Einwirk_Editor_Request Default_Einwirk_Request();
// The block (NULL: the default request); 1 unless the file reports an error.
int Write_Einwirk_Args(FILE* file, const Einwirk_Editor_Request* request);
// One allocation holding the request and its lists; NULL when the block is
// missing or a number cannot be read.
Einwirk_Editor_Request* Read_Einwirk_Args(FILE* file);
void Free_Einwirk_Args(Einwirk_Editor_Request* request);

// --- The management sheet -----------------------------------------------------

inline constexpr int kEinwSheetCancel = 10;
inline constexpr int kEinwSheetConfirm = 12;

// Runs the sheet "Verwaltung der Einwirkungen" on the model (einwsheet.h):
// 1 when the user ended with "Bearbeitung\nbeenden", 0 with
// "Bearbeitung\nabbrechen". A registered entry runs in its place (tests of
// callers).
int Edit_Einwirkungen_Sheet(Einwirk_Editor_Request* request);
using Einwirkungen_Sheet_Fn = int (*)(Einwirk_Editor_Request* request);
// Registers an entry (NULL: the sheet); returns the previous one.
Einwirkungen_Sheet_Fn Set_Einwirkungen_Sheet_Entry(Einwirkungen_Sheet_Fn entry);
