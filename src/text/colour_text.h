// colour_text.h - text in the named colours, and number text helpers.
#pragma once

#include <string>

// Looks a colour name up ("red", "bright-red", "yellow", "green", "blue",
// "white", "grey"); false for any other name. allow_bright_red = false gives
// the particles' table, which has no "bright-red".
bool LookupColourName(const std::string& name, int& r, int& g, int& b,
                      bool allow_bright_red = true);

void DrawColourText(const std::string& text, int x, int y, const std::string& colour, float scaleX,
                    float scaleY, int centred);
std::string ZeroPad(int n, int width);
int TextToInt(const std::string& text);
