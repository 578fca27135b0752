#include "core/recordsheet/svg.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace talvrin {

namespace {

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // XML has no place for most control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
          out += ' ';
        } else {
          out += c;
        }
    }
  }
  return out;
}

}  // namespace

std::string PageSvg(const Page& page) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(page.width) + "pt\" height=\"" +
       Num(page.height) + "pt\" viewBox=\"0 0 " + Num(page.width) + " " + Num(page.height) +
       "\">\n";
  s += "<title>" + Escaped(page.title) + "</title>\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (const PageRect& r : page.rects)
    if (r.filled)
      s += "<rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" + Num(r.width) +
           "\" height=\"" + Num(r.height) + "\" fill=\"#d8d8d8\"/>\n";
  for (const PageLine& l : page.lines)
    s += "<line x1=\"" + Num(l.x1) + "\" y1=\"" + Num(l.y1) + "\" x2=\"" + Num(l.x2) + "\" y2=\"" +
         Num(l.y2) + "\" stroke=\"black\" stroke-width=\"" + Num(l.width) + "\"/>\n";
  for (const PageRect& r : page.rects)
    if (!r.filled)
      s += "<rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" + Num(r.width) +
           "\" height=\"" + Num(r.height) + "\" fill=\"none\" stroke=\"black\" stroke-width=\"" +
           Num(r.lineWidth) + "\"/>\n";
  for (const PageCircle& c : page.circles)
    s += "<circle cx=\"" + Num(c.cx) + "\" cy=\"" + Num(c.cy) + "\" r=\"" + Num(c.radius) +
         "\" fill=\"" + (c.filled ? "black" : "none") + "\" stroke=\"black\" stroke-width=\"" +
         Num(c.lineWidth) + "\"/>\n";
  for (const PageText& t : page.texts) {
    const double x = t.align == Align::Left     ? t.x
                     : t.align == Align::Centre ? t.x + t.width / 2
                                                : t.x + t.width;
    const char* anchor = t.align == Align::Left     ? "start"
                         : t.align == Align::Centre ? "middle"
                                                    : "end";
    s += "<text x=\"" + Num(x) + "\" y=\"" + Num(t.y + t.height / 2) + "\" font-family=\"" +
         (t.role == FontRole::Mono ? "IPAGothic, MS Gothic, monospace"
                                   : "IPAPGothic, MS PGothic, sans-serif") +
         "\" font-size=\"" + Num(t.size) + "\"" + (t.bold ? " font-weight=\"bold\"" : "") +
         " text-anchor=\"" + anchor + "\" dominant-baseline=\"central\">" + Escaped(t.text) +
         "</text>\n";
  }
  return s + "</svg>\n";
}

PrintOutcome WriteSvgFile(const Page& page, const std::string& path) {
  const std::string svg = PageSvg(page);
  // A UTF-8 path reaches the system as such on Windows too.
  const std::filesystem::path where(std::u8string(path.begin(), path.end()));
  errno = 0;
  std::ofstream out(where, std::ios::binary | std::ios::trunc);
  if (!out) return {true, errno ? std::strerror(errno) : "cannot open the file"};
  out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
  out.close();
  if (!out) return {true, errno ? std::strerror(errno) : "cannot write the file"};
  return {};
}

}  // namespace talvrin
