// The record sheet on paper from the Win32 window: the page drawn with GDI,
// on the printer the system's print dialog gives, or on any other DC.
#pragma once

#include <windows.h>

#include <vector>

#include "core/recordsheet/page.h"

namespace talvrin {

// Draws the page into `target` (device units), scaled whole, the aspect
// kept. The same code draws on a printer's DC and on a memory DC. Texts
// wider in the real font than the layout measured are scaled into their
// boxes.
void DrawPage(HDC dc, const Page& page, const RECT& target);

// The system's print dialog (PrintDlgExW), then the page on the printer
// chosen, A4 portrait, as one document; or the pages, one document named
// after the first.
PrintOutcome PrintWithDialog(HWND owner, const Page& page);
PrintOutcome PrintWithDialog(HWND owner, const std::vector<Page>& pages);

}  // namespace talvrin
