// Putting a text into a theme element, whatever kind of text element it is, and fetching display
// texts from the theme's string resources.
//
//   SetThemeElementText(root, "FrameInfo", "25 fps");   // text block, text box or content control
//   SetTextBlockText(title, " 5 Gate");                 // a text block takes the plain text
//   SetContentText(button, "5 Gate");                   // a content control takes a theme string
//   CString label = GetThemeString("Sys_Rate", "Rate"); // the resource, else "Rate", else the key
//
// Null targets and elements of other kinds are left alone. User-interface thread only.
#pragma once

#include "binding/IThemeControlContent.h"
#include "platform/theme/IThemeControls.h"
#include "platform/win/CString.h"

class CThemeManager;

// The element `name` below root (FindElement): a text block, else a text box, else a content
// control, gets the text. Nothing for a null root, a name not found, or another kind.
void SetThemeElementText(IThemeElement* root, CString name, CString text);
// The block's text, then its layout.
void SetTextBlockText(IThemeEleTextBlock* block, CString text);
// A new theme string with the text goes to the box (null when none can be made, which clears the
// box); the box keeps its own reference and the helper gives its own back.
void SetTextBoxText(IThemeControlTextBox* box, CString text);
// A new theme string with the text becomes the control's content (null when none can be made,
// which clears it); only the control keeps a reference.
void SetContentText(IThemeControlContent* control, CString text);
// The text of the theme's string resource `key` (kind 1); when there is none, or it holds no
// theme string, `defaultText` when that is not empty, else the key.
CString GetThemeString(CString key, CString defaultText);

// Test seam: where GetThemeString takes the theme manager from (CThemeManager::GetThemeManger by
// default; null restores it). A source answering null stands for a missing manager.
void SetThemeManagerSource(CThemeManager* (*source)());
