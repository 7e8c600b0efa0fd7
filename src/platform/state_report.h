// state_report.h - a line for each state the game reaches, for scripts that
// drive the real game from outside (the Windows smoke test under Wine).
#pragma once

#include <string>

// Appends `state` and a line feed to the file that the environment variable
// FROSTWICK_STATE_FILE names, at once, so a script waiting on the file sees
// it. Without the variable, or when the file cannot be opened, nothing
// happens: the game itself never depends on it.
void ReportState(const std::string& state);
