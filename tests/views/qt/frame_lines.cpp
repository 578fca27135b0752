#include "tests/views/qt/frame_lines.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <vector>

namespace talvrin::gui {

namespace {

// One edge: logical pixels from `from` to `to` along x (or y when
// vertical), at `at` on the other axis, in client coordinates.
struct Edge {
  QString what;
  bool vertical;
  int at, from, to;
};

int Floor(double v) { return static_cast<int>(std::floor(v + 1e-6)); }

int Luminance(QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3; }

void Outline(std::vector<Edge>& edges, const QString& what, int left, int top, int width,
             int height) {
  const int right = left + width - 1, bottom = top + height - 1;
  edges.push_back({what + " top", false, top, left, right});
  edges.push_back({what + " bottom", false, bottom, left, right});
  edges.push_back({what + " left", true, left, top, bottom});
  edges.push_back({what + " right", true, right, top, bottom});
}

std::vector<Edge> Edges(const WindowModel& m) {
  std::vector<Edge> edges;
  for (const Control* c : m.Controls()) {
    if (!c->visible) continue;
    const Geometry& g = c->geometry;
    int left = g.left, top = g.top;
    if (const Control* parent = c->parent.empty() ? nullptr : m.Find(c->parent)) {
      left += parent->geometry.left;
      top += parent->geometry.top;
    }
    const QString name = QString::fromStdString(c->name);
    switch (c->kind) {
      case Kind::Line:
        if (c->name == "SepLine1" || c->name == "SepLine2") break;  // along the menu bar
        if (g.left == g.x2)
          edges.push_back({name, true, g.left, std::min(g.top, g.y2), std::max(g.top, g.y2)});
        else
          edges.push_back({name, false, g.top, std::min(g.left, g.x2), std::max(g.left, g.x2)});
        break;
      case Kind::TextBox:
      case Kind::DropDown:
      case Kind::ListBox:
      case Kind::Panel:
        Outline(edges, name, left, top, g.width, g.height);
        break;
      case Kind::Frame: {
        // The dark outline of the etched frame; its top runs through the
        // caption.
        const int right = left + g.width - 2, bottom = top + g.height - 2;
        edges.push_back({name + " bottom", false, bottom, left, right});
        edges.push_back({name + " left", true, left, top + 20, bottom});
        edges.push_back({name + " right", true, right, top + 20, bottom});
        break;
      }
      case Kind::Button:
      case Kind::Option:
      case Kind::Label:
      case Kind::Menu:
      case Kind::Submenu:
        break;
    }
  }
  return edges;
}

}  // namespace

QStringList FrameFaults(const QImage& picture, QPoint client, double scale, const WindowModel& m) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const int thick = std::max(1, Floor(scale));
  auto pixel = [&](int along, int across, bool vertical) {
    const QPoint p = vertical ? QPoint(across, along) : QPoint(along, across);
    const QPoint at = client + p;
    return image.valid(at) ? image.pixel(at) : qRgb(0, 0, 0);
  };
  // The window's own colour, between the boxes.
  const int background =
      Luminance(image.pixel(client + QPoint(Floor(50 * scale), Floor(140 * scale))));
  QStringList faults;
  for (const Edge& e : Edges(m)) {
    // Device pixels along the edge, its ends left out for corners.
    const int corner = static_cast<int>(std::ceil(2 * scale)) + 1;
    const int first = static_cast<int>(std::ceil(e.from * scale)) + corner;
    const int last = Floor((e.to + 1) * scale) - 1 - corner;
    int lines = 0;
    for (int across = Floor(e.at * scale) - 1; across <= Floor((e.at + 1) * scale) + 1; ++across) {
      bool whole = true;
      for (int along = first; along <= last && whole; ++along)
        whole = Luminance(pixel(along, across, e.vertical)) <= background - 24;
      lines += whole;
    }
    if (lines == 0)
      faults << e.what + ": broken or missing";
    else if (lines > thick)
      faults << e.what + QString(": %1 pixels thick").arg(lines);
  }
  return faults;
}

}  // namespace talvrin::gui
