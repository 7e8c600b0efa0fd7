// end_of_demo.h - the closing screen after the demo's last level.
#pragma once

void EndOfDemoScreen();
