#pragma once
// An owner of the X clipboard as GTK's programs are one (clipboard_owner's "convert"): written on
// X's own connection, not on Qt's, it holds one decoded picture, lists the forms it writes (PNG
// first) and makes the one asked for when it is asked, then sends it whole or in pieces of its own
// size. It says "asked <type>" on its standard output for each form asked for, and may take its
// time before a picture form's answer and between its pieces, as a slow owner does, never answer
// for one, as a hung one does, or die in the middle of handing it over.
#include <QImage>

struct OwnerPace {
    int beforeMs = 0;            // before a picture form's answer
    int betweenMs = 0;           // between the pieces of a form sent in pieces
    qsizetype pieceBytes = 262044; // GTK's: the largest request less its header
    bool silent = false;         // never answers for a picture form, as a viewer that stopped
    int diesAfterPieces = -1;    // ends abruptly once it sent this many pieces (0: when asked)
};

// Serves `picture` (and `html`, where it is not empty, as text/html) on the clipboard of $DISPLAY
// until "quit" or the end of its standard input; what main() returns.
int serveAsConvertingOwner(const QImage& picture, const QByteArray& html, const OwnerPace& pace);
