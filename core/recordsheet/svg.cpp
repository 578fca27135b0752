#include "core/recordsheet/svg.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/common/utf8.h"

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

// Only what XML 1.0 allows: line ends and other control characters become
// spaces, and what is no character (a byte that begins no UTF-8 sequence,
// an encoded surrogate, U+FFFE, U+FFFF) becomes U+FFFD.
std::string Escaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
      continue;
    }
    if (length > 1) {
      const char32_t cp = Utf8CodePoint(text, i, length);
      if (cp == 0xFFFE || cp == 0xFFFF)
        out += "\xEF\xBF\xBD";  // U+FFFD
      else
        out.append(text, i, length);
      i += length;
      continue;
    }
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
        out += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? ' ' : c;
    }
    ++i;
  }
  return out;
}

// A line centred in its box has its baseline this far below the middle:
// half of ascent less descent, 0.38 em in the IPA Gothics (0.88 and 0.12)
// and 0.36 in MS Gothic, but Qt's metrics rounded to whole pixels put it
// nearer 0.33 at screen sizes; 0.35 is within a pixel of each.
constexpr double kBaselineBelowCentre = 0.35;

}  // namespace

std::string PageSvg(const Page& page) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(page.width) + "pt\" height=\"" +
       Num(page.height) + "pt\" viewBox=\"0 0 " + Num(page.width) + " " + Num(page.height) +
       "\" xml:space=\"preserve\" style=\"white-space:pre\">\n";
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
    // By its baseline, where Qt puts it when it centres the line in the
    // box: not every viewer honours dominant-baseline.
    s += "<text x=\"" + Num(x) + "\" y=\"" +
         Num(t.y + t.height / 2 + kBaselineBelowCentre * t.size) + "\" font-family=\"" +
         (t.role == FontRole::Mono ? "IPAGothic, MS Gothic, monospace"
                                   : "IPAPGothic, MS PGothic, sans-serif") +
         "\" font-size=\"" + Num(t.size) + "\"" + (t.bold ? " font-weight=\"bold\"" : "") +
         " text-anchor=\"" + anchor + "\">" + Escaped(t.text) + "</text>\n";
  }
  return s + "</svg>\n";
}

}  // namespace talvrin
