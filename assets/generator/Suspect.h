#pragma once
// The suspects of the arrest popups. The manifest's "what" column names them
// ("line-up: Rosa left, Karl right", "marked by Rosa"); a suspect's colour and
// the first letter of the name are the mark that its line-up face, its clues
// and its jail pictures share, so that the clues lead to one of the two faces.
#include <string>
#include <vector>

#include "Canvas.h"

struct Suspect {
    const char* name;
    Rgba colour;

    std::string letter() const { return std::string(1, name[0]); }
};

// The suspects that `text` names, in the order it names them.
std::vector<const Suspect*> SuspectsNamedIn(const std::string& text);

// The suspect named right before `side` ("left", "right") in `text`, or null.
const Suspect* SuspectOnSide(const std::string& text, const std::string& side);
