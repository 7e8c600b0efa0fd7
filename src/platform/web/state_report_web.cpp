// state_report_web.cpp - the state lines of a driving script, in the browser:
// each goes to the page (Module.frostwickState) with the number of the last
// frame presented before it, so a test on the page can wait on a state
// instead of sleeping.
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/platform_state.h"
#include "platform/state_report.h"

void ReportState(const std::string& state) {
  EM_ASM(
      {
        if (Module.frostwickState) Module.frostwickState(UTF8ToString($0), $1);
      },
      state.c_str(), static_cast<double>(g_platform.frame_count));
}
