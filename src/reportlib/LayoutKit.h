#pragma once
#include "reportlib/Section.h"

#include <QFont>

// The few pieces every report layout is drawn with: places in twips, the Arial of the reports and
// a bold caption with its field beside it.
namespace reportlib::kit {

LengthRect twips(double left, double top, double width, double height);
QFont arial(double points, bool bold = false, bool italic = false);

// A bold 9-point caption `labelWidth` wide at (left, top), and the field beside it, one line high.
Field& captioned(Section& section, const char* labelName, const QString& caption, double left, double top, double labelWidth,
                 const char* fieldName, double fieldWidth, const QString& dataField = {});

} // namespace reportlib::kit
