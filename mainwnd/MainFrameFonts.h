// The fonts of the main window: its window font (which the navigation bar,
// the status windows and the pages take over) and the smaller labels font.
// On Japanese systems both are the toolkit's controls font.
#pragma once

#include "kits/toolkit/Gdi.h"

bool IsJapaneseUserLanguage();
// "MS Sans Serif" 9 when it renders at that size, else "Arial" 12.
bool MakeWindowFont(CVLFont& font);
// "Arial" 10, underlined when asked.
bool MakeLabelsFont(CVLFont& font, bool underline = false);
