#pragma once
// Writes what is on screen now as a PNG file: the window's picture, or one
// drawn by an offscreen software renderer at the window size. false + error
// text when it cannot. Part of the window side (the module, or linked in).
#include <string>

bool TakeShot(const std::string& file, std::string& error);
