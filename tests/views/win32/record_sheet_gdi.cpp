// talvrin-sheet-gdi SCRIPT BMP BLOCKS: plays a driver script, then draws the
// record sheet of the design it leaves with the Win32 renderer into a memory
// DC, the same code that draws on a printer's DC; saves the image as BMP
// and writes how much ink each block of the layout has.
#include "views/win32/record_sheet_gdi.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/core/recordsheet/block_ink.h"
#include "tests/core/recordsheet/scripted_page.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: talvrin-sheet-gdi SCRIPT|--quick-reference BMP BLOCKS\n");
    return 2;
  }
  const std::optional<talvrin::Page> scripted = talvrin::PageToDraw(argv[1]);
  if (!scripted) return 1;
  const talvrin::Page& page = *scripted;

  constexpr int w = talvrin::kInkImageWidth, h = talvrin::kInkImageHeight;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc || !bitmap || !bits) {
    std::fprintf(stderr, "no memory DC\n");
    return 1;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  talvrin::DrawPage(dc, page, all);
  GdiFlush();

  const auto* pixels = static_cast<const unsigned char*>(bits);
  auto grey = [&](int x, int y) {
    const unsigned char* p = pixels + (std::size_t(y) * w + std::size_t(x)) * 4;  // B, G, R
    return (p[2] * 11 + p[1] * 16 + p[0] * 5) / 32;
  };
  std::ofstream blocks(argv[3], std::ios::binary);
  blocks << talvrin::BlockInk(page, grey);

  BITMAPFILEHEADER fh{};
  const DWORD size = DWORD(w) * DWORD(h) * 4;
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + size;
  std::ofstream bmp(argv[2], std::ios::binary);
  bmp.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  bmp.write(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
  bmp.write(static_cast<const char*>(bits), size);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return blocks && bmp ? 0 : 1;
}
