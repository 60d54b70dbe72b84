#pragma once
#include <QString>

// A length in twips and the text a dialog shows for it, in inches (units 0), centimetres (1)
// or millimetres (2). These unit codes are this class's own. An unknown unit is a fault of the
// caller: it gets the internal-error text in `error` (when given) to show, and nothing is shown here.
class CTextFunctions {
public:
    // "###0.00" in the locale's decimal sign; an unknown unit gives an empty text.
    static QString Twips2DlgString(float twips, int lngCurrentUnits, QString* error = nullptr);
    // The number at the start of `sDlg` (its first "," read as the decimal point) in twips,
    // rounded halves to even; an unknown unit gives 0.
    static qint32 DlgString2Twips(const QString& sDlg, int lngCurrentUnits, QString* error = nullptr);
};
