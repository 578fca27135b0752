#include "views/win32/record_sheet_gdi.h"

// PrintDlgExW's declarations need COM's first.
// clang-format off
#include <objbase.h>
#include <commdlg.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <string>

#include "views/win32/wide_text.h"
#include "views/win32/win32_window.h"

namespace talvrin {

namespace {

// Device units of the page's points.
struct Mapping {
  double x0, y0, scale;
  int X(double x) const { return int(std::lround(x0 + x * scale)); }
  int Y(double y) const { return int(std::lround(y0 + y * scale)); }
  int Width(double w) const { return std::max(1, int(std::lround(w * scale))); }
};

HFONT MakeFont(const PageText& t, double height) {
  const wchar_t* family = t.role == FontRole::Mono ? L"ＭＳ ゴシック" : L"ＭＳ Ｐゴシック";
  return CreateFontW(-std::max(1, int(std::lround(height))), 0, 0, 0, t.bold ? FW_BOLD : FW_NORMAL,
                     FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                     ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family);
}

}  // namespace

void DrawPage(HDC dc, const Page& page, const RECT& target) {
  const double scale = std::min((target.right - target.left) / page.width,
                                (target.bottom - target.top) / page.height);
  const Mapping m{double(target.left), double(target.top), scale};
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));

  HBRUSH grey = CreateSolidBrush(RGB(0xD8, 0xD8, 0xD8));
  for (const PageRect& r : page.rects)
    if (r.filled) {
      const RECT box{m.X(r.x), m.Y(r.y), m.X(r.x + r.width), m.Y(r.y + r.height)};
      FillRect(dc, &box, grey);
    }
  DeleteObject(grey);

  // One pen per width, made as needed.
  HPEN pen = nullptr;
  int penWidth = 0;
  auto usePen = [&](double width) {
    const int w = m.Width(width);
    if (pen && w == penWidth) return;
    HPEN next = CreatePen(PS_SOLID, w, RGB(0, 0, 0));
    SelectObject(dc, next);
    if (pen) DeleteObject(pen);
    pen = next;
    penWidth = w;
  };
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (const PageLine& l : page.lines) {
    usePen(l.width);
    MoveToEx(dc, m.X(l.x1), m.Y(l.y1), nullptr);
    LineTo(dc, m.X(l.x2), m.Y(l.y2));
  }
  for (const PageRect& r : page.rects)
    if (!r.filled) {
      usePen(r.lineWidth);
      Rectangle(dc, m.X(r.x), m.Y(r.y), m.X(r.x + r.width) + 1, m.Y(r.y + r.height) + 1);
    }
  for (const PageCircle& c : page.circles) {
    usePen(c.lineWidth);
    SelectObject(dc, GetStockObject(c.filled ? BLACK_BRUSH : NULL_BRUSH));
    Ellipse(dc, m.X(c.cx - c.radius), m.Y(c.cy - c.radius), m.X(c.cx + c.radius) + 1,
            m.Y(c.cy + c.radius) + 1);
  }
  SelectObject(dc, GetStockObject(NULL_BRUSH));

  for (const PageText& t : page.texts) {
    const std::wstring text = Wide(t.text);
    RECT box{m.X(t.x), m.Y(t.y), m.X(t.x + t.width), m.Y(t.y + t.height)};
    double height = t.size * scale;
    HFONT font = MakeFont(t, height);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    const LONG room = box.right - box.left;
    if (size.cx > room && size.cx > 0) {
      // The real font runs wider than the layout measured: smaller, to fit.
      SelectObject(dc, old);
      DeleteObject(font);
      height *= double(room) / double(size.cx) * 0.98;
      font = MakeFont(t, height);
      old = SelectObject(dc, font);
    }
    const UINT align = t.align == Align::Left     ? DT_LEFT
                       : t.align == Align::Centre ? DT_CENTER
                                                  : DT_RIGHT;
    DrawTextW(dc, text.c_str(), int(text.size()), &box,
              align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, old);
    DeleteObject(font);
  }
  RestoreDC(dc, saved);
  if (pen) DeleteObject(pen);
}

PrintOutcome PrintWithDialog(HWND owner, const Page& page) {
  return PrintWithDialog(owner, std::vector<Page>{page});
}

PrintOutcome PrintWithDialog(HWND owner, const std::vector<Page>& pages) {
  if (pages.empty()) return {};
  // The dialog's printer list is a shell view, which wants COM.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  PRINTPAGERANGE range{};
  PRINTDLGEXW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE |
             PD_USEDEVMODECOPIESANDCOLLATE;
  pd.nPageRanges = 0;
  pd.nMaxPageRanges = 1;
  pd.lpPageRanges = &range;
  pd.nMinPage = pd.nMaxPage = 1;
  pd.nCopies = 1;
  pd.nStartPage = START_PAGE_GENERAL;
  const HRESULT shown = PrintDlgExW(&pd);
  PrintOutcome outcome;
  auto release = [&] {
    if (pd.hDC) DeleteDC(pd.hDC);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    if (SUCCEEDED(com)) CoUninitialize();
  };
  if (FAILED(shown)) {
    outcome = {true, SystemReason(DWORD(shown))};
    release();
    return outcome;
  }
  if (pd.dwResultAction != PD_RESULT_PRINT || !pd.hDC) {
    release();
    return outcome;  // cancelled, or only applied
  }
  HDC dc = pd.hDC;
  // One A4 portrait page, whatever the printer was last set to.
  if (pd.hDevMode) {
    if (auto* dm = static_cast<DEVMODEW*>(GlobalLock(pd.hDevMode))) {
      dm->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
      dm->dmOrientation = DMORIENT_PORTRAIT;
      dm->dmPaperSize = DMPAPER_A4;
      if (HDC reset = ResetDCW(dc, dm)) dc = reset;
      GlobalUnlock(pd.hDevMode);
    }
  }
  const std::wstring title = Wide(pages.front().title);
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = title.c_str();
  if (StartDocW(dc, &doc) <= 0) {
    const DWORD error = GetLastError();
    // The PDF printer's file dialog, cancelled, is no failure.
    if (error != ERROR_CANCELLED) outcome = {true, SystemReason(error)};
    release();
    return outcome;
  }
  bool ok = true;
  for (std::size_t i = 0; ok && i < pages.size(); ++i) {
    ok = StartPage(dc) > 0;
    if (!ok) break;
    // The whole sheet of paper, from the printable area's origin.
    const int left = -GetDeviceCaps(dc, PHYSICALOFFSETX), top = -GetDeviceCaps(dc, PHYSICALOFFSETY);
    const RECT paper{left, top, left + GetDeviceCaps(dc, PHYSICALWIDTH),
                     top + GetDeviceCaps(dc, PHYSICALHEIGHT)};
    DrawPage(dc, pages[i], paper);
    ok = EndPage(dc) > 0;
  }
  const DWORD error = GetLastError();
  if (ok && EndDoc(dc) > 0) {
    release();
    return outcome;
  }
  AbortDoc(dc);
  outcome = {true, SystemReason(ok ? GetLastError() : error)};
  release();
  return outcome;
}

PrintOutcome Win32Window::PrintRecordSheet(const Page& page) {
  if (printSink) return printSink(page);
  return PrintWithDialog(hwnd_, page);
}

PrintOutcome Win32Window::PrintPages(const std::vector<Page>& pages) {
  if (pagesSink) return pagesSink(pages);
  // Over the force dialog, which is the active window then.
  HWND active = GetActiveWindow();
  return PrintWithDialog(active ? active : hwnd_, pages);
}

}  // namespace talvrin
