/*
 * Writes a drawing out as SVG text, built by joining strings from the inside out: numbers and
 * points, then path data, then path and text elements, then one group per piece. Pieces, and the
 * paths and texts within them, keep the drawing's order, with a piece's texts after its paths, so
 * later ones are painted over earlier ones. The file is written only once the whole text is ready.
 */
#include "core/drawing/svg_writer.h"

#include <charconv>
#include <string_view>

#include "core/design/atomic_save.h"

namespace voltaro {
namespace {

// The shortest text that reads back as the same double.
std::string number(double value)
{
    // to_chars ignores the locale, so the decimal sign is a point everywhere; a comma would break
    // the SVG numbers.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string point(Point p)
{
    return number(p.x) + " " + number(p.y);
}

// Serves both element text and the id attribute. Apostrophes may stay as they are because
// attributes are written in double quotes.
std::string escaped(std::string_view text)
{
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
                out += c;
        }
    }
    return out;
}

Point startOf(const Edge& edge)
{
    // Works for each edge type that has a `from` member, so lines and arcs need no separate cases.
    return std::visit([](const auto& e) { return e.from; }, edge);
}

Point endOf(const Edge& edge)
{
    return std::visit([](const auto& e) { return e.to; }, edge);
}

// The comparison is exact: edges whose ends differ by the slightest rounding count as separate and
// start a new subpath.
bool samePoint(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

std::string pathData(const Path& path)
{
    std::string d;
    bool first = true;
    Point at;
    for (const Edge& edge : path.edges) {
        // A move is written only at the start and where an edge does not begin at the end of the
        // last one. Lines from (0, 0) to (10, 0) and on to (10, 5) give "M 0 0 L 10 0 L 10 5", one
        // unbroken outline.
        if (first || !samePoint(startOf(edge), at))
            d += (first ? "M " : " M ") + point(startOf(edge));
        first = false;
        if (const auto* straight = std::get_if<Line>(&edge)) {
            d += " L " + point(straight->to);
        } else {
            const Arc& curve = std::get<Arc>(edge);
            // The end points and radius alone fit several arcs, and these two flags pick one: a
            // sweep of 270 degrees gives "1 1", one of -90 gives "0 0". SVG leaves out an arc
            // whose ends coincide, so a full circle has to come as more than one edge.
            const bool large = curve.sweepAngle > 180 || curve.sweepAngle < -180;
            const bool positive = curve.sweepAngle > 0;
            d += " A " + number(curve.radius) + " " + number(curve.radius) + " 0 " + (large ? "1 " : "0 ") +
                 (positive ? "1 " : "0 ") + point(curve.to);
        }
        at = endOf(edge);
    }
    // Z returns to the latest M, so in a path with gaps only the last subpath is closed.
    if (path.closed)
        d += " Z";
    return d;
}

std::string pathElement(const Path& path)
{
    const Pen pen = penFor(path.kind);
    std::string element =
        "<path d=\"" + pathData(path) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"" + number(pen.width) + "\"";
    // An empty dash list means a solid line, which is what SVG draws without the attribute.
    if (!pen.dash.empty()) {
        element += " stroke-dasharray=\"";
        for (std::size_t i = 0; i < pen.dash.size(); ++i) {
            if (i)
                element += ' ';
            element += number(pen.dash[i]);
        }
        element += "\"";
    }
    return element + "/>";
}

std::string textElement(const Text& text)
{
    // Start is SVG's default anchor, so only Middle is written. SVG also takes y as the baseline,
    // so the position needs no shift.
    return "<text x=\"" + number(text.baseline.x) + "\" y=\"" + number(text.baseline.y) + "\" font-size=\"" +
           number(text.height) + "\" font-family=\"sans-serif\"" +
           (text.anchor == TextAnchor::Middle ? " text-anchor=\"middle\"" : "") + ">" + escaped(text.text) + "</text>";
}

}  // namespace

std::string svgText(const Drawing& drawing)
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      number(drawing.width) + "mm\" height=\"" + number(drawing.height) + "mm\" viewBox=\"0 0 " +
                      number(drawing.width) + " " + number(drawing.height) + "\">\n";
    svg += "<title>" + escaped(drawing.title) + "</title>\n";
    for (const Piece& piece : drawing.pieces) {
        svg += "<g id=\"" + escaped(piece.id) + "\">\n";
        for (const Path& path : piece.paths)
            svg += pathElement(path) + "\n";
        for (const Text& text : piece.texts)
            svg += textElement(text) + "\n";
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

void saveSvg(const std::filesystem::path& file, const Drawing& drawing)
{
    saveAtomically(file, svgText(drawing));
}

}  // namespace voltaro
