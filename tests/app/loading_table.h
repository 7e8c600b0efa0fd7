// loading_table.h - checks the rows of the start-up loading table against a
// record of the loading screen, taken frame by frame during a real start-up.
#pragma once

#include <vector>

class LoadingTableRecord {
 public:
  LoadingTableRecord();
  ~LoadingTableRecord();
  // Called at every presented frame from the last logo frame to the last
  // loading frame (72 frames in all).
  void Record();
  // After the start-up: each row at its step, and what its global holds.
  // The working folder must be "res".
  void Check() const;

 private:
  struct Frame;
  std::vector<Frame> frames_;
};
