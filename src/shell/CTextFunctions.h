#pragma once
#include <QString>

// A length in twips and the text a dialog shows for it, in inches (units 0), centimetres (1)
// or millimetres (2). These unit codes are this class's own.
class CTextFunctions {
public:
    // "###0.00" in the locale's decimal sign; an unknown unit shows an internal-error message and
    // gives an empty text.
    static QString Twips2DlgString(float twips, int lngCurrentUnits);
    // The number at the start of `sDlg` (its first "," read as the decimal point) in twips,
    // rounded halves to even; an unknown unit shows an internal-error message and gives 0.
    static qint32 DlgString2Twips(const QString& sDlg, int lngCurrentUnits);
};
