#include "frame/setup.h"

#include <cstdint>
#include <cstdio>

#include "bexacalc/clcbexa.h"
#include "bexalib/activies.h"
#include "bexalib/editors.h"
#include "bexalib/load_fenster.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "bexalib/sysdraw.h"
#include "btnfelka2/bemopseiten.h"
#include "calcrun/calcload.h"
#include "calcrun/clcrun.h"
#include "calcrun/nwstab.h"
#include "calcrun/resgraph.h"
#include "einwedit/einwset.h"
#include "frame/detailpt.h"
#include "frame/detailtab.h"
#include "frame/framestate.h"
#include "frame/hooks.h"
#include "frame/hosthooks.h"
#include "frame/loadlink.h"
#include "frame/mainwin.h"
#include "frame/viewhooks.h"
#include "frame/objtree.h"
#include "frame/save.h"
#include "itools/compfile.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_more.h"
#include "nachweise/xnchw.h"
#include "nad/nadver.h"
#include "nadsheet/nadlist.h"
#include "outlist/brandgraf.h"
#include "outlist/outlist.h"
#include "outlist/resultwin.h"
#include "outlist/sysdesc.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_generierung.h"
#include "pfahl1/pfh_lfstr.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/vukenv.h"
#include "resview/outkeys.h"
#include "viewer/resultview.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/nwwalk.h"
#include "tarvextr/profiles/profildb.h"
#include "vank/itereinst.h"
#include "vuklib/globalmem.h"
#include "vuklib/msgwindow.h"

namespace {

constexpr int kVerificationFlags = 1 | 2 | 8 | 16;
constexpr int kXnchwFlags = 0x2d;  // 0xd without the program-start flag
// Verification data: switches 2, 4, 16 and 32 and automatic generation.
constexpr int kNachweisManagementOptions = 2 | 4 | 16 | 32 | 0x10000;
constexpr int kBemopCodes = 4 | 16;  // DIN 1045-1 and EC 2
constexpr int kResultPointsPerSection = 21;
constexpr int kPileSectionProfileOptions = 0x1E01E;

// What the output list reads of the global data.
void Fill_Oli_Global_Settings(Oli_Global_Settings* s) {
  const Global_Data& g = Frame().global;
  s->weight_direction = g.orientation;
  for (int i = 0; i < 3; ++i) s->weight_vector[i] = g.direction[i];
  s->flags = g.option_bits;
  s->max_iterations = g.limits.max_iterations;
  s->tol_displacement = g.limits.group_a[0];
  s->tol_rotation = g.limits.group_a[3];
  s->tol_force = g.limits.group_b[0];
  s->tol_moment = g.limits.group_b[3];
  s->design_standard = g.design_standard;
  s->section_mode = g.program_mode;
}

// The engine takes the global options' carried components, their
// iteration limits (deformations, then internal forces), the four
// division factors with the strain factor 1.0 and the result points'
// distance.
void Fill_Engine_Settings(Calc_Engine_Settings* e) {
  const Global_Data& g = Frame().global;
  e->flags = g.option_bits;
  e->limits.max_iterations = g.limits.max_iterations;
  for (int i = 0; i < 7; ++i) {
    e->limits.tol_displacement[i] = g.limits.group_a[i];
    e->limits.tol_force[i] = g.limits.group_b[i];
  }
  for (int i = 0; i < 4; ++i) {
    e->limits.tol_displacement[7 + i] = g.limits.reserve_a[i];
    e->limits.tol_force[7 + i] = g.limits.reserve_b[i];
  }
  const Division_Settings& d = g.division;
  const double factors[kGrbSubdivisionFactors] = {d.d1, d.d2, d.d3, d.d4, 1.0};
  for (int i = 0; i < kGrbSubdivisionFactors; ++i) e->factors[i] = factors[i];
  e->result_spacing = d.d5;
}

// The pile stands along Z: its components are named from Z on. The four
// further components keep the engine's own names.
constexpr const char* kDisplacementLabels[11] = {"uZ", "uY", "uX", "┌Z", "┌Y", "┌X", "ªZ"};
constexpr const char* kForceLabels[11] = {"FZ", "FY", "FX", "MZ", "MY", "MX", "Mð"};

}  // namespace

std::string Nachweis_Default_Name(const char* suffix) {
  char name[32];
  std::snprintf(name, sizeof name, "nach%4d", CurOb_Application_Number());
  for (char* c = name; *c; ++c)
    if (*c == ' ') *c = '0';
  return std::string(name) + (suffix ? suffix : "");
}

int Setup_Program() {
  Frame_Values& fr = Frame();
  fr.template_name = "mora.inp";
  const char* document = Component_File_Name("-.INP");
  fr.document_name = document ? document : "";
  fr.auto_calc = 0;
  Set_Recalc_Flags(&fr.stale);
  // Lists shown in the message window and texts on its channel reach the
  // screen from the start, not only after some hint has opened the window.
  Message_Window_Init();
  Get_Result_Graphics_Settings().has_content = &Check_Content_Flags;
  Get_Result_Graphics_Settings().fire_graphics = &Print_Fire_Graphics;
  Get_Result_Graphics_Settings().design_list = &Include_Bem_File;
  Set_Global_Option_Word_Source([] { return Frame().global.option_bits; });
  Set_Result_Graphics_Writer(&Print_Result_Graphics);
  Set_Oli_Global_Settings_Source(&Fill_Oli_Global_Settings);
  Register_Output_Value_Cells();
  // The result viewer's value types and page printer, then the output
  // selection from the control files beside the program.
  initResultViewGlue();
  setContentFlagsSource(&Get_Content_Flags);
  Load_Output_Selection();
  Init_Helpview(CurOb_Privat_Datapath(), "mora.hlp");
  fr.min_width = 900;
  fr.min_height = 600;
  fr.status_boxes = 2;
  fr.pane_arrangement = 3;
  // The beam engine: result points, the analysis mode per load collective,
  // the component names; then the member records of the section chain.
  ClcBexa_Set_Host_Axis_Values(kResultPointsPerSection);
  ClcBexa_Set_Iteration_Parameter_Function(Calc_Iteration_Parameter);
  ClcBexa_Set_Default_Iteration_Parameter(kDefaultAnalysisMode);
  ClcBexa_SetComponentNames(kDisplacementLabels, kForceLabels);
  Install_Member_Hooks();
  Install_Library_Host_Hooks();
  Set_Lkom_Limits(5000, 5000, 1000, 100);
  fr.tree_pane_hidden = 1;
  // A pile's sections run from its lower to its upper end.
  Set_Section_End_Names("u", "o");
  Set_Tree_Module_Ops(Object_Tree_Module_Ops());
  fr.nw_inp_name = Nachweis_Default_Name(".inp");
  fr.nw_ini_name = Nachweis_Default_Name(".ini");
  fr.nw_def_name = Nachweis_Default_Name(".def");
  fr.nw_flags = kVerificationFlags;
  Set_Xnchw_Flags(fr.program_start ? kXnchwFlags : kXnchwFlags & 0xF);
  Set_Nachweis_Management_Options(kNachweisManagementOptions);
  // The verification sheet's button "Detailnachweispunkte bearbeiten" opens
  // the frame's table of detail points; the button takes any non-null answer
  // as done.
  Set_Detailpunkte_Editor_Hook(
      []() -> void* { return reinterpret_cast<void*>(static_cast<std::intptr_t>(Open_Detail_Points_Table())); });
  // Profiles: the profile manager's database, the thin-walled analysis with
  // real outlines, and the pile section's profile options.
  Enable_Profile_Database();
  dwqb_thick_walls = 1;
  dwqb_builder_options = kPileSectionProfileOptions;
  // Design options: every code level with exposure classes; the pages offer
  // DIN 1045-1 and EC 2 only.
  Set_Bemop_Normstufe(2);
  Set_Bemop_Expositionsklassen(1);
  Set_Bemop_Optionsmaske(kBemopCodes);
  Init_Iteration_Settings(Current_Iteration_Settings());
  Init_Pfahl_Startwerte();
  Install_PfhLastfall_Ops();
  Install_Pfh_Generierung();
  static constexpr Pfh_Detailpunkt_Hooks kDetailpunkte = {Free_Detail_Points, Add_Member_Detail_Point};
  Set_Pfh_Detailpunkt_Hooks(&kDetailpunkte);
  Pfh_Dialog_Hooks().free_detail_points = Free_Detail_Points;
  Pfh_Dialog_Hooks().fill_pattern_overview = Show_Fuellmuster_Uebersicht;
  static constexpr Calc_Detail_Hooks kRunDetail = {Define_Detail_Result_Points, Detail_Result_Point_Positions,
                                                   Write_Detail_Points_Run_File_Part};
  Set_Calc_Detail_Hooks(&kRunDetail);
  // The calculation window and the reinforcement iteration read the
  // frame's stale results and its detail points on sections.
  Calc_Frame_Hooks frame_hooks;
  frame_hooks.results_stale = [] { return (Frame().stale & kStale_Results) ? 1 : 0; };
  frame_hooks.set_results_stale = [] { Frame().stale |= kStale_Results; };
  frame_hooks.detail_points = &Count_Detail_Points_On_Sections;
  frame_hooks.result_windows = &Init_Result_Windows;
  frame_hooks.end_flags = &End_Calc_Window_Flags;
  frame_hooks.content_flags = &Derive_Content_Flags;
  frame_hooks.engine_settings = &Fill_Engine_Settings;
  frame_hooks.protocol_level = [] { return Frame().tests.dump; };
  frame_hooks.analysis_options = [] { return Frame().tests.a; };
  Set_Calc_Frame_Hooks(frame_hooks);
  // The beam system's loads: frame services, load hand-over, pick types.
  Install_Frame_Load_Link();
  Install_Calc_Load_Feeders();
  Register_Pick_Handlers();
  Install_View_Hooks();
  OliPlot_Set_Colour_Output(1);
  // The output lists' version line: the text of the program folder's VERSION.
  Install_Program_Version_Reader();
  // The annex selection sheet on the view areas.
  Install_NAD_Sheets();
  // The result windows: the frame's current index, list and pane flag; the
  // kinds the table lists and the system pane's drawing.
  const Result_Pane_Binding pane = {&fr.current_result_window, &Main_Win().result_list, &fr.result_pane_shown};
  Bind_Result_Pane(&pane);
  Init_Result_Windows();
  Set_Result_Colours({Nearest_RGB_Color(30, 255, 30), Nearest_RGB_Color(47, 152, 202), Nearest_RGB_Color(30, 30, 150),
                      Nearest_RGB_Color(250, 30, 30), Nearest_RGB_Color(0, 0, 0)});
  Set_Save_Component_Hook([] { Save_Input_Document(); });
  // The sheet of actions: the assistant offers "DIN 1055-100 / Eurocode"
  // only, no imperfection can be created there, the EC2 flag is offered.
  static const int kLastschemaOffers[5] = {1, 0, 0, 0, 0};
  Set_Lastschema_Offers(kLastschemaOffers, 0, 5);
  Set_Einwirk_Display(0, 0);
  Set_EC2_Option(1);
  // The exchange of actions and verifications: the program's creators and
  // numbering, and the host's verification types.
  Install_Einw_Library_Hooks(kOliPropsFields, 0);
  Set_Nw_Type_Provider(Host_Nw_Type_Provider());
  return 0;
}
