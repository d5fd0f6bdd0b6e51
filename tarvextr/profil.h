// Profile manager: the least of it that picking a rolled-steel profile from
// the tool library uses. The desktop's profile manager is a program of its
// own; it is handed a default profile and a filter, and in transfer mode it
// leaves the chosen profile's name in the file "PROFIL" of the TEMP
// directory. Headless no such program runs: a name placed in that file (by
// the scripted user or a test) is taken as the choice.
//
//   Set_Profile_Default   default profile for the next start, blanks as "~"
//   Set_Profile_Filter    filter for the next start (null for none)
//   Run_Profile_Manager   the chosen profile's name, or null
//   Trim_Blanks_Both      trailing, then leading blanks of a text removed
//   Profile_Default, Profile_Filter   what the next start would be given
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/transcript.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

struct Profile_Manager_State {
  std::string default_name;
  std::string filter;
  bool has_filter = false;
  std::string chosen;  // the text Run_Profile_Manager hands out
  void Reset() { *this = Profile_Manager_State{}; }
};
inline Profile_Manager_State g_profile_manager;
inline const int kProfileManagerRegistered =
    Register_State_Reset([] { g_profile_manager.Reset(); });

// Strips the trailing and then the leading blanks of the text in place.
// Returns 0 for a null or empty text, else 1.
inline int Trim_Blanks_Both(char* text) {
  if (!text || !*text) return 0;
  size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  size_t lead = 0;
  while (text[lead] == ' ') ++lead;
  if (lead > 0) std::memmove(text, text + lead, n - lead + 1);
  return 1;
}

// Keeps a copy of the name, its blanks replaced by "~", as the default
// profile of the next start; null keeps none.
inline void Set_Profile_Default(const char* name) {
  (void)kProfileManagerRegistered;
  g_profile_manager.default_name = name ? name : "";
  for (char& c : g_profile_manager.default_name) {
    if (c == ' ') c = '~';
  }
}

// Keeps a copy of the filter for the next start; null keeps none.
inline void Set_Profile_Filter(const char* filter) {
  g_profile_manager.has_filter = filter != nullptr;
  g_profile_manager.filter = filter ? filter : "";
}

inline const std::string& Profile_Default() { return g_profile_manager.default_name; }
inline const char* Profile_Filter() {
  return g_profile_manager.has_filter ? g_profile_manager.filter.c_str() : nullptr;
}

// Mode 1 (transfer): the name the manager left in TEMP\PROFIL (its first
// line, at most 100 characters, trimmed), the file removed; valid until the
// next call. Null for another mode, without a TEMP directory, or when no
// name was left. The start is noted in the transcript.
inline const char* Run_Profile_Manager(int mode) {
  Transcript_Event("profile manager",
                   "TRANSFER DEFAULT=" + g_profile_manager.default_name +
                       " FILTER=" + (g_profile_manager.has_filter ? g_profile_manager.filter : ""));
  if (mode != 1) return nullptr;
  const char* temp = VUKGetEnv("TEMP");
  if (!temp) return nullptr;
  const std::string file = Vuk_Join_Path(temp, "PROFIL");
  FILE* f = Vuk_Fopen(file.c_str(), "rb");
  if (!f) return nullptr;
  char line[101] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  Vuk_Remove(file.c_str());
  if (!read) return nullptr;
  line[std::strcspn(line, "\r\n")] = '\0';
  Trim_Blanks_Both(line);
  if (!*line) return nullptr;
  g_profile_manager.chosen = line;
  return g_profile_manager.chosen.c_str();
}
