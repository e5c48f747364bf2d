#pragma once
// One drag-and-snap puzzle's pictures and pieces.
#include <span>

#include "scenes/ArrestContent.h"

struct PuzzlePiece {
    DesignPoint pieceStart;      // where it lies at first and returns when let go
    DesignPoint targetPosition;  // its invisible target dot
    DesignPoint snapPosition;    // where it is put when it snaps
};

struct PuzzleContent {
    const char* background;
    const char* outline;      // null: no outline picture
    const char* pieceFormat;  // printf pattern of piece i's picture, i from 1
    DesignPoint outlinePlace;
    std::span<const PuzzlePiece> pieces;
    const char* solvedPicture;
    const char* completionSound;  // null: the completion is silent
};
