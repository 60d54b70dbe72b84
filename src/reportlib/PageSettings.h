/*
 * Page setup as lengths, defaulting to 8.5 by 11 inch paper with one-inch margins; landscape swaps
 * the page's width and height.
 */
#pragma once
#include "platform/Length.h"

namespace reportlib {

// Paper, margins and the width the controls are placed within.
struct PageSettings {
    Length paperWidth = Length::twips(12240);
    Length paperHeight = Length::twips(15840);
    bool landscape = false;
    Length leftMargin = Length::twips(1440);
    Length topMargin = Length::twips(1440);
    Length rightMargin = Length::twips(1440);
    Length bottomMargin = Length::twips(1440);
    // The default is the paper's width less both side margins: 12240 - 1440 - 1440 = 9360 twips.
    Length printWidth = Length::twips(9360);

    Length pageWidth() const { return landscape ? paperHeight : paperWidth; }
    Length pageHeight() const { return landscape ? paperWidth : paperHeight; }
};

} // namespace reportlib
