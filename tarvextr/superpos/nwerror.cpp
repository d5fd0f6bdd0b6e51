/*
 * Collects the error lines of a verification run in a component file and shows them as a table at
 * the end. The shared error_state drives it: negative is disabled, 0 enabled with no file yet, 1
 * file open, 2 failed. Discard_Nachweis_Errors has to come first, as it sets 0;
 * Close_Nachweis_Errors leaves the state alone, so a discard is needed again before the next list.
 */
#include "tarvextr/superpos/nwerror.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "itools/compfile.h"
#include "itools/olipict.h"
#include "platform/vukfmt.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "tarvextr/actions/tarvctx_internal.h"

namespace {

tarvextr_internal::Run_State& Nwerror_Run() { return tarvextr_internal::Ctx().run; }

const char* Suffix() { return Nwerror_Run().error_name ? Nwerror_Run().error_name : "TARVNWER.TMP"; }

void Fail(int error) {
  auto& r = Nwerror_Run();
  // A state below 2 means this is the first failure since the last discard, so the box comes up
  // once; state 2 then makes Log_Nachweis_Error stop after the transcript line.
  if (r.error_state <= 1) PrintMessage("Fehler beim Schreiben der Fehlermeldung !!!\n%s", std::strerror(error));
  r.error_state = 2;
  if (r.error_file) std::fclose(r.error_file);
  r.error_file = nullptr;
}

}  // namespace

void Log_Nachweis_Error(const char* format, ...) {
  auto& r = Nwerror_Run();
  char text[1000];
  va_list args;
  va_start(args, format);
  Vuk_Vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // The transcript keeps every line, also while the list is disabled.
  Transcript_Event("Nachweisfehler", text);
  if (r.error_state < 0 || r.error_state == 2) return;
  if (r.error_state == 0) {
    // Cleared so that an old value can't get into the message; EIO stands in when the failing call
    // sets none.
    errno = 0;
    r.error_file = Open_Component_File(Suffix(), "w");
    if (!r.error_file || std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", r.error_file) < 0) {
      Fail(errno ? errno : EIO);
      return;
    }
    r.error_state = 1;
  }
  errno = 0;
  if (std::fprintf(r.error_file, " %s\n", text) < 0 || std::fflush(r.error_file) != 0) {
    Fail(errno ? errno : EIO);
    return;
  }
  r.error_written = true;
}

int Close_Nachweis_Errors() {
  auto& r = Nwerror_Run();
  if (r.error_file) {
    std::fputs("#END_OF_TEXT\n", r.error_file);
    std::fclose(r.error_file);
    r.error_file = nullptr;
  }
  if (!r.error_written) return 0;
  Oli_Show_Table_File(Component_File_Name(Suffix()), "Fehlermeldungen und Warnungen");
  return 1;
}

void Discard_Nachweis_Errors() {
  auto& r = Nwerror_Run();
  if (r.error_file) std::fclose(r.error_file);
  r.error_file = nullptr;
  Remove_Component_File(Suffix());
  r.error_written = false;
  r.error_state = 0;
}

int Nachweis_Errors_Usable() { return Nwerror_Run().error_state >= 0 ? 1 : 0; }

void Set_Nachweis_Errors_File(const char* suffix) { Nwerror_Run().error_name = suffix; }
