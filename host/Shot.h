#pragma once
// Writes what is on screen now as a PNG file, drawn by an offscreen software
// renderer at the window size. false + error text when it cannot.
#include <string>

bool TakeShot(const std::string& file, std::string& error);
