#pragma once
#include "platform/Length.h"

#include <QString>
#include <QtGlobal>

// The page settings of one printed piece (an envelope, a label sheet, a stationery page), as they
// travel between the page setup dialog and the windows that print on paper. A plain value: the
// callers copy it to and from their rows themselves, and nothing here checks, rounds or derives.
// Lengths keep fractions of a twip.
struct CDocument {
    qint64 DocID = 0;     // the envelope piece, the label sheet or the stationery piece; 0 a sheet not yet stored
    qint32 DocTypeID = 0; // the stationery piece's type
    qint32 UnitsOfMeasure = 0; // 0 inches, 1 millimetres: display and entry only
    Length TopMargin;    // on a label sheet: sheet edge to the first row of labels
    Length BottomMargin;
    Length LeftMargin;   // on a label sheet: sheet edge to the first column of labels
    Length RightMargin;
    Length Height;
    Length Width;
    QString PrinterName; // empty: the default printer
    qint32 PaperBin = 0;
    qint32 PaperSize = 0; // the driver's code; from 256 on Height x Width
    qint32 Orientation = 0; // 1 portrait, 2 landscape
    QString Manufacturer;
    qint64 ManufacturerID = 0;
    qint64 LabelID = 0; // -1: a sheet typed in, added when the dialog is confirmed
    QString PartNumber;
    QString Description;
    qint32 NumberAcross = 0;
    qint32 NumberDown = 0;
    Length LabelHeight;
    Length LabelWidth;
    Length HPitch; // left edge of one label to the left edge of the next in the row
    Length VPitch; // top edge of one row to the top edge of the next
    bool MultiplePerPage = false; // stationery several per sheet, on LabelID
    qint32 TextAngle = 0; // 0 or 90 degrees

    bool operator==(const CDocument&) const = default;
};
