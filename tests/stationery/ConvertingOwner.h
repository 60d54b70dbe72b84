#pragma once
// An owner of the X clipboard as GTK's programs are one (clipboard_owner's "convert"): written on
// X's own connection, not on Qt's, it holds one decoded picture, lists the forms it writes (PNG
// first) and makes the one asked for when it is asked, then sends it whole or in pieces of its own
// size. It says "asked <type>" on its standard output for each form asked for, and may take its
// time before a picture form's answer and between its pieces, as a slow owner does, never answer
// for a form, as a hung one does, or die in the middle of handing it over. Told "stop" on its
// standard input it answers nothing more, the list of forms included, as a viewer stopped by the
// system; it says "stopped", then "held <type>" for each request it leaves unanswered. As a drag
// source it offers the same forms on the drag's selection in place of the clipboard and, told
// "drag <window> <x> <y>", drags them over that X window to that point of the screen and drops them
// there once the window takes them; it says "dropped", and "finished" when the window is done.
#include <QImage>

struct OwnerPace {
    int beforeMs = 0;            // before a picture form's answer
    int betweenMs = 0;           // between the pieces of a form sent in pieces
    qsizetype pieceBytes = 262044; // GTK's: the largest request less its header
    bool silent = false;         // never answers for a form (the list of forms it does), as a hung viewer
    bool texts = false;          // offers the picture's file as a file list and as text, as an image viewer
    int diesAfterPieces = -1;    // ends abruptly once it sent this many pieces (0: when asked)
    bool drags = false;          // a drag source, not the clipboard's owner
    bool words = false;          // offers its HTML and text alone, as a browser
    bool few = false;            // of those only its HTML and UTF-8 text: a drag names them as it enters
};

// Serves `picture` (and `html`, where it is not empty, as text/html; and `file`, the picture's file,
// where `pace.texts`) on the clipboard of $DISPLAY until "quit" or the end of its standard input;
// what main() returns.
int serveAsConvertingOwner(const QImage& picture, const QString& file, const QByteArray& html, const OwnerPace& pace);
