#pragma once
// One drag-and-snap puzzle's pictures and pieces. Every point is in the design
// space.
#include <span>

#include "shell/RowTypes.h"

struct PuzzlePiece {
    DesignPoint pieceStart;      // where it lies at first and returns when let go
    DesignPoint targetPosition;  // its invisible target dot
    DesignPoint snapPosition;    // where it is put when it snaps
};

struct PuzzleContent {
    const char* background;
    const char* outline;      // null: no outline picture
    const char* pieceFormat;  // pattern of piece i's picture, one "%d" for i from 1
    DesignPoint outlinePlace;
    std::span<const PuzzlePiece> pieces;
    const char* solvedPicture;
    const char* completionSound;  // null: the completion is silent
};

// A row that names its pictures, a piece pattern with its number, an outline's
// place when it has an outline, and pieces with all their points; checked at
// compile time next to each row.
constexpr bool IsCompleteRow(const PuzzleContent& c) {
    constexpr auto given = [](DesignPoint p) { return p.x != 0 || p.y != 0; };
    if (!c.background || !c.pieceFormat || !c.solvedPicture || c.pieces.empty()) return false;
    if (c.outline && !given(c.outlinePlace)) return false;
    bool numbered = false;
    for (const char* f = c.pieceFormat; f[0] && !numbered; ++f)
        numbered = f[0] == '%' && f[1] == 'd';
    if (!numbered) return false;
    for (const PuzzlePiece& p : c.pieces)
        if (!given(p.pieceStart) || !given(p.targetPosition) || !given(p.snapPosition))
            return false;
    return true;
}
