// golden.h - comparing a shown frame with a golden picture, pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace harness {

// How far a red, green or blue value may stray from the golden before the
// pixel counts as different. It is the largest difference measured between
// the same scenes drawn by the optimised build (RelWithDebInfo) and by the
// unoptimised build under AddressSanitizer and UndefinedBehaviorSanitizer on
// the SDL software renderer: 0. Scaling, rotation and alpha blending run in
// SDL's own integer code and the game's float arithmetic rounds alike in
// both builds, so there is no filtering noise to allow for; anything above
// 0 is a real change of the picture.
constexpr int kGoldenChannelTolerance = 0;

// Compares the last presented frame with a golden PNG (path relative to the
// source tree, e.g. "tests/frontend/golden/title.png", or absolute), every
// pixel: a pixel whose red, green or blue differs by more than
// `channel_tolerance` fails the comparison, however few such pixels there
// are. On failure the message gives the number of differing pixels, the
// largest difference and their bounding box, and the actual frame and a
// difference picture (differing pixels in red) are written beside the build
// (golden_failures/). With FROSTWICK_UPDATE_GOLDEN=1 the golden is
// (re)written instead and the check passes.
::testing::AssertionResult FrameMatchesGolden(const std::string& golden_path,
                                              int channel_tolerance = kGoldenChannelTolerance);

// The same for a frame kept from earlier (1024 x 768 ARGB, row by row, as
// headless::FramePixels gives it): for a frame that is only known to be the
// one meant once the next has come.
::testing::AssertionResult PixelsMatchGolden(const std::vector<std::uint32_t>& frame,
                                             const std::string& golden_path,
                                             int channel_tolerance = kGoldenChannelTolerance);

}  // namespace harness
